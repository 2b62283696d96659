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

#include <algorithm>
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
  bool start(QString& Why, const QString& Screen = QStringLiteral("1280x1024")) {
    if (!dir_.isValid()) {
      Why = QStringLiteral("no scratch folder");
      return false;
    }
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), Screen + QStringLiteral("x24"), QStringLiteral("-nolisten"),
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

  // The X server again, with a screen of Size ("800x600") and openbox on it.
  ::testing::AssertionResult screenOf(const QString& Size) {
    x.reset();
    x = std::make_unique<XSession>();
    QString why;
    if (!x->start(why, Size)) return ::testing::AssertionFailure() << why.toStdString();
    env.insert(QStringLiteral("DISPLAY"), x->env().value(QStringLiteral("DISPLAY")));
    return ::testing::AssertionSuccess();
  }
  // Where the X server has Window, on the screen; an empty rectangle when it cannot
  // tell.
  QRect onScreen(const QString& Window) const {
    const QString info = runTool(env, QStringLiteral("xwininfo"), {QStringLiteral("-id"), Window});
    auto number = [&info](const char* What) {
      const QRegularExpression re(QRegularExpression::escape(QLatin1String(What)) + QStringLiteral(":\\s+(-?\\d+)"));
      const QRegularExpressionMatch m = re.match(info);
      return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    const auto x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
    const auto w = number("Width"), h = number("Height");
    if (!x || !y || !w || !h) return {};
    return QRect(*x, *y, *w, *h);
  }
  // The window manager's frame round Window, as the X server has it: the window's
  // ancestor that is a child of the root window.
  QRect frameOf(const QString& Window) const {
    static const QRegularExpression parent(QStringLiteral("Parent window id: (0x[0-9a-f]+)"));
    static const QRegularExpression root(QStringLiteral("Root window id: (0x[0-9a-f]+)"));
    QString w = Window;
    for (int depth = 0; depth < 10; ++depth) {
      const QString tree = runTool(env, QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), w});
      const QString up = parent.match(tree).captured(1);
      const QString top = root.match(tree).captured(1);
      if (up.isEmpty() || top.isEmpty()) return {};
      if (up == top) return onScreen(w);
      w = up;
    }
    return {};
  }
  // Waits until Holds is true of the window's frame and client area, then watches that
  // it stays so for a while: a window placed again just after is not where it was put.
  ::testing::AssertionResult staysSo(const QString& Window,
                                     const std::function<bool(const QRect& Frame, const QRect& Client)>& Holds) const {
    QRect frame, client;
    auto now = [&] {
      frame = frameOf(Window);
      client = onScreen(Window);
      return frame.isValid() && client.isValid() && Holds(frame, client);
    };
    auto seen = [&] {
      return ::testing::Message() << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                  << frame.height() << ", client area " << client.x() << "," << client.y() << " "
                                  << client.width() << "x" << client.height();
    };
    QDeadlineTimer reach(SlowMs);
    while (!now()) {
      if (reach.hasExpired()) return ::testing::AssertionFailure() << "never so: " << seen();
      pause(100);
    }
    QDeadlineTimer hold(2000);
    while (!hold.hasExpired()) {
      if (!now()) return ::testing::AssertionFailure() << "so, and then: " << seen();
      pause(100);
    }
    return ::testing::AssertionSuccess();
  }
  bool waitForDeal(const QString& Window) const {
    QDeadlineTimer dealt(2 * SlowMs);
    while (!dealt.hasExpired()) {
      if (runTool(env, QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), Window}).contains(QLatin1String("[#")))
        return true;
      pause(100);
    }
    return false;
  }
  // The window maximised, or restored from maximised, by a double click on its caption.
  ::testing::AssertionResult toggleMaximised(const QString& Window) const {
    const bool was = xprop(Window, {QStringLiteral("_NET_WM_STATE")}).contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"));
    const QRect frame = frameOf(Window), client = onScreen(Window);
    if (!frame.isValid() || !client.isValid() || client.top() - frame.top() < 4)
      return ::testing::AssertionFailure() << "the window has no caption";
    const int y = (frame.top() + client.top()) / 2;
    if (!xdotool({QStringLiteral("mousemove"), QString::number(frame.left() + 200), QString::number(y)}) ||
        !xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                  QStringLiteral("80"), QStringLiteral("1")}))
      return ::testing::AssertionFailure() << "the double click was not sent";
    QDeadlineTimer d(SlowMs);
    while (!d.hasExpired()) {
      if (xprop(Window, {QStringLiteral("_NET_WM_STATE")}).contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) != was)
        return ::testing::AssertionSuccess();
      pause(100);
    }
    return ::testing::AssertionFailure() << (was ? "not restored" : "not maximised");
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

