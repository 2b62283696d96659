// Every list, grid, tree and combo box of the dialogs, chosen from the keyboard alone
// (Tab to it, then arrows, Home/End, the page keys, Space, Del where the dialog offers
// deleting), does what the same choice by the mouse does: the same selection, preview,
// enabled buttons and shown texts, and the same things stored by OK.
#include "dialogs/CardBacksPage.h"
#include "dialogs/CardSetPreview.h"
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/CustomTB.h"
#include "dialogs/DealNumberDlg.h"
#include "dialogs/DeckDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/DragListBox.h"
#include "dialogs/GameDlg.h"
#include "dialogs/GamePreview.h"
#include "dialogs/HiScoresDlg.h"
#include "dialogs/LogDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/PictureDlg.h"
#include "dialogs/ScoreHistoryDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/UserForm.h"
#include "widgets/themed/EnhPgCtl.h"
#include "tests/support/BuiltInCards.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <set>
#include <memory>

#include "OrvResources.h"
#include "cardtable/CardImages.h"
#include "cardtable/CardSetFixture.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "session/GameInfo.h"
#include "session/SessionRecords.h"
#include "session/Settings.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "tests/dialogs/DialogKeys.h"
#include "tests/dialogs/RecordDialogsFixture.h"

namespace orv::test {
namespace {

using orv::testing::BundleBuilder;
using orv::testing::bmpBytes;

// Every clock and date in these tests hangs on this one day: log records start at Day + 0.4 and
// the records dialogs' clock stands at Day + 0.5, so the logged games lie in the past but on the
// same day.
constexpr double Day = 46000;

// A plain preview picture per game, so the game list's preview differs between games.
class NumberedPreviews final : public GamePreviewSource {
 public:
  // The colour alone tells the pictures apart, which is enough because the snapshots compare
  // pictures by a hash of their pixels.
  QImage Preview(int Picture) const override {
    QImage img(40, 30, QImage::Format_RGB32);
    // Red counts within a block of 256 pictures and green steps by 40 per block, so picture 300
    // becomes (44, 40, 90). Green passes 255 from picture 1792 on, where QColor would turn invalid
    // and the pictures would stop differing.
    img.fill(QColor(Picture % 256, (Picture / 256) * 40, 90));
    return img;
  }
};

// Everything a dialog reads and writes, made anew for each opening: the keys and the
// mouse each get a world of their own, and what OK stored is compared between them.
struct World {
  // Declared first and so destroyed last: the folder is removed only after the records and
  // everything else that points into it are gone.
  QTemporaryDir dir;
  std::unique_ptr<TSessionRecords> recs;
  TFakeGameNumbers numbers;
  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  TGameWindowOptions windows = DefaultGameWindowOptions();
  NumberedPreviews previews;
  TSettings live;
  // The dialog contexts hold the addresses of these lists and of the other members, so a World
  // must not move while a dialog is open. Opened therefore keeps it on the heap.
  std::vector<TToolbarEntry> onBar, spare;
  QString sets, decks, custom;
  int asked = 0;  // questions answered yes

  // Fills a world with fixed data only, so that two worlds made from the same template differ in
  // nothing but the path of their temporary folder.
  explicit World(const QString& SetsTemplate) {
    recs = std::make_unique<TSessionRecords>(TRecordPaths::InFolder(dir.filePath(QStringLiteral("data"))));
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    // The same number as RunNumber in the log records below, so all of them belong to the current
    // run.
    recs->S.RunCounter = 4;
    // Cyd gets no log records further down, so choosing this player shows the case of an empty
    // log.
    for (const char* n : {"Ann", "Bob", "Cyd"}) recs->Players.Players.push_back(NewPlayerStats(QLatin1String(n), Day));
    recs->Players.Active_Player = 0;
    for (const char* n : {"Alpha", "Beta", "Gamma"}) {
      CustomGameRecord g;
      g.Name = QLatin1String(n);
      g.BaseGame = 4;
      recs->CustomGames.AddGame(g);
    }
    // Counts on through both players: Ann gets deals 1, 2 and 3 for games 7, 12 and 1000, Bob gets
    // 4, 5 and 6 for the same games. No two records share a deal or a score.
    int deal = 1;
    for (const char* p : {"Ann", "Bob"})
      for (int game : {7, 12, 1000}) {
        LogRecord r;
        r.PlayerName = QLatin1String(p);
        r.GameNumber = game;
        r.Score = deal * 10;
        // The increment happens here, after Score has been taken and before Result is. The first
        // record has score 10, deal 1 and result 0 (2 % 2), the second has score 20, deal 2 and
        // result 1. Moving a line across this one changes the data.
        r.DealNumber = static_cast<std::uint32_t>(deal++);
        r.RunNumber = 4;
        r.StartTime = Day + 0.4;
        r.ElapsedTime = 0.003;
        r.Result = deal % 2;
        r.Moves = 20;
        AppendLogRecord(recs->Paths.Log, r);
      }
    // Each entry gets a picture record of its own, so no two buttons share one.
    for (const char* n : {"New Game", "Undo", "Redo", "Exit"})
      onBar.push_back({QLatin1String(n), std::make_shared<TToolBmpRec>()});
    for (const char* n : {"Hint", "Options", "Statistics"})
      spare.push_back({QLatin1String(n), std::make_shared<TToolBmpRec>()});
    sets = dir.filePath(QStringLiteral("program"));
    decks = dir.filePath(QStringLiteral("program/Decks"));
    custom = dir.filePath(QStringLiteral("data/Decks"));
    // A real copy instead of a shared folder: the cases that press Del on a card set or a card
    // back change files, and the other world must still find them.
    copyTree(QDir(SetsTemplate).filePath(QStringLiteral("program")), sets);
    // Left empty here. Only the cases about the player's own backs fill it, through
    // copyCustomBacks.
    QDir().mkpath(custom);
  }

  // Copies a folder with its subfolders by calling itself for each of them. Existing target files
  // are kept, because QFile::copy does not overwrite, and a failed copy is not reported.
  static void copyTree(const QString& From, const QString& To) {
    QDir().mkpath(To);
    // Without NoDotAndDotDot the listing would contain the folder itself and its parent, and the
    // recursion would never end.
    for (const QFileInfo& f : QDir(From).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      const QString target = QDir(To).filePath(f.fileName());
      if (f.isDir()) copyTree(f.filePath(), target);
      else QFile::copy(f.filePath(), target);
    }
  }

  // The context points into this world, so it must not outlive it. The clock is fixed and the
  // child dialogs and error messages are replaced by stubs, since a real modal window would stop
  // the test waiting for a player.
  TRecordDialogContext records() {
    TRecordDialogContext c;
    c.Records = recs.get();
    c.Numbers = &numbers;
    c.Now = [] { return Day + 0.5; };
    c.Exec = [](QDialog&) { return int(ModalResult::Cancel); };
    c.ShowError = [](const QString&) {};
    return c;
  }

