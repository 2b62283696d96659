// The main window in one process: start-up with and without statistics, the deferred
// start-up's saved game and player, the status panels, the background fall-back, the
// per-game window geometry, the caption, the exit question and the shutdown writes.

#include "MainWindowHome.h"
#include "OrvResources.h"
#include "tests/mainwindow/DealtSavedGame.h"
#include "cardtable/CardSetFixture.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/CustomRulesDlg.h"
#include "dialogs/DealNumberDlg.h"
#include "session/records/LogProc.h"
#include "dialogs/PlayerNameDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/SuitDlg.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "session/Demo.h"
#include "session/PlayCommands.h"
#include "mainwindow/StatusBar.h"
#include "session/records/RecordFiles.h"
#include "session/records/WindowRec.h"
#include "session/SavedGames.h"
#include "games/GameSet.h"
#include "cardtable/BoardScrollBox.h"
#include "cardtable/BoardView.h"
#include "cardtable/TDeck.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QSystemTrayIcon>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace orv::test {
namespace {

// A window whose dialogs are answered by the test and whose saved-game reader only
// records what it was asked to open.
class TestMain : public TMain_F {
 public:
  using TMain_F::FormCloseQuery;
  explicit TestMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}

  int ExecModal(QDialog& Dialog) override {
    const QString name = QString::fromLatin1(Dialog.metaObject()->className());
    Asked << name;
    Steps << name;
    // The program closed (the end of the desktop session or of the message loop) while
    // this dialog is open.
    if (name == CloseUnder) {
      CloseUnder.clear();
      FormClose();
    }
    // What the window manager (or the player through it) does while this dialog is open.
    if (name == ActUnder) {
      ActUnder.clear();
      if (Act) Act();
    }
    if (auto* form = qobject_cast<TCustomRulesForm*>(&Dialog)) {
      if (CustomName.isEmpty()) return 2;
      form->edSolName->setText(CustomName);
      return form->BtnOKClick() ? 1 : 0;
    }
    // Modify Rules' "Do you want to start playing ...": Yes once it made a game.
    if (auto* box = qobject_cast<QMessageBox*>(&Dialog);
        box && !CustomName.isEmpty() && box->text().contains(QStringLiteral("start playing")))
      return QMessageBox::Yes;
    if (auto* stats = qobject_cast<TStatForm*>(&Dialog); stats && PlayGame >= 0) {
      for (int r = 0; r < stats->RowCount(); ++r)
        if (stats->RowGame(r) == PlayGame) stats->SelectRow(r);
      stats->Statistics_SGDblClick();
      return stats->result();
    }
    if (auto* dlg = qobject_cast<TfplayerName*>(&Dialog)) {
      if (!PlayerNameAnswer.isEmpty()) dlg->edPlayerName->setText(PlayerNameAnswer);
      return PlayerNameAnswer.isEmpty() ? 2 : 1;
    }
    if (auto* form = qobject_cast<TSuitForm*>(&Dialog)) {
      SuitsShown.clear();
      for (int i = 0; i < 4; ++i)
        if (!form->SpeedButtons[static_cast<size_t>(i)]->isHidden()) SuitsShown << i + 1;
      if (!SuitToPress) return 2;
      form->SpeedButtons[static_cast<size_t>(SuitToPress - 1)]->click();
      form->Button1->click();
      return form->result();
    }
    if (auto* form = qobject_cast<TShuffle_Form*>(&Dialog)) {
      if (ShuffleAnswers.isEmpty()) return 2;
      form->Shuffle_CB->setEditText(QString::number(ShuffleAnswers.takeFirst()));
      form->Button1Click();
      return form->result();
    }
    // "Confirm New Game", "Confirm": the questions before a new deal (the exit question
    // has the program's name).
    if (qobject_cast<TenhMessageBox*>(&Dialog) && Dialog.windowTitle().startsWith(QStringLiteral("Confirm")))
      return NewGameAnswer;
    if (auto* box = qobject_cast<TDemoWarn*>(&Dialog)) {
      box->CheckBox1->setChecked(DontShowAgain);
      return ConfirmAnswer;
    }
    if (auto* box = qobject_cast<QMessageBox*>(&Dialog)) Boxes.push_back({box->icon(), box->windowTitle(), box->text()});
    return 2;
  }
  bool LoadSavedGame(const QString& FileName) override {
    if (RefuseLoad) return false;
    if (RealReader) return TMain_F::LoadSavedGame(FileName);
    Opened << FileName;
    RestoringWhileOpened << Board().RestoringGame;
    return true;
  }

  QStringList Asked;
  QStringList Steps;  // the dialogs asked and the board's paints, in turn
  struct Box {
    QMessageBox::Icon Icon;
    QString Caption, Text;
  };
  std::vector<Box> Boxes;
  bool RefuseLoad = false;
  int SuitToPress = 0;
  QList<int> SuitsShown;
  QString PlayerNameAnswer;
  int ConfirmAnswer = 1;  // the demonstration's warnings and the exit question
  int NewGameAnswer = 1;  // the questions before a new deal: Yes
  QList<std::uint32_t> ShuffleAnswers;  // typed into Select Shuffle; none: Cancel
  bool DontShowAgain = false;
  QStringList Opened;
  bool RealReader = false;
  QList<bool> RestoringWhileOpened;
  QString CloseUnder;  // the class of the dialog the program is closed under
  int PlayGame = -1;   // the game the statistics play; -1: they are closed
  QString ActUnder;    // the class of the dialog Act runs under
  std::function<void()> Act;
  QString CustomName;  // the custom game Modify Rules makes; empty: it is cancelled
};

// Lets what the window queued for itself run.
bool Settle(QWidget& w) {
  bool ran = false;
  QMetaObject::invokeMethod(&w, [&ran] { ran = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([&ran] { return ran; }, 60000);
}

class MainFormTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  // A statistics file with these players, so the start is not a first run.
  void writeStatistics(const QStringList& names = {QStringLiteral("Default")}) {
    TPlayerList list;
    for (const QString& n : names) list.Players.push_back(NewPlayerStats(n, TodayAsDays()));
    ASSERT_TRUE(SaveStatistics(dataDir() + QStringLiteral("/orvstat.dat"), list));
  }

  TestMain& start(QStringList args = {}) {
    TMainEnvironment env = environment([this] { return screen; });
    env.Arguments = std::move(args);
    win = std::make_unique<TestMain>(env);
    return *win;
  }
  // Shows the window and lets the deferred start-up run.
  void showAndSettle() {
    win->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return win->DeferredStartupDone; }, 60000));
  }
  // The window started at game Game, 800 by 600 on a screen that holds it, settled.
  TestMain& startSettledAt(int Game) {
    screen = QRect(0, 0, 1280, 1000);
    store({{QStringLiteral("Game"), QString::number(Game)},
           {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
    TestMain& w = start();
    w.resize(800, 600);
    showAndSettle();
    return w;
  }
  // Game's window record made larger than the window as it stands (last played in a
  // window of its own), the window left as it was; the record stored.
  static TGameWindowRec storeLargerWindowOf(TestMain& w, int Game) {
    const QRect before = w.geometry();
    w.setGeometry(60, 40, 1100, 900);
    w.StoreGameWindow(Game);
    const TGameWindowRec own = *w.WindowRecord(Game);
    w.setGeometry(before);
    return own;
  }

  ScopedEngineContext ctx;
  QRect screen{0, 0, 1280, 1000};
  std::unique_ptr<TestMain> win;
};

TEST_F(MainFormTest, FirstRunAsksForTheNameKeepsItAndDealsNothing) {
  store({{QStringLiteral("Game"), QStringLiteral("108")}, {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  TestMain& w = start();
  w.PlayerNameAnswer = QStringLiteral("Ann");
  EXPECT_TRUE(w.FirstRun);
  showAndSettle();
  EXPECT_EQ(w.Asked, QStringList{QStringLiteral("orv::TfplayerName")});
  EXPECT_FALSE(w.FirstRun);
  EXPECT_EQ(w.Players.Players.at(0).Name, QStringLiteral("Ann"));
  EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Player), QStringLiteral("Player: Ann"));
  EXPECT_TRUE(QFile::exists(dataDir() + QStringLiteral("/orvstat.dat"))) << "the name survives a killed program";
  EXPECT_EQ(w.GameDealt, 0);
  EXPECT_TRUE(w.Board().Decks().empty());
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Klondike"));
}

// The player's stored settings that change what a click, a right click or a double
// click does reach the card engine at the start, each way they can be set; with none
// stored, the defaults: click and drag, warnings on, the right button alone moving.
TEST_F(MainFormTest, TheStoredWaysOfMovingCardsReachTheBoardAtTheStart) {
  writeStatistics();
  struct Case {
    const char* Name;
    std::map<QString, QString> Stored;
    bool Click, Drag;
    int Threshold;
    bool Warnings, RightClickMoves;
  };
  const QString movement = QStringLiteral("CardMovement"), warnings = QStringLiteral("Warnings"),
                right = QStringLiteral("RightClick");
  const QString off = QStringLiteral("0"), on = QStringLiteral("1");
  const Case cases[] = {
      {"drag only", {{movement, off}, {warnings, off}, {right, off}}, false, true, 1, false, false},
      {"click only", {{movement, on}, {warnings, on}, {right, on}}, true, false, 5, true, true},
      {"click and drag", {{movement, QStringLiteral("2")}, {warnings, off}, {right, off}}, true, true, 5, false, false},
      {"nothing stored", {}, true, true, 5, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    win.reset();
    QFile::remove(iniPath());
    store(k.Stored);
    // The engine's own start values, which only the window's start changes.
    *ctx = EngineContext();
    TestMain& w = start();
    const EngineContext& e = EngineContext::current();
    EXPECT_EQ(e.ClickToMove, k.Click);
    EXPECT_EQ(e.DragToMove, k.Drag);
    EXPECT_EQ(e.DragThreshold, k.Threshold);
    EXPECT_EQ(w.Board().WarnEnabled, k.Warnings);
    EXPECT_EQ(e.RightClickMoves, k.RightClickMoves);
  }
}

// Holds the board's paints back, as a machine too busy to paint does.
class PaintHold : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (!Holding || Event->type() != QEvent::Paint) return false;
    ++Held;
    return true;
  }
  bool Holding = true;
  int Held = 0;
};

// The rest of the start-up (here the first run's question) comes once the board is on
// the screen, however long its first paint takes: it ran after a fixed second instead,
// before the player saw the board on a busy machine. A board that is due to be painted
// is asked again; the start-up does not go on without it.
TEST_F(MainFormTest, TheDeferredStartUpWaitsForTheBoardsFirstPaintHoweverLate) {
  FakeClock clock;  // however busy the machine, the wait never reaches its longest
  ScopedClock useClock{clock};
  store({{QStringLiteral("Game"), QStringLiteral("108")},
         {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
         {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  TestMain& w = start();
  w.PlayerNameAnswer = QStringLiteral("Ann");
  QObject::connect(&w, &TMain_F::boardPainted, &w, [&w](bool Dealt) { w.Steps << (Dealt ? "dealt-paint" : "paint"); });
  PaintHold hold;
  w.ScrollBox().view().installEventFilter(&hold);
  w.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return hold.Held >= 2 || w.DeferredStartupDone; }, 60000));
  EXPECT_FALSE(w.DeferredStartupDone) << "the start-up went on with the board unpainted";
  hold.Holding = false;
  w.ScrollBox().view().update();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.DeferredStartupDone && !w.FirstRun; }, 60000));
  EXPECT_EQ(w.Steps.join(QLatin1Char(' ')).toStdString(), "paint orv::TfplayerName");
}

