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
// no deal is logged twice; every result the log holds is in the statistics. Skipped where the X server, openbox or the X tools are missing
// (scripts/deps.sh --with-wm); the desktop's sequences also without libSM.

#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"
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
#include "tests/mainwindow/DealtSavedGame.h"
#include "tests/mainwindow/DesktopSessionManager.h"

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

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orv::test {
// Named, not anonymous: the test sources are compiled in batches.
namespace records_after_a_kill {

constexpr int Klondike = 108;
// The longest a step may take before the test gives up on it: the program, the X server
// and its tools may all run many times slower on a busy machine than on a quiet one.
constexpr int SlowMs = 60000;
// The exit code of a program the seam ended.
constexpr int EndedByTheSeam = 86;

void pause(int Ms) {
  QDeadlineTimer d(Ms);
  while (!d.hasExpired()) QThread::msleep(20);
}

// One X tool run to its end; its output, or an empty text when it failed.
QString runTool(const QProcessEnvironment& Env, const QString& Tool, const QStringList& Args) {
  QProcess p;
  p.setProcessEnvironment(Env);
  p.start(Tool, Args);
  if (!p.waitForFinished(SlowMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    p.kill();
    p.waitForFinished(1000);
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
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
    wm_ = std::make_unique<QProcess>();
    wm_->setProcessEnvironment(env_);
    wm_->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!wm_->waitForStarted(SlowMs)) {
      Why = QStringLiteral("openbox did not start");
      return false;
    }
    QDeadlineTimer managed(SlowMs);
    while (!managed.hasExpired()) {
      if (runTool(env_, QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
              .contains(QLatin1String("window id")))
        return true;
      pause(100);
    }
    Why = QStringLiteral("openbox did not take over the screen");
    return false;
  }
  ~XSession() {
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

 private:
  QTemporaryDir dir_;
  QProcessEnvironment env_;
  std::unique_ptr<QProcess> server_, wm_;
};

// What a home's records hold on disk.
struct TOnDisk {
  std::vector<LogRecord> Log;
  GameStatRecord Stats;  // the player's Klondike record, as the file holds it
  std::optional<TSavedGame> Kept;
};

// A program run over a home, its error output read as it comes: the trace of its start
// and of every record write (ORV_TRACE_WRITES).
class ProgramRun {
 public:
  ProgramRun(const QProcessEnvironment& Env, const QString& Program, const QStringList& Args) {
    p_.setProcessEnvironment(Env);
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
  // Waits until one more record write than Count is traced, or the program ended.
  bool waitForWriteAfter(int Count) {
    QDeadlineTimer d(SlowMs);
    while (writes().size() <= std::size_t(Count) && running() && !d.hasExpired()) p_.waitForReadyRead(100);
    return writes().size() > std::size_t(Count);
  }
  bool waitForEnd() {
    const bool ended = p_.state() == QProcess::NotRunning || p_.waitForFinished(2 * SlowMs);
    read();
    return ended;
  }
  int exitCode() const { return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1; }
  QByteArray said() { read(); return err_; }
  // The record writes traced so far: the file names, in their order.
  std::vector<QString> writes() {
    read();
    std::vector<QString> out;
    static const QRegularExpression line(QStringLiteral("^orv-write (\\d+) (.*)$"),
                                         QRegularExpression::MultilineOption);
    for (auto m = line.globalMatch(QString::fromLocal8Bit(err_)); m.hasNext();)
      out.push_back(QFileInfo(m.next().captured(2)).fileName());
    return out;
  }

 private:
  void read() { err_ += p_.readAllStandardError(); }
  QProcess p_;
  QByteArray err_;
};

// The sequences, each played from the same records, step by step.
enum class Step {
  Deal,              // F2: a fresh Klondike
  FirstAction,       // Space turns the stock: the game starts, its loss written
  NewGame,           // F2 over the game on the board (no question): it is left
  OpenSavedGame,     // the Game menu's Open Game..., the saved game's path typed in its box
  Win,               // Space on a board whose every card is home: the check finds it won
  CloseWonBox,       // Esc on the won box
  Close,             // the window manager's close key
  AskToSave,         // the desktop's request to save at the end of its session
  EndSession,        // ... after which the session ends
  CallOff,           // ... or another program calls the end off
};

enum class KeptAtStart { Nothing, Started, Won };

struct TSequence {
  const char* Name;
  bool SaveOnExit;
  KeptAtStart Kept;       // the game the last close kept (asg.lpg), written as the program writes it
  bool SavedGameNamed;    // a saved game (a fresh deal, which does not count) named on the command line
  std::vector<Step> Steps;
  int Games;              // the counted games the sequence plays
};

void PrintTo(const TSequence& s, std::ostream* os) { *os << s.Name; }

// Whether the sequence opens the saved game, named at the start or by the Open command.
bool OpensSavedGame(const TSequence& s) {
  return s.SavedGameNamed || std::find(s.Steps.begin(), s.Steps.end(), Step::OpenSavedGame) != s.Steps.end();
}

class RecordsAfterAKill : public ::testing::TestWithParam<TSequence> {
 protected:
  static void SetUpTestSuite() { orvInitResources(); }

  void SetUp() override {
    program = QCoreApplication::applicationDirPath() + QStringLiteral("/orv");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (scripts/deps.sh --with-wm)";
    const std::vector<Step>& steps = GetParam().Steps;
    if (std::find(steps.begin(), steps.end(), Step::AskToSave) != steps.end()) {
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
  QString savedGame() const { return tmp.filePath(QStringLiteral("named.orv")); }

  // The records of the last run: a player (no first-run question), Klondike, games
  // counted (no hint button on the toolbar), no question at New Game or at the close;
  // then what the last close kept, written by the window as the program writes it.
  void makeTemplate(const QString& Home) {
    const TSequence& s = GetParam();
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
                .arg(s.SaveOnExit ? 1 : 0)
                .toLatin1());
    f.close();
    if (OpensSavedGame(s)) {
      ASSERT_TRUE(WriteDealtKlondike(savedGame()));
    }
    if (s.Kept != KeptAtStart::Nothing) keepAGame(Home, s.Kept == KeptAtStart::Won);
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
  // not yet found the win (a deal the steering wins, counted as a fresh deal is).
  void keepAGame(const QString& Home, bool Won) {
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
    ASSERT_TRUE(QFileInfo::exists(data(Home) + QStringLiteral("/asg.lpg"))) << "no game was kept";
  }

  // A fresh home holding what the template holds.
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
    return e;
  }

  QString xprop(const QString& Window, const QStringList& Properties) const {
    return runTool(x->env(), QStringLiteral("xprop"), QStringList{QStringLiteral("-id"), Window} + Properties);
  }
  bool viewable(const QString& Window) const {
    return runTool(x->env(), QStringLiteral("xwininfo"), {QStringLiteral("-id"), Window})
        .contains(QLatin1String("IsViewable"));
  }
  bool xdotool(const QStringList& Args) const {
    QProcess p;
    p.setProcessEnvironment(x->env());
    p.start(QStringLiteral("xdotool"), Args);
    return p.waitForFinished(SlowMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  }
  // The program's viewable windows: the main window is the normal one that belongs to
  // no other, a dialog (the won box) one that does.
  QString findWindow(ProgramRun& R, bool Dialog) const {
    QDeadlineTimer d(SlowMs);
    while (!d.hasExpired() && R.running()) {
      for (const QString& id : runTool(x->env(), QStringLiteral("xdotool"),
                                       {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(R.pid())})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString props = xprop(id, {QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("WM_TRANSIENT_FOR")});
        const bool belongs = props.contains(QLatin1String("window id # "));
        const char* type = Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL";
        if (belongs == Dialog && props.contains(QLatin1String(type)) && viewable(id))
          return id;
      }
      pause(100);
    }
    return {};
  }
  QString windowName(const QString& Window) const {
    return runTool(x->env(), QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), Window});
  }
  // A key to the window, once the window manager has made it the active one.
  bool key(const QString& Window, const char* Key) const {
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), Window}) &&
           xdotool({QStringLiteral("key"), QLatin1String(Key)});
  }

  // Plays Steps in a program over Home, ended after its Nth record write (0: never); the
  // writes it made. A step the program did not live to see is not tried. With CopyTo,
  // Home as it stands after the Nth write is copied to CopyTo/N, for every N.
  std::vector<QString> play(const QString& Home, const std::vector<Step>& Steps, int EndAfter,
                            const QStringList& Args, const QString& CopyTo = {}) {
    QProcessEnvironment e = envFor(Home);
    DesktopSessionManager& sm = DesktopSessionManager::Instance();
    const bool desktop = std::find(Steps.begin(), Steps.end(), Step::AskToSave) != Steps.end();
    if (desktop) {
      sm.Forget();
      e.insert(QStringLiteral("SESSION_MANAGER"), sm.Address());
    }
    if (EndAfter > 0) e.insert(QStringLiteral("ORV_END_AFTER_WRITE"), QString::number(EndAfter));
    if (!CopyTo.isEmpty()) e.insert(QStringLiteral("ORV_COPY_AFTER_WRITE"), Home + QLatin1Char('|') + CopyTo);
    ProgramRun r(e, program, Args);
    EXPECT_TRUE(r.waitFor("orv-trace deferred-startup") || r.waitForEnd()) << "the start-up did not finish";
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
      switch (s) {
        case Step::Deal: {
          EXPECT_TRUE(key(main, "F2") || r.waitForEnd());
          QDeadlineTimer d(SlowMs);
          while (r.running() && !windowName(main).contains(QLatin1String("[#")) && !d.hasExpired()) pause(50);
          break;
        }
        case Step::FirstAction:
        case Step::NewGame:
          // The first action writes the statistics, leaving a game the log.
          EXPECT_TRUE(key(main, s == Step::NewGame ? "F2" : "space") || r.waitForEnd());
          EXPECT_TRUE(r.waitForWriteAfter(before) || r.waitForEnd()) << "nothing was written";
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
          EXPECT_TRUE(r.waitForWriteAfter(before) || r.waitForEnd()) << "nothing was written";
          break;
        }
        case Step::Win:
          EXPECT_TRUE(key(main, "space") || r.waitForEnd());
          EXPECT_TRUE(!findWindow(r, true).isEmpty() || r.waitForEnd()) << "no won box came";
          break;
        case Step::CloseWonBox: {
          const QString box = findWindow(r, true);
          EXPECT_TRUE(key(box, "Escape") || r.waitForEnd());
          QDeadlineTimer d(SlowMs);
          while (r.running() && viewable(box) && !d.hasExpired()) pause(50);
          break;
        }
        case Step::Close:
          EXPECT_TRUE(key(main, "alt+F4") || r.waitForEnd());
          EXPECT_TRUE(r.waitForEnd()) << "the window did not close";
          break;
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
    EXPECT_EQ(r.exitCode(), EndAfter > 0 ? EndedByTheSeam : 0);
    return r.writes();
  }

  TOnDisk read(const QString& Home) const {
    TOnDisk d;
    d.Log = ReadLogRecords(LogFiles::InFolder(data(Home) + QLatin1Char('/'))).value_or(std::vector<LogRecord>{});
    MemorySettingsStore none;
    const TStatisticsLoad load = LoadStatistics(data(Home), none, TodayAsDays());
    EXPECT_FALSE(load.ReadError);
    if (!load.List.Players.empty()) d.Stats = load.List.Players.at(0).Records[Klondike];
    QFile f(data(Home) + QStringLiteral("/asg.lpg"));
    if (f.open(QIODevice::ReadOnly)) d.Kept = DecodeSavedGame(f.readAll());
    return d;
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
  ::testing::AssertionResult agree(const TOnDisk& d) const {
    std::map<std::uint32_t, int> seen;
    int lost = 0, won = 0;
    for (const LogRecord& l : d.Log) {
      if (++seen[l.DealNumber] > 1)
        return ::testing::AssertionFailure() << "deal " << l.DealNumber << " is logged twice";
      if (l.DealNumber == namedDeal) continue;  // it does not count
      (l.Result ? won : lost) += 1;
    }
    if (d.Stats.Lost + d.Stats.Won != GetParam().Games)
      return ::testing::AssertionFailure() << GetParam().Games << " games counted " << d.Stats.Lost + d.Stats.Won
                                           << " times";
    if (d.Stats.Lost < lost || d.Stats.Won < won)
      return ::testing::AssertionFailure() << "the log holds " << lost << " lost and " << won << " won, the statistics "
                                           << d.Stats.Lost << " and " << d.Stats.Won;
    if (d.Kept) return ::testing::AssertionFailure() << "a game is still kept";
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

  // The next start on what a run left: it reopens what it finds, the game it reopened is
  // left for a new deal, and the program is closed. Started as the player starts it.
  TOnDisk startAgain(const QString& Home) {
    ProgramRun r(envFor(Home), program, {});
    EXPECT_TRUE(r.waitFor("orv-trace deferred-startup")) << "the next start did not finish";
    const QString main = findWindow(r, false);
    EXPECT_TRUE(key(main, "F2"));
    EXPECT_TRUE(key(main, "alt+F4"));
    EXPECT_TRUE(r.waitForEnd()) << "the next start did not close";
    EXPECT_EQ(r.exitCode(), 0);
    return read(Home);
  }

  QTemporaryDir tmp;
  QString program;
  std::unique_ptr<XSession> x;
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

  // The whole sequence once, unbroken: its writes, and what it had left after each.
  copyHome(base, whole);
  const std::vector<QString> writes = play(whole, s.Steps, 0, args, stops);
  ASSERT_FALSE(HasFailure()) << "the sequence did not play through";
  ASSERT_GE(writes.size(), 2u);
  std::printf("%s\n", s.Name);
  // The copy is what a stop leaves: the program ended for real right after its first
  // write leaves the records the copy holds.
  {
    const QString ended = tmp.filePath(QStringLiteral("ended"));
    copyHome(base, ended);
    const std::vector<QString> made = play(ended, s.Steps, 1, args);
    ASSERT_EQ(made, std::vector<QString>(writes.begin(), writes.begin() + 1)) << "the writes differ from the unbroken run's";
    ASSERT_EQ(describe(read(ended)), describe(read(stops + QStringLiteral("/1"))))
        << "the end after the first write left other records than the copy";
  }

  // Each stop, then the next start. Two stops that leave the same records give the next
  // start the same to read: it is played once for them.
  std::map<QByteArray, std::string> started;
  for (int n = 1; n <= int(writes.size()) + 1; ++n) {
    const bool stopped = n <= int(writes.size());
    SCOPED_TRACE(stopped ? "stopped after write " + std::to_string(n) : std::string("not stopped"));
    const QString at = stopped ? stops + QLatin1Char('/') + QString::number(n) : whole;
    if (stopped) {
      ASSERT_TRUE(QFileInfo(data(at)).isDir()) << "nothing was left after write " << n;
      // As the desktop makes it: the user's alone.
      QFile::setPermissions(path(at, "runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const TOnDisk left = read(at);
    std::string& next = started[records(at)];
    if (next.empty()) {
      const TOnDisk after = startAgain(at);
      next = describe(after);
      EXPECT_TRUE(agree(after)) << "left: " << describe(left) << "; at the next start: " << next;
    }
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
    {"ASavedGameNamedAtTheStartLeavesTheKeptGame", true, KeptAtStart::Started, true, {Step::NewGame, Step::Close}, 1},
    // The opened game is left before the close: kept, it would count at the next start,
    // as every kept game does when reopened.
    {"ASavedGameOpenedOverAGameKeptAtACalledOffRequest", true, KeptAtStart::Nothing, false,
     {Step::Deal, Step::FirstAction, Step::AskToSave, Step::CallOff, Step::OpenSavedGame, Step::NewGame, Step::Close},
     1},
};

INSTANTIATE_TEST_SUITE_P(Sequences, RecordsAfterAKill, ::testing::ValuesIn(Sequences),
                         [](const ::testing::TestParamInfo<TSequence>& info) { return std::string(info.param.Name); });

}  // namespace records_after_a_kill
}  // namespace orv::test
