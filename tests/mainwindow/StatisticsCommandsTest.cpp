// The statistics dialog from the window: F3, the hidden Game item and toolbar button
// 06 open it over a running game; its answers reach New Game and Restart with the game
// and deal chosen in it, from the View command, from the selection dialog and from the
// won box.

#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/ConfirmDlg.h"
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
#include "platform/SettingsStore.h"
#include "widgets/toolbars/ToolbarButton.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QFile>
#include <QRadioButton>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace orv::test {
namespace {

constexpr int Klondike = 108;
constexpr int FreeCell = 32;

// Answers the statistics dialog as the test says: play the row of a game, replay the
// log's first row, or close.
class StatsMain : public TMain_F {
 public:
  explicit StatsMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    Asked << QString::fromLatin1(Dialog.metaObject()->className());
    if (auto* box = qobject_cast<TWinDlg*>(&Dialog)) {
      if (!box->StatBtn->isEnabled()) return 2;
      box->StatBtn->click();
      return box->result();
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
      log->SelectRow(0);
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
  bool CheckRunningWhileOpen = false;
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
  // The callers check the game and that it was dealt, which tells whether the wait ended in time.
  void waitForDeal(int Number) {
    (void)QTest::qWaitFor([&] { return win->GameDealt && win->GameNumber == Number; }, 60000);
  }
  std::unique_ptr<TGameDlg> selectionDialog() {
    TGameDlgContext gc;
    gc.Info = &win->Info;
    gc.Groups = &win->Groups;
    gc.Custom = &win->CustomGames;
    gc.Players = &win->Players;
    gc.WindowOptions = &win->GameWindowOptions;
    gc.Log = win->Paths().Log;
    gc.Today = TodayAsDays();
    auto dlg = std::make_unique<TGameDlg>(gc, win.get());
    win->SetGameDialog(dlg.get());
    return dlg;
  }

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

}  // namespace
}  // namespace orv::test
