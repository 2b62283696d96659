// The Scorpion family: the deals, the stock's three cards, groups moved from the card
// that fits, the King question on an empty pile, Curds and Whey's same-rank groups, and
// the win found by the score at a tick and after undo and redo.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class ScorpionTest : public GameTest {
 protected:
  // A run down in suit from High to Low (High at the bottom), face up, on the pile.
  void run(TDeck* d, int suit, int high, int low) {
    for (int r = high; r >= low; --r) put(d, card(r, suit));
  }
  // The whole pack sorted onto piles 1-4, King at the bottom, but the Ace of Clubs on pile 5.
  void sortedButOne(int game) {
    ASSERT_TRUE(deal(game, 2));
    emptyAllPiles();
    for (int s = 1; s <= 4; ++s) run(T(s), s, 13, s == Clubs ? 2 : 1);
    put(T(5), card(1, Clubs));
  }
};

TEST_F(ScorpionTest, DealsFollowTheirShapes) {
  struct Case {
    int game;
    const char* faceDown;  // per pile, the cards face down counted from the bottom
  } cases[] = {{180, "1234"}, {222, "1234"}, {225, ""}, {300, "345"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    ASSERT_TRUE(deal(c.game, 5));
    EXPECT_EQ(game->Stock->DuzizCount(), 3);
    EXPECT_EQ(board().Score(), -52);
    EXPECT_EQ(game->Waste, nullptr);
    EXPECT_EQ(game->Foundation(1), nullptr);
    for (int i = 1; i <= 7; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 7);
      for (int j = 1; j <= 7; ++j) {
        const bool down = c.game == 300 ? (i >= 3 && i <= 5 && j >= 3 && j <= 5)
                                        : (std::string(c.faceDown).find(char('0' + i)) != std::string::npos && j <= 3);
        EXPECT_EQ(T(i)->CardAt(8 - j)->Face(), !down) << "pile " << i << " card " << j;
      }
    }
  }
  ASSERT_TRUE(deal(226, 5));
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(T(i)->DuzizCount(), std::min(8, 11 - i));
  EXPECT_EQ(game->Stock, nullptr);
  ASSERT_TRUE(deal(327, 5));
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(T(i)->DuzizCount(), 4);
}

TEST_F(ScorpionTest, TheStockDealsItsThreeCardsAsOneStep) {
  ASSERT_TRUE(deal(180, 5));
  const std::string before = position();
  TCard* third = game->Stock->CardAt(3);
  game->Stock->Click();
  EXPECT_TRUE(game->Stock->IsEmpty());
  for (int i = 1; i <= 3; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 8);
    EXPECT_TRUE(T(i)->TopCard->Face());
  }
  EXPECT_EQ(T(3)->TopCard, third);
  EXPECT_EQ(T(4)->DuzizCount(), 7);
  board().Undo();
  EXPECT_EQ(position(), before);
}

TEST_F(ScorpionTest, AClickMovesTheCardThatFitsWithEverythingOnIt) {
  ASSERT_TRUE(deal(180, 5));
  emptyAllPiles();
  put(T(1), card(8, Spades));
  put(T(2), card(2, Hearts), false);
  put(T(2), card(7, Spades));
  put(T(2), card(3, Diamonds));
  T(2)->Click();
  T(1)->Click();
  ASSERT_EQ(T(1)->DuzizCount(), 3);
  EXPECT_EQ(T(1)->TopCard, card(3, Diamonds));
  EXPECT_TRUE(T(2)->TopCard->Face()) << "the uncovered card turns up";
  // Nothing goes on an Ace, and a face-down card stops the search.
  put(T(3), card(1, Hearts));
  put(T(4), card(13, Hearts), false);
  put(T(4), card(9, Clubs));
  EXPECT_FALSE(accepts(T(3), card(9, Clubs)));
}

