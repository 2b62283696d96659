// Foundation-only games: their deals, Precedence's foundations opening in turn,
// German Patience's dealt starts, Kingdom's row of single cards, the check handler
// without automatic play, and every variation won by the player's clicks.
#include "games/GameFixture.h"

#include "cardtable/Rules.h"

namespace orv::test {
namespace {

using FoundationOnlyTest = GameTest;

// Checks each deal by adding up its cards and its score. Both packs make 104 cards, and the score
// starts at -104 plus 5 for each card already on a foundation: one card up gives -99, eight give
// -64.
TEST_F(FoundationOnlyTest, DealsStartTheirFoundations) {
  ASSERT_TRUE(deal(211, 8));
  EXPECT_EQ(F(1)->TopCard, card(13, Spades, 2)) << "the pack's top card";
  for (int i = 1; i <= 8; ++i) {
    // The base ranks fall from King on foundation 1 to 6 on foundation 8. The tags run from 11 to
    // 18, and the test of foundations opening in turn relies on foundation 4 having tag 14.
    EXPECT_EQ(F(i)->CardVal(), 14 - i);
    EXPECT_EQ(F(i)->Tag(), 10 + i);
    EXPECT_EQ(F(i)->DuzizCount(), i == 1 ? 1 : 0);
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 103);
  EXPECT_EQ(board().Score(), -99);
  EXPECT_EQ(board().Rotation_Number, 3) << "two redeals";

  ASSERT_TRUE(deal(227, 8));
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(F(i)->DuzizCount(), 1);
    EXPECT_TRUE(F(i)->TopCard->Face());
    EXPECT_EQ(F(i)->VShift(), 15);
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 96);
  EXPECT_EQ(board().Score(), -64);

