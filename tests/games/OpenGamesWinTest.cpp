// Each check handler of the fan, column, Napoleon, dealt-base and Canfield-relative games
// declares the win when every foundation it counts is complete, and not one card sooner.
#include "games/GameFixture.h"

namespace orv::test {
namespace {

TEST_F(GameTest, OpenGamesAreWonWhenAllTheirFoundationsAreComplete) {
  // Game, foundations from FoundationSlots, foundations from ReserveSlots (King rows).
  const std::tuple<int, int, int> games[] = {
      {205, 4, 4}, {214, 4, 4}, {331, 4, 4}, {293, 4, 4}, {307, 4, 4}, {183, 4, 0}, {24, 4, 0},  {7, 4, 0},  {54, 4, 0},
      {282, 4, 0}, {140, 4, 0}, {53, 4, 0},  {139, 4, 0}, {47, 8, 0},  {31, 8, 0},  {157, 4, 0}, {25, 8, 0}, {26, 8, 0},
      {90, 4, 0},  {91, 4, 0},  {241, 4, 0}, {147, 4, 0}, {19, 8, 0},  {18, 4, 0},  {43, 8, 0},  {217, 8, 0}};
  for (const auto& [n, ups, downs] : games) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(n)]);
    ASSERT_TRUE(deal(n, 3));
    emptyAllPiles();
    std::vector<TDeck*> rows;
    for (int i = 1; i <= ups; ++i) rows.push_back(game->Foundation(i));
    for (int i = 1; i <= downs; ++i) rows.push_back(game->Reserve(i));
    int next = 1;
    for (TDeck* f : rows)
      for (int k = 0; k < 13; ++k) put(f, game->CardPool[static_cast<size_t>(next++)]);
    // One card short of complete: still playing (and nothing plays it back by itself).
    game->AutoPlayOff = 1;
    TCard* last = rows.back()->TopCard;
    put(game->Tableau(1), last);
    tick();
    ASSERT_FALSE(game->Won);
    put(rows.back(), last);
    tick();
    EXPECT_TRUE(game->Won);
  }
  // Triple Union is won with one card left in its piles, whatever the foundations hold.
  ASSERT_TRUE(deal(29, 3));
  emptyAllPiles();
  put(game->Tableau(18), card(5, Hearts));
  tick();
  EXPECT_TRUE(game->Won);
}

TEST_F(GameTest, OpenGamesDealingThreeAsCustomGamesUndoBackToTheirDeal) {
  // The bases whose deal count a custom game may change keep the fan over the waste
  // through random play and all the way back.
  std::mt19937 rng(7);
  ui.EmptyColumnAnswers.assign(10000, EmptyColAnswer::MoveColumn);
  for (int base : {214, 47, 157, 25, 26, 90, 91, 147, 19, 43, 217}) {
    SCOPED_TRACE(GameNames[static_cast<size_t>(base)]);
    const TGameRulesRec* r = GameRules(base);
    ASSERT_TRUE(r->DealCountEditable);
    game->Custom[0] = {base, r->Redeals, 3, r->TableauBuild, r->EmptyTableau, r->GroupMove, r->FoundationBuild};
    ASSERT_TRUE(deal(1000, 5));
    ASSERT_NE(game->WasteFan, nullptr);
    const std::string dealt = position();
    playRandomly(rng, 80);
    if (game->Won) continue;
    while (board().UndoIndex >= 0) board().Undo();
    EXPECT_EQ(position(), dealt);
  }
}

}  // namespace
}  // namespace orv::test
