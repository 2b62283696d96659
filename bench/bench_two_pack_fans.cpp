// New Game of House in the Wood without animation (104 cards drawn into 35 fans), and
// the stuck test on a Chequers position in mid game (33 piles asked about each other's
// top cards until one takes a card).
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"
#include "platform/Timer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameHouseInTheWood(benchmark::State& state) { NewGameOf(state, 272); }
BENCHMARK(BM_NewGameHouseInTheWood);

// Automatic play for a while, then two fans emptied onto their neighbours: the reserve
// refilled them and the rows took what they could. The test then has to look at many
// pairs before it finds a fan that takes another's top card.
constexpr const char* ChequersMidGame = R"(board score -24 pass -1/-1 base 1 deals 1
stock: ~6S
f1: AS 2S 3S 4S' 5S'
f2: AC 2C' 3C' 4C' 5C 6C
f3: AH'
f4:
r1: KS' QS
r2: KC QC'
r3:
r4:
t1: 8C
t2: JS'
t3: 6H' 5D'
t4: 3C 7C' 2H' JC'
t5: 8H' TD' TH 9D'
t6: KS 5S QC JH
t7: KH' KH 5D 8D
t8: KD' 7S 8H 2D'
t9: JS 3D'
t10: 2H 6D AS' JD
t11: TS
t12: 8C' TH' QS' 9S
t13: AD TC' 3H' 2D
t14: QD' AD' 8S 7S'
t15: 6H 5C' 9D 4C
t16: 4H' 9C AC' 4D
t17: 2S' 7H
t18: TC 7H'
t19: 3D 4H 7C 9C'
t20: 6S' 7D'
t21: 3S' QH 5H' TS' 8S' 6C' JH'
t22: KD 9H' 3H QD 9S' 4S 2C
t23: 4D' TD 8D' JD'
t24: 9H KC' AH 6D'
t25: 7D QH' JC 5H
)";

void BM_CheckStuckChequersMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 324, ChequersMidGame)) return;
  game.CheckTimer().SetEnabled(false);
  bool stuck = false;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(stuck = game.CheckStuck());
  state.counters["stuck"] = stuck;
}
BENCHMARK(BM_CheckStuckChequersMidGame);

}  // namespace
