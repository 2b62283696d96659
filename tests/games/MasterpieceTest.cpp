// Masterpiece, Stay-at-home and Favorite: the deals, the foundations' direction fixed
// by the first build (and reopened by undoing it), the rows, and Masterpiece's reserve.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

class MasterpieceTest : public GameTest {
 protected:
  // Masterpiece with only the four Aces up and the given cards on the rows.
  void aces() {
    ASSERT_TRUE(deal(121));
    emptyAllPiles();
    for (int i = 1; i <= 4; ++i) put(F(i), card(1, i));
    board().ClearUndo();
  }
  bool canLiftReserve() {
    bool action = false, clickable = false, onClick = false;
    TCard* top = R(1)->TopCard;
    R(1)->OnSelect(R(1), top, action, false, clickable, onClick);
    return action;
  }
  bool drop(TDeck* from, TDeck* to) {
    TCard* c = from->TopCard;
    from->Click();
    to->Click();
    if (TDeck* s = board().SelectedDeck) s->Click();
    return c->HostDeck == to;
  }
};

TEST_F(MasterpieceTest, DealsTheirShapes) {
  ASSERT_TRUE(deal(121, 17));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(F(i)->TopCard->Rank(), 1);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(T(i)->DuzizCount(), i <= 2 ? 4 : 5) << i;
  EXPECT_TRUE(R(1)->IsEmpty());
  EXPECT_EQ(F(1)->Rule, &RuleUpOrDownInSuit);
  for (int n : {122, 124})
    for (std::uint32_t seed : {5u, 600u}) {
      SCOPED_TRACE(n);
      ASSERT_TRUE(deal(n, seed));
      const int base = F(1)->TopCard->Rank();
      EXPECT_EQ(game->FoundationBase, base);
      for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(F(i)->DuzizCount(), 1);
        EXPECT_EQ(F(i)->TopCard->Rank(), base);
        EXPECT_EQ(F(i)->CardVal(), base);
      }
      int cards = 0;
      for (int i = 1; i <= 10; ++i) cards += T(i)->DuzizCount();
      EXPECT_EQ(cards, 48);
      // Stay-at-home's last eight cards go to rows 3-10, Favorite's skip rows 3 and 4.
      EXPECT_EQ(T(1)->DuzizCount(), n == 122 ? 4 : 5);
      EXPECT_EQ(T(3)->DuzizCount(), n == 122 ? 5 : 4);
      EXPECT_EQ(game->Reserve(1), nullptr);
    }
}

TEST_F(MasterpieceTest, TheFirstBuildFixesTheWayForAllFourAndUndoReopensIt) {
  for (bool up : {true, false}) {
    SCOPED_TRACE(up);
    aces();
    TCard* first = put(T(3), card(up ? 2 : 13, Clubs));
    put(T(4), card(2, Diamonds));
    put(T(5), card(13, Hearts));
    EXPECT_TRUE(accepts(F(1), first));
    EXPECT_TRUE(accepts(F(2), card(2, Diamonds)));
    EXPECT_TRUE(accepts(F(3), card(13, Hearts))) << "a King on an Ace";
    ASSERT_TRUE(drop(T(3), F(1)));
    // The next question to any foundation (a drop, the stuck test) fixes the way.
    EXPECT_EQ(accepts(F(2), card(2, Diamonds)), up);
    EXPECT_EQ(F(2)->Rule, up ? &RuleUpInSuit : &RuleDownInSuit);
    EXPECT_EQ(accepts(F(3), card(13, Hearts)), !up);
    board().Undo();
    EXPECT_EQ(F(4)->Rule, &RuleUpOrDownInSuit);
    EXPECT_TRUE(accepts(F(2), card(2, Diamonds)));
    EXPECT_TRUE(accepts(F(3), card(13, Hearts)));
    board().Redo();
    EXPECT_EQ(F(4)->Rule, up ? &RuleUpInSuit : &RuleDownInSuit);
  }
  // A double click that makes the first build fixes the way at once.
  aces();
  put(T(5), card(13, Hearts));
  T(5)->Click();
  T(5)->DblClick();
  EXPECT_EQ(F(3)->TopCard, card(13, Hearts));
  EXPECT_EQ(F(1)->Rule, &RuleDownInSuit);
}

TEST_F(MasterpieceTest, RowsBuildBothWaysInSuitAndTheTopRowsTakeNothing) {
  aces();
  put(T(1), card(5, Spades));
  put(T(5), card(9, Hearts));
  put(T(6), card(13, Spades));
  put(T(7), card(1, Spades, 2));
  put(T(9), card(8, Hearts));
  put(T(9), card(10, Hearts));
  // On a row of its own: a top card that fits nowhere would bring the fitting cards
  // under it along.
  put(T(10), card(10, Clubs));
  EXPECT_TRUE(accepts(T(5), card(10, Hearts)));
  EXPECT_TRUE(accepts(T(5), card(8, Hearts)));
  EXPECT_FALSE(accepts(T(5), card(10, Clubs)));
  EXPECT_FALSE(accepts(T(1), card(10, Clubs))) << "row 1 takes nothing";
  EXPECT_FALSE(accepts(T(2), card(10, Clubs))) << "nor does an empty row 2";
  EXPECT_TRUE(accepts(T(8), card(10, Clubs))) << "an empty building row takes any card";
  // Ranks wrap: a King on an Ace and an Ace on a King.
  EXPECT_TRUE(accepts(T(7), card(13, Spades)));
  EXPECT_TRUE(accepts(T(6), card(1, Spades, 2)));
  // Stay-at-home's rows 1 and 2 build like the others; Favorite's take nothing.
  for (int n : {122, 124}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(T(1), card(5, Spades));
    put(T(3), card(6, Spades));
    EXPECT_EQ(accepts(T(1), card(6, Spades)), n == 122) << n;
  }
}

TEST_F(MasterpieceTest, TheReserveOpensOnlyWhenRowOneOrTwoIsEmpty) {
  aces();
  put(T(1), card(7, Clubs));
  put(T(2), card(8, Clubs));
  put(T(3), card(2, Clubs));
  EXPECT_FALSE(accepts(R(1), card(7, Clubs))) << "no card from rows 1-2";
  EXPECT_TRUE(accepts(R(1), card(2, Clubs)));
  ASSERT_TRUE(drop(T(3), R(1)));
  put(T(4), card(9, Clubs));
  EXPECT_FALSE(accepts(R(1), card(9, Clubs))) << "one card only";
  EXPECT_FALSE(canLiftReserve());
  tick();
  EXPECT_EQ(R(1)->TopCard, card(2, Clubs)) << "nor does it play by itself";
  T(2)->RemoveCard(card(8, Clubs));
  EXPECT_TRUE(canLiftReserve());
  // With the way fixed upwards, the reserve's two now plays by itself.
  put(T(5), card(2, Diamonds));
  ASSERT_TRUE(drop(T(5), F(2)));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(2, Clubs));
}

}  // namespace
}  // namespace orv::test
