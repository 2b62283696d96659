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

}  // namespace
}  // namespace orv::test
