// The statistics dialog from the window: F3, the hidden Game item and toolbar button
// 06 open it over a running game; its answers reach New Game and Restart with the game
// and deal chosen in it, from the View command, from the selection dialog and from the
// won box.

#include "BoardSetups.h"
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/DealNumberDlg.h"
#include "dialogs/GameDlg.h"
#include "dialogs/LogDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/WonDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/MainToolbar.h"
#include "platform/Clock.h"
#include "platform/SoundPlayer.h"
#include "platform/Timer.h"
#include "session/GameTables.h"
#include "session/PlayCommands.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"
#include "session/records/WindowRec.h"
#include "platform/SettingsStore.h"
#include "widgets/toolbars/ToolbarButton.h"
#include "tests/support/GameNumbers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QFile>
#include <QRadioButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace orv::test {
namespace {

// Answers the statistics dialog as the test says: play the row of a game, replay the
// log's first row, or close.
class StatsMain : public TMain_F {
 public:
  explicit StatsMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    Asked << QString::fromLatin1(Dialog.metaObject()->className());
    if (auto* box = qobject_cast<TWinDlg*>(&Dialog)) {
      // The window manager maximises the window while the box is open.
      if (MaximiseUnderBox) {
        setWindowState(windowState() | Qt::WindowMaximized);
        (void)QTest::qWaitFor([this] { return isMaximized(); }, 60000);
      }
      // The program closed (the end of the desktop session) while the box is open.
      if (CloseUnderBox) {
        FormClose();
        return ModalResult::Cancel;
      }
      if (WonBoxCancel) return ModalResult::Cancel;
      if (WonBoxSelectGame) {
        box->BitBtn2->click();
        return box->result();
      }
      if (WonBoxNewGame) {
        box->NewGameBtn->click();
        return box->result();
      }
      if (!box->StatBtn->isEnabled()) return 2;
      box->StatBtn->click();
      return box->result();
    }
    if (auto* form = qobject_cast<TShuffle_Form*>(&Dialog)) {
      form->Shuffle_CB->setEditText(QString::number(ShuffleAnswer));
      form->Button1Click();
      return form->result();
    }
    if (auto* stats = qobject_cast<TStatForm*>(&Dialog)) {
      Captions << stats->windowTitle();
      CheckRunningWhileOpen = CheckTimer().Enabled();
      if (PlayGame >= 0) {
        for (int r = 0; r < stats->RowCount(); ++r)
          if (stats->RowGame(r) == PlayGame) stats->SelectRow(r);
        stats->Statistics_SGDblClick();
        return stats->result();
      }
      if (ReplayFromLog) {
        stats->LogBtnClick();
        return stats->result();
      }
      if (Clear) {
        stats->Button2->click();
        ClearedTotals = stats->TotalCell(TStatForm::ColTotal);
      }
      return ModalResult::Cancel;
    }
    if (auto* clear = qobject_cast<TCStatF*>(&Dialog)) {
      clear->ClearMethod_RG->SetItemIndex(1);
      clear->AskClear = [](const QString&) { return true; };
      clear->Ok_Btn->click();
      return clear->result();
    }
    if (auto* log = qobject_cast<TDLog*>(&Dialog)) {
      Captions << log->windowTitle();
      int row = 0;  // the first, or the record of LogDeal
      for (int r = 0; r < log->RowCount(); ++r)
        if (LogDeal != 0 && log->RowRecord(r).DealNumber == LogDeal) row = r;
      log->SelectRow(row);
      log->bnReplayClick();
      return log->result();
    }
    if (auto* box = qobject_cast<TenhMessageBox*>(&Dialog)) {
      Questions << box->windowTitle() + QLatin1Char('|') + box->Label1->text();
      return RefuseNewGame ? ModalResult::Cancel : ModalResult::Ok;
    }
    return ModalResult::Ok;
  }
  QStringList Asked, Captions, Questions;
  bool RefuseNewGame = false;
  bool Clear = false;
  QString ClearedTotals;
  int PlayGame = -1;
  bool ReplayFromLog = false;
  std::uint32_t LogDeal = 0;
  bool CheckRunningWhileOpen = false;
  bool WonBoxNewGame = false;        // the won box's own "&New Game"
  bool WonBoxSelectGame = false;     // the won box's "Select Direzuvev..."
  bool MaximiseUnderBox = false;
  bool WonBoxCancel = false;
  bool CloseUnderBox = false;
  std::uint32_t ShuffleAnswer = 0;   // typed into Select Shuffle
};

class StatisticsCommandsTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  StatsMain& start() {
    // Every game listed, played or not.
    store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}, {QStringLiteral("StatShow"), QStringLiteral("0")}});
    win = std::make_unique<StatsMain>(environment());
    return *win;
  }
  void deal(int Number) {
    win->GameNumber = Number;
    ASSERT_TRUE(win->Menus->Commands().NewGame());
  }
  // Lets what the window queued for itself run.
  bool settle() {
    bool ran = false;
    QMetaObject::invokeMethod(win.get(), [&ran] { ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran; }, 60000);
  }
  // The callers check the game and that it was dealt, which tells whether the wait ended in time.
  void waitForDeal(int Number) {
    (void)QTest::qWaitFor([&] { return win->GameDealt && win->GameNumber == Number; }, 60000);
  }
  std::unique_ptr<TGameDlg> selectionDialog() { return OpenGameDialog(*win); }

  ScopedEngineContext ctx;
  FakeClock clock;  // the win celebration's pauses take no time
  ScopedClock useClock{clock};
  RecordingSoundPlayer sounds;
  ScopedSoundPlayer useSounds{sounds};
  std::unique_ptr<StatsMain> win;
};

TEST_F(StatisticsCommandsTest, EveryCommandOpensItAndCloseLetsPlayGoOn) {
  StatsMain& w = start();
  deal(Klondike);
  TTimer& check = w.CheckTimer();
  ASSERT_TRUE(check.HasOnTimer() && check.Enabled());
  w.Menus->GameClick();
  ASSERT_TRUE(w.Menus->Statistics1->isEnabled());
  ASSERT_TRUE(w.Menus->Statistics2->isEnabled());
  TToolbarButton* button = w.Toolbar->ButtonOfCode(6);
  ASSERT_NE(button, nullptr);
  w.Menus->UpdateUndoButtons();
  EXPECT_TRUE(button->isEnabled());

  EXPECT_TRUE(w.Menus->FormShortCut(Qt::Key_F3, Qt::NoModifier));
  w.Menus->Statistics2->trigger();
  w.Toolbar->OnCommand(6);
  const QString caption = QStringLiteral("Statistics for player '") + w.Recs().ActivePlayerName() + QLatin1Char('\'');
  EXPECT_EQ(w.Captions, (QStringList{caption, caption, caption}));
  EXPECT_FALSE(w.CheckRunningWhileOpen);
  EXPECT_TRUE(check.Enabled()) << "automatic play goes on after Close";
  EXPECT_EQ(w.GameNumber, Klondike);
  EXPECT_EQ(w.PreviousGameNumber, -1);
}

TEST_F(StatisticsCommandsTest, PlaySelectedGameDealsItAndReplayFromItsLogDealsTheLoggedDeal) {
  StatsMain& w = start();
  deal(Klondike);
  w.Stock->Click();  // started: leaving it is logged
  const std::uint32_t leftDeal = w.BoardDealNumber;
  w.PlayGame = FreeCell;
  w.Menus->Statistics1->trigger();
  EXPECT_EQ(w.GameNumber, FreeCell);
  EXPECT_TRUE(w.GameDealt);
  LogRecord last;
  ASSERT_TRUE(ReadLastLogRecord(w.Paths().Log, last));
  EXPECT_EQ(last.GameNumber, Klondike) << "the game left is logged under its own number";
  EXPECT_EQ(last.DealNumber, leftDeal);

  LogRecord r;
  r.PlayerName = w.Recs().ActivePlayerName();
  r.GameNumber = Klondike;
  r.DealNumber = 20261212;
  ASSERT_TRUE(AppendLogRecord(w.Paths().Log, r));
  w.PlayGame = -1;
  w.ReplayFromLog = true;
  w.Captions.clear();
  w.Menus->Statistics1->trigger();
  EXPECT_EQ(w.Captions.value(1), QStringLiteral("Log for player '") + w.Recs().ActivePlayerName() + QLatin1Char('\''));
  EXPECT_EQ(w.GameNumber, Klondike);
  EXPECT_EQ(w.BoardDealNumber, 20261212u);
}

