// The program's side of the chart dialogs: opens liborv_charts.so beside the program
// and hands each chart to it. Built into orv_chartloader, which only the program (and
// the tests that go through the module) link.

#include "dialogs/ChartDialogs.h"

#include "dialogs/RecordDialogs.h"
#include "platform/Folders.h"
#include "platform/StartupTrace.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <future>

namespace orv {

namespace {

QString& pathSet() {
  static QString path;
  return path;
}

QString modulePath() {
  if (!pathSet().isEmpty()) return pathSet();
  const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
  return dir + QStringLiteral("/liborv_charts.so");
}

// Every symbol bound at once: a module that does not fit the program fails here, with
// its reason, and not in the middle of a dialog.
bool loadLibrary(QLibrary& Lib) {
  Lib.setLoadHints(QLibrary::ResolveAllSymbolsHint);
  return Lib.load();
}

struct ChartModule {
  std::future<bool> preload;
  bool tried = false;
  const ChartDialogEntries* entries = nullptr;
  QString why;

  ~ChartModule() {
    if (preload.valid()) preload.wait();
  }

  const ChartDialogEntries* open() {
    if (tried) return entries;
    if (preload.valid()) preload.get();  // the load below then finds it loaded
    tried = true;
    // Never unloaded: its dialogs' code may be on the stack until the program ends.
    QLibrary lib(modulePath());
    if (!loadLibrary(lib)) {
      why = lib.errorString();
      return nullptr;
    }
    const auto entry = reinterpret_cast<ChartDialogEntriesFn>(lib.resolve(kChartDialogEntriesSymbol));
    const ChartDialogEntries* table = entry ? entry() : nullptr;
    if (!table || table->Version != kChartDialogEntriesVersion) {
      why = QStringLiteral("%1 belongs to another build of the program.").arg(shownPath(lib.fileName()));
      return nullptr;
    }
    entries = table;
    return entries;
  }
};

ChartModule& chartModule() {
  static ChartModule m;
  return m;
}

// The message when the module cannot be opened.
QString ChartModuleMissingText(const QString& Why) {
  return QStringLiteral("The charts cannot be shown: %1").arg(Why);
}

// The module's dialogs, or a message to the player why there are none.
const ChartDialogEntries* entriesFor(const TRecordDialogContext& Context, QWidget* Parent) {
  ChartModule& m = chartModule();
  const ChartDialogEntries* e = m.open();
  if (!e) Context.Error(Parent, ChartModuleMissingText(m.why));
  return e;
}

}  // namespace

void SetChartModulePath(const QString& Path) {
  if (Path == pathSet()) return;
  // Another module: it is opened anew at the next chart (the one open stays loaded).
  ChartModule& m = chartModule();
  if (m.preload.valid()) m.preload.get();
  m.tried = false;
  m.entries = nullptr;
  m.why.clear();
  pathSet() = Path;
}

void PreloadChartDialogs() {
  ChartModule& m = chartModule();
  if (m.tried || m.preload.valid()) return;
  m.preload = std::async(std::launch::async, [path = modulePath()] {
    QLibrary lib(path);
    const bool loaded = loadLibrary(lib);
    StartupTrace(loaded ? "charts-loaded" : "charts-not-loaded");
    return loaded;
  });
}

ChartDialogsState OpenChartDialogs() {
  return chartModule().open() ? ChartDialogsState::Opened : ChartDialogsState::Failed;
}

void ShowHiScores(const TRecordDialogContext& Context, int GameNumber, QWidget* Parent) {
  if (const ChartDialogEntries* e = entriesFor(Context, Parent)) e->HiScores(Context, GameNumber, Parent);
}

void ShowScoreHistory(const TRecordDialogContext& Context, QWidget* Parent) {
  if (const ChartDialogEntries* e = entriesFor(Context, Parent)) e->ScoreHistory(Context, Parent);
}

void ShowWinLossPie(const TRecordDialogContext& Context, const QString& GameName, int Won, int Lost,
                    QWidget* Parent) {
  if (const ChartDialogEntries* e = entriesFor(Context, Parent)) e->WinLossPie(Context, GameName, Won, Lost, Parent);
}

}  // namespace orv
