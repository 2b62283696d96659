// The window's state and the game: minimising pauses the game and its clock, restoring
// resumes both; the maximised state the player leaves at close is the one the next run
// starts in.

#include "DesktopSession.h"
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/CardImages.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
#include "support/BoardPosition.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "mainwindow/StatusBar.h"
#include "session/PlayCommands.h"
#include "session/SavedGames.h"
#include "session/records/LogProc.h"
#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QCoreApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace orv::test {
namespace {

class StateMain : public TMain_F {
 public:
  explicit StateMain(TMainEnvironment Env) : GameSession(static_cast<GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog&) override { return 2; }
  // The draw itself is the card-set loader's; here it is counted and made to use the
  // generator as the real one does.
  void PickRandomCardSet() override {
    ++RandomSets;
    TMain_F::PickRandomCardSet();
  }
  int RandomSets = 0;
};

class WindowStateTest : public ::testing::Test, protected MainWindowHome {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }
  StateMain& start(std::map<QString, QString> Extra = {}) {
    Extra[QStringLiteral("TipShowAtStartup")] = QStringLiteral("0");
    Extra[QStringLiteral("Tray")] = QStringLiteral("0");
    store(Extra);
    win = std::make_unique<StateMain>(environment());
    return *win;
  }
  // Klondike dealt, played for 2.5 s, then paused for 20 s; the time played before the
  // pause.
  qint64 playThenPause(StateMain& w) {
    PlayCommands& c = w.Menus->Commands();
    w.GameNumber = 108;
    EXPECT_TRUE(c.NewGame());
    w.Stock->Click();
    fake.advance(2500);
    const qint64 played = c.Clock().GameTimeMs();
    c.Pause1Click();
    EXPECT_TRUE(c.Paused());
    fake.advance(20000);
    return played;
  }
  FakeClock fake;
  ScopedClock clockScope{fake};
  ScopedEngineContext ctx;
  std::unique_ptr<StateMain> win;
};

TEST_F(WindowStateTest, MinimisingPausesTheGameAndItsClockRestoringResumes) {
  StateMain& w = start();
  PlayCommands& c = w.Menus->Commands();
  w.GameNumber = 108;  // Klondike
  ASSERT_TRUE(c.NewGame());
  w.Stock->Click();
  ASSERT_EQ(w.Board().GameStarted(), 1);
  const qint64 atMove = c.Clock().GameTimeMs();
  fake.advance(20000);
  const qint64 played = c.Clock().GameTimeMs();
  EXPECT_EQ(played, atMove + 20000);

  w.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(c.Paused()) << "minimised";
  fake.advance(300000);  // five minutes away
  w.setWindowState(Qt::WindowNoState);
  EXPECT_FALSE(c.Paused()) << "restored";
  EXPECT_EQ(c.Clock().GameTimeMs(), played) << "the time away is not playing time";

  // A game the player paused stays paused through a minimise (the command is not run
  // twice) and is resumed by the restore, as the Pause command runs then.
  c.Pause1Click();
  w.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(c.Paused());
  w.setWindowState(Qt::WindowNoState);
  EXPECT_FALSE(c.Paused());

  // After Undo automatic play waits for the player's next move: a minimise and a
  // restore do not wake it (it would play the card taken back and cut off Redo).
  ASSERT_TRUE(c.NewUndo1Click());
  ASSERT_FALSE(w.CheckTimer().Enabled());
  w.setWindowState(Qt::WindowMinimized);
  w.setWindowState(Qt::WindowNoState);
  EXPECT_FALSE(c.Paused());
  EXPECT_FALSE(w.CheckTimer().Enabled());
}

// Maximising and restoring from maximised are commands of the frame: a paused game
// resumes (its clock with it) and a running demonstration pauses.
TEST_F(WindowStateTest, MaximisingOrRestoringResumesAPausedGameAndPausesTheDemonstration) {
  StateMain& w = start({{QStringLiteral("DemoMW"), QStringLiteral("0")}});
  PlayCommands& c = w.Menus->Commands();
  w.GameNumber = 108;  // Klondike
  ASSERT_TRUE(c.NewGame());
  w.Stock->Click();
  fake.advance(3000);
  const qint64 played = c.Clock().GameTimeMs();
  for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowNoState}) {
    SCOPED_TRACE(int(state));
    c.Pause1Click();
    ASSERT_TRUE(c.Paused());
    fake.advance(60000);
    w.setWindowState(state);
    EXPECT_FALSE(c.Paused());
    EXPECT_EQ(c.Clock().GameTimeMs(), played);
  }
  ASSERT_TRUE(c.RunDemo1Click());
  ASSERT_TRUE(c.Demo().DemoTimer().Enabled());
  w.setWindowState(Qt::WindowMaximized);
  EXPECT_FALSE(c.Demo().DemoTimer().Enabled());
  EXPECT_TRUE(c.Demo().PauseDown);
}

