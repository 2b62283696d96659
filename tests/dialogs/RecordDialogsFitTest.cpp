// The dialogs on the smallest screen the program runs on (800 x 600): each one, filled
// with a log, players, custom games and the longest names and texts a player can give
// it, fits the screen with its window frame, and every button, list and box it has lies
// on the screen.

#include "RecordDialogsFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QAbstractItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <QDateTime>

#include <functional>
#include <limits>
#include <memory>

#include "OrvResources.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/CardBacksPage.h"
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/CommentDlg.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/CustomHelpDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/CustomTB.h"
#include "dialogs/DealNumberDlg.h"
#include "dialogs/DeckDlg.h"
#include "dialogs/EmptyColDlg.h"
#include "dialogs/GameDlg.h"
#include "dialogs/HiScoresDlg.h"
#include "dialogs/LogDlg.h"
#include "dialogs/MakeBackDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/PictureDlg.h"
#include "dialogs/PlayerNameDlg.h"
#include "dialogs/ResWarnDlg.h"
#include "dialogs/ScoreHistoryDlg.h"
#include "dialogs/SplashForm.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/SuitDlg.h"
#include "dialogs/TipDlg.h"
#include "dialogs/UserForm.h"
#include "dialogs/WebPubDlg.h"
#include "dialogs/WinLossPieDlg.h"
#include "dialogs/WonDlg.h"
#include "session/Demo.h"
#include "session/GameInfo.h"
#include "session/Settings.h"
#include "session/records/Groups.h"
#include "widgets/themed/EnhPgCtl.h"

namespace orv::test {
namespace {

// What a window manager adds around a dialog: a title bar and thin borders.
const QSize kWindowFrame(8, 32);
// A dialog shown without a frame has the 8 by 32 pixels above added before it is compared with
// this size, so its own area may be 792 x 568 at most.
const QSize kSmallScreen(800, 600);

// The tables and toolbar lists live in the fixture because the dialog contexts take their
// addresses. Each dialog is destroyed inside the test body, so it goes before the tables its
// context points to.
class RecordDialogsFitTest : public RecordDialogsTest {
 protected:
  // Runs once, ahead of the first test, so the resources are registered before any dialog is
  // built.
  static void SetUpTestSuite() { orvInitResources(); }
  void SetUp() override {
    // The base fixture goes first: the players, the custom game and the log records below are
    // added to what it prepares.
    RecordDialogsTest::SetUp();
    // The widest names a player and a custom game can have.
    AddPlayers({QStringLiteral("Ann"), QString(20, QLatin1Char('W'))});
    AddCustomGame(QString(29, QLatin1Char('W')), 3);
    // Records with the longest texts the columns take.
    for (int game : {7, 12, 1000})
      Log(QStringLiteral("Ann"), game, -1234, 4294967295u, 4, Now - 0.1, 3 * 60 * Minute, game == 12, 999);
    // The dialogs opened for a single game (high scores, clearing statistics, won game) take this
    // number. It is one of the games logged just above, so they have a record to show.
    numbers.Game = 7;
  }

  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  // Only the custom rules dialog gets this table; the game selection dialog is given the one kept
  // in recs.
  TGameWindowOptions windows = DefaultGameWindowOptions();
  TSettings live;
  // Both stay empty until the second test fills them. The options and toolbar dialogs receive
  // pointers to them, so entries must be added before a dialog is made.
  std::vector<TToolbarEntry> onBar, spare;