// The wait for the first paint has an end: a board whose paint never comes (a display
// that shows nothing of it) still gets the rest of the start-up, here the first run's
// question, once the longest wait has passed since the window showed; until then it
// is asked again. It waited on for ever before.
TEST_F(MainFormTest, ABoardThatIsNeverPaintedStillGetsTheRestOfTheStartUpAfterTheLongestWait) {
  FakeClock clock;
  ScopedClock useClock{clock};
  store({{QStringLiteral("Game"), QStringLiteral("108")},
         {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
         {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  TestMain& w = start();
  w.PlayerNameAnswer = QStringLiteral("Ann");
  PaintHold hold;  // held to the end
  w.ScrollBox().view().installEventFilter(&hold);
  w.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return hold.Held >= 2 || w.DeferredStartupDone; }, 60000));
  EXPECT_FALSE(w.DeferredStartupDone) << "it went on before the first ask";
  // The longest wait is ten seconds from the window's showing.
  clock.advance(10000 - 1);
  const int asked = hold.Held;
  ASSERT_TRUE(QTest::qWaitFor([&] { return hold.Held > asked || w.DeferredStartupDone; }, 60000));
  EXPECT_FALSE(w.DeferredStartupDone) << "it went on before the longest wait";
  clock.advance(1);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.DeferredStartupDone; }, 60000)) << "the start-up waits for ever";
  EXPECT_EQ(w.Asked, QStringList{QStringLiteral("orv::TfplayerName")});
  EXPECT_FALSE(w.FirstRun);
}