TEST_F(ScorpionTest, AnEmptyPileTakesAGroupHeadedByAKing) {
  ASSERT_TRUE(deal(180, 5));
  emptyAllPiles();
  put(T(2), card(4, Clubs));
  put(T(2), card(13, Hearts));
  put(T(2), card(5, Diamonds));
  put(T(2), card(13, Spades));
  put(T(2), card(2, Clubs));
  put(T(3), card(13, Diamonds));
  put(T(3), card(6, Clubs));
  EXPECT_FALSE(accepts(T(1), card(6, Clubs))) << "a King at the bottom of its pile is not offered";
  // Two Kings: the player chooses; no answer moves nothing, silently.
  ui.SuitAnswers = {0};
  T(2)->Click();
  T(1)->Click();
  EXPECT_TRUE(T(1)->IsEmpty());
  ASSERT_EQ(ui.SuitQuestions.size(), 1);
  EXPECT_EQ(ui.SuitQuestions[0], (std::set<int>{Hearts, Spades}));
  EXPECT_TRUE(ui.Messages.empty());
  ui.SuitAnswers = {Hearts};
  T(2)->Click();
  T(1)->Click();
  ASSERT_EQ(T(1)->DuzizCount(), 4);
  EXPECT_EQ(T(1)->BottomCard(), card(13, Hearts));
  // One King: it moves with what lies on it, unasked.
  T(1)->Click();
  T(4)->Click();
  EXPECT_EQ(T(4)->BottomCard(), card(13, Spades));
  EXPECT_EQ(ui.SuitQuestions.size(), 2);
  // Wasp: any group goes to an empty pile.
  ASSERT_TRUE(deal(222, 5));
  emptyAllPiles();
  put(T(2), card(4, Clubs));
  put(T(2), card(9, Hearts));
  put(T(2), card(2, Spades));
  EXPECT_TRUE(accepts(T(1), card(2, Spades)));
}

TEST_F(ScorpionTest, CurdsAndWheyMovesAGroupToAnEmptyPileFromAKing) {
  ASSERT_TRUE(deal(327, 5));
  emptyAllPiles();
  put(T(2), card(3, Clubs));
  put(T(2), card(7, Hearts));
  put(T(2), card(7, Spades));
  EXPECT_FALSE(accepts(T(1), card(7, Spades)));
  put(T(3), card(3, Diamonds));
  put(T(3), card(13, Hearts));
  put(T(3), card(13, Spades));
  T(3)->Click();
  T(1)->Click();
  ASSERT_EQ(T(1)->DuzizCount(), 2);
  EXPECT_EQ(T(1)->BottomCard(), card(13, Hearts));
  EXPECT_TRUE(ui.Messages.empty());
  // On a card, the group goes from the card that fits it.
  put(T(4), card(8, Hearts));
  T(2)->Click();
  T(4)->Click();
  EXPECT_EQ(T(4)->DuzizCount(), 3);
}

TEST_F(ScorpionTest, TheSortedPackWinsAtATickAfterUndoAndAfterRedo) {
  sortedButOne(180);
  tick();
  EXPECT_FALSE(game->Won);
  T(5)->Click();
  T(1)->Click();
  tick();
  EXPECT_TRUE(game->Won);
  EXPECT_EQ(board().Score(), 188);
  // By redo: the move is taken back and played again without a tick.
  sortedButOne(180);
  T(5)->Click();
  T(1)->Click();
  board().Undo();
  EXPECT_FALSE(game->Won);
  board().Redo();
  EXPECT_TRUE(game->Won);
  // By undo: Wasp lets the Ace leave for an empty pile.
  ASSERT_TRUE(deal(222, 2));
  emptyAllPiles();
  for (int s = 1; s <= 4; ++s) run(T(s), s, 13, 1);
  T(1)->Click();
  T(5)->Click();
  ASSERT_EQ(T(5)->TopCard, card(1, Clubs));
  board().Undo();
  EXPECT_TRUE(game->Won);
}

TEST_F(ScorpionTest, ASuitSortedRoundTheAceScoresInFullButDoesNotWin) {
  ASSERT_TRUE(deal(180, 2));
  emptyAllPiles();
  for (int s = 1; s <= 4; ++s) {
    run(T(s), s, 5, 1);
    run(T(s), s, 13, 6);
  }
  tick();
  EXPECT_EQ(board().Score(), 188);
  EXPECT_FALSE(game->Won);
}

}  // namespace
}  // namespace orv::test
