// Pair games: the pair tests, what refills an emptied pile, the deals without repeated
// ranks, the Turkish Kerchief's free cards, and the discard counts that win.
#include "games/GameFixture.h"

#include "cardtable/Click.h"

namespace orv::test {
namespace {

TDeck* Discard(GameSet& g) { return g.Foundation(1); }

TEST_F(GameTest, NestorAndVerticalPilesNeverRepeatARank) {
  for (int n : {71, 83})
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
      ASSERT_TRUE(deal(n, seed));
      for (int i = 1; i <= (n == 71 ? 8 : 7); ++i) {
        std::set<int> ranks;
        for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(ranks.insert(c->Rank()).second)
            << n << " seed " << seed << " pile " << i;
        EXPECT_EQ(T(i)->DuzizCount(), n == 83 && i == 4 ? 7 : 6);
      }
      EXPECT_EQ(cardsOnBoard(), 52);
    }
  // Nestor's double click reaches its reserves through the group of twelve.
  ASSERT_TRUE(deal(71));
  EXPECT_EQ(game->Tableau(9), game->Reserve(1));
  EXPECT_EQ(game->GroupCount(GameSession::TableauSlots), 12);
}

TEST_F(GameTest, ANoRepeatDealEndsWhenEveryCardLeftRepeats) {
  // A pile holding Ace to Queen of Clubs and a pack of the other Aces only: each draw
  // repeats a rank, so the drawn card has to stay.
  ASSERT_TRUE(deal(71));
  emptyAllPiles();
  TDeck* pack = R(1);
  // As in the setup, before the piles discard pairs.
  T(1)->OnAfterMove.Clear();
  T(2)->OnAfterMove.Clear();
  for (int r = 1; r <= 12; ++r) put(T(1), card(r, Clubs));
  for (int s : {Diamonds, Hearts, Spades}) put(pack, card(1, s), false);
  const std::uint32_t before = RandomSeed();
  game->DealWithoutRepeatedRank(T(1), pack, 1);
  EXPECT_EQ(T(1)->DuzizCount(), 13);
  EXPECT_EQ(T(1)->TopCard->Rank(), 1);
  EXPECT_EQ(RandomSeed(), SeedAfter(before, 1));
  // With one card that does not repeat the others go back until it is drawn.
  put(pack, card(13, Diamonds), false);
  game->DealWithoutRepeatedRank(T(2), pack, 2);
  EXPECT_EQ(T(2)->DuzizCount(), 2);
  EXPECT_NE(T(2)->TopCard->Rank(), T(2)->CardAt(2)->Rank());
}

TEST_F(GameTest, EqualRankPairsGoToTheDiscardPile) {
  ASSERT_TRUE(deal(71));
  emptyAllPiles();
  put(T(1), card(5, Clubs));
  put(T(2), card(9, Hearts));
  put(T(2), card(5, Hearts));
  EXPECT_TRUE(accepts(T(1), card(5, Hearts)));
  EXPECT_FALSE(accepts(T(1), card(9, Hearts)));
  T(2)->Click();
  T(1)->Click();
  EXPECT_EQ(Discard(*game)->DuzizCount(), 2);
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_EQ(board().Score(), -52 + 2 * board().FoundationPoints);
  board().Undo();
  EXPECT_EQ(T(2)->DuzizCount(), 2);
  EXPECT_EQ(T(1)->DuzizCount(), 1);
  EXPECT_TRUE(Discard(*game)->IsEmpty());
  // A double click sends the top card to the first pile it pairs with, a reserve too.
  T(1)->RemoveCard(card(5, Clubs));
  card(5, Clubs)->Hide();
  put(R(3), card(5, Spades));
  T(2)->Click();
  T(2)->DblClick();
  EXPECT_EQ(Discard(*game)->DuzizCount(), 2);
  EXPECT_TRUE(R(3)->IsEmpty());
}

TEST_F(GameTest, DoubletsRefillsFromItsReserveAndTurnsUpTheCardBeneath) {
  ASSERT_TRUE(deal(70, 3));
  EXPECT_EQ(game->Stock->DuzizCount(), 4);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(T(i)->DuzizCount(), 4);
    EXPECT_TRUE(T(i)->TopCard->Face());
    EXPECT_FALSE(T(i)->CardAt(2)->Face());
  }
  emptyAllPiles();
  put(T(1), card(2, Clubs), false);
  put(T(1), card(7, Clubs));
  put(T(2), card(7, Hearts));
  put(game->Stock, card(11, Spades), false);
  T(2)->Click();
  T(1)->Click();
  EXPECT_EQ(Discard(*game)->DuzizCount(), 2);
  EXPECT_TRUE(T(1)->TopCard->Face()) << "the card beneath turns up";
  EXPECT_EQ(T(2)->TopCard, card(11, Spades)) << "the emptied pile takes the reserve's card";
  EXPECT_TRUE(card(11, Spades)->Face());
  // With the reserve empty, an emptied pile stays empty.
  put(T(3), card(2, Hearts));
  T(3)->Click();
  T(1)->Click();
  EXPECT_TRUE(T(3)->IsEmpty());
}

