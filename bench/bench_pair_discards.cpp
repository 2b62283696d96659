// New Game of Nestor (its piles dealt without repeated ranks, redraws included) and of
// Rittenhouse (the deal plays to the foundations as it goes), both without animation;
// and the stuck test on a Turkish Kerchief grid in mid game, where every free card is
// offered to every cell through the stacked-pair test.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameNestor(benchmark::State& state) { NewGameOf(state, 71); }
BENCHMARK(BM_NewGameNestor);

void BM_NewGameRittenhouse(benchmark::State& state) { NewGameOf(state, 379); }
BENCHMARK(BM_NewGameRittenhouse);

// Pairs made as a player might: the first free card that paired with another, ten times.
constexpr const char* TurkishKerchiefMidGame = R"(board score 48 pass -1/-1 base 1 deals 1
f1: TS TD 8C 8H 7D 7C TH TC 4D 4H QC QS 6C 6S 2H 2S KS KD 9H 9D
t1: 8D
t2: 2C
t3: 3S
t4: 3C
t5: 5S
t6:
t7: 7S
t8: KH
t9: QD
t10: AD
t11: JD
t12: 5H
t13:
t14: QH
t15: 3D
t16:
t17: 9S
t18: 5C
t19: 9C
t20: JS
t21: 8S
t22: KC
t23:
t24: 5D
t25: JC
t26:
t27: AC
t28: 7H
t29: 3H
t30: JH
t31:
t32: 6D
t33:
t34:
t35:
t36:
t37: 4S
t38:
t39: 6H
t40: AH
t41:
t42: 2D
t43:
t44:
t45:
t46:
t47: AS
t48:
t49:
t50:
t51:
t52: 4C
t53:
t54:
t55:
t56:
t57:
t58:
t59:
t60:
)";

void BM_CheckStuckTurkishKerchiefMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 346, TurkishKerchiefMidGame)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckTurkishKerchiefMidGame);

}  // namespace
