// Two foundation sets beside a grid of small piles: scores after the deal, what the
// grid piles take and how they refill, the fixed and the dealt bases, the automatic
// play of base cards, and the win of each game through its own check handler.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class TwoSetGridTest : public GameTest {
 protected:
  // Every card of both sets in place but the last of the last down pile, which lies on
  // Last; the up set builds from UpBase, the down set from DownBase.
  void nearWonSets(int UpBase, int DownBase, TDeck* Last) {
    clear();
    for (int s = 1; s <= 4; ++s)
      for (int k = 0; k < 13; ++k) {
        put(R(s), card((DownBase - 1 - k + 26) % 13 + 1, s, 2));
        put(F(s), card((UpBase - 1 + k) % 13 + 1, s, 1));
      }
    // The set in ReserveSlots is the down set except in Grandmother; either way one card
    // of pile 4 goes back to Last.
    TCard* top = R(4)->TopCard;
    R(4)->RemoveCard(top);
    put(Last, top);
  }
};

TEST_F(TwoSetGridTest, ScoresAndBasesAfterTheDeal) {
  const std::map<int, int> scores = {{80, -104}, {82, -104}, {81, -64}, {88, -64}, {336, -99}};
  for (const auto& [n, score] : scores) {
    ASSERT_TRUE(deal(n, 11));
    EXPECT_EQ(board().Score(), score) << n;
  }
  // Twenty and Caprice: the second pack's Aces up and Kings down, suit for suit.
  for (int n : {81, 88}) {
    ASSERT_TRUE(deal(n, 11));
    for (int i = 1; i <= 4; ++i) {
      ASSERT_EQ(F(i)->DuzizCount(), 1);
      EXPECT_EQ(F(i)->TopCard, card(1, 5 - i, 2)) << n;
      EXPECT_EQ(R(i)->TopCard, card(13, 5 - i, 2)) << n;
    }
    EXPECT_EQ(game->Waste, nullptr);
  }
  // Caprice keeps to safe cards; the others play every card that fits.
  ASSERT_TRUE(deal(88, 11));
  EXPECT_TRUE(F(1)->Wait && R(1)->Wait);
  EXPECT_EQ(game->Stock->DuzizCount(), 84);
  ASSERT_TRUE(deal(82, 11));
  EXPECT_FALSE(F(1)->Wait || R(1)->Wait);
  EXPECT_TRUE(game->Stock->TopCard->Face());
  // Grandmother: the dealt card's rank starts the down set, one above it the up set.
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    ASSERT_TRUE(deal(336, seed));
    const int r = F(1)->TopCard->Rank();
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(F(i)->CardVal(), r);
      EXPECT_EQ(R(i)->CardVal(), r % 13 + 1);
    }
    EXPECT_EQ(game->Stock->DuzizCount(), 81);
  }
}

TEST_F(TwoSetGridTest, GrandfatherHoldsTwoAPileAndRefillsFromWasteThenStock) {
  ASSERT_TRUE(deal(80, 2));
  clear();
  put(T(1), card(5, Clubs));
  put(T(2), card(6, Hearts));
  put(game->Waste, card(9, Spades));
  EXPECT_TRUE(accepts(T(1), card(9, Spades)));
  EXPECT_FALSE(accepts(T(1), card(6, Hearts))) << "none from another pile";
  put(T(1), card(9, Spades));
  put(game->Waste, card(10, Spades));
  EXPECT_FALSE(accepts(T(1), card(10, Spades))) << "two cards a pile";
  // An empty up foundation takes an Ace of a suit not yet on the set.
  put(F(1), card(1, Hearts));
  put(T(3), card(1, Hearts, 2));
  put(T(4), card(1, Clubs));
  EXPECT_FALSE(accepts(F(2), card(1, Hearts, 2)));
  EXPECT_TRUE(accepts(F(2), card(1, Clubs)));
  EXPECT_FALSE(accepts(F(2), card(5, Clubs)));
  // A pile emptied onto a foundation takes the waste's card in the same undo step.
  const int before = board().UndoIndex;
  F(2)->MoveCard(card(1, Clubs));
  EXPECT_EQ(T(4)->TopCard, card(10, Spades));
  board().Undo();
  EXPECT_EQ(T(4)->TopCard, card(1, Clubs));
  EXPECT_EQ(game->Waste->TopCard, card(10, Spades));
  EXPECT_EQ(board().UndoIndex, before);
  // With the waste empty, from the stock, turned face up.
  game->Waste->RemoveCard(card(10, Spades));
  put(game->Stock, card(8, Diamonds), false);
  F(2)->MoveCard(card(1, Clubs));
  EXPECT_EQ(T(4)->TopCard, card(8, Diamonds));
  EXPECT_TRUE(card(8, Diamonds)->Face());
  // With Autoplay on, a King goes to the down set by itself, and a fitting card too.
  put(T(5), card(13, Spades));
  put(T(6), card(2, Hearts));
  tick();
  EXPECT_EQ(R(1)->TopCard, card(13, Spades));
  EXPECT_EQ(F(1)->TopCard, card(2, Hearts));
}

