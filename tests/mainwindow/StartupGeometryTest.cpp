// The start-up block and the rules under the window: the program run as processes
// (one running copy, "/CLEAR"), the command line, the file paths, the screen fitting
// of stored geometry and the card size that fits a layout.

#include "mainwindow/StartupBlock.h"
#include "platform/SettingsStore.h"
#include "mainwindow/MainForm.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"

#include "tests/mainwindow/DealtSavedGame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace orv::test {
namespace {

TEST(StartupCommandLine, ClearIsTheFirstParameterInAnyCase) {
  EXPECT_TRUE(IsClearCommand({QStringLiteral("/CLEAR")}));
  EXPECT_TRUE(IsClearCommand({QStringLiteral("/clear"), QStringLiteral("x.orv")}));
  EXPECT_TRUE(IsClearCommand({QStringLiteral("/cLeAr")}));
  EXPECT_FALSE(IsClearCommand({}));
  EXPECT_FALSE(IsClearCommand({QStringLiteral("x.orv"), QStringLiteral("/CLEAR")}));
  EXPECT_FALSE(IsClearCommand({QStringLiteral("/CLEARX")}));
}

TEST(StartupCommandLine, OnlyTheLastParameterCounts) {
  struct Case {
    QStringList args;
    QString player, file;
  };
  const Case cases[] = {
      {{}, QString(), QString()},
      {{QStringLiteral("a.orv"), QStringLiteral("-uBob")}, QStringLiteral("Bob"), QString()},
      {{QStringLiteral("-uBob"), QStringLiteral("a.orv")}, QString(), QStringLiteral("a.orv")},
      {{QStringLiteral("-u\"Ann Lee\"")}, QStringLiteral("Ann Lee"), QString()},
      {{QStringLiteral("-u\"")}, QStringLiteral("\""), QString()},
      {{QStringLiteral("-u")}, QString(), QString()},
  };
  for (const Case& c : cases) {
    const TCommandLine cmd = ParseCommandLine(c.args);
    EXPECT_EQ(cmd.Player, c.player) << c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(cmd.GameFile, c.file) << c.args.join(QLatin1Char(' ')).toStdString();
  }
}

TEST(StartupPaths, EveryFileLiesInTheDataOrProgramFolder) {
  const TMainPaths own = TMainPaths::Make(QStringLiteral("/d/ORV"), QStringLiteral("/p/bin"), QStringLiteral("/docs"));
  EXPECT_EQ(own.StatisticsFileName, QStringLiteral("/d/ORV/orvstat.dat"));
  EXPECT_EQ(own.AutosaveFileName, QStringLiteral("/d/ORV/asg.lpg"));
  EXPECT_EQ(own.GamesFolder, QStringLiteral("/d/ORV/Games"));
  EXPECT_EQ(own.CustomDecksFolder, QStringLiteral("/d/ORV/Decks"));
  EXPECT_EQ(own.TipsFileName, QStringLiteral("/p/bin/orvtips.dat"));
  EXPECT_EQ(own.PicturesFolder, QStringLiteral("/docs"));
  EXPECT_TRUE(own.LayoutReportFileName.startsWith(QStringLiteral("/d/ORV/")));
  // Without a data folder: beside the program, and the game saved at exit too (not
  // in the folder above it).
  const TMainPaths none = TMainPaths::Make(QString(), QStringLiteral("/p/bin/"), QString());
  for (const QString& f : {none.StatisticsFileName, none.AutosaveFileName, none.GroupsFileName, none.Log.LogFileName,
                           none.CustomGamesFileName, none.LayoutReportFileName, none.GamesFolder})
    EXPECT_TRUE(f.startsWith(QStringLiteral("/p/bin/"))) << f.toStdString();
  EXPECT_EQ(none.CustomDecksFolder, QStringLiteral("/p/bin/Custom Decks"));
  EXPECT_TRUE(none.PicturesFolder.isEmpty());
}

TEST(StartupPaths, OlderFilesMoveUnlessTheDataFolderHasThem) {
  QTemporaryDir tmp;
  const QString prog = tmp.filePath(QStringLiteral("p"));
  const QString data = tmp.filePath(QStringLiteral("d"));
  QDir().mkpath(prog);
  QDir().mkpath(data);
  auto put = [](const QString& path, const char* text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  put(prog + QStringLiteral("/players.dat"), "old players");
  put(prog + QStringLiteral("/dsasg.lpg"), "old save");
  put(prog + QStringLiteral("/orvstat.dat"), "old stats");
  put(data + QStringLiteral("/orvstat.dat"), "new stats");
  const QStringList moved = MoveOlderFiles(prog, data);
  EXPECT_EQ(moved, (QStringList{QStringLiteral("players.dat"), QStringLiteral("asg.lpg")}));
  QFile stats(data + QStringLiteral("/orvstat.dat"));
  ASSERT_TRUE(stats.open(QIODevice::ReadOnly));
  EXPECT_EQ(stats.readAll(), QByteArray("new stats"));
  EXPECT_TRUE(QFile::exists(prog + QStringLiteral("/orvstat.dat")));
  EXPECT_TRUE(MoveOlderFiles(prog, prog).isEmpty());
}

TEST(WindowFitting, StoredGeometryIsClampedToTheScreen) {
  const QRect avail(0, 30, 1280, 970);
  struct Case {
    QRect wanted;
    bool keep;
    QRect expected;
  };
  const Case cases[] = {
      {{100, 100, 800, 600}, true, {100, 100, 800, 600}},
      {{-500, -400, 800, 600}, true, {0, 30, 800, 600}},
      {{1200, 900, 800, 600}, true, {480, 400, 800, 600}},
      {{10, 40, 0, -5}, true, {10, 40, 200, 150}},
      {{10, 40, 32000, 32000}, true, {0, 30, 1280, 970}},
      {{-500, -400, 32000, 600}, false, {-500, -400, 1280, 600}},  // the position is not used then
  };
  for (const Case& c : cases) {
    const QRect r = FitWindowToScreen(c.wanted, avail, c.keep);
    EXPECT_EQ(r, c.expected) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  }
  // A screen smaller than the minimum gives the screen.
  EXPECT_EQ(FitWindowToScreen(QRect(0, 0, 10, 10), QRect(0, 0, 150, 100), true), QRect(0, 0, 150, 100));
}

TEST(WindowFitting, CardSizeIsOnlyEverReducedToFitTheLayout) {
  struct Case {
    int asked, w, h;
    QSize screen;
    int expected;
  };
  const Case cases[] = {
      {2, 1000, 600, {1024, 768}, 1},   // the large layout needs 1254 pixels
      {2, 636, 323, {1280, 1024}, 2},
      {1, 1000, 600, {1024, 768}, 1},   // 600 <= 768 - 5
      {1, 1000, 765, {1024, 768}, 0},
      {2, 1100, 600, {1024, 768}, 0},
      {0, 5000, 5000, {640, 480}, 0},   // small is never changed
  };
  for (const Case& c : cases)
    EXPECT_EQ(FittingCardSize(c.asked, c.w, c.h, c.screen), c.expected) << c.asked << " " << c.w << "x" << c.h;
  EXPECT_TRUE(LayoutNeedsLargeScreen(265, 1000));
  EXPECT_TRUE(LayoutNeedsLargeScreen(12, 310));
  EXPECT_FALSE(LayoutNeedsLargeScreen(310, 1005));  // a custom game derived from 310 is not checked
}

// --- the program as processes ---

class ProgramProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    program = QCoreApplication::applicationDirPath() + QStringLiteral("/orv");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    for (const char* d : {"home", "config", "data", "tmp"}) QDir().mkpath(tmp.filePath(QLatin1String(d)));
    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), tmp.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("ORV_DATA_DIR"), tmp.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TMPDIR"), tmp.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("ORV_STARTUP_TRACE"), QStringLiteral("1"));
  }
  QString iniPath() const { return tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")); }
  void launch(QProcess& p, const QStringList& args = {}) {
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    ASSERT_TRUE(p.waitForStarted(5000));
  }
  // Waits until the process wrote Text to its error output.
  static bool waitForTrace(QProcess& p, QByteArray& seen, const char* Text, int ms = 10000) {
    QDeadlineTimer deadline(ms);
    while (!seen.contains(Text) && !deadline.hasExpired()) {
      p.waitForReadyRead(100);
      seen += p.readAllStandardError();
    }
    return seen.contains(Text);
  }

  QTemporaryDir tmp;
  QString program;
  QProcessEnvironment env;
};

