// The statistics file written while a game is on the board: clearing statistics (from
// the options, the statistics dialog, the selection dialog's statistics and the won
// box's), and the player's name taken at the first start. The first action of a counted
// built-in game left its loss in the file, so that a crash or a kill keeps the game
// lost; every later write while the game goes on must keep that loss there, and no loss
// may be counted twice once the game ends. Read back from the file on disk, as a crash
// right after the write would leave it.

#include "BoardSetups.h"
#include "DesktopSession.h"
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/ClearStatsDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/GameDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/WonDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "session/Demo.h"
#include "session/PlayCommands.h"
#include "session/records/CustomProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"
#include "widgets/themed/EnhCheckItemGrp.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace orv::test {
namespace {

constexpr int GameOnBoard = 108;  // Klondike
const QString ActiveName = QStringLiteral("Default");
const QString OtherName = QStringLiteral("Other");

// Every dialog answered as the test says: the options and the statistics dialog clear
// the statistics and close, the clearing dialog clears the chosen player's for all games
// or for the game preselected, questions are answered Yes, the won box opens its
// statistics when asked to. What the file holds is taken as soon as the clearing's
// caller has written it.
class ClearingMain : public TMain_F {
 public:
  explicit ClearingMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}

  int ExecModal(QDialog& Dialog) override {
    if (auto* o = qobject_cast<TOptions*>(&Dialog)) {
      o->ClearStatBtn->click();
      if (AfterWrite) AfterWrite();
      o->done(ModalResult::Cancel);
      return ModalResult::Cancel;
    }
    if (auto* stats = qobject_cast<TStatForm*>(&Dialog)) {
      stats->Button2->click();
      if (AfterWrite) AfterWrite();
      return ModalResult::Cancel;
    }
    if (auto* clear = qobject_cast<TCStatF*>(&Dialog)) {
      ++Clearings;
      clear->ClearMethod_RG->SetItemIndex(ClearAll ? 1 : 0);
      clear->Player_CB->setCurrentIndex(ClearPlayer);
      clear->AskClear = [](const QString&) { return true; };
      clear->Ok_Btn->click();
      return clear->result();
    }
    if (auto* box = qobject_cast<TWinDlg*>(&Dialog)) {
      ++Boxes;
      if (WonBoxStatistics && box->StatBtn->isEnabled()) box->StatBtn->click();
      return GameSession::ModalResultNothing;
    }
    return ModalResult::Ok;  // the player's name as offered, New Game's and the exit question Yes
  }

  bool ClearAll = true;
  int ClearPlayer = 0;
  bool WonBoxStatistics = false;
  int Clearings = 0;
  int Boxes = 0;
  std::function<void()> AfterWrite;
};

// A player's record of the game as the file holds it.
struct StatsOnDisk {
  bool Read = false;
  GameStatRecord Rec;
  int LostInAllGames = 0;  // the player's losses over every built-in game
};

class StatisticsOverAStartedGame : public ::testing::Test, protected MainWindowHome {
 public:
  static void SetUpTestSuite() { orvInitResources(); }

  QString statFile() const { return dataDir() + QStringLiteral("/orvstat.dat"); }
  QString kept() const { return dataDir() + QStringLiteral("/asg.lpg"); }

