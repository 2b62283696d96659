// Concentration: two cards turned per pair of clicks, equal ranks leave with the
// foundation points, a miss costs exactly one, nothing can be undone or saved, the
// result box in dollars, and the win once all 52 cards are matched.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

class ConcentrationTest : public GameTest {
 protected:
  void SetUp() override { ASSERT_TRUE(deal(193, 7)); }
  // Lays the given cards face down in places 1.. and clears the rest.
  void layOut(const std::vector<TCard*>& Cards) {
    emptyAllPiles();
    for (size_t i = 0; i < Cards.size(); ++i) put(T(static_cast<int>(i) + 1), Cards[i], false);
    board().ClearUndo();
  }
  int faceUp() {
    int n = 0;
    for (int i = 1; i <= 52; ++i) n += T(i)->TopCard && T(i)->TopCard->Face();
    return n;
  }
  void expectNothingToUndoOrSave() {
    EXPECT_TRUE(board().UndoList.empty());
    EXPECT_FALSE(game->CanSave);
  }
};

TEST_F(ConcentrationTest, DealsThePackFaceDownOnFiftyTwoPlaces) {
  EXPECT_EQ(board().Score(), -52);
  std::set<int> ids;
  for (int i = 1; i <= 52; ++i) {
    ASSERT_EQ(T(i)->DuzizCount(), 1) << i;
    EXPECT_FALSE(T(i)->TopCard->Face());
    ids.insert(T(i)->TopCard->CardID());
  }
  EXPECT_EQ(ids.size(), 52u);
  EXPECT_TRUE(game->Waste->IsEmpty());
}

TEST_F(ConcentrationTest, PairsLeaveAndMissesCostExactlyOne) {
  board().FoundationPoints = 7;
  layOut({card(13, Clubs), card(13, Hearts), card(4, Spades), card(9, Spades)});
  board().SetScore(0);

  // A miss: both turned back, the score down by one whatever the points per pair.
  T(3)->Click();
  EXPECT_EQ(faceUp(), 1);
  expectNothingToUndoOrSave();
  T(4)->Click();
  EXPECT_EQ(faceUp(), 0);
  EXPECT_EQ(board().Score(), -1);
  ASSERT_FALSE(ui.Pauses.empty());
  EXPECT_EQ(ui.Pauses.back(), 600);
  expectNothingToUndoOrSave();

  // Clicking a turned card does nothing: it stays the only one up.
  T(1)->Click();
  T(1)->Click();
  EXPECT_EQ(faceUp(), 1);
  EXPECT_EQ(board().Score(), -1);

  // Two Kings of different suits are a pair.
  T(2)->Click();
  EXPECT_EQ(ui.Pauses.back(), 400);
  EXPECT_TRUE(T(1)->IsEmpty());
  EXPECT_TRUE(T(2)->IsEmpty());
  EXPECT_EQ(game->Waste->DuzizCount(), 2);
  EXPECT_EQ(board().Score(), 6);
  expectNothingToUndoOrSave();
  EXPECT_FALSE(board().Undo());
  EXPECT_TRUE(T(1)->IsEmpty());
}

TEST_F(ConcentrationTest, ResultBoxShowsDollars) {
  const std::vector<std::pair<int, const char*>> cases = {
      {-20, "Your Score: -$20"}, {0, "Your Score: $0"}, {208, "Your Score: $208"}, {-1, "Your Score: -$1"}};
  for (const auto& [score, text] : cases) EXPECT_EQ(PairingGridGames::ConcentrationResult(score), QString::fromLatin1(text));
}

TEST_F(ConcentrationTest, WonWhenTheLastPairLeaves) {
  emptyAllPiles();
  for (int i = 1; i <= 52; ++i) {
    TCard* c = game->CardPool[static_cast<size_t>(i)];
    if (c != card(12, Spades) && c != card(12, Hearts)) put(game->Waste, c, true);
  }
  put(T(5), card(12, Spades), false);
  put(T(9), card(12, Hearts), false);
  board().FoundationPoints = 5;
  board().SetScore(-25);
  tick();
  EXPECT_FALSE(game->Won);
  EXPECT_TRUE(ui.Messages.empty());
  T(5)->Click();
  T(9)->Click();
  ASSERT_EQ(game->Waste->DuzizCount(), 52);
  tick();
  EXPECT_TRUE(game->Won);
  ASSERT_EQ(ui.Messages.size(), 1u);
  EXPECT_EQ(ui.Messages[0], QStringLiteral("Your Score: -$20"));
  EXPECT_EQ(ui.Pauses.back(), 100);
}

}  // namespace
}  // namespace orv::test
