// A stop between two record writes (a kill, a power cut) must leave records that agree
// at the next start: the statistics, the game log and the game kept for the next start
// (asg.lpg). Each sequence that writes more than one record file is played by the real
// program, as a player and the desktop play it: under an X server with a window manager,
// by keys, and by the desktop's own session manager. A stop right after its Nth record
// write, for every N of the sequence, leaves on the disk what the program had written by
// then: the run copies its folders at each write as they stand (ORV_COPY_AFTER_WRITE,
// platform/AtomicFile.h), so one run gives every stop's records. The program then starts
// again on what a stop left, leaves whatever game that start reopened (New Game) and is
// closed, and the records are read back: every game played is counted once, lost or won;
// no deal is logged twice; every result the log holds is in the statistics. The same
// sequences are played again with a record file that cannot be written (a read-only
// folder behind a link, a read-only log): the error is shown and, wherever the file could
// be written again, the game is counted once. Beside them, every
// combination of kept game and statistics mark a start can meet is played through a
// close and two more starts. Skipped where the X server, openbox, xdotool or libxcb are
// missing (scripts/deps.sh --with-wm); the desktop's sequences also without libSM, and
// the files that cannot be written where no user namespace can be made (the tests may
// run as root, who writes anything).

#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
#include "dialogs/DialogCommon.h"
#include "games/GameSet.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "session/PlayCommands.h"
#include "session/SavedGames.h"
#include "session/SessionSteer.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"
#include "tests/support/GameNumbers.h"
#include "tests/mainwindow/DealtSavedGame.h"
#include "tests/mainwindow/DesktopSessionManager.h"
#include "tests/mainwindow/XWindows.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sched.h>
#include <unistd.h>

namespace orv::test {
// Named, not anonymous: the test sources are compiled in batches.
namespace records_after_a_kill {

// The longest a step may take before the test gives up on it: the program, the X server
// and its tools may all run many times slower on a busy machine than on a quiet one.
constexpr int SlowMs = 60000;
// The exit code of a program the seam ended.
constexpr int EndedByTheSeam = 86;

void pause(int Ms) {
  QDeadlineTimer d(Ms);
  while (!d.hasExpired()) QThread::msleep(20);
}

// An X server of its own with openbox on it; the server names the display it took.
class XSession {
 public:
  bool start(QString& Why) {
    server_ = std::make_unique<QProcess>();
    server_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp")});
    if (!server_->waitForStarted(SlowMs)) {
      Why = QStringLiteral("Xvfb did not start");
      return false;
    }
    QByteArray said;
    QDeadlineTimer ready(SlowMs);
    while (!said.contains('\n') && server_->state() == QProcess::Running && !ready.hasExpired()) {
      server_->waitForReadyRead(100);
      said += server_->readAllStandardOutput();
    }
    bool number = false;
    const int display = said.trimmed().toInt(&number);
    if (!number) {
      Why = QStringLiteral("Xvfb named no display");
      return false;
    }
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    env_.insert(QStringLiteral("HOME"), dir_.path());
    env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env_.remove(QStringLiteral("SESSION_MANAGER"));
    windows_ = std::make_unique<XWindows>(env_.value(QStringLiteral("DISPLAY")));
    if (!windows_->connected(&Why)) return false;
    wm_ = std::make_unique<QProcess>();
    wm_->setProcessEnvironment(env_);
    wm_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!wm_->waitForStarted(SlowMs)) {
      Why = QStringLiteral("openbox did not start");
      return false;
    }
    QDeadlineTimer managed(SlowMs);
    while (!managed.hasExpired()) {
      if (!windows_->numbers(windows_->root(), "_NET_SUPPORTING_WM_CHECK").empty()) return true;
      pause(100);
    }
    Why = QStringLiteral("openbox did not take over the screen");
    return false;
  }
  ~XSession() {
    windows_.reset();
    for (QProcess* p : {wm_.get(), server_.get()})
      if (p && p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(5000)) {
          p->kill();
          p->waitForFinished(5000);
        }
      }
  }
  const QProcessEnvironment& env() const { return env_; }
  const XWindows& windows() const { return *windows_; }

 private:
  QTemporaryDir dir_;
  QProcessEnvironment env_;
  std::unique_ptr<QProcess> server_, wm_;
  std::unique_ptr<XWindows> windows_;
};

// What a home's records hold on disk.
struct TOnDisk {
  std::vector<LogRecord> Log;
  GameStatRecord Stats;  // the player's Klondike record, as the file holds it
  std::optional<TSavedGame> Kept;
  bool Marked = false;   // the statistics hold a kept game's mark
};

// A record file that cannot be written through the whole run of a sequence, as the
// player may have it: the statistics or the kept game behind a link into a folder that
// may only be read (a records folder kept elsewhere, on a medium now read-only), or a
// log that may only be read. The program runs in a user namespace of its own for it,
// where root's override of the modes does not reach the files.
enum class Blocked { Nothing, KeptGame, Statistics, Log };

const char* BlockedFile(Blocked b) {
  switch (b) {
    case Blocked::KeptGame: return "asg.lpg";
    case Blocked::Statistics: return "orvstat.dat";
    case Blocked::Log: return "orvlog.dat";
    case Blocked::Nothing: break;
  }
  return "";
}

// A program run over a home, its error output read as it comes: the trace of its start
// and of every record write (ORV_TRACE_WRITES), and the text of every box it showed
// (ORV_CLOSE_BOXES_MS, which closes each box a moment after it is shown).
class ProgramRun {
 public:
  ProgramRun(const QProcessEnvironment& Env, const QString& Program, const QStringList& Args, bool OwnUsers = false) {
    p_.setProcessEnvironment(Env);
    // A user namespace without a mapping: the files keep answering with their modes,
    // even to root. Where none can be made the program ends with 77, unstarted.
    if (OwnUsers)
      p_.setChildProcessModifier([] {
        if (::unshare(CLONE_NEWUSER) != 0) ::_exit(77);
      });
    p_.start(Program, Args);
    p_.waitForStarted(SlowMs);
  }
  ~ProgramRun() {
    if (p_.state() != QProcess::NotRunning) {
      p_.kill();
      p_.waitForFinished(SlowMs);
    }
  }
  // Asks the system: the state QProcess holds is only brought up to date when asked.
  bool running() {
    if (p_.state() == QProcess::Running) p_.waitForFinished(0);
    return p_.state() == QProcess::Running;
  }
  qint64 pid() const { return p_.processId(); }
  // Waits until the error output holds Text; false when the program ended first or the
  // wait gave up.
  bool waitFor(const char* Text) {
    QDeadlineTimer d(SlowMs);
    for (;;) {
      read();
      if (err_.contains(Text)) return true;
      if (!running() || d.hasExpired()) {
        read();
        return err_.contains(Text);
      }
      p_.waitForReadyRead(100);
    }
  }
  // Waits until one more record write than Writes is traced, or one more box than
  // Boxes was shown (a write that failed), or the program ended.
  bool waitForWriteOrBoxAfter(int Writes, int Boxes) {
    QDeadlineTimer d(SlowMs);
    auto more = [&] { return writes().size() > std::size_t(Writes) || boxes().size() > std::size_t(Boxes); };
    while (!more() && running() && !d.hasExpired()) p_.waitForReadyRead(100);
    return more();
  }
  bool waitForEnd(int Ms = 2 * SlowMs) {
    const bool ended = p_.state() == QProcess::NotRunning || p_.waitForFinished(Ms);
    read();
    return ended;
  }
  int exitCode() const { return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1; }
  QByteArray said() { read(); return err_; }
  // The record writes traced so far: the file names, in their order.
  std::vector<QString> writes() {
    std::vector<QString> out;
    for (const QString& f : lines(QStringLiteral("^orv-write (\\d+) (.*)$"), 2)) out.push_back(QFileInfo(f).fileName());
    return out;
  }
  // The texts of the boxes shown so far.
  std::vector<QString> boxes() { return lines(QStringLiteral("^orv-box (.*)$"), 1); }