// Every way out of the program resumes a paused game before the game is kept or left:
// neither the kept game's played time nor the logged time of a game left has the pause
// in it. Game > Exit, the frame's close (its X, or the window manager's key), and the
// end of the desktop session or of the message loop, which shut down without a close.
TEST_F(WindowStateTest, EveryWayOutKeepsOrLogsTheGameWithoutThePauseAsPlayedTime) {
  struct Case {
    const char* Name;
    bool Keep;  // "Save_On_Exit": kept in asg.lpg, else left and logged
    std::function<void(StateMain&)> Leave;
  };
  const Case cases[] = {
      {"Game > Exit", true, [](StateMain& w) { w.Menus->Exit_MI->trigger(); }},
      {"the frame's close", true, [](StateMain& w) { EXPECT_TRUE(w.close()); }},
      {"the end of the session", true,
       [](StateMain&) {
         EXPECT_EQ(EndTheDesktopSession(), SessionEndOutcome::LoopEnded) << "the program went on after the session's end";
       }},
      {"the frame's close, the game left", false, [](StateMain& w) { EXPECT_TRUE(w.close()); }},
  };
  const QString autosave = dataDir() + QStringLiteral("/asg.lpg");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    StateMain& w = start({{QStringLiteral("Save_On_Exit"), k.Keep ? QStringLiteral("1") : QStringLiteral("0")},
                          {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")}});
    const qint64 played = playThenPause(w);
    k.Leave(w);
    ASSERT_TRUE(w.ShutdownDone());
    double playedDays = 0;
    if (k.Keep) {
      QFile kept(autosave);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      const std::optional<TSavedGame> g = DecodeSavedGame(kept.readAll());
      ASSERT_TRUE(g.has_value());
      playedDays = g->Header.SavedAt - g->Header.StartTime;
    } else {
      LogRecord last;
      ASSERT_TRUE(ReadLastLogRecord(w.Paths().Log, last));
      playedDays = last.ElapsedTime;
    }
    EXPECT_NEAR(playedDays * 86400000.0, double(played), 5.0);
    win.reset();
    QFile::remove(autosave);
  }
}

// The desktop session's request to save while the game is paused: the game kept leaves
// the pause out of its time played, as the close's would, and stays paused with its
// clock stopped, since the end may be called off and play go on. The request resumed
// the game (it ran the whole close).
TEST_F(WindowStateTest, ARequestToSaveKeepsAPausedGameWithoutThePauseAndLeavesItPaused) {
  StateMain& w = start({{QStringLiteral("Save_On_Exit"), QStringLiteral("1")},
                        {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")}});
  PlayCommands& c = w.Menus->Commands();
  const qint64 played = playThenPause(w);
  auto keptPlayedMs = [this] {
    QFile kept(dataDir() + QStringLiteral("/asg.lpg"));
    EXPECT_TRUE(kept.open(QIODevice::ReadOnly));
    const std::optional<TSavedGame> g = DecodeSavedGame(kept.readAll());
    EXPECT_TRUE(g.has_value());
    return g ? (g->Header.SavedAt - g->Header.StartTime) * 86400000.0 : -1.0;
  };
  AskTheSessionToSave();
  EXPECT_FALSE(w.ShutdownDone());
  EXPECT_TRUE(c.Paused());
  EXPECT_NEAR(keptPlayedMs(), double(played), 5.0);
  fake.advance(30000);
  c.Pause1Click();
  EXPECT_EQ(c.Clock().GameTimeMs(), played) << "the pause counted as played";
  fake.advance(1000);
  EXPECT_TRUE(w.close());
  EXPECT_NEAR(keptPlayedMs(), double(played + 1000), 5.0);
}

// The building tip the pause took away comes back with the game.
TEST_F(WindowStateTest, ResumingGivesTheBuildingTipBack) {
  StateMain& w = start({{QStringLiteral("Building Tips"), QStringLiteral("1")}});
  PlayCommands& c = w.Menus->Commands();
  w.GameNumber = 108;
  ASSERT_TRUE(c.NewGame());
  w.Stock->Click();
  w.Stock->ShowDeckInfo();  // the pointer rests on the stock
  const QString tip = w.StatusBar().panels().text(StatusPanels::Tip);
  ASSERT_FALSE(tip.trimmed().isEmpty());
  c.Pause1Click();
  EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Tip), QString());
  c.Pause1Click();
  EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Tip), tip);
}

// While the cover is up no pile's tip shows in the bar, whatever rebuilds it: the board
// reporting a tip, a score or a redeal, or the bar laid out again for a new width or font.
TEST_F(WindowStateTest, NoTipShowsWhileThePauseCoverIsUp) {
  struct Case {
    const char* Trigger;
    std::function<void(StateMain&)> Run;
  };
  const Case cases[] = {
      {"a tip", [](StateMain& w) { w.Stock->ShowDeckInfo(); }},
      {"a score", [](StateMain& w) { w.Board().SetScore(w.Board().Score() + 5); }},
      {"a redeal", [](StateMain& w) { w.Board().SetRotation_Counter(w.Board().Rotation_Counter() + 1); }},
      {"the bar's width", [](StateMain& w) { w.StatusBar().resize(w.StatusBar().width() - 40, w.StatusBar().height()); }},
      {"the bar's font",
       [](StateMain& w) {
         QFont f = w.StatusBar().font();
         f.setPointSize(f.pointSize() + 2);
         w.StatusBar().setFont(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Trigger);
    StateMain& w = start({{QStringLiteral("Building Tips"), QStringLiteral("1")}});
    PlayCommands& cmds = w.Menus->Commands();
    w.GameNumber = 108;  // Klondike: a score and redeals
    ASSERT_TRUE(cmds.NewGame());
    w.Stock->Click();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The window's first events (a pointer it was shown under, passing over the bare
    // cloth, or the check's first tick) may take the tip away: the pointer comes to
    // rest on the stock once they have run.
    QCoreApplication::processEvents();
    w.Stock->ShowDeckInfo();
    const QString tip = w.StatusBar().panels().text(StatusPanels::Tip);
    ASSERT_FALSE(tip.trimmed().isEmpty());
    cmds.Pause1Click();
    ASSERT_TRUE(cmds.Paused());
    // The board still knows a tip for the hidden stock.
    w.Board().SetStatusTip(tip);
    c.Run(w);
    EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Tip), QString());
    EXPECT_EQ(w.StatusBar().shownText(StatusPanels::Tip), QString());
    cmds.Pause1Click();
    EXPECT_EQ(w.StatusBar().panels().text(StatusPanels::Tip), tip) << "resumed, the tip comes back";
  }
}

TEST_F(WindowStateTest, TheMaximisedStateAtCloseIsKeptForTheNextRun) {
  struct Case {
    const char* Stored;
    Qt::WindowStates AtClose;
    const char* Written;
  };
  const Case cases[] = {
      {"1", Qt::WindowNoState, "0"},
      {"0", Qt::WindowMaximized, "1"},
      {"1", Qt::WindowMaximized, "1"},
      {"1", Qt::WindowMaximized | Qt::WindowMinimized, "1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Stored);
    StateMain& w = start({{QStringLiteral("RunMaximized"), QString::fromLatin1(k.Stored)}});
    w.setWindowState(k.AtClose);
    w.FormClose();
    win.reset();
    auto s = openIniSettingsStore(iniPath());
    EXPECT_EQ(s->rawString(QStringLiteral("Duziz"), QStringLiteral("RunMaximized")).value_or(QString()),
              QString::fromLatin1(k.Written));
  }
}

// A second start asks the running window to come back: it comes back as it was before
// it was minimised, maximised or not, and in front.
TEST_F(WindowStateTest, ARestoreRequestBringsTheWindowBackAsItWas) {
  const Qt::WindowStates before[] = {Qt::WindowNoState, Qt::WindowMaximized};
  StateMain& w = start();
  w.show();
  for (Qt::WindowStates state : before) {
    SCOPED_TRACE(int(state));
    w.setWindowState(state);
    w.setWindowState(state | Qt::WindowMinimized);
    ASSERT_TRUE(w.isMinimized());
    w.RestoreFromTray();
    EXPECT_FALSE(w.isMinimized());
    EXPECT_EQ(w.isMaximized(), bool(state & Qt::WindowMaximized));
    EXPECT_TRUE(w.isVisible());
  }
}

// A display of 256 colours shows only the built-in set, so it never draws one.
TEST_F(WindowStateTest, ARandomCardSetIsDrawnForEveryDealWhenAsked) {
  for (int depth : {32, 8})
    for (const char* on : {"1", "0"}) {
      SCOPED_TRACE(std::to_string(depth) + " bits, RandomCardSet " + on);
      ctx->DisplayColorBits = depth;
      StateMain& w = start({{QStringLiteral("RandomCardSet"), QString::fromLatin1(on)},
                            {QStringLiteral("Confirm_New_Game"), QStringLiteral("0")}});
      ASSERT_EQ(EnsureDisplayColorBits(), depth);
      PlayCommands& c = w.Menus->Commands();
      w.GameNumber = 108;
      ASSERT_TRUE(c.NewGame());
      const std::string dealt = BoardPosition(w.Board());
      ASSERT_TRUE(c.Replay1Click());
      EXPECT_EQ(w.RandomSets, on[0] == '1' && depth > 8 ? 2 : 0);
      EXPECT_EQ(BoardPosition(w.Board()), dealt) << "the draw does not disturb the deal's seed";
    }
}

}  // namespace
}  // namespace orv::test
