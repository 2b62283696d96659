// Adela and Herring-Bone: the middle row that starts with a Jack and builds down to the
// Ace, the Kings and Queens that follow their column's Jack, Adela's stock, the Jacks
// that Herring-Bone plays by itself, and the win on 104 cards in the rows.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using AdelaTest = GameTest;

TEST_F(AdelaTest, KingsAndQueensFollowTheirColumnsJack) {
  for (int n : {382, 383}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 5));
    emptyAllPiles();
    TCard* king = put(T(1), card(13, Hearts));
    TCard* queen = put(T(2), card(12, Hearts));
    EXPECT_FALSE(accepts(F(2), king)) << "the middle pile is empty";
    put(F(9), card(11, Spades));
    EXPECT_FALSE(accepts(F(1), king)) << "a Jack of another suit";
    EXPECT_FALSE(accepts(F(10), queen)) << "a middle pile starts with a Jack";
    put(F(10), card(11, Hearts));
    EXPECT_TRUE(accepts(F(2), king));
    EXPECT_TRUE(accepts(F(18), queen));
    EXPECT_FALSE(accepts(F(1), king));
    EXPECT_FALSE(accepts(F(17), queen));
    // The middle pile builds down in suit from the Jack to the Ace, eleven cards.
    EXPECT_FALSE(accepts(F(10), put(T(3), card(10, Spades))));
    for (int r = 10; r >= 1; --r) {
      TCard* c = put(T(4), card(r, Hearts));
      EXPECT_TRUE(accepts(F(10), c)) << r;
      T(4)->Click();
      F(10)->Click();
      ASSERT_EQ(c->HostDeck, F(10)) << r;
    }
    TCard* more = put(T(4), card(13, Hearts, 2));
    T(4)->Click();
    F(10)->Click();
    EXPECT_EQ(more->HostDeck, T(4)) << "eleven cards fill a middle pile";
    T(1)->Click();
    F(2)->Click();
    ASSERT_EQ(king->HostDeck, F(2));
    EXPECT_FALSE(accepts(F(2), more)) << "one King to a pile";
    bool action = true, clickable = false, onClick = false;
    TCard* top = F(2)->TopCard;
    F(2)->OnSelect(F(2), top, action, false, clickable, onClick);
    EXPECT_FALSE(action) << "nothing comes back from the rows";
  }
}

TEST_F(AdelaTest, BothWinOnlyWithEveryCardInTheRows) {
  for (int n : {382, 383}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 8));
    emptyAllPiles();
    for (int c = 1; c <= 8; ++c) {
      const int suit = (c - 1) % 4 + 1, pack = (c - 1) / 4 + 1;
      put(F(c), card(13, suit, pack));
      for (int r = 11; r >= 1; --r) put(F(8 + c), card(r, suit, pack));
      if (c < 8) put(F(16 + c), card(12, suit, pack));
    }
    TCard* last = put(T(1), card(12, Spades, 2));
    tick();
    EXPECT_FALSE(game->Won);
    T(1)->Click();
    F(24)->Click();
    ASSERT_EQ(last->HostDeck, F(24));
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(AdelaTest, AdelasStockDealsToEveryColumnUntilItIsEmpty) {
  ASSERT_TRUE(deal(382, 3));
  EXPECT_EQ(board().Score(), -104);
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_EQ(game->Stock->DuzizCount(), 95);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  game->Stock->Click();
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(T(i)->DuzizCount(), 2);
  while (game->Stock->TopCard) game->Stock->Click();
  const std::string emptied = position();
  game->Stock->Click();
  EXPECT_EQ(position(), emptied) << "the empty stock does nothing";
  EXPECT_EQ(T(1)->DuzizCount(), 12);
  EXPECT_EQ(T(9)->DuzizCount(), 11);
}

TEST_F(AdelaTest, HerringBonePlaysJacksToTheMiddleRowByItself) {
  ASSERT_TRUE(deal(383, 4));
  emptyAllPiles();
  TCard* king = put(T(1), card(13, Clubs));
  TCard* jack = put(T(2), card(11, Diamonds));
  TCard* wasteJack = put(game->Waste, card(11, Clubs));
  tick();
  EXPECT_EQ(jack->HostDeck, F(9));
  EXPECT_EQ(wasteJack->HostDeck, F(10));
  EXPECT_EQ(king->HostDeck, T(1)) << "Kings wait for the player";
  // A column emptied by a play is refilled from the waste.
  TCard* refill = put(game->Waste, card(5, Hearts));
  T(1)->Click();
  F(2)->Click();
  ASSERT_EQ(king->HostDeck, F(2));
  EXPECT_EQ(T(1)->TopCard, refill);
}

}  // namespace
}  // namespace orv::test