  // The dialog shown as the program shows it; its frame and its controls are measured.
  // (The test screen is larger than the small one, so the sizes are compared with it.)
  void ExpectFits(QDialog& D) {
    // Sizes and visibility mean something only once the dialog is shown and laid out, so nothing
    // is measured before the window is exposed. If that fails, the assertion leaves this method
    // alone and the caller goes on to its next dialog.
    D.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&D));
    QSize frame = D.frameGeometry().size();
    // Without a window manager the frame is the dialog itself.
    if (D.frameGeometry() == D.geometry()) frame += kWindowFrame;
    // Width and height are expected separately, not asserted, so a dialog that is too large in
    // both directions reports both and its controls are still checked. A framed size of exactly
    // 800 x 600 passes.
    EXPECT_LE(frame.width(), kSmallScreen.width()) << "the dialog is " << D.width() << " wide";
    EXPECT_LE(frame.height(), kSmallScreen.height()) << "the dialog is " << D.height() << " high";
    // The search goes through all nested children. Controls on a tab page that is not open are
    // invisible and skipped, which is why the options dialog is measured once for each page.
    for (QWidget* w : D.findChildren<QWidget*>()) {
      if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QLineEdit*>(w)))
        continue;
      // A control's own position is relative to its parent, which may be a page or panel deep
      // inside the dialog. Mapping it to the dialog makes it comparable with the dialog's
      // rectangle.
      const QRect inDialog(w->mapTo(&D, QPoint(0, 0)), w->size());
      // Since the dialog was compared with the screen above, a control inside the dialog's
      // rectangle is on the screen too. In a dialog 300 wide, a button 80 wide passes at x = 220
      // and fails at 221.
      EXPECT_TRUE(D.rect().contains(inDialog))
          << w->metaObject()->className() << " at " << inDialog.x() << "," << inDialog.y() << " " << inDialog.width()
          << "x" << inDialog.height();
    }
    // A table narrower than its columns scrolls to the last of them.
    for (QTableView* t : D.findChildren<QTableView*>()) {
      if (!t->isVisible() || t->horizontalHeader()->isHidden()) continue;
      // The header's length is the sum of its shown columns. If that is no wider than the
      // viewport, every column is already in view and there is nothing to scroll.
      if (t->horizontalHeader()->length() <= t->viewport()->width()) continue;
      // With the bar switched off the player would have no bar to reach the columns past the right
      // edge.
      EXPECT_NE(t->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
      t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
      // Hidden columns at the end take no room, so the check steps back to the last one shown. It
      // stops at column 0 even if that one is hidden.
      int last = t->model()->columnCount() - 1;
      while (last > 0 && t->isColumnHidden(last)) --last;
      // At the far end of the bar the right edge of the last column must be inside the viewport: a
      // column at 250 that is 100 wide needs a viewport of at least 350.
      EXPECT_LE(t->columnViewportPosition(last) + t->columnWidth(last), t->viewport()->width());
      t->horizontalScrollBar()->setValue(0);
    }
    D.hide();
  }
};

TEST_F(RecordDialogsFitTest, EveryRecordDialogFitsAScreenOf800By600) {
  // Make is a factory, not a finished dialog, so each dialog is built on its turn in the loop and
  // destroyed before the next one is built.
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
         // The chart takes its data from the caller, so the slices are set before the dialog is
         // shown.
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
         // The game is set after construction and must be in place before ExpectFits shows the
         // dialog. The same number is among the games logged in SetUp.
         d->GameNumber = 1000;
         return d;
       }},
      {"Won game",
       [this] {
         TWinDlgOptions o;
         o.Log = recs->Paths.Log;
         o.GameNumber = numbers.Game;
         // The largest unsigned 32-bit number: ten digits, the longest a deal number of that type
         // can be.
         o.DealNumber = 4294967295u;
         return std::make_unique<TWinDlg>(o);
       }},
  };
  for (const Case& c : cases) {
    // Adds the dialog's name to any failure inside ExpectFits, which otherwise would not tell
    // which case it was measuring.
    SCOPED_TRACE(c.Name);
    std::unique_ptr<QDialog> d = c.Make();
    ExpectFits(*d);
  }
}

// The longest name a file can have (255 bytes with its extension).
QString longestFileName() { return QString(251, QLatin1Char('W')); }

// The line of the tips file that is longest.
int longestTip() {
  // Starting at tip 1 gives a usable index even if not one tip can be read.
  int longest = 1, length = 0;
  for (int i = 1;; ++i) {
    const TipRead r = ReadTip(DefaultTipsFile(), i);
    if (r.status != TipRead::Read) break;
    // Length is counted in characters, not pixels. The comparison is strict, so of several equally
    // long tips the first is kept.
    if (r.Tip.size() > length) length = int(r.Tip.size()), longest = i;
    // The loop has no upper bound of its own. A next index that does not move forward, such as 1
    // after the last tip, means that the file has been read through; without this stop a reader
    // that wraps round would keep the loop running.
    if (r.NextIndex <= i) break;
  }
  return longest;
}

