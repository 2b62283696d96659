// Equal-rank discard games: the scores after the deal, Prisoner's short stock feed and
// its five-point score, Perpetual Motion's leftward joins and four-card discards (also
// after Re&Deal), Ninny's pair that uncovers the card below, and each win through the
// game's own check handler.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"

namespace orv::test {
namespace {

class EqualRankTest : public GameTest {
 protected:
  void move(TDeck* from, TDeck* to) {
    from->Click();
    to->Click();
  }
};

TEST_F(EqualRankTest, ScoresAndShapesAfterTheDeal) {
  const std::map<int, int> scores = {{247, -9}, {252, -52}, {262, -36}, {263, -32}};
  for (const auto& [n, score] : scores) {
    ASSERT_TRUE(deal(n, 5));
    EXPECT_EQ(board().Score(), score) << n;
  }
  ASSERT_TRUE(deal(247, 5));
  EXPECT_EQ(game->Stock->DuzizCount(), 24);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(F(i)->DuzizCount(), 1);
  for (int n : {262, 263}) {
    ASSERT_TRUE(deal(n, 5));
    const int piles = n == 263 ? 8 : 9;
    for (int i = 1; i <= piles; ++i) {
      ASSERT_EQ(T(i)->DuzizCount(), 4);
      EXPECT_TRUE(T(i)->TopCard->Face());
      EXPECT_FALSE(T(i)->CardAt(2)->Face());
      for (TCard* c = T(i)->TopCard; c; c = c->CardBelow) EXPECT_TRUE(c->Rank() == 1 || c->Rank() >= (n == 263 ? 7 : 6));
    }
  }
}

TEST_F(EqualRankTest, PrisonerFeedsShortAndScoresByFives) {
  ASSERT_TRUE(deal(247, 6));
  board().FoundationPoints = 3;  // the score ignores it
  clear();
  put(game->Stock, card(9, Clubs), false);
  put(game->Stock, card(10, Clubs), false);
  game->Stock->Click();
  EXPECT_EQ(F(1)->TopCard, card(10, Clubs));
  EXPECT_EQ(F(2)->TopCard, card(9, Clubs));
  EXPECT_TRUE(F(3)->IsEmpty()) << "two cards feed only the first two piles";
  EXPECT_TRUE(F(1)->TopCard->Face());
  // A reserve card joins the central pile only on its rank.
  put(T(1), card(9, Hearts));
  put(T(2), card(8, Hearts));
  EXPECT_TRUE(accepts(F(2), card(9, Hearts)));
  EXPECT_FALSE(accepts(F(2), card(8, Hearts)));
  EXPECT_FALSE(accepts(F(1), card(10, Hearts))) << "the outer piles take nothing";
  tick();
  EXPECT_EQ(board().Score(), 36 - 10);
  move(T(1), F(2));
  ASSERT_EQ(F(2)->TopCard, card(9, Hearts));
  tick();
  EXPECT_EQ(board().Score(), 36 - 5);
  board().Undo();
  EXPECT_EQ(board().Score(), 36 - 10) << "an Undo of a match lowers the score again";
  EXPECT_FALSE(game->Won);
  // Won when the reserve is empty.
  T(2)->RemoveCard(card(8, Hearts));
  T(1)->RemoveCard(card(9, Hearts));
  tick();
  EXPECT_TRUE(game->Won);
  EXPECT_EQ(board().Score(), 36);
}

TEST_F(EqualRankTest, PerpetualMotionJoinsLeftAndDiscardsFours) {
  ASSERT_TRUE(deal(252, 7));
  clear();
  put(T(1), card(5, Clubs));
  put(T(2), card(5, Hearts));
  put(T(3), card(7, Hearts));
  put(T(4), card(5, Spades));
  EXPECT_TRUE(accepts(T(1), card(5, Hearts)));
  EXPECT_FALSE(accepts(T(2), card(5, Clubs))) << "only to the left";
  EXPECT_FALSE(accepts(T(1), card(7, Hearts)));
  // Re&Deal: only while the stock is empty; four equal tops leave at the next tick.
  put(game->Stock, card(8, Clubs), false);
  tick();
  ASSERT_NE(game->RedealButton, nullptr);
  EXPECT_FALSE(game->RedealButton->Enabled());
  game->Stock->RemoveCard(card(8, Clubs));
  card(8, Clubs)->Hide();
  tick();
  EXPECT_TRUE(game->RedealButton->Enabled());
  clear();
  // Gathered onto the stock and dealt round again: each pile gets one Five on top, and
  // the four leave at the very next tick.
  for (int s : {Clubs, Diamonds, Hearts, Spades}) put(T(1), card(5, s));
  const int before = board().UndoIndex;
  game->RedealButton->OnClick(game->RedealButton);
  for (int i = 1; i <= 4; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 1);
    EXPECT_TRUE(T(i)->TopCard->Face());
  }
  EXPECT_EQ(T(1)->TopCard, card(5, Clubs)) << "pile 1's bottom card comes back first";
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 4);
  board().Undo();  // the discard of the four Fives
  board().Undo();
  EXPECT_EQ(board().UndoIndex, before) << "Re&Deal is one undo step";
  EXPECT_EQ(T(1)->DuzizCount(), 4);
  EXPECT_TRUE(game->Stock->IsEmpty());
  // Four equal tops leave together, and the full discard pile wins.
  clear();
  for (int i = 1; i <= 4; ++i) put(T(i), card(13, i));
  for (int r = 1; r <= 12; ++r)
    for (int s = 1; s <= 4; ++s) put(F(1), card(r, s));
  tick();
  EXPECT_EQ(F(1)->DuzizCount(), 52);
  EXPECT_TRUE(game->Won);
}

