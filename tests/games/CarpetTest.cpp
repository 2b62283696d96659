// Single-card tableau games: what an empty pile takes, the Aces that go up whatever
// Autoplay says, the waste's double click, Tam O'Shanter's stock and foundations, and
// Vague's foundations started by any card of a new suit and its refills.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class CarpetTest : public GameTest {
 protected:
  void dbl(TDeck* d) {
    d->Click();
    d->DblClick();
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
};

TEST_F(CarpetTest, EmptyPilesTakeOnlyFromTheWasteAndAcesGoUpByThemselves) {
  for (int g : {17, 188}) {
    SCOPED_TRACE(g);
    ASSERT_TRUE(deal(g, 6));
    const int piles = g == 17 ? 20 : 15;
    EXPECT_EQ(T(1)->DeckTag, piles);
    EXPECT_EQ(game->Stock->DuzizCount(), 52 - piles);
    EXPECT_EQ(T(piles)->Tag(), 10 + piles);
    clear();
    put(T(1), card(5, Clubs));
    put(game->Waste, card(9, Hearts));
    EXPECT_FALSE(accepts(T(2), card(5, Clubs))) << "no tableau-to-tableau move";
    EXPECT_TRUE(accepts(T(2), card(9, Hearts)));
    EXPECT_FALSE(accepts(T(1), card(9, Hearts)));
    // The waste's double click: nothing fits and no pile is empty: nothing happens.
    for (int i = 2; i <= piles; ++i) put(T(i), i <= 13 ? card(i, Spades) : card(i - 11, Diamonds));
    dbl(game->Waste);
    EXPECT_EQ(game->Waste->TopCard, card(9, Hearts));
    // With a pile emptied the card goes there.
    T(3)->RemoveCard(T(3)->TopCard);
    dbl(game->Waste);
    EXPECT_EQ(T(3)->TopCard, card(9, Hearts));
    // Aces go up on the tick with Autoplay off, from the tableau and the waste.
    game->AutoPlayOff = 1;
    put(T(3), card(1, Diamonds));
    put(game->Waste, card(1, Hearts));
    put(game->Waste, card(2, Hearts));
    put(T(4), card(2, Diamonds));
    tick();
    int aces = 0, cards = 0;
    for (int i = 1; i <= 4; ++i) {
      aces += F(i)->TopCard && F(i)->BottomCard()->Rank() == 1;
      cards += F(i)->DuzizCount();
    }
    EXPECT_EQ(aces, 1) << "the waste's Ace lies under a Two";
    EXPECT_EQ(cards, 1) << "only Aces play by themselves";
  }
}

TEST_F(CarpetTest, TamOShanterDealsFourAndItsFoundationsTakeNothingByHandWhenEmpty) {
  ASSERT_TRUE(deal(359));
  for (int i = 1; i <= 4; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 1);
    EXPECT_TRUE(T(i)->TopCard->Face());
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 48);
  game->Stock->Click();
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(T(i)->DuzizCount(), 2);
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1);
  clear();
  put(T(1), card(1, Clubs));
  put(T(2), card(2, Hearts));
  EXPECT_FALSE(accepts(F(1), card(1, Clubs)));
  put(F(2), card(12, Spades));
  put(T(3), card(13, Hearts));
  EXPECT_TRUE(accepts(F(2), card(13, Hearts)));
  put(F(2), card(13, Hearts));
  EXPECT_FALSE(accepts(F(2), card(1, Clubs))) << "a King ends the foundation";
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Clubs));
  EXPECT_EQ(T(2)->TopCard, card(2, Hearts)) << "only Aces go up by themselves";
}

TEST_F(CarpetTest, VagueStartsAFoundationWithAnyRankOfANewSuitAndRefillsFromTheStock) {
  ASSERT_TRUE(deal(134));
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_EQ(game->Stock->DuzizCount(), 34);
  clear();
  put(T(1), card(7, Hearts));
  put(T(2), card(3, Hearts));
  put(game->Stock, card(10, Clubs), false);
  EXPECT_TRUE(accepts(F(3), card(7, Hearts)));
  T(1)->Click();
  F(3)->Click();
  EXPECT_EQ(F(3)->TopCard, card(7, Hearts));
  // The emptied pile takes the stock's card face up.
  EXPECT_EQ(T(1)->TopCard, card(10, Clubs));
  EXPECT_TRUE(T(1)->TopCard->Face());
  EXPECT_FALSE(accepts(F(1), card(3, Hearts))) << "one foundation to a suit";
  // Seven up to King, Ace, then to Six: thirteen cards.
  for (int r : {8, 9, 10, 11, 12, 13, 1, 2, 3, 4, 5, 6}) {
    put(T(7), card(r, Hearts));
    ASSERT_TRUE(accepts(F(3), card(r, Hearts))) << r;
    put(F(3), card(r, Hearts));
  }
  EXPECT_EQ(F(3)->DuzizCount(), 13);
  EXPECT_FALSE(accepts(F(3), card(7, Hearts)));
  // With the stock empty an emptied pile stays empty and takes nothing.
  put(T(5), card(4, Spades));
  dbl(T(5));
  EXPECT_EQ(F(1)->TopCard, card(4, Spades));
  EXPECT_TRUE(T(5)->IsEmpty());
  EXPECT_FALSE(accepts(T(5), card(10, Clubs)));
  // Nothing moves by itself.
  put(T(6), card(1, Diamonds));
  tick();
  EXPECT_EQ(T(6)->TopCard, card(1, Diamonds));
}

}  // namespace
}  // namespace orv::test
