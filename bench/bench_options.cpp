#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "OrvResources.h"
#include "dialogs/DragListBox.h"
#include "dialogs/OptionsDlg.h"
#include "mainwindow/MainForm.h"
#include "platform/SettingsStore.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"
#include "session/Settings.h"

namespace {

// A main window over scratch folders whose dialogs all answer OK at once.
class OkMain : public orv::TMain_F {
 public:
  explicit OkMain(orv::TMainEnvironment Env) : GameSession(static_cast<orv::GameUiPort&>(*this)), TMain_F(std::move(Env)) {}
  int ExecModal(QDialog& Dialog) override {
    Dialog.done(orv::ModalResult::Ok);
    return orv::ModalResult::Ok;
  }
};

// The Options command without changes: values read, dialog made and filled, OK, every
// value applied, then menus, toolbar and layout made again.
void BM_OptionsOkWithoutChanges(benchmark::State& state) {
  orvInitResources();
  QTemporaryDir tmp;
  QDir().mkpath(tmp.filePath(QStringLiteral("data")));
  QDir().mkpath(tmp.filePath(QStringLiteral("program")));
  {
    auto s = orv::openIniSettingsStore(tmp.filePath(QStringLiteral("s.ini")));
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("TipShowAtStartup"), QStringLiteral("0"));
    s->flush();
  }
  orv::TMainEnvironment env;
  env.SettingsPath = tmp.filePath(QStringLiteral("s.ini"));
  env.DataFolder = tmp.filePath(QStringLiteral("data"));
  env.ProgramFolder = tmp.filePath(QStringLiteral("program"));
  env.DocumentsFolder = tmp.path();
  env.AvailableScreen = [] { return QRect(0, 0, 1280, 1000); };
  OkMain w(env);
  for (auto _ : state) {
    w.Options1Click();
    benchmark::DoNotOptimize(w.OptionsConfirmed);
  }
  w.FormClose();
}
BENCHMARK(BM_OptionsOkWithoutChanges)->Unit(benchmark::kMillisecond);

// The Favorites page's first visit with every built-in game and 200 custom games.
void BM_FillFavorites(benchmark::State& state) {
  orv::TSettings live;
  orv::GameInfoTable info;
  orv::MarkDefaultFavourites(info);
  orv::TGameGroups groups = orv::DefaultGameGroups();
  orv::TCustomGamesList custom;
  for (int i = 0; i < 200; ++i) {
    orv::CustomGameRecord r;
    r.Name = QStringLiteral("Custom %1").arg(i);
    r.BaseGame = i % 390;
    if (i % 5 == 0) r.Categories.append('G');
    custom.AddGame(r);
  }
  for (auto _ : state) {
    state.PauseTiming();
    orv::TOptionsContext c;
    c.Live = &live;
    c.Info = &info;
    c.Groups = &groups;
    c.Custom = &custom;
    auto dlg = std::make_unique<orv::TOptions>(std::move(c));
    state.ResumeTiming();
    dlg->FillFavorites();
    benchmark::DoNotOptimize(dlg->SrcList->count());
    state.PauseTiming();
    dlg.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillFavorites)->Unit(benchmark::kMillisecond);

// Creating and showing the options dialog, then visiting its eight pages with the page
// control (each fills itself on its first visit).
void BM_OptionsShowAndVisitEightPages(benchmark::State& state) {
  orvInitResources();
  orv::TSettings live;
  orv::GameInfoTable info;
  orv::MarkDefaultFavourites(info);
  orv::TGameGroups groups = orv::DefaultGameGroups();
  orv::TCustomGamesList custom;
  QTemporaryDir tmp;
  for (auto _ : state) {
    orv::TOptionsContext c;
    c.Live = &live;
    c.Info = &info;
    c.Groups = &groups;
    c.Custom = &custom;
    c.CardSetFolder = tmp.path();
    c.DecksFolder = tmp.path();
    c.CustomDecksFolder = tmp.path();
    orv::TOptions dlg(std::move(c));
    dlg.show();
    QCoreApplication::processEvents();
    for (int i = 0; i < dlg.PageControl1->PageCount(); ++i) dlg.PageControl1->SelectNextPage(true);
    benchmark::DoNotOptimize(dlg.PageControl1->ActivePageIndex());
    dlg.done(orv::ModalResult::Cancel);
  }
}
BENCHMARK(BM_OptionsShowAndVisitEightPages)->Unit(benchmark::kMillisecond);

}  // namespace
