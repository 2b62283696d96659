// Close-up and covering games: which cards cover or pair, the close-up of the line as
// one undo step, the score through undo and redo, Empire's reach, waste and stock, and
// the winning counts.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class CloseUpTest : public GameTest {
 protected:
  // The line holds Cards from position 1; every other card lies on the discard pile.
  void line(const std::vector<TCard*>& Cards) {
    emptyAllPiles();
    for (size_t i = 0; i < Cards.size(); ++i) put(T(static_cast<int>(i) + 1), Cards[i]);
    const int pool = game->BaseGameNumber == 271 ? 40 : 52;
    for (int k = 1, n = 0; k <= 52 && n < pool; ++k) {
      TCard* c = game->CardPool[static_cast<size_t>(k)];
      if (game->BaseGameNumber == 271 && c->Rank() > 10) continue;
      ++n;
      if (!c->HostDeck) put(game->Waste, c);
    }
    board().ClearUndo();
    // The score as play would have left it: five points a discarded card.
    board().SetScore(5 * game->Waste->DuzizCount() - pool);
  }
  std::vector<TCard*> lineNow() {
    std::vector<TCard*> out;
    for (int i = 1; i <= T(1)->DeckTag && T(i)->TopCard; ++i) out.push_back(T(i)->TopCard);
    return out;
  }
  void clickMove(TDeck* from, TDeck* to) {
    from->Click();
    to->Click();
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
  void dbl(TDeck* d) {
    d->Click();
    d->DblClick();
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
  int undoSteps() {
    int n = 0;
    while (board().UndoIndex >= 0 && n < 100) {
      board().Undo();
      ++n;
    }
    return n;
  }
};

TEST_F(CloseUpTest, AccordionCoversOneOrThreePlacesLeftAndClosesUpInOneStep) {
  ASSERT_TRUE(deal(63));
  EXPECT_TRUE(game->Waste->IsEmpty());
  EXPECT_EQ(board().Score(), -52);
  // 5C 9H 7D 2C 9S 4H: 2C matches 5C three places left (suit); 9S matches 9H only two
  // places left.
  const std::vector<TCard*> cards{card(5, Clubs), card(9, Hearts), card(7, Diamonds),
                                  card(2, Clubs), card(9, Spades), card(4, Hearts)};
  line(cards);
  EXPECT_TRUE(accepts(T(1), card(2, Clubs)));    // three places
  EXPECT_FALSE(accepts(T(3), card(9, Spades)));  // two places, rank matches
  EXPECT_FALSE(accepts(T(2), card(7, Diamonds)));  // one place, no match
  // A card at position 2 or 3 goes one place left only.
  clickMove(T(5), T(3));
  EXPECT_EQ(lineNow(), cards) << "two places is not a move";
  const std::string before = position();
  clickMove(T(4), T(1));
  EXPECT_EQ(lineNow(), (std::vector<TCard*>{card(2, Clubs), card(9, Hearts), card(7, Diamonds), card(9, Spades),
                                            card(4, Hearts)}));
  EXPECT_EQ(game->Waste->TopCard, card(5, Clubs));
  const int laid = 5 * 46 - 52;
  EXPECT_EQ(board().Score(), laid + 5);
  EXPECT_TRUE(T(6)->IsEmpty());
  EXPECT_EQ(undoSteps(), 1) << "the cover and the close-up are one step";
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().Score(), laid);
  board().Redo();
  EXPECT_EQ(board().Score(), laid + 5);
  // Double clicks: 9S matches neither 7D (one left) nor 2C (three left); 9H has no card
  // three left; 4H matches 9H three left.
  dbl(T(4));
  EXPECT_EQ(lineNow().size(), 5u);
  dbl(T(2));
  EXPECT_EQ(lineNow().size(), 5u);
  dbl(T(5));
  EXPECT_EQ(lineNow(), (std::vector<TCard*>{card(2, Clubs), card(4, Hearts), card(7, Diamonds), card(9, Spades)}));
}

