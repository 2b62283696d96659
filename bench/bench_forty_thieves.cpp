// New Game of Forty Thieves and of Dieppe without animation (Dieppe's deal runs the
// check handler 24 times while it settles), and the stuck test on a Forty Thieves
// position in mid game.
#include "BenchGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameFortyThieves(benchmark::State& state) { NewGameOf(state, 27); }
BENCHMARK(BM_NewGameFortyThieves);

void BM_NewGameDieppe(benchmark::State& state) { NewGameOf(state, 329); }
BENCHMARK(BM_NewGameDieppe);

void BM_CheckStuckFortyThievesMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 27, 20261212);
  // Thirty cards turned onto the waste, each played to a column when one takes it.
  for (int i = 0; i < 30 && game.Stock->TopCard; ++i) {
    game.Stock->Click();
    TCard* top = game.Waste->TopCard;
    for (int t = 1; t <= 10 && top && top->HostDeck == game.Waste; ++t) {
      TCard* c = top;
      bool action = false;
      game.Tableau(t)->OnAddWithRule(game.Tableau(t), c, action, false);
      if (action) game.Tableau(t)->MoveCard(top);
    }
  }
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckFortyThievesMidGame);

}  // namespace
