// Osmosis and Peek: foundations that open in turn and take only ranks the one above
// holds. Shady Lanes and Twilight Zone: reserves that only refill their column and are
// refilled from the waste or the stock. Backbone: the blocking card that closes both
// reserves.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using OsmosisTest = GameTest;

// Puts the question to the pile's own OnSelect handler instead of clicking. The flags go in as
// false, so a true result means the handler itself set action for the pile's top card.
bool selectable(TDeck* d) {
  bool action = false, clickable = false, onClick = false;
  TCard* c = d->TopCard;
  d->OnSelect(d, c, action, false, clickable, onClick);
  return action;
}

// The base rank is read from the deal, so every card below is chosen relative to it and the test
// holds whatever rank the seed turns up.
TEST_F(OsmosisTest, FoundationsOpenInTurnAndFollowTheRanksAbove) {
  ASSERT_TRUE(deal(194, 31));
  const int base = F(1)->CardVal();
  ASSERT_EQ(F(1)->TopCard->Rank(), base);
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(F(i)->CardVal(), base);
  emptyAllPiles();
  put(F(1), card(base, Clubs));
  // The rank after the base, wrapping from King to Ace: a base of 5 gives 6, a base of 13 gives 1.
  const int r = base % 13 + 1;
  EXPECT_TRUE(accepts(F(1), put(T(1), card(r, Clubs), true))) << "the first foundation takes its suit in any order";
  EXPECT_FALSE(accepts(F(1), put(T(2), card(r, Hearts))));
  TCard* baseHeart = put(T(3), card(base, Hearts));
  EXPECT_FALSE(accepts(F(3), baseHeart)) << "the third opens only after the second";
  EXPECT_TRUE(accepts(F(2), baseHeart));
  T(3)->RemoveCard(baseHeart);
  put(F(2), baseHeart);
  TCard* next = put(T(4), card(r, Diamonds, 1));
  T(4)->RemoveCard(next);
  put(T(4), card(r, Hearts));
  EXPECT_FALSE(accepts(F(2), T(4)->TopCard)) << "no such rank lies in the first foundation";
  // The same heart was refused just above. Laying the club of its rank in the first foundation is
  // the only change, so that card alone must turn the answer.
  T(1)->RemoveCard(card(r, Clubs));
  put(F(1), card(r, Clubs), false);
  EXPECT_TRUE(accepts(F(2), T(4)->TopCard)) << "a face-down card of the rank counts";
  // The rank now lies in the first foundation, so only the suit can refuse this spade.
  EXPECT_FALSE(accepts(F(2), put(T(2), card(r, Spades)))) << "the second foundation keeps its suit";
  EXPECT_TRUE(accepts(F(3), put(T(1), card(base, Spades))));
}

// Both games are dealt from the same seed, so the card order must agree pile by pile and in the
// stock, and only the faces may differ.
TEST_F(OsmosisTest, PeekDealsOsmosisCardsFaceUp) {
  for (std::uint32_t seed : {4u, 900u}) {
    ASSERT_TRUE(deal(194, seed));
    std::vector<std::vector<int>> osmosis;
    for (int i = 1; i <= 4; ++i) {
      osmosis.push_back(ids(T(i)));
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_EQ(c->Face(), c == T(i)->TopCard);
    }
    const std::vector<int> stock = ids(game->Stock);
    ASSERT_TRUE(deal(195, seed));
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(ids(T(i)), osmosis[static_cast<size_t>(i - 1)]);
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
    }
    EXPECT_EQ(ids(game->Stock), stock);
  }
}

TEST_F(OsmosisTest, ShadyLanesReservesOnlyRefillTheirColumns) {
  ASSERT_TRUE(deal(238, 12));
  const std::vector<TCard*> aces = {card(1, Spades, 2), card(1, Clubs, 1),  card(1, Spades, 1), card(1, Clubs, 2),
                                    card(1, Hearts, 2), card(1, Diamonds, 1), card(1, Hearts, 1), card(1, Diamonds, 2)};
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(F(i)->TopCard, aces[static_cast<size_t>(i - 1)]) << i;
  emptyAllPiles();
  put(F(1), card(1, Spades));
  // The loop index is also the suit: the first reserve gets the nine of Clubs, the others tens.
  for (int i = 1; i <= 4; ++i) put(R(i), card(9 + (i > 1), i));
  TCard* two = put(R(1), card(2, Hearts));
  // The same two goes up from a tableau pile further down, so the refusal here comes from the pile
  // it lies on, not from its rank or suit.
  EXPECT_FALSE(accepts(F(1), two)) << "a reserve card never goes up";
  R(1)->RemoveCard(two);
  put(T(1), two);
  put(T(2), card(10, Hearts, 2));
  put(T(3), card(12, Hearts, 2));
  put(T(4), card(13, Hearts, 2));
  // The waste and the stock hold one card each, so each refill shows which pile it came from.
  TCard* fromWaste = put(game->Waste, card(5, Diamonds));
  TCard* fromStock = put(game->Stock, card(8, Spades), false);
  T(1)->Click();
  F(1)->Click();
  ASSERT_EQ(two->HostDeck, F(1));
  EXPECT_EQ(T(1)->TopCard, card(9, Clubs)) << "the reserve card below moves up";
  EXPECT_EQ(R(1)->TopCard, fromWaste) << "the waste refills the reserve";
  // With the waste empty the stock refills, face up; the refills cascade.
  T(1)->Click();
  // The nine of Clubs goes onto the ten of Hearts, the five of Diamonds climbs from the reserve
  // into the column, and the eight of Spades leaves the stock for the reserve.
  T(2)->Click();
  ASSERT_EQ(card(9, Clubs)->HostDeck, T(2));
  EXPECT_EQ(T(1)->TopCard, fromWaste);
  EXPECT_EQ(R(1)->TopCard, fromStock);
  EXPECT_TRUE(fromStock->Face());
  board().Undo();
  EXPECT_EQ(T(1)->TopCard, card(9, Clubs)) << "the refills undo with the move";
}

