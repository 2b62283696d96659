// Pairs totalling thirteen: the pair tests, the discard and refill after a drop as one
// undo step, Kings by a click, the stocks (turned cards never pair), Five Piles' deal
// and the win.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class ThirteensTest : public GameTest {
 protected:
  TDeck* discard() { return game->Foundation(1); }
  // The stock the game refills from (Thirteens keeps it in Waste).
  TDeck* stock() { return game->GameNumber == 69 ? game->Waste : game->Stock; }
  // The tableau holds Cards (one each from pile 1), the stock Stock (last on top).
  void lay(const std::vector<TCard*>& Cards, const std::vector<TCard*>& StockCards) {
    emptyAllPiles();
    for (size_t i = 0; i < Cards.size(); ++i) put(T(static_cast<int>(i) + 1), Cards[i]);
    for (TCard* c : StockCards) put(stock(), c, false);
    board().ClearUndo();
  }
  // A double click as the pointer makes it: the first click selects the pile.
  void dbl(TDeck* d) {
    d->Click();
    d->DblClick();
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
  void clickMove(TDeck* from, TDeck* to) {
    from->Click();
    to->Click();
  }
};

TEST_F(ThirteensTest, DealsTheirShapes) {
  struct Shape {
    int game, piles, perPile, stock;
  };
  for (const Shape s : {Shape{69, 10, 1, 42}, Shape{177, 10, 1, 42}, Shape{176, 7, 0, 47}, Shape{92, 4, 5, 32},
                        Shape{93, 5, 9, 7}, Shape{148, 6, 8, 4}}) {
    SCOPED_TRACE(s.game);
    ASSERT_TRUE(deal(s.game, 5));
    EXPECT_EQ(T(1)->DeckTag, s.piles);
    for (int i = 1; i <= s.piles; ++i) {
      const int expect = s.game == 176 ? (i <= 5 ? 1 : 0) : s.perPile;
      EXPECT_EQ(T(i)->DuzizCount(), expect) << i;
      if (T(i)->TopCard) { EXPECT_TRUE(T(i)->TopCard->Face()); }
    }
    ASSERT_NE(stock(), nullptr);
    EXPECT_EQ(stock()->DuzizCount(), s.stock);
    EXPECT_FALSE(stock()->TopCard->Face());
    EXPECT_TRUE(discard()->IsEmpty());
    EXPECT_EQ(discard()->Tag(), 5);
    EXPECT_EQ(cardsOnBoard(), 52);
  }
  ASSERT_TRUE(deal(69));
  EXPECT_EQ(game->Stock, nullptr);
  ASSERT_TRUE(deal(177));
  EXPECT_EQ(game->Waste, nullptr);
}

TEST_F(ThirteensTest, PairTestsAndKings) {
  // Rank sums the tableau piles take, by game: 13 everywhere, 26 (two Kings) in 177 only.
  for (int g : {69, 177, 176, 93, 148, 92}) {
    SCOPED_TRACE(g);
    ASSERT_TRUE(deal(g));
    lay({card(6, Clubs), card(13, Hearts)}, {});
    EXPECT_TRUE(accepts(T(1), card(7, Spades)));
    EXPECT_FALSE(accepts(T(1), card(6, Spades)));
    EXPECT_EQ(accepts(T(2), card(13, Spades)), g == 177);
    // The discard pile takes a dragged King, except in Simple Addition.
    EXPECT_EQ(accepts(discard(), card(13, Spades)), g != 177);
    EXPECT_FALSE(accepts(discard(), card(12, Spades)));
    // An empty pile: only Old Friend's takes the waste's card.
    T(1)->RemoveCard(card(6, Clubs));
    if (g == 92) {
      put(game->Waste, card(4, Clubs));
      EXPECT_TRUE(accepts(T(1), card(4, Clubs)));
      EXPECT_FALSE(accepts(T(1), card(13, Hearts)));
    } else {
      EXPECT_FALSE(accepts(T(1), card(7, Spades)));
    }
  }
}

