// The end of the desktop session: its request to save comes first, and the session may
// then be called off by another program, the player playing on. What the request writes
// must hold if the session ends there; what the program does after it must be what it
// would have done without it. Read back from the files on disk: the statistics, the log,
// the game kept for the next start (asg.lpg) and the settings with the window records.

#include "BoardSetups.h"
#include "DesktopSession.h"
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/ConfirmDlg.h"
#include "dialogs/DialogCommon.h"
#include "dialogs/WonDlg.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "session/Demo.h"
#include "session/PlayCommands.h"
#include "session/SavedGames.h"
#include "session/records/CustomProc.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"
#include "session/records/WindowRec.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orv::test {
namespace {

constexpr int TheGame = 108;  // Klondike

// A window whose questions the test answers Yes (New Game's, the exit question) and
// whose won box answers as the test says, with whatever the test does while it is open.
class SessionMain : public TMain_F {
 public:
  explicit SessionMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}

  int ExecModal(QDialog& Dialog) override {
    if (qobject_cast<TWinDlg*>(&Dialog)) {
      ++Boxes;
      if (UnderBox) UnderBox();
      return BoxAnswer;
    }
    if (qobject_cast<TenhMessageBox*>(&Dialog) && Dialog.windowTitle() == ProgramTitle()) ++ExitQuestions;
    if (Question) return Question(Dialog);
    return ModalResult::Ok;
  }

  int Boxes = 0;
  int ExitQuestions = 0;
  int BoxAnswer = GameSession::ModalResultNothing;
  std::function<void()> UnderBox;
  std::function<int(QDialog&)> Question;  // answers every other dialog, while set
};

// The records as the files hold them.
struct RecordsOnDisk {
  std::vector<LogRecord> Log;
  GameStatRecord Stats;  // the player's Klondike record
  std::optional<TSavedGame> Kept;
  bool KeptFileThere = false;
  int Game = -1;  // the setting "Game"
  TGameWindowRec Window;  // Klondike's window record
  TGameWindowOptions Windows;  // every game's
  int RunMaximized = -1;
};

class SessionEndTest : public ::testing::Test, protected MainWindowHome {
 public:
  static void SetUpTestSuite() { orvInitResources(); }

  SessionMain& start(bool SaveOnExit) {
    TPlayerList list;
    list.Players.push_back(NewPlayerStats(QStringLiteral("Default"), TodayAsDays()));
    EXPECT_TRUE(SaveStatistics(dataDir() + QStringLiteral("/orvstat.dat"), list));
    QFile::remove(dataDir() + QStringLiteral("/orvlog.dat"));
    QFile::remove(kept());
    QFile::remove(iniPath());
    store({{QStringLiteral("Save_On_Exit"), QLatin1String(SaveOnExit ? "1" : "0")},
           {QStringLiteral("Confirm_On_Exit"), QStringLiteral("1")},
           {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
           {QStringLiteral("RunMaximized"), QStringLiteral("0")},
           {QStringLiteral("Tray"), QStringLiteral("0")},
           {QStringLiteral("Game"), QString::number(TheGame)}});
    win = std::make_unique<SessionMain>(environment());
    win->resize(800, 600);
    return *win;
  }
  QString kept() const { return dataDir() + QStringLiteral("/asg.lpg"); }

  // Klondike dealt and started by a click on the stock; its deal.
  std::uint32_t dealAndStart() {
    win->GameNumber = TheGame;
    EXPECT_TRUE(win->Menus->Commands().NewGame());
    win->Stock->Click();
    EXPECT_EQ(win->Board().GameStarted(), 1);
    return win->BoardDealNumber;
  }
  // Every card home; the check finds the game won, and the won box's answer is carried out.
  void winTheGame() {
    SessionMain& w = *win;
    LayEveryCardHome(w);
    const int boxes = w.Boxes;
    for (int i = 0; i < 10 && w.Boxes == boxes && w.CheckTimer().Enabled(); ++i) w.CheckTimer().Fire();
    ASSERT_EQ(w.Boxes, boxes + 1) << "not won";
    PlayCommands& c = w.Menus->Commands();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.WonBoxResult == 0 && !c.RedealTimer().Enabled(); }, 60000));
  }

  RecordsOnDisk disk() const {
    RecordsOnDisk d;
    d.Log = ReadLogRecords(LogFiles::InFolder(dataDir() + QLatin1Char('/'))).value_or(std::vector<LogRecord>{});
    MemorySettingsStore none;
    const TStatisticsLoad load = LoadStatistics(dataDir(), none, TodayAsDays());
    EXPECT_FALSE(load.ReadError);
    if (!load.List.Players.empty()) d.Stats = load.List.Players.at(0).Records[TheGame];
    QFile f(kept());
    d.KeptFileThere = f.exists();
    if (f.open(QIODevice::ReadOnly)) d.Kept = DecodeSavedGame(f.readAll());
    auto s = openIniSettingsStore(iniPath());
    d.Game = s->readInteger(QStringLiteral("Duziz"), QStringLiteral("Game"), -1);
    d.RunMaximized = s->readInteger(QStringLiteral("Duziz"), QStringLiteral("RunMaximized"), -1);
    d.Windows = LoadGameWindowOptions(*s);
    d.Window = d.Windows[TheGame];
    return d;
  }

  ScopedEngineContext ctx;
  FakeClock clock;  // the celebration's pauses take no time
  ScopedClock useClock{clock};
  std::unique_ptr<SessionMain> win;
};

