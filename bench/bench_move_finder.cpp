// The move finder's search (the candidate list behind the hint, the right-click move and
// the demonstration, rebuilt from every pile's select and acceptance questions) on a
// mid-game position. A survey over every variation names the one whose search is
// slowest; the search, and the demonstration's choice of move built on it, are then
// measured there, with Klondike beside them for scale.
#include "BenchGames.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "session/Demo.h"
#include "session/GameTables.h"
#include "session/PlayCommands.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace orv;
using namespace orv::bench;

// The slowest variation the survey found (see BM_MoveSearchSurvey).
constexpr int SlowestVariation = 324;  // Chequers
constexpr std::uint32_t MidGameDeal = 28;
constexpr int MidGameSteps = 20;

// One search from scratch, as after any move: the list is stale and is rebuilt.
bool searchOnce(TBoard& b) {
  b.CandidateCount = 0;
  TCard* card = nullptr;
  TDeck* deck = nullptr;
  return b.NextCandidateMove(card, deck, true);
}

// Plays the deal on as the demonstration would: its choice of move, else the stock, with
// a few check ticks after each step.
void playToMidGame(BenchGameSet& game, TDemo& demo) {
  TBoard& b = game.Board();
  for (int step = 0; step < MidGameSteps && game.GameDealt && !game.Won; ++step) {
    b.CandidateCount = 0;
    TCard* card = nullptr;
    TDeck* dest = nullptr;
    if (demo.FindMove(card, dest)) {
      if (dest == card->HostDeck)
        card->Click();
      else
        card->GlideCardTo(dest);
    } else if (TDeck* s = game.Stock;
               s && (s->TopCard || s->ShowEmpty() == 3) && !TBoard::IsRefuseSelect(s->OnSelect)) {
      s->Click();
    } else {
      break;
    }
    for (int t = 0; t < 8 && game.CheckTimer().Enabled() && game.CheckTimer().HasOnTimer(); ++t)
      game.CheckTimer().Fire();
  }
}

// A game set with the play commands (for the demonstration's choice of move) on its own
// engine context, dealt and played to mid game; the pauses of the moves cost no time.
struct MidGame {
  FakeClock clock;
  ScopedClock clockScope{clock};
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game{ui};
  ScriptedCommandsUi commandsUi;
  PlayCommands commands{game, commandsUi};

  explicit MidGame(int Number) {
    game.Board().SuppressAnimation = true;
    game.Board().WarnEnabled = false;
    DealFixed(game, Number, MidGameDeal);
    playToMidGame(game, commands.Demo());
  }
};

// Times the search on a mid-game position of every variation and reports the slowest in
// the label and its time in microseconds as a counter.
void BM_MoveSearchSurvey(benchmark::State& state) {
  for (auto _ : state) {
    double worst = 0;
    int slowest = -1;
    for (int n = 0; n < GameCount; ++n) {
      MidGame mid(n);
      if (!mid.game.GameDealt) continue;
      // The least of a few batches, so a pause of the machine does not crown a game.
      double us = 1e300;
      for (int batch = 0; batch < 5; ++batch) {
        constexpr int Rounds = 10;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Rounds; ++i) benchmark::DoNotOptimize(searchOnce(mid.game.Board()));
        const double t =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / Rounds;
        us = std::min(us, t);
      }
      if (us > worst) {
        worst = us;
        slowest = n;
      }
    }
    state.counters["slowest_us"] = worst;
    state.counters["slowest_game"] = slowest;
    state.SetLabel(slowest >= 0 ? std::string(GameNames[static_cast<size_t>(slowest)]) : std::string("none"));
  }
}
BENCHMARK(BM_MoveSearchSurvey)->Iterations(1)->Unit(benchmark::kMillisecond);

// The mid-game position of the benchmark's variation (its argument), named in the label;
// nullptr (and the benchmark skipped) when the variation deals nothing.
std::unique_ptr<MidGame> midGameOf(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  auto mid = std::make_unique<MidGame>(number);
  if (!mid->game.GameDealt) {
    state.SkipWithError("no deal");
    return nullptr;
  }
  state.SetLabel(std::string(GameNames[static_cast<size_t>(number)]));
  return mid;
}

void BM_MoveSearchMidGame(benchmark::State& state) {
  const std::unique_ptr<MidGame> mid = midGameOf(state);
  if (!mid) return;
  for (auto _ : state) benchmark::DoNotOptimize(searchOnce(mid->game.Board()));
  state.counters["candidates"] = mid->game.Board().CandidateCount;
}
BENCHMARK(BM_MoveSearchMidGame)->Arg(SlowestVariation)->Arg(108)->Unit(benchmark::kMicrosecond);

// The demonstration's choice of its next move on the same position: the search, then its
// filter over the candidates (the foundation and fit questions) until one is taken.
void BM_DemoMoveChoiceMidGame(benchmark::State& state) {
  const std::unique_ptr<MidGame> mid = midGameOf(state);
  if (!mid) return;
  for (auto _ : state) {
    mid->game.Board().CandidateCount = 0;
    TCard* card = nullptr;
    TDeck* dest = nullptr;
    benchmark::DoNotOptimize(mid->commands.Demo().FindMove(card, dest));
  }
}
BENCHMARK(BM_DemoMoveChoiceMidGame)->Arg(SlowestVariation)->Arg(108)->Unit(benchmark::kMicrosecond);

}  // namespace
