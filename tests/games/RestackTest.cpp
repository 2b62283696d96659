// Stacks, Cruel and Royal Family: the deals, the restack in order as one undo step,
// and Royal Family's one random redeal that ends the history.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class RestackTest : public GameTest {};

TEST_F(RestackTest, DealsTheirShapes) {
  ASSERT_TRUE(deal(33, 8));
  for (int i = 1; i <= 13; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 4);
    EXPECT_TRUE(T(i)->TopCard->Face());
    for (TCard* c = T(i)->TopCard->CardBelow; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  }
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  EXPECT_EQ(board().Rotation_Counter(), -2);
  // Cruel: the Aces up, four face-up cards a pile, a King over nothing but Kings.
  for (std::uint32_t seed : {8u, 31u, 77u, 90u}) {
    ASSERT_TRUE(deal(111, seed));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->TopCard->Rank(), 1);
    for (int i = 1; i <= 12; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 4);
      bool otherBelow = false;
      for (TCard* c = T(i)->BottomCard(); c; c = c->CardAbove()) {
        if (c->Rank() == 13) { EXPECT_FALSE(otherBelow) << "seed " << seed << " pile " << i; }
        otherBelow = otherBelow || c->Rank() != 13;
      }
    }
  }
  // Royal Family: the Kings up, no King in the tableau.
  for (std::uint32_t seed : {8u, 31u}) {
    ASSERT_TRUE(deal(84, seed));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->TopCard, card(13, i));
    for (int i = 1; i <= 12; ++i)
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_NE(c->Rank(), 13);
    EXPECT_EQ(board().Score(), -52 + 4 * board().FoundationPoints);
  }
}

TEST_F(RestackTest, CruelRestacksInOrderFourToAPileAsOneStep) {
  ASSERT_TRUE(deal(111));
  emptyAllPiles();
  TCard* a1 = put(T(1), card(2, Clubs));
  TCard* a2 = put(T(1), card(5, Hearts));
  TCard* a3 = put(T(1), card(9, Spades));
  TCard* b1 = put(T(2), card(7, Diamonds));
  TCard* b2 = put(T(2), card(3, Clubs));
  board().ClearUndo();
  const std::string before = position();
  game->Stock->Click();
  EXPECT_EQ(ids(T(1)), (std::vector<int>{a1->CardID(), a2->CardID(), a3->CardID(), b1->CardID()}));
  EXPECT_EQ(ids(T(2)), (std::vector<int>{b2->CardID()}));
  EXPECT_TRUE(game->Stock->IsEmpty());
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1) << "one undo step";
  EXPECT_EQ(position(), before);
  // Restacks have no limit.
  for (int k = 0; k < 3; ++k) game->Stock->Click();
  EXPECT_EQ(T(1)->DuzizCount(), 4);
}

TEST_F(RestackTest, CruelSendsAKingDealtOverANineUnderIt) {
  // The deal step itself on a pile: a nine, then a King dealt over it.
  ASSERT_TRUE(deal(111));
  emptyAllPiles();
  TDeck* hold = board().AddDeck();
  TDeck* park = board().AddDeck();
  put(T(1), card(9, Hearts));
  put(T(1), card(13, Spades));
  game->KingUnder(T(1), hold, park);
  EXPECT_EQ(ids(T(1)), (std::vector<int>{card(13, Spades)->CardID(), card(9, Hearts)->CardID()}));
}

TEST_F(RestackTest, StacksTurnsEachNextStockCardUpAsItRestacks) {
  ASSERT_TRUE(deal(33, 3));
  const int cards = cardsOnBoard();
  game->Stock->Click();
  EXPECT_EQ(cardsOnBoard(), cards);
  for (int i = 1; i <= 13; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 4);
    EXPECT_TRUE(T(i)->TopCard->Face());
  }
  // Pile 1's bottom card kept its face; every card dealt after it was turned up on
  // the stock before it left.
  EXPECT_FALSE(T(1)->BottomCard()->Face());
  EXPECT_TRUE(T(2)->BottomCard()->Face());
  board().Undo();
  EXPECT_EQ(board().UndoIndex, -1);
  for (int i = 1; i <= 13; ++i) EXPECT_FALSE(T(i)->BottomCard()->Face());
}

TEST_F(RestackTest, RoyalFamilyRedealsOnceAndThenCannotUndoOrSave) {
  ASSERT_TRUE(deal(84, 12));
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_EQ(board().Rotation_Number, 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  T(1)->DblClick();
  const int cards = cardsOnBoard();
  game->Stock->Click();
  EXPECT_EQ(board().Rotation_Counter(), 2);
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  EXPECT_TRUE(board().UndoList.empty());
  EXPECT_FALSE(game->CanSave);
  EXPECT_EQ(cardsOnBoard(), cards);
  for (int i = 1; i <= 12; ++i) EXPECT_LE(T(i)->DuzizCount(), 4);
  EXPECT_TRUE(game->Stock->IsEmpty());
  const std::string after = position();
  game->Stock->Click();
  EXPECT_EQ(position(), after) << "a second restack does nothing";
  // A Queen goes on a Jack of the other colour, and a Jack on a Queen.
  emptyAllPiles();
  put(T(1), card(11, Clubs));
  put(T(2), card(12, Hearts));
  put(T(3), card(11, Diamonds));
  EXPECT_TRUE(accepts(T(1), card(12, Hearts)));
  EXPECT_TRUE(accepts(T(2), card(11, Clubs)));
  EXPECT_FALSE(accepts(T(2), card(11, Diamonds)));
}

}  // namespace
}  // namespace orv::test
