// Reserve, frame and own-rule games: the frame's deal, Egyptian Pyramid's empty piles,
// Batsford's King reserve, Seven Devils' reserve that feeds only the foundations, Harp's
// runs resting on Kings, Blind Patience's runs played through open piles, and Napoleon
// the Great's redeals.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using ReserveFrameTest = GameTest;

TEST_F(ReserveFrameTest, DealsFollowTheirShapes) {
  ASSERT_TRUE(deal(4, 3));
  for (int i = 1; i <= 12; ++i) {
    TDeck* frame = game->SlotAt(181, i);
    ASSERT_EQ(frame->DuzizCount(), 1);
    EXPECT_TRUE(frame->TopCard->Face());
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 92);
  EXPECT_FALSE(game->Stock->TopCard->Face());
  EXPECT_EQ(F(1)->CardVal(), 2);
  EXPECT_EQ(F(5)->VLeft(), 310);
  EXPECT_EQ(F(5)->VTop(), 280);

  ASSERT_TRUE(deal(212, 3));
  ASSERT_EQ(R(1)->DuzizCount(), 7);
  for (int k = 1; k <= 7; ++k) EXPECT_TRUE(R(1)->CardAt(k)->Face());
  EXPECT_EQ(game->Stock->DuzizCount(), 69);

  for (int n : {320, 321}) {
    ASSERT_TRUE(deal(n, 3));
    for (int i = 1; i <= 10; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 4);
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(T(i)->CardAt(k)->Face(), n == 321 && k == 1) << n << " pile " << i;
    }
    EXPECT_EQ(game->Stock->DuzizCount(), 64);
  }

  ASSERT_TRUE(deal(318, 3));
  for (int f = 1; f <= 8; ++f) {
    ASSERT_EQ(F(f)->DuzizCount(), 1);
    EXPECT_EQ(F(f)->TopCard->Rank(), 1);
  }
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(T(i)->DuzizCount(), 8);
  EXPECT_EQ(board().Score(), -64);
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_TRUE(game->Stock->IsEmpty());
}

TEST_F(ReserveFrameTest, ReservesTakeAndGiveWhatTheirGamesAllow) {
  // Egyptian Pyramid: an empty pile takes the waste's card, not another pile's.
  ASSERT_TRUE(deal(21, 3));
  emptyAllPiles();
  put(T(2), card(5, Hearts));
  put(game->Waste, card(6, Clubs));
  EXPECT_FALSE(accepts(T(1), card(5, Hearts)));
  EXPECT_TRUE(accepts(T(1), card(6, Clubs)));

  // Batsford: three Kings at most, a fourth once one has left.
  ASSERT_TRUE(deal(154, 3));
  emptyAllPiles();
  EXPECT_FALSE(accepts(R(1), put(T(1), card(12, Spades))));
  for (int s = 1; s <= 3; ++s) {
    put(T(s + 1), card(13, s));
    T(s + 1)->Click();
    R(1)->Click();
  }
  ASSERT_EQ(R(1)->DuzizCount(), 3);
  put(T(5), card(13, Spades));
  EXPECT_FALSE(accepts(R(1), card(13, Spades)));
  R(1)->Click();
  T(6)->Click();
  ASSERT_EQ(T(6)->TopCard, card(13, Hearts)) << "a reserve King goes to an empty pile";
  EXPECT_TRUE(accepts(R(1), card(13, Spades)));

  // A King that carries a run stays on the tableau: the reserve holds lone Kings.
  ASSERT_TRUE(deal(154, 3));
  emptyAllPiles();
  for (TCard* c : {card(13, Clubs), card(12, Hearts)}) board().BringToFront(put(T(1), c));
  board().BringToFront(put(T(2), card(13, Diamonds)));
  ASSERT_TRUE(canLift(card(13, Clubs)));
  EXPECT_FALSE(drag(card(13, Clubs), R(1)));
  EXPECT_TRUE(R(1)->IsEmpty());
  EXPECT_EQ(T(1)->DuzizCount(), 2);
  EXPECT_TRUE(drag(card(13, Diamonds), R(1)));
  T(1)->Click();
  R(1)->Click();
  EXPECT_EQ(R(1)->DuzizCount(), 1) << "a click offers the Queen on top, which is refused";

  // Seven Devils: the reserve's card goes to a foundation, never to the tableau.
  ASSERT_TRUE(deal(212, 3));
  emptyAllPiles();
  put(R(1), card(1, Spades));
  put(T(1), card(2, Hearts));
  put(R(1), card(1, Clubs));
  EXPECT_FALSE(accepts(T(1), card(1, Clubs)));
  EXPECT_FALSE(canDrop(card(1, Clubs), T(1)));
  EXPECT_FALSE(accepts(T(2), card(1, Clubs)));
  R(1)->Click();
  R(1)->DblClick();
  EXPECT_EQ(F(1)->TopCard, card(1, Clubs));
  EXPECT_FALSE(accepts(R(1), card(2, Hearts)));
}