// A board that is not on the screen (hidden here, as on a display that shows nothing
// of it) is never painted: the rest of the start-up, here the first run's question,
// comes a second after the window is shown, neither at once nor much later.
TEST_F(MainFormTest, ABoardNotOnTheScreenGetsTheRestOfTheStartUpASecondAfterTheWindowShows) {
  store({{QStringLiteral("Game"), QStringLiteral("108")},
         {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
         {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  TestMain& w = start();
  w.PlayerNameAnswer = QStringLiteral("Ann");
  w.ScrollBox().view().hide();
  QElapsedTimer since;
  since.start();
  w.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.DeferredStartupDone; }, 60000));
  const qint64 waited = since.elapsed();
  EXPECT_FALSE(w.ScrollBox().view().isVisible()) << "the board came on the screen after all";
  // A coarse timer may fire 5% early; a busy machine may run it late, not seconds late.
  EXPECT_GE(waited, 950);
  EXPECT_LT(waited, 3000);
  EXPECT_EQ(w.Asked, QStringList{QStringLiteral("orv::TfplayerName")});
}

// A stored card set that lacks the stored size starts at a size it has, says so once,
// and keeps what it shows; it is not silently replaced by the built-in cards.
TEST_F(MainFormTest, AStoredSizeTheCardSetLacksStartsTheSetAtASizeItHasAndSaysSo) {
  orv::testing::BundleBuilder b;
  b.addSize(0, QSize(71, 96));
  b.string(6717, QStringLiteral("Plain"));
  ASSERT_TRUE(b.build(QDir(programDir()).filePath(QStringLiteral("cdeck3.rcc"))));
  store({{QStringLiteral("CardDeck"), QStringLiteral("3")},
         {QStringLiteral("CardSize"), QStringLiteral("2")},
         {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  writeStatistics();
  TestMain& w = start();
  showAndSettle();
  EXPECT_EQ(w.LoadedCardSet, 3);
  EXPECT_EQ(w.LoadedCardSize, NormalCardSize);
  EXPECT_EQ(w.CardDeck, 3);
  EXPECT_EQ(w.S.CardSize, NormalCardSize);
  ASSERT_EQ(w.Boxes.size(), 1u);
  EXPECT_EQ(w.Boxes[0].Text, QStringLiteral("Card set 'Plain' has no large cards; its normal cards are shown."));
}

TEST_F(MainFormTest, SelectTheKingShowsTheCandidateSuitsAndAnswersThePressedOne) {
  // Suits: 1 Clubs, 2 Diamonds, 3 Hearts, 4 Spades.
  TestMain& w = start();
  w.SuitToPress = 4;
  EXPECT_EQ(w.SelectSuit(13, {3, 4}), 4);
  EXPECT_EQ(w.SuitsShown, (QList<int>{3, 4}));
  EXPECT_EQ(w.Asked.last(), QStringLiteral("orv::TSuitForm"));
  w.SuitToPress = 0;
  EXPECT_EQ(w.SelectSuit(13, {1, 3}), 0) << "closed without a suit";
  EXPECT_EQ(w.SuitsShown, (QList<int>{1, 3}));
}

TEST_F(MainFormTest, DeferredStartupOpensTheRightSavedGameAndPlayer) {
  writeStatistics({QStringLiteral("Default"), QStringLiteral("Ann Lee")});
  const QString autosave = dataDir() + QStringLiteral("/asg.lpg");
  const QString named = tmp.filePath(QStringLiteral("a.orv"));
  struct Case {
    const char* what;
    bool saveOnExit;
    QStringList args;
    QStringList expectOpened;  // in turn
    bool autosaveLeft;
    int activePlayer;
  };
  // A named game is opened over the game kept at exit, which it leaves.
  const Case cases[] = {
      {"game saved at exit", true, {}, {autosave}, false, 0},
      {"saving at exit off", false, {}, {}, true, 0},
      {"named game wins", true, {named}, {autosave, named}, false, 0},
      {"missing named game", true, {tmp.filePath(QStringLiteral("none.orv"))}, {autosave}, false, 0},
      {"named game, saving at exit off", false, {named}, {named}, true, 0},
      {"player in quotes", false, {named, QStringLiteral("-u\"Ann Lee\"")}, {}, true, 1},
      {"player case differs", false, {QStringLiteral("-uann lee")}, {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store({{QStringLiteral("Save_On_Exit"), QLatin1String(c.saveOnExit ? "1" : "0")},
           {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
    for (const QString& f : {autosave, named}) {
      QFile file(f);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("x");
    }
    TestMain& w = start(c.args);
    showAndSettle();
    EXPECT_TRUE(w.Asked.isEmpty()) << w.Asked.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(w.Opened, c.expectOpened);
    for (qsizetype i = 0; i < w.Opened.size() && i < w.RestoringWhileOpened.size(); ++i)
      EXPECT_EQ(w.RestoringWhileOpened[i], w.Opened[i] == autosave);
    EXPECT_FALSE(w.Board().RestoringGame);
    EXPECT_EQ(QFile::exists(autosave), c.autosaveLeft);
    EXPECT_EQ(w.Players.Active_Player, c.activePlayer);
    EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Player).toStdString(),
              "Player: " + w.Players.Players.at(static_cast<size_t>(c.activePlayer)).Name.toStdString());
    EXPECT_TRUE(w.CommandLineGameFile.isEmpty());
    win.reset();
  }
}

TEST_F(MainFormTest, AGameKeptAtCloseIsReopenedAtTheNextStart) {
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("108")},
         {QStringLiteral("Save_On_Exit"), QStringLiteral("1")},
         {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")},
         {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  const QString autosave = dataDir() + QStringLiteral("/asg.lpg");
  std::uint32_t deal = 0;
  {
    TestMain& w = start();
    w.Menus->Commands().NewGame();
    ASSERT_EQ(w.GameDealt, 1);
    w.Board().SetGameStarted(1);
    deal = w.DealNumber;
    ASSERT_TRUE(w.close());
    win.reset();
  }
  ASSERT_TRUE(QFile::exists(autosave));
  TestMain& w = start();
  w.RealReader = true;
  showAndSettle();
  EXPECT_EQ(w.GameDealt, 1);
  EXPECT_EQ(w.DealNumber, deal);
  EXPECT_FALSE(w.Board().Decks().empty());
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Klondike [#%1]").arg(deal));
  EXPECT_FALSE(QFile::exists(autosave));
}

// A saved game that cannot be opened is told with the exclamation icon: a file gone, a
// damaged file, and the game kept at the last close when it cannot be reopened.
TEST_F(MainFormTest, ASavedGameThatCannotBeOpenedIsToldWithTheExclamationIcon) {
  writeStatistics();
  store({{QStringLiteral("Save_On_Exit"), QStringLiteral("1")}, {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  const QString damaged = tmp.filePath(QStringLiteral("damaged.orv"));
  {
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(60, '\x07'));
  }
  ASSERT_TRUE(QFile::copy(damaged, dataDir() + QStringLiteral("/asg.lpg")));
  TestMain& w = start();
  w.RealReader = true;
  showAndSettle();  // the kept game is refused here
  EXPECT_FALSE(w.Menus->Commands().OpenGame(tmp.filePath(QStringLiteral("gone.orv"))));
  EXPECT_FALSE(w.Menus->Commands().OpenGame(damaged));
  const QStringList starts = {QStringLiteral("Cannot open saved game."), QStringLiteral("Cannot open file gone.orv"),
                              QStringLiteral("Cannot open saved game.")};
  ASSERT_EQ(w.Boxes.size(), static_cast<size_t>(starts.size()));
  for (size_t i = 0; i < w.Boxes.size(); ++i) {
    SCOPED_TRACE(w.Boxes[i].Text.toStdString());
    EXPECT_TRUE(w.Boxes[i].Text.startsWith(starts[static_cast<qsizetype>(i)]));
    EXPECT_EQ(w.Boxes[i].Icon, QMessageBox::Warning);
    EXPECT_EQ(w.Boxes[i].Caption, QStringLiteral("ORV Derazaduv Uzozezuzod"));
  }
}

TEST_F(MainFormTest, StatusPanelsShowRedealsScoreAndTimerAsTheGameHasThem) {
  writeStatistics();
  TestMain& w = start();
  // Blank until the clock's first tick, the panel drew itself once more at rest.
  EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Clock), QStringLiteral("0:00:00  ")) << "no clock from the start";
  w.resize(900, 600);
  struct Case {
    int rotationNumber, rotationCounter, score;
    bool timer;
    bool redeals, scorePanel, clock;
    QString redealText, scoreText;
  };
  const Case cases[] = {
      {4, 1, -52, true, true, true, true, QStringLiteral("Redeals: 3"), QStringLiteral("Score: $-52")},
      {-2, 0, 10, true, true, true, true, QStringLiteral("Redeals: Unlimited"), QStringLiteral("Score: $10")},
      {-1, -1, -1000, false, false, false, false, QString(), QString()},
      {4, 0, 0, false, false, true, false, QString(), QStringLiteral("Score: $0")},
  };
  for (const Case& c : cases) {
    w.S.Timer = c.timer;
    TBoard& b = w.Board();
    b.Rotation_Number = c.rotationNumber;
    b.SetRotation_Counter(c.rotationCounter);
    b.SetScore(c.score);
    w.UpdateStatusBar();
    const StatusPanels& p = w.StatusBar().panels();
    SCOPED_TRACE(c.rotationNumber * 100 + c.score);
    EXPECT_TRUE(p.visible(StatusPanels::Player));
    EXPECT_EQ(p.visible(StatusPanels::Redeals), c.redeals);
    EXPECT_EQ(p.visible(StatusPanels::Score), c.scorePanel);
    EXPECT_EQ(p.visible(StatusPanels::Clock), c.clock);
    if (c.redeals) {
      EXPECT_EQ(p.text(StatusPanels::Redeals), c.redealText);
    }
    if (c.scorePanel) {
      EXPECT_EQ(p.text(StatusPanels::Score), c.scoreText);
    }
  }
}

// Each panel follows its state as play changes it, with no command around it to build
// the bar again: the stock dealt out and turned over by clicks, the score, the tip of the
// pile under the pointer, the stuck message the check finds, the clock ticking on (on the
// program's clock) and the pause. The player's panel follows the first run's name and the
// player on the command line (the tests above).
TEST_F(MainFormTest, EveryStatusPanelFollowsItsStateThroughPlay) {
  FakeClock clock;
  ScopedClock useClock{clock};
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("108")},
         {QStringLiteral("Building Tips"), QStringLiteral("1")},
         {QStringLiteral("Timer"), QStringLiteral("1")},
         {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  TestMain& w = start();
  w.resize(900, 600);
  showAndSettle();
  PlayCommands& c = w.Menus->Commands();
  ASSERT_TRUE(c.NewGame());
  TBoard& b = w.Board();
  auto panel = [&w](int Panel) { return w.StatusBar().panels().text(Panel).toStdString(); };

  // Klondike's two redeals: the stock dealt out, then turned over.
  EXPECT_EQ(panel(StatusPanels::Redeals), "Redeals: 2");
  while (!w.Stock->IsEmpty()) w.Stock->Click();
  ASSERT_EQ(b.GameStarted(), 1);
  w.Stock->Click();
  EXPECT_EQ(panel(StatusPanels::Redeals), "Redeals: 1");

  // The score, as a card sent up changes it.
  EXPECT_EQ(panel(StatusPanels::Score), "Score: $-52");
  b.SetScore(-47);
  EXPECT_EQ(panel(StatusPanels::Score), "Score: $-47");

  // The tip of the pile the pointer rests on, and the stuck message in its place.
  w.Stock->ShowDeckInfo();
  const std::string tip = b.StatusTip().toStdString();
  ASSERT_NE(QString::fromStdString(tip).trimmed(), QString());
  EXPECT_EQ(panel(StatusPanels::Tip), tip);
  w.SetYouAreStuck(true);
  EXPECT_EQ(panel(StatusPanels::Tip), " You Are Stuck");
  w.SetYouAreStuck(false);
  EXPECT_EQ(panel(StatusPanels::Tip), tip);

  // The clock goes on by its ticks: an hour, two minutes and three seconds more.
  int ticks = 0;
  QObject::connect(&c.Clock().TimeTimer(), &TTimer::Ticked, &w, [&ticks] { ++ticks; });
  auto nextTick = [&ticks] {
    const int at = ticks;
    return QTest::qWaitFor([&] { return ticks > at; }, 60000);
  };
  ASSERT_TRUE(nextTick());
  const qint64 played = c.Clock().GameTimeMs();
  const std::string before = GameClock::FormatGameTime(played).toStdString();
  EXPECT_EQ(panel(StatusPanels::Clock), before);
  clock.advance(3723000);
  ASSERT_TRUE(nextTick());
  const std::string later = GameClock::FormatGameTime(played + 3723000).toStdString();
  EXPECT_NE(later, before);
  EXPECT_EQ(panel(StatusPanels::Clock), later);

  // Paused, the clock says so and the tip goes; resumed, the time not counted, both come back.
  c.Pause1Click();
  ASSERT_TRUE(w.Paused);
  EXPECT_EQ(panel(StatusPanels::Tip), "");
  clock.advance(60000);
  ASSERT_TRUE(nextTick());
  EXPECT_EQ(panel(StatusPanels::Clock), "Paused ");
  c.Pause1Click();
  ASSERT_FALSE(w.Paused);
  EXPECT_EQ(panel(StatusPanels::Tip), tip);
  ASSERT_TRUE(nextTick());
  EXPECT_EQ(panel(StatusPanels::Clock), later);

  // A stuck game paused: the stuck message goes with the rest of the table, and comes
  // back on resuming.
  w.SetYouAreStuck(true);
  ASSERT_EQ(panel(StatusPanels::Tip), " You Are Stuck");
  c.Pause1Click();
  ASSERT_TRUE(w.Paused);
  EXPECT_EQ(panel(StatusPanels::Tip), "");
  c.Pause1Click();
  ASSERT_FALSE(w.Paused);
  EXPECT_EQ(panel(StatusPanels::Tip), " You Are Stuck");
}

// Counts the paint events of every widget while it lives, by class and name.
class PaintCounter : public QObject {
 public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  std::map<QString, int> Painted;
  QString describe() const {
    QStringList parts;
    for (const auto& [name, count] : Painted) parts << QStringLiteral("%1 x%2").arg(name).arg(count);
    return parts.join(QStringLiteral(", "));
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint && Watched->isWidgetType())
      ++Painted[QString::fromLatin1(Watched->metaObject()->className()) + QLatin1Char(':') + Watched->objectName()];
    return false;
  }
};

// Where every card lies, face up or down: automatic play moves one card a tick, so it
// has ended once a tick of the check handler leaves this as it was.
std::vector<std::tuple<const void*, int, int, bool, bool>> CardPlaces(const TBoard& Board) {
  std::vector<std::tuple<const void*, int, int, bool, bool>> places;
  for (const TCard* c : Board.Cards()) places.emplace_back(c->HostDeck, c->Left(), c->Top(), c->Face(), c->Visible());
  return places;
}

// At rest after a deal nothing draws again: the check handlers' ticks, the clock's and
// the command states they refresh leave every picture as it is. The rest is waited
// for (automatic play over, what it left to draw drawn) and the watch lasts a number
// of ticks, not a time, so a slow machine watches as many as a fast one.
TEST_F(MainFormTest, NothingRepaintsAtRestAfterADeal) {
  writeStatistics();
  store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  TestMain& w = start();
  showAndSettle();
  TTimer& check = w.CheckTimer();
  TTimer& clock = w.Menus->Commands().Clock().TimeTimer();
  int checkTicks = 0, clockTicks = 0;
  QObject::connect(&check, &TTimer::Ticked, [&checkTicks] { ++checkTicks; });
  QObject::connect(&clock, &TTimer::Ticked, [&clockTicks] { ++clockTicks; });
  for (int game : {108, 32, 181}) {  // Klondike, FreeCell, Spider
    SCOPED_TRACE(game);
    w.GameNumber = game;
    ASSERT_TRUE(w.Menus->Commands().NewGame());
    ASSERT_TRUE(check.Enabled() && check.HasOnTimer()) << "automatic play has no ticks to watch";
    auto before = CardPlaces(w.Board());
    int seen = checkTicks;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          if (checkTicks == seen) return false;
          seen = checkTicks;
          auto now = CardPlaces(w.Board());
          if (now == before) return true;
          before = std::move(now);
          return false;
        },
        120000))
        << "automatic play did not end";
    // What the deal and the last plays asked to draw is drawn before the watch, and
    // the clock has written its panel since the deal.
    if (clock.Enabled()) {
      const int ticked = clockTicks;
      ASSERT_TRUE(QTest::qWaitFor([&] { return clockTicks > ticked; }, 120000));
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    PaintCounter paints;
    const int checkFrom = checkTicks, clockFrom = clockTicks;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return checkTicks - checkFrom >= 20 && (!clock.Enabled() || clockTicks - clockFrom >= 15); }, 120000));
    EXPECT_TRUE(paints.Painted.empty()) << paints.describe().toStdString();
  }
}

TEST_F(MainFormTest, ABrokenJpegPictureFallsBackToGradientOrColour) {
  writeStatistics();
  const QString bad = tmp.filePath(QStringLiteral("broken.JPG"));
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xFF\xD8 this is not a picture \xFF\xD9");
  f.close();
  for (bool fade : {true, false}) {
    store({{QStringLiteral("Pattern_Type"), QStringLiteral("2")},
           {QStringLiteral("Pattern_File"), bad},
           {QStringLiteral("Fade"), QLatin1String(fade ? "1" : "0")}});
    TestMain& w = start();
    EXPECT_EQ(w.Board().Pattern_Type, 0);
    EXPECT_EQ(w.Background.kind(), fade ? BackgroundPainterKind::Gradient : BackgroundPainterKind::Colour);
    win.reset();
  }
  // A good texture is used as it is.
  store({{QStringLiteral("Pattern_Type"), QStringLiteral("1")}, {QStringLiteral("Pattern_Name"), QStringLiteral("Wood2")}});
  TestMain& w = start();
  EXPECT_EQ(w.Board().Pattern_Type, 1);
  EXPECT_EQ(w.Background.kind(), BackgroundPainterKind::Pattern);
}

TEST_F(MainFormTest, ASmallScreenIsMentionedOnceAndStartUpGoesOn) {
  writeStatistics();
  for (QRect small : {QRect(0, 0, 799, 600), QRect(0, 0, 800, 599), QRect(0, 0, 800, 600)}) {
    screen = small;
    TestMain& w = start();
    ASSERT_TRUE(Settle(w));  // the word is posted from the window's building
    const bool warned = small.width() < 800 || small.height() < 600;
    EXPECT_EQ(w.Asked, warned ? QStringList{QStringLiteral("QMessageBox")} : QStringList()) << small.width();
    EXPECT_TRUE(QRect(QPoint(0, 0), small.size()).contains(w.geometry()));
    win.reset();
  }
}

TEST_F(MainFormTest, WindowGeometryIsKeptPerGameAndFitsTheScreen) {
  writeStatistics();
  store({{QStringLiteral("SaveWindowPosition"), QStringLiteral("1")}, {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  TestMain& w = start();
  w.show();
  w.setGeometry(100, 80, 700, 500);
  w.StoreGameWindow(108);
  w.setGeometry(10, 20, 900, 650);
  w.StoreGameWindow(2);
  w.ApplyGameSettings(108);
  EXPECT_EQ(w.geometry(), QRect(100, 80, 700, 500));
  w.ApplyGameSettings(2);
  EXPECT_EQ(w.geometry(), QRect(10, 20, 900, 650));

  // Without "SaveWindowPosition" only the size changes.
  w.S.SaveWindowPosition = false;
  w.setGeometry(300, 200, 640, 480);
  w.ApplyGameSettings(108);
  EXPECT_EQ(w.geometry(), QRect(300, 200, 700, 500));

  // A damaged record neither hides the window nor makes it empty or huge.
  w.S.SaveWindowPosition = true;
  struct Bad {
    std::int16_t top, left, height, width;
  };
  for (const Bad& b : {Bad{-20000, 30000, 0, 0}, Bad{5000, -5000, 32000, 32000}, Bad{900, 1200, 400, 500}}) {
    TGameWindowRec& rec = *w.WindowRecord(3);
    rec.Top = b.top;
    rec.Left = b.left;
    rec.Height = b.height;
    rec.Width = b.width;
    w.ApplyGameSettings(3);
    const QRect g = w.geometry();
    EXPECT_TRUE(screen.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    EXPECT_GE(g.width(), 200);
    EXPECT_GE(g.height(), 150);
  }
}

// A saved game of another game than the stored one: the window is shown at the size
// that opening the game gives it, not shown at the stored game's size and then
// resized; the player ends with the same window either way. A refused game leaves the
// stored game's size.
TEST_F(MainFormTest, TheWindowIsPlacedForTheSavedGameBeforeItIsShown) {
  writeStatistics();
  TGameWindowOptions options = DefaultGameWindowOptions();
  options[108].Left = 100, options[108].Top = 80, options[108].Width = 700, options[108].Height = 500;
  options[3].Left = 10, options[3].Top = 20, options[3].Width = 900, options[3].Height = 650;
  {
    auto s = openIniSettingsStore(iniPath());
    SaveGameWindowOptions(*s, options);
    ASSERT_TRUE(s->flush());
  }
  auto savedGame = [this](int Game) {
    TSavedGame g;
    g.Header.GameNumber = Game;
    g.Header.DealNumber = 77;
    const QString file = tmp.filePath(QStringLiteral("g%1.orv").arg(Game));
    EXPECT_TRUE(WriteSavedGameFile(file, EncodeSavedGame(g)));
    return file;
  };
  const QString canfield = savedGame(3);
  auto run = [&](int StoredGame, const QString& File, QRect& BeforeShow, bool Refuse = false) {
    store({{QStringLiteral("Game"), QString::number(StoredGame)},
           {QStringLiteral("SaveWindowPosition"), QStringLiteral("1")},
           {QStringLiteral("RunMaximized"), QStringLiteral("0")},
           {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
    TestMain& w = start({File});
    w.RealReader = true;
    w.RefuseLoad = Refuse;
    // The stored place is the frame's.
    BeforeShow = QRect(w.frameGeometry().topLeft(), w.size());
    showAndSettle();
    const QRect after(w.frameGeometry().topLeft(), w.size());
    win.reset();
    return after;
  };
  QRect shownFromKlondike, shownFromCanfield;
  const QRect fromKlondike = run(108, canfield, shownFromKlondike);
  const QRect fromCanfield = run(3, canfield, shownFromCanfield);
  EXPECT_EQ(shownFromKlondike, QRect(10, 20, 900, 650));
  EXPECT_EQ(shownFromKlondike, shownFromCanfield);
  EXPECT_EQ(fromKlondike, fromCanfield);

  // A game refused on opening leaves the window at the stored game's size again.
  QRect shown;
  const QRect refused = run(108, canfield, shown, true);
  EXPECT_EQ(shown, QRect(10, 20, 900, 650));
  EXPECT_EQ(refused, QRect(100, 80, 700, 500));
}

TEST_F(MainFormTest, MaximiseThenRestoreKeepsTheNormalGeometry) {
  writeStatistics();
  store({{QStringLiteral("SaveWindowPosition"), QStringLiteral("1")},
         {QStringLiteral("RunMaximized"), QStringLiteral("0")},
         {QStringLiteral("Game"), QStringLiteral("108")}});
  TestMain& w = start();
  w.show();
  w.setGeometry(120, 90, 720, 520);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.geometry() == QRect(120, 90, 720, 520); }, 60000));
  w.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized() && w.size() != QSize(720, 520); }, 60000));
  ASSERT_TRUE(Settle(w));
  w.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized(); }, 60000));
  ASSERT_TRUE(Settle(w));  // the restore puts the kept geometry back from the message loop
  EXPECT_EQ(w.geometry(), QRect(120, 90, 720, 520));
  // The record holds the frame's place and the client area's size.
  const TGameWindowRec& rec = *w.WindowRecord(108);
  EXPECT_EQ(QRect(rec.Left, rec.Top, rec.Width, rec.Height), QRect(w.frameGeometry().topLeft(), QSize(720, 520)));
}

// Where the piles lie and what lays them out there.
std::string PilesAndFit(const TMain_F& w) {
  const TBoard& b = w.Board();
  std::string out;
  for (const TDeck* d : b.Decks()) out += std::to_string(d->Left()) + "," + std::to_string(d->Top()) + " ";
  return out + "scale " + std::to_string(b.ScaleX) + "," + std::to_string(b.ScaleY) + " offset " +
         std::to_string(b.OffsetX) + "," + std::to_string(b.OffsetY);
}

// The window system changes a window's state at once and hands its new size over
// later. The maximised board is fit to the maximised size all the same, as a deal
// there lays it out, and restoring brings back the board as it was dealt. (The test's
// screen lets the normal window be the larger, which makes no difference here.)
TEST_F(MainFormTest, MaximisedBoardLiesAsDealtThereAndRestoredAsDealtBefore) {
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("123")}, {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
         {QStringLiteral("RunMaximized"), QStringLiteral("0")}, {QStringLiteral("Confirm_New_Game"), QStringLiteral("0")}});
  TestMain& w = start();
  showAndSettle();
  // As large as a deal may grow it, frame and all: no deal changes it.
  w.resize(screen.width() - (w.frameGeometry().width() - w.width()), 980);
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  const std::string dealt = PilesAndFit(w);
  const QSize normal = w.size();
  w.showMaximized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized() && w.size() != normal; }, 60000));
  ASSERT_TRUE(Settle(w));
  const std::string maximised = PilesAndFit(w);
  EXPECT_NE(maximised, dealt);
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  EXPECT_EQ(PilesAndFit(w), maximised);
  w.showNormal();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized() && w.size() == normal; }, 60000));
  ASSERT_TRUE(Settle(w));
  EXPECT_EQ(PilesAndFit(w), dealt);
}