TEST_F(GameTest, PairsStockFillsTheShortestPileFirst) {
  ASSERT_TRUE(deal(72));
  emptyAllPiles();
  const int counts[9] = {3, 5, 4, 5, 5, 5, 5, 5, 5};
  int next = 1;
  for (int i = 1; i <= 9; ++i)
    for (int k = 0; k < counts[i - 1]; ++k, ++next) put(T(i), game->CardPool[static_cast<size_t>(next)]);
  TCard* a = put(game->Stock, card(13, Spades, 2), false);
  TCard* b = put(game->Stock, card(12, Spades, 2), false);
  TCard* c = put(game->Stock, card(11, Spades, 2), false);
  game->Stock->Click();
  // The first of equals in slot order: pile 1 twice, then pile 3.
  EXPECT_EQ(c->HostDeck, T(1));
  EXPECT_EQ(b->HostDeck, T(1));
  EXPECT_EQ(a->HostDeck, T(3));
  EXPECT_TRUE(a->Face());
  board().Undo();
  EXPECT_EQ(game->Stock->DuzizCount(), 3) << "one undo step";
  game->Stock->Click();
  // Every pile at five: the stock no longer answers, dry run or click.
  TCard* top = put(game->Stock, card(10, Spades, 2), false);
  bool action = true, clickable = true, onClick = true;
  game->Stock->OnSelect(game->Stock, top, action, false, clickable, onClick);
  EXPECT_FALSE(clickable);
  EXPECT_FALSE(onClick);
  game->Stock->Click();
  EXPECT_EQ(game->Stock->DuzizCount(), 1);
}

TEST_F(GameTest, CrissCrossRefillsFromTheCentreWhileItKeepsACard) {
  ASSERT_TRUE(deal(248));
  TDeck* centre = T(5);
  EXPECT_EQ(centre->Tag(), 3);
  EXPECT_EQ(T(3)->Tag(), 5);
  emptyAllPiles();
  put(T(1), card(4, Clubs));
  put(T(2), card(4, Hearts));
  put(T(3), card(9, Clubs));
  put(T(4), card(10, Clubs));
  put(centre, card(2, Spades));
  put(centre, card(3, Spades));
  put(game->Stock, card(6, Spades));
  EXPECT_TRUE(accepts(centre, card(6, Spades))) << "the centre takes any stock card";
  EXPECT_FALSE(accepts(T(1), card(6, Spades)));
  T(2)->Click();
  T(1)->Click();
  EXPECT_EQ(Discard(*game)->DuzizCount(), 2);
  for (TCard* d = Discard(*game)->TopCard; d; d = d->CardBelow) EXPECT_FALSE(d->Face());
  EXPECT_EQ(T(1)->TopCard, card(3, Spades));
  EXPECT_EQ(T(2)->TopCard, card(6, Spades)) << "the centre keeps its last card; the stock fills";
  EXPECT_EQ(centre->DuzizCount(), 1);
}

