// New Game of House in the Wood without animation (104 cards drawn into 35 fans), and
// the stuck test on a Chequers position in mid game (33 piles asked about each other's
// top cards until one takes a card).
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

void BM_NewGameHouseInTheWood(benchmark::State& state) { NewGameOf(state, 272); }
BENCHMARK(BM_NewGameHouseInTheWood);

void BM_CheckStuckChequersMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 324, 20261212);
  // Automatic play for a while, then two fans emptied onto their neighbours: the
  // reserve refills them and the rows take what they can. The test then has to look
  // at many pairs before it finds a fan that takes another's top card.
  for (int i = 0; i < 20; ++i) game.CheckTimer().Fire();
  for (int i = 1; i <= 2; ++i)
    while (TCard* c = game.Tableau(i)->TopCard) game.Tableau(i + 20)->MoveCard(c);
  for (int i = 0; i < 20; ++i) game.CheckTimer().Fire();
  game.CheckTimer().SetEnabled(false);
  bool stuck = false;
  for (auto _ : state) benchmark::DoNotOptimize(stuck = game.CheckStuck());
  state.counters["stuck"] = stuck;
}
BENCHMARK(BM_CheckStuckChequersMidGame);

}  // namespace
