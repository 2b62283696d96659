// The program run as processes where it meets a system that is not as it expects: a
// temporary folder that is full, a file, gone or may not be written; a second name (a
// hard link) at a name the program makes or writes; relative XDG folders; no display.
// Whatever of the player's lies in the way is left as it was unless the program means
// to write it, and the stored settings are used and kept.

#include "platform/SettingsStore.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"

#include "tests/mainwindow/DealtSavedGame.h"
#include "tests/mainwindow/ProgramProcessHome.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orv::test {
namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Stored settings that the run shows it used: with them Exit ends the program at once,
// with the defaults a confirmation box (and the tips) would hold it up.
const QByteArray kStoredSettings =
    "[Duziz]\nConfirm_On_Exit=0\nTipShowAtStartup=0\nSave_On_Exit=0\n\n[Keep]\nMine=the player's own value\n";

class SystemEdges : public ProgramProcessHome {
 protected:
  void SetUp() override { SetUpHome({"home", "config", "data", "tmp", "start"}); }
  // A DISPLAY at which no X server can ever answer, whatever runs on the machine: a
  // socket's path in the test's own folder, where nothing listens (a display number
  // may be any X server's).
  QString noDisplay() const { return QStringLiteral("unix:") + tmp.filePath(QStringLiteral("no-x-server/X0")); }
  QString dataPath(const char* name) const { return tmp.filePath(QStringLiteral("data/") + QLatin1String(name)); }

  struct Run {
    bool ended = false;
    int code = -1;
    QByteArray err;
  };
  // Runs the program with Args (in Folder, when given) until it ends, at most Ms.
  Run runProgram(const QStringList& args, int ms = SlowMs, const QString& folder = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(program, args);
    Run r;
    if (!p.waitForStarted(SlowMs)) return r;
    r.ended = p.waitForFinished(ms);
    if (!r.ended) {
      p.kill();
      p.waitForFinished(5000);
    }
    r.code = r.ended && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = p.readAllStandardError();
    return r;
  }
  // A session that starts, takes its settings and ends through Exit.
  Run runToExit(const QString& folder = QString()) {
    env.insert(QStringLiteral("ORV_RUN_AT_START"), QStringLiteral("Exit"));
    Run r = runProgram({}, SlowMs, folder);
    env.remove(QStringLiteral("ORV_RUN_AT_START"));
    return r;
  }

  // Every line of the stored settings is still in the file, which nothing damaged:
  // kept, or updated by the run's own values.
  void expectSettingsKept(const QString& ini, const Run& r) {
    EXPECT_TRUE(r.ended) << "Exit did not end the run: the stored settings were not used\n" << r.err.constData();
    EXPECT_EQ(r.code, 0) << r.err.constData();
    EXPECT_FALSE(r.err.contains("could not be read whole")) << r.err.constData();
    const QByteArray after = bytesOf(ini);
    for (const QByteArray& line : kStoredSettings.split('\n'))
      if (!line.isEmpty()) {
        EXPECT_TRUE(after.contains(line + '\n')) << line.constData() << " lost; now:\n" << after.constData();
      }
    EXPECT_FALSE(QFileInfo::exists(ini + QStringLiteral(".bak"))) << "the intact file was taken for a damaged one";
  }

};

// --- a temporary folder that cannot be used ---

