#include <benchmark/benchmark.h>

#include <QDir>
#include <QLineEdit>

#include "GameFacts.h"
#include "HelpPages.h"
#include "HelpTexts.h"
#include "OrvHelp.h"
#include "cardtable/EngineContext.h"
#include "dialogs/CustomRulesDlg.h"
#include "platform/HelpViewer.h"
#include "session/GameInfo.h"
#include "session/records/CustomProc.h"
#include "session/records/Groups.h"

namespace {

// F1 on a game: the first page builds the viewer's window, later ones reuse it.
void BM_HelpRulesPageFirst(benchmark::State& state) {
  orvInitHelp();
  for (auto _ : state) {
    orv::HelpViewer::Instance().Reset();
    benchmark::DoNotOptimize(orv::HelpViewer::Instance().ShowContext(208));
  }
  orv::HelpViewer::Instance().Reset();
}
BENCHMARK(BM_HelpRulesPageFirst)->Unit(benchmark::kMicrosecond);

void BM_HelpRulesPageAgain(benchmark::State& state) {
  orvInitHelp();
  orv::HelpViewer::Instance().ShowContext(103);
  int page = 0;
  for (auto _ : state) benchmark::DoNotOptimize(orv::HelpViewer::Instance().ShowContext(100 + (page++ % 2 ? 108 : 3)));
  orv::HelpViewer::Instance().Reset();
}
BENCHMARK(BM_HelpRulesPageAgain)->Unit(benchmark::kMicrosecond);

// What the build's help step does for every game: deal it with the generator's
// shuffles, read its board and write its page with the texts of the source tree. One
// iteration takes seconds: a comparison repeats it round by round
// (scripts/bench-compare.sh) rather than three times in a row.
void BM_HelpGenerateAllRulesPages(benchmark::State& state) {
  orv::ScopedEngineContext ctx;
  orv::helpgen::FactsDealer dealer;
  const orv::GameInfoTable info;
  orv::helpgen::HelpTexts texts(orv::helpgen::GameNameOf, orv::helpgen::GameNumberOf);
  for (const QFileInfo& fi : QDir(QStringLiteral(ORV_HELP_TEXTS)).entryInfoList({QStringLiteral("*.txt")}, QDir::Files))
    texts.Read(fi.filePath());
  texts.Finish();
  for (auto _ : state)
    for (int g = 0; g < orv::GameCount; ++g)
      benchmark::DoNotOptimize(orv::helpgen::GamePage(dealer.Facts(g), texts, info));
}
BENCHMARK(BM_HelpGenerateAllRulesPages)->Unit(benchmark::kMillisecond)->Iterations(1);

// OK of the custom rules dialog: the game, its statistics for every player and nothing
// else (the selection dialog is not attached).
void BM_CustomRulesOk50Players(benchmark::State& state) {
  orv::GameInfoTable info;
  orv::TGameGroups groups = orv::DefaultGameGroups();
  orv::TGameWindowOptions windows = orv::DefaultGameWindowOptions();
  QStringList players;
  for (int i = 0; i < 50; ++i) players << QStringLiteral("Player %1").arg(i);
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    orv::TCustomGamesList custom;
    orv::TCustomRulesContext c;
    c.GameNumber = 108;
    c.Custom = &custom;
    c.Info = &info;
    c.Groups = &groups;
    c.WindowOptions = &windows;
    c.Players = players;
    orv::TCustomRulesForm form(c);
    form.edSolName->setText(QStringLiteral("Mine %1").arg(n++));
    state.ResumeTiming();
    benchmark::DoNotOptimize(form.BtnOKClick());
  }
}
BENCHMARK(BM_CustomRulesOk50Players)->Unit(benchmark::kMicrosecond);

}  // namespace
