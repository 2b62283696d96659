// The Ace-up and King-down games with open foundations: the rows' new-suit rule, the
// refills (Chequers' reserve, Picture Patience's waste), Algerian's stock, Cicely's
// tableau, and automatic play by each row's own rule.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class OpenFoundationTest : public GameTest {
 protected:
  TDeck* up(int i) { return game->Foundation(i); }
  TDeck* down(int i) { return game->Reserve(i); }
  TDeck* reserve(int i) { return game->UpDownReserve(i); }

  void customGame(int base, int foundationBuild) {
    TCustomGameRules rules;
    rules.BaseGame = base;
    rules.TableauBuild = GameRules(base)->TableauBuild;
    rules.EmptyTableau = GameRules(base)->EmptyTableau;
    rules.GroupMove = GameRules(base)->GroupMove;
    rules.FoundationBuild = foundationBuild;
    game->Custom[0] = rules;
  }
};

TEST_F(OpenFoundationTest, EachRowStartsASuitOnce) {
  // Chequers' own handlers (also game 312's), Picture Patience's and Algerian's by the
  // rows' kit; Devil's Bridge keeps the builder's, so a suit may start twice there.
  for (int n : {324, 348, 364, 232}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(T(1), card(1, Hearts));
    put(T(2), card(1, Hearts, 2));
    put(T(3), card(13, Spades));
    put(T(4), card(13, Spades, 2));
    EXPECT_TRUE(accepts(up(1), card(1, Hearts)));
    EXPECT_FALSE(accepts(up(1), card(13, Spades)));
    EXPECT_TRUE(accepts(down(2), card(13, Spades)));
    EXPECT_FALSE(accepts(down(2), card(1, Hearts)));
    put(up(3), card(1, Hearts));
    put(down(4), card(13, Spades));
    const bool twice = n == 232;
    EXPECT_EQ(accepts(up(1), card(1, Hearts, 2)), twice);
    EXPECT_EQ(accepts(down(2), card(13, Spades, 2)), twice);
    put(T(5), card(2, Hearts));
    EXPECT_TRUE(accepts(up(3), card(2, Hearts)));
    EXPECT_FALSE(accepts(up(3), card(13, Spades, 2)));
  }
  // A full pile takes nothing more.
  ASSERT_TRUE(deal(324));
  emptyAllPiles();
  for (int r = 1; r <= 13; ++r) put(up(1), card(r, Clubs));
  put(T(1), card(1, Clubs, 2));
  EXPECT_FALSE(accepts(up(1), card(1, Clubs, 2)));
}

TEST_F(OpenFoundationTest, AcesRowTakesEveryFittingCardKingsRowOnlySafeOnes) {
  // The tableau builds in suit both ways, which clears the Ace row's safe-only flag
  // and leaves the King row's.
  for (int n : {324, 364}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    EXPECT_FALSE(up(1)->Wait);
    EXPECT_TRUE(down(1)->Wait);
  }
  // Devil's Bridge and Picture Patience with Autoplay off: no Ace or King moves.
  for (int n : {232, 348}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(T(1), card(1, Hearts));
    put(T(2), card(13, Hearts));
    game->AutoPlayOff = 1;
    tick();
    EXPECT_TRUE(up(1)->IsEmpty());
    EXPECT_TRUE(down(1)->IsEmpty());
    game->AutoPlayOff = 0;
    tick();
    EXPECT_EQ(up(1)->TopCard, card(1, Hearts));
    EXPECT_EQ(down(1)->TopCard, card(13, Hearts));
  }
}

TEST_F(OpenFoundationTest, ChequersRefillsEmptyFansFromItsReserveOnTheNextTick) {
  ASSERT_TRUE(deal(324));
  game->AutoPlayOff = 1;
  emptyAllPiles();
  for (int r = 5; r <= 8; ++r) put(game->Stock, card(r, Spades), false);
  for (int i = 1; i <= 25; ++i)
    if (i != 3 && i != 7) put(T(i), card(i % 13 + 1, Hearts, i > 13 ? 2 : 1));
  tick();
  EXPECT_EQ(T(3)->TopCard, card(8, Spades));
  EXPECT_EQ(T(7)->TopCard, card(7, Spades));
  EXPECT_TRUE(T(3)->TopCard->Face());
  EXPECT_EQ(game->Stock->DuzizCount(), 2);
  board().Undo();
  EXPECT_TRUE(T(7)->IsEmpty());
  // With the reserve used up, an empty fan takes any card.
  while (game->Stock->TopCard) game->Stock->RemoveCard(game->Stock->TopCard);
  tick();
  EXPECT_TRUE(accepts(T(7), T(1)->TopCard));
}

TEST_F(OpenFoundationTest, PicturePatienceRefillsAnEmptiedPileAtOnce) {
  ASSERT_TRUE(deal(348));
  emptyAllPiles();
  put(up(1), card(1, Hearts));
  put(T(4), card(2, Hearts));
  put(T(5), card(3, Hearts));
  put(game->Stock, card(9, Clubs), false);
  put(game->Waste, card(10, Clubs));
  // From the waste first, then from the stock.
  T(4)->Click();
  up(1)->Click();
  EXPECT_EQ(T(4)->TopCard, card(10, Clubs));
  T(5)->Click();
  up(1)->Click();
  EXPECT_EQ(T(5)->TopCard, card(9, Clubs));
  EXPECT_TRUE(T(5)->TopCard->Face());
  board().Undo();
  EXPECT_EQ(T(5)->TopCard, card(3, Hearts));
  EXPECT_EQ(game->Stock->TopCard, card(9, Clubs));
}

