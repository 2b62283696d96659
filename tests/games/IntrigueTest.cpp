// Intrigue, Glencoe and Laggard Lady: Queens start their piles in order, stock cards
// start foundations by the variant's rule or go onto the latest Queen, and 96
// foundation cards win.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

TEST_F(GameTest, IntrigueStockCardsGoToTheFirstPileThatTakesThem) {
  ASSERT_TRUE(deal(110, 4));
  EXPECT_EQ(game->QueenPile(1)->TopCard, card(12, Spades, 2));
  // Two packs hold 104 cards, and the one Queen already on pile 1 leaves 103.
  EXPECT_EQ(game->Stock->DuzizCount(), 103);
  // The reserve accessor reaches the up foundations from slot 9 on, and the tableau accessor the
  // down ones, whose eighth is slot 24.
  EXPECT_EQ(game->Reserve(1), F(9));
  EXPECT_EQ(game->Tableau(8), F(24));
  emptyAllPiles();
  put(game->QueenPile(1), card(12, Spades, 2));
  // Lays the card face down on the stock, clicks the stock once and returns the pile the card
  // ended on, which is the stock itself if nothing took it.
  auto click = [&](TCard* c) {
    put(game->Stock, c, false);
    game->Stock->Click();
    return c->HostDeck;
  };
  EXPECT_EQ(click(card(12, Hearts)), game->QueenPile(2));
  EXPECT_TRUE(card(12, Hearts)->Face());
  EXPECT_EQ(click(card(12, Clubs)), game->QueenPile(3));
  EXPECT_EQ(click(card(9, Clubs)), game->QueenPile(3)) << "the latest started Queen pile";
  EXPECT_EQ(click(card(6, Clubs)), F(9)) << "a Six starts the first up foundation";
  EXPECT_EQ(click(card(5, Clubs)), F(17)) << "a Five the first down foundation";
  board().Undo();
  EXPECT_EQ(card(5, Clubs)->HostDeck, game->Stock);
  EXPECT_FALSE(card(5, Clubs)->Face()) << "turned and moved as one step";
}

TEST_F(GameTest, IntrigueVariantsStartTheirFoundationsByTheirOwnRule) {
  struct Case {
    int game;
    int queens;     // Queen piles started: Hearts, Clubs, Diamonds, ...
    int pile;       // foundation slot 9..24
    int rank, suit;
    bool starts;
  };
  // In 110 the nth up or down foundation opens once n Queen piles are started: with two Queens
  // slot 10 takes a Six and slot 11 does not. 375 also wants the suit of the Queen in the same
  // position, so slot 10 takes Clubs. In 376 one Queen is enough for slots 16 and 24, and only the
  // rank counts.
  const Case cases[] = {
      {110, 2, 10, 6, Clubs, true},    {110, 2, 11, 6, Clubs, false},   {110, 3, 11, 6, Clubs, true},
      {110, 3, 19, 5, Clubs, true},    {110, 3, 20, 5, Clubs, false},   {110, 8, 9, 7, Clubs, false},
      {375, 2, 9, 6, Hearts, true},    {375, 2, 9, 6, Clubs, false},    {375, 2, 10, 6, Clubs, true},
      {375, 2, 11, 6, Diamonds, false}, {375, 3, 19, 5, Diamonds, true}, {375, 3, 17, 5, Spades, false},
      {376, 1, 16, 6, Spades, true},   {376, 1, 24, 5, Clubs, true},    {376, 1, 16, 5, Spades, false},
  };
  const int queenSuits[] = {Hearts, Clubs, Diamonds, Spades, Hearts, Clubs, Diamonds, Spades};
  for (const Case& k : cases) {
    ASSERT_TRUE(deal(k.game));
    emptyAllPiles();
    // The third argument picks the copy of the card: piles 1 to 4 get the first, and pile 5 the
    // second Queen of Hearts.
    for (int q = 1; q <= k.queens; ++q) put(game->QueenPile(q), card(12, queenSuits[q - 1], (q - 1) / 4 + 1));
    put(game->Stock, card(k.rank, k.suit), false);
    card(k.rank, k.suit)->SetFace(true);
    EXPECT_EQ(accepts(F(k.pile), card(k.rank, k.suit)), k.starts)
        << k.game << " pile " << k.pile << " with " << k.queens << " Queen piles";
  }
}

TEST_F(GameTest, IntrigueQueensStayAndCardsMoveOntoUncoveredQueens) {
  ASSERT_TRUE(deal(376));
  emptyAllPiles();
  put(game->QueenPile(1), card(12, Spades, 2));
  put(game->QueenPile(2), card(12, Hearts));
  put(game->QueenPile(2), card(3, Hearts));
  // The flag starts true, so finding it false afterwards shows that OnSelect refused the Queen.
  bool action = true, clickable = false, onClick = false;
  TCard* queen = card(12, Spades, 2);
  game->QueenPile(1)->OnSelect(game->QueenPile(1), queen, action, false, clickable, onClick);
  EXPECT_FALSE(action) << "a Queen is never picked up";
  EXPECT_TRUE(accepts(game->QueenPile(1), card(3, Hearts)));
  EXPECT_FALSE(accepts(game->QueenPile(3), card(3, Hearts)));
  // A double click on a lone Queen does nothing; a card above goes to the first Queen.
  game->QueenPile(1)->Click();
  game->QueenPile(1)->DblClick();
  EXPECT_EQ(game->QueenPile(1)->DuzizCount(), 1);
  // A pile still selected would make the next click a move's destination, so it is clicked again
  // first.
  if (TDeck* s = board().SelectedDeck) s->Click();
  game->QueenPile(2)->Click();
  game->QueenPile(2)->DblClick();
  EXPECT_EQ(card(3, Hearts)->HostDeck, game->QueenPile(1));
  // An up foundation ends at the Jack, a down one at the King.
  for (int r = 6; r <= 11; ++r) put(F(9), card(r, Clubs));
  // The down foundation wraps from Ace to King, so a Queen would be next in rank on both piles and
  // only their end refuses it.
  for (int r : {5, 4, 3, 2, 1, 13}) put(F(17), card(r, Clubs));
  put(game->QueenPile(1), card(12, Diamonds, 2));
  EXPECT_FALSE(accepts(F(9), card(12, Diamonds, 2)));
  put(game->QueenPile(2), card(12, Clubs, 2));
  EXPECT_FALSE(accepts(F(17), card(12, Clubs, 2)));
}

TEST_F(GameTest, IntrigueIsWonAtNinetySixFoundationCards) {
  ASSERT_TRUE(deal(110));
  emptyAllPiles();
  for (int q = 1; q <= 8; ++q) put(game->QueenPile(q), card(12, (q - 1) % 4 + 1, (q - 1) / 4 + 1));
  for (int k = 1; k <= 8; ++k) {
    const int s = (k - 1) % 4 + 1, p = (k - 1) / 4 + 1;
    // Six cards up and six down for each of eight k make 96; the eight Queens complete the 104.
    for (int r = 6; r <= 11; ++r) put(F(8 + k), card(r, s, p));
    for (int r : {5, 4, 3, 2, 1, 13}) put(F(16 + k), card(r, s, p));
  }
  // One Jack still on a Queen pile.
  put(game->QueenPile(1), F(9)->TopCard);
  tick();
  EXPECT_FALSE(game->Won);
  // Selects the Jack, and the click on slot 9 brings the count from 95 back to 96.
  game->QueenPile(1)->Click();
  F(9)->Click();
  tick();
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
