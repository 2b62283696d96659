// New Game of Guard of Honour without animation (two packs, a reserve, nine columns, the
// foundations left open), and the stuck test on Toad positions in mid game, with a move
// left and with none.
#include "BenchGames.h"
#include "BenchPosition.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameGuardOfHonour(benchmark::State& state) { NewGameOf(state, 131); }
BENCHMARK(BM_NewGameGuardOfHonour);

// Toad with its stock played out: the stock's cards went up where they fitted, else onto
// the tableau in turn.
constexpr const char* ToadMidGame = R"(board score -39 pass -1/-1 base 1 deals 1
waste: JS' 8C 6S 5H 6D' JD' QD TS' AS 9C' QC'
stock:
t1: 4D 4C' JH 8S' QS 3H' QC QH' 7D' 5C' 3D' 7C' 4D' TC TS 8H'
t2: 4C JD 9D' JC 7C QS' TH KC' 4H TC' 7S 5D' KD 4H' JS 3C
t3: 7S' 6C JC' 8D' KS' 4S' KC TD 7H' TH' KH JH' 3S' 6H KD' 6H'
t4: 2D 2D' 3C' 3H 9D 8H 4S 9H' 7H 5S' 5S 7D 6S' QD' KH' 5C
t5: 9S 8D 9S' 5H' 8S 5D 6C' QH 9C 6D TD' 9H 3D 8C' KS 3S
f1: AC 2C'
f2: AH 2S
f3: AH' 2H'
f4: AC' 2C
f5: AS' 2S'
f6: AD' 2H
f7: AD
f8:
)";

// The same, after the player sent every card that fitted to the foundations, until no
// move was left.
constexpr const char* ToadNoMove = R"(board score -29 pass -1/-1 base 1 deals 1
waste: JS' 8C 6S 5H 6D' JD' QD TS' AS 9C' QC'
stock:
t1: 4D 4C' JH 8S' QS 3H' QC QH' 7D' 5C' 3D' 7C' 4D' TC TS 8H'
t2: 4C JD 9D' JC 7C QS' TH KC' 4H TC' 7S 5D' KD 4H' JS
t3: 7S' 6C JC' 8D' KS' 4S' KC TD 7H' TH' KH JH' 3S' 6H KD' 6H'
t4: 2D 2D' 3C' 3H 9D 8H 4S 9H' 7H 5S' 5S 7D 6S' QD' KH' 5C
t5: 9S 8D 9S' 5H' 8S 5D 6C' QH 9C 6D TD' 9H 3D 8C' KS
f1: AC 2C' 3C
f2: AH 2S 3S
f3: AH' 2H'
f4: AC' 2C
f5: AS' 2S'
f6: AD' 2H
f7: AD
f8:
)";

void StuckCounters(benchmark::State& state, BenchGameSet& game) {
  int up = 0;
  for (int i = 1; i <= 8; ++i) up += game.Foundation(i)->DuzizCount();
  state.counters["stuck"] = game.CheckStuck();
  state.counters["onFoundations"] = up;
}

// A move is found among the piles.
void BM_CheckStuckToadMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 142, ToadMidGame)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
  StuckCounters(state, game);
}
BENCHMARK(BM_CheckStuckToadMidGame);

// No move is left: every pile's top card is asked of every other pile.
void BM_CheckStuckToadNoMove(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  if (!LaidPosition(state, game, 142, ToadNoMove)) return;
  if (!StuckCheckWalks(state, game)) return;
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
  StuckCounters(state, game);
}
BENCHMARK(BM_CheckStuckToadNoMove);

}  // namespace