TEST_F(ProgramProcess, ASecondStartHandsOverAndEndsWithZero) {
  QProcess first;
  launch(first);
  QByteArray firstOut;
  ASSERT_TRUE(waitForTrace(first, firstOut, "orv-trace created")) << firstOut.constData();

  QProcess second;
  launch(second);
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  const QByteArray secondOut = second.readAllStandardError();
  EXPECT_TRUE(secondOut.contains("orv-trace second-instance")) << secondOut.constData();
  EXPECT_FALSE(secondOut.contains("orv-trace created"));
  EXPECT_TRUE(waitForTrace(first, firstOut, "orv-trace raise-requested")) << firstOut.constData();
  EXPECT_EQ(first.state(), QProcess::Running);
  first.kill();
  first.waitForFinished(5000);
}

// One running copy per data folder and settings file, whatever the temporary folder:
// a start on the same home with a TMPDIR of its own hands over to the running copy
// (both used to run, each writing its statistics over the other's), and a start on
// folders of its own runs beside it.
TEST_F(ProgramProcess, TheDataFolderNotTheTemporaryFolderDecidesWhichCopyRuns) {
  QProcess first;
  launch(first);
  QByteArray firstOut;
  ASSERT_TRUE(waitForTrace(first, firstOut, "orv-trace created")) << firstOut.constData();

  const QProcessEnvironment firstEnv = env;
  QDir().mkpath(tmp.filePath(QStringLiteral("tmp2")));
  env.insert(QStringLiteral("TMPDIR"), tmp.filePath(QStringLiteral("tmp2")));
  QProcess second;
  launch(second);
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  const QByteArray secondOut = second.readAllStandardError();
  EXPECT_TRUE(secondOut.contains("orv-trace second-instance")) << secondOut.constData();
  EXPECT_FALSE(secondOut.contains("orv-trace created")) << secondOut.constData();
  EXPECT_TRUE(waitForTrace(first, firstOut, "orv-trace raise-requested")) << firstOut.constData();

  env = firstEnv;
  for (const char* d : {"config2", "data2"}) QDir().mkpath(tmp.filePath(QLatin1String(d)));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config2")));
  env.insert(QStringLiteral("ORV_DATA_DIR"), tmp.filePath(QStringLiteral("data2")));
  QProcess beside;
  launch(beside);
  QByteArray besideOut;
  EXPECT_TRUE(waitForTrace(beside, besideOut, "orv-trace created")) << besideOut.constData();
  EXPECT_FALSE(besideOut.contains("second-instance")) << besideOut.constData();
  EXPECT_EQ(first.state(), QProcess::Running);
  for (QProcess* p : {&first, &beside}) {
    p->kill();
    p->waitForFinished(5000);
  }

  // The locks of a copy that was killed are taken over by the next start.
  env = firstEnv;
  QProcess after;
  launch(after);
  QByteArray afterOut;
  EXPECT_TRUE(waitForTrace(after, afterOut, "orv-trace created")) << afterOut.constData();
  EXPECT_FALSE(afterOut.contains("second-instance")) << afterOut.constData();
  after.kill();
  after.waitForFinished(5000);
}