TEST_F(ThirteensTest, ThirteensDiscardsThePairAndRefillsInSlotOrderAsOneStep) {
  ASSERT_TRUE(deal(69));
  lay({card(6, Clubs), card(2, Hearts), card(7, Spades)}, {card(9, Clubs), card(4, Diamonds), card(5, Clubs)});
  clickMove(T(3), T(1));
  EXPECT_EQ(discard()->DuzizCount(), 2);
  // Pile 1 takes the stock's top card first, then pile 3 (the dropped card's pile).
  EXPECT_EQ(T(1)->TopCard, card(5, Clubs));
  EXPECT_EQ(T(3)->TopCard, card(4, Diamonds));
  EXPECT_TRUE(T(1)->TopCard->Face() && T(3)->TopCard->Face());
  // Piles 4..10 were empty and take what is left.
  EXPECT_EQ(T(4)->TopCard, card(9, Clubs));
  EXPECT_TRUE(stock()->IsEmpty());
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
  EXPECT_EQ(T(1)->TopCard, card(6, Clubs));
  EXPECT_EQ(T(3)->TopCard, card(7, Spades));
  EXPECT_EQ(stock()->DuzizCount(), 3);
  EXPECT_TRUE(discard()->IsEmpty());
  // With the stock empty the emptied piles stay empty.
  while (TCard* c = stock()->TopCard) stock()->RemoveCard(c);
  clickMove(T(3), T(1));
  EXPECT_TRUE(T(1)->IsEmpty() && T(3)->IsEmpty());
  EXPECT_EQ(T(2)->TopCard, card(2, Hearts));
}

TEST_F(ThirteensTest, KingsGoByAClickWithTheRefillInTheSameStep) {
  ASSERT_TRUE(deal(69));
  lay({card(13, Clubs), card(2, Hearts)}, {card(8, Clubs)});
  T(1)->Click();
  EXPECT_EQ(discard()->TopCard, card(13, Clubs));
  EXPECT_EQ(T(1)->TopCard, card(8, Clubs));
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
  EXPECT_EQ(T(1)->TopCard, card(13, Clubs));
  EXPECT_EQ(stock()->TopCard, card(8, Clubs));
  // A King dragged to the discard pile leaves its pile empty until the next pair.
  EXPECT_TRUE(drag(card(13, Clubs), discard()));
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_EQ(stock()->TopCard, card(8, Clubs));

  // Simple Addition: a King is not clicked away; two Kings pair.
  ASSERT_TRUE(deal(177));
  lay({card(13, Clubs), card(13, Hearts)}, {card(8, Clubs)});
  T(1)->Click();
  EXPECT_TRUE(discard()->IsEmpty());
  if (board().SelectedDeck) board().SelectedDeck->Click();
  clickMove(T(2), T(1));
  EXPECT_EQ(discard()->DuzizCount(), 2);
  EXPECT_EQ(T(1)->TopCard, card(8, Clubs));

  // Impatience, Polish Patience, Five Piles and Old Friend: a clicked King goes alone.
  for (int g : {93, 148, 176, 92}) {
    SCOPED_TRACE(g);
    ASSERT_TRUE(deal(g));
    lay({card(13, Clubs), card(3, Hearts)}, {});
    T(1)->Click();
    EXPECT_EQ(discard()->TopCard, card(13, Clubs));
    EXPECT_TRUE(T(1)->IsEmpty());
  }
}

TEST_F(ThirteensTest, ATurnedStockCardNeverPairsADroppedOneDoes) {
  for (int g : {92, 93, 148}) {
    SCOPED_TRACE(g);
    ASSERT_TRUE(deal(g));
    lay({card(8, Clubs)}, {card(6, Spades)});
    put(game->Waste, card(7, Hearts));
    game->Stock->Click();
    EXPECT_EQ(game->Waste->DuzizCount(), 2);
    EXPECT_TRUE(discard()->IsEmpty());
    // The turned Six lies on the Seven undiscarded; a Seven dropped on it pairs.
    put(T(2), card(7, Diamonds));
    clickMove(T(2), game->Waste);
    EXPECT_EQ(discard()->DuzizCount(), 2);
    EXPECT_EQ(game->Waste->TopCard, card(7, Hearts));
  }
}