TEST_F(GameTest, TurkishKerchiefPairsFreeAndStackedCards) {
  ASSERT_TRUE(deal(346));
  EXPECT_EQ(board().Score(), -52);
  EXPECT_EQ(Discard(*game)->Tag(), 100);
  emptyAllPiles();
  // Cell 1 over cell 11 over cell 21: 1 and 11 share a rank, 21 holds another card.
  put(T(1), card(8, Clubs));
  put(T(11), card(8, Hearts));
  put(T(21), card(2, Hearts));
  put(T(55), card(8, Spades));
  put(T(60), card(8, Diamonds));
  EXPECT_FALSE(accepts(T(55), card(8, Clubs))) << "cell 1 is covered by a card that is not free";
  EXPECT_FALSE(accepts(T(1), card(8, Hearts)));
  T(21)->RemoveCard(card(2, Hearts));
  card(2, Hearts)->Hide();
  EXPECT_TRUE(accepts(T(1), card(8, Hearts))) << "a stacked pair: one directly above the other";
  EXPECT_FALSE(accepts(T(55), card(8, Clubs))) << "cell 1 is free only to pair with cell 11";
  EXPECT_TRUE(accepts(T(55), card(8, Diamonds))) << "two uncovered cards pair anywhere";
  T(60)->Click();
  T(55)->Click();
  EXPECT_EQ(Discard(*game)->DuzizCount(), 2);
  EXPECT_TRUE(T(55)->IsEmpty());
}

TEST_F(GameTest, SumAndSuitPairTests) {
  struct Case {
    int game;
    int topRank, topSuit, rank, suit;
    bool pairs;
  };
  // An Ace and a King total fourteen: without that pair Fourteens' eight Aces could
  // never leave and no deal could be won.
  const Case cases[] = {
      {94, 7, Clubs, 7, Hearts, true},      {94, 13, Clubs, 1, Hearts, true},   {94, 13, Clubs, 2, Hearts, false}, {94, 6, Clubs, 8, Clubs, true},
      {185, 9, Spades, 5, Hearts, true},    {191, 6, Clubs, 7, Spades, true},  {191, 7, Clubs, 7, Spades, false},
      {218, 5, Clubs, 5, Hearts, true},     {218, 10, Clubs, 10, Hearts, false}, {218, 11, Clubs, 11, Hearts, true},
      {218, 11, Clubs, 12, Hearts, false},  {218, 1, Clubs, 9, Hearts, true},
      {330, 13, Spades, 12, Hearts, true},  {330, 13, Hearts, 12, Hearts, false}, {330, 11, Clubs, 11, Hearts, true},
      {330, 11, Clubs, 10, Hearts, false},  {330, 1, Clubs, 10, Hearts, true},  {330, 12, Clubs, 12, Hearts, false},
      {87, 3, Hearts, 9, Hearts, true},     {87, 3, Hearts, 3, Clubs, false},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(deal(k.game));
    emptyAllPiles();
    put(T(1), card(k.topRank, k.topSuit));
    put(T(2), card(k.rank, k.suit));
    EXPECT_EQ(accepts(T(1), card(k.rank, k.suit)), k.pairs) << k.game << ": " << k.rank << " on " << k.topRank;
    TDeck* empty = k.game == 94 || k.game == 191 ? R(1) : T(3);
    EXPECT_FALSE(accepts(empty, card(k.rank, k.suit))) << "an empty pile takes nothing";
    if (!k.pairs) continue;
    T(2)->Click();
    T(1)->Click();
    EXPECT_EQ(Discard(*game)->DuzizCount(), 2) << k.game;
  }
}

TEST_F(GameTest, VisibleDiscardPilesTakeNoCard) {
  for (int n : {94, 185, 330, 70, 218, 277}) {
    ASSERT_TRUE(deal(n));
    TDeck* from = T(1);
    const int before = Discard(*game)->DuzizCount();
    from->Click();
    Discard(*game)->Click();
    if (TDeck* s = board().SelectedDeck) s->Click();
    EXPECT_EQ(Discard(*game)->DuzizCount(), before) << n;
  }
}

