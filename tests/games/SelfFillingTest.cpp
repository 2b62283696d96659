// Games whose empty tableau piles fill themselves: Turncoats waits a tick for a pile
// whose next card is an Ace, Trusty Twelve refills within the move and is won when the
// stock runs out, King Solomon's Cave refills three cards a tick and redeals the lot.
#include "games/GameFixture.h"

#include <tuple>

namespace orv::test {
namespace {

using SelfFillingTest = GameTest;

TEST_F(SelfFillingTest, TurncoatsFillsAnEmptyPileAfterSendingAnAceUp) {
  ASSERT_TRUE(deal(12, 3));
  emptyAllPiles();
  for (int i = 2; i <= 12; ++i) put(T(i), card(i <= 10 ? i + 1 : 13, i % 2 ? Hearts : Spades));
  put(game->Stock, card(5, Diamonds), false);
  put(game->Stock, card(1, Clubs), false);
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Clubs));
  EXPECT_TRUE(T(1)->IsEmpty()) << "the pile waits for the next tick";
  tick();
  EXPECT_EQ(T(1)->TopCard, card(5, Diamonds));
  EXPECT_TRUE(card(5, Diamonds)->Face());
  // With the stock empty an emptied pile stays empty and refuses every card.
  T(1)->RemoveCard(card(5, Diamonds));
  tick();
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_FALSE(accepts(T(1), T(2)->TopCard));
  // A click on the stock does nothing.
  put(game->Stock, card(9, Diamonds), false);
  const std::string before = position();
  game->Stock->Click();
  EXPECT_EQ(position(), before);
}

TEST_F(SelfFillingTest, TrustyTwelveBuildsDownWithoutKingsAndPastNoAce) {
  ASSERT_TRUE(deal(234, 3));
  emptyAllPiles();
  put(T(1), card(5, Spades));
  put(T(2), card(4, Hearts));
  put(T(3), card(1, Clubs));
  put(T(4), card(13, Diamonds));
  put(T(5), card(2, Diamonds));
  EXPECT_TRUE(accepts(T(1), card(4, Hearts)));
  EXPECT_FALSE(accepts(T(2), card(5, Spades)));
  EXPECT_FALSE(accepts(T(3), card(13, Diamonds))) << "no King, and nothing onto an Ace";
  EXPECT_FALSE(accepts(T(3), card(2, Diamonds)));
  EXPECT_FALSE(accepts(T(6), card(4, Hearts))) << "an empty pile takes nothing";
  // A double click sends the card to the first other pile that takes it.
  T(2)->Click();
  T(2)->DblClick();
  EXPECT_EQ(T(1)->TopCard, card(4, Hearts));
}

TEST_F(SelfFillingTest, TrustyTwelveIsWonWhenTheStockRunsOut) {
  for (auto [n, piles, final] : {std::tuple{234, 12, 148}, std::tuple{235, 9, 163}}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 3));
    EXPECT_EQ(game->GroupCount(GameSession::TableauSlots), piles);
    // The piles score as foundations: every card from the stock adds five.
    bool first = true;
    while (game->Stock->TopCard) {
      const std::string before = position();
      TCard* next = game->Stock->TopCard;
      T(2)->MoveCard(T(1)->TopCard);
      EXPECT_EQ(T(1)->TopCard, next) << "refilled from the stock";
      EXPECT_TRUE(next->Face());
      if (first) {
        board().Undo();
        EXPECT_EQ(position(), before) << "the refill is part of the move";
        board().Redo();
        first = false;
      }
      tick();
      EXPECT_EQ(game->Won, game->Stock->IsEmpty());
    }
    EXPECT_TRUE(game->Won);
    EXPECT_EQ(board().Score(), final);
  }
}

TEST_F(SelfFillingTest, KingSolomonsCaveRefillsThreeCardsAsOneStep) {
  ASSERT_TRUE(deal(102, 3));
  EXPECT_EQ(board().Rotation_Counter(), -2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  emptyAllPiles();
  for (int i = 2; i <= 12; ++i) put(T(i), card(i <= 10 ? i + 1 : 13, i % 2 ? Hearts : Spades));
  for (int r : {9, 8, 7, 6, 5}) put(game->Stock, card(r, Diamonds), false);
  put(game->Waste, card(4, Clubs));
  put(game->Waste, card(3, Clubs));
  const std::string before = position();
  const int undoAt = board().UndoIndex;
  tick();
  ASSERT_EQ(T(1)->DuzizCount(), 3);
  EXPECT_EQ(T(1)->CardAt(3), card(3, Clubs)) << "the waste first";
  EXPECT_EQ(T(1)->CardAt(2), card(4, Clubs));
  EXPECT_EQ(T(1)->TopCard, card(5, Diamonds));
  EXPECT_TRUE(card(5, Diamonds)->Face());
  board().Undo();
  EXPECT_EQ(board().UndoIndex, undoAt);
  EXPECT_EQ(position(), before);
  // With nothing left to refill from, the pile stays empty and the history still.
  emptyAllPiles();
  for (int i = 2; i <= 12; ++i) put(T(i), card(i <= 10 ? i + 1 : 13, i % 2 ? Hearts : Spades));
  const int at = board().UndoIndex;
  tick();
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_EQ(board().UndoIndex, at);
  EXPECT_TRUE(accepts(T(1), T(2)->TopCard));
}

TEST_F(SelfFillingTest, KingSolomonsCaveRedealGathersAndDealsThreeEach) {
  ASSERT_TRUE(deal(102, 3));
  while (game->Stock->TopCard) game->Stock->Click();
  const int onTable = 104 - [&] {
    int n = 0;
    for (int i = 1; i <= 8; ++i) n += F(i)->DuzizCount();
    return n;
  }();
  const std::string before = position();
  // Gathered: piles 12 to 1 from their tops, then the waste; dealt from the top.
  std::vector<TCard*> order;
  for (int i = 12; i >= 1; --i)
    for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) order.push_back(c);
  for (TCard* c = game->Waste->TopCard; c; c = c->CardBelow) order.push_back(c);
  game->Stock->Click();  // the empty stock
  EXPECT_TRUE(game->Waste->IsEmpty());
  int k = static_cast<int>(order.size()) - 1;
  for (int i = 1; i <= 12; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 3) << i;
    for (int j = 1; j <= 3; ++j) {
      TCard* c = T(i)->CardAt(4 - j);
      EXPECT_EQ(c, order[static_cast<size_t>(k--)]) << "pile " << i << " card " << j;
      EXPECT_TRUE(c->Face());
    }
  }
  EXPECT_EQ(game->Stock->DuzizCount(), onTable - 36);
  EXPECT_EQ(board().Rotation_Counter(), -2) << "unlimited passes are not counted";
  board().Undo();
  EXPECT_EQ(position(), before) << "one undo step";
}

}  // namespace
}  // namespace orv::test
