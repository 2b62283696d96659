// Inside Out and Mount Olympus: pairs of an Ace pile and a Two pile, the merge, the
// "Re&Arrange" reversals, the by-two builds and the win with the tableau cleared.
#include "games/GameFixture.h"

#include "cardtable/TBoardButton.h"
#include "session/RuleCodes.h"

#include "support/HangGuard.h"

namespace orv::test {
namespace {

class AceAndTwoTest : public GameTest {
 protected:
  TDeck* acePile(int i) { return game->Foundation(i); }
  TDeck* twoPile(int i) { return game->Reserve(i); }
};

TEST_F(AceAndTwoTest, InsideOutSendsTwosAndAcesToPairsAndMergesThem) {
  ASSERT_TRUE(deal(184, 5));
  EXPECT_EQ(board().Score(), -104);
  EXPECT_EQ(game->Stock->DuzizCount(), 96);
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(T(i)->DuzizCount(), 1);
  emptyAllPiles();
  put(acePile(3), card(1, Hearts));
  put(T(1), card(2, Hearts));
  put(T(2), card(2, Spades));
  put(T(3), card(1, Spades, 2));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_EQ(twoPile(3)->TopCard, card(2, Hearts)) << "beside the Ace pile of its suit";
  EXPECT_EQ(twoPile(1)->TopCard, card(2, Spades)) << "else a fresh pair";
  EXPECT_EQ(acePile(1)->TopCard, card(1, Spades, 2)) << "an Ace joins the Two pile of its suit";
  // A K .. 6 on an Ace pile, 2 .. 5 on its Two pile: one pile of thirteen.
  emptyAllPiles();
  put(acePile(2), card(1, Clubs));
  for (int r = 13; r >= 7; --r) put(acePile(2), card(r, Clubs));
  for (int r = 2; r <= 5; ++r) put(twoPile(2), card(r, Clubs));
  put(T(4), card(6, Clubs));
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(acePile(2)->DuzizCount(), 13);
  EXPECT_EQ(acePile(2)->TopCard, card(2, Clubs));
  EXPECT_TRUE(twoPile(2)->IsEmpty());
  EXPECT_EQ(twoPile(2)->ShowEmpty(), 4) << "the finished pair's Two pile is not drawn";
}

TEST_F(AceAndTwoTest, InsideOutsMergeUndoesRedoesAndRestoresWithItsPoints) {
  // The merge empties the Two pile, which then is not drawn; taken back, its cards
  // land on it before its look comes back, and must keep their points all the same.
  ASSERT_TRUE(deal(184, 5));
  emptyAllPiles();
  put(acePile(2), card(1, Clubs));
  for (int r = 13; r >= 7; --r) put(acePile(2), card(r, Clubs));
  for (int r = 2; r <= 5; ++r) put(twoPile(2), card(r, Clubs));
  put(T(4), card(6, Clubs));
  board().ClearUndo();
  // The stock was emptied by hand: its button shows, as the game shows it then.
  game->RedealButton->Show();
  const std::string before = wholePosition();
  const int score = board().Score();
  tick();
  ASSERT_EQ(acePile(2)->DuzizCount(), 13);
  ASSERT_EQ(twoPile(2)->ShowEmpty(), 4);
  const std::string merged = wholePosition();
  EXPECT_EQ(board().Score(), score + board().FoundationPoints);
  const int steps = board().UndoIndex + 1;
  while (board().UndoIndex >= 0) board().Undo();
  EXPECT_EQ(board().Score(), score);
  EXPECT_EQ(wholePosition(), before);
  for (int i = 0; i < steps; ++i) board().Redo();
  EXPECT_EQ(wholePosition(), merged);
  // A snapshot taken after the merge: restoring it undoes the whole history and
  // redoes it.
  game->MakeSnapshot();
  ASSERT_TRUE(game->RestoreSnapshot());
  EXPECT_EQ(wholePosition(), merged);
  EXPECT_EQ(board().Score(), score + board().FoundationPoints);
}

TEST_F(AceAndTwoTest, InsideOutKeepsThePointsOfAMergeMadeInPlayThroughUndoRedoReopenAndSnapshot) {
  // A merge reached by play (a reopened copy replays the deal, so the position must be
  // one the game deals and plays to): the undone merge puts the cards back on a Two
  // pile that is not drawn, and the pile must take their points back as it is drawn.
  ASSERT_TRUE(deal(184, 18));
  const int dealt = board().Score();
  std::mt19937 rng(18);
  bias.Hint = 70;
  bias.Home = 100;
  bias.RedealButton = true;
  auto merged = [this] {
    for (int i = 1; i <= 8; ++i)
      if (twoPile(i)->ShowEmpty() == 4) return true;
    return false;
  };
  for (int step = 0; step < 200 && !merged() && game->GameDealt; ++step) {
    playRandomly(rng, 1);
    tick();
  }
  ASSERT_TRUE(merged());
  game->CheckTimer().SetEnabled(false);
  const std::string played = wholePosition();
  const int score = board().Score();
  const int steps = board().UndoIndex + 1;
  while (board().UndoIndex >= 0) board().Undo();
  EXPECT_EQ(board().Score(), dealt);
  for (int i = 0; i < steps; ++i) board().Redo();
  EXPECT_EQ(wholePosition(), played);
  EXPECT_EQ(board().Score(), score);
  expectReopenedAndRestoredWhole(played);
}

TEST_F(AceAndTwoTest, InsideOutReArrangesPilesInTurnOnceTheStockIsEmpty) {
  ASSERT_TRUE(deal(184, 5));
  TBoardButton* button = game->RedealButton;
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->Visible());
  game->AutoPlayOff = 1;
  while (game->Stock->TopCard) game->Stock->Click();
  EXPECT_TRUE(button->Visible());
  EXPECT_TRUE(button->Enabled());
  std::vector<TCard*> pile1;
  for (TCard* c = T(1)->BottomCard(); c; c = c->CardAbove()) pile1.push_back(c);
  const std::string before = position();
  button->OnClick(button);
  std::vector<TCard*> reversed;
  for (TCard* c = T(1)->TopCard; c; c = c->CardBelow) reversed.push_back(c);
  EXPECT_EQ(reversed, pile1) << "pile 1 now lies in reverse order";
  EXPECT_TRUE(T(1)->TopCard->Face());
  if (T(1)->DuzizCount() > 1) {
    EXPECT_FALSE(T(1)->TopCard->CardBelow->Face());
  }
  EXPECT_EQ(board().Rotation_Counter(), 2);
  board().Undo();
  EXPECT_EQ(position(), before);
  EXPECT_EQ(board().Rotation_Counter(), 1);
  EXPECT_TRUE(button->Enabled());
  for (int k = 1; k <= 8; ++k) button->OnClick(button);
  EXPECT_EQ(board().Rotation_Counter(), 9);
  EXPECT_FALSE(button->Enabled());
}

TEST_F(AceAndTwoTest, InsideOutMergesEndUnderEveryFoundationMethodOfTheCustomRules) {
  // The custom rules offer Inside Out's foundations with their direction fixed and any
  // of the five methods. Where the Two pile has wrapped past the King onto an Ace that
  // lies one below a full Ace pile's top, the Ace pile has no room: the Two pile joins
  // whole or not at all, so both stay as they lie and the check ends.
  ui.EmptyColumnAnswers.assign(100000, EmptyColAnswer::MoveColumn);
  for (int method = 0; method <= 4; ++method) {
    const int code = 128 + method;
    SCOPED_TRACE(code);
    game->Custom[0] = {184, 0, 0, 64, 0, 8, code};
    ASSERT_TRUE(deal(1000, 5));
    ASSERT_NE(RuleForBuildCode(code), nullptr);
    ASSERT_EQ(twoPile(1)->Rule, RuleForBuildCode(code));
    const int cards = cardsOnBoard();
    emptyAllPiles();
    put(acePile(1), card(1, Clubs));
    for (int r = 13; r >= 2; --r) put(acePile(1), card(r, Clubs));
    for (int r = 2; r <= 13; ++r) put(twoPile(1), card(r, Clubs, 2));
    put(twoPile(1), card(1, Clubs, 2));
    // A meeting in the middle still merges: A K .. 6 over 2 .. 5.
    put(acePile(2), card(1, Hearts));
    for (int r = 13; r >= 6; --r) put(acePile(2), card(r, Hearts));
    for (int r = 2; r <= 5; ++r) put(twoPile(2), card(r, Hearts));
    const std::vector<int> full = ids(acePile(1)), wrapped = ids(twoPile(1));
    {
      HangGuard guard("Inside Out's check with foundation code " + std::to_string(code), std::chrono::seconds(30));
      tick();
    }
    EXPECT_EQ(ids(acePile(1)), full);
    EXPECT_EQ(ids(twoPile(1)), wrapped);
    EXPECT_EQ(acePile(2)->DuzizCount(), 13);
    EXPECT_EQ(acePile(2)->TopCard, card(2, Hearts));
    EXPECT_TRUE(twoPile(2)->IsEmpty());

    // And random play under the method ends every check.
    std::mt19937 rng(static_cast<unsigned>(code));
    for (std::uint32_t seed : {1u, 2u}) {
      ASSERT_TRUE(deal(1000, seed));
      HangGuard guard("Inside Out's random play with foundation code " + std::to_string(code),
                      std::chrono::seconds(120));
      playRandomly(rng, 150);
      EXPECT_EQ(cardsOnBoard(), cards);
    }
  }
}

TEST_F(AceAndTwoTest, MountOlympusBuildsByTwosAndIsWonWithTheTableauCleared) {
  ASSERT_TRUE(deal(189, 7));
  EXPECT_EQ(board().Score(), -24);
  EXPECT_EQ(game->Stock->DuzizCount(), 79);
  // Column 1 holds the second pack's Ace and Two of Spades, column 3 those of Clubs.
  EXPECT_EQ(R(1)->BottomCard(), card(1, Spades, 2));
  EXPECT_EQ(F(1)->BottomCard(), card(2, Spades, 2));
  EXPECT_EQ(R(3)->BottomCard(), card(1, Clubs, 2));
  EXPECT_EQ(R(5)->BottomCard(), card(1, Spades, 1));
  emptyAllPiles();
  put(T(1), card(11, Hearts));
  put(R(2), card(7, Hearts));
  put(game->Stock, card(4, Clubs), false);
  put(T(2), card(9, Hearts));
  EXPECT_TRUE(accepts(T(1), card(9, Hearts)));
  EXPECT_TRUE(accepts(R(2), card(9, Hearts)));
  EXPECT_FALSE(accepts(F(1), card(9, Hearts)));
  T(2)->Click();
  R(2)->Click();
  EXPECT_EQ(R(2)->TopCard, card(9, Hearts));
  EXPECT_EQ(T(2)->TopCard, card(4, Clubs)) << "an emptied pile takes the stock's top card";
  EXPECT_TRUE(card(4, Clubs)->Face());
  // No wrap: nothing follows a King.
  put(R(4), card(13, Diamonds));
  put(game->Stock, card(2, Diamonds), true);
  EXPECT_FALSE(accepts(R(4), card(2, Diamonds)));
  // Won: Two piles end at Queens, Ace piles at Kings, the tableau empty.
  emptyAllPiles();
  const int suits[4] = {Spades, Hearts, Clubs, Diamonds};
  for (int j = 1; j <= 8; ++j) {
    const int suit = suits[(j - 1) % 4], pack = j <= 4 ? 2 : 1;
    for (int r = 2; r <= 12; r += 2) put(F(j), card(r, suit, pack));
    for (int r = 1; r <= 13; r += 2) put(R(j), card(r, suit, pack));
  }
  R(8)->RemoveCard(card(13, Diamonds, 1));
  put(T(5), card(13, Diamonds, 1));
  game->AutoPlayOff = 1;
  tick();
  EXPECT_FALSE(game->Won);
  game->AutoPlayOff = 0;
  tick();
  EXPECT_EQ(R(8)->DuzizCount(), 7);
  EXPECT_TRUE(game->Won);
}

}  // namespace
}  // namespace orv::test
