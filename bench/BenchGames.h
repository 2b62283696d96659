#pragma once

// The game set the benchmarks play on, a fixed deal of a game, and the New Game loop
// (a fresh seed each time, no animation).

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "games/GameSet.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace orv::bench {

class BenchGameSet : public GameSet {
 public:
  explicit BenchGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
};

// Game Number dealt from Deal, as the same seed always deals it.
inline void DealFixed(BenchGameSet& Game, int Number, std::uint32_t Deal) {
  Game.GameNumber = Number;
  Game.ReplayDeal = 1;
  Game.DealNumber = Deal;
  Game.NewGame();
}

inline void NewGameOf(benchmark::State& state, int Number) {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game(ui);
  game.Board().SuppressAnimation = true;
  std::uint32_t seed = 1;
  for (auto _ : state) {
    game.GameNumber = Number;
    game.ReplayDeal = 1;
    game.DealNumber = seed++;
    benchmark::DoNotOptimize(game.NewGame());
  }
}

}  // namespace orv::bench
