// The start-up block and the rules under the window: the program run as processes
// (one running copy, "/CLEAR"), the command line, the file paths, the screen fitting
// of stored geometry and the card size that fits a layout.

#include "mainwindow/StartupBlock.h"
#include "platform/SettingsStore.h"
#include "mainwindow/MainForm.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"

#include "tests/mainwindow/DealtSavedGame.h"
#include "tests/mainwindow/ProgramProcessHome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <initializer_list>
#include <map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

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

  // With the window manager's frame round the client area (a caption 20 high, borders
  // of 1, a grip of 5 at the bottom): the place is the frame's, and the frame lies
  // wholly on the screen, its caption too.
  const QMargins frame(1, 20, 1, 5);
  const Case framed[] = {
      {{4, 34, 640, 450}, true, {4, 34, 640, 450}},
      {{-60, -40, 640, 450}, true, {0, 30, 640, 450}},
      {{1200, 900, 640, 450}, true, {638, 525, 640, 450}},
      {{10, 40, 32000, 32000}, true, {0, 30, 1278, 945}},
      {{-60, -40, 32000, 600}, false, {-60, -40, 1278, 600}},
  };
  for (const Case& c : framed) {
    const QRect r = FitWindowToScreen(c.wanted, avail, c.keep, frame);
    EXPECT_EQ(r, c.expected) << "framed: " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  }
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

class ProgramProcess : public ProgramProcessHome {
 protected:
  void launch(QProcess& p, const QStringList& args = {}) {
    p.setProcessEnvironment(env);
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    ASSERT_TRUE(p.waitForStarted(SlowMs));
  }
  // Waits until the process wrote Text to its error output.
  static bool waitForTrace(QProcess& p, QByteArray& seen, const char* Text, int ms = SlowMs) {
    QDeadlineTimer deadline(ms);
    while (!seen.contains(Text) && !deadline.hasExpired()) {
      p.waitForReadyRead(100);
      seen += p.readAllStandardError();
    }
    return seen.contains(Text);
  }

  // Starts the program and waits until its window is made; false when the start
  // ended or handed over instead.
  bool startsItsWindow(QProcess& p, QByteArray& out) {
    launch(p);
    return waitForTrace(p, out, "orv-trace created") && !out.contains("second-instance");
  }
  static void end(QProcess& p) {
    p.kill();
    p.waitForFinished(5000);
  }
  // A start while First runs: it ends at once with 0, making no window, and First is
  // asked to come forward.
  void expectHandOverTo(QProcess& First, QByteArray& FirstOut) {
    QProcess second;
    launch(second);
    EXPECT_TRUE(second.waitForFinished(SlowMs));
    const QByteArray secondOut = second.readAllStandardError();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << secondOut.constData();
    EXPECT_EQ(second.exitCode(), 0) << secondOut.constData();
    EXPECT_TRUE(secondOut.contains("orv-trace second-instance")) << secondOut.constData();
    EXPECT_FALSE(secondOut.contains("orv-trace created")) << secondOut.constData();
    EXPECT_TRUE(waitForTrace(First, FirstOut, "orv-trace raise-requested")) << FirstOut.constData();
    EXPECT_EQ(First.state(), QProcess::Running);
  }
  // A start that must end without a window: it ends within Ms, and what it wrote to the
  // error output comes back.
  QByteArray endsWithoutWindow(int& code, int ms = SlowMs) {
    env.insert(QStringLiteral("ORV_CLOSE_START_BOX_MS"), QStringLiteral("200"));
    QProcess p;
    launch(p);
    const bool ended = p.waitForFinished(ms);
    QByteArray out = p.readAllStandardError();
    if (!ended) {
      end(p);
      out += "\n<still running>";
    }
    env.remove(QStringLiteral("ORV_CLOSE_START_BOX_MS"));
    code = ended ? p.exitCode() : -1;
    return out;
  }
  // Runs the program to its end (at most a minute) with HOME the folder "home-<FF><FE>" of
  // the test's folder, a name that is not valid UTF-8: the shell passes its bytes on as
  // they are, and the home decides every other folder. The error output comes back;
  // Code is -1 when the run did not end.
  QByteArray runInOddHome(int& Code) {
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("ORV_DATA_DIR"));
    env.insert(QStringLiteral("ORV_TEST_ROOT"), tmp.path());
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"),
                                        QStringLiteral("HOME=\"$ORV_TEST_ROOT/$(printf 'home-\\377\\376')\" exec \"$0\""),
                                        program});
    const bool ended = p.waitForStarted(SlowMs) && p.waitForFinished(SlowMs);
    QByteArray out = p.readAllStandardError();
    if (!ended) end(p);
    Code = ended ? p.exitCode() : -1;
    return out;
  }
  // The text of the box the start showed.
  static QByteArray boxText(const QByteArray& out) {
    for (const QByteArray& line : out.split('\n'))
      if (line.startsWith("orv-start-box ")) return line.mid(14);
    return QByteArray();
  }
};

