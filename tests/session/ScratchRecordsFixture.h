#pragma once

// What the session fixtures share: a game set of type G with records on a scratch data
// folder and an in-memory settings store, a scripted UI and a test engine context.
// Deriving fixtures call start() once their own members (a fake clock, say) stand.

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "session/records/LogProc.h"
#include "games/GameSet.h"
#include "platform/SettingsStore.h"
#include "session/Accounting.h"
#include "session/SessionRecords.h"
#include "session/records/RecordFiles.h"
#include "support/BoardPosition.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace orv::test {

template <class G>
class ScratchRecordsFixture : public ::testing::Test {
 public:
  ScratchRecordsFixture() {
    ctx.MoveSpeed = 7;
    EXPECT_TRUE(dir.isValid());
  }

  TSettingsEnvironment env() const {
    TSettingsEnvironment e;
    e.ProgramFolder = dir.path() + QStringLiteral("/program/");
    return e;
  }

  // Start-up: read every record, attach them to a fresh session.
  void start() {
    game.reset();
    records = std::make_unique<TSessionRecords>(TRecordPaths::InFolder(dir.path()));
    records->LoadAll(store, env(), TodayAsDays());
    game = std::make_unique<G>(ui);
    game->AttachRecords(*records);
    game->Board().WarnEnabled = false;
  }

  TBoard& board() { return game->Board(); }
  // The first action of a stock-and-waste game: a click on the stock.
  void firstMove() {
    ASSERT_NE(game->Stock, nullptr);
    game->Stock->Click();
    ASSERT_EQ(game->Board().GameStarted(), 1);
  }
  std::vector<LogRecord> log() const {
    return ReadLogRecords(records->Paths.Log).value_or(std::vector<LogRecord>{});
  }
  GameStatRecord& stat(int n) { return records->Players.Players[0].Records[static_cast<size_t>(n)]; }
  // Every pile in creation order with its cards bottom up (face down marked ~).
  std::string position() const { return BoardPosition(game->Board()); }

  ScopedEngineContext scoped;
  EngineContext& ctx = EngineContext::current();
  QTemporaryDir dir;
  MemorySettingsStore store;
  ScriptedUiPort ui;
  std::unique_ptr<TSessionRecords> records;
  std::unique_ptr<G> game;
};

}  // namespace orv::test
