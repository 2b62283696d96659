// Row gap games: what a gap takes in each game, the score from the runs in place, the
// redeal that keeps each row's run, and the games without a stock.
#include "games/GameFixture.h"

#include <initializer_list>

namespace orv::test {
namespace {

class GapGamesTest : public GameTest {
 protected:
  int width() const { return game->Cell(1)->DeckTag / 4; }
  TDeck* cell(int row, int column) const { return game->Cell(width() * (row - 1) + column); }
  // Lays out a row from column 1; nullptr leaves a gap.
  void row(int r, std::initializer_list<TCard*> cards) {
    int c = 1;
    for (TCard* k : cards) {
      if (k) put(cell(r, c), k);
      ++c;
    }
  }
  static bool accepts(TDeck* d, TCard* c) {
    bool action = false;
    d->OnAddWithRule(d, c, action, false);
    return action;
  }
  // An empty board with A of Hearts, Spades, Clubs, Diamonds on the row piles 1-4.
  void emptyGridWithAces(int n) {
    ASSERT_TRUE(deal(n));
    emptyAllPiles();
    const int suits[] = {Hearts, Spades, Clubs, Diamonds};
    for (int r = 1; r <= 4; ++r) put(game->Foundation(r), card(1, suits[r - 1]));
  }
};

TEST_F(GapGamesTest, EachGameFillsItsGapsByItsOwnRules) {
  struct Case {
    int game;
    const char* what;
    int left, leftSuit;    // card left of the gap (0: the gap is in column 1)
    int right, rightSuit;  // card right of the gap (0: none)
    int rank, suit;        // card offered
    bool takes;
  };
  const Case cases[] = {
      // Column 1: the row's suit (row 1 holds Hearts) or any card of the rank.
      {264, "a Six of the row suit", 0, 0, 0, 0, 6, Hearts, true},
      {264, "a Six of another suit", 0, 0, 0, 0, 6, Spades, false},
      {267, "a Six of the row suit", 0, 0, 0, 0, 6, Hearts, true},
      {289, "any Six", 0, 0, 0, 0, 6, Spades, true},
      {289, "not a Seven", 0, 0, 0, 0, 7, Hearts, false},
      {265, "any Two", 0, 0, 0, 0, 2, Clubs, true},
      {265, "not a Three", 0, 0, 0, 0, 3, Hearts, false},
      {266, "any Two", 0, 0, 0, 0, 2, Spades, true},
      {338, "any card of the row suit", 0, 0, 0, 0, 9, Hearts, true},
      {338, "not another suit", 0, 0, 0, 0, 9, Spades, false},
      // Column 1 by the right neighbour, only where the game has that rule.
      {267, "one lower than the right", 0, 0, 8, Spades, 7, Spades, true},
      {266, "one lower than the right", 0, 0, 5, Diamonds, 4, Diamonds, true},
      {264, "no right rule", 0, 0, 8, Spades, 7, Spades, false},
      {265, "no right rule", 0, 0, 5, Diamonds, 4, Diamonds, false},
      // The left neighbour's successor.
      {264, "next in suit", 7, Clubs, 0, 0, 8, Clubs, true},
      {264, "not another suit", 7, Clubs, 0, 0, 8, Hearts, false},
      {265, "next in suit", 7, Clubs, 0, 0, 8, Clubs, true},
      {289, "next of any suit", 7, Clubs, 0, 0, 8, Hearts, true},
      {289, "not two up", 7, Clubs, 0, 0, 9, Clubs, false},
      {338, "any higher in suit", 7, Clubs, 0, 0, 11, Clubs, true},
      {338, "not lower", 7, Clubs, 0, 0, 6, Clubs, false},
      {266, "right rule inside the row", 3, Hearts, 10, Spades, 9, Spades, true},
      // Right of a King: the wrap would want an Ace, which the grid no longer holds.
      {265, "nothing from the grid after a King", 13, Clubs, 0, 0, 12, Clubs, false},
      {266, "after a King only by the right rule", 13, Clubs, 9, Clubs, 8, Clubs, true},
      {338, "no wrap after a King", 13, Clubs, 0, 0, 1, Clubs, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << GameNames[static_cast<size_t>(k.game)] << ": " << k.what);
    emptyGridWithAces(k.game);
    const int column = k.left ? 4 : 1;
    if (k.left) put(cell(1, column - 1), card(k.left, k.leftSuit));
    if (k.right) put(cell(1, column + 1), card(k.right, k.rightSuit));
    EXPECT_EQ(accepts(cell(1, column), card(k.rank, k.suit)), k.takes);
    // An occupied cell refuses everything.
    put(cell(1, column), card(5, Diamonds));
    EXPECT_FALSE(accepts(cell(1, column), card(k.rank, k.suit)));
  }
}

TEST_F(GapGamesTest, TheRightRuleNeverReachesIntoTheNextRow) {
  for (int n : {267, 266}) {
    emptyGridWithAces(n);
    const int w = width();
    put(cell(1, w - 1), card(10, Hearts));
    put(cell(2, 1), card(8, Spades));
    EXPECT_FALSE(accepts(cell(1, w), card(7, Spades))) << n;
    EXPECT_TRUE(accepts(cell(1, w), card(11, Hearts))) << n;
  }
  // Column 1 without its row's Ace pile card takes nothing by the suit rule.
  emptyGridWithAces(338);
  game->Foundation(2)->RemoveCard(game->Foundation(2)->TopCard);
  EXPECT_FALSE(accepts(cell(2, 1), card(2, Spades)));
  EXPECT_TRUE(accepts(game->Foundation(2), card(1, Spades, 1)));
  EXPECT_FALSE(accepts(game->Foundation(2), card(2, Spades)));
  EXPECT_FALSE(accepts(game->Foundation(1), card(1, Clubs))) << "an Ace pile holds one Ace";
}

TEST_F(GapGamesTest, TheScoreCountsTheCardsInPlaceFromColumnOne) {
  const int fp = 5;
  // Gaps: row 1 runs three, row 2 one (a Two of any suit heads it), row 3 none.
  emptyGridWithAces(265);
  row(1, {card(2, Hearts), card(3, Hearts), card(4, Hearts), nullptr, card(6, Hearts)});
  row(2, {card(2, Spades), card(3, Diamonds)});
  row(3, {card(5, Clubs), card(6, Clubs)});
  EXPECT_FALSE(game->GapScore());
  EXPECT_EQ(board().Score(), fp * 4 - 36);
  // Four Ways: the Six must be of the row's suit.
  emptyGridWithAces(264);
  row(1, {card(6, Hearts), card(7, Hearts), card(8, Hearts)});
  row(2, {card(6, Diamonds)});
  row(3, {card(6, Clubs), card(8, Clubs)});
  game->GapScore();
  EXPECT_EQ(board().Score(), fp * 4 - 36);
  // Journey: any Six, then one up in any suit.
  emptyGridWithAces(289);
  row(1, {card(6, Hearts), card(7, Spades), card(8, Clubs), card(10, Clubs)});
  game->GapScore();
  EXPECT_EQ(board().Score(), fp * 3 - 36);
  // Spaces and Aces: only the Two of the row's suit heads a run; each Ace on its pile
  // counts one.
  emptyGridWithAces(338);
  game->Foundation(2)->RemoveCard(game->Foundation(2)->TopCard);
  row(1, {card(2, Hearts), card(3, Hearts), card(5, Hearts)});
  row(2, {card(2, Spades), card(3, Spades)});
  row(3, {card(9, Clubs), card(10, Clubs)});
  EXPECT_FALSE(game->GapScore());
  EXPECT_EQ(board().Score(), fp * (2 + 3) - 52);

  // Complete rows win: 48 in place for Gaps, 52 with the Aces for Spaces and Aces.
  emptyGridWithAces(265);
  const int suits[] = {Hearts, Spades, Clubs, Diamonds};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 12; ++c) put(cell(r, c), card(c + 1, suits[r - 1]));
  tick();
  EXPECT_TRUE(game->Won);
  // Four Ways and Journey at 32: Six to King in each row.
  for (int n : {264, 289}) {
    emptyGridWithAces(n);
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 8; ++c) put(cell(r, c), card(c + 5, suits[r - 1]));
    tick();
    EXPECT_TRUE(game->Won) << n;
  }
  emptyGridWithAces(338);
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 12; ++c) put(cell(r, c), card(c + 1, suits[r - 1]));
  EXPECT_TRUE(game->GapScore());
  EXPECT_EQ(board().Score(), fp * 52 - 52);
}

