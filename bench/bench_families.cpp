// New Game of FreeCell and of Pyramid without animation, and the stuck test on a
// FreeCell position in mid game (cells full, so the test asks every column about
// every other pile before it finds a move or none).
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameFreeCell(benchmark::State& state) { NewGameOf(state, 32); }
BENCHMARK(BM_NewGameFreeCell);

void BM_NewGamePyramid(benchmark::State& state) { NewGameOf(state, 67); }
BENCHMARK(BM_NewGamePyramid);

// A deal with the cells (t9-t12) filled from the tops of columns 5-8.
constexpr const char* FreeCellMidGame = R"(board score -52 pass -1/-1 base 1 deals 1
f1:
f2:
f3:
f4:
t9: TH
t10: 4D
t11: AS
t12: 8C
t1: 8D QD 9S JC TD 6C 2H
t2: 2C AD 5C 6S 9H 2D KS
t3: 3S JD 9C AC TC TS 7D
t4: 3C 5H JS 7H QS QC 4C
t5: 5S 7C 8S 3H 4S
t6: KD QH KC JH 4H
t7: 7S 3D 8H 9D 6H
t8: KH 2S 5D 6D AH
)";

void BM_CheckStuckFreeCellMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 32, FreeCellMidGame)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckFreeCellMidGame);

}  // namespace
