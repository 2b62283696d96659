// Canfield's relatives with a dealt base: the Twos by place, refills from the reserve
// on the tick, the reserve that never refills, the empty pile below the base, the deal
// from the second pile, The Plot's closed foundations and the foundation rule a custom
// game chooses.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

class RelativesTest : public GameTest {
 protected:
  bool takes(TDeck* d, TCard* c) {
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    return action;
  }
};

TEST_F(RelativesTest, StorehauseAndDealersDozenStartWithTheTwos) {
  for (int n : {91, 241})
    for (std::uint32_t seed : {1u, 99u}) {
      ASSERT_TRUE(deal(n, seed));
      const int suits[] = {Spades, Hearts, Diamonds, Clubs};
      for (int i = 1; i <= 4; ++i) {
        ASSERT_EQ(game->Foundation(i)->DuzizCount(), 1);
        EXPECT_EQ(game->Foundation(i)->TopCard, card(2, suits[i - 1]));
        EXPECT_EQ(game->Tableau(i)->DuzizCount(), 1);
      }
      EXPECT_EQ(game->Reserve(1)->DuzizCount(), n == 91 ? 13 : 12);
      EXPECT_EQ(game->Stock->DuzizCount(), n == 91 ? 31 : 32);
      EXPECT_FALSE(game->Foundation(1)->Wait) << "every fitting card plays";
    }
}

TEST_F(RelativesTest, EmptiedColumnsRefillFromTheReserveOnTheNextTick) {
  for (int n : {90, 91, 241, 147}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 12));
    const int columns = game->GroupCount(GameSession::TableauSlots);
    const int base = game->Foundation(1)->CardVal();
    emptyAllPiles();
    // Nothing can go up: only the refills move anything.
    for (int i = 1; i <= 4; ++i) put(game->Foundation(i), card(base, i));
    TCard* lower = put(game->Reserve(1), card((base + 5) % 13 + 1, Hearts, 2));
    TCard* upper = put(game->Reserve(1), card((base + 6) % 13 + 1, Spades, 2));
    board().ClearUndo();
    tick();
    EXPECT_EQ(game->Tableau(1)->TopCard, upper);
    EXPECT_EQ(game->Tableau(2)->TopCard, lower);
    EXPECT_TRUE(game->Reserve(1)->IsEmpty());
    for (int i = 3; i <= columns; ++i) EXPECT_TRUE(game->Tableau(i)->IsEmpty());
    EXPECT_EQ(board().UndoIndex, 1) << "each refill is its own step";
    // With the reserve gone an empty column takes any card.
    EXPECT_TRUE(takes(game->Tableau(3), put(game->Waste, card((base + 8) % 13 + 1, Clubs, 2))));
  }
}

TEST_F(RelativesTest, SteeplechasePlaysTheReserveToTheTableauAndNeverRefills) {
  ASSERT_TRUE(deal(19, 12));
  const int base = game->FoundationBase;
  emptyAllPiles();
  for (int i = 1; i <= 8; ++i) put(game->Foundation(i), card(base, 1 + (i - 1) % 4, 1 + (i - 1) / 4));
  put(game->Tableau(1), card(10, Spades));
  TCard* nine = put(game->Reserve(1), card(9, Hearts));
  EXPECT_TRUE(takes(game->Tableau(1), nine));
  put(game->Reserve(1), card(6, Clubs));
  tick();
  EXPECT_TRUE(game->Tableau(2)->IsEmpty());
  EXPECT_EQ(game->Reserve(1)->DuzizCount(), 2);
}

TEST_F(RelativesTest, ShortDirezuvevsEmptyPileTakesTheRankBelowTheBase) {
  ASSERT_TRUE(deal(18, 12));
  const int base = game->FoundationBase;
  const int below = base == 1 ? 13 : base - 1;
  emptyAllPiles();
  EXPECT_TRUE(takes(game->Tableau(1), put(game->Waste, card(below, Clubs))));
  EXPECT_FALSE(takes(game->Tableau(1), put(game->Waste, card(below % 13 + 2 > 13 ? 1 : below % 13 + 2, Clubs))));
  EXPECT_FALSE(takes(game->Tableau(1), put(game->Waste, card(base, Hearts))));
}

TEST_F(RelativesTest, ShortDirezuvevAndRectangleDealFromTheSecondPile) {
  for (const auto& [n, piles, cards] : {std::tuple{18, 6, 24}, std::tuple{43, 12, 36}}) {
    SCOPED_TRACE(n);
    const std::uint32_t seed = 4242;
    ASSERT_TRUE(deal(n, seed));
    for (int i = 1; i <= piles; ++i) EXPECT_EQ(game->Tableau(i)->DuzizCount(), cards / piles);
    // The first draw from the fresh pack lies at the bottom of the second pile.
    ScopedRandomSeed again{seed};
    const int pos = Random(cards == 24 ? 52 : 104) + 1;
    const int packSize = cards == 24 ? 52 : 104;
    EXPECT_EQ(game->Tableau(2)->BottomCard(), game->CardPool[static_cast<size_t>(packSize + 1 - pos)]);
  }
}