TEST_F(StatisticsCommandsTest, RefusingTheNewGameKeepsTheGameAndItsAutomaticPlay) {
  StatsMain& w = start();
  deal(Klondike);
  w.Stock->Click();
  const std::uint32_t deal = w.BoardDealNumber;
  w.PlayGame = FreeCell;
  w.RefuseNewGame = true;
  w.Menus->Statistics1->trigger();
  EXPECT_TRUE(w.Asked.contains(QStringLiteral("orv::TenhMessageBox")));
  EXPECT_EQ(w.GameNumber, Klondike);
  EXPECT_EQ(w.BoardDealNumber, deal);
  EXPECT_EQ(w.Board().GameStarted(), 1);
  EXPECT_TRUE(w.CheckTimer().Enabled());
}

// A logged deal replayed over a started game, from the log (F4) or from the statistics'
// log, asks as Restart Game does; No leaves the game on the board as it was: its number,
// its seed, its clock, its automatic play, and nothing logged.
TEST_F(StatisticsCommandsTest, AReplayFromTheLogAsksFirstAndNoKeepsTheGame) {
  struct Case {
    bool FromStatistics;
    bool Refuse;
  };
  for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}, Case{true, false}}) {
    SCOPED_TRACE(::testing::Message() << "from statistics " << c.FromStatistics << ", refused " << c.Refuse);
    StatsMain& w = start();
    deal(Klondike);
    w.Stock->Click();
    ASSERT_EQ(w.Board().GameStarted(), 1);
    const std::uint32_t leftDeal = w.BoardDealNumber;
    const QDateTime started = w.Board().StartTime;
    LogRecord r;
    r.PlayerName = w.Recs().ActivePlayerName();
    r.GameNumber = FreeCell;
    r.DealNumber = 20261212;
    ASSERT_TRUE(AppendLogRecord(w.Paths().Log, r));
    const qint64 logged = LogRecordCount(w.Paths().Log);

    w.ReplayFromLog = c.FromStatistics;
    w.RefuseNewGame = c.Refuse;
    if (c.FromStatistics) w.Menus->Statistics1->trigger();
    else w.Menus->miLog->trigger();
    EXPECT_EQ(w.Questions, QStringList{QStringLiteral("Confirm|Do you want to replay this game?")});
    if (c.Refuse) {
      EXPECT_EQ(w.GameNumber, Klondike);
      EXPECT_EQ(w.BoardDealNumber, leftDeal);
      EXPECT_EQ(w.DealNumber, leftDeal) << "the seed saved with the game is its own";
      EXPECT_EQ(w.PreviousGameNumber, -1);
      EXPECT_EQ(w.Board().GameStarted(), 1);
      EXPECT_EQ(w.Board().StartTime, started);
      EXPECT_TRUE(w.CheckTimer().Enabled()) << "automatic play goes on";
      EXPECT_EQ(LogRecordCount(w.Paths().Log), logged) << "the game was not left";
    } else {
      EXPECT_EQ(w.GameNumber, FreeCell);
      EXPECT_EQ(w.BoardDealNumber, 20261212u);
      LogRecord last;
      ASSERT_EQ(LogRecordCount(w.Paths().Log), logged + 1);
      ASSERT_TRUE(ReadLastLogRecord(w.Paths().Log, last));
      EXPECT_EQ(last.GameNumber, Klondike);
      EXPECT_EQ(last.DealNumber, leftDeal);
    }
  }
}

TEST_F(StatisticsCommandsTest, ClearingWritesTheStatisticsFile) {
  StatsMain& w = start();
  deal(Klondike);
  w.Players.Active()->Records[FreeCell].Won = 4;
  const QString file = w.Paths().StatisticsFileName;
  QFile::remove(file);
  w.Clear = true;
  w.Menus->Statistics1->trigger();
  EXPECT_TRUE(w.Asked.contains(QStringLiteral("orv::TCStatF")));
  EXPECT_EQ(w.Players.Active()->Records[FreeCell].Won, 0);
  EXPECT_EQ(w.ClearedTotals, QStringLiteral("0")) << "the table shows the cleared counts";
  ASSERT_TRUE(QFile::exists(file));
  MemorySettingsStore none;
  const TStatisticsLoad read = LoadStatistics(w.Paths().DataFolder, none, TodayAsDays());
  ASSERT_FALSE(read.List.Players.empty());
  EXPECT_EQ(read.List.Players[0].Records[FreeCell].Won, 0);
}