  // The same layout serves both games; only the base differs. Game 219 starts at the Ace and
  // builds up, game 220 starts at the King and builds down.
  for (auto [n, base] : {std::pair{219, 1}, std::pair{220, 13}}) {
    ASSERT_TRUE(deal(n, 8));
    for (int i = 1; i <= 8; ++i) {
      TDeck* t = game->Tableau(i);
      ASSERT_EQ(t->DuzizCount(), 1);
      EXPECT_TRUE(t->TopCard->Face());
      EXPECT_EQ(t->VLeft(), 35 + 76 * i);
      EXPECT_EQ(t->CardVal(), base);
      EXPECT_TRUE(F(i)->IsEmpty());
      EXPECT_EQ(F(i)->CardVal(), base);
    }
    EXPECT_EQ(F(1)->Rule, base == 13 ? RuleDown : RuleUp);
    EXPECT_EQ(game->Stock->DuzizCount(), 96);
  }
  for (int n : {211, 227, 219}) {
    ASSERT_TRUE(deal(n));
    EXPECT_EQ(game->Waste->TipString, QStringLiteral("Play cards from the Waste to the foundations"));
  }
  // In three-card mode the fan says the same.
  game->Custom[0] = {219, -1, 3, 0, 0, 0, 3};
  ASSERT_TRUE(deal(1000));
  // Stops the test here when there is no fan, since the next lines read through the pointer.
  ASSERT_NE(game->WasteFan, nullptr);
  EXPECT_EQ(game->WasteFan->TipString, game->Waste->TipString);
  EXPECT_EQ(game->WasteFan->GShift(), 7);
}

TEST_F(FoundationOnlyTest, PrecedenceOpensItsFoundationsInTurn) {
  ASSERT_TRUE(deal(211));
  emptyAllPiles();
  TCard* queen = put(game->Waste, card(12, Hearts));
  EXPECT_FALSE(accepts(F(2), queen)) << "foundation 1 holds no card";
  put(F(1), card(13, Spades));
  EXPECT_TRUE(accepts(F(2), queen));
  TCard* jack = put(game->Waste, card(11, Clubs));
  EXPECT_FALSE(accepts(F(3), jack)) << "foundation 2 is not open yet";
  // Foundation 2 may open by now, because foundation 1 holds the King, but its base rank is 14 - 2
  // = 12, so the Jack is still refused.
  EXPECT_FALSE(accepts(F(2), jack)) << "an empty foundation opens only with its own rank";
  EXPECT_TRUE(accepts(F(1), put(game->Waste, card(12, Diamonds)))) << "down regardless of suit";
  EXPECT_FALSE(accepts(F(1), jack));
  // Foundation 1 never opens by a card: the deal starts it.
  F(1)->RemoveCard(card(13, Spades));
  EXPECT_FALSE(accepts(F(1), card(13, Spades)));
  // A tag whose foundation before it would lie past the pile slots opens nothing.
  F(4)->SetTag(100);
  EXPECT_FALSE(accepts(F(4), put(game->Waste, card(10, Spades))));
  // Puts back the tag the deal gave, 10 + 4, before the rest of the test.
  F(4)->SetTag(14);
  // Foundation 2 runs Queen .. Ace, King, and holds thirteen cards at most.
  put(F(1), card(13, Spades));
  put(F(2), card(12, Hearts));
  // Queen down to Ace makes twelve cards, so the King of Clubs is the thirteenth. The Queen of
  // Clubs would follow that King in rank, and it is the count alone that refuses it.
  for (int r = 11; r >= 1; --r) put(F(2), card(r, Diamonds));
  EXPECT_TRUE(accepts(F(2), put(game->Waste, card(13, Clubs))));
  put(F(2), card(13, Clubs));
  EXPECT_FALSE(accepts(F(2), put(game->Waste, card(12, Clubs)))) << "full";
  EXPECT_TRUE(accepts(F(3), jack));
  // Nothing moves without the player.
  emptyAllPiles();
  put(F(1), card(13, Spades));
  put(game->Waste, card(12, Hearts));
  const std::string before = position();
  // The Queen could open foundation 2 here, so an unchanged position shows that the handler leaves
  // a playable card alone even with Autoplay on.
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(position(), before);
  EXPECT_EQ(game->CheckTimer().OnTimerIdentity(), HandlerId<&GameSession::Osmosis_Timer>());
}

TEST_F(FoundationOnlyTest, GermanPatienceContinuesAKingWithAnAce) {
  ASSERT_TRUE(deal(227));
  emptyAllPiles();
  // The Ace fits on both Kings; the double click below is expected to choose the first foundation.
  put(F(1), card(13, Hearts));
  put(F(2), card(13, Clubs));
  TCard* ace = put(game->Waste, card(1, Spades));
  EXPECT_TRUE(accepts(F(1), ace));
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(game->Waste->TopCard, ace) << "no automatic play";
  game->Waste->Click();
  game->Waste->DblClick();
  EXPECT_EQ(F(1)->TopCard, ace);
}

TEST_F(FoundationOnlyTest, KingdomRefusesBuildingAndRefillsItsRow) {
  ASSERT_TRUE(deal(219));
  emptyAllPiles();
  TDeck* t1 = game->Tableau(1);
  TDeck* t2 = game->Tableau(2);
  put(F(1), card(1, Hearts));
  put(t1, card(2, Clubs));
  put(t2, card(3, Spades));
  put(game->Waste, card(9, Diamonds));
  put(game->Stock, card(5, Diamonds), false);
  // The 2 is one rank below the 3, so a tableau that allowed building down would take it.
  EXPECT_FALSE(drag(card(2, Clubs), t2)) << "nothing is built on the row";
  EXPECT_FALSE(accepts(t2, card(9, Diamonds)));
  // The waste and the stock both hold a card, which shows the order of refilling: the 9 comes from
  // the waste first, and the stock's 5 only once the waste is empty. The move up and the refill
  // share one undo record, so a single Undo must restore this position.
  const std::string before = position();
  t1->Click();
  t1->DblClick();
  EXPECT_EQ(F(1)->TopCard, card(2, Clubs)) << "up regardless of suit";
  EXPECT_EQ(t1->TopCard, card(9, Diamonds)) << "refilled from the waste";
  board().Undo();
  EXPECT_EQ(position(), before) << "one undo step";
  board().Redo();
  t2->Click();
  t2->DblClick();
  EXPECT_EQ(t2->TopCard, card(5, Diamonds)) << "then from the stock";
  EXPECT_TRUE(card(5, Diamonds)->Face());
  // Aces go up by themselves, other cards only by the player.
  put(game->Waste, card(1, Clubs));
  // The 4 fits on the 3 of Spades that the last double click sent to foundation 1, yet the tick
  // may move only the Ace.
  put(game->Tableau(3), card(4, Hearts));
  tick();
  EXPECT_EQ(F(2)->TopCard, card(1, Clubs));
  EXPECT_EQ(game->Tableau(3)->TopCard, card(4, Hearts)) << "a card that fits waits for the player";
  // Horizon: Kings start the foundations, down regardless of suit.
  ASSERT_TRUE(deal(220));
  emptyAllPiles();
  put(game->Waste, card(13, Clubs));
  tick();
  EXPECT_EQ(F(1)->TopCard, card(13, Clubs));
  EXPECT_TRUE(accepts(F(1), put(game->Waste, card(12, Hearts))));
}

TEST_F(FoundationOnlyTest, OsmosisTimerWinsWhenEveryExistingFoundationIsComplete) {
  // Four foundations only: the handler counts them up to the first empty slot.
  ASSERT_TRUE(deal(227));
  emptyAllPiles();
  for (int i = 5; i <= 8; ++i) game->Foundation(i) = nullptr;
  for (int f = 1; f <= 4; ++f)
    for (int r = 1; r <= 13; ++r) put(F(f), card(r, f));
  // Calls the handler directly, so the result rests on its own count of foundations. Slots 5 to 8
  // are null, and the four that remain hold thirteen cards each.
  game->Osmosis_Timer();
  EXPECT_TRUE(game->Won);
}

TEST_F(FoundationOnlyTest, EveryVariationEndsThroughItsOwnCheckHandlerByThePlayersClicks) {
  for (int n : {211, 227, 219, 220}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    EXPECT_FALSE(GameHasAutoPlay(n));
    ASSERT_TRUE(deal(n, 31));
    nearWon();
    tick();
    // These games have no automatic play, so the tick must leave the last cards where they are.
    EXPECT_FALSE(game->Won);
    const int nt = game->GroupCount(GameSession::TableauSlots);
    // The waste is emptied first. In Kingdom an emptied pile is refilled from the waste, so a card
    // left there would keep a pile's count from dropping by one below.
    std::vector<TDeck*> sources{game->Waste};
    for (int i = 1; i <= nt; ++i) sources.push_back(game->Tableau(i));
    for (TDeck* s : sources)
      while (s->TopCard) {
        const int before = s->DuzizCount();
        s->Click();
        s->DblClick();
        // Ends the test when a card stays put, which would otherwise repeat this loop forever.
        ASSERT_EQ(s->DuzizCount(), before - 1);
      }
    tick();
    EXPECT_TRUE(game->Won);
  }
}

}  // namespace
}  // namespace orv::test