TEST_F(ThirteensTest, FivePilesStockDealsFiveThenTheLastTwoBelow) {
  ASSERT_TRUE(deal(176));
  EXPECT_EQ(T(6)->VTop(), T(1)->VTop() + 200);
  EXPECT_EQ(T(6)->VLeft(), T(1)->VLeft());
  struct Case {
    int cards;
    std::vector<int> filled;
  };
  for (const Case& c : {Case{3, {1, 2, 3}}, Case{2, {6, 7}}, Case{1, {6}}, Case{6, {1, 2, 3, 4, 5}}}) {
    SCOPED_TRACE(c.cards);
    emptyAllPiles();
    std::vector<TCard*> pack;
    for (int r = 1; r <= c.cards; ++r) put(game->Stock, card(r, Clubs), false);
    game->Stock->Click();
    for (int i = 1; i <= 7; ++i) {
      const bool want = std::find(c.filled.begin(), c.filled.end(), i) != c.filled.end();
      EXPECT_EQ(!T(i)->IsEmpty(), want) << i;
      if (want) { EXPECT_TRUE(T(i)->TopCard->Face()); }
    }
    board().Undo();
    EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
    EXPECT_EQ(game->Stock->DuzizCount(), c.cards);
  }
  // A dealt card lands on a pairing card without discarding it.
  emptyAllPiles();
  put(T(1), card(6, Hearts));
  put(game->Stock, card(7, Clubs), false);
  put(game->Stock, card(7, Hearts), false);
  put(game->Stock, card(1, Hearts), false);
  game->Stock->Click();
  EXPECT_EQ(T(1)->TopCard, card(1, Hearts));
  EXPECT_TRUE(discard()->IsEmpty());
}

TEST_F(ThirteensTest, DoubleClicksPairWithTheFirstPileAndNeverTheStockOrDiscard) {
  ASSERT_TRUE(deal(93));
  // The stock (made before the tableau) shows a Seven that would pair with the Six.
  lay({card(6, Clubs), card(7, Hearts), card(4, Clubs)}, {card(7, Clubs)});
  put(game->Waste, card(5, Hearts));
  dbl(T(3));  // pairs with nothing: a Four needs a Nine
  EXPECT_TRUE(discard()->IsEmpty());
  dbl(T(1));
  EXPECT_EQ(discard()->DuzizCount(), 2);
  EXPECT_TRUE(T(1)->IsEmpty() && T(2)->IsEmpty());
  EXPECT_EQ(game->Stock->DuzizCount(), 1);

  // Old Friend: an empty pile takes the waste's card by a drop, but a double click
  // pairs, so it passes the empty pile for the one it pairs with, or leaves the card.
  ASSERT_TRUE(deal(92));
  lay({}, {});
  put(T(2), card(9, Clubs));
  put(game->Waste, card(4, Hearts));
  EXPECT_TRUE(accepts(T(1), card(4, Hearts)));
  dbl(game->Waste);
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_EQ(discard()->DuzizCount(), 2);
  put(game->Waste, card(5, Hearts));
  dbl(game->Waste);
  EXPECT_EQ(game->Waste->TopCard, card(5, Hearts));
  EXPECT_TRUE(T(1)->IsEmpty());

  ASSERT_TRUE(deal(177));
  lay({card(13, Clubs), card(5, Hearts), card(13, Spades)}, {card(2, Clubs)});
  dbl(T(3));
  EXPECT_EQ(discard()->DuzizCount(), 2);
  EXPECT_EQ(T(1)->TopCard, card(2, Clubs));
}

TEST_F(ThirteensTest, WonWithAllFiftyTwoDiscarded) {
  for (int g : {69, 177, 176, 92, 93, 148}) {
    SCOPED_TRACE(g);
    ASSERT_TRUE(deal(g));
    tick();
    EXPECT_FALSE(game->Won);
    emptyAllPiles();
    for (int i = 1; i <= 52; ++i) put(discard(), game->CardPool[static_cast<size_t>(i)]);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
