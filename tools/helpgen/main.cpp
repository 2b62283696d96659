// Writes the program's help pages: one rules page per built-in variation (context 100
// + the game number), merged from what the dealt game tells and the hand-written words
// of TEXTDIR (*.txt, the format of resources/help/games/README.md), and the contents
// page that links them all, beside the hand-written pages of STATICDIR; then the
// resource list that compiles them in under ":/orv/help/".
//
//   orv_helpgen OUTDIR STATICDIR TEXTDIR
//
// Every rule a pile's status bar text states is first tried on the dealt game
// (RuleTrials.h, Claims.h); a page states only what held. With ORV_HELPGEN_REPORT set,
// every sentence left out or rewritten is listed by the sweep that found it, with the
// piles' answer, and counted per sweep (Sweeps.h).
//
// A text file that breaks the format (a malformed line, a wrong game name, a game in
// two sections, an unknown link or family, a game without an Object), a game without
// a section, and a game that keeps a score without a Scoring text stop the build with
// every problem listed: no page may go out without the words a new player needs.
// Every failing exit says why on standard error: a file that cannot be read or
// written, with the system's reason, and a worker process that was killed or crashed.

#include "Claims.h"
#include "GameFacts.h"
#include "RuleTrials.h"
#include "HelpPages.h"
#include "HelpTexts.h"
#include "Sweeps.h"

#include "cardtable/EngineContext.h"
#include "platform/HelpViewer.h"
#include "session/GameInfo.h"
#include "session/GameTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace orv;
using namespace orv::helpgen;

// Build output only: no sync to the disk (a broken run leaves the stamp untouched, so
// the next build writes everything again), and an unchanged page keeps its time. A
// file that cannot be written is named on standard error with the system's reason:
// every failing exit of the generator says why, or the build stops with no reason given.
bool WriteIfChanged(const QString& Path, const QByteArray& Bytes) {
  QFile f(Path);
  if (f.open(QIODevice::ReadOnly) && f.readAll() == Bytes) return true;
  f.close();
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size() && f.flush()) return true;
  std::fprintf(stderr, "orv_helpgen: cannot write %s: %s\n", qPrintable(Path), qPrintable(f.errorString()));
  return false;
}

// Why a worker ended as it did, where that is a failure: its own reasons it printed
// itself, but a worker that was killed or crashed says nothing.
QString WorkerEnd(int Status) {
  if (WIFSIGNALED(Status)) {
    const int sig = WTERMSIG(Status);
    return QStringLiteral("was killed by signal %1 (%2)").arg(sig).arg(QString::fromLocal8Bit(strsignal(sig)));
  }
  if (WIFEXITED(Status) && WEXITSTATUS(Status) != 0) return QStringLiteral("ended with exit code %1").arg(WEXITSTATUS(Status));
  if (!WIFEXITED(Status)) return QStringLiteral("ended with status %1").arg(Status);
  return {};
}