// The log on disk, as (which deal of the run, result) in order: 1 the game on the board
// at the request, 2 the next.
struct LoggedGame {
  int Deal;
  int Result;
  bool operator==(const LoggedGame&) const = default;
};

// The sequences after the session's request to save, with Save_On_Exit off and on, and
// what is on disk once the program has gone. The request writes the records as they
// stand and keeps the game (on) or leaves its loss in the statistics file, where its
// first action put it (off); it counts and logs nothing, and the program goes on as it
// was. The close then writes every record once: the game left at the close is logged
// and counted lost once (off), the game on the board at the close is the one kept (on),
// and a kept game that was since left or won is gone. The request used to run the whole
// close: the close that followed wrote nothing, the game on the board at the request was
// logged and counted lost at the request and again when it was left, and its asg.lpg
// stayed to be reopened after it was logged.
TEST_F(SessionEndTest, ARequestToSaveThenCalledOffLeavesEveryRecordToBeWrittenOnce) {
  struct Outcome {
    std::vector<LoggedGame> Log;
    int Lost, Won;
    int KeptDeal;  // the deal kept in asg.lpg (as LoggedGame::Deal), 0: none
  };
  struct Row {
    const char* Name;
    // What follows the request, up to the program's end.
    std::function<void(SessionEndTest&, SessionMain&)> Then;
    bool SessionEnds;  // ends with the session (no exit question), else the player closes
    Outcome Off, On;
  };
  auto playOn = [](SessionEndTest&, SessionMain& w) {
    w.Stock->Click();
    w.Stock->Click();
  };
  auto leave = [](SessionEndTest& t, SessionMain& w) {
    ASSERT_TRUE(w.Menus->Commands().NewGame());
    ASSERT_EQ(w.Board().GameStarted(), 0);
    // Left now: its kept file is gone and its loss is in the file, whatever follows.
    const RecordsOnDisk d = t.disk();
    EXPECT_FALSE(d.KeptFileThere);
    EXPECT_EQ(d.Stats.Lost, 1);
    EXPECT_EQ(d.Log.size(), 1u);
  };
  auto close = [](SessionEndTest&, SessionMain& w) { EXPECT_TRUE(w.close()); };
  auto sessionEnds = [](SessionEndTest&, SessionMain&) {
    EXPECT_EQ(EndTheDesktopSession(), SessionEndOutcome::LoopEnded) << "the program went on after the session's end";
  };
  const Row rows[] = {
      {"the session ends", sessionEnds, true, {{{1, 0}}, 1, 0, 0}, {{}, 0, 0, 1}},
      {"called off, then closed", close, false, {{{1, 0}}, 1, 0, 0}, {{}, 0, 0, 1}},
      {"called off, played on, then closed",
       [&](SessionEndTest& t, SessionMain& w) {
         playOn(t, w);
         close(t, w);
       },
       false, {{{1, 0}}, 1, 0, 0}, {{}, 0, 0, 1}},
      {"called off, played on, asked again, and the session ends",
       [&](SessionEndTest& t, SessionMain& w) {
         playOn(t, w);
         AskTheSessionToSave();
         playOn(t, w);
         sessionEnds(t, w);
       },
       true, {{{1, 0}}, 1, 0, 0}, {{}, 0, 0, 1}},
      // The player switches Save_On_Exit (as the options do) before the program goes:
      // a game kept at the request is left and logged after all, or one left in the
      // statistics is kept.
      {"called off, Save_On_Exit switched, then closed",
       [&](SessionEndTest& t, SessionMain& w) {
         w.S.Save_On_Exit = !w.S.Save_On_Exit;
         close(t, w);
       },
       false, {{}, 0, 0, 1}, {{{1, 0}}, 1, 0, 0}},
      {"called off, Save_On_Exit switched, asked again, and the session ends",
       [&](SessionEndTest& t, SessionMain& w) {
         w.S.Save_On_Exit = !w.S.Save_On_Exit;
         AskTheSessionToSave();
         // What the second request wrote holds by itself.
         const RecordsOnDisk d = t.disk();
         EXPECT_TRUE(d.Log.empty());
         EXPECT_EQ(d.KeptFileThere, w.S.Save_On_Exit);
         EXPECT_EQ(d.Stats.Lost, w.S.Save_On_Exit ? 0 : 1);
         sessionEnds(t, w);
       },
       true, {{}, 0, 0, 1}, {{{1, 0}}, 1, 0, 0}},
      {"called off, the game left by New Game, then closed",
       [&](SessionEndTest& t, SessionMain& w) {
         leave(t, w);
         close(t, w);
       },
       false, {{{1, 0}}, 1, 0, 0}, {{{1, 0}}, 1, 0, 0}},
      {"called off, the game left, the next one played, then closed",
       [&](SessionEndTest& t, SessionMain& w) {
         leave(t, w);
         w.Stock->Click();
         close(t, w);
       },
       false, {{{1, 0}, {2, 0}}, 2, 0, 0}, {{{1, 0}}, 1, 0, 2}},
      {"called off, the game won, then closed",
       [&](SessionEndTest& t, SessionMain& w) {
         t.winTheGame();
         const RecordsOnDisk d = t.disk();
         EXPECT_FALSE(d.KeptFileThere) << "the game won is kept";
         EXPECT_EQ(d.Stats.Won, 1);
         EXPECT_EQ(d.Stats.Lost, 0);
         close(t, w);
       },
       false, {{{1, 1}}, 0, 1, 0}, {{{1, 1}}, 0, 1, 0}},
      {"called off, the game won, the next one dealt, and the session ends",
       [&](SessionEndTest& t, SessionMain& w) {
         w.BoxAnswer = GameSession::ModalResultNewGame;
         t.winTheGame();
         ASSERT_EQ(w.GameDealt, 1);
         sessionEnds(t, w);
       },
       true, {{{1, 1}}, 0, 1, 0}, {{{1, 1}}, 0, 1, 0}},
  };
  for (const Row& r : rows)
    for (const bool saveOnExit : {false, true}) {
      SCOPED_TRACE(::testing::Message() << r.Name << (saveOnExit ? ", Save_On_Exit on" : ", Save_On_Exit off"));
      SessionMain& w = start(saveOnExit);
      std::vector<std::uint32_t> deals{0, dealAndStart()};
      w.resize(820, 610);  // since the deal
      const int moves = w.Board().MoveCount;
      const QSize atRequest = w.geometry().size();
      ASSERT_EQ(atRequest, QSize(820, 610));
      AskTheSessionToSave();

      // The program goes on as it was.
      EXPECT_FALSE(w.ShutdownDone());
      EXPECT_EQ(w.Board().GameStarted(), 1);
      EXPECT_EQ(w.BoardDealNumber, deals[1]);
      EXPECT_TRUE(w.CanSave);
      EXPECT_TRUE(w.SavedGameFile.isEmpty());
      // What the request wrote: nothing counted or logged, the game kept or its loss
      // left in the file.
      RecordsOnDisk d = disk();
      EXPECT_TRUE(d.Log.empty());
      EXPECT_EQ(d.Game, TheGame);
      EXPECT_EQ(d.Window.Width, atRequest.width());
      EXPECT_EQ(d.Window.Height, atRequest.height());
      EXPECT_EQ(d.Stats.Lost, saveOnExit ? 0 : 1);
      EXPECT_EQ(d.Kept.has_value(), saveOnExit);
      if (d.Kept) {
        EXPECT_EQ(d.Kept->Header.DealNumber, deals[1]);
        EXPECT_EQ(d.Kept->Header.Moves, moves);
      }

      // The player plays on in a window of another size, which the close writes.
      w.resize(840, 620);
      r.Then(*this, w);
      if (w.GameDealt) deals.push_back(w.BoardDealNumber);
      EXPECT_TRUE(w.ShutdownDone());
      EXPECT_EQ(w.ExitQuestions, r.SessionEnds ? 0 : 1);
      const Outcome& o = saveOnExit ? r.On : r.Off;
      d = disk();
      std::vector<LoggedGame> logged;
      for (const LogRecord& l : d.Log) {
        const auto at = std::find(deals.begin() + 1, deals.end(), l.DealNumber);
        EXPECT_EQ(l.GameNumber, TheGame);
        logged.push_back({at == deals.end() ? -1 : static_cast<int>(at - deals.begin()), l.Result});
      }
      EXPECT_EQ(logged, o.Log);
      EXPECT_EQ(d.Stats.Lost, o.Lost);
      EXPECT_EQ(d.Stats.Won, o.Won);
      EXPECT_EQ(d.KeptFileThere, o.KeptDeal != 0);
      if (o.KeptDeal && d.Kept) {
        EXPECT_EQ(d.Kept->Header.DealNumber, deals.at(static_cast<size_t>(o.KeptDeal)));
        EXPECT_EQ(d.Kept->Header.Moves, w.Board().MoveCount) << "kept as it stood at the close";
      }
      EXPECT_EQ(d.Game, TheGame);
      EXPECT_NE(w.geometry().size(), atRequest);
      EXPECT_EQ(d.Window.Width, w.geometry().width());
      EXPECT_EQ(d.Window.Height, w.geometry().height());
      win.reset();
    }
}

