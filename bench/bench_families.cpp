// New Game of FreeCell and of Pyramid without animation, and the stuck test on a
// FreeCell position in mid game (cells full, so the test asks every column about
// every other pile before it finds a move or none).
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "games/GameSet.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;

class FamilyBenchSet : public GameSet {
 public:
  explicit FamilyBenchSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
};

void NewGameOf(benchmark::State& state, int Number) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  FamilyBenchSet game(ui);
  game.Board().SuppressAnimation = true;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    game.GameNumber = Number;
    game.ReplayDeal = 1;
    game.DealNumber = seed++;
    benchmark::DoNotOptimize(game.NewGame());
  }
}

void BM_NewGameFreeCell(benchmark::State& state) { NewGameOf(state, 32); }
BENCHMARK(BM_NewGameFreeCell);

void BM_NewGamePyramid(benchmark::State& state) { NewGameOf(state, 67); }
BENCHMARK(BM_NewGamePyramid);

void BM_CheckStuckFreeCellMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  FamilyBenchSet game(ui);
  game.Board().SuppressAnimation = true;
  game.GameNumber = 32;
  game.ReplayDeal = 1;
  game.DealNumber = 20261212;
  game.NewGame();
  // Fill the cells from the tops of columns 5-8.
  for (int i = 1; i <= 4; ++i)
    if (TDeck* cell = game.Reserve(i); cell && cell->IsEmpty())
      if (TCard* top = game.Tableau(i + 4)->TopCard) cell->MoveCard(top);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckFreeCellMidGame);

}  // namespace
