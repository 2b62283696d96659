// New Game of Gaps and of Mathematics without animation (Mathematics draws again for
// every display card of the wrong rank), and the stuck test on a Gaps position in mid
// game after the last redeal: the cells ask the other piles' top cards through the gap
// test until one fits.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameGaps(benchmark::State& state) { NewGameOf(state, 265); }
BENCHMARK(BM_NewGameGaps);

void BM_NewGameMathematics(benchmark::State& state) { NewGameOf(state, 339); }
BENCHMARK(BM_NewGameMathematics);

void BM_CheckStuckGapsMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 265, 20261212);
  // Rounds of clicks on the gaps, each filling its gap with the first card it takes,
  // around both redeals: with no redeal left the test has to look at every pile.
  auto fillGaps = [&game](int rounds) {
    for (int round = 0; round < rounds; ++round)
      for (int i = 1; i <= 52; ++i)
        if (TDeck* cell = game.Cell(i); cell->IsEmpty()) cell->Click();
  };
  fillGaps(4);
  game.Stock->Click();
  fillGaps(4);
  game.Stock->Click();
  fillGaps(2);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckGapsMidGame);

}  // namespace
