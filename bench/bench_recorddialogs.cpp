/*
 * Times the log viewer, the score history and the curve fit behind its trend. Home writes a log
 * into a temporary folder and hands out a context that points back into itself, so it must outlive
 * the dialogs built on it. Each dialog is built once, and the loop times only its refill.
 */
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "dialogs/LogDlg.h"
#include "dialogs/ScoreHistoryDlg.h"
#include "session/SessionRecords.h"
#include "session/records/LogProc.h"

namespace {

constexpr double kNow = 46000.5;

// Always answers game 7, the game of every record in the log, and ignores attempts to change it.
struct Numbers : orv::TGameNumbers {
  int GameNumber() const override { return 7; }
  void SetGameNumber(int) override {}
  void SetPreviousGameNumber(int) override {}
  void SetDealNumber(std::uint32_t) override {}
};

// A data folder whose log holds Count records of one player and game.
struct Home {
  explicit Home(int Count) : recs(orv::TRecordPaths::InFolder(dir.path())) {
    recs.Players.Players.push_back(orv::NewPlayerStats(QStringLiteral("Ann"), kNow));
    QFile log(recs.Paths.Log.LogFileName);
    log.open(QIODevice::WriteOnly);
    orv::LogRecord r;
    r.PlayerName = QStringLiteral("Ann");
    r.GameNumber = 7;
    for (int i = 0; i < Count; ++i) {
      // Unsigned arithmetic wraps at 2^32 and the factor is odd, so different i give different,
      // scattered deals: 1 gives 2654435761, 2 gives 1013904226.
      r.DealNumber = std::uint32_t(i) * 2654435761u;
      // Scores run from -50 to 149; i = 6 gives 222 % 200 - 50 = -28.
      r.Score = (i * 37) % 200 - 50;
      r.Moves = 40 + i % 90;
      // Times are in days, so games start 14.4 minutes apart. 20,000 of them cover 200 days and
      // still end before kNow.
      r.StartTime = kNow - 300 + i * 0.01;
      r.ElapsedTime = (60 + i % 600) / 86400.0;
      r.Result = std::uint8_t(i % 3 == 0);
      log.write(orv::EncodeLogRecord(r));
    }
  }
  orv::TRecordDialogContext context() {
    orv::TRecordDialogContext c;
    c.Records = &recs;
    c.Numbers = &numbers;
    c.Now = [] { return kNow; };
    c.ShowError = [](const QString&) {};
    return c;
  }
  // Must stay declared before recs: members are built in this order, and recs takes its paths from
  // dir.
  QTemporaryDir dir;
  orv::TSessionRecords recs;
  Numbers numbers;
};

// Filling the log viewer: reading, filtering and showing every record.
void BM_FillLogViewer(benchmark::State& state) {
  Home home(int(state.range(0)));
  orv::TDLog dlg(home.context());
  for (auto _ : state) {
    dlg.ShowRecords();
    benchmark::DoNotOptimize(dlg.RowCount());
  }
}
BENCHMARK(BM_FillLogViewer)->Arg(10000)->Unit(benchmark::kMillisecond);

// Rebuilding the score history: reading the log, the three lines and the trend fit.
void BM_RebuildChart(benchmark::State& state) {
  Home home(int(state.range(0)));
  orv::TdgGraph graph(home.context());
  for (auto _ : state) graph.RebuildChart();
}
BENCHMARK(BM_RebuildChart)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_PolyFit(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<long double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // x counts from 1, and y repeats the score pattern of Home.
    x[std::size_t(i)] = i + 1;
    y[std::size_t(i)] = (i * 37) % 200 - 50;
  }
  for (auto _ : state) benchmark::DoNotOptimize(orv::PolyFit(x, y, 3, n));
}
BENCHMARK(BM_PolyFit)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
