// New Game of Louis (its deal plays cards up between the cards it turns) and of Box
// Kite (every card drawn twice, to its stock and from it), without animation; the stuck
// test on a Colonel position in mid game, where every pile asks its own availability.
#include "BenchGames.h"
#include "BenchPosition.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameLouis(benchmark::State& state) { NewGameOf(state, 367); }
BENCHMARK(BM_NewGameLouis);

void BM_NewGameBoxKite(benchmark::State& state) { NewGameOf(state, 308); }
BENCHMARK(BM_NewGameBoxKite);

// Half the stock turned, with the check handler's plays after each card.
constexpr const char* ColonelMidGame = R"(board score -79 pass -1/-1 base 1 deals 1
waste: JS' 8C 6S 5H 6D' JD' QD TS' 9C' QC' 2C' 4D 4C 7S' 2D 9S 4C' JD 6C 2D' 8D JH 9D' JC' 9S' 8S' JC 8D' 3H 5H'
stock: ~TH' ~TC' ~AD' ~5C' ~9C ~7H ~7H' ~4H ~7D' ~QH ~9H' ~TD ~KC' ~QH' ~6C' ~4S ~KC ~2H' ~TH ~QC ~5D ~8H ~2S ~AS' ~4S' ~QS' ~3H' ~8S ~9D ~AC' ~KS' ~AH' ~7C ~QS
t1: 3S
t2: 5C
t3: 6H'
t4: 3C
t5: 8H'
t6: KS
t7: KH'
t8: KD'
t9: JS
t10: 2H
t11: TS
t12: 8C'
t13: AD
t14: QD'
t15: 6H
t16: 4H'
t17: 2S'
t18: TC
t19: 3D
t20: 6S'
t21: 3S'
t22: KD
t23: 4D'
t24: 9H
t25: 7D
t26: JH'
t27:
t28: 5D'
t29: 7C'
t30: TD'
t31: 5S
t32: KH
t33: 7S
t34: 3D'
t35: 6D
t36: 5S'
f1: AC 2C 3C'
f2: AS
f3: AH
f4:
f5:
f6:
f7:
f8:
)";

void BM_CheckStuckColonelMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 306, ColonelMidGame)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckColonelMidGame);

}  // namespace