TEST_F(StatisticsCommandsTest, TheSelectionDialogPlaysWhatItsStatisticsChose) {
  StatsMain& w = start();
  deal(Klondike);
  auto dlg = selectionDialog();
  struct Case {
    int PlayGame;
    bool Replay;
  };
  LogRecord r;
  r.PlayerName = w.Recs().ActivePlayerName();
  r.GameNumber = FreeCell;
  r.DealNumber = 777;
  ASSERT_TRUE(AppendLogRecord(w.Paths().Log, r));
  for (const Case c : {Case{FreeCell, false}, Case{-1, true}}) {
    w.PlayGame = c.PlayGame;
    w.ReplayFromLog = c.Replay;
    deal(Klondike);
    // The list shows the game being played; its statistics choose another.
    std::function<void()> pressStatistics = [&] {
      if (!dlg->isVisible()) {
        QTimer::singleShot(5, &w, pressStatistics);
        return;
      }
      EXPECT_EQ(dlg->ChosenGame(), Klondike);
      dlg->BitBtn1->click();
    };
    QTimer::singleShot(5, &w, pressStatistics);
    ASSERT_TRUE(w.Menus->Commands().Game_MIClick());
    waitForDeal(FreeCell);
    EXPECT_EQ(w.GameNumber, FreeCell);
    EXPECT_TRUE(w.GameDealt);
    if (c.Replay) { EXPECT_EQ(w.BoardDealNumber, 777u); }
    EXPECT_FALSE(dlg->BitBtn1->isEnabled()) << "the button is set for each showing";
  }
  w.SetGameDialog(nullptr);
}

TEST_F(StatisticsCommandsTest, TheWonBoxPlaysWhatItsStatisticsChose) {
  StatsMain& w = start();
  w.resize(900, 700);
  w.show();
  deal(Klondike);
  w.Stock->Click();
  w.PlayGame = FreeCell;
  w.GameWon();
  EXPECT_TRUE(w.Asked.contains(QStringLiteral("orv::TWinDlg")));
  waitForDeal(FreeCell);
  EXPECT_EQ(w.GameNumber, FreeCell);
  EXPECT_TRUE(w.GameDealt);
}

// Each answer of the won box that deals another game keeps the won game's window for it
// before the next game takes the window, as its New Game does: the game its statistics
// play, the deal their log replays, Select Game; and a maximise while the box is open
// keeps the won game's normal size for it. The statistics' game and the log's deal
// took the window with the won game's size never stored: the won game later opened at
// the size it had before.
TEST_F(StatisticsCommandsTest, TheWonGamesWindowIsKeptWhateverTheWonBoxDealsNext) {
  store({{QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  StatsMain& w = start();
  auto dlg = selectionDialog();
  PlayCommands& cmds = w.Menus->Commands();
  LogRecord logged;
  logged.PlayerName = w.Recs().ActivePlayerName();
  logged.GameNumber = FreeCell;
  logged.DealNumber = 777;
  ASSERT_TRUE(AppendLogRecord(w.Paths().Log, logged));
  w.show();
  struct Case {
    const char* Name;
    std::function<void()> Answer;
    int Next;
  };
  const Case cases[] = {
      {"its New Game", [&] { w.WonBoxNewGame = true; }, Klondike},
      {"the game its statistics play", [&] { w.PlayGame = FreeCell; }, FreeCell},
      {"the deal its statistics' log replays",
       [&] {
         w.ReplayFromLog = true;
         w.LogDeal = 777;
       },
       FreeCell},
      {"Select Game's game",
       [&] {
         w.WonBoxSelectGame = true;
         std::function<void()> press = [&] {
           if (!dlg->isVisible()) {
             QTimer::singleShot(5, &w, press);
             return;
           }
           dlg->GameType_CB->setCurrentIndex(0);  // every game listed
           dlg->FillGameList();
           ASSERT_TRUE(dlg->SelectGameItem(FreeCell));
           dlg->Button1->click();
         };
         QTimer::singleShot(5, &w, press);
       },
       FreeCell},
      {"the game its statistics play, maximised under the box",
       [&] {
         w.PlayGame = FreeCell;
         w.MaximiseUnderBox = true;
       },
       FreeCell},
      // Nothing dealt after the box: Autoplay switched off, then Random Game.
      {"its Cancel, then Autoplay and Random Game", [&] { w.WonBoxCancel = true; }, -1},
  };
  auto size = [](const TGameWindowRec& R) { return QSize(R.Width, R.Height); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    w.PlayGame = -1;
    w.ReplayFromLog = w.WonBoxNewGame = w.WonBoxSelectGame = w.MaximiseUnderBox = w.WonBoxCancel = false;
    const bool maximised = w.isMaximized();
    const QSize maximisedSize = w.size();
    w.setWindowState(Qt::WindowNoState);
    // Restored, the window takes its size back from the window system first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.isMaximized() && (!maximised || w.size() != maximisedSize); }, 60000));
    ASSERT_TRUE(settle());
    // FreeCell was last played in a window of its own.
    w.resize(1000, 760);
    w.StoreGameWindow(FreeCell);
    const QSize own = size(*w.WindowRecord(FreeCell));
    deal(Klondike);
    // The player resized the window while playing.
    w.resize(900, 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(900, 700); }, 60000));
    w.Stock->Click();
    c.Answer();
    w.GameWon();
    if (c.Next == -1) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return w.WonBoxResult == 0; }, 60000));
      ASSERT_EQ(w.GameDealt, 0);
      ASSERT_EQ(w.GameNumber, Klondike);
      ASSERT_EQ(w.AutoPlayOff, 0);
      w.Menus->GameClick();
      ASSERT_TRUE(w.Menus->Autoplay1->isEnabled());
      w.Menus->Autoplay1->trigger();
      EXPECT_EQ(w.WindowRecord(Klondike)->AutoPlayOff, 1);
      cmds.RandomGame1Click();
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w.GameDealt && (c.Next == -1 || w.GameNumber == c.Next) && !cmds.RedealTimer().Enabled(); },
        60000));
    EXPECT_EQ(size(*w.WindowRecord(Klondike)), QSize(900, 700));
    if (c.Next == FreeCell) {
      EXPECT_EQ(size(*w.WindowRecord(FreeCell)), own);
    }
    if (c.Next == -1) {
      EXPECT_EQ(w.WindowRecord(Klondike)->AutoPlayOff, 1);
      w.WindowRecord(Klondike)->AutoPlayOff = 0;
    }
  }
  w.SetGameDialog(nullptr);
}

