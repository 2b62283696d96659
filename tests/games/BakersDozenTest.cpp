// Baker's Dozen and the open column games: the King step, Good Measure's two Aces,
// the shapes of Somerset, Star and Zigzag Course, single-card play where empty
// columns take nothing, and runs by group rule.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using BakersDozenTest = GameTest;

// KingUnder is called after each card lands, so a later King passes beneath the earlier ones too.
// The column reads K of Hearts, 7 after the second card, K of Hearts, 7, 5 after the third, and
// the King of Clubs then ends at the very bottom.
TEST_F(BakersDozenTest, AKingDealtOverOtherCardsGoesBeneathThem) {
  ASSERT_TRUE(deal(97));
  emptyAllPiles();
  TDeck* hold = board().AddDeck();
  TDeck* park = board().AddDeck();
  TDeck* column = T(1);
  // Dealt in this order: 7, K, 5, K; it ends K, K, 7, 5 from the bottom.
  for (TCard* c : {card(7, Clubs), card(13, Hearts), card(5, Spades), card(13, Clubs)}) {
    put(column, c);
    game->KingUnder(column, hold, park);
  }
  EXPECT_EQ(ids(column), (std::vector<int>{card(13, Clubs)->CardID(), card(13, Hearts)->CardID(),
                                           card(7, Clubs)->CardID(), card(5, Spades)->CardID()}));
  // Both helper piles must end empty, otherwise cards of the column would be left behind in them.
  EXPECT_TRUE(hold->IsEmpty() && park->IsEmpty());
  // A King dealt first stays where it is.
  put(T(2), card(13, Spades));
  game->KingUnder(T(2), hold, park);
  EXPECT_EQ(T(2)->TopCard, card(13, Spades));

  // In real deals no King lies over another rank.
  for (int n : {97, 135}) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      ASSERT_TRUE(deal(n, seed));
      // The walk goes from the top card down and ends at the bottom card, which has nothing
      // beneath it to compare. A King over a King is allowed, since several can gather at the
      // bottom.
      for (int i = 1; i <= game->GroupCount(GameSession::TableauSlots); ++i)
        for (TCard* c = T(i)->TopCard; c && c->CardBelow; c = c->CardBelow)
          if (c->Rank() == 13) { EXPECT_EQ(c->CardBelow->Rank(), 13) << n << " seed " << seed; }
    }
  }
  // The temporary piles are gone after the deal.
  ASSERT_TRUE(deal(97));
  // Thirteen columns and four foundations make 17. The first foundation still has ID 4 because the
  // three piles made before it used up IDs 1 to 3, and removing them does not renumber the rest.
  EXPECT_EQ(board().Decks().size(), 17u);
  EXPECT_EQ(F(1)->DeckID(), 4);
}

// Two Aces up and ten columns of five account for all 52 cards, so taking out the Aces must not
// leave a column short. Many seeds are tried because the Aces lie elsewhere in each deal.
TEST_F(BakersDozenTest, GoodMeasureStartsWithExactlyTwoAcesUpAndTenColumnsOfFive) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    ASSERT_TRUE(deal(135, seed));
    EXPECT_EQ(F(1)->DuzizCount(), 1);
    EXPECT_EQ(F(2)->DuzizCount(), 1);
    EXPECT_TRUE(F(3)->IsEmpty() && F(4)->IsEmpty());
    EXPECT_EQ(F(1)->TopCard->Rank(), 1);
    EXPECT_EQ(F(2)->TopCard->Rank(), 1);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(T(i)->DuzizCount(), 5) << "seed " << seed;
  }
}

TEST_F(BakersDozenTest, ShapesOfTheOtherColumnGames) {
  ASSERT_TRUE(deal(113));
  // These heights add up to 52, so the whole pack is in the columns and the foundations start
  // empty.
  const std::vector<int> somerset = {8, 8, 8, 7, 6, 5, 4, 3, 2, 1};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(T(i)->DuzizCount(), somerset[static_cast<size_t>(i - 1)]);
  EXPECT_EQ(F(1)->DeckID(), 2) << "after the temporary waste";
  ASSERT_TRUE(deal(120));
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(ids(F(i)), std::vector<int>{card(1, Suit(i))->CardID()});
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(T(i)->DuzizCount(), 4);
  // The score starts at -52 and each card on a foundation adds 5, so four Aces give -52 + 20 =
  // -32.
  EXPECT_EQ(board().Score(), -32);
  EXPECT_EQ(T(7)->VTop(), 275);
  ASSERT_TRUE(deal(170));
  for (int i = 1; i <= 4; ++i) {
    ASSERT_EQ(F(i)->DuzizCount(), 1);
    EXPECT_EQ(F(i)->TopCard->Rank(), 1);
    ASSERT_EQ(R(i)->DuzizCount(), 1);
    EXPECT_EQ(R(i)->TopCard->Rank(), 13);
    EXPECT_EQ(R(i)->CardVal(), 13);
    EXPECT_EQ(R(i)->ShowEmpty(), 1);
  }
  EXPECT_EQ(R(1)->TopCard, card(13, Spades, 2));
  EXPECT_EQ(F(4)->TopCard, card(1, Clubs, 2));
  // Twelve columns of eight hold 96 cards, and the four Aces and four Kings already up complete
  // the two packs.
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(T(i)->DuzizCount(), 8);
  EXPECT_EQ(cardsOnBoard(), 104);
  ASSERT_TRUE(deal(138));
  const std::vector<int> canister = {7, 7, 7, 7, 6, 6, 6, 6};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), canister[static_cast<size_t>(i - 1)]);
  ASSERT_TRUE(deal(136));
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(T(i)->DuzizCount(), 4);
}

