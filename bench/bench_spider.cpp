// New Game of Spider and of Scorpion without animation, and the stuck test on a Spider
// position in mid game with the stock dealt out (with cards in the stock the test ends
// at the stock at once).
#include "BenchGames.h"
#include "BenchPosition.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameSpider(benchmark::State& state) { NewGameOf(state, 181); }
BENCHMARK(BM_NewGameSpider);

void BM_NewGameScorpion(benchmark::State& state) { NewGameOf(state, 180); }
BENCHMARK(BM_NewGameScorpion);

// Every row dealt from the stock, after each row every top card played where a pile took
// it by a click, while moves were found.
constexpr const char* SpiderMidGame = R"(board score -104 pass -1/-1 base 1 deals 1
waste:
stock:
f1:
f2:
f3:
f4:
f5:
f6:
f7:
f8:
t1: ~3S ~TS ~3S' ~5S ~9C 6C' AC 9C' 6C AH 8S 7D 6D
t2: ~5C ~8C' ~KD ~KH 7H 6D' QC' JD TS' 9D' 8D
t3: ~6H' ~AD ~4D' ~7S ~7H' KC 2C' AS 3H QS' JD' TH 9D 8D'
t4: ~3C ~QD' ~9H ~3D' ~4H 2H' 6S 5H 4S 4D JH 5H' 4S' 3H' 2S AS'
t5: 8H' 7S' 6H
t6: ~KS ~4H' ~JH' ~5S' QH JC
t7: ~KH' ~2S' ~2C TH' 9H' 8C 7D' 2D 3C' 2D' AH' 8H 7C
t8: ~KD' ~TC ~5D' ~TC' TD QD JS' 9S 9S' 8S' KS' QS JC' 5D 4C
t9: ~JS ~3D ~7C' ~AD' KC' 4C' AC' QC
t10: ~2H ~6S' ~TD' ~5C' QH'
)";

void BM_CheckStuckSpiderMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 181, SpiderMidGame)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckSpiderMidGame);

}  // namespace
