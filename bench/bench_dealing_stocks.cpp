// New Game of Cone (a cone of sixteen cards and a stock of 88) without animation; and
// the stuck test on an Octave position in the last pass, where the eight reserves are
// open and every tableau, reserve and waste card is asked about every other pile.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameCone(benchmark::State& state) { NewGameOf(state, 326); }
BENCHMARK(BM_NewGameCone);

void BM_CheckStuckOctaveLastPass(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 369, 20261212);
  // The first pass turned through with automatic play between the turns, then the
  // turn-over that opens the reserves, the single card of the last pass and more play.
  while (game.Stock->TopCard) {
    game.Stock->Click();
    game.CheckTimer().Fire();
  }
  game.Stock->Click();
  game.Stock->Click();
  for (int i = 0; i < 8; ++i) game.CheckTimer().Fire();
  if (game.Board().Rotation_Counter() != 2 || !game.Reserve(1)->Visible() || !game.OctaveStockTurned) {
    state.SkipWithError("not in the last pass");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckOctaveLastPass);

}  // namespace