TEST_F(RelativesTest, ThePlotOpensItsFoundationsWhenTheFirstIsComplete) {
  ASSERT_TRUE(deal(217, 12));
  const int base = game->Foundation(1)->CardVal();
  ASSERT_EQ(game->Foundation(1)->TopCard->Rank(), base);
  EXPECT_EQ(game->Tableau(1)->CardVal(), base);
  const int next = base % 13 + 1, low = base == 1 ? 13 : base - 1;
  emptyAllPiles();
  put(game->Foundation(1), card(base, Hearts));
  TCard* other = put(game->Waste, card(base, Spades));
  EXPECT_FALSE(takes(game->Foundation(2), other)) << "closed until the first is complete";
  EXPECT_TRUE(takes(game->Tableau(1), other)) << "an empty pile takes only the base rank";
  EXPECT_FALSE(takes(game->Tableau(1), put(game->Waste, card(next, Spades))));
  put(game->Tableau(2), card(next, Clubs));
  EXPECT_FALSE(takes(game->Tableau(2), other)) << "no base card on a tableau card";
  put(game->Tableau(3), card(base, Diamonds));
  EXPECT_FALSE(takes(game->Tableau(3), put(game->Waste, card(low, Clubs)))) << "nothing on a base card";
  EXPECT_FALSE(takes(game->Tableau(2), put(game->Reserve(1), card(base, Clubs)))) << "the reserve never plays down";
  EXPECT_TRUE(takes(game->Foundation(1), put(game->Reserve(1), card(next, Hearts))));
  tick();
  EXPECT_EQ(game->Tableau(1)->FillEmpty, base);
  EXPECT_TRUE(game->Foundation(2)->IsEmpty()) << "base cards stay down while the first is open";
  // Complete the first foundation: base cards go up on the next tick, empty piles take any card.
  emptyAllPiles();
  for (int k = 0; k < 13; ++k) put(game->Foundation(1), card((base - 1 + k) % 13 + 1, Hearts));
  TCard* waiting = put(game->Tableau(4), card(base, Spades));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(game->Foundation(2)->TopCard, waiting);
  EXPECT_EQ(game->Tableau(1)->FillEmpty, -1);
  EXPECT_TRUE(takes(game->Tableau(1), put(game->Waste, card(next, Spades))));
  // Beyond base cards nothing plays by itself.
  put(game->Tableau(5), card(next, Spades, 2));
  tick();
  EXPECT_EQ(game->Foundation(2)->DuzizCount(), 1);
}

TEST_F(RelativesTest, ThePlotsOpenedFoundationsCloseAndOpenAgainThroughUndoRedoAndASnapshot) {
  // The check opens the other foundations and the empty columns once the first
  // foundation is complete. No check runs after Undo, Redo or a restored snapshot: the
  // position they come back to must say what it takes all the same.
  ASSERT_TRUE(deal(217, 12));
  const int base = game->Foundation(1)->CardVal();
  emptyAllPiles();
  for (int k = 0; k < 12; ++k) put(game->Foundation(1), card((base - 1 + k) % 13 + 1, Hearts));
  put(game->Tableau(4), card((base + 11) % 13 + 1, Hearts));
  board().ClearUndo();
  tick();
  const std::string closed = wholePosition();
  ASSERT_EQ(game->Tableau(1)->FillEmpty, base);
  game->Tableau(4)->Click();
  game->Foundation(1)->Click();
  ASSERT_EQ(game->Foundation(1)->DuzizCount(), 13);
  tick();
  ASSERT_EQ(game->Tableau(1)->FillEmpty, -1);
  const QString openTip = game->Foundation(2)->EmptyDeckTipString;
  const std::string opened = wholePosition();
  const int steps = board().UndoIndex + 1;
  while (board().UndoIndex >= 0) board().Undo();
  EXPECT_EQ(wholePosition(), closed) << "undone";
  EXPECT_EQ(game->Foundation(2)->EmptyDeckTipString, QStringLiteral("No building"));
  for (int i = 0; i < steps; ++i) board().Redo();
  EXPECT_EQ(wholePosition(), opened) << "redone";
  EXPECT_EQ(game->Foundation(2)->EmptyDeckTipString, openTip);
  game->MakeSnapshot();
  ASSERT_TRUE(game->RestoreSnapshot());
  EXPECT_EQ(wholePosition(), opened) << "snapshot restored";
}

TEST_F(RelativesTest, StorehausePlaysByTheFoundationRuleACustomGameChooses) {
  // Rainbow as a custom game whose foundations build up by alternate colours: a card of
  // the same suit must stay down, one of the other colour goes up.
  game->Custom[0] = {147, 2, 1, 34, 1, 2, 2};
  ASSERT_TRUE(deal(1000, 12));
  ASSERT_EQ(game->Foundation(1)->Rule, RuleUpAlternateColor);
  const int base = game->Foundation(1)->CardVal();
  const int next = base % 13 + 1;
  emptyAllPiles();
  const int suits[] = {Hearts, Diamonds, Hearts, Diamonds};
  for (int i = 1; i <= 4; ++i) put(game->Foundation(i), card(base, suits[i - 1], 1 + (i - 1) / 2));
  for (int i = 1; i <= 4; ++i) put(game->Tableau(i), card((base + 6) % 13 + 1, i));  // fits nowhere
  TCard* sameSuit = put(game->Reserve(1), card(next, Hearts));
  tick();
  EXPECT_EQ(game->Reserve(1)->TopCard, sameSuit);
  EXPECT_EQ(game->Foundation(1)->DuzizCount(), 1);
  EXPECT_EQ(game->Foundation(3)->DuzizCount(), 1);
  TCard* black = put(game->Reserve(1), card(next, Clubs, 2));
  tick();
  EXPECT_EQ(game->Foundation(1)->TopCard, black);
  // Storehause's own rule: up in suit.
  ASSERT_TRUE(deal(91, 12));
  emptyAllPiles();
  for (int i = 1; i <= 4; ++i) put(game->Foundation(i), card(2, i));
  for (int i = 1; i <= 4; ++i) put(game->Tableau(i), card(13, i));
  TCard* three = put(game->Reserve(1), card(3, Hearts, 2));
  tick();
  EXPECT_EQ(game->Foundation(3)->TopCard, three);
  EXPECT_EQ(game->Foundation(1)->DuzizCount(), 1);
}

}  // namespace
}  // namespace orv::test
