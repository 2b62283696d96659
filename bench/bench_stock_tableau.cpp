// New Game of Carlton (a triangle of 104 cards and a stock that deals to the tableau)
// and of Demon Fan followed by one restack, both without animation; and the stuck test
// on an Arizona position in mid game, where every tableau and reserve card is asked
// about every other pile.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameCarlton(benchmark::State& state) { NewGameOf(state, 23); }
BENCHMARK(BM_NewGameCarlton);

void BM_NewGameDemonFanWithOneRestack(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    DealFixed(game, 328, seed++);
    game.Stock->Click();  // the empty stock restacks the fans
    benchmark::DoNotOptimize(game.Tableau(1)->TopCard);
  }
}
BENCHMARK(BM_NewGameDemonFanWithOneRestack);

// A few ticks of automatic play, then eight reserve cards moved onto tableau pile 6: gaps
// in the reserve and one long pile.
constexpr const char* ArizonaMidGame = R"(board score -37 pass -1/-1 base 1 deals 1
f1: AH 2H
f2: AS
f3:
f4:
t1: 8D 7S 7C 9C JC 9D
t2: 2C KH QH JS 6S 6D
t3: 3S QD 3D 8S AC TD
t4: 3C AD 2S KC 7H 9H
t5: 5S JD 9S 8H 3H TC
t6: KD 5H 5C 5D JH QS 4S 4H 6H 6C 2D TS QC
r1:
r2:
r3:
r4:
r5:
r6:
r7:
r8:
r9: TH
r10: 4D
r11:
r12: 8C
r13:
r14: KS
r15: 7D
r16: 4C
)";

void BM_CheckStuckArizonaMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 286, ArizonaMidGame)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckArizonaMidGame);

}  // namespace