TEST_F(GameTest, FourteensRefillsItsReservesFromTheWasteThenTheStock) {
  ASSERT_TRUE(deal(94));
  emptyAllPiles();
  put(R(1), card(6, Clubs));
  put(R(2), card(8, Clubs));
  put(R(3), card(1, Clubs));
  put(R(4), card(2, Clubs));
  put(game->Waste, card(9, Hearts));
  put(game->Stock, card(10, Hearts), false);
  R(2)->Click();
  R(1)->Click();
  EXPECT_EQ(Discard(*game)->DuzizCount(), 2);
  EXPECT_EQ(R(1)->TopCard, card(9, Hearts));
  EXPECT_EQ(R(2)->TopCard, card(10, Hearts));
  EXPECT_TRUE(card(10, Hearts)->Face());
  // Kimberly: a King clicked on a reserve goes up alone and the reserve refills.
  ASSERT_TRUE(deal(191));
  emptyAllPiles();
  put(R(1), card(13, Clubs));
  put(game->Waste, card(9, Hearts));
  R(1)->Click();
  EXPECT_EQ(Discard(*game)->TopCard, card(13, Clubs));
  EXPECT_EQ(R(1)->TopCard, card(9, Hearts));
  board().Undo();
  EXPECT_EQ(R(1)->TopCard, card(13, Clubs)) << "one undo step";
}

// Fourteens' single-click move passes over the waste while another pile pairs the card:
// the pair goes from the tableau and a reserve, and the waste's card stays, however the
// move finder draws the partners.
TEST_F(GameTest, FourteensClickMovePairsWithAPileBeforeTheWaste) {
  ASSERT_TRUE(deal(94));
  emptyAllPiles();
  put(game->Waste, card(7, Hearts));
  put(R(1), card(7, Diamonds));
  put(R(2), card(2, Clubs));
  put(R(3), card(3, Clubs));
  put(R(4), card(4, Clubs));
  put(T(1), card(7, Spades));
  put(T(2), card(5, Clubs));
  put(game->Stock, card(10, Hearts), false);
  board().ClearUndo();
  for (int trial = 0; trial < 8; ++trial) {
    ASSERT_TRUE(ClickMoveCard(card(7, Spades)));
    EXPECT_EQ(card(7, Diamonds)->HostDeck, Discard(*game)) << "trial " << trial;
    EXPECT_NE(card(7, Hearts)->HostDeck, Discard(*game)) << "trial " << trial;
    board().Undo();
    ASSERT_EQ(card(7, Spades)->HostDeck, T(1));
    ASSERT_EQ(card(7, Hearts)->HostDeck, game->Waste);
  }
}

TEST_F(GameTest, BlockTenRefusesAClickedTenAndRefillsFromItsStock) {
  ASSERT_TRUE(deal(218));
  EXPECT_EQ(game->Waste->DuzizCount(), 43);
  EXPECT_EQ(game->Stock, nullptr);
  emptyAllPiles();
  put(T(1), card(10, Clubs));
  put(T(2), card(4, Clubs));
  put(T(3), card(6, Hearts));
  put(game->Waste, card(12, Hearts), false);
  T(1)->Click();
  EXPECT_EQ(board().SelectedDeck, nullptr);
  T(3)->Click();
  T(2)->Click();
  EXPECT_EQ(Discard(*game)->DuzizCount(), 2);
  EXPECT_EQ(T(2)->TopCard, card(12, Hearts));
  EXPECT_TRUE(T(3)->IsEmpty()) << "one stock card for the first empty pile";
}

TEST_F(GameTest, ExitLeavesNoPileWithThreeJacks) {
  for (std::uint32_t seed = 0; seed < 300; ++seed) {
    ASSERT_TRUE(deal(330, seed));
    ASSERT_EQ(cardsOnBoard(), 52);
    ASSERT_EQ(T(11)->DuzizCount(), 2);
    int withThree = 0;
    for (int i = 1; i <= 10; ++i) {
      int jacks = 0;
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) jacks += c->Rank() == 11;
      withThree += jacks == 3;
      EXPECT_EQ(T(i)->DuzizCount(), 5);
    }
    EXPECT_LE(withThree, 0) << "seed " << seed;
  }
}

TEST_F(GameTest, PairGamesWinAtTheirDiscardCounts) {
  for (const auto& [n, won] : std::map<int, int>{{72, 104}, {94, 104}, {277, 104}, {70, 52}, {185, 52},
                                                 {346, 52}, {330, 52}, {218, 48}, {87, 48}}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    for (int i = 1; i < won; ++i) put(Discard(*game), game->CardPool[static_cast<size_t>(i)]);
    tick();
    EXPECT_FALSE(game->Won) << n;
    put(Discard(*game), game->CardPool[static_cast<size_t>(won)]);
    tick();
    EXPECT_TRUE(game->Won) << n;
    game->Won = false;
  }
}

}  // namespace
}  // namespace orv::test
