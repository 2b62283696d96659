// The program under a real X server and window manager (Xvfb and openbox), driven from
// outside as a player's desktop drives it: what only a window manager does (iconifying a
// window with the windows that belong to it, restoring it from a taskbar, closing it by
// its own key) is not seen on the offscreen platform. Skipped when the server, the
// manager or the X tools (xdotool, xprop, xwininfo) are not installed
// (scripts/deps.sh --with-wm installs them).
#include "platform/SettingsStore.h"
#include "session/SavedGames.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/WindowRec.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>

namespace orv::test {
namespace {

// The longest a step may take before a test gives up on it: the program, the X server
// and its tools may all run many times slower on a busy machine than on a quiet one.
constexpr int SlowMs = 60000;

// One X tool run to its end; its output, or an empty text when it failed.
QString runTool(const QProcessEnvironment& Env, const QString& Tool, const QStringList& Args, int Ms = SlowMs) {
  QProcess p;
  p.setProcessEnvironment(Env);
  p.start(Tool, Args);
  if (!p.waitForFinished(Ms) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    p.kill();
    p.waitForFinished(1000);
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput());
}

void pause(int Ms) {
  QDeadlineTimer d(Ms);
  while (!d.hasExpired()) QThread::msleep(20);
}

// An X server of its own, with openbox on it. The server picks a free display itself
// and names it once it takes connections: no display number is guessed, so neither a
// server the machine runs nor a test starting one at the same moment can be met.
class XSession {
 public:
  bool start(QString& Why) {
    if (!dir_.isValid()) {
      Why = QStringLiteral("no scratch folder");
      return false;
    }
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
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
    bool isNumber = false;
    const int number = said.trimmed().toInt(&isNumber);
    if (!said.contains('\n') || !isNumber) {
      Why = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(said);
      return false;
    }
    display_ = QStringLiteral(":%1").arg(number);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("DISPLAY"), display_);
    env_.insert(QStringLiteral("HOME"), dir_.path());
    env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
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
    for (auto* p : {wm_.get(), server_.get()})
      if (p && p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(3000)) {
          p->kill();
          p->waitForFinished(3000);
        }
      }
  }

  const QProcessEnvironment& env() const { return env_; }