  // Hands out pointers to this world's own tables, so whatever the dialog stores on OK can be read
  // back from the world afterwards.
  TGameDlgContext games() {
    TGameDlgContext c;
    c.Info = &info;
    c.Groups = &groups;
    c.Custom = &recs->CustomGames;
    c.Players = &recs->Players;
    c.WindowOptions = &windows;
    c.Previews = &previews;
    c.Today = Day;
    c.Log = recs->Paths.Log;
    return c;
  }

  // Returned by value, so a caller can still change Values before the dialog is built, as
  // openOptions does through its Prepare step.
  TOptionsContext options() {
    TOptionsContext c;
    c.Live = &live;
    c.Info = &info;
    c.Groups = &groups;
    c.Custom = &recs->CustomGames;
    c.CardSetFolder = sets;
    c.DecksFolder = decks;
    c.CustomDecksFolder = custom;
    c.PictureSources.AddOnFolder = sets;
    c.ToolbarButtonList = &onBar;
    c.SpareButtonList = &spare;
    c.Values.CardSize = NormalCardSize;
    // A back given by its number. The cases about the player's own backs replace it with the path
    // of a picture file.
    c.Values.CardBackText = QStringLiteral("3");
    return c;
  }
};

// The chooser under test: the widget that takes the keys, which row or cell it stands
// on, and how the mouse chooses one.
struct Chooser {
  QWidget* Widget = nullptr;
  // A row or cell counted from 0. The item views, trees and combo boxes give -1 when nothing is
  // current.
  std::function<int()> Current;
  // Takes the same numbering as Current, so a position read from one dialog can be clicked in
  // another one.
  std::function<void(int)> Click;
};

// For lists and tables. The functions keep a bare pointer to the view, so they may be called only
// while its dialog lives.
Chooser forView(QAbstractItemView* View) {
  return {View, [View] { return View->currentIndex().row(); },
          [View](int Row) {
            // In the column the keys stand in, as a click in that column would be.
            const QModelIndex at = View->model()->index(Row, std::max(0, View->currentIndex().column()), View->rootIndex());
            // Scrolling comes before visualRect is asked: the rectangle of a row outside the
            // visible part would put the click beside the viewport. The viewport, not the view, is
            // what receives the mouse.
            View->scrollTo(at);
            QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, View->visualRect(at).center());
          }};
}

// A tree's rows counted down its expanded items, as the keys walk them.
Chooser forTree(QTreeWidget* Tree) {
  // The iterator also walks items inside closed branches, so each item is kept only if all its
  // parents are expanded. With A closed over A1, followed by B, the rows are A and B, and B is row
  // 1. The list is made anew on each call because a choice may open or close branches.
  const auto rows = [Tree] {
    std::vector<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
      if (!(*it)->isHidden()) {
        bool shown = true;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) shown = shown && p->isExpanded();
        if (shown) out.push_back(*it);
      }
    return out;
  };
  return {Tree,
          [Tree, rows] {
            // An item that is current but lies in a closed branch is not among the rows and gives
            // -1, the same as no current item.
            const auto all = rows();
            const auto at = std::find(all.begin(), all.end(), Tree->currentItem());
            return at == all.end() ? -1 : int(at - all.begin());
          },
          [Tree, rows](int Row) {
            // at() throws for a row outside the list. A Row of -1 becomes a huge unsigned number
            // and is caught in the same way.
            QTreeWidgetItem* item = rows().at(static_cast<size_t>(Row));
            Tree->scrollToItem(item);
            QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, Tree->visualItemRect(item).center());
          }};
}

// The mouse half goes through the real popup list instead of setCurrentIndex, so the combo box
// sends the signals it sends for a player's click.
Chooser forCombo(QComboBox* Combo) {
  return {Combo, [Combo] { return Combo->currentIndex(); },
          [Combo](int Row) {
            // Open the list and click the entry, as the mouse does.
            Combo->showPopup();
            QAbstractItemView* list = Combo->view();
            // The popup shows the combo box's model column, so the index has to be in that column
            // for visualRect to give a usable rectangle.
            const QModelIndex at = list->model()->index(Row, Combo->modelColumn());
            list->scrollTo(at);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
            // An open popup takes the mouse and keyboard input of the application, so one that the
            // click did not close would swallow the next steps.
            if (list->isVisible()) Combo->hidePopup();
          }};
}

// Cells are numbered straight through by Selected. ShowCell runs before CellRect is asked, so that
// a cell further down can be hit.
Chooser forCellGrid(TBackCellGrid* Grid) {
  return {Grid, [Grid] { return Grid->Selected; },
          [Grid](int Index) {
            Grid->ShowCell(Index);
            QTest::mouseClick(Grid, Qt::LeftButton, {}, Grid->CellRect(Index).center());
          }};
}

// Turns Row and Col into one number, row by row, and back again for the click. Row 1, Col 2 gives
// Columns + 2.
Chooser forBackGrid(TBackGrid* Grid) {
  return {Grid, [Grid] { return Grid->Row * TBackGrid::Columns + Grid->Col; },
          [Grid](int Index) {
            // The centre of the cell: the remainder gives the column and the quotient the row.
            // Index Columns + 2 is clicked at 2.5 cell widths and 1.5 cell heights. This counts
            // from the grid's own corner and so holds only while the grid is not scrolled.
            const QPoint at((Index % TBackGrid::Columns) * TBackGrid::CellWidth + TBackGrid::CellWidth / 2,
                            (Index / TBackGrid::Columns) * TBackGrid::CellHeight + TBackGrid::CellHeight / 2);
            QTest::mouseClick(Grid, Qt::LeftButton, {}, at);
          }};
}

// Boils a picture down to a short text that can stand in a snapshot line. Size is not part of it:
// two plain pictures of one colour, 40 x 30 and 30 x 40, get the same key.
QString imageKey(const QImage& Image) {
  if (Image.isNull()) return QStringLiteral("-");
  // One common format first, so that the same pixels held in different formats hash alike. With
  // four bytes to a pixel the rows have no padding bytes that could differ by chance.
  const QImage rgb = Image.convertToFormat(QImage::Format_RGB32);
  return QString::number(qHashBits(rgb.constBits(), static_cast<size_t>(rgb.sizeInBytes())), 16);
}

