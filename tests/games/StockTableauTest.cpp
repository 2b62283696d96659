// Stock-to-tableau games: only the stock pile feeds the tableau, Aces on the dealt
// stock pile go up, Colours' bases alternate, Strategy's foundations wait for the
// empty stock, Puss in the Corner's single pass, Shifting's tableau.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

TEST_F(GameTest, OnlyTheStockPileFeedsTheTableau) {
  for (int n : {8, 9, 386, 249, 349}) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    put(game->Waste, card(9, Clubs));
    put(T(2), card(4, Hearts));
    put(F(2), n == 386 ? card(3, Spades) : card(1, Diamonds));
    EXPECT_TRUE(accepts(T(1), card(9, Clubs))) << n;
    EXPECT_TRUE(accepts(T(2), card(9, Clubs))) << n;
    EXPECT_FALSE(accepts(T(1), card(4, Hearts))) << n << ": from another pile";
    // Foundations carry Tag 1 too, but their cards are never picked up.
    bool action = true, clickable = false, onClick = false;
    TCard* up = F(2)->TopCard;
    F(2)->OnSelect(F(2), up, action, false, clickable, onClick);
    EXPECT_FALSE(action) << n << ": from a foundation";
  }
  // Shifting builds down regardless of suit; a King fills an empty pile or goes on an Ace.
  ASSERT_TRUE(deal(355));
  emptyAllPiles();
  put(game->Waste, card(9, Clubs));
  put(T(1), card(6, Clubs));
  put(T(2), card(5, Hearts));
  put(T(4), card(1, Hearts));
  put(T(3), card(13, Spades));
  EXPECT_TRUE(accepts(T(1), card(5, Hearts)));
  EXPECT_TRUE(accepts(T(2), card(9, Clubs))) << "the stock card goes anywhere";
  EXPECT_FALSE(accepts(T(2), card(6, Clubs)));
  T(2)->RemoveCard(card(5, Hearts));
  card(5, Hearts)->Hide();
  EXPECT_TRUE(accepts(T(2), card(13, Spades)));
  EXPECT_TRUE(accepts(T(4), card(13, Spades)));
  EXPECT_FALSE(accepts(T(2), card(6, Clubs)));
}

TEST_F(GameTest, EveryAceOnTopOfTheDealtStockPileGoesUp) {
  int twoOrMore = 0;
  for (std::uint32_t seed = 0; seed < 3000; ++seed) {
    ASSERT_TRUE(deal(249, seed));
    ASSERT_NE(game->Waste->TopCard->Rank(), 1) << "seed " << seed;
    int up = 0;
    for (int i = 1; i <= 4; ++i) up += F(i)->DuzizCount();
    EXPECT_EQ(up + game->Waste->DuzizCount(), 52);
    twoOrMore += up >= 2;
  }
  EXPECT_GT(twoOrMore, 0) << "some deal should show two Aces in a row";
  // During play the same: a card played off the stock pile uncovers Aces that go up.
  ASSERT_TRUE(deal(8));
  emptyAllPiles();
  put(game->Waste, card(1, Hearts));
  put(game->Waste, card(1, Clubs));
  put(game->Waste, card(7, Spades));
  game->Waste->Click();
  T(1)->Click();
  EXPECT_EQ(F(1)->TopCard, card(1, Clubs));
  EXPECT_EQ(F(2)->TopCard, card(1, Hearts));
  EXPECT_TRUE(game->Waste->IsEmpty());
}

