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

// Half the stock turned, with the check handler's plays after each card; then the rest
// turned, and moves between the piles played (up to the foundations first) until none
// was left. The stock spent, the stuck check asks every pile about every other; with
// cards in the stock it would answer at the stock at once.
constexpr const char* ColonelMidGame = R"(board score -74 pass -1/-1 base 1 deals 1
waste: JS' 8C 6S 5H 6D' JD' QD TS' 9C' QC' 2C' 4D 4C 7S' 2D 9S 4C' JD 6C 2D' 8D JH 9D' JC' 9S' 8S' JC 8D' 3H 5H' QS 7C AH' KS' AC' 9D 8S 3H' QS' 4S' AS' 2S 8H 5D QC TH 2H' KC 4S 6C' QH' KC' TD 9H' QH 7D' 4H 7H' 7H
stock:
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
t26: JH' TH'
t27: TC' 9C
t28: 5C'
t29: 7C'
t30: TD'
t31: 5S
t32: KH
t33: 7S
t34: 3D'
t35: 6D 5D'
t36: 5S'
f1: AC 2C 3C'
f2: AS
f3: AH
f4: AD'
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
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckColonelMidGame);

}  // namespace
