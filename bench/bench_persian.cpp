// The stuck test on Persian Patience positions in mid game, before the first redeal and
// after both (while a redeal is left the test answers at once, so the position is timed
// on the last deal too).
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

// A fixed deal, the check handler's plays, some moves between tableau piles (the first
// pile in order that took another's top card, or the run beneath it), then both redeals,
// each followed by the handler's plays and more moves between piles.
constexpr const char* PersianLastDeal = R"(board score -54 pass 3/3 base 1 deals 1
stock: | look 2
f1: AS
f2: AS'
f3:
f4:
f5:
f6:
f7:
f8:
t1: 7S JS 8D AC 9D 7H TH 9S
t2: 8C JC' TS' AD' 9S' 9D' TC 8C'
t3: 9H' AD KH' 9C' JH' QH AH' KS' QD
t4: 7C QD' KD TD' TC' 8S'
t5: TH' 9H 7D' 8S KC' KC 9C
t6: KS JH KH 7D QC QC' 8H' KD' QS' JD'
t7: QS 7S' TD TS 8H JS' 7C'
t8: AH JC QH' 8D' 7H' AC' JD
)";

// The same deal before its first redeal.
constexpr const char* PersianRedealLeft = R"(board score -59 pass 1/3 base 1 deals 1
stock:
f1: AS
f2:
f3:
f4:
f5:
f6:
f7:
f8:
t1: 7S QS 7S' TD TS QC QC' JD
t2: 8C AH JC QH' 8D' 8H JS' 9S
t3: 9H' JS 8D AC 9D 7H' AC' 8C'
t4: 7C JC' TS' AD' 9S' 7H TH KS'
t5: TH' AD KH' 9C' JH' 9D' TC QS'
t6: KS QD' KD TD' TC' QH AH' JD'
t7: AS' 9H 7D' 8S KC' 8S' QD
t8: KD' 8H' JH KH 7C' 7D KC 9C
)";

void BM_CheckStuckPersianMidGameLastDeal(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 280, PersianLastDeal)) return;
  int foundations = 0;
  for (int i = 1; i <= 8; ++i) foundations += game.Foundation(i)->DuzizCount();
  state.counters["foundation_cards"] = foundations;
  state.counters["stuck"] = game.CheckStuck();
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckPersianMidGameLastDeal);

// The answer a redeal left gives before any pile is asked, on purpose: the walk itself is
// timed on the last deal, above.
void BM_CheckStuckPersianMidGameRedealLeft(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 280, PersianRedealLeft)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckPersianMidGameRedealLeft);

}  // namespace