// What the player sees of a dialog, widget by widget in the order they were made: what
// shows, what is enabled and checked, the texts and pictures, and what each list,
// combo box and grid has chosen. Focus and hover are left out: they follow the way of
// choosing, not the choice.
QStringList Snapshot(QWidget* Dialog) {
  // Lets queued layout and update events run first, otherwise two equal dialogs could be caught at
  // different stages.
  QCoreApplication::processEvents();
  QStringList out;
  for (QWidget* w : Dialog->findChildren<QWidget*>()) {
    // findChildren also goes into windows owned by the dialog, such as the list of a combo box
    // that has been opened once. Only the mouse opens that list, so counting it would make the two
    // sides differ.
    if (w->window() != Dialog) continue;  // popups
    // Scroll bars come and go as the layout settles, whichever way the choice was made.
    if (qobject_cast<QScrollBar*>(w) || w->objectName().startsWith(QLatin1String("qt_scrollarea_"))) continue;
    // isVisibleTo asks whether the widget would show with the dialog, so widgets on a page that is
    // not active count as hidden, whether or not the dialog itself is on screen.
    QString line = QString::fromLatin1(w->metaObject()->className()) +
                   (w->isVisibleTo(Dialog) ? QStringLiteral(" shown") : QStringLiteral(" hidden")) +
                   (w->isEnabled() ? QString() : QStringLiteral(" disabled"));
    // The first matching kind decides what is added to the line. Widgets of none of these kinds
    // still get a line with their class, visibility and enabled state.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      line += QStringLiteral(" '%1'%2").arg(b->text(), b->isChecked() ? QStringLiteral(" checked") : QString());
    else if (auto* l = qobject_cast<QLabel*>(w))
      line += QStringLiteral(" '%1' %2").arg(l->text(), imageKey(l->pixmap().toImage()));
    else if (auto* e = qobject_cast<QLineEdit*>(w))
      line += QStringLiteral(" '%1'").arg(e->text());
    else if (auto* c = qobject_cast<QComboBox*>(w))
      line += QStringLiteral(" %1 '%2' of %3").arg(c->currentIndex()).arg(c->currentText()).arg(c->count());
    else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
      // A view without a model has no rows to ask for, and its line is dropped altogether.
      if (!v->model()) continue;
      // selectedRows gives only rows selected across all their columns. Where single cells are
      // selected this list stays empty, and the current row, column and text in the line still
      // tell the choice.
      QStringList chosen;
      if (v->selectionModel())
        for (const QModelIndex& i : v->selectionModel()->selectedRows()) chosen << i.data().toString();
      line += QStringLiteral(" at %1,%2 '%3' chosen [%4] of %5")
                  .arg(v->currentIndex().row())
                  .arg(v->currentIndex().column())
                  .arg(v->currentIndex().data().toString(), chosen.join(u','))
                  .arg(v->model()->rowCount(v->rootIndex()));
    } else if (auto* g = dynamic_cast<TBackCellGrid*>(w))
      line += QStringLiteral(" cell %1 of %2").arg(g->Selected).arg(g->Count());
    else if (auto* g2 = dynamic_cast<TBackGrid*>(w))
      line += QStringLiteral(" cell %1,%2").arg(g2->Row).arg(g2->Col);
    else if (dynamic_cast<TCardSetPreview*>(w))
      line += QStringLiteral(" %1x%2 %3").arg(w->width()).arg(w->height()).arg(imageKey(w->grab().toImage()));
    out << line;
  }
  return out;
}

// The lines in which two snapshots differ, for the failure message.
std::string differences(const QStringList& A, const QStringList& B) {
  // value() gives an empty text past the end, so lists of unequal length are compared too and the
  // surplus lines print against nothing. Lines are matched by position: one additional widget in
  // the middle makes all later lines shift.
  std::string out;
  for (qsizetype i = 0; i < std::max(A.size(), B.size()); ++i)
    if (A.value(i) != B.value(i))
      out += "\n  keys:  " + A.value(i).toStdString() + "\n  mouse: " + B.value(i).toStdString();
  return out;
}

// Tab from wherever the focus is until it reaches W; false when it never does.
bool tabTo(QWidget* W) {
  // The bound ends the search when the focus circles through widgets that do not include W. The
  // focus is looked at before each press, so W must be within 79 presses.
  for (int i = 0; i < 80; ++i) {
    QWidget* f = QApplication::focusWidget();
    // A widget with a focus proxy hands its focus on, so a match through the proxy counts in both
    // directions.
    if (f == W || (f && f->focusProxy() == W) || (W->focusProxy() && f == W->focusProxy())) return true;
    // With no focus anywhere the key goes to the window, which then gives the focus to its first
    // widget in the tab order.
    QTest::keyClick(f ? f : W->window(), Qt::Key_Tab);
  }
  return false;
}

// The order of the members matters: they are destroyed from the last to the first, so the dialog
// goes while the world it points into still exists. Both sit behind pointers, so the addresses
// caught by pick and ok stay right when an Opened is moved.
struct Opened {
  std::unique_ptr<World> world;
  std::unique_ptr<QDialog> dialog;
  Chooser pick;
  // Closes with OK (or what stands for it) and says what was stored.
  std::function<QString()> ok;
  // What the mouse does after its click to reach what the last key did (the Del key:
  // the popup menu's delete command); empty when the click is all.
  std::function<void()> mouseFollowUp;
};

QString names(const QListWidget* L) {
  QStringList n;
  for (int i = 0; i < L->count(); ++i) n << L->item(i)->text();
  return n.join(u',');
}

QString playersStored(const World& W) {
  return QStringLiteral("active %1 of [%2]").arg(W.recs->Players.Active_Player).arg(W.recs->Players.Names().join(u','));
}

// Closes the dialog with OK first and reads its values afterwards, so the text tells what was
// taken over and not merely what is shown.
QString optionsStored(TOptions& D) {
  D.done(ModalResult::Ok);
  // For the back only the last part of the path is compared, since each world has another
  // temporary folder: a path ending in aa.bmp gives "aa.bmp", and the plain number "3" stays "3".
  const TOptionsValues& v = D.Values();
  return QStringLiteral("set %1 touched %2 size %3 back '%4' right-click %5")
      .arg(v.CardSet)
      .arg(v.CardSetChanged)
      .arg(v.CardSize)
      .arg(QDir(D.Values().CardBackText).dirName())
      .arg(v.RightClickMoves);
}

using Opener = std::function<Opened(const QString& SetsTemplate)>;

