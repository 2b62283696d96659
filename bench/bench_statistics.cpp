#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "dialogs/StatFormDlg.h"
#include "session/SessionRecords.h"
#include "session/records/LogProc.h"

// Named, not anonymous: the benchmarks are compiled in batches in the test build.
namespace bench_statistics {

constexpr double kToday = 46000;

struct Numbers : orv::TGameNumbers {
  int GameNumber() const override { return 32; }
  void SetGameNumber(int) override {}
  void SetPreviousGameNumber(int) override {}
  void SetDealNumber(std::uint32_t) override {}
};

// A player who played every built-in game and CustomGames custom games, and a log of
// LogRecords won records spread over the first 60 games.
struct Home {
  Home(int CustomGames, int LogRecords) : recs(orv::TRecordPaths::InFolder(dir.path())) {
    orv::PlayerStats ann = orv::NewPlayerStats(QStringLiteral("Ann"), kToday);
    for (int g = 0; g < orv::StatRecordsPerPlayer; ++g) {
      orv::GameStatRecord& r = ann.Records[std::size_t(g)];
      r.Won = std::uint16_t(g < 60 ? 11 + g % 40 : g % 7);
      r.Lost = std::uint16_t(g % 5);
      r.Score = g * 13 - 900;
      r.BestTime = (g % 9) ? (60 + g) / 86400.0 : 0;
    }
    recs.Players.Players.push_back(ann);
    for (int i = 0; i < CustomGames; ++i) {
      orv::CustomGameRecord c;
      c.Name = QStringLiteral("Custom %1").arg(i);
      c.BaseGame = i % 390;
      recs.CustomGames.AddGame(c);
      recs.CustomGames.FindOrAddStats(c.Name, QStringLiteral("Ann"), kToday)->Stats.Won = std::uint16_t(i % 4);
    }
    QFile log(recs.Paths.Log.LogFileName);
    log.open(QIODevice::WriteOnly);
    orv::LogRecord r;
    r.PlayerName = QStringLiteral("Ann");
    for (int i = 0; i < LogRecords; ++i) {
      r.GameNumber = i % 60;
      r.DealNumber = std::uint32_t(i % 97);
      r.Result = 1;
      r.StartTime = kToday - 1 + i * 1e-5;
      log.write(orv::EncodeLogRecord(r));
    }
  }
  orv::TRecordDialogContext context() {
    orv::TRecordDialogContext c;
    c.Records = &recs;
    c.Numbers = &numbers;
    c.Now = [] { return kToday + 0.5; };
    c.ShowError = [](const QString&) {};
    return c;
  }
  QTemporaryDir dir;
  orv::TSessionRecords recs;
  Numbers numbers;
};

// The whole table afresh: the rows of 390 built-in and 200 custom games, the totals,
// the sort by name and the grid.
void BM_RebuildGrid(benchmark::State& state) {
  Home home(int(state.range(0)), 0);
  home.recs.S.StatShow = 0;
  orv::TStatForm form(home.context(), 1);
  for (auto _ : state) {
    form.RebuildGrid();
    benchmark::DoNotOptimize(form.RowCount());
  }
}
BENCHMARK(BM_RebuildGrid)->Arg(200)->Unit(benchmark::kMillisecond);

// The published text of a player with 60 games won more than ten times: each of them
// counts its repeated deals in the log.
void BM_BuildPublishText(benchmark::State& state) {
  Home home(0, int(state.range(0)));
  const orv::PlayerStats& ann = home.recs.Players.Players[0];
  for (auto _ : state)
    benchmark::DoNotOptimize(orv::BuildPublishText(ann, QStringLiteral("Ann"), home.recs.Paths.Log));
}
BENCHMARK(BM_BuildPublishText)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace bench_statistics