TEST_F(OsmosisTest, TwilightZoneWasteCardsOnlyRefillReserves) {
  ASSERT_TRUE(deal(239, 12));
  for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Face());
  emptyAllPiles();
  put(F(1), card(1, Spades));
  put(T(1), card(3, Clubs));
  // Both copies of the two of Hearts are used, so the differing answers below can only come from
  // the pile each one lies on.
  TCard* stockCard = put(game->Stock, card(2, Hearts, 2));
  TCard* wasteCard = put(game->Waste, card(2, Hearts));
  EXPECT_FALSE(accepts(F(1), wasteCard));
  EXPECT_FALSE(accepts(T(1), wasteCard));
  EXPECT_TRUE(accepts(F(1), stockCard)) << "the stock is played from directly";
  EXPECT_TRUE(accepts(game->Waste, stockCard));
  EXPECT_FALSE(accepts(game->Waste, T(1)->TopCard));
  // The other reserves are filled so that only the second one falls empty and can claim the single
  // waste card.
  for (int i : {1, 3, 4}) put(R(i), card(10, i));
  TCard* nine = put(R(2), card(9, Diamonds));
  TCard* up = put(T(2), card(2, Diamonds));
  T(2)->Click();
  F(1)->Click();
  ASSERT_EQ(up->HostDeck, F(1));
  EXPECT_EQ(T(2)->TopCard, nine);
  EXPECT_EQ(R(2)->TopCard, wasteCard) << "a waste card refills the reserve";
  // The empty stock takes the waste back once, unturned.
  game->Stock->RemoveCard(stockCard);
  stockCard->Hide();
  // The six goes under the seven. After the redeal the six is on top of the stock, so the cards
  // come round again in the order they were laid on the waste.
  TCard* lower = put(game->Waste, card(6, Clubs));
  put(game->Waste, card(7, Clubs));
  const int counter = board().Rotation_Counter();
  game->Stock->Click();
  EXPECT_TRUE(game->Waste->IsEmpty());
  EXPECT_EQ(game->Stock->TopCard, lower);
  EXPECT_TRUE(lower->Face());
  EXPECT_EQ(board().Rotation_Counter(), counter + 1);
  // Moves the stock back to the waste by hand, so the second click has cards it could take and an
  // empty stock shows a refusal.
  while (TCard* c = game->Stock->TopCard) {
    game->Stock->RemoveCard(c);
    put(game->Waste, c);
  }
  game->Stock->Click();
  EXPECT_TRUE(game->Stock->IsEmpty()) << "only once";
}

TEST_F(OsmosisTest, BackboneBlockingCardIsNoKingAndClosesTheReserves) {
  // A freely drawn blocking card would be a King about once in thirteen deals, or some three times
  // in these forty, so one seed would prove little.
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    ASSERT_TRUE(deal(337, seed));
    ASSERT_EQ(R(3)->DuzizCount(), 1);
    EXPECT_NE(R(3)->TopCard->Rank(), 13) << seed;
    EXPECT_EQ(R(1)->DuzizCount(), 11);
    EXPECT_EQ(R(2)->DuzizCount(), 11);
  }
  EXPECT_FALSE(selectable(R(1)));
  EXPECT_FALSE(selectable(R(2)));
  EXPECT_TRUE(selectable(R(3)));
  emptyAllPiles();
  // The Ace could start an empty foundation at once, so only the five in the third reserve holds
  // it back during the first tick.
  put(R(3), card(5, Clubs));
  TCard* ace = put(R(1), card(1, Hearts));
  tick();
  EXPECT_EQ(ace->HostDeck, R(1)) << "a closed reserve gives nothing";
  // Nothing but the blocking card changes between the two ticks, so its removal alone opens the
  // reserve and lets automatic play take the Ace.
  R(3)->RemoveCard(R(3)->TopCard);
  EXPECT_TRUE(selectable(R(1)));
  tick();
  EXPECT_EQ(ace->HostDeck, F(1));
}

}  // namespace
}  // namespace orv::test