// Builds an options dialog in a new world, with its questions, messages, menus and child dialogs
// replaced, and turns it to the page that holds the chooser. Pick gets the finished dialog and
// returns the chooser in it.
Opened openOptions(const QString& Sets, int Page, const std::function<Chooser(TOptions&)>& Pick,
                   const std::function<void(World&, TOptionsContext&)>& Prepare = {}) {
  Opened o;
  o.world = std::make_unique<World>(Sets);
  TOptionsContext c = o.world->options();
  // Has to happen before the dialog is built, because the context is moved into it. An empty
  // function, the default, means no changes.
  if (Prepare) Prepare(*o.world, c);
  auto d = std::make_unique<TOptions>(std::move(c));
  World* w = o.world.get();
  // Catches the World pointer and not the local Opened, which is gone after the return while the
  // world lives on.
  d->AskQuestion = [w](const QString&) {
    ++w->asked;
    return true;
  };
  d->ShowMessage = [](const QString&) {};
  d->PopupBackMenu = [](QPoint) {};
  d->ExecChild = [](QDialog&) { return int(ModalResult::Cancel); };
  d->PageControl1->SetActivePageIndex(Page);
  TOptions* raw = d.get();
  o.pick = Pick(*raw);
  o.ok = [raw] { return optionsStored(*raw); };
  o.dialog = std::move(d);
  return o;
}

// Builds a game selection dialog in a new world. Which must return a combo box or an item view:
// whatever is not a combo box is cast to a view without a check.
Opened openGames(const QString& Sets, const std::function<QWidget*(TGameDlg&)>& Which) {
  Opened o;
  o.world = std::make_unique<World>(Sets);
  auto d = std::make_unique<TGameDlg>(o.world->games());
  World* w = o.world.get();
  d->AskDeleteConfirmation = [w](const QString&, const QString&) {
    ++w->asked;
    return ConfirmReply{1, false};
  };
  d->ShowMessage = [](const QString&, const QString&) {};
  // Both sides start on the same game, so the rows chosen from there can be compared.
  d->SetGameNumber(7);
  TGameDlg* raw = d.get();
  QWidget* chooser = Which(*raw);
  if (auto* combo = qobject_cast<QComboBox*>(chooser)) o.pick = forCombo(combo);
  else o.pick = forView(static_cast<QAbstractItemView*>(chooser));
  o.ok = [raw, w] {
    // Read before done(), so the number is that of the open dialog. What is stored is read after
    // it.
    const int game = raw->ChosenGame();
    raw->done(ModalResult::Ok);
    return QStringLiteral("game %1 result %2 customs %3 asked %4 autoplay-off %5 %6")
        .arg(game)
        .arg(raw->result())
        .arg(w->recs->CustomGames.GameCount())
        .arg(w->asked)
        .arg(w->windows[4].AutoPlayOff)
        .arg(playersStored(*w));
  };
  o.dialog = std::move(d);
  return o;
}

// The common part for dialogs that need no more than a world: Make builds the dialog, Pick finds
// the chooser in it and Ok closes it and reports.
Opened openRecords(const QString& Sets, const std::function<std::unique_ptr<QDialog>(World&)>& Make,
                   const std::function<Chooser(QDialog&)>& Pick, const std::function<QString(QDialog&, World&)>& Ok) {
  Opened o;
  o.world = std::make_unique<World>(Sets);
  o.dialog = Make(*o.world);
  o.pick = Pick(*o.dialog);
  QDialog* raw = o.dialog.get();
  World* w = o.world.get();
  // Ok is caught by copy, because the parameter is only a reference and this function runs long
  // after openRecords has returned.
  o.ok = [raw, w, Ok] { return Ok(*raw, *w); };
  return o;
}

template <class D>
D& as(QDialog& Dialog) {
  // The reference form of dynamic_cast throws when the dialog is of another class, so a wrongly
  // paired row ends with an error instead of working on a wrong object.
  return dynamic_cast<D&>(Dialog);
}

// One row of the test. Open is called once for the keys and once for the mouse and must give equal
// dialogs each time. Keys must not be empty, since the test looks at the last one.
struct Case {
  const char* Name;
  Opener Open;
  std::vector<Qt::Key> Keys;
};

class ChooserKeysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  void SetUp() override {
    LoadBuiltInNormalCards();
    // Card sets and backs every world copies: two bundles of other sizes, a folder of
    // pictures and three backs of the player's own.
    const QString sets = templ.filePath(QStringLiteral("program"));
    QDir().mkpath(sets + QStringLiteral("/Decks/Photos"));
    QDir().mkpath(templ.filePath(QStringLiteral("data/Decks")));
    // Writes one card set file. An ASSERT in here leaves only the lambda, so SetUp goes on after a
    // failure, though the test is marked as failed.
    const auto bundle = [&](int N, const char* Name, std::initializer_list<int> Bases) {
      BundleBuilder b;
      // Base 11000 gives cards of 55 x 74, 12000 gives 89 x 120 and any other base 71 x 96. Set 2
      // below thus has just the 71 x 96 cards and set 4 just the other two sizes, so the two sets
      // offer different choices.
      for (int base : Bases) b.addSize(base, base == 11000 ? QSize(55, 74) : base == 12000 ? QSize(89, 120) : QSize(71, 96));
      b.string(6717, QLatin1String(Name));
      b.string(6718, QStringLiteral("Made for %1").arg(QLatin1String(Name)));
      ASSERT_TRUE(b.build(QDir(sets).filePath(QStringLiteral("cdeck%1.rcc").arg(N))));
    };
    bundle(2, "Normal Only", {0});
    bundle(4, "Small And Large", {11000, 12000});
    // Writes a plain 40 x 50 picture. The file is closed as f goes out of scope, before any world
    // copies it.
    const auto picture = [](const QString& Path, QColor Colour) {
      QImage img(40, 50, QImage::Format_RGB32);
      img.fill(Colour);
      QFile f(Path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bmpBytes(img));
    };
    picture(sets + QStringLiteral("/Decks/Photos/sea.bmp"), Qt::blue);
    picture(sets + QStringLiteral("/Decks/Photos/sky.bmp"), Qt::cyan);
    // Red is twice the code of the first letter, from 194 for "aa" to 204 for "ff", so all six
    // backs have different colours and stay within 255.
    for (const char* n : {"aa", "bb", "cc", "dd", "ee", "ff"})
      picture(templ.filePath(QStringLiteral("data/Decks/%1.bmp").arg(QLatin1String(n))), QColor(n[0] * 2, 100, 50));
  }
  QString setsTemplate() const { return templ.path(); }
  ScopedEngineContext ctx;
  // Only a model to copy from: the worlds work on their copies, so the files stay the same for all
  // cases of a test.
  QTemporaryDir templ;
};

// The worlds copy "program" from the template; the custom backs come from its "data".
void copyCustomBacks(World& W, const QString& Template) {
  // The target folder already exists, made by World's constructor. This must run before the dialog
  // is built on that world.
  World::copyTree(QDir(Template).filePath(QStringLiteral("data/Decks")), W.custom);
}