// A custom game's loss is counted in its own statistics, written with the custom games:
// the request writes them as they stand, and the game left after it is counted and
// logged once, by whatever leaves it. The request counted and logged it, and leaving it
// after counted and logged it again.
TEST_F(SessionEndTest, ACustomGameLeftAfterACalledOffRequestIsCountedAndLoggedOnce) {
  SessionMain& w = start(false);
  CustomGameRecord r;
  r.Name = QStringLiteral("Session Klondike");
  r.BaseGame = TheGame;
  const int custom = FirstCustomGameNumber + w.CustomGames.AddGame(r);
  auto lostOnDisk = [&] {
    TCustomGamesList list;
    list.LoadStats(dataDir() + QStringLiteral("/custstat.dat"), {QStringLiteral("Default")});
    for (int i = 0; i < list.StatsCount(); ++i)
      if (list.StatsAt(i)->GameName == r.Name) return int(list.StatsAt(i)->Stats.Lost);
    return 0;
  };
  w.GameNumber = custom;
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  w.Stock->Click();
  ASSERT_EQ(w.Board().GameStarted(), 1);
  const std::uint32_t deal = w.BoardDealNumber;
  AskTheSessionToSave();
  EXPECT_EQ(lostOnDisk(), 0);
  EXPECT_TRUE(disk().Log.empty());
  ASSERT_TRUE(w.Menus->Commands().NewGame());
  EXPECT_TRUE(w.close());
  EXPECT_EQ(lostOnDisk(), 1);
  const std::vector<LogRecord> log = disk().Log;
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].GameNumber, custom);
  EXPECT_EQ(log[0].DealNumber, deal);
  EXPECT_EQ(log[0].Result, 0);
}

