// Every built variation survives random play with every card accounted for, undoes
// back to its deal and redoes to the same position.
#include "games/GameFixture.h"

#include <cstdio>

namespace orv::test {
namespace {

TEST_F(GameTest, RandomPlayUndoesToTheDealAndRedoesToTheEnd) {
  std::mt19937 rng(99);
  int undone = 0;
  ui.EmptyColumnAnswers.assign(100000, EmptyColAnswer::MoveColumn);
  for (int n : BuiltVariations()) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    for (std::uint32_t seed : {1u, 2u, 3u}) {
      ASSERT_TRUE(deal(n, seed));
      std::string dealt = position();
      const int cards = cardsOnBoard();
      // A redeal at random clears the history: undo then ends at the redealt position.
      playRandomly(rng, 60, [&] {
        if (board().UndoList.empty()) dealt = position();
      });
      // A game that ends by itself (won, or Poker's full grid under 70, which empties the
      // board) has nothing left to take back.
      if (game->Won || !game->GameDealt) continue;
      EXPECT_EQ(cardsOnBoard(), cards);
      EXPECT_FALSE(board().MoveGroupOpen);
      // A random restack empties the history: there is no way back to the deal.
      if (!game->CanSave) continue;
      const std::string played = position();
      int steps = 0;
      while (board().UndoIndex >= 0 && steps < 1000) {
        const int at = board().UndoIndex;
        board().Undo();
        ASSERT_LT(board().UndoIndex, at) << "undo step " << steps << " took nothing back";
        ++steps;
      }
      EXPECT_EQ(position(), dealt) << "seed " << seed << " after " << steps << " undo steps";
      undone += steps;
      for (int i = 0; i < steps; ++i) board().Redo();
      EXPECT_EQ(position(), played) << "seed " << seed;
    }
  }
  EXPECT_GT(undone, 1000) << "the random play should make many moves";
  std::printf("undo steps taken back: %d\n", undone);
}

}  // namespace
}  // namespace orv::test