// A board fit to the room (spread to fill it, or centred in it) is as large as the room
// it was fit to: the window grows for a layout that does not fit as it was laid out
// before the fit, and leaves out a bar that shows only for the room before (a maximised
// window narrower or lower than the layout). Measured as fit, every deal, every restore
// from maximised and every change of the card size made the window of many games a
// little larger than the time before, until the screen held no more.
TEST_F(MainFormTest, AWindowKeepsItsSizeThroughDealsRestoresAndCardSizes) {
  writeStatistics();
  store({{QStringLiteral("Confirm_New_Game"), QStringLiteral("0")}, {QStringLiteral("SaveWindowPosition"), QStringLiteral("1")}});
  struct Game {
    const char* Name;
    int Number;
  };
  const Game games[] = {
      {"spread across and down", 0},
      {"centred", 31},
      {"wider than the maximised window", 265},
      {"wider than the maximised window, asks for a large screen", 272},
  };
  enum class Way { Restore, Deal, CardSize };
  const std::pair<const char*, Way> ways[] = {
      {"maximised and restored", Way::Restore}, {"dealt again", Way::Deal}, {"card size up and down", Way::CardSize}};
  for (const Game& g : games) {
    SCOPED_TRACE(g.Name);
    TestMain& w = startSettledAt(g.Number);
    PlayCommands& c = w.Menus->Commands();
    ASSERT_TRUE(c.NewGame());
    ASSERT_TRUE(Settle(w));
    const QSize dealt = w.size();
    for (const auto& [name, way] : ways) {
      SCOPED_TRACE(name);
      switch (way) {
        case Way::Restore:
          w.setWindowState(w.windowState() | Qt::WindowMaximized);
          ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }, 60000));
          ASSERT_TRUE(Settle(w));
          w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
          ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized(); }, 60000));
          break;
        case Way::Deal:
          ASSERT_TRUE(c.NewGame());
          break;
        case Way::CardSize:
          w.IncreaseCardSize2Click();
          w.DecreaseCardSize1Click();
          break;
      }
      ASSERT_TRUE(Settle(w));
      EXPECT_EQ(std::make_pair(w.width(), w.height()), std::make_pair(dealt.width(), dealt.height()));
      w.resize(dealt);
      ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == dealt; }, 60000));
    }
    win.reset();
  }
}

