// Tower of Pisa: one suit of nine cards, moves onto any higher card, a score that counts
// only exact pairs, and the win only for the nine in order on one pile.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class TowerOfPisaTest : public GameTest {};

TEST_F(TowerOfPisaTest, DealsNineCardsOfOneSuit) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    ASSERT_TRUE(deal(251, seed));
    EXPECT_EQ(board().Score(), -9) << "even with ordered pairs in the deal";
    const int suit = T(1)->TopCard->Suit();
    for (int i = 1; i <= 3; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 3);
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) {
        EXPECT_EQ(c->Suit(), suit);
        EXPECT_TRUE(c->Rank() >= 2 && c->Rank() <= 10);
        EXPECT_TRUE(c->Face());
      }
    }
  }
}

TEST_F(TowerOfPisaTest, ScoresExactPairsAndWinsOnlyInOrder) {
  ASSERT_TRUE(deal(251, 9));
  const int s = T(1)->TopCard->Suit();
  emptyAllPiles();
  board().ClearUndo();
  put(T(1), card(10, s));
  put(T(2), card(8, s));
  for (int r = 7; r >= 2; --r) put(T(3), card(r, s));
  put(T(3), card(9, s));  // out of order on top
  EXPECT_TRUE(accepts(T(1), card(8, s))) << "an Eight onto a Ten";
  EXPECT_TRUE(accepts(T(1), card(9, s)));
  EXPECT_FALSE(accepts(T(2), card(9, s))) << "never onto a lower card";
  T(2)->Click();
  T(1)->Click();
  EXPECT_EQ(T(1)->TopCard, card(8, s));
  ASSERT_TRUE(T(2)->IsEmpty());
  tick();
  const int fp = board().FoundationPoints;
  EXPECT_EQ(board().Score(), 5 * fp - 9) << "Eight on Ten counts nothing; Two to Seven make five pairs";
  T(3)->Click();
  T(2)->Click();
  EXPECT_EQ(T(2)->TopCard, card(9, s)) << "any card goes into an empty pile";
  board().Undo();
  EXPECT_EQ(T(3)->TopCard, card(9, s));
  EXPECT_EQ(board().Score(), 5 * fp - 9) << "rescored after the Undo";
  // Nine cards on one pile in the wrong order: not won.
  emptyAllPiles();
  put(T(1), card(10, s));
  put(T(1), card(8, s));
  put(T(1), card(9, s));
  for (int r = 7; r >= 2; --r) put(T(1), card(r, s));
  tick();
  EXPECT_FALSE(game->Won);
  emptyAllPiles();
  for (int r = 10; r >= 2; --r) put(T(1), card(r, s));
  tick();
  EXPECT_EQ(board().Score(), 8 * board().FoundationPoints - 9);
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
