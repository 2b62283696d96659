// New Game of Forty Thieves and of Dieppe without animation (Dieppe's deal runs the
// check handler 24 times while it settles), and the stuck test on a Forty Thieves
// position in mid game.
#include "BenchGames.h"
#include "BenchPosition.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameFortyThieves(benchmark::State& state) { NewGameOf(state, 27); }
BENCHMARK(BM_NewGameFortyThieves);

void BM_NewGameDieppe(benchmark::State& state) { NewGameOf(state, 329); }
BENCHMARK(BM_NewGameDieppe);

// Thirty cards turned onto the waste, each played to a column when one took it.
constexpr const char* FortyThievesMidGame = R"(board score -104 pass -1/-1 base 1 deals 1
waste: AC JS' 8C 5H 6D' JD' QD TS' AS QC' 2C' 4D 7S' 9S 4C' JD 6C 2D' 8D JH 9D' JC' 9S' 8S' JC
stock: ~9C ~7H ~7H' ~4H ~7D' ~QH ~9H' ~TD ~KC' ~QH' ~6C' ~4S ~KC ~2H' ~TH ~QC ~5D ~8H ~2S ~AS' ~4S' ~QS' ~3H' ~8S ~9D ~AC' ~KS' ~AH' ~7C ~QS ~5H' ~3H ~8D' ~AH
f1:
f2:
f3:
f4:
f5:
f6:
f7:
f8:
t1: 3S TS 3S' 5S
t2: 5C 8C' KD KH
t3: 6H' AD 4D' 7S 6S
t4: 3C QD' 9H 3D' 2D
t5: 8H' 6H 7D 6D
t6: KS 4H' JH' 5S'
t7: KH' 2S' 2C TH'
t8: KD' TC 5D' TC' 9C'
t9: JS 3D 7C' AD'
t10: 2H 6S' TD' 5C' 4C 3C'
)";

void BM_CheckStuckFortyThievesMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 27, FortyThievesMidGame)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckFortyThievesMidGame);

}  // namespace