TEST_F(TwoSetGridTest, GrandfathersPlayedOutStockKeepsItsCrossThroughUndoAndRedo) {
  // Stock and waste played out in the first pass: the check crosses the stock, as a
  // redeal would gather nothing. The same position, come back to through Undo and Redo
  // or a restored snapshot, looks the same.
  ASSERT_TRUE(deal(80, 2));
  clear();
  board().WarnEnabled = false;
  put(game->Stock, card(9, Spades), false);
  put(T(1), card(5, Clubs));
  ASSERT_EQ(board().Rotation_Counter(), 1);
  ASSERT_EQ(game->Stock->ShowEmpty(), 3);
  game->Stock->Click();
  ASSERT_EQ(game->Waste->TopCard, card(9, Spades));
  game->Waste->Click();
  T(1)->Click();
  ASSERT_EQ(T(1)->TopCard, card(9, Spades));
  tick();
  EXPECT_EQ(game->Stock->ShowEmpty(), 2) << "crossed by the check";
  const std::string playedOut = wholePosition();
  // As the Undo and Redo commands step: the history, then the stock's mark.
  board().Undo();
  game->RestoreRedealMark();
  EXPECT_EQ(game->Stock->ShowEmpty(), 3) << "a card on the waste again: a redeal would gather it";
  board().Redo();
  game->RestoreRedealMark();
  EXPECT_EQ(wholePosition(), playedOut) << "redone";
  game->MakeSnapshot();
  board().Undo();
  board().Undo();
  game->RestoreRedealMark();
  ASSERT_TRUE(game->RestoreSnapshot());
  EXPECT_EQ(wholePosition(), playedOut) << "the snapshot restored";
}

TEST_F(TwoSetGridTest, TwentyDealsOntoEveryPileAndTheTickFillsTheEmptyOnes) {
  ASSERT_TRUE(deal(81, 3));
  EXPECT_EQ(game->Stock->DuzizCount(), 76);
  // A grid card goes only onto an empty grid pile.
  TCard* moved = T(2)->TopCard;
  EXPECT_FALSE(accepts(T(1), moved));
  T(1)->RemoveCard(T(1)->TopCard);
  EXPECT_TRUE(accepts(T(1), moved));
  T(1)->MoveCard(moved);
  tick();
  EXPECT_EQ(T(2)->DuzizCount(), 1) << "the tick filled the emptied pile";
  EXPECT_TRUE(T(2)->TopCard->Face());
  EXPECT_EQ(game->Stock->DuzizCount(), 75);
  // A click deals one card onto every pile, as one undo step.
  const int before = board().UndoIndex;
  game->Stock->Click();
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(T(i)->DuzizCount(), 2) << i;
  board().Undo();
  EXPECT_EQ(board().UndoIndex, before);
  EXPECT_EQ(game->Stock->DuzizCount(), 75);
  // Nothing plays to the foundations by itself.
  clear();
  put(F(1), card(1, Spades));
  put(T(1), card(2, Spades));
  tick();
  EXPECT_EQ(T(1)->TopCard, card(2, Spades));
}

