// New Game of Klondike without animation, the stuck test on a Klondike position in mid
// game (its last pass, so the test walks every pile), and opening a long saved
// Klondike game with its whole-file check.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include "session/SavedGames.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameKlondike(benchmark::State& state) { NewGameOf(state, 108); }
BENCHMARK(BM_NewGameKlondike);

// A deal on its last pass, the stock turned out without the redeal look, then moves
// between the piles played until none was left. The stock spent, the stuck check asks
// every pile about every other; with cards in the stock it would answer at the stock at
// once, whatever the pass.
constexpr const char* KlondikeLastPass = R"(board score -52 pass 3/3 base 1 deals 3
waste: 3D 7D 2C 3C JD 4H 2S KS AS QC 9H 8S 6H QD JS KC AH QS 5C AD 6C
wastefan: 8H 4D
stock: | look 2
f1:
f2:
f3:
f4:
t1: KD
t2: ~QH 9S 8D
t3: ~7S ~TD 8C
t4: ~9D ~7C TC
t5: ~TH ~TS ~JH ~2D 6S 5H 4S
t6: ~KH ~7H ~AC ~3S ~9C 6D
t7: ~JC ~5S ~5D ~3H ~4C 2H
)";

void BM_CheckStuckKlondikeMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 108, KlondikeLastPass)) return;
  if (!StuckCheckWalks(state, game)) return;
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
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckKlondikeNoMove);

// A long saved Klondike game opened: deal 4350 played through the stock again and again
// (each card turned and laid on the waste is two records, each pass back one more), the
// argument's number of stock clicks, saved once into long-klondike-CLICKS.orv beside
// this source. The check replays the history on a scratch session before the game
// itself is rebuilt.
void BM_OpenLongSavedKlondike(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  game.Board().WarnEnabled = false;
  const QString saved =
      QStringLiteral(ORV_BENCH_DATA "/long-klondike-%1.orv").arg(static_cast<qlonglong>(state.range(0)));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("long.orv"));
  if (!QFile::copy(saved, file)) {
    state.SkipWithError(("no saved game " + saved.toStdString()).c_str());
    return;
  }
  if (!game.LoadSavedGame(file)) {
    state.SkipWithError("the saved game was refused");
    return;
  }
  state.counters["records"] = static_cast<double>(game.Board().UndoList.size());
  for (auto _ : state)
    if (!game.LoadSavedGame(file)) state.SkipWithError("the saved game was refused");
}
BENCHMARK(BM_OpenLongSavedKlondike)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace
