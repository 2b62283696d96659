// The stuck test on a Persian Patience position in mid game: a fixed deal, the check
// handler's plays, some moves between tableau piles, both redeals (while a redeal is
// left the test answers at once, so the position is timed on the last deal too).
#include "BenchGames.h"

#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

// Enough check ticks for the handler's plays (an Ace or one card a tick) to run out.
void Settle(BenchGameSet& Game) {
  for (int i = 0; i < 24 && !Game.Won; ++i) Game.CheckTimer().Fire();
}

// Up to Moves clicks from one tableau pile onto another that holds cards and takes the
// top card (or the run beneath it), the first such pair in pile order each time.
void PlayBetweenPiles(BenchGameSet& Game, int Moves) {
  for (int m = 0; m < Moves; ++m) {
    bool played = false;
    for (int from = 1; from <= 8 && !played; ++from) {
      TDeck* s = Game.Tableau(from);
      if (!s->TopCard || s->DuzizCount() == 1) continue;
      for (int to = 1; to <= 8 && !played; ++to) {
        TDeck* d = Game.Tableau(to);
        if (d == s || !d->TopCard) continue;
        TCard* c = s->TopCard;
        bool action = false;
        d->OnAddWithRule(d, c, action, false);
        if (!action) continue;
        s->Click();
        d->Click();
        if (TDeck* left = Game.Board().SelectedDeck) left->Click();
        played = true;
      }
    }
    if (!played) return;
    Settle(Game);
  }
}

void MidGame(BenchGameSet& Game, bool LastDeal) {
  Game.Board().SuppressAnimation = true;
  Game.Board().WarnEnabled = false;
  DealFixed(Game, 280, 20261212);
  Settle(Game);
  PlayBetweenPiles(Game, 12);
  if (!LastDeal) return;
  for (int redeal = 0; redeal < 2; ++redeal) {
    Game.Stock->Click();
    Settle(Game);
    PlayBetweenPiles(Game, 6);
  }
}

void BM_CheckStuckPersianMidGameLastDeal(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  MidGame(game, true);
  int foundations = 0;
  for (int i = 1; i <= 8; ++i) foundations += game.Foundation(i)->DuzizCount();
  state.counters["foundation_cards"] = foundations;
  state.counters["stuck"] = game.CheckStuck();
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckPersianMidGameLastDeal);

void BM_CheckStuckPersianMidGameRedealLeft(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  MidGame(game, false);
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckPersianMidGameRedealLeft);

}  // namespace