 private:
  void read() { err_ += p_.readAllStandardError(); }
  std::vector<QString> lines(const QString& Pattern, int Group) {
    read();
    std::vector<QString> out;
    const QRegularExpression line(Pattern, QRegularExpression::MultilineOption);
    for (auto m = line.globalMatch(QString::fromLocal8Bit(err_)); m.hasNext();) out.push_back(m.next().captured(Group));
    return out;
  }
  QProcess p_;
  QByteArray err_;
};

// What the steps of a sequence do, as a player and the desktop do it.
enum class Step {
  Deal,              // F2: a fresh Klondike
  FirstAction,       // Space turns the stock: the game starts, its loss written
  Play,              // Space turns the stock of a game started before (reopened)
  NewGame,           // F2 over the game on the board (no question): it is left
  OpenSavedGame,     // the Game menu's Open Game..., the saved game's path typed in its box
  Win,               // Space on a board whose every card is home: the check finds it won
  CloseWonBox,       // Esc on the won box
  Close,             // the window manager's close key
  AskToSave,         // the desktop's request to save at the end of its session
  EndSession,        // ... after which the session ends
  CallOff,           // ... or another program calls the end off
};

enum class KeptAtStart {
  Nothing,
  Started,  // a started game, kept at the close
  Won,      // a game played to where every card is home, kept at the close
  Replay,   // a started game kept, then reopened by a start stopped right after it
            // counted the game: reopened again, it is a replay
};

