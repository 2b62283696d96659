// The record dialogs on the smallest screen the program runs on (800 x 600): each one,
// filled with a log, players and custom games, fits the screen with its window frame,
// and every button, list and box it has lies on the screen.

#include "RecordDialogsFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QAbstractItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

#include "OrvResources.h"
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/CustomHelpDlg.h"
#include "dialogs/GameDlg.h"
#include "dialogs/HiScoresDlg.h"
#include "dialogs/LogDlg.h"
#include "dialogs/ScoreHistoryDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/UserForm.h"
#include "dialogs/WebPubDlg.h"
#include "dialogs/WinLossPieDlg.h"
#include "dialogs/WonDlg.h"
#include "session/GameInfo.h"
#include "session/records/Groups.h"

namespace orv::test {
namespace {

// What a window manager adds around a dialog: a title bar and thin borders.
const QSize kWindowFrame(8, 32);
const QSize kSmallScreen(800, 600);

class RecordDialogsFitTest : public RecordDialogsTest {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  void SetUp() override {
    RecordDialogsTest::SetUp();
    // The widest names a player and a custom game can have.
    AddPlayers({QStringLiteral("Ann"), QString(20, QLatin1Char('W'))});
    AddCustomGame(QString(29, QLatin1Char('W')), 3);
    // Records with the longest texts the columns take.
    for (int game : {7, 12, 1000})
      Log(QStringLiteral("Ann"), game, -1234, 4294967295u, 4, Now - 0.1, 3 * 60 * Minute, game == 12, 999);
    numbers.Game = 7;
  }

  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();

  // The dialog shown as the program shows it; its frame and its controls are measured.
  // (The test screen is larger than the small one, so the sizes are compared with it.)
  void ExpectFits(QDialog& D) {
    D.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&D));
    QSize frame = D.frameGeometry().size();
    // Without a window manager the frame is the dialog itself.
    if (D.frameGeometry() == D.geometry()) frame += kWindowFrame;
    EXPECT_LE(frame.width(), kSmallScreen.width()) << "the dialog is " << D.width() << " wide";
    EXPECT_LE(frame.height(), kSmallScreen.height()) << "the dialog is " << D.height() << " high";
    for (QWidget* w : D.findChildren<QWidget*>()) {
      if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QLineEdit*>(w)))
        continue;
      const QRect inDialog(w->mapTo(&D, QPoint(0, 0)), w->size());
      EXPECT_TRUE(D.rect().contains(inDialog))
          << w->metaObject()->className() << " at " << inDialog.x() << "," << inDialog.y() << " " << inDialog.width()
          << "x" << inDialog.height();
    }
    // A table narrower than its columns scrolls to the last of them.
    for (QTableView* t : D.findChildren<QTableView*>()) {
      if (!t->isVisible() || t->horizontalHeader()->isHidden()) continue;
      if (t->horizontalHeader()->length() <= t->viewport()->width()) continue;
      EXPECT_NE(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
      int last = t->model()->columnCount() - 1;
      while (last > 0 && t->isColumnHidden(last)) --last;
      EXPECT_LE(t->columnViewportPosition(last) + t->columnWidth(last), t->viewport()->width());
      t->horizontalScrollBar()->setValue(0);
    }
    D.hide();
  }
};

TEST_F(RecordDialogsFitTest, EveryRecordDialogFitsAScreenOf800By600) {
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<QDialog>()> Make;
  };
  const Case cases[] = {
      {"Log", [this] { return std::make_unique<TDLog>(Context()); }},
      {"Statistics", [this] { return std::make_unique<TStatForm>(Context(), 1); }},
      {"Statistics off", [this] { return std::make_unique<TStatForm>(Context(), 0); }},
      {"Hi-Scores", [this] { return std::make_unique<THiscoreForm>(Context(), numbers.Game); }},
      {"Score History", [this] { return std::make_unique<TdgGraph>(Context()); }},
      {"Win/Loss",
       [] {
         auto d = std::make_unique<TstatGraph>();
         d->SetSlices(WinLossSlices(2, 1));
         return d;
       }},
      {"Players",
       [this] {
         TUserFormContext c;
         c.Players = &recs->Players;
         c.Custom = &recs->CustomGames;
         c.Today = Day;
         return std::make_unique<TUser_Form>(c, 0);
       }},
      {"Clear statistics",
       [this] {
         TClearStatsContext c;
         c.Players = &recs->Players;
         c.Custom = &recs->CustomGames;
         c.GameNumber = numbers.Game;
         c.Today = Day;
         return std::make_unique<TCStatF>(c);
       }},
      {"Publish to Web", [] { return std::make_unique<TWebPubForm>(); }},
      {"Select game",
       [this] {
         TGameDlgContext c;
         c.Info = &info;
         c.Groups = &groups;
         c.Custom = &recs->CustomGames;
         c.Players = &recs->Players;
         c.WindowOptions = &recs->GameWindowOptions;
         c.Today = Day;
         c.Log = recs->Paths.Log;
         return std::make_unique<TGameDlg>(c);
       }},
      {"Customization details",
       [this] {
         auto d = std::make_unique<TCustomHelp>(recs->CustomGames, false);
         d->GameNumber = 1000;
         return d;
       }},
      {"Won game",
       [this] {
         TWinDlgOptions o;
         o.Log = recs->Paths.Log;
         o.GameNumber = numbers.Game;
         o.DealNumber = 4294967295u;
         return std::make_unique<TWinDlg>(o);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<QDialog> d = c.Make();
    ExpectFits(*d);
  }
}

// Narrowed to fit, the statistics table scrolls sideways and its totals under it with it.
TEST_F(RecordDialogsFitTest, TheStatisticsTotalsScrollWithTheirColumns) {
  TStatForm d(Context(), 1);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QScrollBar* bar = d.Statistics_SG->horizontalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the table is narrower than its columns on this screen";
  for (int at : {bar->maximum(), 0}) {
    bar->setValue(at);
    for (int c = 0; c < TStatForm::ColumnCount; ++c)
      EXPECT_EQ(d.TotalGrid->columnViewportPosition(c), d.Statistics_SG->columnViewportPosition(c)) << "column " << c;
  }
}

}  // namespace
}  // namespace orv::test