TEST_F(TwoSetGridTest, ColoradoTakesStockCardsWithoutLimitAndNoGridCard) {
  ASSERT_TRUE(deal(82, 4));
  clear();
  put(T(1), card(5, Clubs));
  put(T(1), card(9, Clubs));
  put(T(2), card(4, Hearts));
  put(game->Stock, card(7, Diamonds));
  EXPECT_TRUE(accepts(T(1), card(7, Diamonds))) << "no limit";
  EXPECT_TRUE(accepts(T(2), card(7, Diamonds)));
  EXPECT_FALSE(accepts(T(1), card(4, Hearts)));
  EXPECT_FALSE(accepts(T(3), card(4, Hearts))) << "not even onto an empty pile";
  // The stock's top card is offered to the sets; emptied piles refill from the stock.
  put(game->Stock, card(1, Diamonds));
  put(T(3), card(13, Hearts));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(1, Diamonds));
  EXPECT_EQ(R(1)->TopCard, card(13, Hearts));
  EXPECT_EQ(T(3)->TopCard, card(7, Diamonds)) << "refilled from the stock";
}

TEST_F(TwoSetGridTest, GrandmotherBuildsFromItsDealtCard) {
  for (std::uint32_t seed = 0;; ++seed) {
    ASSERT_LT(seed, 500u);
    ASSERT_TRUE(deal(336, seed));
    if (F(1)->TopCard->Rank() == 9) break;
  }
  const int suit = F(1)->TopCard->Suit();
  clear();
  game->AutoPlayOff = 1;
  TDeck* Res1 = game->SlotAt(NonBuildingGames::GrandmotherReserveSlots, 1);
  put(T(1), card(9, suit));
  put(T(2), card(10, suit));
  put(T(3), card(8, suit));
  put(T(4), card(11, suit));
  EXPECT_TRUE(accepts(F(1), card(9, suit))) << "Nines start the down set";
  EXPECT_FALSE(accepts(F(1), card(10, suit)));
  EXPECT_TRUE(accepts(R(1), card(10, suit))) << "Tens start the up set";
  EXPECT_FALSE(accepts(R(1), card(9, suit)));
  put(F(1), card(9, suit));
  put(R(1), card(10, suit));
  EXPECT_TRUE(accepts(F(1), card(8, suit)));
  EXPECT_TRUE(accepts(R(1), card(11, suit)));
  EXPECT_FALSE(accepts(F(2), card(9, suit, 2))) << "one pile to a suit";
  // The reserve takes a single card only while empty, and stays empty when emptied.
  put(game->Stock, card(3, Clubs));
  put(game->Stock, card(4, Clubs));
  EXPECT_TRUE(accepts(Res1, card(4, Clubs)));
  Res1->MoveCard(card(4, Clubs));
  EXPECT_FALSE(accepts(Res1, card(3, Clubs)));
  put(T(5), card(5, Clubs));
  put(T(6), card(13, Diamonds));
  EXPECT_FALSE(accepts(T(5), card(13, Diamonds))) << "no card from another grid pile";
  // Emptied grid piles take the stock's card; the reserve does not.
  F(1)->MoveCard(card(8, suit));
  EXPECT_EQ(T(3)->TopCard, card(3, Clubs));
  // With Autoplay on, every fitting card goes up at the tick.
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(R(1)->TopCard, card(11, suit));
}

TEST_F(TwoSetGridTest, EachIsWonThroughItsOwnCheckHandler) {
  for (int n : {80, 81, 82, 88}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 5));
    nearWonSets(1, 13, T(7));
    game->AutoPlayOff = 1;
    tick();
    EXPECT_FALSE(game->Won);
    R(4)->MoveCard(T(7)->TopCard);
    tick();
    EXPECT_TRUE(game->Won);
  }
  // Grandmother: the down set from its dealt rank in FoundationSlots, the up set above.
  ASSERT_TRUE(deal(336, 5));
  const int r = F(1)->CardVal();
  clear();
  for (int s = 1; s <= 4; ++s)
    for (int k = 0; k < 13; ++k) {
      put(F(s), card((r - 1 - k + 26) % 13 + 1, s, 1));
      put(R(s), card((r + k) % 13 + 1, s, 2));
    }
  TCard* last = R(4)->TopCard;
  R(4)->RemoveCard(last);
  put(T(9), last);
  game->AutoPlayOff = 1;
  tick();
  EXPECT_FALSE(game->Won);
  R(4)->MoveCard(last);
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