// The programs over X: the records of a home as the last close left them, the program
// run on them by keys and by the desktop's session manager, and the records read back.
class ProgramUnderX : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }

  void SetUpProgram(bool Desktop) {
    program = QCoreApplication::applicationDirPath() + QStringLiteral("/orv");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    for (const char* tool : {"Xvfb", "openbox", "xdotool"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (scripts/deps.sh --with-wm)";
    if (Desktop) {
      QString why;
      if (!DesktopSessionManager::Instance().Start(why)) GTEST_SKIP() << why.toStdString();
    }
    QString why;
    x = std::make_unique<XSession>();
    if (!x->start(why)) GTEST_SKIP() << why.toStdString();
  }

  QString path(const QString& Home, const char* Rel) const { return Home + QLatin1Char('/') + QLatin1String(Rel); }
  QString ini(const QString& Home) const { return path(Home, "config/Kestro Duziz/Duziz.ini"); }
  QString data(const QString& Home) const { return path(Home, "data"); }
  QString kept(const QString& Home) const { return path(Home, "data/asg.lpg"); }
  QString savedGame() const { return tmp.filePath(QStringLiteral("named.orv")); }

  // The records of the last run: a player (no first-run question), Klondike, games
  // counted (no hint button on the toolbar), no question at New Game or at the close.
  void makeRecords(const QString& Home, bool SaveOnExit) {
    for (const char* d : {"data/Games", "config/Kestro Duziz", "program"}) QDir().mkpath(path(Home, d));
    TPlayerList players;
    players.Players.push_back(NewPlayerStats(QStringLiteral("Ann"), TodayAsDays()));
    ASSERT_TRUE(SaveStatistics(data(Home) + QStringLiteral("/orvstat.dat"), players));
    QFile f(ini(Home));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[Duziz]\nGame=%1\nTipShowAtStartup=0\nConfirm_On_Exit=0\nConfirm_New_Game=0\n"
                           "Save_On_Exit=%2\nRunMaximized=0\nTray=0\nCollectStatistics=1\n"
                           "tbconf=09,01,00,02,03,00,10,11,12,00,13\n")
                .arg(Klondike)
                .arg(SaveOnExit ? 1 : 0)
                .toLatin1());
  }

  // The first Klondike deal that the steering every demonstration plays with wins,
  // played on a session without records.
  static std::optional<std::uint32_t> steeredWin() {
    ScopedEngineContext ctx;
    struct Headless : GameSet {
      explicit Headless(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
    };
    ScriptedUiPort ui;
    Headless game(ui);
    game.Board().SuppressAnimation = true;
    game.Board().AnimateMoves = false;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
      game.GameNumber = Klondike;
      game.DealNumber = seed;
      game.ReplayDeal = 1;
      if (!game.Deal_MIClick()) return std::nullopt;
      if (steerHome(game)) return seed;
    }
    return std::nullopt;
  }
  // Steered play up to where every card is home, the check not having run: whether it
  // got there.
  static bool steerHome(GameSession& Game) {
    TSessionSteer steer(Game);
    for (int i = 0; i < 3000; ++i) {
      int home = 0;
      for (int suit = 1; suit <= 4; ++suit) home += Game.Foundation(suit)->DuzizCount();
      if (home == 52) return true;
      if (!steer.Step().Changed()) return false;
    }
    return false;
  }

  // A Klondike kept at the close of a window over Home: one started by a turn of the
  // stock, or one played by the steering to where every card is home and the check has
  // not yet found the win (a deal the steering wins, counted as a fresh deal is). With
  // StatisticsOff the game is played while the statistics are not collected.
  void keepAGame(const QString& Home, bool Won, bool StatisticsOff = false) {
    std::optional<std::uint32_t> seed;
    if (Won) {
      seed = steeredWin();
      ASSERT_TRUE(seed) << "the steering won none of the deals tried";
    }
    ScopedEngineContext ctx;
    FakeClock clock;  // the slides take no time
    ScopedClock useClock{clock};
    TMainEnvironment env;
    env.SettingsPath = ini(Home);
    env.DataFolder = data(Home);
    env.ProgramFolder = path(Home, "program");
    env.DocumentsFolder = Home;
    env.AvailableScreen = [] { return QRect(0, 0, 1280, 1000); };
    TMain_F w(env);
    w.Board().SuppressAnimation = true;
    w.Board().AnimateMoves = false;
    if (StatisticsOff) w.Settings.CollectStatistics = 0;
    w.GameNumber = Klondike;
    if (seed) {
      w.DealNumber = *seed;
      w.ReplayDeal = 1;
    }
    ASSERT_TRUE(w.Menus->Commands().NewGame());
    w.GameCounts = 1;
    if (seed) {
      ASSERT_TRUE(steerHome(w));
    } else {
      w.Stock->Click();
    }
    ASSERT_EQ(w.Board().GameStarted(), 1);
    w.FormClose();
    ASSERT_TRUE(QFileInfo::exists(kept(Home))) << "no game was kept";
  }

  // A start of the program on Home stopped right after its first record write: the
  // statistics, with the kept game it reopened counted.
  void stopTheStartAfterItCounts(const QString& Home) {
    EXPECT_EQ(play(Home, {}, 1, {}), std::vector<QString>{QStringLiteral("orvstat.dat")});
    ASSERT_TRUE(QFileInfo::exists(kept(Home))) << "the stopped start took the kept game away";
  }

  // A fresh home holding what From holds.
  void copyHome(const QString& From, const QString& To) {
    QDir(To).removeRecursively();
    for (QDirIterator it(From, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();) {
      const QString f = it.next();
      const QString target = To + f.mid(From.size());
      if (QFileInfo(f).isDir()) QDir().mkpath(target);
      else ASSERT_TRUE(QFile::copy(f, target)) << target.toStdString();
    }
    for (const char* d : {"home", "tmp", "runtime"}) QDir().mkpath(path(To, d));
    QFile::setPermissions(path(To, "runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The file B stands for, as the run over Home meets it; Unblock makes it writable
  // again, as the player does once told (the link stays: it is the player's).
  void block(const QString& Home, Blocked B) {
    if (B == Blocked::Nothing) return;
    const QString name = QLatin1String(BlockedFile(B));
    const QString file = data(Home) + QLatin1Char('/') + name;
    if (B == Blocked::Log) {
      if (!QFileInfo::exists(file)) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      }
      ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
      return;
    }
    const QString elsewhere = path(Home, "elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString target = elsewhere + QLatin1Char('/') + name;
    if (QFileInfo::exists(file)) {
      ASSERT_TRUE(QFile::rename(file, target));
    } else {
      QFile f(target);  // an empty kept game keeps nothing
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(target, file));
    ASSERT_TRUE(QFile::setPermissions(elsewhere, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
  }
  void unblock(const QString& Home, Blocked B) {
    if (B == Blocked::Log)
      QFile::setPermissions(data(Home) + QStringLiteral("/orvlog.dat"), QFile::ReadOwner | QFile::WriteOwner);
    else if (B != Blocked::Nothing)
      QFile::setPermissions(path(Home, "elsewhere"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  QProcessEnvironment envFor(const QString& Home) const {
    QProcessEnvironment e = x->env();
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    e.insert(QStringLiteral("HOME"), path(Home, "home"));
    e.insert(QStringLiteral("XDG_CONFIG_HOME"), path(Home, "config"));
    e.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(Home, "runtime"));
    e.insert(QStringLiteral("ORV_DATA_DIR"), data(Home));
    e.insert(QStringLiteral("TMPDIR"), path(Home, "tmp"));
    e.insert(QStringLiteral("ORV_STARTUP_TRACE"), QStringLiteral("1"));
    e.insert(QStringLiteral("ORV_TRACE_WRITES"), QStringLiteral("1"));
    e.insert(QStringLiteral("ORV_CLOSE_BOXES_MS"), QStringLiteral("200"));
    return e;
  }

  bool viewable(const QString& Window) const { return x->windows().viewable(Window); }
  bool xdotool(const QStringList& Args) const {
    QProcess p;
    p.setProcessEnvironment(x->env());
    p.start(QStringLiteral("xdotool"), Args);
    return p.waitForFinished(SlowMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  // The program's viewable windows: the main window is the normal one that belongs to
  // no other, a dialog (the won box) one that does. The won box is told from a message
  // box shown before it by its caption, the game's name.
  QString findWindow(ProgramRun& R, bool Dialog, bool WonBox = false) const {
    QDeadlineTimer d(SlowMs);
    while (!d.hasExpired() && R.running()) {
      const XWindows& windows = x->windows();
      for (const QString& id : windows.ofProcess(R.pid())) {
        const bool belongs = !windows.numbers(id, "WM_TRANSIENT_FOR").empty();
        const char* type = Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL";
        if (belongs == Dialog && windows.atoms(id, "_NET_WM_WINDOW_TYPE").contains(QLatin1String(type)) && viewable(id) &&
            (!WonBox || windowName(id).trimmed() != ProgramTitle()))
          return id;
      }
      pause(100);
    }
    return {};
  }
  QString windowName(const QString& Window) const { return x->windows().name(Window); }
  // A key to the window, once the window manager has made it the active one.
  bool key(const QString& Window, const char* Key) const {
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), Window, QStringLiteral("key"), QLatin1String(Key)});
  }

  // What a run of the program did: its record writes and the boxes it showed.
  struct TRun {
    std::vector<QString> Writes;
    std::vector<QString> Boxes;
  };

  // Plays Steps in a program over Home, ended after its Nth record write (0: never); the
  // writes it made. A step the program did not live to see is not tried. OwnUsers runs
  // it in a user namespace of its own (Blocked). With CopyTo, Home as it stands after the
  // Nth write is copied to CopyTo/N, for every N.
  TRun run(const QString& Home, const std::vector<Step>& Steps, int EndAfter, const QStringList& Args,
           bool OwnUsers = false, const QString& CopyTo = {}) {
    QProcessEnvironment e = envFor(Home);
    DesktopSessionManager& sm = DesktopSessionManager::Instance();
    const bool desktop = std::find(Steps.begin(), Steps.end(), Step::AskToSave) != Steps.end();
    if (desktop) {
      sm.Forget();
      e.insert(QStringLiteral("SESSION_MANAGER"), sm.Address());
    }
    if (EndAfter > 0) e.insert(QStringLiteral("ORV_END_AFTER_WRITE"), QString::number(EndAfter));
    if (!CopyTo.isEmpty()) e.insert(QStringLiteral("ORV_COPY_AFTER_WRITE"), Home + QLatin1Char('|') + CopyTo);
    ProgramRun r(e, program, Args, OwnUsers);
    // Until the start's own work is done, a box it shows (a record it cannot write) may
    // come up under the first key and take it.
    EXPECT_TRUE(r.waitFor("orv-trace deferred-startup-done") || r.waitForEnd()) << "the start-up did not finish";
    if (desktop && r.running()) {
      EXPECT_TRUE(sm.WaitForProgram(SlowMs) || r.waitForEnd()) << "no session manager met";
    }
    const QString main = r.running() ? findWindow(r, false) : QString();
    // A step may fail because the stop ended the program under it (the window gone, the
    // session manager's connection closed) before its end is seen here: such a step
    // passes once the end comes.
    for (const Step s : Steps) {
      if (!r.running()) break;
      const int before = int(r.writes().size());
      const int boxes = int(r.boxes().size());
      switch (s) {
        case Step::Deal: {
          EXPECT_TRUE(key(main, "F2") || r.waitForEnd());
          QDeadlineTimer d(SlowMs);
          while (r.running() && !windowName(main).contains(QLatin1String("[#")) && !d.hasExpired()) pause(50);
          break;
        }
        case Step::FirstAction:
        case Step::NewGame:
          // The first action writes the statistics, leaving a game the log; a write
          // that fails shows a box instead.
          EXPECT_TRUE(key(main, s == Step::NewGame ? "F2" : "space") || r.waitForEnd());
          EXPECT_TRUE(r.waitForWriteOrBoxAfter(before, boxes) || r.waitForEnd()) << "nothing was written";
          break;
        case Step::Play:
          // Nothing is written: the close that follows comes after it, as keys do.
          EXPECT_TRUE(key(main, "space") || r.waitForEnd());
          break;
        case Step::OpenSavedGame: {
          // The game left is written as it goes, before the file's game is dealt.
          EXPECT_TRUE((key(main, "alt+g") && xdotool({QStringLiteral("key"), QStringLiteral("o")})) || r.waitForEnd());
          const QString box = r.running() ? findWindow(r, true) : QString();
          EXPECT_TRUE((xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box}) &&
                       xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), savedGame()}) &&
                       key(box, "Return")) ||
                      r.waitForEnd())
              << "no Open Game box came";
          EXPECT_TRUE(r.waitForWriteOrBoxAfter(before, boxes) || r.waitForEnd()) << "nothing was written";
          break;
        }
        case Step::Win:
          EXPECT_TRUE(key(main, "space") || r.waitForEnd());
          EXPECT_TRUE(!findWindow(r, true, true).isEmpty() || r.waitForEnd()) << "no won box came";
          break;
        case Step::CloseWonBox: {
          const QString box = findWindow(r, true, true);
          EXPECT_TRUE(key(box, "Escape") || r.waitForEnd());
          QDeadlineTimer d(SlowMs);
          while (r.running() && viewable(box) && !d.hasExpired()) pause(50);
          break;
        }
        case Step::Close: {
          // A box the step before raised (a write that failed) may come over the window
          // as the key goes and take it, closing itself a moment later: the key goes
          // again while the program runs.
          QDeadlineTimer d(2 * SlowMs);
          do EXPECT_TRUE(key(main, "alt+F4") || r.waitForEnd());
          while (!r.waitForEnd(2000) && !d.hasExpired());
          EXPECT_TRUE(r.waitForEnd()) << "the window did not close";
          break;
        }
        case Step::AskToSave:
          EXPECT_TRUE(sm.AskToSave(SlowMs) || r.waitForEnd()) << "the request was not answered";
          break;
        case Step::EndSession:
          sm.EndSession();
          EXPECT_TRUE(r.waitForEnd()) << "the session's end did not end the program";
          break;
        case Step::CallOff:
          sm.CallOff();
          break;
      }
    }
    EXPECT_TRUE(r.waitForEnd()) << r.said().toStdString();
    EXPECT_EQ(r.exitCode(), EndAfter > 0 ? EndedByTheSeam : 0) << r.said().toStdString();
    return {r.writes(), r.boxes()};
  }
  std::vector<QString> play(const QString& Home, const std::vector<Step>& Steps, int EndAfter, const QStringList& Args) {
    return run(Home, Steps, EndAfter, Args).Writes;
  }

  TOnDisk read(const QString& Home) const {
    TOnDisk d;
    d.Log = ReadLogRecords(LogFiles::InFolder(data(Home) + QLatin1Char('/'))).value_or(std::vector<LogRecord>{});
    MemorySettingsStore none;
    const TStatisticsLoad load = LoadStatistics(data(Home), none, TodayAsDays());
    EXPECT_FALSE(load.ReadError);
    if (!load.List.Players.empty()) d.Stats = load.List.Players.at(0).Records[Klondike];
    d.Marked = FindKeptGameMark(load.List).has_value();
    QFile f(kept(Home));
    if (f.open(QIODevice::ReadOnly)) d.Kept = DecodeSavedGame(f.readAll());
    return d;
  }

  // The next start on what a run left: it reopens what it finds, the game it reopened is
  // left for a new deal, and the program is closed. Started as the player starts it.
  TOnDisk startAgain(const QString& Home) {
    ProgramRun r(envFor(Home), program, {});
    EXPECT_TRUE(r.waitFor("orv-trace deferred-startup-done")) << "the next start did not finish";
    const QString main = findWindow(r, false);
    EXPECT_TRUE(key(main, "F2"));
    EXPECT_TRUE(key(main, "alt+F4"));
    EXPECT_TRUE(r.waitForEnd()) << "the next start did not close";
    EXPECT_EQ(r.exitCode(), 0);
    EXPECT_EQ(r.boxes(), std::vector<QString>()) << "the next start told of something";
    return read(Home);
  }

  // Whether a program in a user namespace of its own can run here; why not.
  static std::optional<std::string> noOwnUsers() {
    QProcess p;
    p.setChildProcessModifier([] {
      if (::unshare(CLONE_NEWUSER) != 0) ::_exit(77);
    });
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    if (!p.waitForFinished(SlowMs)) return "the probe did not end";
    if (p.exitCode() == 77) return "no user namespace can be made here";
    return std::nullopt;
  }

  QTemporaryDir tmp;
  QString program;
  std::unique_ptr<XSession> x;
};

// The sequences, each played from the same records, step by step.
struct TSequence {
  const char* Name;
  bool SaveOnExit;
  KeptAtStart Kept;       // the game the last close kept (asg.lpg), written as the program writes it
  bool SavedGameNamed;    // a saved game (a fresh deal, which does not count) named on the command line
  std::vector<Step> Steps;
  int Games;              // the counted games the sequence plays
  Blocked Unwritable = Blocked::Nothing;
  // The games the log holds after the unbroken sequence and the next start (-1: every
  // game counted). A game whose kept file a stop took away is counted but can no longer
  // be logged, so the log is held to this only where the sequence is not stopped.
  int Logged = -1;
  // How many games the statistics count (-1: every game), where the sequence played
  // with statistics that could not be written.
  int Counted = -1;
};

void PrintTo(const TSequence& s, std::ostream* os) { *os << s.Name; }

// Whether the sequence opens the saved game, named at the start or by the Open command.
bool OpensSavedGame(const TSequence& s) {
  return s.SavedGameNamed || std::find(s.Steps.begin(), s.Steps.end(), Step::OpenSavedGame) != s.Steps.end();
}

class RecordsAfterAKill : public ProgramUnderX, public ::testing::WithParamInterface<TSequence> {
 protected:
  void SetUp() override {
    const TSequence& s = GetParam();
    SetUpProgram(std::find(s.Steps.begin(), s.Steps.end(), Step::AskToSave) != s.Steps.end());
    if (IsSkipped()) return;
    if (s.Unwritable != Blocked::Nothing)
      if (const std::optional<std::string> why = noOwnUsers()) GTEST_SKIP() << *why;
  }

  // The records of the last run, then what the last close kept, written by the window
  // as the program writes it.
  void makeTemplate(const QString& Home) {
    const TSequence& s = GetParam();
    makeRecords(Home, s.SaveOnExit);
    if (HasFatalFailure()) return;
    if (OpensSavedGame(s)) {
      ASSERT_TRUE(WriteDealtKlondike(savedGame()));
    }
    if (s.Kept != KeptAtStart::Nothing) keepAGame(Home, s.Kept == KeptAtStart::Won);
    if (s.Kept == KeptAtStart::Replay) stopTheStartAfterItCounts(Home);
  }

  // The records in a line of the table: the log's results in order (L lost, W won, the
  // named saved game's in lower case), the statistics' counts, the kept game.
  std::string describe(const TOnDisk& d) const {
    std::string log;
    for (const LogRecord& l : d.Log) log += l.DealNumber == namedDeal ? (l.Result ? 'w' : 'l') : (l.Result ? 'W' : 'L');
    char line[160];
    std::snprintf(line, sizeof line, "log %-4s lost %d won %d kept %s", log.empty() ? "-" : log.c_str(),
                  int(d.Stats.Lost), int(d.Stats.Won), d.Kept ? "yes" : "no");
    return line;
  }

  // The records as a start and a close after it leave them agree: every game counted
  // once, no deal logged twice, every logged result counted.
  ::testing::AssertionResult agree(const TOnDisk& d, bool Stopped) const {
    const TSequence& s = GetParam();
    const int counted = s.Counted < 0 ? s.Games : s.Counted;
    const int logged = s.Logged < 0 ? s.Games : s.Logged;
    std::map<std::uint32_t, int> seen;
    int lost = 0, won = 0;
    for (const LogRecord& l : d.Log) {
      if (++seen[l.DealNumber] > 1)
        return ::testing::AssertionFailure() << "deal " << l.DealNumber << " is logged twice";
      if (l.DealNumber == namedDeal) continue;  // it does not count
      (l.Result ? won : lost) += 1;
    }
    // Statistics that cannot be written hold nothing of a game stopped before it was
    // kept or logged: it may go uncounted, never counted twice.
    const bool mayGoUncounted = Stopped && s.Unwritable == Blocked::Statistics;
    if (d.Stats.Lost + d.Stats.Won != counted && !(mayGoUncounted && d.Stats.Lost + d.Stats.Won < counted))
      return ::testing::AssertionFailure() << s.Games << " games counted " << d.Stats.Lost + d.Stats.Won
                                           << " times, not " << counted;
    if (s.Unwritable != Blocked::Statistics && (d.Stats.Lost < lost || d.Stats.Won < won))
      return ::testing::AssertionFailure() << "the log holds " << lost << " lost and " << won << " won, the statistics "
                                           << d.Stats.Lost << " and " << d.Stats.Won;
    if (!Stopped && lost + won != logged)
      return ::testing::AssertionFailure() << s.Games << " games logged " << lost + won << " times, not " << logged;
    if (d.Kept) return ::testing::AssertionFailure() << "a game is still kept";
    if (d.Marked) return ::testing::AssertionFailure() << "a kept game's mark is still in the statistics";
    return ::testing::AssertionSuccess();
  }

  // The record files a home holds, as one hash.
  QByteArray records(const QString& Home) const {
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const char* f : {"data/orvlog.dat", "data/orvstat.dat", "data/asg.lpg", "config/Kestro Duziz/Duziz.ini"}) {
      QFile file(path(Home, f));
      h.addData(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("-"));
      h.addData("|");
    }
    return h.result();
  }

  std::uint32_t namedDeal = 0;
};

