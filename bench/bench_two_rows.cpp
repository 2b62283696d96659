// New Game of Matrimony (104 cards drawn onto the stock, then sixteen drawn from it)
// without animation; and the stuck test on a Royal Rendezvous board in mid game. With
// cards in the stock the test ends at the stock, so the stock is played out first:
// then every reserve and the waste are offered to every pile.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameMatrimony(benchmark::State& state) { NewGameOf(state, 374); }
BENCHMARK(BM_NewGameMatrimony);

// Played as a player might: every card that went up by a double click, else a card
// turned from the stock, until the stock was out.
constexpr const char* RoyalRendezvousMidGame = R"(board score 246 pass -1/-1 base 1 deals 1
waste: TS' 9S' 8C JD 6D' KD 4H' TS 7C TD' QS' QS 8D 5C' JC' 9D 9H' QH
stock:
f1: AS' 2S 3S' 4S' 5S 6S 7S' 8S'
f2: AH' 2H 3H
f3: AD' 2D 3D' 4D 5D'
f4: AC' 2C 3C 4C'
r1: 2S' 4S 6S' 8S
r2: 2H' 4H 6H' 8H' TH QH'
r3: AS 3S 5S' 7S 9S JS KS
r4: AH 3H' 5H 7H 9H JH KH
r5: AD 3D 5D 7D' 9D' JD' KD'
r6: AC 3C' 5C 7C' 9C JC KC'
r7: 2D' 4D' 6D 8D' TD QD'
r8: 2C' 4C 6C 8C' TC' QC
t1: 7D
t2: 9C'
t3: QD
t4: 7H'
t5: JH'
t6: TH'
t7: KH'
t8: 6C'
t9: KS'
t10: JS'
t11: 8H
t12: 6H
t13: KC
t14: QC'
t15: TC
t16: 5H'
)";

void BM_CheckStuckRoyalRendezvousMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 210, RoyalRendezvousMidGame)) return;
  state.counters["stuck"] = game.CheckStuck();
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckRoyalRendezvousMidGame);

}  // namespace
