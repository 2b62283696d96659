// New Game of Constitution without animation: two packs laid out, then the stock dealt
// round after round until every foundation has its first card.
#include "BenchGames.h"

#include <benchmark/benchmark.h>

namespace {

void BM_NewGameConstitution(benchmark::State& state) { orv::bench::NewGameOf(state, 118); }
BENCHMARK(BM_NewGameConstitution);

}  // namespace
