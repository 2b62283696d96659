// How a game ends: an emptied board is never won, whatever check handler is still
// running, and a won game's time stops at the winning move, not after the celebration.
#include "tests/session/PlayCommandsFixture.h"

#include <cmath>

namespace orv::test {
namespace {

constexpr int FreeCell = 32;

class GameEndTest : public PlayCommandsTest {};

TEST_F(GameEndTest, AnEmptiedBoardIsNeverWon) {
  // FreeCell dealt, the demonstration started (Ctrl+D), Select Game (Ctrl+F2) with Yes
  // to leave the demonstration, and Cancel in the selection dialog.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(deal(FreeCell));
    ASSERT_TRUE(game->CheckTimer().HasOnTimer());
    ASSERT_TRUE(cmds->RunDemo1Click());
    cui.Warnings = {{true, false}};
    cui.Choices = {TGameChoice{}};  // Cancel
    EXPECT_FALSE(cmds->Game_MIClick());
    ASSERT_EQ(game->GameDealt, 0) << "leaving the demonstration empties the board";
    EXPECT_TRUE(checkTimerConsistent());
    // What the message loop would do over the next seconds.
    for (int tick = 0; tick < 30; ++tick)
      if (game->CheckTimer().Enabled()) game->CheckTimer().Fire();
    // And a check handler that still calls in finds nothing to win.
    game->GameWon();
    EXPECT_FALSE(game->Won);
    EXPECT_EQ(game->Boxes, 0) << "no won-game box";
    EXPECT_EQ(stat(FreeCell).Won, 0);
    EXPECT_EQ(cui.Flashes, 0);
    EXPECT_TRUE(cui.Sounds.filter(QStringLiteral("PLYWIN")).isEmpty());
  }
  EXPECT_TRUE(log().empty()) << "nothing was played, nothing is logged";
}

TEST_F(GameEndTest, AWonGamesTimeStopsAtTheWinningMove) {
  ASSERT_TRUE(deal(Klondike));
  firstMove();
  const QDateTime started = board().StartTime;
  // Won 65 seconds of play later.
  fake.advance(65000);
  game->GameWon();
  ASSERT_TRUE(game->Won);
  EXPECT_EQ(game->Boxes, 1);
  EXPECT_EQ(cui.Flashes, 8) << "the celebration ran";
  EXPECT_EQ(started.msecsTo(board().EndTime), 65000);
  const std::vector<LogRecord> l = log();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l.back().Result, 1);
  EXPECT_EQ(std::llround(l.back().ElapsedTime * 86400000.0), 65000);
  EXPECT_EQ(std::llround(stat(Klondike).BestTime * 86400000.0), 65000);
  EXPECT_EQ(std::llround(stat(Klondike).SessionBestTime * 86400000.0), 65000);
}

}  // namespace
}  // namespace orv::test
