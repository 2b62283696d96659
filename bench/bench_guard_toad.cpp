// New Game of Guard of Honour without animation (two packs, a reserve, nine columns, the
// foundations left open), and the stuck test on a Toad position in mid game: the stock
// played out onto the tableau, so every pile's top card is asked of every other pile.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameGuardOfHonour(benchmark::State& state) { NewGameOf(state, 131); }
BENCHMARK(BM_NewGameGuardOfHonour);

void BM_CheckStuckToadMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 142, 20261212);
  // The stock's cards go up where they fit, else onto the tableau in turn.
  for (int k = 0; game.Stock->TopCard; ++k) {
    game.CheckTimer().Fire();
    if (TCard* c = game.Stock->TopCard) game.Tableau(k % 5 + 1)->MoveCard(c);
  }
  game.CheckTimer().Fire();
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckToadMidGame);

}  // namespace