 private:
  QTemporaryDir dir_;
  QString display_;
  QProcessEnvironment env_;
  std::unique_ptr<QProcess> server_, wm_;
};

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = QCoreApplication::applicationDirPath() + QStringLiteral("/orv");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop", "xwininfo"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (scripts/deps.sh --with-wm)";
    QString why;
    x = std::make_unique<XSession>();
    if (!x->start(why)) GTEST_SKIP() << why.toStdString();
    for (const char* d : {"home", "config", "data", "tmp", "runtime"}) QDir().mkpath(tmp.filePath(QLatin1String(d)));
    QFile::setPermissions(tmp.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env = x->env();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), tmp.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), tmp.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("ORV_DATA_DIR"), tmp.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("TMPDIR"), tmp.filePath(QStringLiteral("tmp")));
  }

  void TearDown() override {
    if (first && first->state() != QProcess::NotRunning) {
      first->kill();
      first->waitForFinished(5000);
    }
    first.reset();
    x.reset();
  }

  // The records and settings of the last run: a player (so no first-run question) and
  // these settings.
  void storeRecords(const char* Ini) {
    TPlayerList players;
    players.Players.push_back(NewPlayerStats(QStringLiteral("Ann"), 45000));
    ASSERT_TRUE(SaveStatistics(tmp.filePath(QStringLiteral("data/orvstat.dat")), players));
    const QString folder = tmp.filePath(QStringLiteral("config/Kestro Duziz"));
    QDir().mkpath(folder);
    QFile f(folder + QStringLiteral("/Duziz.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Ini);
  }
  // No tip at start, the toolbar floating at (300, 300).
  void storeFloatingToolbar() {
    storeRecords("[Duziz]\nTipShowAtStartup=0\nConfirm_On_Exit=0\n\n"
                 "[Toolbar2]\nRev=3\nVisible=1\nDockedTo=+\nLastDock=Dock1\nDockRow=0\nDockPos=0\n"
                 "FloatLeft=300\nFloatTop=300\nFloatRightX=0\n");
  }
  // Klondike, and the game kept at the close without asking.
  void storeKeptKlondike() {
    storeRecords("[Duziz]\nGame=108\nTipShowAtStartup=0\nConfirm_On_Exit=0\nSave_On_Exit=1\n");
  }

  std::unique_ptr<QProcess> launch(const QStringList& Extra = {}) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment e = env;
    for (const QString& kv : Extra) e.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p->setProcessEnvironment(e);
    p->setProgram(program);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start();
    EXPECT_TRUE(p->waitForStarted(SlowMs));
    return p;
  }

  QString xprop(const QString& Window, const QStringList& Properties) const {
    return runTool(env, QStringLiteral("xprop"), QStringList{QStringLiteral("-id"), Window} + Properties);
  }
  // "Normal", "Iconic", "Withdrawn", or empty while the window manager holds no state.
  QString wmState(const QString& Window) const {
    static const QRegularExpression re(QStringLiteral("window state: (\\w+)"));
    return re.match(xprop(Window, {QStringLiteral("WM_STATE")})).captured(1);
  }
  bool viewable(const QString& Window) const {
    return runTool(env, QStringLiteral("xwininfo"), {QStringLiteral("-id"), Window}).contains(QLatin1String("IsViewable"));
  }

  // The program's top-level windows by kind: the main window is the normal window that
  // belongs to no other, the floating toolbar the utility window.
  QString findWindow(qint64 Pid, const char* Type, int Ms = 2 * SlowMs) const {
    QDeadlineTimer d(Ms);
    while (!d.hasExpired()) {
      const QStringList ids =
          runTool(env, QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"), QString::number(Pid)})
              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      for (const QString& id : ids) {
        const QString props = xprop(id, {QStringLiteral("_NET_WM_WINDOW_TYPE"), QStringLiteral("WM_TRANSIENT_FOR"),
                                         QStringLiteral("WM_STATE")});
        if (props.contains(QLatin1String(Type)) && props.contains(QLatin1String("window state")) &&
            (qstrcmp(Type, "_NET_WM_WINDOW_TYPE_NORMAL") != 0 || !props.contains(QLatin1String("window id # "))))
          return id;
      }
      pause(200);
    }
    return {};
  }

  // Waits until the window is in State, then watches that it stays so for a while (a
  // window that comes back and is sent away again at once is not restored).
  ::testing::AssertionResult settlesIn(const QString& Window, const QString& State) const {
    QDeadlineTimer reach(SlowMs);
    QString now;
    while (!reach.hasExpired() && (now = wmState(Window)) != State) pause(100);
    if (now != State) return ::testing::AssertionFailure() << "the window is " << now.toStdString();
    QDeadlineTimer hold(2000);
    while (!hold.hasExpired()) {
      if ((now = wmState(Window)) != State)
        return ::testing::AssertionFailure() << "the window went " << State.toStdString() << " and then "
                                             << now.toStdString();
      pause(100);
    }
    return ::testing::AssertionSuccess();
  }

  bool xdotool(const QStringList& Args) const {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), Args);
    return p.waitForFinished(SlowMs) && p.exitCode() == 0;
  }

  // The program's viewable window named Name (a regular expression), or empty.
  QString findNamed(qint64 Pid, const QString& Name, int Ms = SlowMs) const {
    QDeadlineTimer d(Ms);
    while (!d.hasExpired()) {
      const QStringList ids = runTool(env, QStringLiteral("xdotool"),
                                      {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--pid"),
                                       QString::number(Pid),
                                       QStringLiteral("--name"), Name})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
      for (const QString& id : ids)
        if (viewable(id)) return id;
      pause(200);
    }
    return {};
  }
  // A number xwininfo tells of the window ("Width", "Absolute upper-left X"); -1 when
  // it tells none.
  int windowInfo(const QString& Window, const QString& What) const {
    const QRegularExpression re(QRegularExpression::escape(What) + QStringLiteral(":\\s+(-?\\d+)"));
    const QRegularExpressionMatch m =
        re.match(runTool(env, QStringLiteral("xwininfo"), {QStringLiteral("-id"), Window}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  }

  QTemporaryDir tmp;
  QString program;
  QProcessEnvironment env;
  std::unique_ptr<XSession> x;
  std::unique_ptr<QProcess> first;
};

// With the toolbar floating, a minimised window comes back by a taskbar click and by a
// second start of the program, and the toolbar comes back with it.
TEST_F(WindowManagerTest, AMinimisedWindowComesBackWithItsFloatingToolbar) {
  storeFloatingToolbar();
  first = launch();
  const QString main = findWindow(first->processId(), "_NET_WM_WINDOW_TYPE_NORMAL");
  const QString bar = findWindow(first->processId(), "_NET_WM_WINDOW_TYPE_UTILITY");
  ASSERT_FALSE(main.isEmpty()) << "no main window appeared";
  ASSERT_FALSE(bar.isEmpty()) << "no floating toolbar appeared";
  ASSERT_TRUE(settlesIn(main, QStringLiteral("Normal")));
  ASSERT_TRUE(viewable(bar));

  struct Way {
    const char* name;
    std::function<void()> restore;
  };
  const Way ways[] = {
      {"a taskbar click", [&] { xdotool({QStringLiteral("windowactivate"), main}); }},
      {"a second start",
       [&] {
         auto second = launch();
         EXPECT_TRUE(second->waitForFinished(2 * SlowMs));
         EXPECT_EQ(second->exitCode(), 0);
       }},
      {"a taskbar click again", [&] { xdotool({QStringLiteral("windowactivate"), main}); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(xdotool({QStringLiteral("windowminimize"), main}));
    ASSERT_TRUE(settlesIn(main, QStringLiteral("Iconic")));
    EXPECT_FALSE(viewable(bar)) << "the floating toolbar goes with its window";
    w.restore();
    EXPECT_TRUE(settlesIn(main, QStringLiteral("Normal")));
    EXPECT_TRUE(viewable(main));
    EXPECT_TRUE(viewable(bar)) << "the floating toolbar comes back with its window";
    ASSERT_EQ(first->state(), QProcess::Running);
  }
}

// Closed by the window manager's key (Alt+F4) while paused, the game kept for the next
// start has only its playing time: the pause is not counted.
TEST_F(WindowManagerTest, ClosingByTheWindowManagerWhilePausedKeepsNoPauseAsPlayedTime) {
  storeKeptKlondike();
  first = launch({QStringLiteral("ORV_RUN_AT_START=New Game")});
  const QString main = findWindow(first->processId(), "_NET_WM_WINDOW_TYPE_NORMAL");
  ASSERT_FALSE(main.isEmpty()) << "no main window appeared";
  QDeadlineTimer dealt(2 * SlowMs);
  while (!dealt.hasExpired() &&
         !runTool(env, QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), main}).contains(QLatin1String("[#")))
    pause(100);
  ASSERT_FALSE(dealt.hasExpired()) << "no game was dealt";
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main}));
  // Space turns the stock (the first move), Ctrl+P pauses.
  // The keys are read in turn, and a move runs to its end before the next key is read.
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("space")}));
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+p")}));
  QElapsedTimer paused;
  paused.start();
  pause(6000);
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
  const qint64 pauseMs = paused.elapsed();
  ASSERT_TRUE(first->waitForFinished(2 * SlowMs)) << "the window did not close";
  QFile kept(tmp.filePath(QStringLiteral("data/asg.lpg")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "no game was kept";
  const std::optional<TSavedGame> game = DecodeSavedGame(kept.readAll());
  ASSERT_TRUE(game.has_value());
  const double playedMs = (game->Header.SavedAt - game->Header.StartTime) * 86400000.0;
  EXPECT_LT(playedMs, pauseMs / 2.0) << "played " << playedMs << " ms, paused " << pauseMs << " ms";
}

// A double click on the caption while Restart's question of a logged deal (another
// game's) is open maximises the window under the question. The window still shows the
// game on the board: its normal size goes into that game's record, and answered No,
// the logged game keeps its own. The maximise stored the left game's size in the
// logged game's record, so that game later opened at it.
TEST_F(WindowManagerTest, ACaptionDoubleClickUnderAChoosingQuestionKeepsTheSizeForTheGameOnTheBoard) {
  storeRecords("[Duziz]\nGame=108\nTipShowAtStartup=0\nConfirm_On_Exit=0\nSave_On_Exit=0\nConfirm_New_Game=1\n"
               "RunMaximized=0\n");
  constexpr int Logged = 2;
  LogRecord logged;
  logged.PlayerName = QStringLiteral("Ann");
  logged.GameNumber = Logged;
  logged.DealNumber = 77;
  logged.StartTime = 45000;
  ASSERT_TRUE(AppendLogRecord(LogFiles::InFolder(tmp.filePath(QStringLiteral("data"))), logged));
  first = launch({QStringLiteral("ORV_RUN_AT_START=New Game")});
  const QString main = findWindow(first->processId(), "_NET_WM_WINDOW_TYPE_NORMAL");
  ASSERT_FALSE(main.isEmpty()) << "no main window appeared";
  QDeadlineTimer dealt(2 * SlowMs);
  while (!dealt.hasExpired() &&
         !runTool(env, QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), main}).contains(QLatin1String("[#")))
    pause(100);
  ASSERT_FALSE(dealt.hasExpired()) << "no game was dealt";
  // The player sizes the window and makes the first move (Space turns the stock).
  ASSERT_TRUE(xdotool({QStringLiteral("windowsize"), main, QStringLiteral("900"), QStringLiteral("700")}));
  QDeadlineTimer sized(SlowMs);
  while (!sized.hasExpired() && (windowInfo(main, QStringLiteral("Width")) != 900 ||
                                 windowInfo(main, QStringLiteral("Height")) != 700))
    pause(100);
  ASSERT_FALSE(sized.hasExpired()) << "the window was not sized";
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main}));
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("space")}));
  // The log (F4), its one record replayed: Restart's question asks over the game.
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("F4")}));
  const QString log = findNamed(first->processId(), QStringLiteral("^Log for player"));
  ASSERT_FALSE(log.isEmpty()) << "the log did not open";
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), log}));
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("alt+r")}));
  const QString question = findNamed(first->processId(), QStringLiteral("^Confirm$"));
  ASSERT_FALSE(question.isEmpty()) << "Restart's question did not open";
  // A double click on the main window's caption, away from its buttons.
  static const QRegularExpression extents(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"));
  const QRegularExpressionMatch frame = extents.match(xprop(main, {QStringLiteral("_NET_FRAME_EXTENTS")}));
  ASSERT_TRUE(frame.hasMatch()) << "the window manager names no frame";
  const int top = frame.captured(3).toInt();
  ASSERT_GT(top, 4) << "the frame has no caption";
  const int x = windowInfo(main, QStringLiteral("Absolute upper-left X")) + 200;
  const int y = windowInfo(main, QStringLiteral("Absolute upper-left Y")) - top / 2;
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
  QDeadlineTimer maximised(SlowMs);
  while (!maximised.hasExpired() &&
         !xprop(main, {QStringLiteral("_NET_WM_STATE")}).contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")))
    pause(100);
  ASSERT_FALSE(maximised.hasExpired()) << "the window was not maximised under the question";
  ASSERT_TRUE(viewable(question)) << "the question went with the double click";
  // No, then the program is closed by the window manager's key.
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), question}));
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("alt+n")}));
  QDeadlineTimer answered(SlowMs);
  while (!answered.hasExpired() && viewable(question)) pause(100);
  ASSERT_FALSE(answered.hasExpired()) << "the question stayed";
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main}));
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
  ASSERT_TRUE(first->waitForFinished(2 * SlowMs)) << "the window did not close";
  auto settings = openIniSettingsStore(tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")));
  const TGameWindowOptions stored = LoadGameWindowOptions(*settings);
  EXPECT_EQ(stored[Logged], DefaultGameWindowOptions()[Logged]) << "the logged game took another game's window";
  EXPECT_EQ(stored[108].Width, 900);
  EXPECT_EQ(stored[108].Height, 700);
  EXPECT_EQ(settings->readInteger(QStringLiteral("Duziz"), QStringLiteral("Game"), 0), 108);
}

}  // namespace
}  // namespace orv::test