// The working copy of the settings lived in TMPDIR alone: a TMPDIR that was a file, gone
// or could not be written had the stored settings ignored for the whole session (the
// tips and the confirmation boxes back) and nothing changed was kept.
TEST_F(SystemEdges, TheStoredSettingsAreUsedAndKeptWhateverTmpdirIs) {
  const QString file = tmp.filePath(QStringLiteral("a-file"));
  ASSERT_TRUE(put(file, "not a folder\n"));
  const struct {
    const char* kind;
    QString tmpdir;
  } rows[] = {
      {"a file", file},
      {"a folder that is gone", tmp.filePath(QStringLiteral("gone/tmp"))},
      // Nothing can be made in /sys, by root either.
      {"a folder no one may write in", QStringLiteral("/sys")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    ASSERT_TRUE(put(iniPath(), kStoredSettings));
    env.insert(QStringLiteral("TMPDIR"), row.tmpdir);
    expectSettingsKept(iniPath(), runToExit());
    EXPECT_EQ(bytesOf(file), QByteArray("not a folder\n"));
  }
}

// A full file system at TMPDIR (a filled /tmp): the start said the intact settings
// "could not be read whole", ran on defaults, and Exit left Duziz.ini empty. Made with
// a 64 KiB tmpfs filled to the last byte, mounted in a user and mount namespace of the
// run's own: no root is needed, only user namespaces.
TEST_F(SystemEdges, AFullTemporaryFolderCostsNoSetting) {
  ASSERT_TRUE(put(iniPath(), kStoredSettings));
  const QString full = tmp.filePath(QStringLiteral("full"));
  ASSERT_TRUE(QDir().mkpath(full));
  env.insert(QStringLiteral("TMPDIR"), full);
  env.insert(QStringLiteral("ORV_RUN_AT_START"), QStringLiteral("Exit"));
  std::vector<std::string> envText;
  for (const QString& e : env.toStringList()) envText.push_back(e.toStdString());
  const std::string programPath = QFile::encodeName(program).toStdString();
  const std::string errPath = QFile::encodeName(tmp.filePath(QStringLiteral("full-run.err"))).toStdString();
  const std::string fullPath = QFile::encodeName(full).toStdString();

  const ChildOutcome outcome = RunInChild(
      [&](std::string& why) {
        if (!MountSmallFilesystem(full, 64 * 1024, why)) return false;
        const int fd = ::open((fullPath + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return why = "the small file system could not be filled", false;
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {}
        for (char c = 'a'; ::write(fd, &c, 1) == 1;) {}
        ::close(fd);
        return true;
      },
      [&]() -> std::string {
        std::vector<char*> envp;
        for (std::string& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(programPath.c_str()), nullptr};
        const pid_t pid = ::fork();
        if (pid == 0) {
          const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
          if (err >= 0) ::dup2(err, 2);
          ::execve(argv[0], argv, envp.data());
          ::_exit(127);
        }
        int status = 0;
        // The child is polled for its end, within the same limit as every other run.
        for (int waited = 0; waited < SlowMs / 100; ++waited) {
          if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? "exit " + std::to_string(WEXITSTATUS(status)) : std::string("killed");
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return "still running";
      });
  if (!outcome.Ran) GTEST_SKIP() << "no small file system can be mounted here: " << outcome.Text;
  Run r;
  r.ended = outcome.Text.rfind("exit ", 0) == 0;
  r.code = r.ended ? std::stoi(outcome.Text.substr(5)) : -1;
  r.err = bytesOf(tmp.filePath(QStringLiteral("full-run.err")));
  expectSettingsKept(iniPath(), r);
}

// --- a second name at a name the program makes ---

// Taking over the lock wrote its few bytes into whatever file the lock's name was a
// second name of: with a link to the statistics, every player's records were gone.
TEST_F(SystemEdges, ASecondNameAtTheLocksNameKeepsTheFileBehindIt) {
  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Default"), TodayAsDays()));
  ASSERT_TRUE(SaveStatistics(dataPath("orvstat.dat"), players));
  ASSERT_TRUE(put(iniPath(), kStoredSettings));
  const QString foreign = tmp.filePath(QStringLiteral("home/notes.txt"));
  ASSERT_TRUE(put(foreign, "the player's notes\n"));
  const QString config = QFileInfo(iniPath()).absolutePath();
  for (const QString& folder : {tmp.filePath(QStringLiteral("data")), config}) {
    for (const QString& target : {dataPath("orvstat.dat"), iniPath(), foreign}) {
      SCOPED_TRACE((folder + QStringLiteral(" -> ") + target).toStdString());
      const QByteArray before = bytesOf(target);
      const QString lock = folder + QStringLiteral("/ORVSOLCOL.lock");
      QFile::remove(lock);
      ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(lock).constData()), 0);

      QProcess p;
      p.setProcessEnvironment(env);
      p.start(program, {});
      ASSERT_TRUE(p.waitForStarted(SlowMs));
      QByteArray out;
      QDeadlineTimer deadline(SlowMs);
      while (!out.contains("orv-trace created") && !deadline.hasExpired() && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        out += p.readAllStandardError();
      }
      EXPECT_TRUE(out.contains("orv-trace created")) << out.constData();
      struct stat lockSt {}, targetSt {};
      EXPECT_EQ(::stat(QFile::encodeName(lock).constData(), &lockSt), 0);
      EXPECT_EQ(::stat(QFile::encodeName(target).constData(), &targetSt), 0);
      EXPECT_NE(lockSt.st_ino, targetSt.st_ino) << "the lock is held on the other file";
      p.kill();
      p.waitForFinished(5000);
      EXPECT_EQ(bytesOf(target), before);
      QFile::remove(lock);
    }
  }
}

// --- relative XDG folders ---

// A relative XDG_DATA_HOME or XDG_CONFIG_HOME is no folder by the XDG rules: it was
// taken from wherever the program was started, which then held a fresh set of records
// and settings, and the start looked like a first run.
TEST_F(SystemEdges, RelativeXdgFoldersAreIgnored) {
  env.remove(QStringLiteral("ORV_DATA_DIR"));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("config"));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("share"));
  const QString ini = tmp.filePath(QStringLiteral("home/.config/Kestro Duziz/Duziz.ini"));
  ASSERT_TRUE(put(ini, kStoredSettings));
  const QString start = tmp.filePath(QStringLiteral("start"));
  expectSettingsKept(ini, runToExit(start));
  EXPECT_TRUE(QDir(start).isEmpty()) << QDir(start).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                                            .join(QLatin1Char(' '))
                                            .toStdString();
  EXPECT_TRUE(QFileInfo(tmp.filePath(QStringLiteral("home/.local/share/ORV Derazaduv Uzozezuzod"))).isDir());
}

