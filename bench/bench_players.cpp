/*
 * Times two player dialogs by calling their button handlers directly, with callbacks answering in
 * place of a user. The rename benchmark first fills a log in a temporary folder and then renames a
 * player over and over; the other clears one player's statistics. In both, the player and custom
 * game lists are built once before the loop and handed to each new dialog by pointer, so they must
 * outlive it and carry their state from round to round.
 */
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>

#include "dialogs/ClearStatsDlg.h"
#include "dialogs/UserForm.h"
#include "platform/ShellLinks.h"
#include "session/records/CustomProc.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"

// Named, not anonymous: the benchmarks are compiled in batches in the test build.
namespace bench_players {

constexpr double kToday = 46000;

// Renaming a player rewrites the whole log in place.
void BM_RenamePlayerOn10000RecordLog(benchmark::State& state) {
  QTemporaryDir dir;
  // The desktop folder points into the temporary folder while this benchmark runs. The call at the
  // end takes that back before dir is deleted.
  orv::setSpecialFolderOverride(orv::SpecialFolder::Desktop, dir.filePath(QStringLiteral("desktop")));
  const orv::LogFiles log = orv::LogFiles::InFolder(dir.path());
  for (int i = 0; i < 10000; ++i) {
    orv::LogRecord r;
    // Odd records go to Ann and even ones to Bob, 5,000 each.
    r.PlayerName = i % 2 ? QStringLiteral("Ann") : QStringLiteral("Bob");
    r.GameNumber = i % 390;
    orv::AppendLogRecord(log, r);
  }
  orv::TPlayerList players;
  players.Players.push_back(orv::NewPlayerStats(QStringLiteral("Ann"), kToday));
  players.Players.push_back(orv::NewPlayerStats(QStringLiteral("Bob"), kToday));
  orv::TCustomGamesList custom;
  // Counts across rounds, so that each rename gets a fresh name: Ann0, Ann1 and so on.
  int n = 0;
  QString current = QStringLiteral("Ann");
  for (auto _ : state) {
    orv::TUserFormContext c;
    c.Players = &players;
    c.Custom = &custom;
    c.Log = log;
    c.ProgramPath = QStringLiteral("/opt/orv/orv");
    orv::TUser_Form form(c, 0);
    const QString next = QStringLiteral("Ann%1").arg(n++);
    // Takes the place of running the child dialog: it types the new name and returns 1, the value
    // of QDialog::Accepted.
    form.Exec = [&next](QDialog& d) {
      if (auto* e = qobject_cast<orv::TEditPlayer_Form*>(&d)) e->Edit1->setText(next);
      return 1;
    };
    form.ListBox1->setCurrentRow(0);
    form.Edit_BtnClick();
    current = next;
  }
  orv::setSpecialFolderOverride(orv::SpecialFolder::Desktop, {});
}
BENCHMARK(BM_RenamePlayerOn10000RecordLog)->Unit(benchmark::kMillisecond);

// "for all games" over 390 built-in and 200 custom games.
void BM_ClearStatisticsAllGames200Custom(benchmark::State& state) {
  orv::TPlayerList players;
  players.Players.push_back(orv::NewPlayerStats(QStringLiteral("Ann"), kToday));
  orv::TCustomGamesList custom;
  for (int i = 0; i < 200; ++i) {
    orv::CustomGameRecord g;
    g.Name = QStringLiteral("Custom %1").arg(i);
    g.BaseGame = i % 390;
    custom.AddGame(g);
  }
  custom.AddStatsForAllGames(QStringLiteral("Ann"), kToday);
  for (auto _ : state) {
    // Building the dialog is not timed, only the click and what follows it in the round.
    state.PauseTiming();
    orv::TClearStatsContext c;
    c.Players = &players;
    c.Custom = &custom;
    c.Today = kToday;
    orv::TCStatF dlg(c);
    dlg.AskClear = [](const QString&) { return true; };
    dlg.ClearMethod_RG->SetItemIndex(1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(dlg.Ok_BtnClick());
  }
}
BENCHMARK(BM_ClearStatisticsAllGames200Custom)->Unit(benchmark::kMicrosecond);

}  // namespace bench_players
