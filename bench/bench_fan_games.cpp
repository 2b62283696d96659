// New Game of Fan without animation (seventeen fans of three drawn from the pack on the
// eighteenth), and the stuck test on a Napoleon Leaves Moscow position in mid game
// (forty-one piles, sixteen of them asking which reserve card is open).
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"
#include "platform/Timer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameFan(benchmark::State& state) { NewGameOf(state, 183); }
BENCHMARK(BM_NewGameFan);

// The stock turned through to its last pass, the check handler playing what it may after
// each card, and the reserve's open cards taken down to pile 10: no stock click is left,
// so the test asks every pile about every other.
constexpr const char* NapoleonMidGame = R"(board score 31 pass 3/3 base 1 deals 1
waste: JS' 6S 5H 6D' JD' QD TS' QC' 7S' 9S 4C' JD 2D' 8D JH 9D' 9S' 8S' JC 8D' 5H' QS KS' 9D 8S 3H' QS' 4S' 8H TH KC 4S 6C'
stock: | look 2
f1: AD' 2D 3D' 4D 5D 6D
f2: AC 2C' 3C' 4C 5C' 6C 7C 8C 9C' TC' JC' QC
f3: AS 2S
f4: AH 2H' 3H
f5: AH'
f6: AC' 2C
f7: AS'
f8:
r1: 9C
r2: 7H
r3: 7H'
r4: 4H
r5: 7D'
r6: QH
r7: 9H'
r8: TD
r9: KC'
r10: QH'
r11:
r12:
r13:
r14:
r15:
r16:
t1: 3S JS 2S' 7D 7S
t2: 5C 2H TC JH'
t3: 6H' TS 3D
t4: 3C 8C' 6S' 5D' 5S'
t5: 8H' AD 3S' 7C' TH'
t6: KS QD' KD TD'
t7: KH' 6H 4D' 5S
t8: KD' 4H' 9H KH
)";

void BM_CheckStuckNapoleonMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 25, NapoleonMidGame)) return;
  game.CheckTimer().SetEnabled(false);
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckNapoleonMidGame);

}  // namespace