QString Range(const std::vector<int>& Games) {
  QStringList parts;
  for (size_t i = 0; i < Games.size();) {
    size_t j = i;
    while (j + 1 < Games.size() && Games[j + 1] == Games[j] + 1) ++j;
    parts << (i == j ? QString::number(Games[i]) : QStringLiteral("%1-%2").arg(Games[i]).arg(Games[j]));
    i = j + 1;
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: orv_helpgen OUTDIR STATICDIR TEXTDIR\n");
    return 2;
  }
  const QString out = args[0], statics = args[1], textDir = args[2];
  QElapsedTimer clock;
  clock.start();

  HelpTexts texts(GameNameOf, GameNumberOf);
  for (const QFileInfo& fi : QDir(textDir).entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
    texts.Read(fi.filePath());
  texts.Finish();
  texts.RequireAllGames(GameCount);
  if (!texts.Errors().isEmpty()) {
    for (const QString& e : texts.Errors()) std::fprintf(stderr, "%s\n", qPrintable(e));
    std::fprintf(stderr, "orv_helpgen: %d problems in the help texts of %s\n", static_cast<int>(texts.Errors().size()),
                 qPrintable(textDir));
    return 1;
  }

  if (!QDir().mkpath(out)) {
    std::fprintf(stderr, "orv_helpgen: cannot create the folder %s\n", qPrintable(out));
    return 1;
  }
  // Each worker deals its share of the games (every Workers-th) in a process of its own:
  // the engine is not thread-safe, and the trials of 390 games take seconds in one.
  const bool report = qEnvironmentVariableIsSet("ORV_HELPGEN_REPORT");
  // A report counts over all games: one process deals them all.
  const int workers = report ? 1 : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
  std::vector<std::pair<pid_t, int>> children;  // each worker's process, and its share
  int worker = 0;
  std::vector<int> shares = {0};  // this process's shares: its own, and those of workers that could not start
  for (int w = 1; w < workers; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      worker = w;
      shares = {w};
      children.clear();
      break;
    }
    if (pid > 0) children.emplace_back(pid, w);
    else shares.push_back(w);
  }
  int failed = 0;
  SweepReport sweeps;
  {
    std::vector<int> withoutScoring, notDealt, familyLines;
    ScopedEngineContext ctx;
    FactsDealer dealer;
    const GameInfoTable info;
    std::vector<int> games;
    for (int g = 0; g < GameCount; ++g)
      if (std::find(shares.begin(), shares.end(), g % workers) != shares.end()) games.push_back(g);
    for (int g : games) {
      const GameFacts facts = dealer.Facts(g);
      if (!facts.Dealt) notDealt.push_back(g);
      if (facts.KeepsScore && texts.Field(g, QStringLiteral("Scoring")).isEmpty()) withoutScoring.push_back(g);
      if (!FamilyLinesOf(texts, g).isEmpty()) familyLines.push_back(g);
      const QString page = GamePage(facts, texts, info);
      if (report) sweeps.Add(facts, dealer.Trials(), texts, PagePacks(facts, info), page);
      if (!WriteIfChanged(out + QLatin1Char('/') + GamePageFile(g), page.toUtf8())) failed = 1;
    }
    if (!withoutScoring.empty()) {
      const bool one = withoutScoring.size() == 1;
      std::fprintf(stderr, "orv_helpgen: %s %s %s a score but %s no Scoring text in %s\n", one ? "game" : "games",
                   qPrintable(Range(withoutScoring)), one ? "keeps" : "keep", one ? "has" : "have", qPrintable(textDir));
      failed = 1;
    }
    // A family's line that speaks of several games would stand on a game's page as if
    // it told that game: each such game needs words of its own.
    if (!familyLines.empty()) {
      for (int g : familyLines)
        std::fprintf(stderr, "%s: game %d takes its family's %s, which speaks of several games\n", qPrintable(texts.Where(g)), g,
                     qPrintable(FamilyLinesOf(texts, g).join(QStringLiteral(", "))));
      failed = 1;
    }
    if (!notDealt.empty())
      std::fprintf(stderr, "orv_helpgen: warning: games %s did not deal; their pages have no layout\n",
                   qPrintable(Range(notDealt)));
    if (report) sweeps.Print();
    if (worker == 0 && !WriteIfChanged(out + QLatin1Char('/') + PageFile(HelpContext::Contents), ContentsPage(info).toUtf8()))
      failed = 1;
  }
  std::fflush(stdout);
  if (worker != 0) _exit(failed);
  for (const auto& [pid, share] : children) {
    int status = 0;
    pid_t waited;
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {}
    const QString why = waited == pid ? WorkerEnd(status)
                                      : QStringLiteral("could not be waited for (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (why.isEmpty()) continue;
    std::fprintf(stderr, "orv_helpgen: worker %d of %d (games %d, %d, %d, ...) %s\n", share,
                 workers - 1, share, share + workers, share + 2 * workers, qPrintable(why));
    failed = 1;
  }
  if (failed) return 1;

  QStringList files;
  for (int g = 0; g < GameCount; ++g) files << GamePageFile(g);
  files << PageFile(HelpContext::Contents);
  auto write = [&](const QString& Name, const QByteArray& Bytes) {
    if (!WriteIfChanged(out + QLatin1Char('/') + Name, Bytes)) return false;
    files << Name;
    return true;
  };

  const qint64 generated = clock.elapsed();
  for (const QFileInfo& fi : QDir(statics).entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
    QFile in(fi.filePath());
    if (!in.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "orv_helpgen: cannot read %s: %s\n", qPrintable(fi.filePath()), qPrintable(in.errorString()));
      return 1;
    }
    if (!write(fi.fileName(), in.readAll())) return 1;
  }
  QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/orv/help\">\n");
  for (const QString& f : files) qrc += QStringLiteral("    <file>%1</file>\n").arg(f);
  qrc += QStringLiteral("  </qresource>\n</RCC>\n");
  if (!WriteIfChanged(out + QStringLiteral("/help.qrc"), qrc.toUtf8())) return 1;

  std::printf("orv_helpgen: %d rules pages in %lld ms\n", GameCount, static_cast<long long>(generated));
  return 0;
}
