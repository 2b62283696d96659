// New Game of Picture Gallery (104 cards: gallery, depots, Aces to their pile) and of
// Accordion without animation, and the stuck test on an Accordion line in mid game:
// every card asks the piles one and three places to its left through the two-mode
// acceptance in its asking mode.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGamePictureGallery(benchmark::State& state) { NewGameOf(state, 163); }
BENCHMARK(BM_NewGamePictureGallery);

void BM_NewGameAccordion(benchmark::State& state) { NewGameOf(state, 63); }
BENCHMARK(BM_NewGameAccordion);

// Covers from the right end of the line, fifteen of them, as a player might make.
constexpr const char* AccordionMidGame = R"(board score 23 pass -1/-1 base 1 deals 1
waste: AS 6C 6H 4H QS 9D 6D JH 3H 7H KC 9C JS 9S 5C
t1: 8D
t2: 2C
t3: 3S
t4: 3C
t5: 5S
t6: KD
t7: 7S
t8: KH
t9: QD
t10: AD
t11: JD
t12: 5H
t13: 7C
t14: QH
t15: 3D
t16: 2S
t17: 8S
t18: JC
t19: 8H
t20: 5D
t21: 6S
t22: AC
t23: 9H
t24: TD
t25: TC
t26: 4S
t27: AH
t28: QC
t29: 2D
t30: TS
t31: TH
t32: 4D
t33: KS
t34: 8C
t35: 2H
t36: 7D
t37: 4C
t38:
t39:
t40:
t41:
t42:
t43:
t44:
t45:
t46:
t47:
t48:
t49:
t50:
t51:
t52:
)";

void BM_CheckStuckAccordionMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 63, AccordionMidGame)) return;
  state.counters["discarded"] = game.Waste->DuzizCount();
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckAccordionMidGame);

}  // namespace