// A row over a dialog of class D: made by Make in a world, chosen in by Pick, and OK
// standing for Ok, which says what was stored.
template <class D>
Case row(const char* Name, std::function<std::unique_ptr<D>(World&)> Make, std::function<Chooser(D&)> Pick,
         std::function<QString(D&, World&)> Ok, std::vector<Qt::Key> Keys) {
  // Wraps functions written for the class D into the general ones for QDialog that openRecords
  // takes. Everything is caught by copy because the row is used long after this call. D must be
  // written out by the caller, as it cannot be deduced from lambdas.
  return {Name,
          [=](const QString& S) {
            return openRecords(
                S, [Make](World& W) -> std::unique_ptr<QDialog> { return Make(W); },
                [Pick](QDialog& X) { return Pick(as<D>(X)); }, [Ok](QDialog& X, World& W) { return Ok(as<D>(X), W); });
          },
          std::move(Keys)};
}

std::unique_ptr<TCStatF> clearStats(World& W) {
  TClearStatsContext c;
  c.Players = &W.recs->Players;
  c.Custom = &W.recs->CustomGames;
  c.GameNumber = 7;
  c.Today = Day;
  return std::make_unique<TCStatF>(c);
}

// What the clearing would do: the question it asks (answered No).
QString clearStatsOk(TCStatF& D, World&) {
  // Stays empty when the dialog asks nothing, which then shows up as a difference between the
  // sides, or as an equal empty text on both.
  QString asked;
  D.AskClear = [&asked](const QString& T) {
    asked = T;
    return false;
  };
  D.Ok_BtnClick();
  return asked;
}

std::unique_ptr<TCustDlg> toolbar(World& W) {
  // The dialog works on the world's own two lists, which is why toolbarOk can read the result from
  // W.onBar.
  return std::make_unique<TCustDlg>(TCustDlgContext{&W.onBar, &W.spare, &W.live});
}

// The arrow the chosen button allows, then OK: the toolbar stored.
std::function<QString(TCustDlg&, World&)> toolbarOk(void (TCustDlg::*Arrow)()) {
  // Arrow is a pointer to one of the dialog's click methods: btnDownClick for the list of the bar,
  // IncludeBtnClick for the spare buttons. It runs before OK, so the order or the content of the
  // stored bar depends on which button was chosen.
  return [Arrow](TCustDlg& D, World& W) {
    (D.*Arrow)();
    D.done(ModalResult::Ok);
    QStringList bar;
    for (const TToolbarEntry& e : W.onBar) bar << e.Name;
    return bar.join(u',');
  };
}

std::unique_ptr<THiscoreForm> hiScores(World& W) { return std::make_unique<THiscoreForm>(W.records(), 7); }

QString hiScoresOk(THiscoreForm& D, World& W) {
  // Game and ranking are read while the dialog is open, the period only after FormClose, from the
  // stored settings.
  const QString shown = QStringLiteral("game %1 rows %2").arg(D.ChosenGame()).arg(D.Ranking().size());
  D.FormClose();
  return shown + QStringLiteral(" period %1").arg(W.recs->S.HiPeriod);
}

std::unique_ptr<TDLog> logViewer(World& W) { return std::make_unique<TDLog>(W.records()); }

QString logOk(TDLog& D, World& W) {
  // Player, row count and current row exist only in the dialog and are read before it closes. The
  // filter is read from the settings after OK.
  const QString shown = QStringLiteral("%1 rows %2 at %3").arg(D.PlayerName).arg(D.RowCount()).arg(D.CurrentRow());
  D.done(ModalResult::Ok);
  return shown + QStringLiteral(" filter %1").arg(W.recs->S.Filter);
}

std::unique_ptr<TStatForm> statistics(World& W) { return std::make_unique<TStatForm>(W.records(), 1); }

QString statisticsOk(TStatForm& D, World& W) {
  // The row is taken before OK and the period after it, so the text holds both the choice itself
  // and what was stored of it.
  const QString shown = QStringLiteral("row %1").arg(D.Statistics_SG->currentRow());
  D.done(ModalResult::Ok);
  return shown + QStringLiteral(" period %1").arg(W.recs->S.StatPeriod);
}

std::unique_ptr<TdgGraph> scoreHistory(World& W) { return std::make_unique<TdgGraph>(W.records()); }

QString scoreHistoryOk(TdgGraph& D, World& W) {
  D.done(ModalResult::Ok);
  return QStringLiteral("filtering %1").arg(W.recs->S.HistoryFiltering);
}

// Needs nothing from the world and gets an empty context. Its state comes from the engine context
// that the fixture sets up.
std::unique_ptr<TDeckForm> cardBack(World&) { return std::make_unique<TDeckForm>(TDeckFormContext{}); }

// Asks for the chosen back without closing the dialog. The test hides the dialog itself at the
// end.
QString cardBackOk(TDeckForm& D, World&) { return QStringLiteral("back %1").arg(D.ChosenBack()); }

std::unique_ptr<TCustomRulesForm> customRules(World& W) {
  TCustomRulesContext c;
  c.GameNumber = 108;  // Klondike, whose rules all change
  c.Custom = &W.recs->CustomGames;
  c.Info = &W.info;
  c.Groups = &W.groups;
  c.WindowOptions = &W.windows;
  c.Players = W.recs->Players.Names();
  c.Today = Day;
  c.ShowError = [](const QString&) {};
  return std::make_unique<TCustomRulesForm>(c);
}

QString customRulesOk(TCustomRulesForm& D, World&) {
  // The same name on both sides, so only the rules can make the two texts differ.
  D.edSolName->setText(QStringLiteral("Mine"));
  D.BtnOKClick();
  // Filled from the combo boxes by the OK click above, so it must not be read earlier.
  const CustomGameRecord& g = D.NewGame;
  return QStringLiteral("%1 %2 %3 %4 %5 %6")
      .arg(g.Redeals)
      .arg(g.DealCount)
      .arg(g.TableauBuild)
      .arg(g.GroupMove)
      .arg(g.EmptyTableau)
      .arg(g.FoundationBuild);
}

// The players dialog; a player is deleted when asked.
std::unique_ptr<TUser_Form> players(World& W) {
  TUserFormContext c;
  c.Players = &W.recs->Players;
  c.Custom = &W.recs->CustomGames;
  c.Today = Day;
  auto d = std::make_unique<TUser_Form>(c, 0);
  d->Exec = [](QDialog&) { return int(ModalResult::Cancel); };
  d->Inform = [](const QString&) {};
  // The reference to W stays good for the dialog's whole life, since Opened destroys the dialog
  // before the world.
  d->AskDelete = [&W](const QString&) {
    ++W.asked;
    return true;
  };
  return d;
}

QString playersOk(TUser_Form& D, World& W) {
  D.done(ModalResult::Ok);
  // The count of questions is included so that a deletion by Del must ask just as often as one by
  // the button.
  return playersStored(W) + QStringLiteral(" asked %1").arg(W.asked);
}