TEST_P(RecordsAfterAKill, EveryStopBetweenTwoWritesLeavesRecordsThatAgreeAtTheNextStart) {
  const TSequence& s = GetParam();
  const QString base = tmp.filePath(QStringLiteral("template"));
  makeTemplate(base);
  if (HasFatalFailure()) return;
  QStringList args;
  if (s.SavedGameNamed) args << savedGame();
  if (OpensSavedGame(s)) {
    QFile f(savedGame());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    namedDeal = DecodeSavedGame(f.readAll())->Header.DealNumber;
  }
  const QString whole = tmp.filePath(QStringLiteral("whole"));
  const QString stops = tmp.filePath(QStringLiteral("stops"));
  const bool blocked = s.Unwritable != Blocked::Nothing;

  // The whole sequence once, unbroken: its writes and what it had left after each. A file
  // that cannot be written is told of, by its name or as the statistics; nothing is told
  // otherwise.
  copyHome(base, whole);
  block(whole, s.Unwritable);
  const TRun unbroken = run(whole, s.Steps, 0, args, blocked, stops);
  const std::vector<QString>& writes = unbroken.Writes;
  ASSERT_FALSE(HasFailure()) << "the sequence did not play through";
  ASSERT_GE(writes.size(), 1u);
  std::printf("%s\n", s.Name);
  for (const QString& b : unbroken.Boxes) std::printf("  told: %s\n", qPrintable(b));
  if (blocked) {
    const QString file = QLatin1String(BlockedFile(s.Unwritable));
    const bool told = std::any_of(unbroken.Boxes.begin(), unbroken.Boxes.end(), [&](const QString& b) {
      return b.contains(file) || (s.Unwritable == Blocked::Statistics && b.contains(QLatin1String("statistics")));
    });
    EXPECT_TRUE(told) << "nothing told of " << file.toStdString();
  } else {
    EXPECT_EQ(unbroken.Boxes, std::vector<QString>());
  }
  // The copy is what a stop leaves: the program ended for real right after its first
  // write leaves the records the copy holds.
  {
    const QString ended = tmp.filePath(QStringLiteral("ended"));
    copyHome(base, ended);
    block(ended, s.Unwritable);
    const std::vector<QString> made = run(ended, s.Steps, 1, args, blocked).Writes;
    ASSERT_EQ(made, std::vector<QString>(writes.begin(), writes.begin() + 1)) << "the writes differ from the unbroken run's";
    unblock(ended, s.Unwritable);
    const QString first = stops + QStringLiteral("/1");
    unblock(first, s.Unwritable);
    ASSERT_EQ(describe(read(ended)), describe(read(first))) << "the end after the first write left other records than the copy";
  }

  // Each stop, then the next start. Two stops that leave the same records give the next
  // start the same to read: it is played once for them.
  std::map<QByteArray, TOnDisk> started;
  for (int n = 1; n <= int(writes.size()) + 1; ++n) {
    const bool stopped = n <= int(writes.size());
    SCOPED_TRACE(stopped ? "stopped after write " + std::to_string(n) : std::string("not stopped"));
    const QString at = stopped ? stops + QLatin1Char('/') + QString::number(n) : whole;
    if (stopped) {
      ASSERT_TRUE(QFileInfo(data(at)).isDir()) << "nothing was left after write " << n;
      // As the desktop makes it: the user's alone.
      QFile::setPermissions(path(at, "runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    unblock(at, s.Unwritable);
    const TOnDisk left = read(at);
    // What the next start made of the same records is held to each stop's rule (an
    // unbroken run's records may be those of its last stop, and must then agree as
    // an unbroken run's).
    const QByteArray key = records(at);
    auto made = started.find(key);
    if (made == started.end()) made = started.emplace(key, startAgain(at)).first;
    const std::string next = describe(made->second);
    EXPECT_TRUE(agree(made->second, stopped)) << "left: " << describe(left) << "; at the next start: " << next;
    const std::string when =
        stopped ? "after " + std::to_string(n) + " " + writes[std::size_t(n - 1)].toStdString() : "not stopped";
    std::printf("  %-26s left %-34s next start, New Game, close: %s\n", when.c_str(), describe(left).c_str(),
                next.c_str());
  }
}

// Every sequence that writes more than one record file, from the records a close left.
const TSequence Sequences[] = {
    {"TheCloseKeepsTheGame", true, KeptAtStart::Nothing, false, {Step::Deal, Step::FirstAction, Step::Close}, 1},
    {"TheCloseLeavesTheGame", false, KeptAtStart::Nothing, false, {Step::Deal, Step::FirstAction, Step::Close}, 1},
    {"TheDesktopsRequestKeepsTheGameAndTheSessionEnds", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::EndSession}, 1},
    {"TheDesktopsRequestLeavesTheGameLostAndTheSessionEnds", false, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::EndSession}, 1},
    {"AGameKeptAtACalledOffRequestIsLeft", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::CallOff, Step::NewGame, Step::Close}, 1},
    {"AGameKeptAtACalledOffRequestIsWon", true, KeptAtStart::Won, false,
     {Step::AskToSave, Step::CallOff, Step::Win, Step::CloseWonBox, Step::Close}, 1},
    {"TheStartReopensAWonGameAndItIsWon", true, KeptAtStart::Won, false, {Step::Win, Step::CloseWonBox, Step::Close}, 1},
    {"TheStartReopensTheKeptGame", true, KeptAtStart::Started, false, {Step::Close}, 1},
    // The start reopens, as a replay, a game a stopped start counted; played on, it is
    // kept again: the starts after count it no more.
    {"TheStartReopensAReplayAndKeepsIt", true, KeptAtStart::Replay, false, {Step::Play, Step::Close}, 1},
    {"ASavedGameNamedAtTheStartLeavesTheKeptGame", true, KeptAtStart::Started, true, {Step::NewGame, Step::Close}, 1},
    // The opened game is left before the close: kept, it would count at the next start,
    // as every kept game does when reopened.
    {"ASavedGameOpenedOverAGameKeptAtACalledOffRequest", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::CallOff, Step::OpenSavedGame, Step::NewGame, Step::Close},
     1},
};