// --- every place against the same hostile kinds ---

// Each name the program makes, reads or writes in the data folder, the settings folder
// and the temporary folder is a second name of a file of the player's, which holds what
// such a record holds (a backup made with hard links) or nothing: a session that deals,
// and ends through Exit, keeping the game, changes none of those files, whichever
// temporary folder it has. What it writes goes to files of its own under those names.
TEST_F(SystemEdges, NoFileOfThePlayersBehindASecondNameChanges) {
  const QString backup = tmp.filePath(QStringLiteral("home/backup"));
  TPlayerList players;
  players.Players.push_back(NewPlayerStats(QStringLiteral("Default"), TodayAsDays()));
  LogRecord rec;
  rec.GameNumber = 1;
  rec.PlayerName = QStringLiteral("Default");
  const QString tmpFolder = tmp.filePath(QStringLiteral("tmp"));
  const QString leftover = tmpFolder + QStringLiteral("/ORV Derazaduv Uzozezuzod-abc123");
  const QString config = QFileInfo(iniPath()).absolutePath();
  const struct {
    QString name;
    std::function<bool(const QString& file)> make;  // what the player's file holds
  } places[] = {
      {dataPath("orvstat.dat"), [&](const QString& f) { return SaveStatistics(f, players); }},
      {dataPath("orvlog.dat"), [&](const QString& f) { return AppendLogRecord(LogFiles{f, f + QStringLiteral(".tmp")}, rec); }},
      {dataPath("orvlog.tmp"), [](const QString& f) { return put(f, "scratch of the player's\n"); }},
      {dataPath("asg.lpg"), [](const QString& f) { return WriteDealtKlondike(f); }},
      {dataPath("orvcust.dat"), [](const QString& f) { return put(f, QByteArray()); }},
      {dataPath("custgame.dat"), [](const QString& f) { return put(f, QByteArray()); }},
      {dataPath("custstat.dat"), [](const QString& f) { return put(f, QByteArray()); }},
      {dataPath("Games/LF.lpg"), [](const QString& f) { return put(f, QByteArray()); }},
      {dataPath("ORVSOLCOL.lock"), [](const QString& f) { return put(f, "the player's lock notes\n"); }},
      {dataPath("orvstat.dat.orv-scratch-abc123"), [](const QString& f) { return put(f, "kept aside\n"); }},
      {iniPath(), [](const QString& f) { return put(f, kStoredSettings); }},
      {config + QStringLiteral("/ORVSOLCOL.lock"), [](const QString& f) { return put(f, "more notes\n"); }},
      {leftover + QStringLiteral("/settings.ini"), [](const QString& f) { return put(f, "[Mine]\nA=1\n"); }},
  };
  const QString file = tmp.filePath(QStringLiteral("a-file"));
  ASSERT_TRUE(put(file, "not a folder\n"));
  const QString kinds[] = {tmpFolder, file, tmp.filePath(QStringLiteral("gone/tmp")), QStringLiteral("/sys")};
  env.insert(QStringLiteral("ORV_DEAL_AT_START"), QStringLiteral("1"));
  for (const QString& tmpdir : kinds) {
    SCOPED_TRACE("TMPDIR " + tmpdir.toStdString());
    QDir(tmp.filePath(QStringLiteral("data"))).removeRecursively();
    QDir(config).removeRecursively();
    QDir(backup).removeRecursively();
    QDir(leftover).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(backup));
    std::vector<std::pair<QString, QByteArray>> kept;
    int n = 0;
    for (const auto& place : places) {
      const QString own = backup + QStringLiteral("/%1").arg(n++);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(place.name).absolutePath()));
      ASSERT_TRUE(place.make(own)) << place.name.toStdString();
      ASSERT_EQ(::link(QFile::encodeName(own).constData(), QFile::encodeName(place.name).constData()), 0)
          << place.name.toStdString();
      kept.emplace_back(own, bytesOf(own));
    }
    ASSERT_TRUE(put(leftover + QStringLiteral("/owner.lock"), QByteArray()));
    env.insert(QStringLiteral("TMPDIR"), tmpdir);
    const Run r = runToExit();
    EXPECT_TRUE(r.ended) << r.err.constData();
    EXPECT_EQ(r.code, 0) << r.err.constData();
    for (std::size_t i = 0; i < kept.size(); ++i)
      EXPECT_EQ(bytesOf(kept[i].first), kept[i].second) << "behind " << places[i].name.toStdString();
  }
}