TEST_F(CloseUpTest, RoyalMarriageKeepsItsEndsAndDiscardsBetweenMatches) {
  ASSERT_TRUE(deal(178, 9));
  EXPECT_EQ(T(1)->TopCard, card(12, Hearts));
  EXPECT_EQ(T(52)->TopCard, card(13, Hearts));
  auto select = [&](TDeck* d, bool clicked) {
    bool action = false, clickable = false, onClick = false;
    TCard* c = d->TopCard;
    d->OnSelect(d, c, action, clicked, clickable, onClick);
    return std::pair{action, onClick};
  };
  // QH 5C 8D 5S 3S 9D 2D KH: 8D lies between two Fives; the pair 5S-3S lies between 8D
  // and 9D; the pair 3S-9D between 5S and 2D does not.
  line({card(12, Hearts), card(5, Clubs), card(8, Diamonds), card(5, Spades), card(3, Spades), card(9, Diamonds),
        card(2, Diamonds), card(13, Hearts)});
  EXPECT_FALSE(select(T(1), false).first);
  EXPECT_FALSE(select(T(8), false).first);
  EXPECT_TRUE(select(T(3), false).second);
  EXPECT_FALSE(select(T(2), false).second);
  EXPECT_TRUE(accepts(T(4), card(3, Spades)));
  EXPECT_FALSE(accepts(T(5), card(9, Diamonds)));
  EXPECT_FALSE(accepts(T(7), card(13, Hearts))) << "the King of Hearts is never discarded";
  // The single discard by a click.
  const int laid = 5 * 44 - 52;
  T(3)->Click();
  EXPECT_EQ(game->Waste->TopCard, card(8, Diamonds));
  EXPECT_EQ(board().Score(), laid + 5);
  // Back one step, and the pair 5S-3S by a double click on 3S (its left neighbour).
  board().Undo();
  EXPECT_EQ(board().Score(), laid);
  dbl(T(5));
  EXPECT_EQ(lineNow(), (std::vector<TCard*>{card(12, Hearts), card(5, Clubs), card(8, Diamonds), card(9, Diamonds),
                                            card(2, Diamonds), card(13, Hearts)}));
  EXPECT_EQ(board().Score(), laid + 10);
  // Undo and redo of a pair discard keep the score with the discard pile.
  board().Undo();
  EXPECT_EQ(board().Score(), laid);
  board().Redo();
  EXPECT_EQ(board().Score(), laid + 10);
  // The single discard as the stuck test asks it, through the discard pile.
  EXPECT_FALSE(accepts(game->Waste, card(8, Diamonds)));
  EXPECT_TRUE(accepts(game->Waste, card(9, Diamonds)));  // between 8D and 2D
  // Won at 50.
  line({card(12, Hearts), card(13, Hearts)});
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(CloseUpTest, TotalPairDiscardsNeighboursWithAnEvenSum) {
  ASSERT_TRUE(deal(271));
  EXPECT_EQ(cardsOnBoard(), 40);
  EXPECT_EQ(board().Score(), -40);
  for (int i = 1; i <= 40; ++i) EXPECT_LE(T(i)->TopCard->Rank(), 10);
  line({card(1, Clubs), card(5, Hearts), card(2, Spades), card(1, Hearts), card(10, Clubs)});
  EXPECT_TRUE(accepts(T(1), card(5, Hearts)));
  EXPECT_FALSE(accepts(T(3), card(1, Hearts)));  // Ace and Two: odd
  EXPECT_FALSE(accepts(T(1), card(2, Spades)));  // not neighbours
  // The first pile's double click tries its right neighbour.
  dbl(T(1));
  const int laid = 5 * 35 - 40;
  EXPECT_EQ(lineNow(), (std::vector<TCard*>{card(2, Spades), card(1, Hearts), card(10, Clubs)}));
  EXPECT_EQ(board().Score(), laid + 10);
  EXPECT_FALSE(accepts(game->Waste, card(2, Spades)));
  // The last occupied pile tries its left neighbour: Ten and Ace are odd.
  dbl(T(3));
  EXPECT_EQ(lineNow().size(), 3u);
  board().Undo();
  EXPECT_EQ(board().Score(), laid);
  board().Redo();
  EXPECT_EQ(board().Score(), laid + 10);
  emptyAllPiles();
  for (int k = 1; k <= 52; ++k)
    if (game->CardPool[static_cast<size_t>(k)]->Rank() <= 10) put(game->Waste, game->CardPool[static_cast<size_t>(k)]);
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(CloseUpTest, ADoubleClickPairsWithTheRightNeighbourWhenTheLeftOneDoesNot) {
  // A card past the first place whose left neighbour does not pair with it takes its
  // right neighbour, as a drag onto that neighbour would.
  struct Case {
    int Game;
    std::vector<TCard*> Line;
    int Clicked;
    std::vector<TCard*> After;
  };
  const std::vector<Case> cases = {
      // Two and Ace are odd; Two and Four even.
      {271, {card(1, Clubs), card(2, Spades), card(4, Hearts), card(10, Clubs)}, 2, {card(1, Clubs), card(10, Clubs)}},
      // 8D-5S lies between 5C and 3S, no match; 5S-3S between 8D and 9D, a match.
      {178,
       {card(12, Hearts), card(5, Clubs), card(8, Diamonds), card(5, Spades), card(3, Spades), card(9, Diamonds),
        card(13, Hearts)},
       4,
       {card(12, Hearts), card(5, Clubs), card(8, Diamonds), card(9, Diamonds), card(13, Hearts)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Game);
    ASSERT_TRUE(deal(c.Game));
    line(c.Line);
    const int score = board().Score();
    dbl(T(c.Clicked));
    EXPECT_EQ(lineNow(), c.After);
    EXPECT_EQ(board().Score(), score + 10);
    // The right neighbour takes it, as it would a drop.
    board().Undo();
    ASSERT_EQ(lineNow(), c.Line);
    EXPECT_TRUE(accepts(T(c.Clicked + 1), T(c.Clicked)->TopCard));
  }
}

TEST_F(CloseUpTest, EmpireReachesThroughEmptyCellsOnly) {
  ASSERT_TRUE(deal(380));
  TDeck* discard = game->SinglePiles[4];
  EXPECT_EQ(discard->DuzizCount(), 34);
  EXPECT_EQ(game->Stock->DuzizCount(), 3);
  EXPECT_EQ(board().Score(), -18);
  EXPECT_EQ(T(7)->Tag(), 12);
  // Empty the grid, then lay cards where each case needs them.
  auto clear = [&] {
    for (int i = 1; i <= 15; ++i)
      while (TCard* c = T(i)->TopCard) T(i)->RemoveCard(c);
  };
  struct Case {
    int a, b;                // cells (1..15)
    std::vector<int> full;   // other cells holding a card
    bool reach;
  };
  const Case cases[] = {{1, 2, {}, true},   {1, 7, {}, true},        {2, 6, {}, true},   {1, 6, {}, true},
                        {1, 4, {}, true},   {1, 4, {2}, false},      {1, 4, {3}, false}, {1, 11, {}, true},
                        {1, 11, {6}, false}, {1, 12, {}, false},     {1, 8, {}, false},  {5, 11, {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << "-" << c.b);
    clear();
    put(T(c.a), card(4, Clubs));
    put(T(c.b), card(4, Hearts));
    for (int f : c.full) put(T(f), card(f, Spades));
    EXPECT_EQ(game->Empire_CellsReach(T(c.a), T(c.b)), c.reach);
    EXPECT_EQ(accepts(T(c.a), card(4, Hearts)), c.reach);
  }
  // A cover: the covered card goes to the discard pile, one step, score kept through undo.
  clear();
  put(T(1), card(4, Clubs));
  put(T(2), card(4, Hearts));
  board().ClearUndo();
  const int laid = 5 * (discard->DuzizCount() - 34) - 18;
  board().SetScore(laid);
  clickMove(T(2), T(1));
  EXPECT_EQ(T(1)->TopCard, card(4, Hearts));
  EXPECT_TRUE(T(2)->IsEmpty());
  EXPECT_EQ(discard->TopCard, card(4, Clubs));
  EXPECT_EQ(board().Score(), laid + 5);
  board().Undo();
  EXPECT_EQ(board().Score(), laid) << "an undone discard takes its points back";
  EXPECT_EQ(board().UndoIndex, -1);
  board().Redo();
  EXPECT_EQ(board().Score(), laid + 5);
}

TEST_F(CloseUpTest, EmpireStockDealsOnlyIntoAGapAndTheWasteCardGoesFirst) {
  ASSERT_TRUE(deal(380));
  auto stockAnswer = [&] {
    bool action = true, clickable = false, onClick = false;
    TCard* c = game->Stock->TopCard;
    game->Stock->OnSelect(game->Stock, c, action, false, clickable, onClick);
    return std::tuple{action, clickable, onClick};
  };
  // Every cell full: the stock does nothing and the stuck test does not count it.
  EXPECT_EQ(stockAnswer(), std::make_tuple(false, false, false));
  game->Stock->Click();
  EXPECT_TRUE(game->Waste->IsEmpty());
  // With a gap the stock deals.
  for (int i = 1; i <= 15; ++i) {
    while (TCard* c = T(i)->TopCard) T(i)->RemoveCard(c);
  }
  put(T(1), card(4, Clubs));
  EXPECT_EQ(std::get<1>(stockAnswer()), true);
  game->Stock->Click();
  ASSERT_TRUE(game->Waste->TopCard);
  EXPECT_TRUE(game->Waste->TopCard->Face());
  // With a card on the waste no cell card may be taken, and no second deal.
  bool action = true, clickable = true, onClick = true;
  TCard* c = T(1)->TopCard;
  T(1)->OnSelect(T(1), c, action, false, clickable, onClick);
  EXPECT_FALSE(action || clickable || onClick);
  EXPECT_EQ(std::get<1>(stockAnswer()), false);
  EXPECT_FALSE(accepts(T(1), game->Waste->TopCard));
  EXPECT_TRUE(accepts(T(2), game->Waste->TopCard));
  // Won at 51 on the discard pile.
  emptyAllPiles();
  for (int k = 1; k <= 51; ++k) put(game->SinglePiles[4], game->CardPool[static_cast<size_t>(k)]);
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(CloseUpTest, EmpireIsStuckWithEveryCellFullAndNoCoverWhateverTheStockHolds) {
  ASSERT_TRUE(deal(380));
  // Suits in a pattern no two touching cells share, every rank apart from its
  // neighbours: no cover anywhere.
  const int suits[3][5] = {{Clubs, Hearts, Clubs, Hearts, Clubs},
                           {Diamonds, Spades, Diamonds, Spades, Diamonds},
                           {Clubs, Hearts, Clubs, Hearts, Clubs}};
  for (int i = 1; i <= 15; ++i) {
    while (TCard* c = T(i)->TopCard) T(i)->RemoveCard(c);
    put(T(i), card((i - 1) % 13 + 1, suits[(i - 1) / 5][(i - 1) % 5]));
  }
  ASSERT_GT(game->Stock->DuzizCount(), 0);
  ASSERT_TRUE(game->Waste->IsEmpty());
  EXPECT_TRUE(game->CheckStuck()) << "a stock that cannot deal is no move";
  // With a gap the stock deals, so the position is not stuck.
  T(8)->RemoveCard(T(8)->TopCard);
  EXPECT_FALSE(game->CheckStuck());
}

TEST_F(CloseUpTest, AccordionWonWithOneCardLeftAndStuckWithoutAMatch) {
  ASSERT_TRUE(deal(63));
  line({card(5, Clubs), card(9, Hearts)});
  tick();
  EXPECT_FALSE(game->Won);
  EXPECT_TRUE(game->YouAreStuck);
  line({card(5, Clubs)});
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
