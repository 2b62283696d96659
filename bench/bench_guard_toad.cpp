// New Game of Guard of Honour without animation (two packs, a reserve, nine columns, the
// foundations left open), and the stuck test on Toad positions in mid game, with a move
// left and with none.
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

// Toad from a fixed deal with its stock played out: the stock's cards go up where they
// fit, else onto the tableau in turn. With EveryFit the player then sends every card that
// fits to the foundations, until no move is left.
void ToadMidGame(BenchGameSet& game, bool EveryFit) {
  game.Board().SuppressAnimation = true;
  DealFixed(game, 142, 20261212);
  for (int k = 0; game.Stock->TopCard; ++k) {
    game.CheckTimer().Fire();
    if (TCard* c = game.Stock->TopCard) game.Tableau(k % 5 + 1)->MoveCard(c);
  }
  game.CheckTimer().Fire();
  for (bool moved = EveryFit; moved;) {
    moved = false;
    for (TDeck* d : {game.Waste, game.Tableau(1), game.Tableau(2), game.Tableau(3), game.Tableau(4), game.Tableau(5)}) {
      const int before = d->DuzizCount();
      game.MoveTopCardToFoundation(d);
      moved = moved || d->DuzizCount() != before;
    }
  }
}

void StuckCounters(benchmark::State& state, BenchGameSet& game) {
  int up = 0;
  for (int i = 1; i <= 8; ++i) up += game.Foundation(i)->DuzizCount();
  state.counters["stuck"] = game.CheckStuck();
  state.counters["onFoundations"] = up;
}

// A move is found among the piles.
void BM_CheckStuckToadMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  ToadMidGame(game, false);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
  StuckCounters(state, game);
}
BENCHMARK(BM_CheckStuckToadMidGame);

// No move is left: every pile's top card is asked of every other pile.
void BM_CheckStuckToadNoMove(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  ToadMidGame(game, true);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
  StuckCounters(state, game);
}
BENCHMARK(BM_CheckStuckToadNoMove);

}  // namespace