TEST_F(GameTest, ColoursBasesAlternateColour) {
  struct Case {
    std::vector<std::pair<int, TCard*>> on;
    int pile, rank, suit;
    bool takes;
  };
  ASSERT_TRUE(deal(386));
  const Case cases[] = {
      {{}, 1, 2, Hearts, true},
      {{}, 1, 2, Spades, true},
      {{}, 2, 3, Hearts, true},
      {{}, 2, 2, Hearts, false},
      {{{1, card(2, Hearts)}}, 2, 3, Spades, true},
      {{{1, card(2, Hearts)}}, 2, 3, Diamonds, false},
      {{{1, card(2, Hearts)}}, 3, 4, Diamonds, true},
      {{{1, card(2, Hearts)}}, 3, 4, Clubs, false},
      {{{1, card(2, Hearts)}}, 2, 4, Spades, false},
      {{{1, card(2, Hearts)}, {2, card(3, Spades)}}, 4, 5, Clubs, true},
      {{{1, card(2, Hearts)}}, 1, 3, Diamonds, true},
      {{{1, card(2, Hearts)}}, 1, 3, Clubs, false},
  };
  for (const Case& k : cases) {
    ASSERT_TRUE(deal(386));
    emptyAllPiles();
    for (const auto& [f, c] : k.on) put(F(f), c);
    put(game->Waste, card(k.rank, k.suit));
    EXPECT_EQ(accepts(F(k.pile), card(k.rank, k.suit)), k.takes)
        << "foundation " << k.pile << " rank " << k.rank << " suit " << k.suit;
  }
}

TEST_F(GameTest, StrategyFoundationsWaitForTheEmptyStockPile) {
  ASSERT_TRUE(deal(249));
  emptyAllPiles();
  put(F(3), card(1, Hearts));
  put(T(1), card(2, Hearts));
  put(game->Waste, card(9, Clubs));
  EXPECT_FALSE(accepts(F(3), card(2, Hearts)));
  EXPECT_FALSE(accepts(F(1), card(1, Clubs)));
  tick();
  EXPECT_EQ(T(1)->TopCard, card(2, Hearts)) << "no automatic play while the stock pile lasts";
  game->Waste->Click();
  T(2)->Click();
  EXPECT_TRUE(accepts(F(3), card(2, Hearts)));
  put(T(3), card(1, Spades));
  EXPECT_FALSE(accepts(F(1), card(1, Spades))) << "an empty foundation never takes a card by hand";
  tick();
  EXPECT_EQ(F(3)->TopCard, card(2, Hearts)) << "then automatic play starts";
}

TEST_F(GameTest, PussInTheCornerRedealsOnceAsOneStep) {
  ASSERT_TRUE(deal(349, 6));
  EXPECT_EQ(F(1)->TopCard, card(1, Hearts));
  EXPECT_EQ(F(2)->TopCard, card(1, Diamonds));
  EXPECT_EQ(F(3)->TopCard, card(1, Clubs));
  EXPECT_EQ(F(4)->TopCard, card(1, Spades));
  EXPECT_EQ(game->Waste->DuzizCount(), 48);
  EXPECT_EQ(game->Waste->ShowEmpty(), 3);
  // Play the whole stock pile onto the tableau, then redeal.
  int i = 0;
  while (game->Waste->TopCard) {
    game->Waste->Click();
    T(i++ % 4 + 1)->Click();
  }
  const std::string played = position();
  game->Waste->Click();
  EXPECT_EQ(game->Waste->DuzizCount(), 48);
  EXPECT_EQ(game->Waste->ShowEmpty(), 2);
  for (int t = 1; t <= 4; ++t) EXPECT_TRUE(T(t)->IsEmpty());
  board().Undo();
  EXPECT_EQ(position(), played);
  EXPECT_EQ(game->Waste->ShowEmpty(), 3);
  board().Redo();
  EXPECT_EQ(game->Waste->ShowEmpty(), 2);
  // The second time the empty stock pile does nothing.
  while (game->Waste->TopCard) {
    game->Waste->Click();
    T(1)->Click();
  }
  const size_t steps = board().UndoList.size();
  game->Waste->Click();
  EXPECT_TRUE(game->Waste->IsEmpty());
  EXPECT_EQ(board().UndoList.size(), steps);
}

TEST_F(GameTest, StockTableauGamesWin) {
  for (int n : {8, 9, 386, 249, 349, 355}) {
    ASSERT_TRUE(deal(n));
    nearWon();
    // The last cards wait on the tableau; the player plays them (Strategy's stock pile is empty).
    for (int i = 1; i <= 4; ++i)
      if (TCard* c = T(i)->TopCard) {
        T(i)->Click();
        F(i)->Click();
        if (TDeck* s = board().SelectedDeck) s->Click();
        EXPECT_EQ(c->HostDeck, F(i)) << n;
      }
    for (int t = 0; t < 3 && !game->Won; ++t) tick();
    EXPECT_TRUE(game->Won) << n;
  }
}

