// New Game of Carlton (a triangle of 104 cards and a stock that deals to the tableau)
// and of Demon Fan followed by one restack, both without animation; and the stuck test
// on an Arizona position in mid game, where every tableau and reserve card is asked
// about every other pile.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameCarlton(benchmark::State& state) { NewGameOf(state, 23); }
BENCHMARK(BM_NewGameCarlton);

void BM_NewGameDemonFanWithOneRestack(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    DealFixed(game, 328, seed++);
    game.Stock->Click();  // the empty stock restacks the fans
    benchmark::DoNotOptimize(game.Tableau(1)->TopCard);
  }
}
BENCHMARK(BM_NewGameDemonFanWithOneRestack);

void BM_CheckStuckArizonaMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 286, 20261212);
  // A few ticks of automatic play, then eight reserve cards moved onto tableau pile 6:
  // gaps in the reserve and one long pile.
  for (int i = 0; i < 8; ++i) game.CheckTimer().Fire();
  for (int i = 1; i <= 8; ++i)
    if (TCard* c = game.Reserve(i)->TopCard) game.Tableau(6)->MoveCard(c);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckArizonaMidGame);

}  // namespace
