// Colonel and Kaiser Bill: which cards a row blocks, what each pile takes by the rows of
// both piles, the Aces that start foundations by themselves, runs offered by their top.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class RowBlockedTest : public GameTest {
 protected:
  bool available(TDeck* d) {
    bool action = false, clickable = false, onClick = false;
    TCard* top = d->TopCard;
    d->OnSelect(d, top, action, false, clickable, onClick);
    return action;
  }
};

TEST_F(RowBlockedTest, ColonelAvailabilityAndWhatEachPileTakes) {
  ASSERT_TRUE(deal(306, 3));
  EXPECT_EQ(board().Score(), -104);
  EXPECT_EQ(game->Stock->DuzizCount(), 68);
  // Piles before foundations: pile 1 is number 4 (waste, stock, then the tableau).
  EXPECT_EQ(T(1)->DeckID(), 3);
  EXPECT_EQ(F(1)->DeckID(), 39);
  emptyAllPiles();
  // Column 1: piles 1, 13, 25.  Column 2: 2, 14, 26.  Column 3: 3, 15, 27.
  put(T(1), card(7, Hearts, 2));
  put(T(13), card(6, Hearts, 2));
  put(T(25), card(9, Clubs, 2));
  put(T(26), card(5, Hearts, 2));  // column 2 row 3; row 2 of column 2 empty
  put(T(2), card(8, Spades, 2));   // row 1 over a gap: available though row 3 holds a card
  put(game->Waste, card(6, Hearts));
  put(T(15), card(2, Diamonds));   // column 3 row 2 over a gap in row 3
  struct Case {
    const char* what;
    bool got, want;
  };
  const Case cases[] = {
      {"row 1 blocked by row 2", available(T(1)), false},
      {"row 2 blocked by row 3", available(T(13)), false},
      {"row 3 always", available(T(25)), true},
      {"row 1 over a gap in row 2", available(T(2)), true},
      {"blocked pile takes from directly below", accepts(T(1), card(6, Hearts, 2)), true},
      {"blocked pile refuses the waste", accepts(T(1), card(6, Hearts)), false},
      {"row-3 gap below a card takes row 3", accepts(T(27), card(9, Clubs, 2)), true},
      {"row-3 gap takes the waste", accepts(T(27), card(6, Hearts)), true},
      {"row-3 gap refuses row 1", accepts(T(27), card(8, Spades, 2)), false},
      {"row-2 gap under an empty pile takes nothing", accepts(T(16), card(9, Clubs, 2)), false},
      {"row-1 gap takes row 3", accepts(T(4), card(9, Clubs, 2)), true},
      {"row-1 gap takes the waste", accepts(T(4), card(6, Hearts)), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  // A card from another column's row 2 is refused too.
  game->Waste->RemoveCard(card(6, Hearts));
  put(T(14), card(6, Hearts));
  EXPECT_FALSE(accepts(T(1), card(6, Hearts))) << "row 2 of another column";
  // Once row 3 of its column is empty, the Six below leaves for the blocked pile.
  T(25)->RemoveCard(card(9, Clubs, 2));
  card(9, Clubs, 2)->Hide();
  EXPECT_TRUE(available(T(13)));
  T(13)->Click();
  T(1)->Click();
  EXPECT_EQ(T(1)->TopCard, card(6, Hearts, 2));
}

TEST_F(RowBlockedTest, ColonelAcesFromTheLastPileFirstThenTheWasteAndBlockedCardsStay) {
  ASSERT_TRUE(deal(306, 3));
  emptyAllPiles();
  put(T(36), card(1, Spades));
  put(T(1), card(1, Hearts));  // row 1, nothing below: available
  put(game->Waste, card(1, Clubs));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Spades)) << "pile 36 before pile 1";
  EXPECT_EQ(game->Waste->TopCard, card(1, Clubs)) << "the waste waits while the tableau had an Ace";
  tick();
  EXPECT_EQ(F(2)->TopCard, card(1, Hearts));
  tick();
  EXPECT_EQ(F(3)->TopCard, card(1, Clubs));
  // A blocked Ace stays, by tick and by double click.
  put(T(5), card(1, Diamonds));
  put(T(17), card(9, Diamonds));
  tick();
  EXPECT_EQ(T(5)->TopCard, card(1, Diamonds));
  put(F(1), card(2, Spades));
  put(T(6), card(3, Spades));
  put(T(18), card(9, Clubs));
  T(6)->OnDoubleSelect(T(6));
  EXPECT_EQ(T(6)->TopCard, card(3, Spades)) << "a blocked card is not sent up by a double click";
  T(18)->RemoveCard(card(9, Clubs));
  T(6)->OnDoubleSelect(T(6));
  EXPECT_EQ(F(1)->TopCard, card(3, Spades));
}

TEST_F(RowBlockedTest, KaiserBillAcesWaitForTheirColumnAndRunsMoveFromTheCardThatFits) {
  ASSERT_TRUE(deal(378, 4));
  EXPECT_EQ(board().Score(), -104);
  EXPECT_EQ(game->Stock->DuzizCount(), 77);
  EXPECT_EQ(F(1)->Tag(), 7);
  // The stock deals 27, 27 and then 23 cards, the last to piles 1..23.
  game->AutoPlayOff = 1;
  game->Stock->Click();
  game->Stock->Click();
  const int left = game->Stock->DuzizCount();
  EXPECT_EQ(left, 23);
  std::vector<int> before(28);
  for (int p = 1; p <= 27; ++p) before[p] = T(p)->DuzizCount();
  game->Stock->Click();
  for (int p = 1; p <= 27; ++p) EXPECT_EQ(T(p)->DuzizCount(), before[p] + (p <= 23 ? 1 : 0)) << p;

  emptyAllPiles();
  put(T(1), card(1, Hearts));
  put(T(10), card(9, Clubs));
  put(T(19), card(9, Spades));
  tick();
  EXPECT_EQ(T(1)->TopCard, card(1, Hearts)) << "both piles below hold cards";
  T(10)->RemoveCard(card(9, Clubs));
  tick();
  EXPECT_EQ(T(1)->TopCard, card(1, Hearts)) << "row 3 still holds a card";
  T(19)->RemoveCard(card(9, Spades));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Hearts)) << "free now, with Autoplay off too";

  // A run 9 8 7 of Clubs offered to a 9 of Clubs' pile: the 8 fits, so 8 and 7 move.
  put(T(2), card(9, Clubs));
  put(T(2), card(8, Clubs));
  put(T(2), card(7, Clubs));
  put(T(3), card(9, Clubs, 2));
  TCard* offered = card(7, Clubs);
  bool action = false;
  T(3)->OnAddWithRule(T(3), offered, action, false);
  EXPECT_TRUE(action);
  EXPECT_EQ(offered, card(8, Clubs));
  T(2)->Click();
  T(3)->Click();
  EXPECT_EQ(T(3)->DuzizCount(), 3);
  EXPECT_EQ(T(3)->TopCard, card(7, Clubs));
  EXPECT_EQ(T(2)->TopCard, card(9, Clubs));
  EXPECT_FALSE(accepts(T(4), card(7, Clubs))) << "an empty pile takes nothing from the player";
}

}  // namespace
}  // namespace orv::test