  // Two players, the first active, both with games of Klondike behind them; or, for the
  // first start, no statistics file at all.
  ClearingMain& start(bool SaveOnExit, bool FirstStart = false) {
    QFile::remove(statFile());
    QFile::remove(dataDir() + QStringLiteral("/orvlog.dat"));
    QFile::remove(dataDir() + QStringLiteral("/custstat.dat"));
    QFile::remove(kept());
    QFile::remove(iniPath());
    if (!FirstStart) {
      TPlayerList list;
      for (const QString& name : {ActiveName, OtherName}) {
        PlayerStats p = NewPlayerStats(name, TodayAsDays());
        p.Records[GameOnBoard].Lost = PriorLost;
        p.Records[GameOnBoard].Won = PriorWon;
        list.Players.push_back(p);
      }
      EXPECT_TRUE(SaveStatistics(statFile(), list));
    }
    store({{QStringLiteral("Save_On_Exit"), QLatin1String(SaveOnExit ? "1" : "0")},
           {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")},
           {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("RunMaximized"), QStringLiteral("0")},
           {QStringLiteral("Tray"), QStringLiteral("0")},
           {QStringLiteral("Game"), QString::number(GameOnBoard)}});
    win = std::make_unique<ClearingMain>(environment());
    win->resize(800, 600);
    return *win;
  }

  void deal(int Number) {
    win->GameNumber = Number;
    ASSERT_TRUE(win->Menus->Commands().NewGame());
    ASSERT_EQ(win->Board().GameStarted(), 0);
  }
  // Started by a click on the stock: its first action.
  void dealAndStart(int Number = GameOnBoard) {
    deal(Number);
    win->Stock->Click();
    ASSERT_EQ(win->Board().GameStarted(), 1);
  }
  // Every card home; the check finds the game won and the won box is answered.
  void winTheGame() {
    ClearingMain& w = *win;
    LayEveryCardHome(w);
    const int boxes = w.Boxes;
    for (int i = 0; i < 10 && w.Boxes == boxes && w.CheckTimer().Enabled(); ++i) w.CheckTimer().Fire();
    ASSERT_EQ(w.Boxes, boxes + 1) << "not won";
    PlayCommands& c = w.Menus->Commands();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.WonBoxResult == 0 && !c.RedealTimer().Enabled(); }, 60000));
  }

  StatsOnDisk disk(const QString& Name = ActiveName) const {
    StatsOnDisk d;
    MemorySettingsStore none;
    const TStatisticsLoad load = LoadStatistics(dataDir(), none, TodayAsDays());
    if (load.ReadError || load.FirstRun) return d;
    for (const PlayerStats& p : load.List.Players)
      if (p.Name == Name) {
        d.Read = true;
        d.Rec = p.Records[GameOnBoard];
        for (int g = 0; g < GameCount; ++g) d.LostInAllGames += p.Records[static_cast<size_t>(g)].Lost;
      }
    return d;
  }
  // The active player's record of the game in memory.
  const GameStatRecord& memory() const { return win->Players.Active()->Records[GameOnBoard]; }

  // Klondike from the selection dialog: its statistics button, then Cancel.
  void clearFromTheSelectionDialog() {
    ClearingMain& w = *win;
    const std::unique_ptr<TGameDlg> dialog = OpenGameDialog(w);
    TGameDlg& dlg = *dialog;
    std::function<void()> pressStatistics = [&] {
      if (!dlg.isVisible()) {
        QTimer::singleShot(5, &w, pressStatistics);
        return;
      }
      dlg.BitBtn1->click();
      dlg.reject();
    };
    QTimer::singleShot(5, &w, pressStatistics);
    w.Menus->Commands().Game_MIClick();
    w.SetGameDialog(nullptr);
  }

  static constexpr int PriorLost = 3;
  static constexpr int PriorWon = 2;

  ScopedEngineContext ctx;
  FakeClock clock;  // the celebration's pauses take no time
  ScopedClock useClock{clock};
  std::unique_ptr<ClearingMain> win;
};