// A game dealt while the window is maximised has a layout the normal window never grew
// for: the restore grows the window for it (and for no earlier deal's), as a deal in the
// normal window would. A larger card size grows the window for the layout at that size,
// not for the layout as dealt before.
TEST_F(MainFormTest, TheWindowGrowsForADealWhileMaximisedAndForALargerCardSize) {
  writeStatistics();
  store({{QStringLiteral("Confirm_New_Game"), QStringLiteral("0")}, {QStringLiteral("CardSize"), QStringLiteral("1")},
         {QStringLiteral("AutoCardSizing"), QStringLiteral("0")}});
  // The built-in set's small and large sizes beside the program.
  ASSERT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/sdeck.rcc"),
                          programDir() + QStringLiteral("/sdeck.rcc")));
  TestMain& w = startSettledAt(31);
  PlayCommands& c = w.Menus->Commands();
  ASSERT_TRUE(c.NewGame());
  ASSERT_TRUE(Settle(w));
  const QSize small = w.size();
  {
    SCOPED_TRACE("Heap dealt maximised, then restored");
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized() && w.size() != small; }, 60000));
    ASSERT_TRUE(Settle(w));
    w.GameNumber = 389;
    ASSERT_TRUE(c.NewGame());
    ASSERT_TRUE(Settle(w));
    w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized(); }, 60000));
    ASSERT_TRUE(Settle(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() != small; }, 60000)) << "the window did not grow for Heap";
    const QSize restored = w.size();
    // As a deal in the normal window grows it: a deal now grows it no further.
    ASSERT_TRUE(c.NewGame());
    ASSERT_TRUE(Settle(w));
    EXPECT_EQ(std::make_pair(w.width(), w.height()), std::make_pair(restored.width(), restored.height()));
    EXPECT_FALSE(w.ScrollBox().horizontalScrollBar()->isVisible());
  }
  {
    SCOPED_TRACE("the card size up");
    const QSize normal = w.size();
    w.IncreaseCardSize2Click();
    ASSERT_TRUE(Settle(w));
    EXPECT_GT(w.width(), normal.width());
    EXPECT_GT(w.height(), normal.height());
    EXPECT_FALSE(w.ScrollBox().horizontalScrollBar()->isVisible());
    EXPECT_FALSE(w.ScrollBox().verticalScrollBar()->isVisible());
  }
}

// A board centred in a window wider than its layout lies centred after a deal: the
// window measures the layout without the fit and leaves the board as fit. The measure
// that laid the board out unscaled and back once left the centring's offset at 0, and
// drew the board from the window's left edge.
TEST_F(MainFormTest, ACentredBoardLiesCentredAfterADeal) {
  writeStatistics();
  store({{QStringLiteral("Confirm_New_Game"), QStringLiteral("0")}});
  TestMain& w = startSettledAt(31);
  w.resize(1240, 900);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(1240, 900); }, 60000));
  for (int deal = 0; deal < 2; ++deal) {
    SCOPED_TRACE(deal);
    ASSERT_TRUE(w.Menus->Commands().NewGame());
    ASSERT_TRUE(Settle(w));
    int left = w.ScrollBox().viewport()->width(), right = 0;
    for (const TDeck* d : w.Board().Decks())
      if (d->Visible()) {
        left = std::min(left, d->Left());
        right = std::max(right, d->Left() + d->Width());
      }
    const int rightGap = w.ScrollBox().viewport()->width() - right;
    const int card = EngineContext::current().CardWidth;
    ASSERT_GT(left + rightGap, 4 * card) << "no room to centre the board in";
    EXPECT_LT(std::abs(left - rightGap), card) << "the board lies " << left << " from the left, " << rightGap
                                               << " from the right";
  }
}

// Whether a scroll bar shows depends on the layout just fit, and as a game is dealt on
// the game before: the board is fit to the room the bars leave when they are away, so
// a board laid out again while a bar shows lies as it was dealt. The screen is too low
// for the layout: the window cannot grow to show it whole.
TEST_F(MainFormTest, BoardLaidOutAgainWhileAScrollBarShowsLiesAsDealt) {
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("123")}, {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
         {QStringLiteral("RunMaximized"), QStringLiteral("0")}, {QStringLiteral("Confirm_New_Game"), QStringLiteral("0")}});
  screen = QRect(0, 0, 1280, 500);
  TestMain& w = start();
  showAndSettle();
  w.resize(1000, 480);
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  const std::string dealt = PilesAndFit(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.ScrollBox().verticalScrollBar()->isVisible(); }, 60000));
  w.IncreaseCardSize2Click();
  w.DecreaseCardSize1Click();
  EXPECT_EQ(PilesAndFit(w), dealt);
  // The next deal, with the bar still showing from this one, lies as this one did.
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  EXPECT_EQ(PilesAndFit(w), dealt);
}


// The lowest edge of a pile or card, in the room's coordinates.
int LowestEdge(const TBoard& Board) {
  int lowest = 0;
  for (const TDeck* d : Board.Decks()) lowest = std::max(lowest, d->Top() + d->Height());
  for (const TCard* c : Board.Cards())
    if (c->Visible()) lowest = std::max(lowest, c->Top() + c->Height());
  return lowest;
}

// On a screen that holds no taller window (one of 800x600 with its frame) the
// demonstration's bar at the bottom takes its room from the board's: a board laid out
// to the window is laid out again to the room left when the bar shows, whether the
// demonstration goes on from a deal or deals itself, so its bottom row is not pushed
// under the bar or behind a scroll bar; the room comes back when the bar goes. Stacks
// is stretched to the window's height.
TEST_F(MainFormTest, TheDemonstrationBarLeavesTheBoardLaidOutToTheRoomLeft) {
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("33")}, {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
         {QStringLiteral("RunMaximized"), QStringLiteral("0")}, {QStringLiteral("DemoMW"), QStringLiteral("0")},
         {QStringLiteral("DemoMEW"), QStringLiteral("0")}, {QStringLiteral("Confirm_New_Game"), QStringLiteral("0")}});
  screen = QRect(0, 0, 804, 604);
  TestMain& w = start();
  showAndSettle();
  // As large as the screen holds it, frame and all.
  w.resize(screen.size() - (w.frameGeometry().size() - w.size()));
  PlayCommands& c = w.Menus->Commands();
  const QWidget& room = *w.ScrollBox().viewport();
  ASSERT_TRUE(c.NewGame());
  ASSERT_TRUE(Settle(w));
  ASSERT_GT(w.Board().ScaleY, 1.0) << "the board is not laid out to the window's height";
  const int whole = room.height();
  const double filled = static_cast<double>(LowestEdge(w.Board())) / whole;
  ASSERT_LT(filled, 1.0);
  for (const char* start : {"going on from the deal", "dealing itself"}) {
    SCOPED_TRACE(start);
    ASSERT_TRUE(c.RunDemo1Click());
    c.Demo().tbtnPauseClick();  // the board holds still while it is measured
    ASSERT_TRUE(Settle(w));
    ASSERT_LT(room.height(), whole) << "the bar took no room";
    EXPECT_NEAR(static_cast<double>(LowestEdge(w.Board())) / room.height(), filled, 0.01)
        << LowestEdge(w.Board()) << " in a room " << room.height() << " high";
    EXPECT_FALSE(w.ScrollBox().verticalScrollBar()->isVisible());
    ASSERT_TRUE(c.Demo().tbtnStopClick());
    ASSERT_TRUE(Settle(w));
    EXPECT_EQ(room.height(), whole) << "the room did not come back";
    ASSERT_EQ(w.GameDealt, 0);
  }
  ASSERT_TRUE(c.NewGame());
  EXPECT_NEAR(static_cast<double>(LowestEdge(w.Board())) / whole, filled, 0.01);
}

// Where the screen has room, the demonstration's bar takes it from the screen, as a
// deal's layout does: the window grows by the bar, so the board keeps the room it was
// dealt in. What the bar added is never stored as the game's window, whichever way the
// demonstration ends (its stop button, New Game, the close), and leaving it gives the
// window its game's size again. The bar took its room from the board (a scroll bar came
// up, under openbox, though the screen held a taller window).
TEST_F(MainFormTest, TheDemonstrationBarGrowsTheWindowWhereTheScreenHasRoom) {
  writeStatistics();
  struct Game {
    const char* Name;
    int Number;
  };
  const Game games[] = {{"Canister", 138}, {"Monte Carlo", 186}};
  enum class End { Stop, NewGame, Close };
  const std::pair<const char*, End> ends[] = {
      {"its stop button", End::Stop}, {"New Game", End::NewGame}, {"the close", End::Close}};
  for (const Game& g : games)
    for (const auto& [endName, end] : ends) {
      SCOPED_TRACE(std::string(g.Name) + ", ended by " + endName);
      store({{QStringLiteral("Game"), QString::number(g.Number)}, {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
             {QStringLiteral("RunMaximized"), QStringLiteral("0")}, {QStringLiteral("DemoMW"), QStringLiteral("0")},
             {QStringLiteral("DemoMEW"), QStringLiteral("0")}, {QStringLiteral("Confirm_New_Game"), QStringLiteral("0")},
             {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")}});
      screen = QRect(0, 0, 1280, 1024);
      TestMain& w = start();
      showAndSettle();
      PlayCommands& c = w.Menus->Commands();
      // The window as a deal of the game grows it, the size stored for the game.
      ASSERT_TRUE(c.NewGame());
      ASSERT_TRUE(Settle(w));
      const QSize dealt = w.size();
      const QSize room = w.ScrollBox().viewport()->size();
      w.StoreGameWindow(g.Number);
      const TGameWindowRec stored = *w.WindowRecord(g.Number);
      // The board as it lies laid out to that room (the deal laid it out to the room
      // before the window grew): maximised and restored.
      w.setWindowState(Qt::WindowMaximized);
      ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized() && w.size() != dealt; }, 60000));
      w.setWindowState(Qt::WindowNoState);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized() && w.size() == dealt; }, 60000));
      ASSERT_TRUE(Settle(w));
      const std::string laidOut = PilesAndFit(w);
      ASSERT_TRUE(c.RunDemo1Click());
      c.Demo().tbtnPauseClick();  // the board holds still while it is measured
      ASSERT_TRUE(Settle(w));
      EXPECT_GT(w.height(), dealt.height()) << "the window did not grow for the bar";
      EXPECT_EQ(w.ScrollBox().viewport()->size(), room) << "the bar's room came from the board";
      EXPECT_EQ(PilesAndFit(w), laidOut) << "the board is not laid out to its room";
      EXPECT_FALSE(w.ScrollBox().verticalScrollBar()->isVisible());
      EXPECT_TRUE(screen.contains(w.frameGeometry()));
      switch (end) {
        case End::Stop:
          ASSERT_TRUE(c.Demo().tbtnStopClick());
          break;
        case End::NewGame:
          ASSERT_TRUE(c.NewGame());
          ASSERT_FALSE(c.Demo().DemoMode);
          break;
        case End::Close:
          w.FormClose();
          break;
      }
      ASSERT_TRUE(Settle(w));
      EXPECT_EQ(*w.WindowRecord(g.Number), stored) << "the bar's room was stored";
      if (end != End::Close) {
        EXPECT_EQ(w.size(), dealt) << "the room did not come back";
      }
      win.reset();
    }
}

