// New Game of Louis (its deal plays cards up between the cards it turns) and of Box
// Kite (every card drawn twice, to its stock and from it), without animation; the stuck
// test on a Colonel position in mid game, where every pile asks its own availability.
#include "BenchGames.h"

#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameLouis(benchmark::State& state) { NewGameOf(state, 367); }
BENCHMARK(BM_NewGameLouis);

void BM_NewGameBoxKite(benchmark::State& state) { NewGameOf(state, 308); }
BENCHMARK(BM_NewGameBoxKite);

void BM_CheckStuckColonelMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 306, 20261212);
  // Half the stock turned, with the check handler's plays after each card.
  for (int i = 0; i < 34; ++i) {
    game.Stock->Click();
    game.CheckTimer().Fire();
  }
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckColonelMidGame);

}  // namespace