// Every chooser of every dialog, with the keys that choose in it.
std::vector<Case> AllChoosers() {
  using K = Qt::Key;
  const auto cardSets = [](TOptions& D) { return forView(D.lbSetList); };
  const auto backTree = [](TOptions& D) { return forTree(D.TreeView1); };
  const auto backGrid = [](TOptions& D) { return forCellGrid(D.DrawGrid1); };
  // Works in two steps: given the template folder, it returns the Prepare function that
  // openOptions calls with the new world and context.
  const auto inCustom = [](const QString& Template) {
    return [Template](World& W, TOptionsContext& C) {
      copyCustomBacks(W, Template);
      // Opens the dialog with one of the player's own backs as the current one. The pictures are
      // copied on the line before, so the file exists by then.
      C.Values.CardBackText = QDir(W.custom).filePath(QStringLiteral("aa.bmp"));
    };
  };
  // Takes a plain function pointer, so the lambdas passed in may catch nothing and must name
  // QWidget* as their return type. One that returned the widget's own class would not convert.
  const auto games = [](QWidget* (*Which)(TGameDlg&)) {
    return [Which](const QString& S) { return openGames(S, Which); };
  };
  const auto options = [](int Page, std::function<Chooser(TOptions&)> Pick) {
    return [Page, Pick](const QString& S) { return openOptions(S, Page, Pick); };
  };
  std::vector<Case> cases = {
      row<TShuffle_Form>(
          "Select Shuffle: the deal history",
          [](World&) { return std::make_unique<TShuffle_Form>(QStringList{"11", "22", "33"}); },
          [](TShuffle_Form& D) { return forCombo(D.Shuffle_CB); },
          [](TShuffle_Form& D, World&) {
            D.Button1Click();
            return QStringLiteral("%1 [%2]").arg(D.DealNumber()).arg(D.ShuffleHistory().join(u','));
          },
          {K::Key_Down, K::Key_Down}),
      {"Select Direzuvev: the game list", games([](TGameDlg& D) -> QWidget* { return D.ListView1; }),
       {K::Key_Down, K::Key_Down}},
      {"Select Direzuvev: the game list by page and end keys",
       games([](TGameDlg& D) -> QWidget* { return D.ListView1; }), {K::Key_PageDown, K::Key_End, K::Key_Up}},
      {"Select Direzuvev: the category", games([](TGameDlg& D) -> QWidget* { return D.GameType_CB; }),
       {K::Key_Down, K::Key_Down, K::Key_Down}},
      {"Select Direzuvev: the player", games([](TGameDlg& D) -> QWidget* { return D.Player_CB; }), {K::Key_End}},
      {"Select Direzuvev: Del on a custom game",
       [](const QString& S) {
         // Not made through games(), because this case has to change the category and needs the
         // dialog for its follow-up.
         Opened o = openGames(S, [](TGameDlg& D) -> QWidget* { return D.ListView1; });
         auto* d = static_cast<TGameDlg*>(o.dialog.get());
         // The custom games alone, so End lands on one.
         for (int i = 0; i < d->GameType_CB->count(); ++i)
           if (d->GameType_CB->itemData(i).toInt() == int(CategoryCode::ModifiedGames)) d->GameType_CB->setCurrentIndex(i);
         // The menu is brought up to date before its command is triggered, since a disabled action
         // ignores trigger().
         o.mouseFollowUp = [d] {
           d->UpdatePopupMenu();  // the right click
           d->miDeleteGame->trigger();
         };
         return o;
       },
       {K::Key_End, K::Key_Delete}},
      row<TCStatF>("Clear statistics: the player", clearStats, [](TCStatF& D) { return forCombo(D.Player_CB); },
                   clearStatsOk, {K::Key_Down}),
      row<TCStatF>("Clear statistics: the games", clearStats, [](TCStatF& D) { return forView(D.GamesLB); },
                   clearStatsOk, {K::Key_Down, K::Key_Down, K::Key_PageDown}),
      row<TCustDlg>("Customize toolbar: the buttons on the bar", toolbar,
                    [](TCustDlg& D) { return forView(D.DstList); }, toolbarOk(&TCustDlg::btnDownClick), {K::Key_Down}),
      row<TCustDlg>("Customize toolbar: the spare buttons", toolbar, [](TCustDlg& D) { return forView(D.SrcList); },
                    toolbarOk(&TCustDlg::IncludeBtnClick), {K::Key_End}),
      row<THiscoreForm>("Hi-scores: the game", hiScores, [](THiscoreForm& D) { return forCombo(D.ComboBox1); },
                        hiScoresOk, {K::Key_Down, K::Key_Down}),
      row<THiscoreForm>("Hi-scores: the period", hiScores, [](THiscoreForm& D) { return forCombo(D.ComboBox2); },
                        hiScoresOk, {K::Key_Down}),
      row<TDLog>("Log: the player", logViewer, [](TDLog& D) { return forCombo(D.Player_CB); }, logOk, {K::Key_Down}),
      row<TDLog>("Log: the filter", logViewer, [](TDLog& D) { return forCombo(D.cbRecords); }, logOk,
                 {K::Key_Down, K::Key_Down, K::Key_Down}),
      row<TDLog>("Log: the records", logViewer, [](TDLog& D) { return forView(D.sgLog); }, logOk,
                 {K::Key_Down, K::Key_Down}),
      {"Options: the card sets", options(TOptions::CardSetsPage, cardSets), {K::Key_Down}},
      {"Options: the card sets by End and Home", options(TOptions::CardSetsPage, cardSets),
       {K::Key_End, K::Key_Home, K::Key_Down}},
      {"Options: Del on a card set",
       [cardSets](const QString& S) {
         Opened o = openOptions(S, TOptions::CardSetsPage, cardSets);
         auto* d = static_cast<TOptions*>(o.dialog.get());
         // Runs on the card set that the last replayed click made current, which is the one End
         // reached by the keys.
         o.mouseFollowUp = [d] { d->miRemovecardset->trigger(); };
         return o;
       },
       {K::Key_End, K::Key_Delete}},
      {"Options: the card back folders", options(TOptions::CardBacksPage, backTree), {K::Key_Down, K::Key_Down}},
      {"Options: the card backs of the set", options(TOptions::CardBacksPage, backGrid),
       {K::Key_Right, K::Key_Down, K::Key_Down}},
      {"Options: the card backs by page, Home and End", options(TOptions::CardBacksPage, backGrid),
       {K::Key_PageDown, K::Key_Home, K::Key_End, K::Key_Left}},
      {"Options: the player's own card backs",
       [backGrid, inCustom](const QString& S) { return openOptions(S, TOptions::CardBacksPage, backGrid, inCustom(S)); },
       {K::Key_Right, K::Key_Right, K::Key_Down}},
      {"Options: Del on a card back of the player's own",
       [backGrid, inCustom](const QString& S) {
         Opened o = openOptions(S, TOptions::CardBacksPage, backGrid, inCustom(S));
         auto* d = static_cast<TOptions*>(o.dialog.get());
         // Acts on the cell the replayed click selected. No menu opens, as openOptions replaces
         // PopupBackMenu with a function that does nothing, so the delete command is triggered
         // directly.
         o.mouseFollowUp = [d] {
           d->BackRightClick(d->DrawGrid1->Selected, {});
           d->miDeleteBack->trigger();
         };
         return o;
       },
       {K::Key_Right, K::Key_Delete}},
      {"Options: the mouse's automatic moves", options(TOptions::PrefPage, [](TOptions& D) { return forCombo(D.coMouseAP); }),
       {K::Key_Down}},
      {"Options: the games not in the favourites",
       [](const QString& S) {
         Opened o = openOptions(S, TOptions::FavoritesPage, [](TOptions& D) { return forView(D.SrcList); });
         auto* d = static_cast<TOptions*>(o.dialog.get());
         // Replaces the ok that openOptions made. Choosing in this list stores nothing by itself,
         // so the chosen game is first moved to the favourites, and the resulting list becomes
         // part of the compared text.
         o.ok = [d] {
           d->IncludeBtnClick();
           return names(d->DstList) + QStringLiteral(" / ") + optionsStored(*d);
         };
         return o;
       },
       {K::Key_Down, K::Key_Down}},
      row<TPictureForm>(
          "Background picture: the pictures",
          [](World& W) {
            TPictureFormContext c;
            c.Sources.AddOnFolder = W.sets;
            // Starts both sides on the same picture, so two presses of Down end on the same one.
            c.PatternName = QStringLiteral("Wood2");
            return std::make_unique<TPictureForm>(c);
          },
          [](TPictureForm& D) { return forView(D.ListBox1); },
          [](TPictureForm& D, World&) {
            D.done(ModalResult::Ok);
            return QStringLiteral("%1 %2").arg(D.SelectedName()).arg(D.Chosen);
          },
          {K::Key_Down, K::Key_Down}),
      row<TStatForm>("Statistics: the player", statistics, [](TStatForm& D) { return forCombo(D.Player_CB); },
                     statisticsOk, {K::Key_Down}),
      row<TStatForm>("Statistics: what is shown", statistics, [](TStatForm& D) { return forCombo(D.Show_CB); },
                     statisticsOk, {K::Key_Down, K::Key_Down}),
      row<TStatForm>("Statistics: the games", statistics, [](TStatForm& D) { return forView(D.Statistics_SG); },
                     statisticsOk, {K::Key_Down, K::Key_Down}),
      row<TdgGraph>("Score history: the player", scoreHistory, [](TdgGraph& D) { return forCombo(D.Player_CB); },
                    scoreHistoryOk, {K::Key_Down}),
      row<TdgGraph>("Score history: the game", scoreHistory, [](TdgGraph& D) { return forCombo(D.Game_CB); },
                    scoreHistoryOk, {K::Key_Down, K::Key_Down}),
      row<TUser_Form>("Players: the list", players, [](TUser_Form& D) { return forView(D.ListBox1); }, playersOk,
                      {K::Key_Down, K::Key_End}),
      {"Players: Del on a player",
       [](const QString& S) {
         Opened o = openRecords(S, [](World& W) -> std::unique_ptr<QDialog> { return players(W); }, [](QDialog& D) { return forView(as<TUser_Form>(D).ListBox1); },
                                [](QDialog& D, World& W) { return playersOk(as<TUser_Form>(D), W); });
         auto* d = static_cast<TUser_Form*>(o.dialog.get());
         // The mouse deletes with the button here and not from a popup menu. click() does nothing
         // on a disabled button, so the click on the list must have enabled it.
         o.mouseFollowUp = [d] { d->Delete_Btn->click(); };
         return o;
       },
       {K::Key_Down, K::Key_Delete}},
      row<TDeckForm>("Card back: the standard backs", cardBack, [](TDeckForm& D) { return forBackGrid(D.DrawGrid1); },
                     cardBackOk, {K::Key_Right, K::Key_Down}),
      row<TDeckForm>("Card back: the standard backs by page, Home and End", cardBack,
                     [](TDeckForm& D) { return forBackGrid(D.DrawGrid1); }, cardBackOk,
                     {K::Key_End, K::Key_PageUp, K::Key_Left}),
  };
  // The rules of a custom game, each in its combo box (Klondike's own entry is the last
  // one in two of them).
  const std::tuple<const char*, QComboBox* TCustomRulesForm::*, Qt::Key> rules[] = {
      {"Customize Rules: redeals", &TCustomRulesForm::cbDeal, K::Key_Down},
      {"Customize Rules: cards dealt", &TCustomRulesForm::cbMD, K::Key_Home},
      {"Customize Rules: tableau direction", &TCustomRulesForm::cbTabDirection, K::Key_Down},
      {"Customize Rules: tableau method", &TCustomRulesForm::cbTabMethod, K::Key_Down},
      {"Customize Rules: moving groups", &TCustomRulesForm::cbTabGrp, K::Key_Down},
      {"Customize Rules: empty tableau piles", &TCustomRulesForm::cbTabEmpty, K::Key_Home},
      {"Customize Rules: foundation direction", &TCustomRulesForm::cbFDirection, K::Key_Down},
      {"Customize Rules: foundation method", &TCustomRulesForm::cbFMethod, K::Key_Down},
  };
  for (const auto& [name, combo, key] : rules) {
    // A named copy, because a structured binding cannot be caught by a lambda in C++17. It is a
    // pointer to a member, bound to a dialog only when Pick runs.
    QComboBox* TCustomRulesForm::*which = combo;
    cases.push_back(row<TCustomRulesForm>(
        name, customRules, [which](TCustomRulesForm& D) { return forCombo(D.*which); }, customRulesOk, {key}));
  }
  return cases;
}

