// The Spider family: the deals, the stock that waits for every pile to be filled, the
// click move that finds the deepest card of a run, complete runs going up only from a
// pile they fill, and the score that follows the position through undo and win.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

using SpiderTest = GameTest;

class SpiderFixture : public GameTest {
 protected:
  // A run down in suit from High to Low (High at the bottom), face up, on the pile.
  void run(TDeck* d, int suit, int high, int low, int pack = 1) {
    for (int r = high; r >= low; --r) put(d, card(r, suit, pack));
  }
};

TEST_F(SpiderTest, DealsFollowTheirShapes) {
  for (int n : {181, 223, 224, 301, 302}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 8));
    for (int i = 1; i <= 10; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), i <= 4 ? 6 : 5) << "pile " << i;
      for (int k = 1; k <= T(i)->DuzizCount(); ++k)
        EXPECT_EQ(T(i)->CardAt(k)->Face(), k == 1 || n == 223) << "pile " << i << " card " << k;
    }
    EXPECT_EQ(game->Stock->DuzizCount(), 50);
    ASSERT_NE(game->Waste, nullptr);
    EXPECT_TRUE(game->Waste->IsEmpty());
    EXPECT_EQ(board().Rotation_Number, -1);
    EXPECT_EQ(board().Score(), -104);
    for (int f = 1; f <= 8; ++f) {
      EXPECT_FALSE(F(f)->AutoScore);
      EXPECT_EQ(F(f)->CardVal(), -1);
    }
  }
  ASSERT_TRUE(deal(182, 8));
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(T(i)->DuzizCount(), i);
  EXPECT_EQ(game->Stock->DuzizCount(), 24);
  EXPECT_EQ(board().Score(), -52);
  ASSERT_TRUE(deal(250, 8));
  for (int i = 1; i <= 7; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 3);
    EXPECT_TRUE(T(i)->CardAt(1)->Face());
    EXPECT_FALSE(T(i)->CardAt(2)->Face());
  }
  EXPECT_EQ(game->Stock->DuzizCount(), 31);
  ASSERT_TRUE(deal(292, 8));
  for (int i = 1; i <= 13; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 8);
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(T(i)->CardAt(k)->Face());
  }
  EXPECT_EQ(game->Stock, nullptr);
  EXPECT_EQ(game->Waste, nullptr);
  EXPECT_EQ(board().Score(), -104);
}

TEST_F(SpiderTest, TheStockDealsOnlyOntoFilledPiles) {
  ASSERT_TRUE(deal(181, 3));
  // Empty pile 3 onto pile 4.
  while (TCard* c = T(3)->TopCard) {
    T(3)->RemoveCard(c);
    T(4)->AddCard(c);
  }
  TCard* top = game->Stock->TopCard;
  bool action = true, clickable = false, onClick = false;
  game->Stock->OnSelect(game->Stock, top, action, false, clickable, onClick);
  EXPECT_TRUE(onClick) << "a dry run still reports the deal as a move";
  EXPECT_FALSE(action);
  game->Stock->Click();
  ASSERT_EQ(ui.Messages.size(), 1);
  EXPECT_EQ(ui.Messages.front(), QStringLiteral("All empty tableau piles must be filled"));
  EXPECT_EQ(game->Stock->DuzizCount(), 50);
  EXPECT_TRUE(board().UndoList.empty());
  // Filled again, one click deals a face-up card to each pile as one undo step; the
  // cards it covers stay as they were.
  TCard* back = T(4)->TopCard;
  T(4)->RemoveCard(back);
  T(3)->AddCard(back);
  const std::string before = position();
  const TCard* covered = T(5)->TopCard;
  game->Stock->Click();
  EXPECT_EQ(game->Stock->DuzizCount(), 40);
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(T(i)->TopCard->Face());
  EXPECT_EQ(T(5)->TopCard->CardBelow, covered);
  board().Undo();
  EXPECT_EQ(position(), before);
}

using SpiderRuns = SpiderFixture;

TEST_F(SpiderRuns, AClickMovesTheDeepestCardThatFits) {
  struct Case {
    int game, nineSuit;
    bool moves;
  } cases[] = {
      {181, Hearts, true}, {181, Spades, true}, {250, Hearts, false}, {250, Spades, true}, {226, Hearts, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.game << " nine of " << c.nineSuit);
    ASSERT_TRUE(deal(c.game, 1));
    emptyAllPiles();
    put(T(1), card(9, c.nineSuit));
    put(T(2), card(2, Clubs), false);
    run(T(2), Spades, 8, 6);
    T(2)->Click();
    T(1)->Click();
    if (c.moves) {
      ASSERT_EQ(T(1)->DuzizCount(), 4);
      EXPECT_EQ(T(1)->CardAt(3), card(8, Spades));
      if (c.game != 226) { EXPECT_TRUE(T(2)->TopCard->Face()) << "the uncovered card turns up"; }
    } else {
      EXPECT_EQ(T(1)->DuzizCount(), 1);
      EXPECT_EQ(T(2)->DuzizCount(), 4);
    }
  }
  // Along a run (the 8 on a 9 of its suit) only Simple Simon needs the suit.
  for (int n : {181, 226}) {
    ASSERT_TRUE(deal(n, 1));
    emptyAllPiles();
    put(T(1), card(9, Hearts));
    run(T(2), Spades, 9, 6);
    T(2)->Click();
    T(1)->Click();
    EXPECT_EQ(T(1)->DuzizCount(), n == 181 ? 4 : 1) << n;
    if (board().SelectedDeck) board().SelectedDeck->Click();
  }
  // A run onto an empty pile asks: the whole run, the single card, or nothing.
  for (int answer : {EmptyColAnswer::MoveColumn, EmptyColAnswer::MoveSingleCard, EmptyColAnswer::Cancel}) {
    ASSERT_TRUE(deal(181, 1));
    emptyAllPiles();
    put(T(2), card(2, Clubs), false);
    run(T(2), Spades, 8, 6);
    ui.EmptyColumnAnswers = {answer};
    T(2)->Click();
    T(1)->Click();
    EXPECT_EQ(T(1)->DuzizCount(), answer == EmptyColAnswer::MoveColumn       ? 3
                                  : answer == EmptyColAnswer::MoveSingleCard ? 1
                                                                             : 0);
    EXPECT_TRUE(ui.Messages.empty());
  }
}

