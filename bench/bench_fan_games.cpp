// New Game of Fan without animation (seventeen fans of three drawn from the pack on the
// eighteenth), and the stuck test on a Napoleon Leaves Moscow position in mid game
// (forty-one piles, sixteen of them asking which reserve card is open).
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

void BM_NewGameFan(benchmark::State& state) { NewGameOf(state, 183); }
BENCHMARK(BM_NewGameFan);

void BM_CheckStuckNapoleonMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 25, 20261212);
  // The stock turned through to its last pass, the check handler playing what it may
  // after each card, and the reserve's open cards taken down to pile 10: no stock click
  // is left, so the test asks every pile about every other.
  for (int i = 0; i < 400 && (game.Stock->TopCard || game.Stock->ShowEmpty() == 3); ++i) {
    game.Stock->Click();
    game.CheckTimer().Fire();
  }
  for (int i = 16; i >= 11; --i)
    if (TDeck* r = game.Reserve(i); r && r->TopCard) game.Waste->MoveCard(r->TopCard);
  game.CheckTimer().SetEnabled(false);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckNapoleonMidGame);

}  // namespace
