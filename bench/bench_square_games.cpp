// New Game of 'S' (its foundations drawn for by rank until each meets its own) and of
// Vassal (tableau draws around the Aces, the rest sorted onto the reserves) without
// animation, and the stuck test on a Grandmother position in mid game: 22 grid piles,
// four reserves and the face-up stock asked against both foundation sets.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameS(benchmark::State& state) { NewGameOf(state, 353); }
BENCHMARK(BM_NewGameS);

void BM_NewGameVassal(benchmark::State& state) { NewGameOf(state, 56); }
BENCHMARK(BM_NewGameVassal);

// The check handler's own plays, and each grid pile's top sent up where it fitted, a few
// rounds over, as a player might start.
constexpr const char* GrandmotherMidGame = R"(board score -84 pass -1/-1 base 1 deals 1
stock: 9H 7D JH' 2C 5D' 7C' TD' 5S KH 7S 3D' 6D 5S' TH' TC' AD' 5C' 9C 7H 7H' 4H 7D' QH 9H' TD KC' QH' 6C' 4S KC 2H' TH QC 5D 8H 2S AS' 4S' QS' 3H' 8S 9D AC' KS' AH' 7C QS 5H' 3H 8D' AH JC 8S' 9S' 3C' JC' 9D' JH 8D 2D' 6C JD 4C' 9S 2D 7S' 4C 4D 2C' QC' 9C' AS TS' QD JD' 6D' 5H 6S
f1: 4D' 3D | base 4
f2: 4H' | base 4
f3: | base 4
f4: | base 4
r1: 5C | base 5
r2: | base 5
r3: | base 5
r4: | base 5
slot181:
slot182:
slot183:
slot184:
t1: 3S
t2: JS'
t3: 6H'
t4: 3C
t5: 8H'
t6: KS
t7: KH'
t8: KD'
t9: JS
t10: 2H
t11: TS
t12: 8C'
t13: AD
t14: QD'
t15: 6H
t16: AC
t17: 2S'
t18: TC
t19: 8C
t20: 6S'
t21: 3S'
t22: KD
)";

void BM_CheckStuckGrandmotherMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 336, GrandmotherMidGame)) return;
  int up = 0;
  for (int i = 1; i <= 4; ++i) up += game.Foundation(i)->DuzizCount() + game.Reserve(i)->DuzizCount();
  state.counters["on_foundations"] = up;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckGrandmotherMidGame);

}  // namespace