TEST_F(BakersDozenTest, BakersDozenAndGoodMeasureMoveSingleCardsOntoCardsOnly) {
  for (int n : {97, 135}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    // The 9 and 8 alternate in colour and the 9 fits the 10 of Spades, so only the ban on moving
    // runs can refuse them. The single 9 of Diamonds shows that the 10 does accept a card, and
    // column 3 stays empty for the last refusals.
    put(T(1), card(9, Hearts));
    put(T(1), card(8, Clubs));
    put(T(2), card(10, Spades));
    put(T(4), card(9, Diamonds));
    EXPECT_FALSE(canLift(card(9, Hearts)));
    EXPECT_FALSE(accepts(T(2), card(8, Clubs))) << "no run through a click either";
    EXPECT_TRUE(canDrop(card(9, Diamonds), T(2)));
    EXPECT_FALSE(canDrop(card(8, Clubs), T(3)));
    EXPECT_FALSE(accepts(T(3), card(8, Clubs)));
    EXPECT_EQ(T(3)->EmptyDeckTipString, QStringLiteral("No building"));
  }
}

TEST_F(BakersDozenTest, CanisterAndStarMoveWholeRunsByTheirGroupRule) {
  struct Case {
    int game;
    std::vector<TCard*> run;
    TCard* target;
  };
  // Canister's run goes black, black, red, black, so it passes neither as a suit run nor as
  // alternating colours, only by descending rank. Star's run and its target are all Hearts.
  const Case cases[] = {
      {138, {card(9, Spades), card(8, Spades), card(7, Hearts), card(6, Clubs)}, card(10, Diamonds)},
      {120, {card(9, Hearts), card(8, Hearts), card(7, Hearts), card(6, Hearts)}, card(10, Hearts)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(k.game)]);
    ASSERT_TRUE(deal(k.game));
    emptyAllPiles();
    for (TCard* c : k.run) put(T(1), c);
    put(T(2), k.target);
    std::vector<TDeck*> others;
    for (int i = 3; i <= game->GroupCount(GameSession::TableauSlots); ++i) others.push_back(T(i));
    // With every other column occupied, no empty pile can help, so the four cards move together by
    // the group rule alone.
    fillWithSpareCards(others);
    EXPECT_TRUE(canLift(k.run[0]));
    EXPECT_TRUE(canDrop(k.run[0], T(2)));
    T(1)->Click();
    T(2)->Click();
    EXPECT_EQ(T(2)->DuzizCount(), 5);
  }
  // Star's runs must be in suit.
  ASSERT_TRUE(deal(120));
  emptyAllPiles();
  // These two descend and alternate in colour, yet the lift is refused even with all the other
  // columns empty.
  put(T(1), card(9, Hearts));
  put(T(1), card(8, Spades));
  EXPECT_FALSE(canLift(card(9, Hearts)));
}

TEST_F(BakersDozenTest, ZigzagPlaysDownFromTheKingsSafelyAndUpFromTheAcesFreely) {
  ASSERT_TRUE(deal(170));
  emptyAllPiles();
  game->AutoPlayOff = 0;
  // The deal's Kings were cleared away with everything else, so the pile is rebuilt from its King
  // down to the 9, leaving the 8 as the next card.
  for (int r = 13; r >= 9; --r) put(R(1), card(r, Spades));
  put(T(1), card(8, Spades));
  tick();
  EXPECT_EQ(R(1)->DuzizCount(), 5) << "the down row keeps to safe cards";
  // Once these piles also reach the 9, no down pile lags behind Spades, and the same 8 that stayed
  // put at the first tick now goes up.
  const std::pair<int, int> others[] = {{2, Hearts}, {3, Clubs}, {4, Diamonds}};
  for (const auto& [slot, suit] : others)
    for (int r = 13; r >= 9; --r) put(R(slot), card(r, suit));
  tick();
  EXPECT_EQ(R(1)->TopCard, card(8, Spades)) << "once the others have caught up";
}

}  // namespace
}  // namespace orv::test
