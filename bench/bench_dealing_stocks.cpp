// New Game of Cone (a cone of sixteen cards and a stock of 88) without animation; and
// the stuck test on an Octave position in the last pass, where the eight reserves are
// open and every tableau, reserve and waste card is asked about every other pile.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameCone(benchmark::State& state) { NewGameOf(state, 326); }
BENCHMARK(BM_NewGameCone);

// The first pass turned through with automatic play between the turns, then the
// turn-over that opens the reserves, the single card of the last pass and more play.
constexpr const char* OctaveLastPass = R"(board score 66 pass 2/2 base 1 deals 1 turned
waste: JD
stock: ~8D ~QH' ~4D' ~7C' ~TD' ~6S ~KH ~7D ~JH' ~TC' ~5C' ~9C ~7H ~7H' ~8D' ~QH ~8H' ~TD ~KC' ~TH' ~6C' ~KC ~TH ~QC ~5D ~8H ~5S ~8S' ~QS' ~7S ~9D ~KS' ~JD' ~8C ~QS ~4H' ~7D' ~QD ~JC ~9S' ~TS' ~3C' ~JC' ~5H | look 2
f1: AS' 2S 3S' 4S' 5S' 6S' 7S' 8S 9S TS
f2: AH' 2H 3H' 4H
f3: AC' 2C 3C 4C'
f4: AD' 2D 3D' 4D 5D' 6D'
f5: AS 2S' 3S
f6: AH 2H'
f7: AC 2C'
f8: AD 2D' 3D
r1: JS' | shown 1
r2: JH | shown 1
r3: 9D' | shown 1
r4: 8C' | shown 1
r5: 6C | shown 1
r6: 7C | shown 1
r7: QC' | shown 1
r8: 6D | shown 1
t1: ~4S JS
t2: ~5C ~3H TC
t3: 6H'
t4: ~4C 9C'
t5: 9H'
t6: ~KS ~QD' KD
t7: ~KH' 6H
t8: ~KD' ~5H' 9H
)";

void BM_CheckStuckOctaveLastPass(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 369, OctaveLastPass)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckOctaveLastPass);

}  // namespace