// What a crash, a power cut, another machine, another user or an older build leaves at
// the lock's name holds nothing: with no copy running, the start takes it over and
// goes on; and the copy that took it over still holds it, so the next start hands over.
// Each used to stop every start with one line on the error output and nothing shown.
TEST_F(ProgramProcess, ALeftoverLockIsTakenOverAndTheCopyThatTookItHandsOver) {
  auto put = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
  };
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  const struct {
    const char* kind;
    std::function<bool(const QString& lock)> plant;
  } rows[] = {
      {"an empty file", [&](const QString& lock) { return put(lock, QByteArray()); }},
      {"garbage", [&](const QString& lock) { return put(lock, QByteArray("\x01\xff garbage\n\n\n\x7f")); }},
      {"another host's lock", [&](const QString& lock) { return put(lock, "4242\norv\nsome-other-host\n"); }},
      {"another user's lock",
       [&](const QString& lock) {
         // The first process of the machine lives, and is of another user.
         if (!put(lock, "1\norv\n" + QByteArray(host) + '\n')) return false;
         if (::geteuid() == 0 && ::chown(QFile::encodeName(lock).constData(), 65534, 65534) != 0) return false;
         return ::chmod(QFile::encodeName(lock).constData(), 0600) == 0;
       }},
      {"a folder", [](const QString& lock) { return QDir().mkpath(lock); }},
      {"a link that leads nowhere",
       [&](const QString& lock) { return QFile::link(tmp.filePath(QStringLiteral("gone/ORVSOLCOL.lock")), lock); }},
      {"an empty .rmlock beside a stale lock",
       [&](const QString& lock) {
         return put(lock, "4194300\norv\n" + QByteArray(host) + '\n') &&
                put(lock + QStringLiteral(".rmlock"), QByteArray());
       }},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    // Every other row in the settings folder: a copy holds a lock in both.
    const QString folder = n++ % 2 ? tmp.filePath(QStringLiteral("config/Kestro Duziz"))
                                   : tmp.filePath(QStringLiteral("data"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString lock = folder + QStringLiteral("/ORVSOLCOL.lock");
    QFile::remove(lock);  // what the row before left
    ASSERT_TRUE(row.plant(lock));

    QProcess first;
    QByteArray firstOut;
    const bool started = startsItsWindow(first, firstOut);
    EXPECT_TRUE(started) << firstOut.constData();
    if (!started) {
      end(first);
      QDir(lock).removeRecursively();
      QFile::remove(lock);
      QFile::remove(lock + QStringLiteral(".rmlock"));
      continue;
    }
    EXPECT_FALSE(QFileInfo::exists(lock + QStringLiteral(".rmlock")));
    expectHandOverTo(first, firstOut);
    end(first);
  }
}

// Where the program truly cannot start, it says so in a box that names the folder and
// what to do, as well as on the error output, and writes its records nowhere else.
TEST_F(ProgramProcess, AStartThatCannotGoOnSaysWhyInABox) {
  const QString data = tmp.filePath(QStringLiteral("data"));
  const QString lock = data + QStringLiteral("/ORVSOLCOL.lock");
  int code = 0;

  // Something at the lock's name that is the user's: a folder with a file in it.
  ASSERT_TRUE(QDir().mkpath(lock));
  {
    QFile f(lock + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QByteArray out = endsWithoutWindow(code);
  EXPECT_EQ(code, 1) << out.constData();
  EXPECT_TRUE(boxText(out).contains(QFile::encodeName(lock))) << out.constData();
  EXPECT_FALSE(out.contains("orv-trace created")) << out.constData();
  EXPECT_TRUE(QFileInfo::exists(lock + QStringLiteral("/notes.txt")));
  ASSERT_TRUE(QDir(lock).removeRecursively());

  // A live copy that holds the lock and does not answer (here this test holds it).
  {
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    out = endsWithoutWindow(code);
    ::close(fd);
    EXPECT_EQ(code, 0) << out.constData();
    const QByteArray box = boxText(out);
    EXPECT_TRUE(box.contains(QFile::encodeName(data))) << out.constData();
    EXPECT_TRUE(box.contains("does not answer")) << out.constData();
    EXPECT_FALSE(out.contains("orv-trace created")) << out.constData();
  }

  // A data folder that cannot be made: a link to a drive that is not mounted, and a
  // home whose name is longer than the system allows.
  const QString unmounted = tmp.filePath(QStringLiteral("unmounted-link"));
  ASSERT_TRUE(QFile::link(tmp.filePath(QStringLiteral("media/usb/ORV")), unmounted));
  env.insert(QStringLiteral("ORV_DATA_DIR"), unmounted);
  out = endsWithoutWindow(code);
  EXPECT_EQ(code, 1) << out.constData();
  QByteArray box = boxText(out);
  EXPECT_TRUE(box.contains(QFile::encodeName(unmounted))) << out.constData();
  EXPECT_TRUE(box.contains("data folder")) << out.constData();
  EXPECT_FALSE(out.contains("orv-trace created")) << out.constData();
  EXPECT_FALSE(QFileInfo::exists(tmp.filePath(QStringLiteral("media"))));

  const QString longHome = tmp.filePath(QStringLiteral("home/") + QString(5000, QLatin1Char('h')));
  env.remove(QStringLiteral("ORV_DATA_DIR"));
  env.remove(QStringLiteral("XDG_DATA_HOME"));
  env.insert(QStringLiteral("HOME"), longHome);
  const QStringList programFiles = QDir(QFileInfo(program).absolutePath()).entryList(QDir::Files);
  out = endsWithoutWindow(code);
  EXPECT_EQ(code, 1) << out.constData();
  box = boxText(out);
  EXPECT_TRUE(box.contains("longer than the system allows")) << out.constData();
  EXPECT_FALSE(out.contains("orv-trace created")) << out.constData();
  EXPECT_EQ(QDir(QFileInfo(program).absolutePath()).entryList(QDir::Files), programFiles)
      << "nothing is written beside the program";
}

// A home whose name is not valid UTF-8 is the home: its settings are read and written
// there, its data folder is made there, and no folder with a replacement character
// appears beside it.
TEST_F(ProgramProcess, AHomeWhoseNameIsNotUtf8IsUsedByItsOwnBytes) {
  const QByteArray root = QFile::encodeName(tmp.path());
  const QByteArray home = root + "/home-\xff\xfe";
  const QByteArray config = home + "/.config/Kestro Duziz";
  ASSERT_EQ(::mkdir(home.constData(), 0755), 0);
  for (const QByteArray& f : {home + "/.config", config, home + "/.local", home + "/.local/share",
                              home + "/.local/share/ORV Derazaduv Uzozezuzod"})
    ASSERT_EQ(::mkdir(f.constData(), 0755), 0) << f.constData();
  // Plain names in the test: the files are made there and moved in by their bytes.
  auto moveIn = [](const QString& from, const QByteArray& to) {
    return ::rename(QFile::encodeName(from).constData(), to.constData()) == 0;
  };
  {
    auto s = openIniSettingsStore(tmp.filePath(QStringLiteral("Duziz.ini")));
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("u"), QStringLiteral("41"));
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("Confirm_On_Exit"), QStringLiteral("0"));
    s->writeString(QStringLiteral("Duziz"), QStringLiteral("TipShowAtStartup"), QStringLiteral("0"));
    ASSERT_TRUE(s->flush());
  }
  ASSERT_TRUE(moveIn(tmp.filePath(QStringLiteral("Duziz.ini")), config + "/Duziz.ini"));
  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Default"), TodayAsDays()));
  ASSERT_TRUE(SaveStatistics(tmp.filePath(QStringLiteral("orvstat.dat")), players));
  ASSERT_TRUE(moveIn(tmp.filePath(QStringLiteral("orvstat.dat")),
                     home + "/.local/share/ORV Derazaduv Uzozezuzod/orvstat.dat"));

  env.insert(QStringLiteral("ORV_RUN_AT_START"), QStringLiteral("Exit"));
  int code = -1;
  const QByteArray out = runInOddHome(code);
  ASSERT_NE(code, -1) << out.constData();
  EXPECT_EQ(code, 0) << out.constData();
  EXPECT_TRUE(out.contains("orv-trace created")) << out.constData();

  // The run counter went up in the real home's settings.
  QByteArray settings;
  {
    const int fd = ::open((config + "/Duziz.ini").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    char buf[65536];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    settings = QByteArray(buf, n > 0 ? int(n) : 0);
  }
  EXPECT_TRUE(settings.contains("u=42")) << settings.constData();
  struct stat st;
  EXPECT_EQ(::stat((home + "/.local/share/ORV Derazaduv Uzozezuzod/orvstat.dat").constData(), &st), 0);
  // Nothing went anywhere but the home itself: no name with a replacement character.
  DIR* dir = ::opendir(root.constData());
  ASSERT_NE(dir, nullptr);
  while (const dirent* e = ::readdir(dir))
    EXPECT_FALSE(QByteArray(e->d_name).contains("\xef\xbf\xbd")) << "a folder beside the home: " << e->d_name;
  ::closedir(dir);
  // A plain name again, so the temporary folder can be removed by name.
  EXPECT_EQ(::rename(home.constData(), (root + "/home-plain").constData()), 0);
}

// Such a home whose data folder cannot be used: the box and the error output name the
// folder by the home's own name, never by the handle the program reaches it through.
TEST_F(ProgramProcess, AFolderOfAHomeNamedByBytesIsShownByItsName) {
  const QByteArray root = QFile::encodeName(tmp.path());
  const QByteArray home = root + "/home-\xff\xfe";
  for (const QByteArray& f : {home, home + "/.local", home + "/.local/share"})
    ASSERT_EQ(::mkdir(f.constData(), 0755), 0) << f.constData();
  const int blocker = ::open((home + "/.local/share/ORV Derazaduv Uzozezuzod").constData(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(blocker, 0);
  ::close(blocker);

  env.insert(QStringLiteral("ORV_CLOSE_START_BOX_MS"), QStringLiteral("200"));
  int code = -1;
  const QByteArray out = runInOddHome(code);
  ASSERT_NE(code, -1) << out.constData();
  EXPECT_EQ(code, 1) << out.constData();
  // The home's name as text: each byte that is no letter shows as a replacement mark.
  const QByteArray shown = root + "/home-\xef\xbf\xbd\xef\xbf\xbd/.local/share/ORV Derazaduv Uzozezuzod";
  const QByteArray box = boxText(out);
  EXPECT_TRUE(box.contains(shown + " is not a folder.")) << out.constData();
  EXPECT_FALSE(out.contains("/proc/self/fd")) << out.constData();
  EXPECT_EQ(::rename(home.constData(), (root + "/home-plain").constData()), 0);
}

// A killed run leaves the working copy of its settings in the temporary folder; the
// next start removes it, and leaves the working folder of a copy that runs, and a
// folder of the user's that only looks alike.
TEST_F(ProgramProcess, TheWorkingFolderOfAKilledRunGoesAtTheNextStart) {
  const QDir temp(tmp.filePath(QStringLiteral("tmp")));
  auto workFolders = [&] {
    return temp.entryList({QStringLiteral("ORV Derazaduv Uzozezuzod-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
  };
  const QString usersOwn = temp.filePath(QStringLiteral("ORV Derazaduv Uzozezuzod-mine00"));
  ASSERT_TRUE(QDir().mkpath(usersOwn));
  {
    QFile f(usersOwn + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  const struct timeval old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimes(QFile::encodeName(usersOwn).constData(), old), 0);

  QProcess killed;
  QByteArray out;
  ASSERT_TRUE(startsItsWindow(killed, out)) << out.constData();
  end(killed);
  const QStringList left = workFolders();
  ASSERT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();

  QProcess next;
  out.clear();
  ASSERT_TRUE(startsItsWindow(next, out)) << out.constData();
  // A second copy on folders of its own, with the same temporary folder, runs meanwhile.
  for (const char* d : {"config2", "data2"}) QDir().mkpath(tmp.filePath(QLatin1String(d)));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config2")));
  env.insert(QStringLiteral("ORV_DATA_DIR"), tmp.filePath(QStringLiteral("data2")));
  QProcess beside;
  QByteArray besideOut;
  ASSERT_TRUE(startsItsWindow(beside, besideOut)) << besideOut.constData();
  const QStringList now = workFolders();
  for (const QString& f : left)
    if (f != QFileInfo(usersOwn).fileName()) { EXPECT_FALSE(now.contains(f)) << f.toStdString(); }
  EXPECT_TRUE(QFileInfo::exists(usersOwn + QStringLiteral("/notes.txt")));
  EXPECT_EQ(now.size(), 3) << now.join(QLatin1Char(' ')).toStdString();
  end(next);
  end(beside);
}

TEST_F(ProgramProcess, ASecondStartHandsOverAndEndsWithZero) {
  QProcess first;
  launch(first);
  QByteArray firstOut;
  ASSERT_TRUE(waitForTrace(first, firstOut, "orv-trace created")) << firstOut.constData();
  expectHandOverTo(first, firstOut);
  end(first);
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
  expectHandOverTo(first, firstOut);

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
  if (!ldd.waitForFinished(SlowMs) || ldd.exitCode() != 0) GTEST_SKIP() << "no ldd here";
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
  if (ldd.waitForFinished(SlowMs) && ldd.exitCode() == 0) {
    const QByteArray deps = ldd.readAllStandardOutput();
    EXPECT_FALSE(deps.contains("libQt6Charts")) << deps.constData();
    EXPECT_FALSE(deps.contains("libQt6OpenGL")) << deps.constData();
  }
  QProcess p;
  launch(p);
  QByteArray out;
  ASSERT_TRUE(waitForTrace(p, out, "orv-trace charts-")) << out.constData();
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
  ASSERT_TRUE(p.waitForFinished(SlowMs));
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
  ASSERT_TRUE(waitForTrace(first, out, "orv-trace run Exit")) << out.constData();
  // Reading the trace may already have seen the process end, and waitForFinished()
  // answers false for a process that is no longer running.
  const bool ended = first.state() == QProcess::NotRunning || first.waitForFinished(SlowMs);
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
// window shown and painted, then the deferred start-up reopening the kept game and the
// dealt board painted. The splash goes its own time after the window is made, however
// long the kept game takes to open: where it goes among the deferred steps depends on
// the machine's speed and is no order of the program's.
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
  const bool both = waitForTrace(p, out, "orv-trace splash-hidden") && waitForTrace(p, out, "orv-trace dealt-board-painted");
  p.kill();
  p.waitForFinished(SlowMs);
  ASSERT_TRUE(both) << out.constData();

  std::map<QByteArray, long long> at;  // step: ms since the first step
  QList<QByteArray> order;
  for (const QByteArray& line : out.split('\n')) {
    const QList<QByteArray> f = line.trimmed().split(' ');
    if (f.size() != 4 || f[0] != "orv-trace") continue;
    order << f[1];
    at.emplace(f[1], f[2].toLongLong());
  }
  auto expectInOrder = [&](std::initializer_list<const char*> steps) {
    int last = -1;
    for (const char* step : steps) {
      const int i = static_cast<int>(order.indexOf(QByteArray(step)));
      ASSERT_GE(i, 0) << step << " missing in\n" << out.constData();
      EXPECT_GT(i, last) << step << " out of order in\n" << out.constData();
      last = i;
    }
  };
  expectInOrder({"start-up-block", "single-instance", "splash-shown", "main-window-created", "game-dialog-created",
                 "splash-kept", "window-shown", "board-painted", "deferred-startup", "saved-game-opened",
                 "dealt-board-painted"});
  // The start's own work ends after the game is opened (a box it shows is answered by then).
  expectInOrder({"saved-game-opened", "deferred-startup-done"});
  expectInOrder({"splash-kept", "splash-hidden"});
  EXPECT_GE(at["splash-hidden"] - at["splash-kept"], 1400) << "the splash stays its time";
  EXPECT_FALSE(QFileInfo::exists(kept)) << "the kept game is taken once";
}

}  // namespace
}  // namespace orv::test
