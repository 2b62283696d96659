// New Game of Spider and of Scorpion without animation, and the stuck test on a Spider
// position in mid game with the stock dealt out (with cards in the stock the test ends
// at the stock at once).
#include "BenchGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameSpider(benchmark::State& state) { NewGameOf(state, 181); }
BENCHMARK(BM_NewGameSpider);

void BM_NewGameScorpion(benchmark::State& state) { NewGameOf(state, 180); }
BENCHMARK(BM_NewGameScorpion);

void BM_CheckStuckSpiderMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 181, 20261212);
  // Every row dealt from the stock, after each row every top card played where a pile
  // takes it by a click, while moves are found.
  for (int row = 0; row < 5; ++row) {
    game.Stock->Click();
    for (int pass = 0; pass < 10; ++pass)
      for (int from = 1; from <= 10; ++from)
        for (int to = 1; to <= 10; ++to) {
          TDeck* s = game.Tableau(from);
          TDeck* d = game.Tableau(to);
          TCard* c = s->TopCard;
          if (s == d || !c || d->IsEmpty()) continue;
          bool action = false;
          d->OnAddWithRule(d, c, action, false);
          if (action && c) d->MoveCard(c);
        }
  }
  if (game.Stock->TopCard) state.SkipWithError("the stock was not dealt out");
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckSpiderMidGame);

}  // namespace