TEST_F(SpiderRuns, ARunOnFaceDownCardsNeverGoesUp) {
  for (int n : {181, 182}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 1));
    emptyAllPiles();
    put(T(1), card(5, Clubs), false);
    run(T(1), Spades, 13, 1);
    T(1)->Click();
    F(1)->Click();
    if (board().SelectedDeck) board().SelectedDeck->Click();
    T(1)->Click();
    T(1)->DblClick();
    if (board().SelectedDeck) board().SelectedDeck->Click();
    if (F(1)->OnDragRule) { EXPECT_FALSE(canDrop(card(13, Spades), F(1))); }
    tick();
    EXPECT_TRUE(F(1)->IsEmpty());
    EXPECT_EQ(T(1)->DuzizCount(), 14);
    // Once the pile holds nothing else, the run goes up; Spider waits for Autoplay.
    T(1)->RemoveCard(card(5, Clubs));
    T(1)->RestackAll();
    game->AutoPlayOff = 1;
    tick();
    EXPECT_EQ(F(1)->DuzizCount(), n == 181 ? 0 : 13);
    game->AutoPlayOff = 0;
    tick();
    EXPECT_EQ(F(1)->DuzizCount(), 13);
    EXPECT_TRUE(T(1)->IsEmpty());
  }
  // The click and the double click take a complete run in suit from a pile it fills;
  // Spider Two Suit's foundation also takes one of a colour, its double click not.
  ASSERT_TRUE(deal(301, 1));
  emptyAllPiles();
  for (int r = 13; r >= 1; --r) put(T(1), card(r, r % 2 ? Spades : Clubs));
  T(1)->Click();
  T(1)->DblClick();
  EXPECT_TRUE(F(1)->IsEmpty());
  T(1)->Click();
  T(1)->Click();
  F(1)->Click();
  EXPECT_EQ(F(1)->DuzizCount(), 13);
  run(T(2), Hearts, 13, 1);
  T(2)->Click();
  T(2)->DblClick();
  EXPECT_EQ(F(2)->DuzizCount(), 13);
}

TEST_F(SpiderRuns, BlackWidowsMixedRunGoesUpOnlyByDrag) {
  ASSERT_TRUE(deal(224, 1));
  emptyAllPiles();
  for (int r = 13; r >= 1; --r) put(T(1), card(r, r % 2 ? Spades : Hearts));
  T(1)->Click();
  F(1)->Click();
  EXPECT_TRUE(F(1)->IsEmpty()) << "a click takes runs in suit only";
  tick();
  EXPECT_TRUE(F(1)->IsEmpty()) << "so does the check handler";
  EXPECT_TRUE(canLift(card(13, Spades)));
  ASSERT_TRUE(drag(card(13, Spades), F(1)));
  EXPECT_EQ(F(1)->DuzizCount(), 13);
}

TEST_F(SpiderRuns, ACompleteRunIsDraggedUpWholeByItsKingNeverByItsAceAlone) {
  // A complete run goes up as one move. Dropped by its Ace, the Ace alone would go up
  // and leave the rest of the run on the tableau, where nothing can follow it.
  for (int n : {181, 223, 224, 301, 302, 182, 250, 292}) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(deal(n, 1));
    emptyAllPiles();
    run(T(1), Spades, 13, 1);
    for (TCard* c = T(1)->BottomCard(); c; c = c->CardAbove()) board().BringToFront(c);
    game->AutoPlayOff = 1;
    EXPECT_FALSE(drag(card(1, Spades), F(1)));
    EXPECT_TRUE(F(1)->IsEmpty());
    EXPECT_EQ(T(1)->DuzizCount(), 13);
    ASSERT_TRUE(drag(card(13, Spades), F(1)));
    EXPECT_EQ(F(1)->DuzizCount(), 13);
    EXPECT_TRUE(T(1)->IsEmpty());
  }
}

TEST_F(SpiderRuns, WonGamesScoreAndUndoRestoresTheScore) {
  struct Case {
    int game, runs, score;
  } cases[] = {{181, 8, 416}, {182, 4, 208}, {292, 8, 416}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    ASSERT_TRUE(deal(c.game, 1));
    emptyAllPiles();
    for (int k = 0; k < c.runs; ++k) run(T(k + 1), k % 4 + 1, 13, 1, k / 4 + 1);
    tick();
    EXPECT_TRUE(game->Won);
    EXPECT_EQ(board().Score(), c.score);
  }
  ASSERT_TRUE(deal(181, 1));
  emptyAllPiles();
  put(T(1), card(9, Spades));
  put(T(2), card(8, Spades));
  put(T(3), card(8, Hearts));
  tick();
  const int before = board().Score();
  EXPECT_EQ(before, -104) << "no pair yet";
  T(2)->Click();
  T(1)->Click();
  tick();
  EXPECT_EQ(board().Score(), before + 5);
  board().Undo();
  EXPECT_EQ(board().Score(), before);
  board().Redo();
  EXPECT_EQ(board().Score(), before + 5);
}

}  // namespace
}  // namespace orv::test
