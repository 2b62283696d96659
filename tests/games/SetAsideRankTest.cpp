// Kings and Aces, Queens and Jacks and Floradora: the pool laid out by rank, what plays
// by itself and when, the Queen piles and foundations that end at the Jack, the King
// pile of Floradora and its win at 96 cards.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class SetAsideRankTest : public GameTest {
 protected:
  int foundationCards() {
    int n = 0;
    for (int i = 1; i <= 8; ++i) n += F(i)->DuzizCount();
    return n;
  }
};

TEST_F(SetAsideRankTest, KingsAndAcesLaysOutAcesAndKingsAndScores) {
  ASSERT_TRUE(deal(316, 3));
  const int suits[4] = {Clubs, Diamonds, Hearts, Spades};
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(F(k)->TopCard, card(1, suits[(k - 1) % 4], (k - 1) / 4 + 1));
    EXPECT_EQ(R(k)->TopCard, card(13, suits[(k - 1) % 4], (k - 1) / 4 + 1));
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 88);
  EXPECT_EQ(board().Score(), -64);
  ASSERT_TRUE(deal(352, 3));
  EXPECT_EQ(board().Score(), -104);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(R(k)->TopCard, card(12, suits[(k - 1) % 4], (k - 1) / 4 + 1));
  EXPECT_EQ(game->Stock->DuzizCount(), 96);
  EXPECT_EQ(foundationCards(), 0);
  ASSERT_TRUE(deal(200, 3));
  EXPECT_EQ(board().Score(), -104);
}

TEST_F(SetAsideRankTest, KingsAndAcesPlaysTheKingPilesOffOnlyOnceStockAndWasteAreUsedUp) {
  ASSERT_TRUE(deal(316, 3));
  emptyAllPiles();
  put(F(1), card(1, Clubs));
  put(R(1), card(13, Clubs));
  put(R(1), card(2, Clubs));
  put(game->Waste, card(9, Hearts));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 1) << "the waste still holds a card";
  game->Waste->RemoveCard(card(9, Hearts));
  put(game->Stock, card(9, Hearts), false);
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 1) << "the stock still holds a card";
  game->Stock->RemoveCard(card(9, Hearts));
  card(9, Hearts)->Hide();
  put(R(2), card(3, Clubs));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(2, Clubs)) << "one card a tick, with Autoplay off too";
  EXPECT_EQ(R(2)->TopCard, card(3, Clubs));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(3, Clubs));
  // A foundation's top card may be taken back, never its Ace.
  bool action = false, clickable = false, onClick = false;
  TCard* top = F(1)->TopCard;
  F(1)->OnSelect(F(1), top, action, false, clickable, onClick);
  EXPECT_TRUE(action);
  top = F(2)->TopCard;
  put(F(2), card(1, Diamonds));
  top = F(2)->TopCard;
  F(2)->OnSelect(F(2), top, action, false, clickable, onClick);
  EXPECT_FALSE(action);
}

TEST_F(SetAsideRankTest, QueensAndJacksFoundationsRunFromTheKingToTheJack) {
  ASSERT_TRUE(deal(352, 3));
  emptyAllPiles();
  put(R(1), card(12, Spades));
  put(R(2), card(12, Hearts));
  put(R(2), card(11, Hearts));
  put(game->Waste, card(13, Spades));
  // The player cannot start a foundation; the King goes up by itself at the next tick.
  EXPECT_FALSE(accepts(F(1), card(13, Spades)));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(13, Spades));
  // King, Ace .. Jack: twelve cards and no more.
  for (int r = 1; r <= 10; ++r) put(F(1), card(r, Spades));
  put(game->Waste, card(11, Spades, 2));
  EXPECT_TRUE(accepts(F(1), card(11, Spades, 2)));
  EXPECT_TRUE(F(1)->MoveCard(card(11, Spades, 2)));
  EXPECT_EQ(F(1)->DuzizCount(), 12);
  EXPECT_FALSE(F(1)->MoveCard(card(12, Spades))) << "a foundation ends at the Jack";
  // A Queen never leaves its pile; a card never passes between Queen piles.
  bool action = true, clickable = false, onClick = false;
  TCard* q = R(1)->TopCard;
  R(1)->OnSelect(R(1), q, action, false, clickable, onClick);
  EXPECT_FALSE(action);
  TCard* j = R(2)->TopCard;
  R(2)->OnSelect(R(2), j, action, false, clickable, onClick);
  EXPECT_TRUE(action);
  put(R(3), card(12, Hearts, 2));
  EXPECT_FALSE(accepts(R(3), card(11, Hearts))) << "from another Queen pile";
  put(game->Waste, card(11, Hearts, 2));
  EXPECT_TRUE(accepts(R(3), card(11, Hearts, 2)));
  // Nor between foundations.
  put(F(2), card(13, Hearts));
  put(F(3), card(13, Hearts, 2));
  put(F(3), card(1, Hearts, 2));
  EXPECT_FALSE(accepts(F(2), card(1, Hearts, 2)));
}

TEST_F(SetAsideRankTest, FloradoraSendsKingsToTheirPileAndIsWonAtNinetySix) {
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    ASSERT_TRUE(deal(200, seed));
    for (int i = 1; i <= 6; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 6);
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_NE(c->Rank(), 13) << "seed " << seed;
    }
    for (TCard* c = game->SinglePiles[3]->TopCard; c; c = c->CardBelow) EXPECT_EQ(c->Rank(), 13);
    EXPECT_EQ(cardsOnBoard(), 104);
  }
  emptyAllPiles();
  put(game->Waste, card(13, Hearts));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(game->SinglePiles[3]->TopCard, card(13, Hearts));
  // Eight foundations Ace .. Queen, the last Queen on the tableau: won when it is up.
  for (int f = 1; f <= 8; ++f)
    for (int r = 1; r <= 12; ++r)
      put(r == 12 && f == 8 ? T(1) : F(f), card(r, (f - 1) % 4 + 1, (f - 1) / 4 + 1));
  EXPECT_EQ(F(8)->DuzizCount(), 11);
  tick();
  EXPECT_FALSE(game->Won);
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(foundationCards(), 96);
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
