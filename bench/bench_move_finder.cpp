// The move finder's search (the candidate list behind the hint, the right-click move and
// the demonstration, rebuilt from every pile's select and acceptance questions) on a
// mid-game position, laid by hand (SurveyPositions.inc). A survey over every variation
// names the one whose search is slowest; the search, and the demonstration's choice of
// move built on it, are then measured there, with Klondike beside them for scale.
#include "BenchGames.h"
#include "BenchPosition.h"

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
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orv;
using namespace orv::bench;

// The slowest variation the survey found (see BM_MoveSearchSurvey).
constexpr int SlowestVariation = 324;  // Chequers

struct TSurveyPosition {
  int Number;
  const char* Text;
};
constexpr TSurveyPosition SurveyPositions[] = {
#include "SurveyPositions.inc"
};
static_assert(std::size(SurveyPositions) == GameCount, "a position for every variation");

// One search from scratch, as after any move: the list is stale and is rebuilt.
bool searchOnce(TBoard& b) {
  b.CandidateCount = 0;
  TCard* card = nullptr;
  TDeck* deck = nullptr;
  return b.NextCandidateMove(card, deck, true);
}

// A game set with the play commands (for the demonstration's choice of move) on its own
// engine context, its mid-game position laid; the pauses of the moves cost no time.
// Error says why the position could not be laid.
struct MidGame {
  FakeClock clock;
  ScopedClock clockScope{clock};
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  BenchGameSet game{ui};
  ScriptedCommandsUi commandsUi;
  PlayCommands commands{game, commandsUi};
  std::string Error;

  explicit MidGame(int Number) {
    game.Board().WarnEnabled = false;
    const TSurveyPosition& p = SurveyPositions[static_cast<size_t>(Number)];
    Error = p.Number != Number ? "the survey's positions are out of order" : LayPosition(game, Number, p.Text);
    if (!Error.empty()) Error = "the position of game " + std::to_string(Number) + ": " + Error;
  }
};

// Times the search on the mid-game position of every variation, the positions laid
// untimed, and reports the slowest in the label and its time in microseconds as a counter.
void BM_MoveSearchSurvey(benchmark::State& state) {
  for (auto _ : state) {
    double worst = 0;
    int slowest = -1;
    for (int n = 0; n < GameCount; ++n) {
      state.PauseTiming();
      auto mid = std::make_unique<MidGame>(n);
      state.ResumeTiming();
      if (!mid->Error.empty()) {
        state.SkipWithError(mid->Error.c_str());
        return;
      }
      // The least of a few batches, so a pause of the machine does not crown a game.
      double us = 1e300;
      for (int batch = 0; batch < 5; ++batch) {
        constexpr int Rounds = 10;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Rounds; ++i) benchmark::DoNotOptimize(searchOnce(mid->game.Board()));
        const double t =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / Rounds;
        us = std::min(us, t);
      }
      if (us > worst) {
        worst = us;
        slowest = n;
      }
      state.PauseTiming();
      mid.reset();
      state.ResumeTiming();
    }
    state.counters["slowest_us"] = worst;
    state.counters["slowest_game"] = slowest;
    state.SetLabel(slowest >= 0 ? std::string(GameNames[static_cast<size_t>(slowest)]) : std::string("none"));
  }
}
BENCHMARK(BM_MoveSearchSurvey)->Iterations(1)->Unit(benchmark::kMillisecond);

// The mid-game position of the benchmark's variation (its argument), named in the label;
// nullptr (and the benchmark stopped) when the position cannot be laid.
std::unique_ptr<MidGame> midGameOf(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  auto mid = std::make_unique<MidGame>(number);
  if (!mid->Error.empty()) {
    state.SkipWithError(mid->Error.c_str());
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