TEST_F(GapGamesTest, TheScoreFollowsMovesUndoAndRedo) {
  for (int n : {264, 267, 289, 265, 266, 338}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 31));
    int inPlace = 0;
    for (int r = 1; r <= 4; ++r) inPlace += game->GapRunLength(r);
    const int offset = n == 338 ? 52 : 36;
    EXPECT_EQ(board().Score(), 5 * inPlace - offset) << "the opening score";
    EXPECT_EQ(cardsOnBoard(), n == 264 || n == 267 || n == 289 ? 36 : 52);
    // Build a run in row 1 from a cleared grid, by clicks.
    emptyGridWithAces(n);
    const int suit = Hearts;
    const int first = n == 264 || n == 267 || n == 289 ? 6 : 2;
    TCard* head = put(cell(3, 5), card(first, suit));
    TCard* next = put(cell(3, 6), card(first + 1, suit));
    game->GapScore();
    const int before = board().Score();
    board().ClearUndo();
    cell(3, 5)->Click();
    cell(1, 1)->Click();
    ASSERT_EQ(cell(1, 1)->TopCard, head);
    EXPECT_EQ(board().Score(), before + 5);
    cell(3, 6)->Click();
    cell(1, 2)->Click();
    ASSERT_EQ(cell(1, 2)->TopCard, next);
    EXPECT_EQ(board().Score(), before + 10);
    board().Undo();
    EXPECT_EQ(board().Score(), before + 5);
    board().Undo();
    EXPECT_EQ(board().Score(), before);
    board().Redo();
    EXPECT_EQ(board().Score(), before + 5);
  }
}