TEST_F(EqualRankTest, PerpetualMotionsDoubleClickJoinsTheCardLeftAsADragWould) {
  ASSERT_TRUE(deal(252, 7));
  clear();
  put(T(1), card(5, Clubs));
  put(T(2), card(9, Hearts));
  put(T(3), card(5, Hearts));
  put(T(4), card(7, Spades));
  T(3)->Click();
  T(3)->DblClick();
  EXPECT_EQ(T(1)->TopCard, card(5, Hearts));
  EXPECT_EQ(board().SelectedDeck, nullptr);
  // A card with no equal card to its left stays where it is.
  const int index = board().UndoIndex;
  T(4)->Click();
  T(4)->DblClick();
  EXPECT_EQ(T(4)->TopCard, card(7, Spades));
  EXPECT_EQ(board().UndoIndex, index);
}

// Re&Deal gathers the piles and deals them one round, as the deal does: the rest waits
// in the stock, whose clicks deal it four at a time, and Re&Deal waits for it to empty.
TEST_F(EqualRankTest, PerpetualMotionReDealsOneRoundAndTheStockDealsTheRest) {
  ASSERT_TRUE(deal(252, 7));
  clear();
  const std::pair<int, int> cards9[] = {{2, Clubs}, {9, Hearts}, {4, Spades}, {6, Diamonds}, {11, Clubs},
                                        {3, Hearts}, {8, Spades}, {12, Diamonds}, {10, Clubs}};
  for (int k = 0; k < 9; ++k) put(T(k % 4 + 1), card(cards9[k].first, cards9[k].second));
  tick();
  ASSERT_TRUE(game->RedealButton->Enabled());
  game->RedealButton->OnClick(game->RedealButton);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1) << i;
  EXPECT_EQ(game->Stock->DuzizCount(), 5);
  for (TCard* c = game->Stock->TopCard; c; c = c->CardBelow) EXPECT_FALSE(c->Face());
  tick();
  EXPECT_FALSE(game->RedealButton->Enabled()) << "the stock holds cards";
  game->Stock->Click();
  EXPECT_EQ(game->Stock->DuzizCount(), 1);
  game->Stock->Click();
  EXPECT_TRUE(game->Stock->IsEmpty());
  EXPECT_EQ(T(1)->DuzizCount(), 3);
  EXPECT_EQ(T(2)->DuzizCount(), 2);
  tick();
  EXPECT_TRUE(game->RedealButton->Enabled());
}

TEST_F(EqualRankTest, NinnyPairUncoversTheCardBelowInOneStep) {
  for (int n : {262, 263}) {
    ASSERT_TRUE(deal(n, 8));
    clear();
    put(T(1), card(9, Clubs), false);
    put(T(1), card(12, Clubs));
    put(T(2), card(12, Hearts));
    const int before = board().UndoIndex;
    move(T(2), T(1));
    EXPECT_TRUE(T(2)->IsEmpty());
    EXPECT_EQ(T(1)->TopCard, card(9, Clubs));
    EXPECT_TRUE(card(9, Clubs)->Face()) << "the card below is turned up";
    EXPECT_EQ(F(1)->DuzizCount(), 2);
    board().Undo();
    EXPECT_EQ(board().UndoIndex, before) << n << ": one undo step";
    EXPECT_EQ(T(1)->TopCard, card(12, Clubs));
    EXPECT_EQ(T(2)->TopCard, card(12, Hearts));
    EXPECT_TRUE(F(1)->IsEmpty());
    // Won at the whole short pack discarded.
    clear();
    const int pack = n == 263 ? 32 : 36;
    int k = 0;
    for (int r = 1; r <= 13 && k < pack - 1; ++r)
      for (int s = 1; s <= 4 && k < pack - 1; ++s, ++k) put(F(1), card(r, s));
    tick();
    EXPECT_FALSE(game->Won) << n;
    put(F(1), card(13, Spades));
    tick();
    EXPECT_TRUE(game->Won) << n;
  }
}

}  // namespace
}  // namespace orv::test
