// The generator as dealing uses it, the seed of a deal and the shuffle history.
#include "games/GameFixture.h"

#include <algorithm>
#include <set>

namespace orv::test {
namespace {

TEST_F(GameTest, GeneratorMatchesItsFormulaForEdgeSeedsAndRanges) {
  for (std::uint32_t seed : {0u, 1u, 0xFFFFFFFFu})
    for (std::int64_t n : {0LL, 1LL, 52LL, 104LL, 2147483647LL}) {
      SetRandomSeed(seed);
      const std::uint32_t next = static_cast<std::uint32_t>(seed * 134775813ULL + 1ULL);
      const int expected = static_cast<int>((static_cast<std::uint64_t>(n) * next) >> 32);
      EXPECT_EQ(Random(static_cast<int>(n)), expected) << seed << " " << n;
      EXPECT_EQ(RandomSeed(), next);
      EXPECT_EQ(game->RandomCardIndex(0, static_cast<int>(n)), 1 + static_cast<int>((static_cast<std::uint64_t>(n) *
                                                                    SeedAfter(seed, 2)) >> 32));
    }
  // An empty pool still gives position 1 and still advances the seed.
  SetRandomSeed(42);
  EXPECT_EQ(game->RandomCardIndex(1, 0), 1);
  EXPECT_EQ(RandomSeed(), SeedAfter(42, 1));
}

TEST_F(GameTest, ReplaySeedsFromTheDealNumberAndDoesNotCount) {
  game->DealNumber = 0xDEADBEEFu;
  game->PrepareSeed(1);
  EXPECT_EQ(RandomSeed(), 0xDEADBEEFu);
  EXPECT_EQ(game->GameCounts, 0);
  EXPECT_TRUE(game->ShuffleHistory.isEmpty());
  board().RestoringGame = true;  // the game saved at exit keeps counting
  game->PrepareSeed(1);
  EXPECT_EQ(game->GameCounts, 1);
}

TEST_F(GameTest, FreshDealsKeepTheTwentyLatestSeedsMostRecentFirst) {
  std::set<std::uint32_t> seen;
  for (int i = 0; i < 25; ++i) {
    game->PrepareSeed(0);
    seen.insert(game->DealNumber);
    EXPECT_EQ(game->GameCounts, 1);
    EXPECT_EQ(RandomSeed(), game->DealNumber);
    ASSERT_EQ(game->ShuffleHistory.front(), QString::number(game->DealNumber));
    EXPECT_LE(game->ShuffleHistory.size(), 20);
    EXPECT_EQ(game->ShuffleHistory.removeDuplicates(), 0);
  }
  EXPECT_EQ(game->ShuffleHistory.size(), std::min<qsizetype>(20, static_cast<qsizetype>(seen.size())));
  for (int i = 0; game->ShuffleHistory.size() < 20; ++i) game->RememberShuffle(7000000u + static_cast<unsigned>(i));
  // A seed already listed moves to the front instead of appearing twice.
  const QString older = game->ShuffleHistory[7];
  game->ShuffleHistory.removeFirst();  // make room so that the clock's seed is not a factor
  game->RememberShuffle(older.toUInt());
  EXPECT_EQ(game->ShuffleHistory.front(), older);
  EXPECT_EQ(game->ShuffleHistory.count(older), 1);
  EXPECT_EQ(game->ShuffleHistory.size(), 19);
}

TEST_F(GameTest, ClearBoardLeavesTheEmptyTableTheSetupContractPromises) {
  ASSERT_TRUE(deal(108));
  board().SetGameStarted(1);
  game->ClearBoard();
  EXPECT_TRUE(board().Decks().empty());
  EXPECT_EQ(board().IDCounter, 0);
  EXPECT_EQ(board().GameStarted(), 0);
  EXPECT_EQ(game->GameDealt, 0);
  EXPECT_FALSE(board().OnDuringUndo.Assigned());
  EXPECT_FALSE(game->CheckTimer().Enabled());
  for (TDeck* d : game->SinglePiles) EXPECT_EQ(d, nullptr);
  for (TDeck* d : game->PileSlots) EXPECT_EQ(d, nullptr);
  for (int i = 1; i <= 104; ++i) {
    TCard* c = game->CardPool[static_cast<size_t>(i)];
    EXPECT_FALSE(c->Visible());
    EXPECT_EQ(c->HostDeck, nullptr);
    EXPECT_EQ(c->CardBelow, nullptr);
  }
}

}  // namespace
}  // namespace orv::test