TEST_F(GapGamesTest, ARedealKeepsEachRunAndOneGapAfterIt) {
  emptyGridWithAces(264);
  board().SetRotation_Counter(1);
  // Row 1 complete (run 8), rows 2-4 start with a gap: 32 cards, four gaps.
  for (int c = 1; c <= 8; ++c) put(cell(1, c), card(c + 5, Hearts));
  int k = 0;
  const int suits[] = {Spades, Clubs, Diamonds};
  for (int r = 2; r <= 4; ++r)
    for (int c = 2; c <= 9; ++c, ++k) put(cell(r, c), card(6 + k % 8, suits[k / 8]), true);
  // A move first, so that the redeal has a history to drop.
  cell(2, 2)->Click();
  cell(2, 1)->Click();
  ASSERT_EQ(cell(2, 1)->TopCard, card(6, Spades)) << "the Six of the row's suit heads it";
  ASSERT_FALSE(board().UndoList.empty());
  game->CanSave = true;
  game->Stock->Click();
  for (int c = 1; c <= 8; ++c) EXPECT_EQ(cell(1, c)->TopCard, card(c + 5, Hearts));
  EXPECT_TRUE(cell(1, 9)->IsEmpty()) << "the complete row gathered only its last column";
  for (int r = 2; r <= 4; ++r) {
    const int run = game->GapRunLength(r);
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(cell(r, c)->IsEmpty(), c == run + 1) << r << "," << c;
  }
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_EQ(cardsOnBoard(), 36);
  EXPECT_TRUE(board().UndoList.empty()) << "nothing before the redeal can be undone";
  EXPECT_FALSE(game->CanSave);
  EXPECT_EQ(board().Rotation_Counter(), 2);
}

