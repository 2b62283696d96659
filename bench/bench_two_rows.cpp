// New Game of Matrimony (104 cards drawn onto the stock, then sixteen drawn from it)
// without animation; and the stuck test on a Royal Rendezvous board in mid game. With
// cards in the stock the test ends at the stock, so the stock is played out first:
// then every reserve and the waste are offered to every pile.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orv;
using namespace orv::bench;

void BM_NewGameMatrimony(benchmark::State& state) { NewGameOf(state, 374); }
BENCHMARK(BM_NewGameMatrimony);

void BM_CheckStuckRoyalRendezvousMidGame(benchmark::State& state) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  DealFixed(game, 210, 20261212);
  // Played as a player might: every card that goes up by a double click, else a card
  // turned from the stock, until the stock is out.
  int moves = 0;
  for (bool more = true; more;) {
    more = game.Stock->TopCard != nullptr;
    for (bool moved = true; moved;) {
      moved = false;
      for (int i = 0; i <= 16 && !moved; ++i) {
        TDeck* from = i == 0 ? game.Waste : game.Tableau(i);
        TCard* top = from->TopCard;
        if (!top) continue;
        game.SendToEitherFoundationRow(from);
        moved = top->HostDeck != from;
        moves += moved;
      }
    }
    game.Stock->Click();
  }
  state.counters["moves"] = moves;
  state.counters["stuck"] = game.CheckStuck();
  for (auto _ : state) benchmark::DoNotOptimize(game.CheckStuck());
}
BENCHMARK(BM_CheckStuckRoyalRendezvousMidGame);

}  // namespace