// The multimedia stack and the sound server's libraries are no part of what the loader
// maps before main: the audio module beside the program brings them in, off the start.
TEST_F(ProgramProcess, TheAudioStackIsAModuleNotADependency) {
  EXPECT_TRUE(QFileInfo::exists(QFileInfo(program).absolutePath() + QStringLiteral("/liborv_audio.so")));
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {program});
  if (!ldd.waitForFinished(10000) || ldd.exitCode() != 0) GTEST_SKIP() << "no ldd here";
  const QByteArray deps = ldd.readAllStandardOutput();
  EXPECT_TRUE(deps.contains("libQt6Widgets")) << deps.constData();
  EXPECT_FALSE(deps.contains("libQt6Multimedia")) << deps.constData();
  EXPECT_FALSE(deps.contains("libpulse")) << deps.constData();
}

// Qt Charts and the OpenGL libraries under it come with the chart dialogs' module, not
// with every start; the module opens once the start-up is over, every symbol it takes
// from the program bound at once.
TEST_F(ProgramProcess, TheChartDialogsAreAModuleOpenedAfterTheStart) {
  EXPECT_TRUE(QFileInfo::exists(QFileInfo(program).absolutePath() + QStringLiteral("/liborv_charts.so")));
  QProcess ldd;
  ldd.start(QStringLiteral("ldd"), {program});
  if (ldd.waitForFinished(10000) && ldd.exitCode() == 0) {
    const QByteArray deps = ldd.readAllStandardOutput();
    EXPECT_FALSE(deps.contains("libQt6Charts")) << deps.constData();
    EXPECT_FALSE(deps.contains("libQt6OpenGL")) << deps.constData();
  }
  QProcess p;
  launch(p);
  QByteArray out;
  ASSERT_TRUE(waitForTrace(p, out, "orv-trace charts-", 20000)) << out.constData();
  p.kill();
  p.waitForFinished(5000);
  EXPECT_TRUE(out.contains("orv-trace charts-loaded")) << out.constData();
  const qsizetype hidden = out.indexOf("orv-trace splash-hidden");
  ASSERT_GE(hidden, 0) << out.constData();
  EXPECT_GT(out.indexOf("orv-trace charts-"), hidden) << "not while the start-up runs";
}