TEST_F(GapGamesTest, RedealsLastTheirBudgetThenTheStockIsDone) {
  for (const auto& [n, passes] : std::map<int, int>{{264, 2}, {265, 2}, {267, 1}, {266, 1}}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 12));
    ASSERT_NE(game->Stock, nullptr);
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
    for (int p = 1; p <= passes; ++p) {
      const std::uint32_t seed = RandomSeed();
      game->Stock->Click();
      EXPECT_NE(RandomSeed(), seed) << "pass " << p << " dealt";
      EXPECT_EQ(game->Stock->ShowEmpty(), p == passes ? 2 : 3);
    }
    const std::string after = position();
    const std::uint32_t seed = RandomSeed();
    game->Stock->Click();
    EXPECT_EQ(position(), after);
    EXPECT_EQ(RandomSeed(), seed);
    // Undo and redo of a later move keep the look.
    board().Undo();
    EXPECT_EQ(game->Stock->ShowEmpty(), 2);
  }
  for (int n : {289, 338}) {
    ASSERT_TRUE(deal(n));
    EXPECT_EQ(game->Stock, nullptr) << "no stock, no redeal";
  }
  // Unlimited redeals never end.
  game->Custom[0] = {265, -2, 0, 0, 0, 0, 0};
  ASSERT_TRUE(deal(1000));
  for (int p = 1; p <= 4; ++p) {
    const std::uint32_t seed = RandomSeed();
    game->Stock->Click();
    EXPECT_NE(RandomSeed(), seed) << p;
    EXPECT_EQ(game->Stock->ShowEmpty(), 3);
  }
}

TEST_F(GapGamesTest, AClickOnAGapOrADoubleClickOnACardFillsTheFirstFit) {
  emptyGridWithAces(265);
  put(cell(1, 2), card(5, Clubs));
  put(cell(2, 5), card(6, Hearts));
  TCard* six = put(cell(3, 7), card(6, Clubs));
  put(cell(4, 1), card(9, Clubs));
  board().ClearUndo();
  cell(1, 3)->Click();
  EXPECT_EQ(cell(1, 3)->TopCard, six);
  EXPECT_TRUE(cell(3, 7)->IsEmpty());
  // A Two already heading a row is offered like any other card.
  TCard* two = put(cell(2, 1), card(2, Diamonds));
  cell(1, 1)->Click();
  EXPECT_EQ(cell(1, 1)->TopCard, two);
  // Only Gaps fills a gap by a click; a double click sends a card to the first gap
  // that takes it in every game.
  emptyGridWithAces(266);
  put(cell(1, 2), card(5, Clubs));
  TCard* sixAgain = put(cell(3, 7), card(6, Clubs));
  cell(1, 3)->Click();
  EXPECT_TRUE(cell(1, 3)->IsEmpty());
  cell(3, 7)->OnDoubleSelect(cell(3, 7));
  EXPECT_EQ(cell(1, 3)->TopCard, sixAgain);
}

TEST_F(GapGamesTest, DealtAcesGoToTheirPilesInCellOrder) {
  for (int n : {264, 265}) {
    ASSERT_TRUE(deal(n, 40));
    std::vector<TCard*> aces;
    for (int i = 1; i <= 4; ++i) aces.push_back(game->Foundation(i)->TopCard);
    for (TCard* a : aces) ASSERT_TRUE(a && a->Rank() == 1);
    int gaps = 0;
    for (int i = 1; i <= 4 * width(); ++i) gaps += game->Cell(i)->IsEmpty();
    EXPECT_EQ(gaps, 4);
    // Replayed, the same deal finds them in the same order.
    ASSERT_TRUE(deal(n, 40));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(game->Foundation(i)->TopCard, aces[static_cast<size_t>(i - 1)]);
  }
  // Stock (freed where there is no redeal), Ace piles, cells.
  EXPECT_EQ(game->Stock->DeckID(), 1);
  EXPECT_EQ(game->Foundation(1)->DeckID(), 2);
  EXPECT_EQ(game->Cell(1)->DeckID(), 6);
  EXPECT_EQ(game->Cell(52)->DeckID(), 57);
  ASSERT_TRUE(deal(338, 40));
  EXPECT_EQ(game->Foundation(4)->DeckID(), 5);
  EXPECT_EQ(game->Cell(1)->DeckID(), 6);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(game->Foundation(i)->IsEmpty()) << "the player moves them";
  EXPECT_EQ(board().LayoutWidth(), 1024);
  EXPECT_EQ(board().LayoutHeight(), 477);
}

}  // namespace
}  // namespace orv::test
