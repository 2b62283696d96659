// New Game of Nestor (its piles dealt without repeated ranks, redraws included) and of
// Rittenhouse (the deal plays to the foundations as it goes), both without animation;
// and the stuck test on a Turkish Kerchief grid in mid game, where every free card is
// offered to every cell through the stacked-pair test.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameNestor(benchmark::State& state) { NewGameOf(state, 71); }
BENCHMARK(BM_NewGameNestor);

void BM_NewGameRittenhouse(benchmark::State& state) { NewGameOf(state, 379); }
BENCHMARK(BM_NewGameRittenhouse);

void BM_CheckStuckTurkishKerchiefMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 346, 20261212);
  // Pairs made as a player might: the first free card that pairs with another, ten times.
  int pairs = 0;
  for (bool found = true; found && pairs < 10;) {
    found = false;
    for (int i = 1; i <= 60 && !found; ++i) {
      TDeck* from = game.Tableau(i);
      if (!from->TopCard) continue;
      for (int j = 1; j <= 60 && !found; ++j) {
        TDeck* to = game.Tableau(j);
        TCard* c = from->TopCard;
        bool action = false;
        if (to != from) to->OnAddWithRule(to, c, action, false);
        if (!action) continue;
        to->MoveCard(from->TopCard);
        found = true;
        ++pairs;
      }
    }
  }
  state.counters["pairs"] = pairs;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckTurkishKerchiefMidGame);

}  // namespace
