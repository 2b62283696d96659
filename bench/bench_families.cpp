// New Game of FreeCell and of Pyramid without animation, and the stuck test on a
// FreeCell position in mid game (cells full, so the test asks every column about
// every other pile before it finds a move or none).
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameFreeCell(benchmark::State& state) { NewGameOf(state, 32); }
BENCHMARK(BM_NewGameFreeCell);

void BM_NewGamePyramid(benchmark::State& state) { NewGameOf(state, 67); }
BENCHMARK(BM_NewGamePyramid);

void BM_CheckStuckFreeCellMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 32, 20261212);
  // Fill the cells from the tops of columns 5-8.
  for (int i = 1; i <= 4; ++i)
    if (TDeck* cell = game.Reserve(i); cell && cell->IsEmpty())
      if (TCard* top = game.Tableau(i + 4)->TopCard) cell->MoveCard(top);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckFreeCellMidGame);

}  // namespace
