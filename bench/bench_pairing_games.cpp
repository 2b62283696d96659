// New Game of Picture Gallery (104 cards: gallery, depots, Aces to their pile) and of
// Accordion without animation, and the stuck test on an Accordion line in mid game:
// every card asks the piles one and three places to its left through the two-mode
// acceptance in its asking mode.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGamePictureGallery(benchmark::State& state) { NewGameOf(state, 163); }
BENCHMARK(BM_NewGamePictureGallery);

void BM_NewGameAccordion(benchmark::State& state) { NewGameOf(state, 63); }
BENCHMARK(BM_NewGameAccordion);

void BM_CheckStuckAccordionMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 63, 20261212);
  // Covers from the right end of the line, fifteen of them, as a player might make.
  int discards = 0;
  for (int pass = 0; pass < 20 && discards < 15; ++pass)
    for (int i = game.Tableau(1)->DeckTag; i >= 2 && discards < 15; --i) {
      TDeck* pile = game.Tableau(i);
      if (pile->IsEmpty()) continue;
      const int before = game.Waste->DuzizCount();
      game.Accordion_DoubleSelect(pile);
      discards += game.Waste->DuzizCount() - before;
    }
  state.counters["discarded"] = discards;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckAccordionMidGame);

}  // namespace
