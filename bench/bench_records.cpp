/*
 * Times saving and loading the statistics file, and trimming and searching the game log, all in
 * temporary folders. Saving, loading and counting prepare their data once before the loop, while
 * the trim shortens its own input and so needs a new log for each round.
 */
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "session/records/LogProc.h"
#include "platform/SettingsStore.h"
#include "session/records/PlayerStats.h"

// Named, not anonymous: the benchmarks are compiled in batches in the test build.
namespace bench_records {

constexpr double kToday = 46000;

orv::TPlayerList players(int n) {
  orv::TPlayerList list;
  for (int i = 0; i < n; ++i) list.Players.push_back(orv::NewPlayerStats(QStringLiteral("P%1").arg(i), kToday));
  return list;
}

// The write made at every counted game's first move and at every win.
void BM_SaveStatistics(benchmark::State& state) {
  QTemporaryDir dir;
  const orv::TPlayerList list = players(int(state.range(0)));
  const QString path = dir.filePath("orvstat.dat");
  for (auto _ : state) benchmark::DoNotOptimize(orv::SaveStatistics(path, list));
}
BENCHMARK(BM_SaveStatistics)->Arg(1)->Arg(10);

void BM_LoadStatistics(benchmark::State& state) {
  QTemporaryDir dir;
  // Written once, outside the loop. LoadStatistics is given only the folder, so the file name here
  // has to be the one it looks for.
  orv::SaveStatistics(dir.filePath("orvstat.dat"), players(int(state.range(0))));
  orv::MemorySettingsStore store;
  for (auto _ : state) benchmark::DoNotOptimize(orv::LoadStatistics(dir.path(), store, kToday));
}
BENCHMARK(BM_LoadStatistics)->Arg(1)->Arg(10);

// Start-up trim of a log one game over the default limit.
void BM_TrimLog(benchmark::State& state) {
  QTemporaryDir dir;
  const orv::LogFiles files = orv::LogFiles::InFolder(dir.path());
  orv::LogRecord r;
  r.PlayerName = QStringLiteral("Ann");
  for (auto _ : state) {
    state.PauseTiming();
    // Appending would otherwise add to what the last trim left, and the log would no longer be
    // exactly one record over.
    QFile::remove(files.LogFileName);
    for (int i = 0; i <= orv::DefaultMaxLog; ++i) {
      r.DealNumber = quint32(i);
      orv::AppendLogRecord(files, r);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(orv::TrimLog(files, orv::DefaultMaxLog));
  }
}
// The count is fixed because a round's untimed refill appends DefaultMaxLog + 1 records; left to
// choose, the library could repeat that many times.
BENCHMARK(BM_TrimLog)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CountRepeatedDeals(benchmark::State& state) {
  QTemporaryDir dir;
  const orv::LogFiles files = orv::LogFiles::InFolder(dir.path());
  orv::LogRecord r;
  r.PlayerName = QStringLiteral("Ann");
  r.Result = 1;
  r.GameNumber = 12;
  for (int i = 0; i < orv::DefaultMaxLog; ++i) {
    // Deals run from 0 to 149 and then start again, so record 150 is deal 0 once more. Player,
    // game and result are the same throughout, so no record differs in these from the ones asked
    // for.
    r.DealNumber = quint32(i % 150);
    orv::AppendLogRecord(files, r);
  }
  for (auto _ : state) benchmark::DoNotOptimize(orv::CountRepeatedDeals(files, QStringLiteral("Ann"), 12));
}
BENCHMARK(BM_CountRepeatedDeals);

}  // namespace bench_records
