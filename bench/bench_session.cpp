// New Game of Klondike without animation, the stuck test on a Klondike position in mid
// game (its last pass, so the test walks every pile), and opening a long saved
// Klondike game with its whole-file check.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include "session/SavedGames.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameKlondike(benchmark::State& state) { NewGameOf(state, 108); }
BENCHMARK(BM_NewGameKlondike);

void BM_CheckStuckKlondikeMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 108, 2024);
  for (int i = 0; i < 5; ++i) game.Stock->Click();
  game.Board().SetRotation_Counter(game.Board().Rotation_Number);
  game.Stock->SetShowEmpty(2);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckKlondikeMidGame);

// The worst case: nothing moves, so every pile is asked about every other.
void BM_CheckStuckKlondikeNoMove(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  DealFixed(game, 108, 2024);
  for (TDeck* d : game.Board().Decks())
    while (TCard* c = d->TopCard) d->RemoveCard(c);
  // Seven Fives and Sixes of one colour: none goes on another, none goes up.
  const int faces[7][2] = {{5, 1}, {5, 4}, {6, 1}, {6, 4}, {5, 1}, {5, 4}, {6, 1}};
  for (int i = 1; i <= 7; ++i) {
    const int pack = i > 4 ? 2 : 1;
    TCard* c = game.CardPool[static_cast<size_t>(52 * (pack - 1) + 13 * (faces[i - 1][1] - 1) + faces[i - 1][0])];
    c->SetFace(true);
    game.Tableau(i)->AddCard(c);
  }
  game.Board().SetRotation_Counter(game.Board().Rotation_Number);
  game.Stock->SetShowEmpty(2);
  if (!game.CheckStuck()) state.SkipWithError("the position is not stuck");
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckKlondikeNoMove);

// Deal 4350 played through the stock again and again (each card turned and laid on the
// waste is two records, each pass back one more), saved, then opened: the check replays
// the history on a scratch session before the game itself is rebuilt.
void BM_OpenLongSavedKlondike(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  game.Board().WarnEnabled = false;
  DealFixed(game, 108, 4350);
  for (int i = 0; i < static_cast<int>(state.range(0)) && game.Stock; ++i) game.Stock->Click();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("long.orv"));
  if (!game.WriteSavedGame(file, false)) state.SkipWithError("the game could not be saved");
  state.counters["records"] = static_cast<double>(game.Board().UndoList.size());
  for (auto _ : state)
    if (!game.LoadSavedGame(file)) state.SkipWithError("the saved game was refused");
}
BENCHMARK(BM_OpenLongSavedKlondike)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