enum class Way {
  Start,                // the program started
  DealBeforeFramed,     // a deal run at once, before the window manager framed the window
  Deal,                 // New Game by its key in the framed window
  RandomGame,           // Random Game by its key: the chosen game's stored place
  MaximiseAndRestore,   // dealt, then maximised and restored by the caption
  StartMaximisedRestore,
  MovedClosedStarted,   // dragged by its caption, closed, and started again
};
struct PlaceRow {
  const char* Id;    // the case's name
  const char* Name;  // what the case does
  const char* Screen;
  int Game;
  Way How;
  QPoint Stored;  // every game's stored place
  const char* Settings;
};
const PlaceRow placeRows[] = {
    {"Start", "the start", "1280x1024", 108, Way::Start, {4, 4}, ""},
    {"StartAboveLeft", "the start, stored above and left of the screen", "1280x1024", 108, Way::Start, {-60, -40}, ""},
    {"StartPastRightAndBottom", "the start, stored past the right and the bottom", "1280x1024", 108, Way::Start, {1200, 1000}, ""},
    {"RandomGameAtItsPlace", "a random game at its stored place", "1280x1024", 108, Way::RandomGame, {150, 100}, "SaveWindowPosition=1\n"},
    {"StartedMaximisedRestored", "started maximised and restored", "1280x1024", 108, Way::StartMaximisedRestore, {100, 80},
     "SaveWindowPosition=1\nRunMaximized=1\n"},
    {"MovedClosedStarted", "moved by its caption, closed and started again", "1280x1024", 108, Way::MovedClosedStarted, {4, 4}, ""},
    {"Game139Restored", "game 139 dealt high, maximised and restored", "1280x1024", 139, Way::MaximiseAndRestore, {4, 4}, ""},
    {"Game327Restored", "game 327 dealt wide, maximised and restored", "1280x1024", 327, Way::MaximiseAndRestore, {4, 4}, ""},
    {"DealBeforeFramed", "a deal before the window is framed, grown to the screen's width", "800x600", 389, Way::DealBeforeFramed,
     {4, 4}, ""},
    {"DealGrownToTheWidth", "a deal grown to the screen's width", "800x600", 389, Way::Deal, {4, 4}, ""},
    {"DealGrownPastTheBottom", "a deal grown past the bottom of the screen", "800x600", 389, Way::Deal, {4, 300}, ""},
    {"HeapRestored", "Heap dealt wide, maximised and restored", "800x600", 389, Way::MaximiseAndRestore, {4, 4}, ""},
    {"Game312RestoredPlaceStored", "game 312 dealt high, maximised and restored, the place stored too", "800x600", 312, Way::MaximiseAndRestore, {4, 4},
     "SaveWindowPosition=1\n"},
    {"SpiderTwoSuitRestored", "Spider Two Suit dealt wide, maximised and restored", "800x600", 301, Way::MaximiseAndRestore, {4, 4}, ""},
    {"Game181Restored", "game 181 dealt wide, maximised and restored", "800x600", 181, Way::MaximiseAndRestore, {4, 4}, ""},
    {"Game338Restored", "game 338 dealt wide, maximised and restored", "800x600", 338, Way::MaximiseAndRestore, {4, 4}, ""},
    {"Game327RestoredSmall", "game 327 dealt wide, maximised and restored", "800x600", 327, Way::MaximiseAndRestore, {4, 4}, ""},
    {"Game47Restored", "game 47 dealt high, maximised and restored", "800x600", 47, Way::MaximiseAndRestore, {4, 4}, ""},
};

class FramePlacement : public WindowManagerTest, public ::testing::WithParamInterface<PlaceRow> {};