TEST_F(GameTest, FlyDealsItsAcesAndTurnsTheReserveUpAsItPlays) {
  ASSERT_TRUE(deal(332));
  for (int i = 1; i <= 8; ++i) {
    ASSERT_EQ(F(i)->DuzizCount(), 1) << i;
    EXPECT_EQ(F(i)->TopCard->Rank(), 1);
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 83);
  TDeck* reserve = game->Waste;
  ASSERT_EQ(reserve->DuzizCount(), 13);
  EXPECT_TRUE(reserve->TopCard->Face());
  EXPECT_FALSE(reserve->TopCard->CardBelow->Face());
  // The reserve never feeds the tableau; its top card goes up, and the next turns up.
  emptyAllPiles();
  for (TCard* c : {card(9, Hearts), card(2, Clubs)}) put(reserve, c);
  card(9, Hearts)->SetFace(false);
  put(F(1), card(1, Spades));
  EXPECT_FALSE(accepts(T(1), card(2, Clubs)));
  EXPECT_TRUE(accepts(F(1), card(2, Clubs))) << "up regardless of suit";
  F(1)->MoveCard(card(2, Clubs));
  EXPECT_TRUE(card(9, Hearts)->Face());
}

TEST_F(GameTest, FlysReserveLooksTheSameHoweverItsPositionIsReached) {
  // The reserve lies fanned a little down the table: every face-down card shows its
  // edge above the top card, as dealt, as played, and as undone and redone to.
  ASSERT_TRUE(deal(332));
  TDeck* reserve = game->Waste;
  ASSERT_EQ(reserve->DuzizCount(), 13);
  ASSERT_TRUE(reserve->IsSpread());
  int shown = 0;
  for (TCard* c = reserve->TopCard; c; c = c->CardBelow) shown += c->Visible() ? 1 : 0;
  EXPECT_EQ(shown, 13) << "a fanned pile shows every card";
  // The reserve's top cards go up one by one, each turning the next one up.
  std::vector<std::string> reached{wholePosition()};
  for (int i = 1; i <= 3; ++i) {
    F(i)->MoveCard(reserve->TopCard);
    ASSERT_TRUE(reserve->TopCard->Face());
    reached.push_back(wholePosition());
  }
  for (int i = 2; i >= 0; --i) {
    board().Undo();
    EXPECT_EQ(wholePosition(), reached[static_cast<size_t>(i)]) << "undone to " << i;
  }
  for (int i = 1; i <= 3; ++i) {
    board().Redo();
    EXPECT_EQ(wholePosition(), reached[static_cast<size_t>(i)]) << "redone to " << i;
  }
  board().Undo();
  expectReopenedAndRestoredWhole(reached[2]);
}

TEST_F(GameTest, MalarensCentralPilesRunBothWaysAndKeepTheirFirstCard) {
  ASSERT_TRUE(deal(296));
  EXPECT_EQ(game->Reserve(1)->DuzizCount(), 20);
  EXPECT_EQ(F(1)->DuzizCount(), 1);
  EXPECT_EQ(F(2)->DuzizCount(), 1);
  EXPECT_EQ(game->Waste->DuzizCount(), 82);
  EXPECT_EQ(game->Stock, nullptr);
  emptyAllPiles();
  put(F(1), card(1, Clubs));
  put(F(2), card(13, Hearts));
  EXPECT_TRUE(accepts(F(1), card(13, Spades))) << "a King goes down on an Ace";
  EXPECT_FALSE(accepts(F(1), card(2, Spades)));
  EXPECT_TRUE(accepts(F(2), card(1, Diamonds))) << "an Ace goes up on a King";
  bool action = true, clickable = false, onClick = false;
  TCard* bottom = F(1)->TopCard;
  F(1)->OnSelect(F(1), bottom, action, false, clickable, onClick);
  EXPECT_FALSE(action) << "the first card of a central pile stays";
}

}  // namespace
}  // namespace orv::test
