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

// Thirty cards turned onto the waste, each played to a column when one took it; then the
// rest of the stock turned, and moves between the piles played (up to the foundations
// first) until none was left. The stock spent, the stuck check asks every pile about
// every other; with cards in the stock it would answer at the stock at once.
constexpr const char* FortyThievesMidGame = R"(board score -89 pass -1/-1 base 1 deals 1
waste: AC JS' 8C 5H 6D' JD' QD TS' AS QC' 2C' 4D 7S' 9S 4C' JD 6C 2D' 8D JH 9D' JC' 9S' 8S' JC AH 8D' 3H 5H' QS 7C AH' KS' AC' 9D 8S 3H' QS' 4S' AS' 2S 8H 5D QC TH 2H' KC 4S 6C' QH' KC' TD 9H' QH 7D' 4H 7H' 7H 9C
stock:
f1: AD' 2D 3D'
f2:
f3:
f4:
f5:
f6:
f7:
f8:
t1: 3S TS 3S'
t2: 5C 8C' KD KH
t3: 6H' AD 4D' 7S 6S 5S
t4: 3C QD'
t5: 8H' 6H 7D 6D
t6: KS 4H' JH' 5S'
t7: KH' 2S' 2C TH' 9H
t8: KD' TC 5D' TC' 9C'
t9: JS 3D 7C'
t10: 2H 6S' TD' 5C' 4C 3C'
)";

void BM_CheckStuckFortyThievesMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 27, FortyThievesMidGame)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckFortyThievesMidGame);

}  // namespace