TEST_F(RecordDialogsFitTest, EveryOtherDialogFitsAScreenOf800By600) {
  // Nine buttons on the bar and four spare ones, so both lists of the toolbar pages have lines.
  // Each entry gets a picture record of its own.
  for (const char* n : {"New Game", "Undo", "Redo", "Restart", "Hint", "Statistics", "Log", "Options", "Exit"})
    onBar.push_back({QLatin1String(n), std::make_shared<TToolBmpRec>()});
  for (const char* n : {"Show Next Move", "Hi-Scores", "Score History", "Select Game"})
    spare.push_back({QLatin1String(n), std::make_shared<TToolBmpRec>()});
  // The file name alone is 251 letters plus ".jpg", 255 in all; the test folder and "Decks/" come
  // on top, so labels that show the whole path get an even longer text.
  const QString longPath = dir.filePath(QStringLiteral("Decks/") + longestFileName() + QStringLiteral(".jpg"));
  const auto options = [this](TOptions::Page P) {
    // The page is captured by value because the factory runs later, in the loop, when the
    // parameter of the outer lambda no longer exists.
    return [this, P]() -> std::unique_ptr<QDialog> {
      TOptionsContext c;
      c.Live = &live;
      c.Info = &info;
      c.Groups = &groups;
      c.Custom = &recs->CustomGames;
      c.ToolbarButtonList = &onBar;
      c.SpareButtonList = &spare;
      c.CustomDecksFolder = dir.filePath(QStringLiteral("Decks"));
      auto d = std::make_unique<TOptions>(std::move(c));
      // The page is chosen before the dialog is shown, so its controls are the visible ones when
      // ExpectFits looks for them.
      d->PageControl1->SetActivePageIndex(P);
      return d;
    };
  };
  const auto confirm = [](const QString& Text) {
    // The text is copied into the factory: the string passed in is a temporary that is gone by the
    // time the loop builds the dialog.
    return [Text]() -> std::unique_ptr<QDialog> {
      auto d = std::make_unique<TenhMessageBox>();
      d->SetSystemIcon(IDI_QUESTION);
      d->SetMessage(Text);
      return d;
    };
  };
  struct Case {
    const char* Name;
    std::function<std::unique_ptr<QDialog>()> Make;
  };
  const Case cases[] = {
      {"Options: Preferences", options(TOptions::PrefPage)},
      {"Options: Graphics", options(TOptions::GraphicsPage)},
      {"Options: Background", options(TOptions::BackgroundPage)},
      {"Options: Card Backs", options(TOptions::CardBacksPage)},
      {"Options: Card Sets", options(TOptions::CardSetsPage)},
      {"Options: Toolbar", options(TOptions::ToolbarPage)},
      {"Options: Favorites", options(TOptions::FavoritesPage)},
      {"Options: Miscellaneous", options(TOptions::MiscPage)},
      {"Custom rules",
       [this] {
         TCustomRulesContext c;
         c.GameNumber = 1000;
         c.Custom = &recs->CustomGames;
         c.Info = &info;
         c.Groups = &groups;
         c.WindowOptions = &windows;
         c.Players = {QStringLiteral("Ann"), QString(20, QLatin1Char('W'))};
         c.Today = Day;
         return std::make_unique<TCustomRulesForm>(c);
       }},
      {"Deal number",
       [] {
         QStringList history;
         // Counts down from the largest 32-bit number, 4294967295 to 4294967276, so the twenty
         // entries differ and all have ten digits.
         for (int i = 0; i < 20; ++i) history << QString::number(4294967295u - i);
         return std::make_unique<TShuffle_Form>(history);
       }},
      {"Card back",
       [&longPath] {
         TDeckFormContext c;
         c.CustBackFile = longPath;
         return std::make_unique<TDeckForm>(c);
       }},
      {"Card back properties",
       [&longPath] {
         TNamedBitmap e;
         e.Name = longestFileName();
         e.FileName = longPath;
         e.SizeText = QStringLiteral("65535 x 65535 pixels");
         // Half of the largest 64-bit value is 4611686018427387903, still 19 digits long, so the
         // size line is about as wide as a file size can make it.
         e.FileSize = std::numeric_limits<qint64>::max() / 2;
         e.FileDate = QDateTime(QDate(2026, 12, 31), QTime(23, 59));
         return std::make_unique<TCardBackProp>(e);
       }},
      {"Make back",
       [this, &longPath] {
         auto d = std::make_unique<TMakeBackDlg>(dir.filePath(QStringLiteral("Decks")));
         d->SourceFile = longPath;
         d->CardWidth = 89;
         d->CardHeight = 120;
         return d;
       }},
      {"Background picture",
       [&longPath] {
         TPictureFormContext c;
         c.PatternType = 2;
         c.PatternFile = longPath;
         return std::make_unique<TPictureForm>(c);
       }},
      {"Player name", [] { return std::make_unique<TfplayerName>(QString(20, QLatin1Char('W'))); }},
      {"Add a player",
       [] {
         auto d = std::make_unique<TEditPlayer_Form>(QStringLiteral("Add a player"), QStringLiteral("Enter player name"));
         d->Edit1->setText(QString(20, QLatin1Char('W')));
         return d;
       }},
      {"Player shortcut",
       [] {
         auto d = std::make_unique<TNamedShortcutDlg>();
         // The limit is read from the edit itself, so the name stays the longest possible if that
         // limit changes. One unbroken run of letters tests the width; the next case tests the
         // height.
         d->Edit1->setText(QString(d->Edit1->maxLength(), QLatin1Char('W')));
         return d;
       }},
      {"Player shortcut, a name of words",
       [] {
         // The words, as many as the edit takes, that make the caption under the
         // shortcut's picture tallest.
         auto d = std::make_unique<TNamedShortcutDlg>();
         QString tallest;
         int most = 0;
         for (int letters = 1; letters <= 12; ++letters) {
           const QString word = QString(letters, QLatin1Char('W')) + QLatin1Char(' ');
           // Whole words only: with a limit of 20 and words of four letters, each takes 5
           // characters with its space, so four fit, and trimming the last space leaves 19. A word
           // longer than the limit is repeated zero times and gives an empty text.
           d->Edit1->setText(word.repeated(d->Edit1->maxLength() / int(word.size())).trimmed());
           // The height the caption would need when wrapped at its present width. Which word
           // length wraps into the most lines depends on the font, so lengths from 1 to 12 are
           // tried instead of one being assumed.
           const int high = d->Label3->heightForWidth(d->Label3->width());
           if (high > most) most = high, tallest = d->Edit1->text();
         }
         // The loop leaves the last text it tried in the edit, so the tallest one found is put
         // back before the dialog is measured.
         d->Edit1->setText(tallest);
         return d;
       }},
      {"Statistics off warning", [] { return std::make_unique<TStatWarnD>(); }},
      {"About", [] { return std::make_unique<TAboutBox>(); }},
      {"Tip of the day",
       [] {
         auto d = std::make_unique<TfmTipOfTheDay>();
         d->TipsFile = DefaultTipsFile();
         // longestTip reads the same default tips file as the one set above; an index found in
         // another file would pick some other tip.
         d->TipIndex = longestTip();
         return d;
       }},
      {"Comment",
       [] {
         auto d = std::make_unique<TfmComment>();
         // The comment is filled to the dialogs' own limit, so this case follows the constant if
         // it changes.
         d->Edit1->setText(QString(kCommentMax, QLatin1Char('W')));
         return d;
       }},
      {"Confirm exit", confirm(QStringLiteral("Do you want to exit ORV Derazaduv Uzozezuzod?"))},
      {"Confirm deleting a custom game",
       confirm(QStringLiteral("You are going to permanently remove solitaire game '%1' along with statistics and log "
                              "records. Are you sure you want to proceed?")
                   .arg(QString(29, QLatin1Char('W'))))},
      {"Demo warning",
       [] {
         auto d = std::make_unique<TDemoWarn>();
         d->SetSystemIcon(IDI_EXCLAMATION);
         d->SetMessage(QString::fromLatin1(TDemo::LeaveWarning));
         return d;
       }},
      {"Screen warning", [] { return std::make_unique<TRWarnFrm>([] { return QSize(800, 600); }); }},
      {"Suit", [] { return std::make_unique<TSuitForm>(); }},
      {"Empty column", [] { return std::make_unique<TEmptyColDlg>(); }},
      {"Customization details, old toolbar style",
       [this] {
         auto d = std::make_unique<TCustomHelp>(recs->CustomGames, true);
         d->GameNumber = 1000;
         return d;
       }},
      {"Customize toolbar", [this] { return std::make_unique<TCustDlg>(TCustDlgContext{&onBar, &spare, &live}); }},
      {"Sounds", [] { return std::make_unique<TSoundForm>(); }},
      {"Splash", [] { return std::make_unique<TSplashForm>(); }},
      // The main window's own.
      {"Save Game",
       [&longPath] {
         auto d = std::make_unique<QFileDialog>(nullptr, QStringLiteral("Save Game"), QFileInfo(longPath).path(),
                                                QStringLiteral("ORV Direzuvev game (*.orv)"));
         d->setAcceptMode(QFileDialog::AcceptSave);
         // Puts the 255-character name into the dialog's name box, the longest text it can be
         // asked to show.
         d->selectFile(longPath);
         return d;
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
  // If the table did not scroll here, both positions below would be 0 and the comparison would
  // pass without showing that the totals follow.
  ASSERT_GT(bar->maximum(), 0) << "the table is narrower than its columns on this screen";
  // The far end comes first and then the start, so the totals must follow the table in both
  // directions.
  for (int at : {bar->maximum(), 0}) {
    bar->setValue(at);
    // Equal viewport positions mean that each total stands under its own column; comparing every
    // column also catches a difference in widths, not just in scrolling.
    for (int c = 0; c < TStatForm::ColumnCount; ++c)
      EXPECT_EQ(d.TotalGrid->columnViewportPosition(c), d.Statistics_SG->columnViewportPosition(c)) << "column " << c;
  }
}

}  // namespace
}  // namespace orv::test