// The session's request to save under the demonstration and under the won box changes
// neither: the demonstration plays on and nothing of it is kept or logged; the won box
// stays open to answer, the win already counted and logged once, and its New Game
// deals. The program closed later writes every record once. The request ran the whole
// close under them.
TEST_F(SessionEndTest, ARequestToSaveLeavesTheDemonstrationAndTheWonBoxAsTheyWere) {
  for (const bool saveOnExit : {false, true}) {
    SCOPED_TRACE(saveOnExit ? "Save_On_Exit on" : "Save_On_Exit off");
    {
      SCOPED_TRACE("the demonstration");
      SessionMain& w = start(saveOnExit);
      w.GameNumber = TheGame;
      ASSERT_TRUE(w.Menus->Commands().NewGame());
      TDemo& demo = w.Menus->Commands().Demo();
      ASSERT_TRUE(w.Menus->Commands().RunDemo1Click());
      ASSERT_TRUE(demo.DemoMode);
      ASSERT_TRUE(demo.DemoTimer().Enabled());
      // The demonstration's game under way, as a started game of the player's would be
      // kept or counted.
      for (int i = 0; i < 50 && w.Board().GameStarted() != 1; ++i) demo.DemoTimer().Fire();
      ASSERT_EQ(w.Board().GameStarted(), 1);
      AskTheSessionToSave();
      EXPECT_FALSE(w.ShutdownDone());
      EXPECT_TRUE(demo.DemoMode);
      EXPECT_TRUE(demo.DemoTimer().Enabled());
      {
        SCOPED_TRACE("what the request wrote");
        const RecordsOnDisk d = disk();
        EXPECT_TRUE(d.Log.empty());
        EXPECT_FALSE(d.KeptFileThere) << "the demonstration's game kept to be reopened as the player's";
        EXPECT_EQ(d.Stats.Lost, 0);
      }
      EXPECT_TRUE(w.close());
      const RecordsOnDisk d = disk();
      EXPECT_TRUE(d.Log.empty());
      EXPECT_FALSE(d.KeptFileThere);
      EXPECT_EQ(d.Stats.Lost, 0);
      win.reset();
    }
    {
      SCOPED_TRACE("the won box");
      SessionMain& w = start(saveOnExit);
      const std::uint32_t won = dealAndStart();
      w.BoxAnswer = GameSession::ModalResultNewGame;
      bool asked = false;
      w.UnderBox = [&] {
        asked = true;
        AskTheSessionToSave();
        EXPECT_FALSE(w.ShutdownDone());
        const RecordsOnDisk d = disk();
        ASSERT_EQ(d.Log.size(), 1u);
        EXPECT_EQ(d.Log[0].DealNumber, won);
        EXPECT_EQ(d.Log[0].Result, 1);
        EXPECT_EQ(d.Stats.Won, 1);
        EXPECT_EQ(d.Stats.Lost, 0);
        EXPECT_FALSE(d.KeptFileThere);
      };
      winTheGame();
      ASSERT_TRUE(asked);
      ASSERT_EQ(w.GameDealt, 1) << "the box's New Game dealt nothing";
      EXPECT_NE(w.BoardDealNumber, won);
      EXPECT_TRUE(w.close());
      const RecordsOnDisk d = disk();
      ASSERT_EQ(d.Log.size(), 1u);
      EXPECT_EQ(d.Stats.Won, 1);
      EXPECT_EQ(d.Stats.Lost, 0);
      EXPECT_FALSE(d.KeptFileThere);
      win.reset();
    }
  }
}