TEST_F(ProgramProcess, ClearResetsTheSettingsButTheRunCounterWithoutAWindow) {
  {
    auto s = openIniSettingsStore(iniPath());
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("u"), QStringLiteral("41"));
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("Game"), QStringLiteral("108"));
    s->writeString(QStringLiteral("Toolbar2"), QStringLiteral("Visible"), QStringLiteral("1"));
    s->writeBinary(QString(), QStringLiteral("GameOptions"), QByteArray(10, '\1'));
    ASSERT_TRUE(s->flush());
  }
  QProcess p;
  launch(p, {QStringLiteral("/Clear")});
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitCode(), 0);
  const QByteArray out = p.readAllStandardError();
  EXPECT_FALSE(out.contains("orv-trace splash-shown")) << "no splash";
  EXPECT_FALSE(out.contains("orv-trace created")) << "no window was made";
  auto s = openIniSettingsStore(iniPath());
  EXPECT_EQ(s->readInteger(QStringLiteral("Duziz"), QStringLiteral("u"), 0), 41);
  EXPECT_FALSE(s->valueExists(QStringLiteral("Duziz"), QStringLiteral("Game")));
  EXPECT_FALSE(s->sectionExists(QStringLiteral("Toolbar2")));
  EXPECT_FALSE(s->valueExists(QString(), QStringLiteral("GameOptions")));
  EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("data/orvstat.dat"))));
}