TEST_F(MainFormTest, CaptionShowsTheDealOnlyOnceDealtAndNewGameKeyDeals) {
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("108")}, {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  TestMain& w = start();
  showAndSettle();
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Klondike"));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_F2);
  ASSERT_EQ(w.GameDealt, 1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Klondike [#%1]").arg(w.DealNumber));
  EXPECT_FALSE(w.Board().Decks().empty());
  EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Score), QStringLiteral("Score: $-52"));
  // The window grew to show the layout.
  EXPECT_GE(w.ScrollBox().viewport()->width(), w.Board().LayoutWidth());
  // Selecting another game without dealing it shows no number.
  w.GameNumber = 2;
  w.GameDealt = 0;
  w.ApplyGameSettings(2);
  EXPECT_EQ(w.windowTitle(), QLatin1Char(' ') + w.GameNameOf(2));
  EXPECT_EQ(GameCaption(QStringLiteral("Klondike"), true, 4294967295u, true),
            QStringLiteral(" Klondike [#4294967295] - Demo Mode"));
}

// Random Game (Shift+F2) is a random choice from the first command on: a run started
// at another moment picks another game before anything was dealt. The program's one
// generator was seeded only by the first deal, so a fresh run always picked Windmill.
TEST_F(MainFormTest, RandomGameBeforeTheFirstDealPicksByTheMomentTheProgramStarted) {
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("108")}, {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}});
  std::set<int> picked;
  for (std::uint32_t startedAt : {0u, 1234u, 56789u, 987654u}) {
    SCOPED_TRACE(startedAt);
    FakeClock clock;
    clock.advance(startedAt);
    ScopedClock useClock{clock};
    SetRandomSeed(0);  // as a fresh process holds it, whatever the cases before drew
    TestMain& w = start();
    showAndSettle();
    ASSERT_EQ(w.GameDealt, 0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor(
        [&w] { return w.GameDealt == 1 && !w.Menus->Commands().RedealTimer().Enabled(); }, 60000));
    picked.insert(w.GameNumber);
    win.reset();
  }
  EXPECT_GT(picked.size(), 1u) << "every run picked game " << *picked.begin();
}