// What the session's request writes must hold by itself: the session may end right after
// it with the program killed, no close to follow. Read back from the files after the
// request, before anything closes: the window's settings as the player left them, the
// time played of a game kept after a pause it came back from, and, while New Game's
// question asks over a game a command chose, the game on the board's own Autoplay choice
// and the chosen game's left as it was.
TEST_F(SessionEndTest, WhatTheRequestWritesIsOnDiskBeforeAnyClose) {
  constexpr int Chosen = 1;
  struct Row {
    const char* Name;
    bool SaveOnExit;
    // From the started game up to the request, which it sends (AskTheSessionToSave);
    // what was on disk right after it.
    std::function<RecordsOnDisk(SessionEndTest&, SessionMain&)> UpToTheRequest;
    std::function<void(SessionMain&, const RecordsOnDisk&)> Check;
  };
  auto request = [](SessionEndTest& t) {
    AskTheSessionToSave();
    return t.disk();
  };
  constexpr qint64 PauseMs = 600000;
  QDateTime started;  // the game's own start, before the pause
  int klondikeChoice = -1;
  const Row rows[] = {
      {"the window maximised by the window manager", false,
       [&](SessionEndTest& t, SessionMain& w) {
         w.show();
         QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
             w.windowHandle(), Qt::WindowMaximized);
         EXPECT_TRUE(w.isMaximized());
         return request(t);
       },
       [](SessionMain&, const RecordsOnDisk& d) { EXPECT_EQ(d.RunMaximized, 1) << "comes back unmaximised"; }},
      {"a game paused, resumed and played on", true,
       [&](SessionEndTest& t, SessionMain& w) {
         TMainMenus& m = *w.Menus;
         started = w.Board().StartTime;
         t.clock.advance(60000);
         m.Pause1->trigger();
         EXPECT_TRUE(m.Commands().Paused());
         t.clock.advance(static_cast<std::uint32_t>(PauseMs));
         m.Pause1->trigger();
         EXPECT_FALSE(m.Commands().Paused());
         t.clock.advance(30000);
         return request(t);
       },
       [&](SessionMain&, const RecordsOnDisk& d) {
         ASSERT_TRUE(d.Kept);
         const double playedMs = (d.Kept->Header.SavedAt - d.Kept->Header.StartTime) * 86400000.0;
         EXPECT_NEAR(playedMs, double(started.msecsTo(WallNow()) - PauseMs), 5.0);
       }},
      {"New Game's question over a recently played game", false,
       [&](SessionEndTest& t, SessionMain& w) {
         TMainMenus& m = *w.Menus;
         // The player switches Klondike's Autoplay; the chosen game was left with the
         // other choice.
         m.Autoplay1->trigger();
         klondikeChoice = w.AutoPlayOff;
         w.WindowRecord(Chosen)->AutoPlayOff = static_cast<std::int16_t>(!klondikeChoice);
         w.Groups.RecentGames = {Chosen, TheGame};
         m.RecentlyPlayedGamesClick();
         std::optional<RecordsOnDisk> d;
         w.Question = [&](QDialog& Dialog) {
           if (Dialog.windowTitle() != QStringLiteral("Confirm New Game")) return int(ModalResult::Ok);
           d = request(t);
           return int(ModalResult::Cancel);
         };
         m.Items[0]->trigger();
         w.Question = nullptr;
         EXPECT_TRUE(d) << "not asked";
         EXPECT_EQ(w.GameNumber, TheGame) << "the choice stayed after No";
         return d.value_or(RecordsOnDisk{});
       },
       [&](SessionMain&, const RecordsOnDisk& d) {
         EXPECT_EQ(d.Game, TheGame);
         EXPECT_EQ(d.Windows[TheGame].AutoPlayOff, klondikeChoice);
         EXPECT_EQ(d.Windows[Chosen].AutoPlayOff, !klondikeChoice) << "the board game's choice went to the chosen game";
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    SessionMain& w = start(r.SaveOnExit);
    dealAndStart();
    const RecordsOnDisk d = r.UpToTheRequest(*this, w);
    EXPECT_FALSE(w.ShutdownDone());
    r.Check(w, d);
    win.reset();
  }
}

// A game paused when the desktop session ends: the request keeps it, and the close the
// session's end runs keeps it again, resumed first, so neither counts the pause as play.
TEST_F(SessionEndTest, AGamePausedWhenTheSessionEndsIsKeptWithoutThePauseAsPlay) {
  SessionMain& w = start(true);
  dealAndStart();
  const QDateTime started = w.Board().StartTime;
  clock.advance(60000);
  w.Menus->Pause1->trigger();
  ASSERT_TRUE(w.Menus->Commands().Paused());
  constexpr qint64 PauseMs = 600000;
  clock.advance(static_cast<std::uint32_t>(PauseMs));
  ASSERT_EQ(EndTheDesktopSession(), SessionEndOutcome::LoopEnded) << "the program went on after the session's end";
  ASSERT_TRUE(w.ShutdownDone());
  const RecordsOnDisk d = disk();
  ASSERT_TRUE(d.Kept) << "no game was kept";
  const double playedMs = (d.Kept->Header.SavedAt - d.Kept->Header.StartTime) * 86400000.0;
  EXPECT_NEAR(playedMs, double(started.msecsTo(WallNow()) - PauseMs), 5.0);
}

}  // namespace
}  // namespace orv::test