// A record file that cannot be written through such a sequence: the statistics, the
// kept game or the log. Every failed write is told. The game is counted once and
// logged once (a kept game that cannot be taken away is logged by the start after the
// file could be written again), except where its file cannot be written at all in the
// run (the statistics: the game left is logged but cannot be counted; the log: counted
// but not logged). A close (or the session's end) that cannot keep the game counts and
// logs it instead: it used to keep nothing and count nothing, or keep its loss out of
// the file at the request. A start that cannot take the kept game away does not reopen
// it: it reopened it, and it came back after the log held it. A game kept while the
// statistics could not be written counts when it is reopened: it was reopened as a
// replay and went uncounted.
const TSequence Unwritable[] = {
    {"TheCloseCannotKeepTheGame", true, KeptAtStart::Nothing, false, {Step::Deal, Step::FirstAction, Step::Close}, 1,
     Blocked::KeptGame},
    {"TheDesktopsRequestCannotKeepTheGameAndTheSessionEnds", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::EndSession}, 1, Blocked::KeptGame},
    {"AGameTheDesktopsRequestCannotKeepIsLeft", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::CallOff, Step::NewGame, Step::Close}, 1, Blocked::KeptGame},
    {"TheStartCannotTakeTheKeptGameAway", true, KeptAtStart::Started, false, {Step::Close}, 1, Blocked::KeptGame},
    {"TheStartCannotTakeAReplayAway", true, KeptAtStart::Replay, false, {Step::Close}, 1, Blocked::KeptGame},
    {"TheCloseKeepsTheGameWithoutStatistics", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::Close}, 1, Blocked::Statistics},
    {"TheCloseLeavesTheGameWithoutStatistics", false, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::Close}, 1, Blocked::Statistics, 1, 0},
    {"TheDesktopsRequestKeepsTheGameWithoutStatisticsAndTheSessionEnds", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::EndSession}, 1, Blocked::Statistics},
    {"TheStartReopensTheKeptGameWithoutStatistics", true, KeptAtStart::Started, false, {Step::Close}, 1,
     Blocked::Statistics},
    {"ASavedGameNamedAtTheStartCannotTakeTheKeptGameAway", true, KeptAtStart::Started, true,
     {Step::NewGame, Step::Close}, 1, Blocked::KeptGame},
    {"ASavedGameOpenedOverAGameTheRequestCannotKeep", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::CallOff, Step::OpenSavedGame, Step::NewGame, Step::Close},
     1, Blocked::KeptGame},
    // The win cannot be written: the kept game's mark, still in the file, counts it
    // lost at the next start, once.
    {"TheStartReopensAWonGameAndItIsWonWithoutStatistics", true, KeptAtStart::Won, false,
     {Step::Win, Step::CloseWonBox, Step::Close}, 1, Blocked::Statistics},
    {"TheStartReopensAWonGameAndItIsWonWithoutALog", true, KeptAtStart::Won, false,
     {Step::Win, Step::CloseWonBox, Step::Close}, 1, Blocked::Log, 0},
    {"TheCloseLeavesTheGameWithoutALog", false, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::Close}, 1, Blocked::Log, 0},
    {"TheDesktopsRequestLeavesTheGameLostWithoutALog", false, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::EndSession}, 1, Blocked::Log, 0},
    {"AGameKeptAtACalledOffRequestIsLeftWithoutALog", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::CallOff, Step::NewGame, Step::Close}, 1, Blocked::Log, 0},
};

