// Snapshots: a copy of the history that the game can return to, again and again.
#include "SessionRecordsFixture.h"

namespace orv::test {
namespace {

using SnapshotTest = SessionRecordsTest;

TEST_F(SnapshotTest, RestoringReturnsToTheSnapshotEveryTimeAndKeepsItsRedo) {
  ASSERT_TRUE(deal(108));
  TBoard& b = game->Board();
  EXPECT_FALSE(game->RestoreSnapshot());  // none taken yet
  firstMove();
  moves(3);
  const std::string beforeUndo = position();
  ASSERT_TRUE(b.Undo());
  const std::string snap = position();
  const int index = b.UndoIndex;
  game->MakeSnapshot();
  ASSERT_TRUE(b.Undo());
  moves(4);  // a different future: the old redo tail is gone from the history
  ASSERT_NE(position(), snap);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(game->RestoreSnapshot());
    EXPECT_EQ(position(), snap);
    EXPECT_EQ(b.UndoIndex, index);
    EXPECT_FALSE(b.MoveInProgress);
    EXPECT_FALSE(b.SuppressAnimation);
  }
  // The move undone before the snapshot can be redone after restoring it.
  ASSERT_TRUE(b.Redo());
  EXPECT_EQ(position(), beforeUndo);
}

TEST_F(SnapshotTest, ASnapshotBeforeTheFirstMoveReturnsToTheDealAndANewGameDropsIt) {
  ASSERT_TRUE(deal(108));
  const std::string dealt = position();
  game->MakeSnapshot();
  firstMove();
  moves(2);
  ASSERT_TRUE(game->RestoreSnapshot());
  EXPECT_EQ(position(), dealt);
  EXPECT_EQ(game->Board().UndoIndex, -1);
  ASSERT_TRUE(deal(108));
  EXPECT_FALSE(game->SnapshotMade);
  EXPECT_FALSE(game->RestoreSnapshot());
}

}  // namespace
}  // namespace orv::test
