// New Game of Baker's Dozen without animation (thirteen columns with the King step
// through two holding piles), and the stuck test on a Beleaguered Castle position in
// mid game with one empty row.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameBakersDozen(benchmark::State& state) { NewGameOf(state, 97); }
BENCHMARK(BM_NewGameBakersDozen);

// A few ticks of automatic play, then row 8 cleared onto row 7.
constexpr const char* BeleagueredCastleOneEmptyRow = R"(board score -27 pass -1/-1 base 1 deals 1
f1: AS 2S
f2: AH
f3: AD
f4: AC
t1: 9D QD 9S JC 2H 5C
t2: 3C 2D 6C 6S TH 3D
t3: 4S JD TC 2C 9C
t4: 4C 5H JS 9H QS QC
t5: 5S 8C 7S 4H TS 7H
t6: KD QH KC JH 3H 5D
t7: 8S 4D 8H 8D 6H KS 7C TD 7D 6D 3S KH
t8:
)";

void BM_CheckStuckBeleagueredCastleOneEmptyRow(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 123, BeleagueredCastleOneEmptyRow)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckBeleagueredCastleOneEmptyRow);

}  // namespace