// Each case is played twice in separate worlds, first by keys and then by clicks on every row the
// keys passed. Then the two snapshots and the two stored results must be equal. Both dialogs stay
// open until both snapshots are taken, because ok may close them.
TEST_F(ChooserKeysTest, KeysChooseWhatTheMouseChooses) {
  const std::vector<Case> all = AllChoosers();
  for (const Case& c : all) {
    SCOPED_TRACE(c.Name);
    // By the keys: Tab to the chooser, then the keys.
    Opened keys = c.Open(setsTemplate());
    ASSERT_NE(keys.pick.Widget, nullptr);
    showActive(*keys.dialog);
    // Must come before the first snapshot. Otherwise turning the page would itself count as a
    // change made by the keys.
    showPageOf(keys.pick.Widget);
    const QStringList before = Snapshot(keys.dialog.get());
    const int startRow = keys.pick.Current();
    if (!tabTo(keys.pick.Widget)) {
      // Reports the case and goes on with the next one, so a single unreachable widget does not
      // hide the results of the others.
      ADD_FAILURE() << "Tab never reaches it";
      continue;
    }
    // Every row or cell the keys stand on on their way is a choice the mouse makes too.
    std::vector<int> visited;
    for (Qt::Key k : c.Keys) {
      // The key goes to whatever has the focus at that moment, as it would for a player, and not
      // straight to the chooser. A key that moved the focus away would thus be noticed.
      QTest::keyClick(QApplication::focusWidget(), k);
      const int now = keys.pick.Current();
      // Keeps only real moves: from row 0 of three, End, Home and Down give 2, 0 and 1, while a
      // Down on the last row adds nothing. Del is left out because the row after it results from
      // the deletion and is not a choice to click.
      if (k != Qt::Key_Delete && now != (visited.empty() ? startRow : visited.back())) visited.push_back(now);
    }
    const int row = keys.pick.Current();
    // After a deletion the current row may well be the starting one again, so this check is only
    // for keys that choose.
    if (c.Keys.back() != Qt::Key_Delete) {
      EXPECT_NE(row, startRow) << "the keys chose nothing else";
    }
    const QStringList byKeys = Snapshot(keys.dialog.get());
    EXPECT_FALSE(byKeys == before) << "the keys changed nothing the player sees";

    // By the mouse: a click on each of those, then what stands for the last key (the
    // popup's delete command for Del).
    Opened mouse = c.Open(setsTemplate());
    showActive(*mouse.dialog);
    showPageOf(mouse.pick.Widget);
    // All the steps are replayed and not just the last one, because a dialog may react to each
    // choice on the way and end up in a state that depends on it.
    for (int target : visited) mouse.pick.Click(target);
    if (mouse.mouseFollowUp) mouse.mouseFollowUp();
    EXPECT_EQ(mouse.pick.Current(), row);
    const QStringList byMouse = Snapshot(mouse.dialog.get());
    // Compared as a plain condition, so that a failure prints only the differing lines instead of
    // two whole snapshots.
    EXPECT_TRUE(byMouse == byKeys) << differences(byKeys, byMouse);
    EXPECT_EQ(keys.ok().toStdString(), mouse.ok().toStdString());
    // Not every ok closes its dialog, so both are hidden here before they are destroyed and the
    // next case needs the focus.
    keys.dialog->hide();
    mouse.dialog->hide();
  }
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

// The labels of W that do not show their whole text: a line wider than the label (no
// word wrap), or a wrapped text taller than the label.
QStringList CutLabels(QWidget* W) {
  // Returns one text for each cut label or line, with the room it has and, for themed labels, the
  // room it needs. An empty list means nothing is cut.
  QStringList cut;
  for (QLabel* l : W->findChildren<QLabel*>()) {
    // Labels on inactive pages are passed over, so the caller must turn to each page and call this
    // again.
    if (!l->isVisibleTo(W->window()) || l->width() <= 0) continue;
    if (auto* themed = dynamic_cast<TEnhLabel*>(l)) {
      // A wrapping label can break its lines, so only its height counts and the needed width is
      // set to 0. Without wrapping, both directions must fit. A themed label of 100 x 15 whose
      // text takes 120 x 15 is reported.
      const QSize need = themed->WordWrap() ? QSize(0, themed->heightForWidth(themed->width())) : themed->TextExtent(0);
      if (need.width() > themed->width() || need.height() > themed->height())
        cut << QStringLiteral("'%1' %2x%3 needs %4x%5")
                   .arg(themed->Caption())
                   .arg(themed->width())
                   .arg(themed->height())
                   .arg(need.width())
                   .arg(need.height());
      // Themed labels draw their own caption, so the measuring of text() below is not for them.
      continue;
    }
    // Font metrics would measure the tags of a rich text as if they were shown and report labels
    // that are not cut.
    if (l->text().isEmpty() || Qt::mightBeRichText(l->text())) continue;
    const QRect room = l->contentsRect();
    const QFontMetrics fm(l->font());
    if (l->wordWrap()) {
      if (l->heightForWidth(l->width()) > l->height())
        cut << QStringLiteral("'%1' wrapped in %2x%3").arg(l->text()).arg(l->width()).arg(l->height());
      continue;
    }
    // Each line is measured for itself, since the widest one decides. The & signs are taken out
    // first, because as shortcut marks they take no room: "&Name" is measured as "Name".
    for (const QString& line : l->text().split(u'\n'))
      if (fm.horizontalAdvance(QString(line).remove(u'&')) > room.width())
        cut << QStringLiteral("'%1' in %2 pixels").arg(line).arg(room.width());
  }
  return cut;
}

// No label of the dialogs cuts its text, on any of their pages.
TEST_F(ChooserKeysTest, EveryLabelShowsItsWholeText) {
  std::set<QString> seen;
  for (const Case& c : AllChoosers()) {
    Opened o = c.Open(setsTemplate());
    const QString kind = QString::fromLatin1(o.dialog->metaObject()->className());
    // Many cases share one dialog class, so only the first of each class is shown and measured.
    // The others are built and thrown away again.
    if (!seen.insert(kind).second) continue;
    SCOPED_TRACE(kind.toStdString());
    showActive(*o.dialog);
    std::vector<TEnhPageControl*> pages;
    for (QWidget* w : o.dialog->findChildren<QWidget*>())
      if (auto* p = dynamic_cast<TEnhPageControl*>(w)) pages.push_back(p);
    const auto check = [&](const QString& Where) {
      // A newly shown page gets its final sizes only when the queued layout events have run.
      // Measuring earlier would use old widths.
      QCoreApplication::processEvents();
      const QStringList cut = CutLabels(o.dialog.get());
      EXPECT_TRUE(cut.isEmpty()) << Where.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
    };
    // With page controls this is not needed, because each check below looks at the whole dialog,
    // the parts outside the pages included.
    if (pages.empty()) check(QStringLiteral("the dialog"));
    for (TEnhPageControl* p : pages)
      for (int i = 0; i < p->PageCount(); ++i) {
        p->SetActivePageIndex(i);
        check(QStringLiteral("page %1").arg(i));
      }
    o.dialog->hide();
  }
  // The card back dialog's "Default" page for a set without its own back.
  EngineContext::current().ExternalBack13 = false;
  TDeckForm deck({});
  int back = 13;
  deck.OpenOn(back);
  showActive(deck);
  QCoreApplication::processEvents();
  // The second call runs only when the check fails, to name the cut labels in the message.
  EXPECT_TRUE(CutLabels(&deck).isEmpty()) << CutLabels(&deck).join(QStringLiteral("; ")).toStdString();
}

}  // namespace
}  // namespace orv::test