// The program closed while the won box is open (the end of the desktop session) writes
// the won game's window into its own record and names it the current game; a game the
// box's statistics looked at keeps its own record.
TEST_F(StatisticsCommandsTest, AProgramClosedUnderTheWonBoxWritesTheWonGamesWindow) {
  store({{QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  StatsMain& w = start();
  w.show();
  w.resize(1000, 760);
  w.StoreGameWindow(FreeCell);
  const TGameWindowRec own = *w.WindowRecord(FreeCell);
  deal(Klondike);
  w.resize(900, 700);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == QSize(900, 700); }, 60000));
  w.Stock->Click();
  w.CloseUnderBox = true;
  w.GameWon();
  ASSERT_TRUE(w.ShutdownDone());
  auto s = openIniSettingsStore(iniPath());
  EXPECT_EQ(s->readInteger(QStringLiteral("Duziz"), QStringLiteral("Game"), 0), Klondike);
  const TGameWindowOptions stored = LoadGameWindowOptions(*s);
  EXPECT_EQ(stored[Klondike].Width, 900);
  EXPECT_EQ(stored[Klondike].Height, 700);
  EXPECT_EQ(stored[FreeCell], own);
}

// Every answer of every command that chooses a game deals what the player chose there:
// the chosen game from a fresh deal, or the logged deal chosen, whatever deal was chosen
// before for another (Select Shuffle's number waiting for its deal goes with the choice
// it was made for). Each answer reaches the one routine that chooses a game; Modify
// Rules' new custom game has its own test.
TEST_F(StatisticsCommandsTest, EveryAnswerOfEveryChoosingCommandDealsWhatWasChosen) {
  StatsMain& w = start();
  auto dlg = selectionDialog();
  CustomGameRecord custom;
  custom.Name = QStringLiteral("Mine");
  custom.BaseGame = FreeCell;
  const int mine = FirstCustomGameNumber + w.CustomGames.AddGame(custom);
  dlg->AddCustomGameItem(mine - FirstCustomGameNumber);
  constexpr std::uint32_t Logged = 777, Waiting = 4242;
  LogRecord r;
  r.PlayerName = w.Recs().ActivePlayerName();
  r.GameNumber = FreeCell;
  r.DealNumber = Logged;
  ASSERT_TRUE(AppendLogRecord(w.Paths().Log, r));
  PlayCommands& cmds = w.Menus->Commands();
  // Select Game with its dialog answered by Press once it shows.
  auto selectGame = [&](std::function<void()> Press) {
    std::function<void()> press = [&] {
      if (!dlg->isVisible()) {
        QTimer::singleShot(5, &w, press);
        return;
      }
      dlg->GameType_CB->setCurrentIndex(0);  // every game listed
      dlg->FillGameList();
      Press();
    };
    QTimer::singleShot(5, &w, press);
    ASSERT_TRUE(cmds.Game_MIClick());
  };
  auto pick = [&](int Game) { ASSERT_TRUE(dlg->SelectGameItem(Game)); };
  struct Case {
    const char* Name;
    std::function<void()> Choose;
    int Game;  // -1: any game (Random Game's)
    bool Replay;
    bool Won;  // chosen in the won box, the game won before the deal waiting
  };
  const Case cases[] = {
      {"Random Game", [&] { cmds.RandomGame1Click(); }, -1, false, false},
      {"Select Game, OK", [&] { selectGame([&] { pick(FreeCell); dlg->Button1->click(); }); }, FreeCell, false, false},
      {"Select Game, a double click",
       [&] {
         selectGame([&] {
           pick(FreeCell);
           emit dlg->ListView1->itemDoubleClicked(dlg->ListView1->currentItem(), 0);
         });
       },
       FreeCell, false, false},
      {"Select Game, OK on a custom game", [&] { selectGame([&] { pick(mine); dlg->Button1->click(); }); }, mine,
       false, false},
      {"Select Game, the game its statistics play",
       [&] {
         w.PlayGame = FreeCell;
         selectGame([&] { dlg->BitBtn1->click(); });
       },
       FreeCell, false, false},
      {"Select Game, the deal its statistics' log replays",
       [&] {
         w.ReplayFromLog = true;
         selectGame([&] { dlg->BitBtn1->click(); });
       },
       FreeCell, true, false},
      {"a recently played game",
       [&] {
         w.Groups.RecentGames = {FreeCell, Klondike};
         w.Menus->RecentlyPlayedGamesClick();
         w.Menus->MRUItemClick(w.Menus->Items[0]);
       },
       FreeCell, false, false},
      {"Statistics, play this game",
       [&] {
         w.PlayGame = FreeCell;
         w.Menus->Statistics1->trigger();
       },
       FreeCell, false, false},
      {"Statistics, the deal its log replays",
       [&] {
         w.ReplayFromLog = true;
         w.Menus->Statistics1->trigger();
       },
       FreeCell, true, false},
      {"Log, replay", [&] { w.Menus->miLog->trigger(); }, FreeCell, true, false},
      {"the won box, New Game",
       [&] {
         w.WonBoxNewGame = true;
         w.GameWon();
       },
       Klondike, false, true},
      {"the won box, the game its statistics play",
       [&] {
         w.PlayGame = FreeCell;
         w.GameWon();
       },
       FreeCell, false, true},
      {"the won box, the deal its statistics' log replays",
       [&] {
         w.ReplayFromLog = true;
         w.GameWon();
       },
       FreeCell, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    w.PlayGame = -1;
    w.ReplayFromLog = false;
    w.WonBoxNewGame = false;
    w.LogDeal = Logged;
    deal(Klondike);
    if (c.Won) w.Stock->Click();
    // A deal typed into Select Shuffle waits for its redeal.
    w.ShuffleAnswer = Waiting;
    ASSERT_TRUE(cmds.SelectShuffle1Click());
    ASSERT_EQ(w.ReplayDeal, 1);
    ASSERT_EQ(w.DealNumber, Waiting);
    clock.advance(1237);  // a fresh deal gets a seed of its own
    c.Choose();
    // Dealt at once, or by the redeal timer once the dialog has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.GameDealt && !cmds.RedealTimer().Enabled(); }, 60000));
    if (c.Game >= 0) {
      EXPECT_EQ(w.GameNumber, c.Game);
    }
    EXPECT_EQ(w.PreviousGameNumber, -1);
    if (c.Replay) {
      EXPECT_EQ(w.BoardDealNumber, Logged);
      EXPECT_EQ(w.GameCounts, 0);
    } else {
      EXPECT_NE(w.BoardDealNumber, Waiting);
      EXPECT_NE(w.BoardDealNumber, Logged);
      EXPECT_EQ(w.GameCounts, 1);
    }
  }
  w.SetGameDialog(nullptr);
}

}  // namespace
}  // namespace orv::test