// Each way the statistics file is written while a counted game goes on, and what
// becomes of that game afterwards. Right after the write the file holds the player's
// counts as memory has them, the game on the board lost besides; clearing the game being
// played clears what came before it, not the game itself, which will be lost when it is
// left. Afterwards the game is counted once, whatever ends it: left by New Game or by
// the close (lost once), kept for the next start (not counted yet), or won (not lost).
// Every one of these writes used to write memory alone: a crash after it left the game
// on the board uncounted.
TEST_F(StatisticsOverAStartedGame, EveryWriteWhileItIsPlayedKeepsItsLossAndItIsCountedOnce) {
  enum class Then { LeftThenClosed, ClosedOff, ClosedOn, WonThenClosed };
  struct Row {
    const char* Name;
    std::function<void(StatisticsOverAStartedGame&, ClearingMain&)> Write;
    bool ClearsTheGame;  // the write clears the active player's record of the game played
    Then AndThen;
  };
  auto options = [](bool All, int ThePlayer) {
    return [All, ThePlayer](StatisticsOverAStartedGame&, ClearingMain& w) {
      w.ClearAll = All;
      w.ClearPlayer = ThePlayer;
      w.Options1Click();
      EXPECT_EQ(w.Clearings, 1);
    };
  };
  auto statistics = [](StatisticsOverAStartedGame&, ClearingMain& w) {
    w.Menus->Statistics1->trigger();
    EXPECT_EQ(w.Clearings, 1);
  };
  auto selection = [](StatisticsOverAStartedGame& t, ClearingMain& w) {
    t.clearFromTheSelectionDialog();
    EXPECT_EQ(w.Clearings, 1);
    ASSERT_EQ(w.Board().GameStarted(), 1) << "the game was left";
  };
  const Row rows[] = {
      {"Options, all games, then left", options(true, 0), true, Then::LeftThenClosed},
      {"Options, all games, then won", options(true, 0), true, Then::WonThenClosed},
      {"Options, the game played, then closed", options(false, 0), true, Then::ClosedOff},
      {"Options, the other player's games, then left", options(true, 1), false, Then::LeftThenClosed},
      {"the Statistics dialog, then kept at the close", statistics, true, Then::ClosedOn},
      {"the selection dialog's statistics, then won", selection, true, Then::WonThenClosed},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    ClearingMain& w = start(r.AndThen == Then::ClosedOn);
    dealAndStart();
    ASSERT_EQ(disk().Rec.Lost, PriorLost + 1) << "the first action's write";
    std::optional<StatsOnDisk> atWrite;
    w.AfterWrite = [&] { atWrite = disk(); };
    r.Write(*this, w);
    w.AfterWrite = nullptr;
    ASSERT_TRUE(atWrite && atWrite->Read);
    const int lost = r.ClearsTheGame ? 0 : PriorLost;
    const int won = r.ClearsTheGame ? 0 : PriorWon;
    EXPECT_EQ(memory().Lost, lost) << "memory counts the game when it ends";
    EXPECT_EQ(atWrite->Rec.Lost, lost + 1) << "the game played is lost in the file";
    EXPECT_EQ(atWrite->Rec.TodayLost, 1);
    EXPECT_EQ(atWrite->Rec.Won, won);
    EXPECT_EQ(atWrite->LostInAllGames, lost + 1);
    EXPECT_EQ(disk(OtherName).Rec.Lost, r.ClearsTheGame ? PriorLost : 0) << "the other player's record";

    switch (r.AndThen) {
      case Then::LeftThenClosed:
        ASSERT_TRUE(w.Menus->Commands().NewGame());
        EXPECT_EQ(memory().Lost, lost + 1);
        break;
      case Then::WonThenClosed:
        winTheGame();
        EXPECT_EQ(disk().Rec.Lost, lost) << "the game won is not lost";
        EXPECT_EQ(disk().Rec.Won, won + 1);
        break;
      default:
        break;
    }
    EXPECT_TRUE(w.close());
    const StatsOnDisk end = disk();
    EXPECT_EQ(end.Rec.Lost, r.AndThen == Then::WonThenClosed || r.AndThen == Then::ClosedOn ? lost : lost + 1);
    EXPECT_EQ(end.Rec.Won, r.AndThen == Then::WonThenClosed ? won + 1 : won);
    EXPECT_EQ(QFile::exists(kept()), r.AndThen == Then::ClosedOn);
    win.reset();
  }
}

// The name asked at the first start is written at once. A game may already be on the
// board and started by then (the start's rest waits for the window's first paint); its
// loss stays in the file, and leaving it counts it once. The name's write dropped it.
TEST_F(StatisticsOverAStartedGame, TheFirstStartsNameKeepsTheLossOfAGameAlreadyStarted) {
  ClearingMain& w = start(false, true);
  ASSERT_TRUE(w.FirstRun);
  ASSERT_FALSE(w.DeferredStartupDone);
  dealAndStart();
  ASSERT_EQ(disk().Rec.Lost, 1) << "the first action's write";
  w.DeferredStartup();
  EXPECT_FALSE(w.FirstRun);
  EXPECT_EQ(memory().Lost, 0);
  EXPECT_EQ(disk().Rec.Lost, 1);
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  EXPECT_TRUE(w.close());
  EXPECT_EQ(disk().Rec.Lost, 1);
}

