// Bristol, Cone and Senate: Bristol's Kings sent under their piles at the deal, its
// stock click of three steps and automatic play by the foundations' own rule; Cone's
// twelve deals and last four cards; the empty building pile that stops a deal in Cone
// and Senate.
#include "games/GameFixture.h"

#include <deque>

namespace orv::test {
namespace {

using BristolTest = GameTest;

// The stock's OnSelect handler is called directly instead of through a click, and of the three
// flags passed to it only onClick is returned. With an empty stock the handler is given a null
// card.
bool stockReportsADeal(TDeck* stock) {
  bool action = false, clickable = false, onClick = false;
  TCard* c = stock->TopCard;
  stock->OnSelect(stock, c, action, false, clickable, onClick);
  return onClick;
}

TEST_F(BristolTest, KingsDealtOverOtherCardsGoUnderThem) {
  int twoKings = 0, kingFirst = 0;
  for (std::uint32_t seed = 0; seed < 200; ++seed) {
    ASSERT_TRUE(deal(323, seed));
    // The deal replayed on a list of pool numbers (the pack's top at the back).
    ScopedRandomSeed scope(seed);
    std::vector<int> pack(52);
    for (int i = 0; i < 52; ++i) pack[static_cast<size_t>(i)] = i + 1;
    for (int p = 1; p <= 8; ++p) {
      std::deque<int> expected;
      int kings = 0;
      for (int k = 1; k <= 3; ++k) {
        // Random counts from the pack's top, which is the back: a draw of 0 takes card 52 from a
        // full pack. The draws must follow the deal's order, pile by pile and without replacement,
        // or the replay drifts from the deal.
        const auto at = pack.end() - (Random(static_cast<int>(pack.size())) + 1);
        const int c = *at;
        pack.erase(at);
        const bool king = (c - 1) % 13 + 1 == 13;
        kings += king;
        if (king && k == 1) ++kingFirst;
        // A later King goes below an earlier one. Draws 5, 13, 26 leave 26, 13, 5 from the bottom
        // up, since 13 and 26 both have rank 13.
        if (king)
          expected.push_front(c);
        else
          expected.push_back(c);
      }
      twoKings += kings == 2;
      std::vector<TCard*> want;
      for (int c : expected) want.push_back(game->CardPool[static_cast<size_t>(c)]);
      std::vector<TCard*> got;
      for (TCard* c = T(p)->TopCard; c; c = c->CardBelow) got.insert(got.begin(), c);
      ASSERT_EQ(got, want) << "seed " << seed << " pile " << p;
    }
  }
  // Unless some pile held two Kings and some pile drew a King first, the comparison above could
  // pass with those cases untried.
  EXPECT_GT(twoKings, 0);
  EXPECT_GT(kingFirst, 0);
}

TEST_F(BristolTest, StockClickIsThreeStepsAndPlayFollowsTheFoundationRule) {
  ASSERT_TRUE(deal(323, 10));
  const std::string dealt = position();
  game->Stock->Click();
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(R(i)->DuzizCount(), 1);
    EXPECT_TRUE(R(i)->TopCard->Face());
  }
  board().Undo();
  EXPECT_TRUE(R(3)->IsEmpty());
  EXPECT_EQ(R(2)->DuzizCount(), 1);
  board().Undo();
  board().Undo();
  EXPECT_EQ(position(), dealt) << "three undo steps";

  // A Bristol whose foundations build up by alternate colour is played by that rule.
  game->Custom[0] = {.BaseGame = 323, .Redeals = 0, .DealCount = 0, .TableauBuild = 35, .EmptyTableau = 0,
                     .GroupMove = 8, .FoundationBuild = 2};
  ASSERT_TRUE(deal(1000, 10));
  emptyAllPiles();
  put(F(1), card(1, Clubs));
  // Both offered cards are Twos, so colour alone decides: the Spade matches the black Ace and must
  // stay, the Heart must go up.
  TCard* sameColour = put(T(1), card(2, Spades));
  tick();
  EXPECT_EQ(sameColour->HostDeck, T(1));
  TCard* red = put(T(2), card(2, Hearts));
  tick();
  EXPECT_EQ(red->HostDeck, F(1));
}

TEST_F(BristolTest, ConeDealsTwelveTimesThenFourToTheReserves) {
  ASSERT_TRUE(deal(326, 4));
  const int cone[] = {1, 2, 3, 4, 3, 2, 1};
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(T(i)->DuzizCount(), cone[i - 1]) << i;
  // The cone holds 16 cards and twelve deals of seven take 84, so two packs of 52 leave four.
  for (int deal = 1; deal <= 12; ++deal) {
    game->Stock->Click();
    for (int i = 1; i <= 7; ++i) ASSERT_EQ(T(i)->DuzizCount(), cone[i - 1] + deal) << deal;
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 4);
  game->Stock->Click();
  EXPECT_TRUE(game->Stock->IsEmpty());
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(R(i)->DuzizCount(), 1) << "the last four go to the reserves";
  // One undo step takes the four back.
  board().Undo();
  EXPECT_EQ(game->Stock->DuzizCount(), 4);
}

TEST_F(BristolTest, AnEmptyBuildingPileStopsConeAndSenate) {
  for (int n : {326, 354}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 7));
    TDeck* building = n == 326 ? T(3) : R(2);
    while (TCard* c = building->TopCard) {
      building->RemoveCard(c);
      c->Hide();
    }
    const std::string before = position();
    ui.Messages.clear();
    // A true result promises no deal: the click after it leaves the position as it was and only
    // shows the message.
    EXPECT_TRUE(stockReportsADeal(game->Stock)) << "the dry run still reports the stock";
    game->Stock->Click();
    EXPECT_EQ(position(), before);
    ASSERT_EQ(ui.Messages.size(), 1);
    EXPECT_EQ(ui.Messages.front(), QStringLiteral("All empty tableau piles must be filled"));
    // One card in the pile is enough to let the same click deal again.
    put(building, card(13, Hearts, 2));
    game->Stock->Click();
    EXPECT_NE(position(), before);
  }
}

TEST_F(BristolTest, SenateDealsItsAcesByPlaceAndConeLeavesASecondAce) {
  ASSERT_TRUE(deal(354, 3));
  for (int i = 1; i <= 8; ++i) {
    const int pack = i <= 4 ? 1 : 2;
    // Places 1 to 4 run Clubs, Diamonds, Hearts, Spades, and 5 to 8 repeat them from the second
    // pack: 7 % 4 is 3, so place 7 holds the second Ace of Hearts.
    const int suit = i % 4 == 0 ? Spades : i % 4 == 3 ? Hearts : i % 4 == 2 ? Diamonds : Clubs;
    EXPECT_EQ(F(i)->TopCard, card(1, suit, pack)) << i;
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 84);
  game->Stock->Click();
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), 2);

  ASSERT_TRUE(deal(326, 3));
  emptyAllPiles();
  put(F(1), card(1, Spades, 1));
  // The twin of the Ace on foundation 1 stays in its column although other foundations are empty.
  // The Ace of Hearts shows that the same tick does play an Ace of a new suit.
  TCard* second = put(T(1), card(1, Spades, 2));
  TCard* other = put(R(1), card(1, Hearts, 1));
  tick();
  EXPECT_EQ(second->HostDeck, T(1));
  EXPECT_EQ(other->HostDeck, F(2));
  EXPECT_TRUE(accepts(F(1), put(T(2), card(2, Spades, 1))));
}

}  // namespace
}  // namespace orv::test
