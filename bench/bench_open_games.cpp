// New Game of Baker's Dozen without animation (thirteen columns with the King step
// through two holding piles), and the stuck test on a Beleaguered Castle position in
// mid game with one empty row.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameBakersDozen(benchmark::State& state) { NewGameOf(state, 97); }
BENCHMARK(BM_NewGameBakersDozen);

void BM_CheckStuckBeleagueredCastleOneEmptyRow(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 123, 20261212);
  // A few ticks of automatic play, then row 8 cleared onto row 7.
  for (int i = 0; i < 8; ++i) game.CheckTimer().Fire();
  while (TCard* c = game.Tableau(8)->TopCard) game.Tableau(7)->MoveCard(c);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckBeleagueredCastleOneEmptyRow);

}  // namespace