// The writes that must carry no loss: no game started, a demonstration, a game played
// with statistics off, a custom game (counted in its own statistics, written with the
// custom games), a game won (the won box's statistics), and a game that the session's
// request to save kept for the next start, which counts it again when it reopens it.
// The file then holds memory as it is; the game kept is counted once, at the start that
// reopens it.
TEST_F(StatisticsOverAStartedGame, AWriteWithNoGameInPlayAddsNoLoss) {
  struct Row {
    const char* Name;
    bool SaveOnExit;
    std::function<void(StatisticsOverAStartedGame&, ClearingMain&)> Before;
    std::function<void(StatisticsOverAStartedGame&, ClearingMain&)> Write;
  };
  auto options = [](StatisticsOverAStartedGame&, ClearingMain& w) { w.Options1Click(); };
  const Row rows[] = {
      {"dealt, not started", false, [](StatisticsOverAStartedGame& t, ClearingMain&) { t.deal(GameOnBoard); }, options},
      {"the demonstration", false,
       [](StatisticsOverAStartedGame& t, ClearingMain& w) {
         t.deal(GameOnBoard);
         TDemo& demo = w.Menus->Commands().Demo();
         ASSERT_TRUE(w.Menus->Commands().RunDemo1Click());
         for (int i = 0; i < 200 && w.Board().GameStarted() != 1 && demo.DemoMode; ++i) demo.DemoTimer().Fire();
         ASSERT_TRUE(demo.DemoMode);
         ASSERT_EQ(w.Board().GameStarted(), 1);
       },
       options},
      {"statistics off", false,
       [](StatisticsOverAStartedGame& t, ClearingMain& w) {
         w.Settings.CollectStatistics = 0;
         t.dealAndStart();
       },
       options},
      {"a custom game", false,
       [](StatisticsOverAStartedGame& t, ClearingMain& w) {
         CustomGameRecord g;
         g.Name = QStringLiteral("Written Klondike");
         g.BaseGame = GameOnBoard;
         t.dealAndStart(FirstCustomGameNumber + w.CustomGames.AddGame(g));
       },
       options},
      {"won, from the won box's statistics", false,
       [](StatisticsOverAStartedGame& t, ClearingMain& w) {
         t.dealAndStart();
         w.WonBoxStatistics = true;
       },
       [](StatisticsOverAStartedGame& t, ClearingMain& w) {
         t.winTheGame();
         EXPECT_EQ(w.Board().GameStarted(), 0);
       }},
      {"kept at the session's request", true,
       [](StatisticsOverAStartedGame& t, ClearingMain&) {
         t.dealAndStart();
         AskTheSessionToSave();
         ASSERT_TRUE(QFile::exists(t.kept()));
       },
       options},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    ClearingMain& w = start(r.SaveOnExit);
    r.Before(*this, w);
    std::optional<StatsOnDisk> atWrite;
    w.AfterWrite = [&] { atWrite = disk(); };
    r.Write(*this, w);
    w.AfterWrite = nullptr;
    EXPECT_EQ(w.Clearings, 1);
    ASSERT_TRUE(atWrite && atWrite->Read);
    EXPECT_EQ(atWrite->LostInAllGames, 0);
    EXPECT_EQ(atWrite->Rec.Won, 0);
    win.reset();
  }

  SCOPED_TRACE("the kept game reopened");
  ClearingMain& w = start(true);
  dealAndStart();
  w.ClearAll = true;
  AskTheSessionToSave();
  ASSERT_TRUE(QFile::exists(kept()));
  w.Options1Click();
  // The session ends there and the program with it.
  EXPECT_EQ(EndTheDesktopSession(), SessionEndOutcome::LoopEnded) << "the program went on after the session's end";
  ASSERT_TRUE(w.ShutdownDone());
  ASSERT_TRUE(QFile::exists(kept()));
  EXPECT_EQ(disk().Rec.Lost, 0);
  win.reset();
  win = std::make_unique<ClearingMain>(environment());
  win->DeferredStartup();
  ASSERT_EQ(win->Board().GameStarted(), 1) << "the kept game was not reopened";
  EXPECT_EQ(disk().Rec.Lost, 1) << "counted once, as the start reopened it";
  ASSERT_TRUE(win->Menus->Commands().NewGame());
  EXPECT_TRUE(win->close());
  EXPECT_EQ(disk().Rec.Lost, 1);
}

}  // namespace
}  // namespace orv::test
