// New Game of Gaps and of Mathematics without animation (Mathematics draws again for
// every display card of the wrong rank), and the stuck test on a Gaps position in mid
// game after the last redeal: the cells ask the other piles' top cards through the gap
// test until one fits.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameGaps(benchmark::State& state) { NewGameOf(state, 265); }
BENCHMARK(BM_NewGameGaps);

void BM_NewGameMathematics(benchmark::State& state) { NewGameOf(state, 339); }
BENCHMARK(BM_NewGameMathematics);

// Rounds of clicks on the gaps, each filling its gap with the first card it took, around
// both redeals: with no redeal left the test has to look at every pile.
constexpr const char* GapsMidGame = R"(board score 4 pass 3/3 base 1 deals 1
stock: | look 2
f1: AH
f2: AC
f3: AS
f4: AD
t1:
t2: KC
t3: 7C
t4:
t5: 8H
t6: TS
t7: TD
t8: 9C
t9: TC
t10: 5C
t11: 8S
t12: 5D
t13: QS
t14: 2C
t15: 5H
t16:
t17: JS
t18: 6D
t19: 7S
t20: QH
t21: 2H
t22: JC
t23: QC
t24: KH
t25:
t26: 7D
t27: 2D
t28: 3D
t29: 4D
t30: 9S
t31: 8D
t32: 6C
t33: QD
t34: JD
t35: 9H
t36: TH
t37: 3C
t38: 4C
t39: 6S
t40: 2S
t41: 3S
t42: 4S
t43: 5S
t44: KS
t45: KD
t46: JH
t47: 3H
t48: 9D
t49: 8C
t50: 6H
t51: 7H
t52: 4H
)";

void BM_CheckStuckGapsMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 265, GapsMidGame)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckGapsMidGame);

}  // namespace
