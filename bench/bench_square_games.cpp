// New Game of 'S' (its foundations drawn for by rank until each meets its own) and of
// Vassal (tableau draws around the Aces, the rest sorted onto the reserves) without
// animation, and the stuck test on a Grandmother position in mid game: 22 grid piles,
// four reserves and the face-up stock asked against both foundation sets.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameS(benchmark::State& state) { NewGameOf(state, 353); }
BENCHMARK(BM_NewGameS);

void BM_NewGameVassal(benchmark::State& state) { NewGameOf(state, 56); }
BENCHMARK(BM_NewGameVassal);

void BM_CheckStuckGrandmotherMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 336, 20261212);
  // The check handler's own plays, and each grid pile's top sent up where it fits, a
  // few rounds over, as a player might start.
  for (int round = 0; round < 6; ++round) {
    game.CheckTimer().Fire();
    for (int i = 1; i <= 22; ++i) game.MoveTopCardToFoundation(game.Tableau(i));
  }
  int up = 0;
  for (int i = 1; i <= 4; ++i) up += game.Foundation(i)->DuzizCount() + game.Reserve(i)->DuzizCount();
  state.counters["on_foundations"] = up;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckGrandmotherMidGame);

}  // namespace