// Exit with a help page open ends the program: the help window holds neither the
// process nor its single-instance lock, so the next start is a new instance.
TEST_F(ProgramProcess, ExitWithAHelpWindowOpenEndsTheProgram) {
  {
    auto s = openIniSettingsStore(iniPath());
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("Confirm_On_Exit"), QStringLiteral("0"));
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("TipShowAtStartup"), QStringLiteral("0"));
    ASSERT_TRUE(s->flush());
  }
  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Default"), TodayAsDays()));
  ASSERT_TRUE(SaveStatistics(tmp.filePath(QStringLiteral("data/orvstat.dat")), players));

  env.insert(QStringLiteral("ORV_RUN_AT_START"), QStringLiteral("Contents...,Exit"));
  QProcess first;
  launch(first);
  QByteArray out;
  ASSERT_TRUE(waitForTrace(first, out, "orv-trace run Exit", 20000)) << out.constData();
  // Reading the trace may already have seen the process end, and waitForFinished()
  // answers false for a process that is no longer running.
  const bool ended = first.state() == QProcess::NotRunning || first.waitForFinished(10000);
  out += first.readAllStandardError();
  EXPECT_TRUE(ended) << "still running with only its help window\n" << out.constData();
  EXPECT_TRUE(out.contains("orv-trace run Contents...")) << out.constData();
  if (!ended) {
    first.kill();
    first.waitForFinished(5000);
  }
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);

  env.remove(QStringLiteral("ORV_RUN_AT_START"));
  QProcess next;
  launch(next);
  QByteArray nextOut;
  EXPECT_TRUE(waitForTrace(next, nextOut, "orv-trace created")) << nextOut.constData();
  EXPECT_FALSE(nextOut.contains("second-instance")) << nextOut.constData();
  next.kill();
  next.waitForFinished(5000);
}

// The start-up as the program runs it, read from its trace: one running copy, the
// splash, the main window and the game selection dialog made, the splash kept, the
// window shown and painted, then the deferred start-up reopening the kept game.
TEST_F(ProgramProcess, StartupStepsComeInTheirOrder) {
  {
    auto s = openIniSettingsStore(iniPath());
    for (const auto& [name, value] : std::map<QString, QString>{{QStringLiteral("Game"), QStringLiteral("108")},
                                                                {QStringLiteral("Save_On_Exit"), QStringLiteral("1")},
                                                                {QStringLiteral("Confirm_On_Exit"), QStringLiteral("0")},
                                                                {QStringLiteral("TipShowAtStartup"), QStringLiteral("0")}})
      s->writeString(QStringLiteral("Duziz"), name, value);
    ASSERT_TRUE(s->flush());
  }
  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Default"), TodayAsDays()));
  ASSERT_TRUE(SaveStatistics(tmp.filePath(QStringLiteral("data/orvstat.dat")), players));
  const QString kept = tmp.filePath(QStringLiteral("data/asg.lpg"));
  ASSERT_TRUE(WriteDealtKlondike(kept));

  QProcess p;
  launch(p);
  QByteArray out;
  ASSERT_TRUE(waitForTrace(p, out, "orv-trace splash-hidden", 20000)) << out.constData();
  // The splash goes after its time, and the kept game was opened before that.
  p.kill();
  p.waitForFinished(5000);

  std::map<QByteArray, long long> at;  // step: ms since the first step
  QList<QByteArray> order;
  for (const QByteArray& line : out.split('\n')) {
    const QList<QByteArray> f = line.trimmed().split(' ');
    if (f.size() != 4 || f[0] != "orv-trace") continue;
    order << f[1];
    at.emplace(f[1], f[2].toLongLong());
  }
  const char* const steps[] = {"start-up-block", "single-instance", "splash-shown", "main-window-created",
                               "game-dialog-created", "splash-kept", "window-shown", "board-painted",
                               "deferred-startup", "saved-game-opened", "dealt-board-painted", "splash-hidden"};
  int last = -1;
  for (const char* step : steps) {
    const int i = static_cast<int>(order.indexOf(QByteArray(step)));
    ASSERT_GE(i, 0) << step << " missing in\n" << out.constData();
    EXPECT_GT(i, last) << step << " out of order in\n" << out.constData();
    last = i;
  }
  EXPECT_GE(at["splash-hidden"] - at["splash-kept"], 1400) << "the splash stays its time";
  EXPECT_FALSE(QFileInfo::exists(kept)) << "the kept game is taken once";
}

}  // namespace
}  // namespace orv::test