// A stored Top and Left are the frame's, as the window manager draws it round the
// window: every way the program places its window puts the frame there, on the screen
// (moved onto it by as little as needed), and a place stored is where the frame was, so
// that storing and placing again never moves the window. The program placed the client
// area there, the caption 20 pixels above it (above the screen at the default place,
// where it could not be taken to drag the window back). A restore from maximised brings
// back the frame and the size the window had: the window manager tells the state
// before the frame and the size come back, and the size asked for meanwhile made the
// window 2 pixels wider or 6 higher than it was dealt, and moved it up; and the restore
// grew the window for the layout as automatic play had left it since the deal (a pile
// stepped out), not as it was dealt. Each game the restore grew is a row.
TEST_P(FramePlacement, TheFrameLiesWhereTheWindowIsPlaced) {
  const PlaceRow& row = GetParam();
  SCOPED_TRACE(row.Name);
  const QString screen = QLatin1String(row.Screen);
  if (screen != QLatin1String("1280x1024")) {
    ASSERT_TRUE(screenOf(screen));
  }
  const QSize area(screen.section(QLatin1Char('x'), 0, 0).toInt(), screen.section(QLatin1Char('x'), 1, 1).toInt());
  const QByteArray ini = "[Duziz]\nTipShowAtStartup=0\nConfirm_On_Exit=0\nConfirm_New_Game=0\nRunMaximized=0\n" +
                         QByteArray("Game=") + QByteArray::number(row.Game) + "\n" + row.Settings;
  storeRecords(ini.constData());
  {
    auto settings = openIniSettingsStore(tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")));
    TGameWindowOptions places = DefaultGameWindowOptions();
    for (TGameWindowRec& r : places) {
      r.Left = static_cast<std::int16_t>(row.Stored.x());
      r.Top = static_cast<std::int16_t>(row.Stored.y());
    }
    SaveGameWindowOptions(*settings, places);
    ASSERT_TRUE(settings->flush());
  }
  QPoint place = row.Stored;
  // The frame lies at the place, moved onto the screen by as little as needed.
  auto atPlace = [&place, area](const QRect& Frame, const QRect&) {
    return Frame.width() <= area.width() && Frame.height() <= area.height() &&
           Frame.topLeft() == QPoint(std::clamp(place.x(), 0, area.width() - Frame.width()),
                                     std::clamp(place.y(), 0, area.height() - Frame.height()));
  };
  first = launch(row.How == Way::DealBeforeFramed ? QStringList{QStringLiteral("ORV_RUN_AT_START=New Game")}
                                                   : QStringList{});
  const QString main = findWindow(first->processId(), "_NET_WM_WINDOW_TYPE_NORMAL");
  ASSERT_FALSE(main.isEmpty()) << "no main window appeared";
  ASSERT_TRUE(settlesIn(main, QStringLiteral("Normal")));
  auto key = [&](const char* Key) {
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main}) &&
           xdotool({QStringLiteral("key"), QLatin1String(Key)});
  };
  switch (row.How) {
    case Way::Start:
      break;
    case Way::DealBeforeFramed:
      ASSERT_TRUE(waitForDeal(main)) << "no game was dealt";
      break;
    case Way::Deal:
    case Way::MaximiseAndRestore:
      ASSERT_TRUE(key("F2"));
      ASSERT_TRUE(waitForDeal(main)) << "no game was dealt";
      break;
    case Way::RandomGame:
      ASSERT_TRUE(key("shift+F2"));
      ASSERT_TRUE(waitForDeal(main)) << "no game was dealt";
      break;
    case Way::StartMaximisedRestore:
      ASSERT_TRUE(xprop(main, {QStringLiteral("_NET_WM_STATE")}).contains(QLatin1String("MAXIMIZED_VERT")));
      ASSERT_TRUE(toggleMaximised(main));
      break;
    case Way::MovedClosedStarted: {
      ASSERT_TRUE(staysSo(main, atPlace));
      const QRect frame = frameOf(main), client = onScreen(main);
      const QPoint grip(frame.left() + 200, (frame.top() + client.top()) / 2);
      const QPoint by(296, 196);
      ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y())}));
      ASSERT_TRUE(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
      for (int step = 1; step <= 4; ++step)
        ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(grip.x() + by.x() * step / 4),
                             QString::number(grip.y() + by.y() * step / 4)}));
      ASSERT_TRUE(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
      place = frame.topLeft() + by;
      ASSERT_TRUE(staysSo(main, atPlace)) << "the drag did not move the window";
      ASSERT_TRUE(key("alt+F4"));
      ASSERT_TRUE(first->waitForFinished(2 * SlowMs)) << "the window did not close";
      auto settings = openIniSettingsStore(tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")));
      const TGameWindowRec stored = LoadGameWindowOptions(*settings)[static_cast<size_t>(row.Game)];
      EXPECT_EQ(QPoint(stored.Left, stored.Top), place) << "the stored place is not the frame's";
      first = launch();
      const QString again = findWindow(first->processId(), "_NET_WM_WINDOW_TYPE_NORMAL");
      ASSERT_FALSE(again.isEmpty()) << "no main window appeared the second time";
      EXPECT_TRUE(staysSo(again, atPlace));
      break;
    }
  }
  if (row.How != Way::MovedClosedStarted) {
    EXPECT_TRUE(staysSo(main, atPlace));
  }
  if (row.How == Way::MaximiseAndRestore) {
    const QRect frame = frameOf(main), client = onScreen(main);
    ASSERT_TRUE(toggleMaximised(main));
    ASSERT_TRUE(toggleMaximised(main));
    EXPECT_TRUE(staysSo(main, [&](const QRect& Frame, const QRect& Client) {
      return Frame == frame && Client == client;
    })) << "dealt: frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, FramePlacement, ::testing::ValuesIn(placeRows),
                         [](const ::testing::TestParamInfo<PlaceRow>& Info) { return std::string(Info.param.Id); });

}  // namespace
}  // namespace orv::test