// Select Shuffle deals the typed number 5 ms later, through New Game, which may still
// refuse: the player stays in the demonstration, or the layout needs a larger screen.
// The game on the board then plays on under its own deal, and so does everything that
// names it: the caption named the typed deal from the command on, and kept naming it.
TEST_F(MainFormTest, ASelectShuffleThatNewGameRefusesLeavesTheCaptionOnTheDealBeingPlayed) {
  FakeClock clock;  // the demonstration's flashes take no time
  ScopedClock useClock{clock};
  writeStatistics();
  struct Case {
    const char* Name;
    int Game;
    bool Demo;  // refused by staying in the demonstration, else by the screen
  };
  const Case cases[] = {
      {"Monte Carlo, the demonstration not left", 186, true},
      {"Spider One Suit, the demonstration not left", 302, true},
      {"House in the Wood, a screen too small", 272, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TestMain& w = startSettledAt(c.Game);
    TMainMenus& m = *w.Menus;
    PlayCommands& cmds = m.Commands();
    // The command through its menu item, and the deal the redeal timer makes after it.
    auto selectShuffle = [&](std::uint32_t Deal) {
      w.ShuffleAnswers = {Deal};
      m.GameClick();
      m.SelectShuffle1->trigger();
      EXPECT_TRUE(w.ShuffleAnswers.isEmpty()) << "Select Shuffle was not offered";
      return QTest::qWaitFor([&] { return !cmds.RedealTimer().Enabled(); }, 60000);
    };
    ASSERT_TRUE(selectShuffle(10));
    ASSERT_EQ(w.GameDealt, 1);
    ASSERT_EQ(w.DealNumber, 10u);
    QString caption = QStringLiteral(" %1 [#10]").arg(w.GameNameOf(c.Game));
    if (c.Demo) {
      m.GameClick();
      m.RunDemo1->trigger();
      ASSERT_TRUE(cmds.Demo().DemoMode);
      for (int i = 0; i < 6; ++i) cmds.Demo().DemoTimerTimer();
      caption += QStringLiteral(" - Demo Mode");
      w.ConfirmAnswer = 2;  // No to leaving the demonstration
    } else {
      w.Board().SetGameStarted(1);
      w.GameCounts = 1;
      w.StatisticsOn = 1;
      screen = QRect(0, 0, 800, 600);
    }
    ASSERT_EQ(w.windowTitle().toStdString(), caption.toStdString());
    const QString refusal = c.Demo ? QStringLiteral("orv::TDemoWarn") : QStringLiteral("orv::TRWarnFrm");
    const qsizetype refusalsBefore = w.Asked.count(refusal);
    w.NewGameAnswer = 1;  // Yes to playing the selected game
    ASSERT_TRUE(selectShuffle(20));
    ASSERT_EQ(w.Asked.count(refusal), refusalsBefore + 1) << "New Game was not refused";
    ASSERT_EQ(w.GameDealt, 1);
    EXPECT_EQ(w.windowTitle().toStdString(), caption.toStdString());
    EXPECT_EQ(w.DealNumber, 10u);
    EXPECT_EQ(w.ReplayDeal, 0);
    EXPECT_TRUE(cmds.ProposedSaveName().endsWith(QStringLiteral("_10.orv"))) << cmds.ProposedSaveName().toStdString();
    // The typed number stays offered in Select Shuffle's list, as after a No to its own
    // question: the list holds the numbers asked for, not the deal on the board.
    EXPECT_EQ(w.ShuffleHistory.value(0), QStringLiteral("20"));
    if (c.Demo) {
      // The demonstration plays on, under its own deal, until it is left.
      for (int i = 0; i < 3; ++i) cmds.Demo().DemoTimerTimer();
      EXPECT_EQ(w.windowTitle().toStdString(), caption.toStdString());
      w.ConfirmAnswer = 1;
      ASSERT_TRUE(cmds.Demo().tbtnStopClick());
      EXPECT_EQ(w.windowTitle(), QLatin1Char(' ') + w.GameNameOf(c.Game));
    } else {
      // Left by a later New Game, the game is logged under the deal it was played with.
      screen = QRect(0, 0, 1280, 1000);
      m.GameClick();
      m.Deal_MI->trigger();
      ASSERT_EQ(w.GameDealt, 1);
      const std::optional<std::vector<LogRecord>> log = ReadLogRecords(w.Paths().Log);
      ASSERT_TRUE(log && !log->empty());
      EXPECT_EQ(log->back().GameNumber, c.Game);
      EXPECT_EQ(log->back().DealNumber, 10u);
    }
    // A later deal is a fresh one, not the refused number.
    m.GameClick();
    m.Deal_MI->trigger();
    ASSERT_EQ(w.GameDealt, 1);
    EXPECT_NE(w.DealNumber, 20u);
    EXPECT_EQ(w.windowTitle(), QStringLiteral(" %1 [#%2]").arg(w.GameNameOf(c.Game)).arg(w.DealNumber));
    win.reset();
  }
}

// A game chosen to replace the one on the board takes its window settings (its
// Autoplay choice among them) before New Game has left the board's game: at the Yes
// to leaving it, or at once where nothing asks (a logged deal replayed before the
// first move; the statistics and the log replay one so). New Game may still refuse: the player stays in the demonstration, or
// the layout needs a larger screen. The game on the board then goes on with its own
// settings; it went on with the chosen game's Autoplay choice.
TEST_F(MainFormTest, AChoiceThatNewGameRefusesLeavesTheBoardGameItsOwnSettings) {
  FakeClock clock;  // the demonstration's flashes take no time
  ScopedClock useClock{clock};
  writeStatistics();
  enum class Choose { Recent, LoggedDeal };
  struct Case {
    const char* Name;
    int Chosen;
    Choose How;
    bool Started;  // asked first
    bool Demo;     // refused by staying in the demonstration, else by the screen
  };
  const Case cases[] = {
      {"a recently played game, Yes, the screen too small", 272, Choose::Recent, true, false},
      {"a recently played game, Yes, the demonstration not left", 302, Choose::Recent, true, true},
      {"a logged deal, Yes, the screen too small", 272, Choose::LoggedDeal, true, false},
      {"a logged deal before the first move, the screen too small", 272, Choose::LoggedDeal, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TestMain& w = startSettledAt(108);
    TMainMenus& m = *w.Menus;
    PlayCommands& cmds = m.Commands();
    // Klondike plays to its foundations by itself; the chosen game was set not to.
    w.WindowRecord(108)->AutoPlayOff = 0;
    w.WindowRecord(c.Chosen)->AutoPlayOff = 1;
    m.GameClick();
    m.Deal_MI->trigger();
    ASSERT_EQ(w.GameDealt, 1);
    ASSERT_EQ(w.AutoPlayOff, 0);
    const std::uint32_t deal = w.DealNumber;
    if (c.Demo) {
      m.GameClick();
      m.RunDemo1->trigger();
      ASSERT_TRUE(cmds.Demo().DemoMode);
      for (int i = 0; i < 6; ++i) cmds.Demo().DemoTimerTimer();
      w.ConfirmAnswer = 2;  // No to leaving the demonstration
    } else {
      if (c.Started) w.Board().SetGameStarted(1);
      screen = QRect(0, 0, 800, 600);
    }
    ASSERT_EQ(w.Board().GameStarted(), c.Started ? 1 : 0);
    const QString caption = w.windowTitle();
    const QRect geometry = w.geometry();
    const qsizetype questions = w.Asked.count(QStringLiteral("orv::TenhMessageBox"));
    const QString refusal = c.Demo ? QStringLiteral("orv::TDemoWarn") : QStringLiteral("orv::TRWarnFrm");
    const qsizetype refusals = w.Asked.count(refusal);
    w.NewGameAnswer = 1;  // Yes to leaving the game
    if (c.How == Choose::Recent) {
      w.Groups.RecentGames = {c.Chosen, 108};
      m.RecentlyPlayedGamesClick();
      m.MRUItemClick(m.Items[0]);
    } else {
      EXPECT_FALSE(cmds.ReplayLoggedDeal(c.Chosen, 77u));
    }
    ASSERT_EQ(w.Asked.count(QStringLiteral("orv::TenhMessageBox")), questions + (c.Started ? 1 : 0));
    ASSERT_EQ(w.Asked.count(refusal), refusals + 1) << "New Game was not refused";
    ASSERT_EQ(w.GameDealt, 1);
    EXPECT_EQ(w.GameNumber, 108);
    EXPECT_EQ(w.DealNumber, deal);
    EXPECT_EQ(w.AutoPlayOff, 0);
    m.GameClick();
    EXPECT_TRUE(m.Autoplay1->isChecked());
    EXPECT_EQ(w.windowTitle().toStdString(), caption.toStdString());
    // The window, where the screen stayed as it was, too.
    if (c.Demo) {
      EXPECT_EQ(w.geometry(), geometry);
    }
    win.reset();
  }
}

// A game chosen to replace the one on the board keeps its own window, and the game left
// keeps its own: New Game stores the window for the game on the board, which the
// choosing commands have stored already, and a game played without a question opens at
// its own size, as a replayed deal does. New Game stored it for the chosen game: a game
// chosen from the recently played games, or played from the statistics, took the left
// game's size into its own record and lost its own. A saved game opened over the game
// on the board left that game's window unkept.
TEST_F(MainFormTest, AChosenGameKeepsItsOwnWindowAndTheGameLeftItsOwn) {
  writeStatistics();
  // Every game listed in the statistics, played or not; every game's window in its place.
  store({{QStringLiteral("StatShow"), QStringLiteral("0")}, {QStringLiteral("SaveWindowPosition"), QStringLiteral("1")}});
  constexpr int Chosen = 2;
  const QString saved = tmp.filePath(QStringLiteral("chosen.orv"));
  ASSERT_TRUE(WriteDealtGame(saved, Chosen));
  enum class How { Recent, Statistics, SavedGame };
  struct Case {
    const char* Name;
    bool Started;  // asked first (a saved game asks nothing), and Yes
    How Choose;
  };
  const Case cases[] = {
      {"a recently played game, the game on the board not started", false, How::Recent},
      {"a recently played game, Yes to leaving the started game", true, How::Recent},
      {"the statistics' game, the game on the board not started", false, How::Statistics},
      {"the statistics' game, Yes to leaving the started game", true, How::Statistics},
      {"a saved game opened over the started game", true, How::SavedGame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TestMain& w = startSettledAt(108);
    TMainMenus& m = *w.Menus;
    // The chosen game was last played in a larger window of its own.
    const TGameWindowRec own = storeLargerWindowOf(w, Chosen);
    m.GameClick();
    m.Deal_MI->trigger();
    ASSERT_EQ(w.GameDealt, 1);
    if (c.Started) w.Board().SetGameStarted(1);
    // The player made the window a little larger while playing.
    w.resize(w.width() + 20, w.height() + 10);
    ASSERT_LT(w.width(), 1100);
    const QRect left = w.geometry();
    w.NewGameAnswer = 1;
    switch (c.Choose) {
      case How::Statistics:
        w.PlayGame = Chosen;
        m.GameClick();
        m.Statistics1->trigger();
        break;
      case How::Recent:
        w.Groups.RecentGames = {Chosen, 108};
        m.RecentlyPlayedGamesClick();
        m.MRUItemClick(m.Items[0]);
        break;
      case How::SavedGame:
        w.RealReader = true;
        ASSERT_TRUE(m.Commands().OpenGame(saved));
        break;
    }
    EXPECT_EQ(w.Asked.count(QStringLiteral("orv::TenhMessageBox")), c.Started && c.Choose != How::SavedGame ? 1 : 0);
    ASSERT_EQ(w.GameDealt, 1);
    ASSERT_EQ(w.GameNumber, Chosen);
    EXPECT_EQ(*w.WindowRecord(Chosen), own);
    EXPECT_EQ(w.size(), QSize(1100, 900));
    // The game left comes back at the size it was left at.
    w.ApplyGameSettings(108);
    EXPECT_EQ(w.geometry(), left);
    win.reset();
  }
}

// While a command that chose another game asks over the game on the board (New Game's
// question, Restart's, the screen's warning), the window manager may maximise the window
// or restore it from maximised: a taskbar, a pager, a key or a double click on the
// caption asks, and the window obeys under the question. The window still shows the
// game on the board, so its normal size goes into that game's record and a restore
// brings back that game's size; answered No, the chosen game keeps its own record. The
// maximise wrote the left game's size into the chosen game's record (which then opened
// at it), and the restore gave the game on the board the chosen game's size.
TEST_F(MainFormTest, AWindowMaximisedOrRestoredUnderAChoosingQuestionKeepsToTheGameOnTheBoard) {
  writeStatistics();
  store({{QStringLiteral("StatShow"), QStringLiteral("0")}, {QStringLiteral("SaveWindowPosition"), QStringLiteral("1")}});
  constexpr int Chosen = 2;
  constexpr int Large = 272;  // needs a screen of 1024 x 768 without small cards
  enum class How { Recent, Statistics, LoggedDeal, NewRules };
  struct Case {
    const char* Name;
    How Choose;
    bool Restore;  // the window was maximised and is restored under the question
    const char* Under;
  };
  const Case cases[] = {
      {"a recently played game, New Game's question, maximised", How::Recent, false, "orv::TenhMessageBox"},
      {"the statistics' game, New Game's question, maximised", How::Statistics, false, "orv::TenhMessageBox"},
      {"a logged deal, Restart's question, maximised", How::LoggedDeal, false, "orv::TenhMessageBox"},
      {"a new custom game, the screen's warning, maximised", How::NewRules, false, "orv::TRWarnFrm"},
      {"a recently played game, New Game's question, restored", How::Recent, true, "orv::TenhMessageBox"},
      {"the statistics' game, New Game's question, restored", How::Statistics, true, "orv::TenhMessageBox"},
      {"a logged deal, Restart's question, restored", How::LoggedDeal, true, "orv::TenhMessageBox"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const int board = c.Choose == How::NewRules ? Large : 108;
    TestMain& w = startSettledAt(board);
    TMainMenus& m = *w.Menus;
    // The chosen game was last played in a larger window of its own (a new custom game
    // takes its base game's record as it is when the game is made).
    const TGameWindowRec own = storeLargerWindowOf(w, Chosen);
    m.GameClick();
    m.Deal_MI->trigger();
    ASSERT_EQ(w.GameDealt, 1);
    w.Board().SetGameStarted(1);
    // The player made the window a little larger while playing.
    w.resize(w.width() + 20, w.height() + 10);
    ASSERT_TRUE(Settle(w));
    const QRect left = w.geometry();
    const QPoint leftFrame = w.frameGeometry().topLeft();
    ASSERT_NE(left.size(), QSize(1100, 900));
    const TGameWindowRec base = *w.WindowRecord(board);
    if (c.Restore) {
      w.setWindowState(w.windowState() | Qt::WindowMaximized);
      ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }, 60000));
      ASSERT_TRUE(Settle(w));
    }
    w.ActUnder = QLatin1String(c.Under);
    w.Act = [&w, &c] {
      if (c.Restore) {
        const QRect maximised = w.geometry();
        w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized(); }, 60000));
        // The restore places the window once it has left the maximised size, or a moment
        // after the state when nothing comes: still under the question.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.geometry() != maximised; }, 60000)) << "the restore placed nothing";
      } else {
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.isMaximized(); }, 60000));
      }
      // What the window does after a change of state runs under the question too.
      ASSERT_TRUE(Settle(w));
    };
    w.NewGameAnswer = 2;  // No
    switch (c.Choose) {
      case How::Recent:
        w.Groups.RecentGames = {Chosen, 108};
        m.RecentlyPlayedGamesClick();
        m.MRUItemClick(m.Items[0]);
        break;
      case How::Statistics:
        w.PlayGame = Chosen;
        m.GameClick();
        m.Statistics1->trigger();
        break;
      case How::LoggedDeal:
        EXPECT_FALSE(m.Commands().ReplayLoggedDeal(Chosen, 77u));
        break;
      case How::NewRules:
        screen = QRect(0, 0, 1000, 700);
        w.CustomName = QStringLiteral("Mine");
        m.GameClick();
        m.miCustomizeRules->trigger();
        break;
    }
    ASSERT_TRUE(w.ActUnder.isEmpty()) << "not asked";
    screen = QRect(0, 0, 1280, 1000);
    ASSERT_EQ(w.GameNumber, board);
    ASSERT_EQ(w.GameDealt, 1);
    // The game on the board came back at its own size.
    if (!c.Restore) {
      w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized(); }, 60000));
    }
    ASSERT_TRUE(Settle(w));
    EXPECT_EQ(w.geometry(), left);
    TGameWindowRec leftRec;
    leftRec.Top = static_cast<std::int16_t>(leftFrame.y());
    leftRec.Left = static_cast<std::int16_t>(leftFrame.x());
    const EngineContext& e = EngineContext::current();
    leftRec.Width = static_cast<std::int16_t>(std::lround(left.width() / e.CardWidthRatio));
    leftRec.Height = static_cast<std::int16_t>(std::lround(left.height() / e.CardHeightRatio));
    leftRec.AutoPlayOff = w.WindowRecord(board)->AutoPlayOff;
    EXPECT_EQ(*w.WindowRecord(board), leftRec);
    if (c.Choose == How::NewRules) {
      const int mine = w.CustomGames.IndexOfGame(QStringLiteral("Mine"));
      ASSERT_GE(mine, 0);
      EXPECT_EQ(*w.WindowRecord(FirstCustomGameNumber + mine), base);
    } else {
      EXPECT_EQ(*w.WindowRecord(Chosen), own);
    }
    win.reset();
  }
}

