#pragma once

// A game set with records on a scratch folder, the play commands over it with a
// scripted UI, and a fake clock, so pauses, flashes and clock ticks cost no time.

#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "dialogs/LogProc.h"
#include "games/GameSet.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "session/Accounting.h"
#include "session/PlayCommands.h"
#include "session/SessionRecords.h"
#include "session/records/RecordFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace orv::test {

class CommandsGameSet : public GameSet {
 public:
  explicit CommandsGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
  bool ScreenTooSmall = false;
  bool ScreenFitsLayout(int, int) override { return !ScreenTooSmall; }
  int BoxAnswer = ModalResultNothing;
  int Boxes = 0;
  int ShowWonBox(const TWinLabels&) override { return ++Boxes, BoxAnswer; }
};

class PlayCommandsTest : public ::testing::Test {
 public:
  static constexpr int Klondike = 108;

  PlayCommandsTest() {
    ctx.MoveSpeed = 7;
    EXPECT_TRUE(dir.isValid());
    records = std::make_unique<TSessionRecords>(TRecordPaths::InFolder(dir.path()));
    TSettingsEnvironment e;
    e.ProgramFolder = dir.path() + QStringLiteral("/program/");
    records->LoadAll(store, e, TodayAsDays());
    game = std::make_unique<CommandsGameSet>(ui);
    game->AttachRecords(*records);
    game->Board().WarnEnabled = false;
    cmds = std::make_unique<PlayCommands>(*game, cui);
  }
  ~PlayCommandsTest() override {
    cmds.reset();
    game.reset();
  }

  TBoard& board() { return game->Board(); }
  // A fresh deal (it counts); the fake clock moves on so every deal gets its own seed.
  bool deal(int n) {
    fake.advance(1237);
    game->GameNumber = n;
    return cmds->NewGame();
  }
  // The game's first action: a click on the stock.
  void firstMove() {
    ASSERT_NE(game->Stock, nullptr);
    game->Stock->Click();
    ASSERT_EQ(board().GameStarted(), 1);
  }
  // What the message loop does 5 ms after a command that chose a game in a dialog.
  bool runRedeal() {
    if (!cmds->RedealTimer().Enabled()) return false;
    cmds->RedealTimer().Fire();
    return true;
  }
  std::vector<LogRecord> log() const {
    return ReadLogRecords(records->Paths.Log).value_or(std::vector<LogRecord>{});
  }
  GameStatRecord& stat(int n) { return records->Players.Players[0].Records[static_cast<size_t>(n)]; }
  // Every pile with its cards bottom up (face down marked ~).
  std::string position() const {
    std::string out;
    for (TDeck* d : game->Board().Decks()) {
      out += std::to_string(d->DeckID()) + ":";
      std::vector<TCard*> cs;
      for (TCard* c = d->TopCard; c; c = c->CardBelow) cs.push_back(c);
      for (auto it = cs.rbegin(); it != cs.rend(); ++it)
        out += ((*it)->Face() ? " " : " ~") + std::to_string((*it)->CardID());
      out += "\n";
    }
    return out;
  }
  bool checkTimerConsistent() { return game->CheckTimer().Enabled() == game->CheckTimer().HasOnTimer(); }
  // A built variation other than Except, for the selection commands.
  static int otherBuiltGame(int Except) {
    for (int n : {27, 2, 1, 3, 4, 5})
      if (n != Except && GameSet::SetupBuilt(n)) return n;
    for (int n = 0; n < GameCount; ++n)
      if (n != Except && GameSet::SetupBuilt(n)) return n;
    return -1;
  }

  FakeClock fake;
  ScopedClock clockScope{fake};
  ScopedEngineContext scoped;
  EngineContext& ctx = EngineContext::current();
  QTemporaryDir dir;
  MemorySettingsStore store;
  ScriptedUiPort ui;
  ScriptedCommandsUi cui;
  std::unique_ptr<TSessionRecords> records;
  std::unique_ptr<CommandsGameSet> game;
  std::unique_ptr<PlayCommands> cmds;
};

}  // namespace orv::test