TEST_F(OpenFoundationTest, AlgeriansStockFeedsTheReservesThenTheTableau) {
  ASSERT_TRUE(deal(364, 21));
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(reserve(i)->DuzizCount(), 4);
  for (int click = 1; click <= 5; ++click) {
    game->Stock->Click();
    for (int i = 1; i <= 6; ++i) ASSERT_EQ(reserve(i)->DuzizCount(), 4 + 2 * click);
  }
  std::vector<int> tableau;
  for (int i = 1; i <= 8; ++i) tableau.push_back(T(i)->DuzizCount());
  game->Stock->Click();
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(reserve(i)->DuzizCount(), i <= 4 ? 15 : 14) << i;
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), tableau[static_cast<size_t>(i - 1)] + 1);
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  board().Undo();
  EXPECT_EQ(game->Stock->DuzizCount(), 12) << "the click is one step";
}

TEST_F(OpenFoundationTest, AlgerianPlaysByEachRowsOwnRule) {
  // A custom Algerian building up by alternate colours: the Ace row's automatic play
  // must not put a two of Clubs on the Ace of Clubs.
  customGame(364, 130);
  ASSERT_TRUE(deal(1000));
  emptyAllPiles();
  put(up(1), card(1, Clubs));
  put(T(1), card(2, Clubs));
  tick();
  EXPECT_EQ(T(1)->TopCard, card(2, Clubs));
  put(T(2), card(2, Hearts));
  tick();
  EXPECT_EQ(up(1)->TopCard, card(2, Hearts));
}

TEST_F(OpenFoundationTest, AutomaticPlayTakesTheCopyOfTheGamesOwnOrder) {
  // Both copies of the next card lie open, one on a tableau pile and one on a reserve.
  // Algerian plays from the tableau before the reserves, Tournament from the reserves
  // first; the other copy stays for the next card of the row, in either row.
  struct Case {
    int Game;
    bool TableauFirst;
  };
  for (const Case& g : {Case{364, true}, Case{175, false}}) {
    SCOPED_TRACE(g.Game);
    ASSERT_TRUE(deal(g.Game));
    emptyAllPiles();
    put(up(1), card(1, Clubs));
    put(reserve(1), card(2, Clubs, 2));
    put(T(1), card(2, Clubs));
    put(down(1), card(13, Hearts));
    put(reserve(2), card(12, Hearts, 2));
    put(T(2), card(12, Hearts));
    up(1)->Wait = down(1)->Wait = false;
    tick();
    EXPECT_EQ(up(1)->TopCard, card(2, Clubs, g.TableauFirst ? 1 : 2));
    EXPECT_EQ(down(1)->TopCard, card(12, Hearts, g.TableauFirst ? 1 : 2));
    EXPECT_EQ(T(1)->IsEmpty(), g.TableauFirst);
    EXPECT_EQ(reserve(2)->IsEmpty(), !g.TableauFirst);
  }
}

TEST_F(OpenFoundationTest, CicelysTableauRefusesFoundationCards) {
  ASSERT_TRUE(deal(325));
  emptyAllPiles();
  put(up(1), card(1, Hearts));
  put(up(1), card(2, Hearts));
  put(T(1), card(3, Hearts));
  put(T(2), card(4, Clubs));
  EXPECT_FALSE(accepts(T(1), card(2, Hearts)));
  put(T(3), card(4, Hearts));
  EXPECT_TRUE(accepts(T(1), card(4, Hearts)));
  EXPECT_FALSE(accepts(reserve(1), card(2, Hearts))) << "nor does a reserve take one";
  // The stock deals four to each tableau pile.
  for (int k = 1; k <= 24; ++k) put(game->Stock, card((k - 1) % 13 + 1, Diamonds, k > 13 ? 2 : 1), false);
  game->Stock->Click();
  EXPECT_EQ(T(1)->DuzizCount(), 5);
  EXPECT_EQ(T(6)->DuzizCount(), 4);
}

TEST_F(OpenFoundationTest, CicelysReservesTakeOneCardNeverADraggedRun) {
  // With empty tableau piles a run may be dragged from pile to pile, but a reserve
  // holds a single card: the run's lower card is refused there, its top card taken.
  ASSERT_TRUE(deal(325));
  emptyAllPiles();
  for (TCard* c : {card(9, Spades), card(6, Hearts), card(5, Hearts)}) board().BringToFront(put(T(1), c));
  ASSERT_TRUE(canLift(card(6, Hearts)));
  EXPECT_FALSE(drag(card(6, Hearts), reserve(1)));
  EXPECT_TRUE(reserve(1)->IsEmpty());
  EXPECT_EQ(T(1)->DuzizCount(), 3);
  EXPECT_TRUE(drag(card(6, Hearts), T(2))) << "the same run goes to an empty tableau pile";
  EXPECT_TRUE(drag(card(5, Hearts), reserve(1)));
  EXPECT_EQ(reserve(1)->DuzizCount(), 1);
}

}  // namespace
}  // namespace orv::test
