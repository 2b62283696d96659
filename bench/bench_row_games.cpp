// New Game of Louis (its deal plays cards up between the cards it turns) and of Box
// Kite (every card drawn twice, to its stock and from it), without animation.
#include "BenchGames.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv::bench;

void BM_NewGameLouis(benchmark::State& state) { NewGameOf(state, 367); }
BENCHMARK(BM_NewGameLouis);

void BM_NewGameBoxKite(benchmark::State& state) { NewGameOf(state, 308); }
BENCHMARK(BM_NewGameBoxKite);

}  // namespace