TEST_F(ReserveFrameTest, HarpRunsRestOnKings) {
  ASSERT_TRUE(deal(285, 3));
  emptyAllPiles();
  put(T(1), card(1, Hearts));
  put(T(2), card(13, Spades));
  EXPECT_FALSE(accepts(T(1), card(13, Spades))) << "no King on an Ace";
  put(T(2), card(12, Hearts));
  put(T(2), card(11, Clubs));
  put(T(3), card(4, Clubs), false);
  put(T(3), card(9, Diamonds));
  put(T(3), card(8, Spades));
  // A run resting on a King goes to an empty pile from the King; one resting on
  // something else does not.
  T(2)->Click();
  T(4)->Click();
  ASSERT_EQ(T(4)->DuzizCount(), 3);
  EXPECT_EQ(T(4)->BottomCard(), card(13, Spades));
  EXPECT_FALSE(accepts(T(5), card(8, Spades)));
  // A drag of two or more cards is taken at a King.
  EXPECT_TRUE(canLift(card(13, Spades)));
  EXPECT_FALSE(canLift(card(12, Hearts)));
  EXPECT_TRUE(canLift(card(11, Clubs)));
  EXPECT_FALSE(canLift(card(9, Diamonds)));
  // A single card continuing a started pile is taken.
  put(T(6), card(10, Hearts));
  EXPECT_TRUE(accepts(T(4), card(10, Hearts)));
}

TEST_F(ReserveFrameTest, BlindPatienceMovesRunsThroughOpenPiles) {
  for (int open : {2, 1}) {
    SCOPED_TRACE(open);
    ASSERT_TRUE(deal(320, 3));
    emptyAllPiles();
    put(T(1), card(10, Spades));
    put(T(2), card(9, Hearts));
    put(T(2), card(8, Clubs));
    put(T(2), card(7, Diamonds));
    // Every other pile shows a face-up card, except the open ones.
    for (int i = 3; i <= 10; ++i) put(T(i), card(i - 1, Spades, 2), i - 2 > open);
    if (open == 2) {
      const std::string before = position();
      T(2)->Click();
      T(1)->Click();
      ASSERT_EQ(T(1)->DuzizCount(), 4);
      EXPECT_EQ(T(1)->TopCard, card(7, Diamonds));
      EXPECT_TRUE(T(2)->IsEmpty());
      board().Undo();
      EXPECT_EQ(position(), before) << "one undo step";
    } else {
      EXPECT_FALSE(accepts(T(1), card(7, Diamonds)));
    }
  }
  // A click on a face-down top card turns it.
  ASSERT_TRUE(deal(320, 3));
  TCard* top = T(4)->TopCard;
  ASSERT_FALSE(top->Face());
  T(4)->Click();
  EXPECT_TRUE(top->Face());
  EXPECT_EQ(board().SelectedDeck, nullptr);
}

TEST_F(ReserveFrameTest, NapoleonTheGreatRedealsSevenTimes) {
  ASSERT_TRUE(deal(318, 3));
  const std::string dealt = position();
  const int counter = board().Rotation_Counter();
  game->Stock->Click();
  for (int i = 1; i <= 12; ++i) ASSERT_EQ(T(i)->DuzizCount(), 8);
  EXPECT_NE(position(), dealt);
  EXPECT_EQ(board().Rotation_Counter(), counter + 1);
  board().Undo();
  EXPECT_EQ(position(), dealt);
  EXPECT_EQ(board().Rotation_Counter(), counter);
  for (int k = 0; k < 7; ++k) game->Stock->Click();
  EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  const std::string last = position();
  const int steps = board().UndoIndex;
  game->Stock->Click();
  EXPECT_EQ(position(), last);
  EXPECT_EQ(board().UndoIndex, steps);
  board().Undo();
  EXPECT_EQ(game->Stock->ShowEmpty(), 3) << "the look follows the count back";
}

}  // namespace
}  // namespace orv::test