INSTANTIATE_TEST_SUITE_P(UnwritableFiles, RecordsAfterAKill, ::testing::ValuesIn(Unwritable),
                         [](const ::testing::TestParamInfo<TSequence>& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(Sequences, RecordsAfterAKill, ::testing::ValuesIn(Sequences),
                         [](const ::testing::TestParamInfo<TSequence>& info) { return std::string(info.param.Name); });

// --- every combination of kept game and mark a start can meet ---

// How the records a start meets came about: what the statistics hold of the kept game
// (its mark, what it says, the game's loss) and what the program that kept it was.
enum class Story {
  Kept,            // kept at the close: its mark holds its loss out
  KeptReplay,      // reopened as a replay after a stopped start, played on and kept again:
                   // its mark says it counts nothing when reopened, its loss is in the file
  KeptUncounted,   // kept while the statistics were not collected: its mark says it counts
                   // when reopened (they are collected again), no loss held out
  StoppedStart,    // kept, then a start reopened it, counted it and was stopped before it
                   // took the file away: no mark, its loss in the file
  EarlierVersion,  // kept by the version before marks: no mark, no token, no loss
};

// What then lies at asg.lpg.
enum class KeptFile {
  AsWritten,        // the game, as its program wrote it (this one with the mark's token)
  AnotherToken,     // the game with another token (a copy from a backup)
  OtherBytes,       // the game without a token, other bytes where it goes
  Zeros,            // the game without a token, zeros where it goes (the version before)
  AnotherGame,      // a program that ignores marks reopened the game, counted and left
                    // it, and kept another game without a token
  Absent,           // no kept game at all
};

struct TCombination {
  Story From;
  KeptFile File;
  int Added;         // the losses the three runs add: every game counted once
  const char* Note;  // where the start cannot tell this from another row, and reads it so
};

const char* StoryName(Story s) {
  switch (s) {
    case Story::Kept: return "mark, loss held out";
    case Story::KeptReplay: return "mark, a replay";
    case Story::KeptUncounted: return "mark, counts when reopened";
    case Story::StoppedStart: return "no mark, counted (stopped start)";
    case Story::EarlierVersion: return "no mark, uncounted (version before)";
  }
  return "";
}
const char* FileName(KeptFile f) {
  switch (f) {
    case KeptFile::AsWritten: return "as written";
    case KeptFile::AnotherToken: return "another token";
    case KeptFile::OtherBytes: return "untagged, other bytes";
    case KeptFile::Zeros: return "untagged, zeros";
    case KeptFile::AnotherGame: return "another game, untagged";
    case KeptFile::Absent: return "absent";
  }
  return "";
}

void PrintTo(Story s, std::ostream* os) { *os << StoryName(s); }

// Every row, by story. The game reopened counts once over all the starts: where its loss
// is held out (its mark says so, or its file went with its mark), or where it was never
// counted (a program that ignores marks kept it; it counts as that program's kept games
// do); a replay, a game already counted and a copy under another token count nothing.
// Where the file is gone the game of the first run (a fresh deal) counts too.
const TCombination Combinations[] = {
    {Story::Kept, KeptFile::AsWritten, 1, ""},
    {Story::Kept, KeptFile::AnotherToken, 1, ""},
    {Story::Kept, KeptFile::OtherBytes, 1, ""},
    {Story::Kept, KeptFile::Zeros, 1, ""},
    {Story::Kept, KeptFile::AnotherGame, 1, ""},
    {Story::Kept, KeptFile::Absent, 2, "the kept game is counted, not logged: nothing of it is left to log"},
    {Story::KeptReplay, KeptFile::AsWritten, 0, ""},
    {Story::KeptReplay, KeptFile::AnotherToken, 0, ""},
    {Story::KeptReplay, KeptFile::OtherBytes, 0, ""},
    {Story::KeptReplay, KeptFile::Zeros, 0, ""},
    {Story::KeptReplay, KeptFile::AnotherGame, 1, ""},
    {Story::KeptReplay, KeptFile::Absent, 1, ""},
    {Story::KeptUncounted, KeptFile::AsWritten, 1, ""},
    {Story::KeptUncounted, KeptFile::AnotherToken, 0, "a copy under another token is a replay; the game was played uncounted"},
    {Story::KeptUncounted, KeptFile::OtherBytes, 1, ""},
    {Story::KeptUncounted, KeptFile::Zeros, 1, ""},
    {Story::KeptUncounted, KeptFile::AnotherGame, 1, ""},
    {Story::KeptUncounted, KeptFile::Absent, 1, ""},
    {Story::StoppedStart, KeptFile::AsWritten, 0, ""},
    {Story::StoppedStart, KeptFile::AnotherToken, 0, ""},
    {Story::StoppedStart, KeptFile::OtherBytes, 1,
     "cannot be told from the version before's kept game: counted again, as that version counts it"},
    {Story::StoppedStart, KeptFile::Zeros, 1,
     "cannot be told from the version before's kept game: counted again, as that version counts it"},
    {Story::StoppedStart, KeptFile::AnotherGame, 1, ""},
    {Story::StoppedStart, KeptFile::Absent, 1, ""},
    {Story::EarlierVersion, KeptFile::AsWritten, 1, ""},
    {Story::EarlierVersion, KeptFile::AnotherToken, 0,
     "cannot be told from a stopped start's kept game: a replay, so the game goes uncounted"},
    {Story::EarlierVersion, KeptFile::OtherBytes, 1, ""},
    {Story::EarlierVersion, KeptFile::Zeros, 1, ""},
    {Story::EarlierVersion, KeptFile::AnotherGame, 1, ""},
    {Story::EarlierVersion, KeptFile::Absent, 1, ""},
};

class KeptGameCombinations : public ProgramUnderX, public ::testing::WithParamInterface<Story> {
 protected:
  void SetUp() override { SetUpProgram(false); }

  // The records of Story in Home, as the programs wrote them.
  void makeStory(const QString& Home, Story S) {
    makeRecords(Home, true);
    if (HasFatalFailure()) return;
    keepAGame(Home, false, S == Story::KeptUncounted);
    if (HasFatalFailure()) return;
    if (S == Story::StoppedStart || S == Story::KeptReplay) stopTheStartAfterItCounts(Home);
    if (S == Story::KeptReplay) {
      play(Home, {Step::Play, Step::Close}, 0, {});
      ASSERT_TRUE(read(Home).Marked) << "the replay was kept without its mark";
    }
    if (S == Story::EarlierVersion) {
      editStatistics(Home, [](TPlayerList& l) { TakeKeptGameMark(l); });
      editKept(Home, [](QByteArray& b) { b.replace(40, 8, QByteArray(8, '\0')); });
    }
  }

  void editStatistics(const QString& Home, const std::function<void(TPlayerList&)>& Edit) {
    MemorySettingsStore none;
    TStatisticsLoad load = LoadStatistics(data(Home), none, TodayAsDays());
    ASSERT_FALSE(load.ReadError);
    Edit(load.List);
    ASSERT_TRUE(SaveStatistics(data(Home) + QStringLiteral("/orvstat.dat"), load.List));
  }
  void editKept(const QString& Home, const std::function<void(QByteArray&)>& Edit) {
    QFile f(kept(Home));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b = f.readAll();
    ASSERT_GE(b.size(), SavedGameHeaderSize);
    Edit(b);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(b), b.size());
  }

  // What lies at asg.lpg made File.
  void makeFile(const QString& Home, KeptFile File) {
    switch (File) {
      case KeptFile::AsWritten: break;
      case KeptFile::AnotherToken:
        editKept(Home, [](QByteArray& b) {
          std::uint32_t token = getU32(b.constData() + 40) ^ 0x5A5A5A5Au;
          if (token == 0) token = 1;
          putU32(b.data() + 40, token);
          b.replace(44, 4, "kgT1");
        });
        break;
      case KeptFile::OtherBytes:
        editKept(Home, [](QByteArray& b) { b.replace(40, 8, QByteArray("\x11\x22\x33\x44kgT0", 8)); });
        break;
      case KeptFile::Zeros:
        editKept(Home, [](QByteArray& b) { b.replace(40, 8, QByteArray(8, '\0')); });
        break;
      case KeptFile::AnotherGame: {
        // The game reopened, counted and logged as lost by that program, then another
        // game dealt, started and kept there.
        const TOnDisk before = read(Home);
        ASSERT_TRUE(before.Kept);
        editStatistics(Home, [](TPlayerList& l) {
          GameStatRecord& r = l.Players.at(0).Records[Klondike];
          ++r.Lost;
          ++r.TodayLost;
        });
        LogRecord rec;
        rec.DealNumber = before.Kept->Header.DealNumber;
        rec.GameNumber = Klondike;
        rec.StartTime = before.Kept->Header.StartTime;
        rec.PlayerName = QStringLiteral("Ann");
        ASSERT_TRUE(AppendLogRecord(LogFiles::InFolder(data(Home) + QLatin1Char('/')), rec));
        ASSERT_TRUE(WriteDealtKlondike(kept(Home)));
        editKept(Home, [](QByteArray& b) { b.replace(40, 8, QByteArray(8, '\0')); });
        break;
      }
      case KeptFile::Absent: ASSERT_TRUE(QFile::remove(kept(Home))); break;
    }
  }
};

// Each combination, then three runs of the program: the start reopens what it finds
// (with nothing there, a fresh game is dealt and started), a turn of the stock, the
// close keeps the game; the next start reopens it, a turn, the close keeps it; the
// start after reopens it, New Game leaves it and the program closes. The losses the
// runs add are the row's, the game they played is logged once, no deal twice, and
// nothing is kept or marked at the end. A start used to count a replay kept again (its
// mark saying no loss was held out), and a game kept without a token beside a mark
// twice (the mark's loss given back, and the reopening's).
TEST_P(KeptGameCombinations, EveryGameCountsOnceThroughACloseAndTwoMoreStarts) {
  const Story story = GetParam();
  const QString base = tmp.filePath(QStringLiteral("story"));
  makeStory(base, story);
  if (HasFatalFailure()) return;
  std::printf("%s\n", StoryName(story));
  for (const TCombination& c : Combinations) {
    if (c.From != story) continue;
    SCOPED_TRACE(FileName(c.File));
    const QString home = tmp.filePath(QStringLiteral("run"));
    copyHome(base, home);
    makeFile(home, c.File);
    if (HasFatalFailure()) return;
    const TOnDisk at = read(home);
    const bool nothingKept = !at.Kept;
    play(home, nothingKept ? std::vector<Step>{Step::Deal, Step::FirstAction, Step::Close}
                           : std::vector<Step>{Step::Play, Step::Close},
         0, {});
    const TOnDisk first = read(home);
    EXPECT_TRUE(first.Kept) << "the first close kept nothing";
    play(home, {Step::Play, Step::Close}, 0, {});
    const TOnDisk second = read(home);
    EXPECT_TRUE(second.Kept) << "the second close kept nothing";
    play(home, {Step::NewGame, Step::Close}, 0, {});
    const TOnDisk end = read(home);
    if (HasFatalFailure()) return;

    const int added = int(end.Stats.Lost) - int(at.Stats.Lost);
    EXPECT_EQ(added, c.Added);
    EXPECT_EQ(int(end.Stats.TodayLost) - int(at.Stats.TodayLost), c.Added);
    std::map<std::uint32_t, int> times;
    for (const LogRecord& l : end.Log) ++times[l.DealNumber];
    for (const auto& [deal, n] : times) EXPECT_EQ(n, 1) << "deal " << deal << " logged " << n << " times";
    EXPECT_EQ(end.Log.size(), at.Log.size() + 1) << "the game played is not logged once";
    if (second.Kept) {
      EXPECT_EQ(times[second.Kept->Header.DealNumber], 1) << "the game played is not in the log";
    }
    EXPECT_FALSE(end.Kept) << "a game is still kept";
    EXPECT_FALSE(end.Marked) << "a mark is left in the statistics";
    std::printf("  %-24s lost before %d, added %d (the row says %d), logged %d of %d  %s\n", FileName(c.File),
                int(at.Stats.Lost), added, c.Added, int(end.Log.size() - at.Log.size()), 1, c.Note);
  }
}

INSTANTIATE_TEST_SUITE_P(Stories, KeptGameCombinations,
                         ::testing::Values(Story::Kept, Story::KeptReplay, Story::KeptUncounted, Story::StoppedStart,
                                           Story::EarlierVersion),
                         [](const ::testing::TestParamInfo<Story>& info) {
                           switch (info.param) {
                             case Story::Kept: return std::string("Kept");
                             case Story::KeptReplay: return std::string("KeptReplay");
                             case Story::KeptUncounted: return std::string("KeptUncounted");
                             case Story::StoppedStart: return std::string("StoppedStart");
                             case Story::EarlierVersion: return std::string("EarlierVersion");
                           }
                           return std::string();
                         });

}  // namespace records_after_a_kill
}  // namespace orv::test