// The program closed while a choice waits on a question of New Game's or Restart's
// (leaving the started game, the screen's warning over a layout that needs a larger
// screen): the game on the board is what the close keeps or leaves, and what it writes
// is that game's own: its window, its Autoplay choice and the current game. The close
// wrote the chosen game's: the left game's window and Autoplay choice went into the
// chosen game's record, and the current game stored was the chosen one.
TEST_F(MainFormTest, AProgramClosedUnderAChoicesQuestionWritesTheGameOnTheBoard) {
  writeStatistics();
  constexpr int Chosen = 272;  // needs a screen of 1024 x 768 without small cards
  struct Case {
    const char* Name;
    bool LoggedDeal;  // a logged deal replayed, else a recently played game
    bool Started;     // asked first (and Yes, unless closed under the question)
    bool SaveOnExit;
    const char* Under;
  };
  const Case cases[] = {
      {"a recently played game, the screen's warning", false, false, false, "orv::TRWarnFrm"},
      {"a recently played game, Yes, the screen's warning, kept at exit", false, true, true, "orv::TRWarnFrm"},
      {"a recently played game, New Game's question", false, true, false, "orv::TenhMessageBox"},
      {"a logged deal, Restart's question, kept at exit", true, true, true, "orv::TenhMessageBox"},
      {"a logged deal, Yes, the screen's warning", true, true, false, "orv::TRWarnFrm"},
      {"a logged deal before the first move, the screen's warning", true, false, false, "orv::TRWarnFrm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    store({{QStringLiteral("Save_On_Exit"), QLatin1String(c.SaveOnExit ? "1" : "0")},
           {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")},
           {QStringLiteral("SaveWindowPosition"), QStringLiteral("1")}});
    QFile::remove(dataDir() + QStringLiteral("/asg.lpg"));
    TestMain& w = startSettledAt(108);
    TMainMenus& m = *w.Menus;
    // Klondike plays to its foundations by itself; the chosen game was set not to, and
    // was last played in a window of its own.
    w.WindowRecord(108)->AutoPlayOff = 0;
    const QRect before = w.geometry();
    w.setGeometry(30, 20, 900, 650);
    w.StoreGameWindow(Chosen);
    w.WindowRecord(Chosen)->AutoPlayOff = 1;
    const TGameWindowRec own = *w.WindowRecord(Chosen);
    w.setGeometry(before);
    m.GameClick();
    m.Deal_MI->trigger();
    ASSERT_EQ(w.GameDealt, 1);
    ASSERT_EQ(w.AutoPlayOff, 0);
    const std::uint32_t deal = w.DealNumber;
    if (c.Started) w.Board().SetGameStarted(1);
    screen = QRect(0, 0, 1000, 700);
    w.StoreGameWindow(108);
    const TGameWindowRec left = *w.WindowRecord(108);
    w.CloseUnder = QLatin1String(c.Under);
    // Under the question the close answers it; after a Yes the screen stays too small.
    w.NewGameAnswer = w.CloseUnder == QStringLiteral("orv::TenhMessageBox") ? 2 : 1;
    if (c.LoggedDeal) {
      EXPECT_FALSE(m.Commands().ReplayLoggedDeal(Chosen, 77u));
    } else {
      w.Groups.RecentGames = {Chosen, 108};
      m.RecentlyPlayedGamesClick();
      m.MRUItemClick(m.Items[0]);
    }
    ASSERT_TRUE(w.CloseUnder.isEmpty()) << "not asked";
    ASSERT_TRUE(w.ShutdownDone());
    auto s = openIniSettingsStore(iniPath());
    EXPECT_EQ(s->readInteger(QStringLiteral("Duziz"), QStringLiteral("Game"), 0), 108);
    const TGameWindowOptions stored = LoadGameWindowOptions(*s);
    EXPECT_EQ(stored[Chosen], own);
    EXPECT_EQ(stored[108], left);
    if (c.SaveOnExit && c.Started) {
      QFile kept(dataDir() + QStringLiteral("/asg.lpg"));
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      const std::optional<TSavedGame> game = DecodeSavedGame(kept.readAll());
      ASSERT_TRUE(game);
      EXPECT_EQ(game->Header.GameNumber, 108);
      EXPECT_EQ(game->Header.DealNumber, deal);
    }
    win.reset();
  }
}

// A first start (no settings, no records) stores game 1, and the first New Game deals
// it: every variation deals, so no message stands in the way.
TEST_F(MainFormTest, TheFirstNewGameAfterAFirstStartDealsTopsyTurvyQueens) {
  TestMain& w = start();
  showAndSettle();
  EXPECT_EQ(w.GameNumber, 1);
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::keyClick(&w, Qt::Key_F2);
  ASSERT_EQ(w.GameDealt, 1);
  EXPECT_EQ(w.GameNumber, 1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral(" Topsy-Turvy Queens [#%1]").arg(w.DealNumber));
  EXPECT_FALSE(w.Board().Decks().empty());
  EXPECT_FALSE(w.Asked.contains(QStringLiteral("QMessageBox"))) << w.Asked.join(QLatin1Char(' ')).toStdString();
}

TEST_F(MainFormTest, ExitQuestionAndShutdownWrites) {
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("108")}, {QStringLiteral("u"), QStringLiteral("6")}});
  TestMain& w = start();
  EXPECT_EQ(w.S.RunCounter, 7);
  // "No" with "Don't show this message again": the program stays, the question goes.
  w.ConfirmAnswer = 2;
  w.DontShowAgain = true;
  EXPECT_FALSE(w.close());
  EXPECT_FALSE(w.ShutdownDone());
  EXPECT_FALSE(w.S.Confirm_On_Exit);
  EXPECT_EQ(w.Asked.size(), 1);
  // Now closing asks nothing and writes everything.
  w.Menus->Commands().NewGame();
  ASSERT_EQ(w.GameDealt, 1);
  w.Board().SetGameStarted(1);
  w.GameCounts = 1;
  w.StatisticsOn = 1;
  EXPECT_TRUE(w.close());
  EXPECT_EQ(w.Asked.size(), 1);
  EXPECT_TRUE(w.ShutdownDone());
  auto s = openIniSettingsStore(iniPath());
  EXPECT_EQ(s->readInteger(QStringLiteral("Duziz"), QStringLiteral("u"), 0), 7);
  EXPECT_FALSE(s->readBool(QStringLiteral("Duziz"), QStringLiteral("Confirm_On_Exit"), true));
  EXPECT_EQ(s->readInteger(QStringLiteral("Duziz"), QStringLiteral("Game"), 0), 108);
  EXPECT_TRUE(s->readBinary(QString(), QStringLiteral("GameOptions")).has_value());
  // The started game was left: one loss and a log record.
  MemorySettingsStore none;
  const TStatisticsLoad load = LoadStatistics(dataDir(), none, TodayAsDays());
  ASSERT_FALSE(load.ReadError);
  EXPECT_EQ(load.List.Players.at(0).Records[108].Lost, 1);
  EXPECT_EQ(QFileInfo(dataDir() + QStringLiteral("/orvlog.dat")).size(), LogRecordSize);
  EXPECT_TRUE(QFile::exists(dataDir() + QStringLiteral("/orvcust.dat")));
}

TEST_F(MainFormTest, WithoutATrayMinimisingIsAnOrdinaryMinimiseAndRestoreComesBack) {
  writeStatistics();
  store({{QStringLiteral("Tray"), QStringLiteral("1")}, {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  TestMain& w = start();
  w.show();
  ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the test display has no tray";
  w.MinimizeToTray();
  ASSERT_TRUE(Settle(w));
  EXPECT_FALSE(w.InTray());
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.isMinimized(); }, 60000));
  EXPECT_FALSE(w.isHidden()) << "a window without a tray icon to come back from is never hidden";
  w.RestoreFromTray();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isMinimized(); }, 60000));
  EXPECT_TRUE(w.isVisible());
}

// With a tray, a minimise hides the window and pauses the game; the tray icon brings
// the window back with the game going on. The test display has no tray: the window is
// left as the tray leaves it, hidden and paused, neither minimised.
TEST_F(MainFormTest, AGameLeftInTheTrayGoesOnWhenTheWindowComesBack) {
  writeStatistics();
  store({{QStringLiteral("Tray"), QStringLiteral("1")}, {QStringLiteral("Game"), QStringLiteral("108")}});
  TestMain& w = start();
  showAndSettle();
  PlayCommands& c = w.Menus->Commands();
  ASSERT_TRUE(c.NewGame());
  w.Board().SetGameStarted(1);
  w.hide();
  w.PauseForMinimise();
  ASSERT_TRUE(c.Paused());
  w.RestoreFromTray();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(c.Paused());
}

// The card count in the menu bar, as the player reads it.
QString countShown(TestMain& W) { return W.DeckInfo().text().trimmed(); }

TEST_F(MainFormTest, TheMenuBarCountFollowsThePileUnderThePointerAndHidesWhilePaused) {
  writeStatistics();
  store({{QStringLiteral("Game"), QStringLiteral("181")}, {QStringLiteral("CardSize"), QStringLiteral("1")}});
  TestMain& w = start();
  w.resize(900, 600);
  showAndSettle();
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  ASSERT_NE(w.Stock, nullptr);
  ASSERT_EQ(w.Stock->DuzizCount(), 50);
  QWidget& view = w.ScrollBox().view();
  const QPoint onStock = w.Stock->TopCard->BoundsRect().center() - QPoint(w.Board().Left, w.Board().Top);
  QTest::mouseMove(&view, onStock);
  EXPECT_EQ(countShown(w), QStringLiteral("Duziz in deck:  50"));

  // A click on the stock deals a row; the pointer stays where it is.
  QTest::mouseClick(&view, Qt::LeftButton, {}, onStock);
  ASSERT_EQ(w.Stock->DuzizCount(), 40);
  EXPECT_EQ(countShown(w), QStringLiteral("Duziz in deck:  40"));
  // Undo puts the row back under the resting pointer.
  ASSERT_TRUE(w.Menus->Commands().NewUndo1Click());
  ASSERT_EQ(w.Stock->DuzizCount(), 50);
  EXPECT_EQ(countShown(w), QStringLiteral("Duziz in deck:  50"));
  // So does a new deal, whose stock lies in the same place.
  QTest::mouseClick(&view, Qt::LeftButton, {}, onStock);
  ASSERT_EQ(countShown(w), QStringLiteral("Duziz in deck:  40"));
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  ASSERT_EQ(w.Stock->DuzizCount(), 50);
  EXPECT_EQ(countShown(w), QStringLiteral("Duziz in deck:  50"));

  // Paused, the count goes and stays away while the pointer moves over the table.
  w.Board().SetGameStarted(1);
  w.Menus->Commands().Pause1Click();
  ASSERT_TRUE(w.Paused);
  EXPECT_EQ(countShown(w), QString());
  QTest::mouseMove(&view, onStock + QPoint(1, 1));
  EXPECT_EQ(countShown(w), QString());
  w.Menus->Commands().Pause1Click();
  ASSERT_FALSE(w.Paused);
  QTest::mouseMove(&view, onStock);
  EXPECT_EQ(countShown(w), QStringLiteral("Duziz in deck:  50"));
  // The free table shows no count.
  QTest::mouseMove(&view, QPoint(view.width() - 5, view.height() - 5));
  EXPECT_EQ(countShown(w), QString());
}

TEST_F(MainFormTest, CardSizeCommandsStayInRangeAndRescaleTheCards) {
  writeStatistics();
  store({{QStringLiteral("CardSize"), QStringLiteral("1")}, {QStringLiteral("Game"), QStringLiteral("108")}});
  TestMain& w = start();
  w.Menus->Commands().NewGame();
  EXPECT_EQ(w.CardPool[1]->Width(), EngineContext::BaseCardWidth);
  // Without the small-and-large bundle only the normal size exists: the set falls back.
  w.DecreaseCardSize1Click();
  EXPECT_EQ(w.S.CardSize, 0);
  EXPECT_EQ(w.CardPool[1]->Width(), EngineContext::current().CardWidth);
  w.DecreaseCardSize1Click();
  EXPECT_EQ(w.S.CardSize, 0);
  w.IncreaseCardSize2Click();
  w.IncreaseCardSize2Click();
  w.IncreaseCardSize2Click();
  EXPECT_EQ(w.S.CardSize, 2);
}

}  // namespace
}  // namespace orv::test