// --- no display ---

// "/CLEAR" resets the settings and ends without a window: it crashed without a display
// and reset nothing. Any other start without one ended in the toolkit's words, which
// tell the user to reinstall the program.
TEST_F(SystemEdges, WithoutADisplayClearWorksAndAStartSaysADisplayIsNeeded) {
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.remove(QStringLiteral("DISPLAY"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  ASSERT_TRUE(put(iniPath(), "[Duziz]\nu=41\nGame=108\nConfirm_On_Exit=0\n"));
  const Run clear = runProgram({QStringLiteral("/CLEAR")});
  EXPECT_TRUE(clear.ended);
  EXPECT_EQ(clear.code, 0) << clear.err.constData();
  {
    auto s = openIniSettingsStore(iniPath());
    EXPECT_EQ(s->readInteger(QStringLiteral("Duziz"), QStringLiteral("u"), 0), 41);
    EXPECT_FALSE(s->valueExists(QStringLiteral("Duziz"), QStringLiteral("Game")));
  }
  for (const QString& display : {QString(), noDisplay()}) {
    SCOPED_TRACE(display.toStdString());
    if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    const Run start = runProgram({});
    EXPECT_TRUE(start.ended);
    EXPECT_EQ(start.code, 1) << start.err.constData();
    EXPECT_TRUE(start.err.contains("needs a graphical display")) << start.err.constData();
    EXPECT_FALSE(start.err.contains("einstall")) << start.err.constData();
  }
}

// A platform the toolkit does not have, named in the environment or on the command
// line, was told as a display with no X server behind it, and the toolkit's own words
// were swallowed: the start names the platform and what there is instead.
TEST_F(SystemEdges, APlatformTheToolkitLacksIsNamedNotTakenForAMissingDisplay) {
  const struct {
    const char* how;
    QStringList args;
    const char* variable;  // QT_QPA_PLATFORM
    const char* namedBy;
  } rows[] = {
      {"in the environment", {}, "nope", "QT_QPA_PLATFORM"},
      {"on the command line", {QStringLiteral("-platform"), QStringLiteral("nope")}, "offscreen", "-platform"},
  };
  env.insert(QStringLiteral("DISPLAY"), noDisplay());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.how);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QLatin1String(row.variable));
    const Run start = runProgram(row.args);
    EXPECT_TRUE(start.ended);
    EXPECT_EQ(start.code, 1) << start.err.constData();
    EXPECT_TRUE(start.err.contains("\"nope\" that " + QByteArray(row.namedBy))) << start.err.constData();
    EXPECT_TRUE(start.err.contains("offscreen")) << "what there is instead\n" << start.err.constData();
    EXPECT_TRUE(start.err.contains("qt.qpa.plugin")) << "the toolkit's own words\n" << start.err.constData();
    EXPECT_FALSE(start.err.contains("X server")) << start.err.constData();
    EXPECT_FALSE(start.err.contains("orv-trace created")) << start.err.constData();
  }
}

}  // namespace
}  // namespace orv::test
