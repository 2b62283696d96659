// Monte Carlo and Marriages (pairs that touch in a grid, Re&Arrange) and Golf and
// Black Hole (open piles onto one central pile).
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"

namespace orv::test {
namespace {

class GridTest : public GameTest {
 protected:
  TDeck* discard() { return game->Foundation(1); }
  void clickMove(TDeck* from, TDeck* to) {
    from->Click();
    to->Click();
    if (TDeck* s = board().SelectedDeck) s->Click();
  }
  // The grid holds Cards (nil for a gap) from cell 1; the stock Stock (last on top).
  void lay(const std::vector<TCard*>& Cards, const std::vector<TCard*>& StockCards) {
    emptyAllPiles();
    for (size_t i = 0; i < Cards.size(); ++i)
      if (Cards[i]) put(T(static_cast<int>(i) + 1), Cards[i]);
    for (TCard* c : StockCards) put(game->Stock, c, false);
    board().ClearUndo();
    if (game->RedealButton) game->UpdateCompactButton();
  }
};

TEST_F(GridTest, CellsTouchInRowsColumnsAndDiagonalsOnly) {
  struct Case {
    int game, a, b;
    bool touch;
  };
  // Monte Carlo: 5 wide, Tags 101.. by tens; Marriages: 4 wide, by eights.
  const Case cases[] = {{186, 1, 2, true},  {186, 1, 6, true},  {186, 1, 7, true},   {186, 2, 6, true},
                        {186, 5, 6, false}, {186, 1, 3, false}, {186, 1, 11, false}, {186, 5, 9, true},
                        {231, 4, 5, false}, {231, 1, 5, true},  {231, 4, 7, true},   {231, 1, 6, true},
                        {231, 1, 9, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.game << ": " << c.a << "-" << c.b);
    ASSERT_TRUE(deal(c.game));
    std::vector<TCard*> cells(static_cast<size_t>(std::max(c.a, c.b)), nullptr);
    cells[static_cast<size_t>(c.a - 1)] = card(7, Clubs);
    cells[static_cast<size_t>(c.b - 1)] = card(7, Hearts);
    lay(cells, {});
    EXPECT_EQ(accepts(T(c.a), card(7, Hearts)), c.touch);
  }
  ASSERT_TRUE(deal(186));
  EXPECT_EQ(T(5)->Tag(), 105);
  EXPECT_EQ(T(6)->Tag(), 111);
  EXPECT_EQ(game->Stock->DuzizCount(), 27);
  EXPECT_EQ(game->Waste, nullptr);
  ASSERT_TRUE(deal(231));
  EXPECT_EQ(game->Stock->DuzizCount(), 36);
  EXPECT_EQ(T(16)->Tag(), 128);
}

TEST_F(GridTest, APairGoesToTheDiscardPileAndReArrangeKeepsTheOrderInOneStep) {
  ASSERT_TRUE(deal(186));
  lay({card(7, Clubs), card(7, Hearts), card(2, Spades), card(9, Diamonds), card(4, Clubs)},
      {card(1, Clubs), card(12, Spades)});
  const int score = board().Score();
  clickMove(T(2), T(1));
  EXPECT_EQ(discard()->DuzizCount(), 2);
  EXPECT_EQ(board().Score(), score + 10);
  EXPECT_TRUE(T(1)->IsEmpty() && T(2)->IsEmpty());
  board().ClearUndo();
  const std::string before = position();
  game->RedealButton->Click();
  EXPECT_EQ(ids(T(1)), std::vector<int>{card(2, Spades)->CardID()});
  EXPECT_EQ(T(2)->TopCard, card(9, Diamonds));
  EXPECT_EQ(T(3)->TopCard, card(4, Clubs));
  // The stock fills the free cells from the first one on, turned up.
  EXPECT_EQ(T(4)->TopCard, card(12, Spades));
  EXPECT_EQ(T(5)->TopCard, card(1, Clubs));
  EXPECT_TRUE(T(5)->TopCard->Face());
  EXPECT_TRUE(T(6)->IsEmpty()) << "the stock ran out";
  EXPECT_EQ(discard()->DuzizCount(), 2);
  // Nothing left to close and no stock: the button goes off; undo puts it back on.
  EXPECT_FALSE(game->RedealButton->Enabled());
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
  EXPECT_EQ(position(), before);
  EXPECT_TRUE(game->RedealButton->Enabled());
  // A pair made by a dealt stock card is not discarded.
  lay({card(7, Clubs), nullptr}, {card(7, Hearts)});
  game->RedealButton->Click();
  EXPECT_EQ(T(2)->TopCard, card(7, Hearts));
  EXPECT_TRUE(discard()->IsEmpty());
  // No gap, cards in the stock: nothing happens, the button stays on.
  std::vector<TCard*> full;
  for (int r = 1; r <= 25; ++r) full.push_back(game->CardPool[static_cast<size_t>(r)]);
  lay(full, {card(13, Spades)});
  game->RedealButton->Click();
  EXPECT_TRUE(board().UndoList.empty());
  EXPECT_TRUE(game->RedealButton->Enabled());
}

TEST_F(GridTest, WonWithEveryCardDiscarded) {
  for (int g : {186, 231}) {
    ASSERT_TRUE(deal(g));
    tick();
    EXPECT_FALSE(game->Won);
    emptyAllPiles();
    for (int k = 1; k <= 52; ++k) put(discard(), game->CardPool[static_cast<size_t>(k)]);
    tick();
    EXPECT_TRUE(game->Won);
  }
}

TEST_F(GridTest, GolfAndBlackHoleBuildTheCentralPileUpOrDownRoundTheCorner) {
  ASSERT_TRUE(deal(288));
  EXPECT_EQ(game->Stock->DuzizCount(), 16);
  EXPECT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_EQ(board().Score(), -47);
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(T(i)->DuzizCount(), 5);
  struct Case {
    int top, card;
    bool takes;
  };
  for (const Case c : {Case{1, 13, true}, Case{13, 1, true}, Case{5, 6, true}, Case{5, 4, true}, Case{5, 7, false},
                       Case{5, 5, false}}) {
    SCOPED_TRACE(testing::Message() << c.top << " <- " << c.card);
    emptyAllPiles();
    put(game->Waste, card(c.top, Clubs));
    put(T(1), card(c.card, Hearts));
    EXPECT_EQ(accepts(game->Waste, card(c.card, Hearts)), c.takes);
  }
  // A stock card goes onto the central pile whatever its rank.
  put(game->Stock, card(9, Spades), false);
  game->Stock->Click();
  EXPECT_EQ(game->Waste->TopCard, card(9, Spades));
  EXPECT_TRUE(card(9, Spades)->Face());
  // Won only with every card, the stock's too, on the central pile.
  emptyAllPiles();
  for (int k = 1; k <= 51; ++k) put(game->Waste, game->CardPool[static_cast<size_t>(k)]);
  put(game->Stock, game->CardPool[52], false);
  tick();
  EXPECT_FALSE(game->Won);
  game->Stock->Click();
  tick();
  EXPECT_TRUE(game->Won);

  ASSERT_TRUE(deal(322, 4));
  EXPECT_EQ(game->Stock, nullptr);
  ASSERT_EQ(game->Waste->DuzizCount(), 1);
  EXPECT_EQ(game->Waste->TopCard, card(1, Spades));
  EXPECT_EQ(board().Score(), -47);
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(T(i)->DuzizCount(), 3);
  // A double click offers a pile's top card to the hole.
  emptyAllPiles();
  put(game->Waste, card(1, Spades));
  put(T(3), card(13, Diamonds));
  T(3)->Click();
  T(3)->DblClick();
  EXPECT_EQ(game->Waste->TopCard, card(13, Diamonds));
}

}  // namespace
}  // namespace orv::test
