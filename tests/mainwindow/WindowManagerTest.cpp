// The program under a real X server and window manager (Xvfb, and openbox or icewm),
// driven from outside as a player's desktop drives it: what only a window manager does (iconifying a
// window with the windows that belong to it, restoring it from a taskbar, closing it by
// its own key) is not seen on the offscreen platform. What the screen shows is read from
// the server's own copy of it; what the server has of the windows is asked over a
// connection of the test's own (XWindows.h). Skipped when the server, the manager,
// xdotool or libxcb are not installed (scripts/deps.sh --with-wm installs them).
// The window managers tell a change of a window's state in different orders: openbox
// sets the state first and then moves and sizes the window, icewm the other way round;
// the window's own tests run under both.
#include "MainWindowHome.h"
#include "OrvResources.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainMenus.h"
#include "platform/SettingsStore.h"
#include "platform/Timer.h"
#include "session/PlayCommands.h"
#include "session/SavedGames.h"
#include "session/records/LogProc.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"
#include "session/records/WindowRec.h"
#include "tests/mainwindow/XWindows.h"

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
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace orv::test {
namespace {

// The longest a step may take before a test gives up on it: the program, the X server
// and its tools may all run many times slower on a busy machine than on a quiet one.
constexpr int SlowMs = 60000;

void pause(int Ms) {
  QDeadlineTimer d(Ms);
  while (!d.hasExpired()) QThread::msleep(20);
}

// The screen as the X server keeps it in its file (the X window dump format: a header of
// big-endian 32-bit fields, the colour map, then the pixels in the server's byte order).
class ScreenFile {
 public:
  explicit ScreenFile(const QString& Path) : file_(Path) {}
  bool open() {
    if (!file_.open(QIODevice::ReadOnly)) return false;
    data_ = file_.map(0, file_.size());
    if (!data_ || file_.size() < 100) return false;
    auto field = [this](int i) { return qFromBigEndian<quint32>(data_ + 4 * i); };
    const quint32 headerSize = field(0), bitsPerPixel = field(11), colours = field(19);
    width_ = static_cast<int>(field(4));
    height_ = static_cast<int>(field(5));
    lsbFirst_ = field(7) == 0;
    bytesPerLine_ = static_cast<int>(field(12));
    pixels_ = data_ + headerSize + 12 * colours;
    return bitsPerPixel == 32 && pixels_ + qint64(bytesPerLine_) * height_ <= data_ + file_.size();
  }
  // A card's face is the only pure white the program draws in blocks of some size.
  bool white(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= width_ || Y >= height_) return false;
    const uchar* p = pixels_ + qint64(Y) * bytesPerLine_ + 4 * X;
    const quint32 v = lsbFirst_ ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    return (v & 0xFFFFFF) == 0xFFFFFF;
  }
  // The share of white in a rectangle.
  double whiteShare(const QRect& R) const {
    int n = 0, w = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x, ++n) w += white(x, y);
    return n ? double(w) / n : 0;
  }

 private:
  QFile file_;
  uchar* data_ = nullptr;
  const uchar* pixels_ = nullptr;
  int width_ = 0, height_ = 0, bytesPerLine_ = 0;
  bool lsbFirst_ = true;
};

// FreeCell as a player knows it: eight columns built down in alternate colours, four
// cells of one card, four foundations built up in suit from the ace. A card is
// 16 x suit + rank (suits 1 and 4 are black); 0 is no card.
struct CellBoard {
  std::array<std::string, 8> Columns;  // bottom card first, a card a character
  std::array<int, 4> Cells{};
  std::array<int, 4> Homes{};  // each foundation's top card

  static int suit(int Card) { return Card / 16; }
  static int rank(int Card) { return Card % 16; }
  static bool red(int Card) { return suit(Card) == 2 || suit(Card) == 3; }
  static bool buildsOn(int Card, int Below) { return rank(Below) == rank(Card) + 1 && red(Card) != red(Below); }
  int homed() const {
    int n = 0;
    for (int h : Homes) n += rank(h);
    return n;
  }
  // How far a suit is built home.
  int homedOf(int Suit) const {
    for (int h : Homes)
      if (h && suit(h) == Suit) return rank(h);
    return 0;
  }
  // The foundation a card goes to, or -1: its suit's, or the first empty one for an ace.
  int homeFor(int Card) const {
    for (int i = 0; i < 4; ++i)
      if (Homes[static_cast<size_t>(i)] && suit(Homes[static_cast<size_t>(i)]) == suit(Card))
        return rank(Homes[static_cast<size_t>(i)]) + 1 == rank(Card) ? i : -1;
    if (rank(Card) != 1) return -1;
    for (int i = 0; i < 4; ++i)
      if (!Homes[static_cast<size_t>(i)]) return i;
    return -1;
  }
  // The same position whatever the order of the columns and of the cells.
  std::string key() const {
    std::array<int, 4> cells = Cells;
    std::sort(cells.begin(), cells.end());
    std::array<std::string, 8> columns = Columns;
    std::sort(columns.begin(), columns.end());
    std::string k;
    for (int c : cells) k += static_cast<char>(c);
    for (int s = 1; s <= 4; ++s) k += static_cast<char>(homedOf(s));
    for (const std::string& c : columns) (k += c) += '|';
    return k;
  }
};

// A move of one card: from a column (0..7) or a cell (8..11), to a column, a cell or a
// foundation (12..15).
struct CellMove {
  int From, To;
};

// The one card on top of a pile of the board (0 when none).
int topOf(const CellBoard& B, int Pile) {
  if (Pile < 8) return B.Columns[static_cast<size_t>(Pile)].empty() ? 0 : B.Columns[static_cast<size_t>(Pile)].back();
  if (Pile < 12) return B.Cells[static_cast<size_t>(Pile - 8)];
  return B.Homes[static_cast<size_t>(Pile - 12)];
}

void place(CellBoard& B, const CellMove& M) {
  const int card = topOf(B, M.From);
  if (M.From < 8) B.Columns[static_cast<size_t>(M.From)].pop_back();
  else B.Cells[static_cast<size_t>(M.From - 8)] = 0;
  if (M.To < 8) B.Columns[static_cast<size_t>(M.To)].push_back(static_cast<char>(card));
  else if (M.To < 12) B.Cells[static_cast<size_t>(M.To - 8)] = card;
  else B.Homes[static_cast<size_t>(M.To - 12)] = card;
}

// A player's move, and what the game then does by itself, Autoplay off or on: an ace
// uncovered goes to the first empty foundation (the columns looked at first, then the
// cells, one ace a pass).
void play(CellBoard& B, const CellMove& M) {
  place(B, M);
  for (bool moved = true; moved;) {
    moved = false;
    for (int from = 0; from < 12 && !moved; ++from)
      if (const int card = topOf(B, from); card && CellBoard::rank(card) == 1)
        if (const int h = B.homeFor(card); h >= 0) {
          place(B, {from, 12 + h});
          moved = true;
        }
  }
}

// The moves of one card a player can make. A card that continues the run below it
// is not moved to an empty column: the game would ask whether the run goes with it.
std::vector<CellMove> movesOf(const CellBoard& B) {
  std::vector<CellMove> out;
  for (int from = 0; from < 12; ++from) {
    const int card = topOf(B, from);
    if (!card) continue;
    if (const int h = B.homeFor(card); h >= 0) out.push_back({from, 12 + h});
    const std::string* own = from < 8 ? &B.Columns[static_cast<size_t>(from)] : nullptr;
    const bool inRun = own && own->size() >= 2 && CellBoard::buildsOn(card, (*own)[own->size() - 2]);
    bool emptyTried = false;
    for (int to = 0; to < 8; ++to) {
      if (to == from) continue;
      const std::string& c = B.Columns[static_cast<size_t>(to)];
      if (c.empty()) {
        if (emptyTried || inRun || (own && own->size() == 1)) continue;
        emptyTried = true;
        out.push_back({from, to});
      } else if (CellBoard::buildsOn(card, c.back())) {
        out.push_back({from, to});
      }
    }
    if (own)
      for (int i = 0; i < 4; ++i)
        if (!B.Cells[static_cast<size_t>(i)]) {
          out.push_back({from, 8 + i});
          break;
        }
  }
  return out;
}

// A card that may go home at once, as no card of the other colour could still want to
// be built on it.
bool safeHome(const CellBoard& B, int Card) {
  if (B.homeFor(Card) < 0) return false;
  const int r = CellBoard::rank(Card);
  if (r <= 2) return true;
  const bool red = CellBoard::red(Card);
  for (int s = 1; s <= 4; ++s)
    if (CellBoard::red(16 * s + 1) != red && B.homedOf(s) < r - 1) return false;
  return true;
}

// How far the board is from won, as the search weighs it: twice the cards still out,
// each card lying over a lower one of its column (to be moved before that one goes home)
// and over the next card a foundation wants, each cell taken, less each empty column.
int distance(const CellBoard& B) {
  int d = 2 * (52 - B.homed());
  for (const std::string& c : B.Columns) {
    if (c.empty()) --d;
    int lowest = 14;
    for (const char card : c) {
      const int r = CellBoard::rank(card);
      if (r > lowest) ++d;
      lowest = std::min(lowest, r);
    }
  }
  for (int s = 1; s <= 4; ++s) {
    const int next = 16 * s + B.homedOf(s) + 1;
    for (const std::string& c : B.Columns)
      for (size_t i = 0; i < c.size(); ++i)
        if (c[i] == next) d += static_cast<int>(c.size() - 1 - i);
  }
  for (int c : B.Cells) d += c ? 1 : 0;
  return d;
}

// A solution by a best-first search over single-card moves, the safe moves home made
// at once; empty when none was found within the search's bound.
std::vector<CellMove> solve(const CellBoard& Start) {
  struct Node {
    CellBoard Board;
    int Parent;
    std::vector<CellMove> Moves;  // from the parent: the move and the safe moves home after it
  };
  auto homeSafely = [](CellBoard& B, std::vector<CellMove>& Moves) {
    for (bool moved = true; moved;) {
      moved = false;
      for (int from = 0; from < 12 && !moved; ++from)
        if (const int card = topOf(B, from); card && safeHome(B, card)) {
          const CellMove m{from, 12 + B.homeFor(card)};
          play(B, m);
          Moves.push_back(m);
          moved = true;
        }
    }
  };
  Node root{Start, -1, {}};
  homeSafely(root.Board, root.Moves);
  std::vector<Node> nodes{root};
  using Entry = std::pair<int, int>;  // distance, node
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  std::unordered_set<std::string> seen{root.Board.key()};
  open.push({distance(root.Board), 0});
  while (!open.empty() && nodes.size() < 300000) {
    const int at = open.top().second;
    open.pop();
    if (nodes[static_cast<size_t>(at)].Board.homed() == 52) {
      std::vector<CellMove> path;
      for (int n = at; n >= 0; n = nodes[static_cast<size_t>(n)].Parent)
        path.insert(path.begin(), nodes[static_cast<size_t>(n)].Moves.begin(), nodes[static_cast<size_t>(n)].Moves.end());
      return path;
    }
    for (const CellMove& m : movesOf(nodes[static_cast<size_t>(at)].Board)) {
      Node next{nodes[static_cast<size_t>(at)].Board, at, {m}};
      play(next.Board, m);
      homeSafely(next.Board, next.Moves);
      if (!seen.insert(next.Board.key()).second) continue;
      open.push({distance(next.Board), static_cast<int>(nodes.size())});
      nodes.push_back(std::move(next));
    }
  }
  return {};
}

// An X server of its own, with a window manager on it (openbox or icewm). The server
// picks a free display itself and names it once it takes connections: no display number
// is guessed, so neither a server the machine runs nor a test starting one at the same
// moment can be met.
class XSession {
 public:
  // A window manager that has not taken over the screen within the wait is seldom met
  // (a busy machine): its server and it are ended and a fresh pair is started once
  // more. What each said and how it ended is told when neither took over.
  bool start(QString& Why, const QString& Screen, const QString& Manager) {
    screen_ = Screen;
    manager_ = Manager;
    if (!dir_.isValid()) {
      Why = QStringLiteral("no scratch folder");
      return false;
    }
    QStringList tries;
    for (int attempt = 0; attempt < 2; ++attempt) {
      QString why;
      if (startPair(why)) return true;
      stop();
      tries << why;
    }
    Why = tries.join(QStringLiteral("; started again: "));
    return false;
  }

  ~XSession() { stop(); }

  const QProcessEnvironment& env() const { return env_; }
  const XWindows& windows() const { return *windows_; }
  // The screen's pixels, in the X window dump format, kept up to date by the server.
  QString screenFile() const { return dir_.filePath(QStringLiteral("Xvfb_screen0")); }
  bool is(const QString& Screen, const QString& Manager) const {
    return screen_ == Screen && manager_ == Manager && server_ && server_->state() == QProcess::Running && wm_ &&
           wm_->state() == QProcess::Running;
  }

 private:
  // The server and the window manager on it; Why tells what was not seen.
  bool startPair(QString& Why) {
    server_ = std::make_unique<QProcess>();
    server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The screen is kept in a file as well (-fbdir), where a test reads what it shows.
    server_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), screen_ + QStringLiteral("x24"), QStringLiteral("-nolisten"),
                                            QStringLiteral("tcp"), QStringLiteral("-fbdir"), dir_.path()});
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
      Why = QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(said) + QStringLiteral(" (Xvfb ") +
            ended(*server_) + QLatin1Char(')');
      return false;
    }
    display_ = QStringLiteral(":%1").arg(number);
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("DISPLAY"), display_);
    env_.insert(QStringLiteral("HOME"), dir_.path());
    env_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    windows_ = std::make_unique<XWindows>(display_);
    if (!windows_->connected(&Why)) return false;
    wm_ = std::make_unique<QProcess>();
    wm_->setProcessEnvironment(env_);
    // What the window manager writes is kept in a file (a pipe nobody reads could fill
    // and stop it), to be told should it not take over.
    const QString wmLog = dir_.filePath(QStringLiteral("wm.log"));
    wm_->setProcessChannelMode(QProcess::MergedChannels);
    wm_->setStandardOutputFile(wmLog);
    wm_->start(manager_, manager_ == QLatin1String("openbox") ? QStringList{QStringLiteral("--sm-disable")} : QStringList{});
    if (!wm_->waitForStarted(SlowMs)) {
      Why = manager_ + QStringLiteral(" did not start");
      return false;
    }
    QDeadlineTimer managed(SlowMs);
    while (!managed.hasExpired()) {
      if (!windows_->numbers(windows_->root(), "_NET_SUPPORTING_WM_CHECK").empty()) return true;
      // A window manager that has ended is not waited for.
      if (wm_->waitForFinished(100) || wm_->state() != QProcess::Running) break;
    }
    server_->waitForFinished(0);
    QFile log(wmLog);
    const QString wrote = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).trimmed().right(2000) : QString();
    Why = manager_ + QStringLiteral(" did not take over the screen ") + display_ + QStringLiteral(" (") +
          manager_ + QLatin1Char(' ') + ended(*wm_) + QStringLiteral(", Xvfb ") + ended(*server_) +
          QStringLiteral("; the root window holds no _NET_SUPPORTING_WM_CHECK); ") + manager_ + QStringLiteral(" said: ") +
          (wrote.isEmpty() ? QStringLiteral("nothing") : wrote);
    return false;
  }

  // Whether a process runs, or how it ended.
  static QString ended(const QProcess& P) {
    if (P.state() != QProcess::NotRunning) return QStringLiteral("still running");
    if (P.exitStatus() == QProcess::CrashExit) return QStringLiteral("ended by a signal (") + P.errorString() + QLatin1Char(')');
    return QStringLiteral("exited with %1").arg(P.exitCode());
  }

  void stop() {
    windows_.reset();
    for (auto* p : {wm_.get(), server_.get()})
      if (p && p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(3000)) {
          p->kill();
          p->waitForFinished(3000);
        }
      }
    wm_.reset();
    server_.reset();
  }

  QTemporaryDir dir_;
  QString display_, screen_, manager_;
  QProcessEnvironment env_;
  std::unique_ptr<QProcess> server_, wm_;
  std::unique_ptr<XWindows> windows_;
};

// The X server and window manager the cases of this program run on, one at a time; the
// last goes before the program ends.
std::unique_ptr<XSession>& sharedXSession() {
  static std::unique_ptr<XSession> shared;
  return shared;
}
class SharedXSessionEnd : public ::testing::Environment {
  void TearDown() override { sharedXSession().reset(); }
};
[[maybe_unused]] const ::testing::Environment* const sharedXSessionEnd =
    ::testing::AddGlobalTestEnvironment(new SharedXSessionEnd);

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = QCoreApplication::applicationDirPath() + QStringLiteral("/orv");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
    for (const char* tool : {"Xvfb", "xdotool"})
      if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
        GTEST_SKIP() << tool << " is not installed (scripts/deps.sh --with-wm)";
    if (QStandardPaths::findExecutable(manager()).isEmpty())
      GTEST_SKIP() << manager().toStdString() << " is not installed (scripts/deps.sh --with-wm)";
    const ::testing::AssertionResult started = screenOf(screen());
    if (!started) GTEST_SKIP() << started.message();
    for (const char* d : {"home", "config", "data", "tmp", "runtime"}) QDir().mkpath(tmp.filePath(QLatin1String(d)));
    QFile::setPermissions(tmp.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
  }

  // The window manager the case runs under, and the screen it starts on.
  virtual QString manager() const { return QStringLiteral("openbox"); }
  virtual QString screen() const { return QStringLiteral("1280x1024"); }

  // A game's window record as the program left it: its place, and its size at the
  // built-in card sizes.
  QRect storedWindow(int Game) const {
    auto settings = openIniSettingsStore(tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")));
    const TGameWindowRec r = LoadGameWindowOptions(*settings)[static_cast<size_t>(Game)];
    return QRect(r.Left, r.Top, r.Width, r.Height);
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

  // "Normal", "Iconic", "Withdrawn", or empty while the window manager holds no state.
  QString wmState(const QString& Window) const { return x->windows().wmState(Window); }
  bool viewable(const QString& Window) const { return x->windows().viewable(Window); }
  bool maximised(const QString& Window) const {
    return x->windows().atoms(Window, "_NET_WM_STATE").contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT"));
  }
  QString windowName(const QString& Window) const { return x->windows().name(Window); }

  // The program's top-level windows by kind: the main window is the normal window that
  // belongs to no other, the floating toolbar the utility window.
  QString findWindow(qint64 Pid, const char* Type, int Ms = 2 * SlowMs) const {
    QDeadlineTimer d(Ms);
    while (!d.hasExpired()) {
      const XWindows& windows = x->windows();
      for (const QString& id : windows.ofProcess(Pid)) {
        if (windows.atoms(id, "_NET_WM_WINDOW_TYPE").contains(QLatin1String(Type)) && !windows.wmState(id).isEmpty() &&
            (qstrcmp(Type, "_NET_WM_WINDOW_TYPE_NORMAL") != 0 || windows.numbers(id, "WM_TRANSIENT_FOR").empty()))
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
      pause(250);
    }
    return ::testing::AssertionSuccess();
  }

  bool xdotool(const QStringList& Args) const {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), Args);
    return p.waitForFinished(SlowMs) && p.exitCode() == 0;
  }

  // The program's viewable window whose WM_NAME matches Name (a regular expression,
  // told from case as xdotool's search does not), or empty.
  QString findNamed(qint64 Pid, const QString& Name, int Ms = SlowMs) const {
    const QRegularExpression named(Name, QRegularExpression::CaseInsensitiveOption);
    QDeadlineTimer d(Ms);
    while (!d.hasExpired()) {
      for (const QString& id : x->windows().ofProcess(Pid))
        if (named.match(x->windows().wmName(id)).hasMatch() && viewable(id)) return id;
      pause(200);
    }
    return {};
  }

  // An X server with a screen of Size ("800x600") and the case's window manager on it:
  // the one the cases before have run on, when it is so (a server and its manager cost
  // about as much to start as the program does).
  ::testing::AssertionResult screenOf(const QString& Size) {
    std::unique_ptr<XSession>& x = sharedXSession();
    if (!x || !x->is(Size, manager())) {
      x.reset();
      x = std::make_unique<XSession>();
      QString why;
      if (!x->start(why, Size, manager())) {
        x.reset();
        return ::testing::AssertionFailure() << why.toStdString();
      }
    }
    if (env.isEmpty()) env = x->env();
    else env.insert(QStringLiteral("DISPLAY"), x->env().value(QStringLiteral("DISPLAY")));
    this->x = x.get();
    return ::testing::AssertionSuccess();
  }
  // The screen's work area (what the window manager's panels leave), once it tells it;
  // empty when it never does.
  QRect workArea() const {
    QDeadlineTimer told(SlowMs);
    while (!told.hasExpired()) {
      const std::vector<std::uint32_t> area = x->windows().numbers(x->windows().root(), "_NET_WORKAREA");
      if (area.size() >= 4) return QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
      pause(100);
    }
    return {};
  }
  // Where the X server has Window, on the screen; an empty rectangle when it cannot
  // tell.
  QRect onScreen(const QString& Window) const { return x->windows().onScreen(Window); }
  // The window manager's frame round Window, as the X server has it: the window's
  // ancestor that is a child of the root window.
  QRect frameOf(const QString& Window) const {
    const QString root = x->windows().root();
    QString w = Window;
    for (int depth = 0; depth < 10; ++depth) {
      const QString up = x->windows().parent(w);
      if (up.isEmpty() || root.isEmpty()) return {};
      if (up == root) return onScreen(w);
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
      pause(250);
    }
    return ::testing::AssertionSuccess();
  }
  // Whether a game is dealt in Window (its caption names the deal), once it is.
  bool waitForDeal(const QString& Window) const {
    QDeadlineTimer dealt(2 * SlowMs);
    while (!dealt.hasExpired()) {
      if (windowName(Window).contains(QLatin1String("[#"))) return true;
      pause(100);
    }
    return false;
  }
  // The window maximised, or restored from maximised, by a double click on its caption.
  ::testing::AssertionResult toggleMaximised(const QString& Window) const {
    const bool was = maximised(Window);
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
      if (maximised(Window) != was)
        return ::testing::AssertionSuccess();
      pause(100);
    }
    return ::testing::AssertionFailure() << (was ? "not restored" : "not maximised");
  }

  QTemporaryDir tmp;
  QString program;
  QProcessEnvironment env;
  XSession* x = nullptr;  // the shared session the case runs on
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
  ASSERT_TRUE(waitForDeal(main)) << "no game was dealt";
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
  ASSERT_TRUE(waitForDeal(main)) << "no game was dealt";
  // The player sizes the window and makes the first move (Space turns the stock).
  ASSERT_TRUE(xdotool({QStringLiteral("windowsize"), main, QStringLiteral("900"), QStringLiteral("700")}));
  QDeadlineTimer sized(SlowMs);
  while (!sized.hasExpired() && onScreen(main).size() != QSize(900, 700))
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
  const std::vector<std::uint32_t> extents = x->windows().numbers(main, "_NET_FRAME_EXTENTS");
  ASSERT_GE(extents.size(), 4u) << "the window manager names no frame";
  const int top = int(extents[2]);  // left, right, top, bottom
  ASSERT_GT(top, 4) << "the frame has no caption";
  const QRect client = onScreen(main);
  ASSERT_TRUE(client.isValid()) << "the X server cannot tell where the window is";
  const int x = client.x() + 200;
  const int y = client.y() - top / 2;
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}));
  ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                       QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
  QDeadlineTimer maximised(SlowMs);
  while (!maximised.hasExpired() && !this->maximised(main))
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
  Demonstration,        // dealt, the demonstration run, and closed while it runs
};
struct PlaceRow {
  const char* Id;    // the case's name
  const char* Name;  // what the case does
  const char* Screen;
  int Game;
  Way How;
  QPoint Stored;  // every game's stored place
  const char* Settings;
  QSize StoredSize = {};  // every game's stored size, when not the default
  bool NoRecords = false;  // no window records stored yet: every game has the default one
};
const PlaceRow placeRows[] = {
    {"Start", "the start", "1280x1024", 108, Way::Start, {4, 4}, ""},
    {"StartAboveLeft", "the start, stored above and left of the screen", "1280x1024", 108, Way::Start, {-60, -40}, ""},
    {"StartPastRightAndBottom", "the start, stored past the right and the bottom", "1280x1024", 108, Way::Start, {1200, 1000}, ""},
    {"StartLargerThanTheScreen", "the start, a size stored larger than the screen", "1280x1024", 108, Way::Start, {4, 4}, "",
     {1500, 1200}},
    {"RandomGameAtItsPlace", "a random game at its stored place", "1280x1024", 108, Way::RandomGame, {150, 100}, "SaveWindowPosition=1\n"},
    {"RandomGameLargerThanTheScreen", "a random game at its stored place, a size stored larger than the screen", "1280x1024", 108,
     Way::RandomGame, {150, 100}, "SaveWindowPosition=1\n", {1500, 1200}},
    {"StartedMaximisedRestored", "started maximised and restored", "1280x1024", 108, Way::StartMaximisedRestore, {100, 80},
     "SaveWindowPosition=1\nRunMaximized=1\n"},
    {"StartedMaximisedRestoredPlaceUnsaved", "started maximised and restored, places not saved", "1280x1024", 108,
     Way::StartMaximisedRestore, {100, 80}, "RunMaximized=1\n"},
    {"StartedMaximisedRestoredNoRecords", "started maximised and restored, no window records yet", "1280x1024", 108,
     Way::StartMaximisedRestore, {4, 4}, "RunMaximized=1\n", {}, true},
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
    {"DemonstrationBar", "the demonstration's bar grows the window, and is never stored", "1280x1024", 138,
     Way::Demonstration, {4, 4}, "DemoMW=0\nDemoMEW=0\n"},
};

// A row of the table, and the window manager it runs under.
class FramePlacement : public WindowManagerTest, public ::testing::WithParamInterface<std::tuple<PlaceRow, const char*>> {
 protected:
  QString manager() const override { return QLatin1String(std::get<1>(GetParam())); }
  QString screen() const override { return QLatin1String(std::get<0>(GetParam()).Screen); }
};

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
// stepped out), not as it was dealt. Each game the restore grew is a row. A window
// started maximised has never had its normal frame: restored, it lies where the start
// placed it, the record's place (the default one when no record is stored yet), whether
// or not places are restored, and wherever the window manager leaves it meanwhile
// (openbox told the maximised frame after the restore, icewm left it where it lay).
TEST_P(FramePlacement, TheFrameLiesWhereTheWindowIsPlaced) {
  const PlaceRow& row = std::get<0>(GetParam());
  SCOPED_TRACE(row.Name);
  // The work area: the screen less the window manager's panels (icewm's task bar).
  const QRect area = workArea();
  ASSERT_TRUE(area.isValid()) << "the window manager tells no work area";
  const QByteArray ini = "[Duziz]\nTipShowAtStartup=0\nConfirm_On_Exit=0\nConfirm_New_Game=0\nRunMaximized=0\n" +
                         QByteArray("Game=") + QByteArray::number(row.Game) + "\n" + row.Settings;
  storeRecords(ini.constData());
  if (!row.NoRecords) {
    auto settings = openIniSettingsStore(tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")));
    TGameWindowOptions places = DefaultGameWindowOptions();
    for (TGameWindowRec& r : places) {
      r.Left = static_cast<std::int16_t>(row.Stored.x());
      r.Top = static_cast<std::int16_t>(row.Stored.y());
      if (row.StoredSize.isValid()) {
        r.Width = static_cast<std::int16_t>(row.StoredSize.width());
        r.Height = static_cast<std::int16_t>(row.StoredSize.height());
      }
    }
    SaveGameWindowOptions(*settings, places);
    ASSERT_TRUE(settings->flush());
  }
  QPoint place = row.Stored;
  // The frame lies at the place, moved onto the work area by as little as needed.
  auto atPlace = [&place, area](const QRect& Frame, const QRect&) {
    return Frame.width() <= area.width() && Frame.height() <= area.height() &&
           Frame.topLeft() == QPoint(std::clamp(place.x(), area.left(), area.right() + 1 - Frame.width()),
                                     std::clamp(place.y(), area.top(), area.bottom() + 1 - Frame.height()));
  };
  // What the window manager has the window at, for the log (a table of the ways under
  // each manager).
  auto tell = [&](const char* When, const QString& Window) {
    const QRect frame = frameOf(Window), client = onScreen(Window);
    std::printf("[ WINDOW   ] %s %s, %s: frame %d,%d %dx%d, client area %d,%d %dx%d\n", qPrintable(manager()), row.Id,
                When, frame.x(), frame.y(), frame.width(), frame.height(), client.x(), client.y(), client.width(),
                client.height());
  };
  first = launch(row.How == Way::DealBeforeFramed ? QStringList{QStringLiteral("ORV_RUN_AT_START=New Game")}
                                                   : QStringList{});
  const QString main = findWindow(first->processId(), "_NET_WM_WINDOW_TYPE_NORMAL");
  ASSERT_FALSE(main.isEmpty()) << "no main window appeared";
  ASSERT_TRUE(settlesIn(main, QStringLiteral("Normal")));
  auto key = [&](const char* Key) {
    return xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main, QStringLiteral("key"), QLatin1String(Key)});
  };
  switch (row.How) {
    case Way::Start:
      break;
    case Way::DealBeforeFramed:
      ASSERT_TRUE(waitForDeal(main)) << "no game was dealt";
      break;
    case Way::Deal:
    case Way::MaximiseAndRestore:
    case Way::Demonstration:
      ASSERT_TRUE(key("F2"));
      ASSERT_TRUE(waitForDeal(main)) << "no game was dealt";
      break;
    case Way::RandomGame:
      ASSERT_TRUE(key("shift+F2"));
      ASSERT_TRUE(waitForDeal(main)) << "no game was dealt";
      break;
    case Way::StartMaximisedRestore:
      ASSERT_TRUE(maximised(main));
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
      tell("started again", again);
      break;
    }
  }
  if (row.How != Way::MovedClosedStarted) {
    EXPECT_TRUE(staysSo(main, atPlace));
    tell("placed", main);
  }
  if (row.How == Way::MaximiseAndRestore) {
    const QRect frame = frameOf(main), client = onScreen(main);
    ASSERT_TRUE(toggleMaximised(main));
    ASSERT_TRUE(toggleMaximised(main));
    EXPECT_TRUE(staysSo(main, [&](const QRect& Frame, const QRect& Client) {
      return Frame == frame && Client == client;
    })) << "dealt: frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    tell("maximised and restored", main);
    // Closed while maximised: the game's record holds the normal window (its frame's
    // place and its client area's size), and the next start is maximised.
    ASSERT_TRUE(toggleMaximised(main));
    ASSERT_TRUE(key("alt+F4"));
    ASSERT_TRUE(first->waitForFinished(2 * SlowMs)) << "the window did not close";
    EXPECT_EQ(storedWindow(row.Game), QRect(frame.topLeft(), client.size())) << "stored when closed maximised";
    auto settings = openIniSettingsStore(tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")));
    EXPECT_EQ(settings->readInteger(QStringLiteral("Duziz"), QStringLiteral("RunMaximized"), 0), 1);
  }
  if (row.How == Way::Demonstration) {
    // The bar's room comes from the screen, the frame left where it lies; what the bar
    // added is not stored at the close.
    const QRect frame = frameOf(main), client = onScreen(main);
    ASSERT_TRUE(key("ctrl+d"));
    EXPECT_TRUE(staysSo(main, [&](const QRect& Frame, const QRect& Client) {
      return Client.height() > client.height() && Frame.topLeft() == frame.topLeft() && atPlace(Frame, Client);
    })) << "dealt: client area " << client.width() << "x" << client.height();
    tell("with the demonstration's bar", main);
    ASSERT_TRUE(key("alt+F4"));
    ASSERT_TRUE(first->waitForFinished(2 * SlowMs)) << "the window did not close";
    EXPECT_EQ(storedWindow(row.Game), QRect(frame.topLeft(), client.size()));
  }
}

std::string placeRowName(const ::testing::TestParamInfo<std::tuple<PlaceRow, const char*>>& Info) {
  return std::get<0>(Info.param).Id;
}
INSTANTIATE_TEST_SUITE_P(Ways, FramePlacement, ::testing::Combine(::testing::ValuesIn(placeRows), ::testing::Values("openbox")),
                         placeRowName);
INSTANTIATE_TEST_SUITE_P(Icewm, FramePlacement, ::testing::Combine(::testing::ValuesIn(placeRows), ::testing::Values("icewm")),
                         placeRowName);

// A FreeCell deal as the program deals it (its number's seed), automatic play run to its
// end: the cards of each pile, and where the piles lie on a board of the small card size
// (the piles' left edges are spread over the room the window gives; their heights are
// not).
struct DealtCells {
  CellBoard Board;
  std::array<int, 16> VLeft{};  // each pile's place across, in layout units
  std::array<int, 16> Top{};    // and down, in pixels
  int CardW = 0, CardH = 0, Step = 0;  // a card's size, a column's step from card to card
};

DealtCells dealFreeCell(std::uint32_t Deal) {
  orvInitResources();
  MainWindowHome home;
  home.store({{QStringLiteral("TipShowAtStartup"), QStringLiteral("0")},
              {QStringLiteral("CardSize"), QStringLiteral("0")},
              {QStringLiteral("AutoCardSizing"), QStringLiteral("0")},
              {QStringLiteral("RunMaximized"), QStringLiteral("0")}});
  // The card sets the program has beside it, its small size among them.
  for (const QString& set : QDir(QCoreApplication::applicationDirPath()).entryList({QStringLiteral("*.rcc")}))
    QFile::copy(QCoreApplication::applicationDirPath() + QLatin1Char('/') + set, home.programDir() + QLatin1Char('/') + set);
  ScopedEngineContext ctx;
  TMain_F w(home.environment());
  w.GameNumber = 32;
  w.DealNumber = Deal;
  w.ReplayDeal = 1;
  DealtCells d;
  if (!w.Menus->Commands().NewGame()) return d;
  auto cards = [](TDeck* Pile) {
    std::vector<int> out;
    for (TCard* c = Pile->TopCard; c; c = c->CardBelow) out.insert(out.begin(), 16 * c->Suit() + c->Rank());
    return out;
  };
  auto homes = [&] {
    int n = 0;
    for (int i = 1; i <= 4; ++i) n += static_cast<int>(cards(w.Foundation(i)).size());
    return n;
  };
  // Automatic play moves a card a tick, until there is none to move.
  for (int before = -1; before != homes();) {
    before = homes();
    for (int i = 0; i < 10; ++i) w.CheckTimer().Fire();
  }
  auto pile = [&](int P) { return P < 8 ? w.Tableau(P + 1) : P < 12 ? w.Reserve(P - 7) : w.Foundation(P - 11); };
  for (int p = 0; p < 16; ++p) {
    const std::vector<int> c = cards(pile(p));
    if (p < 8) d.Board.Columns[static_cast<size_t>(p)] = std::string(c.begin(), c.end());
    else if (p < 12) d.Board.Cells[static_cast<size_t>(p - 8)] = c.empty() ? 0 : c.back();
    else d.Board.Homes[static_cast<size_t>(p - 12)] = c.empty() ? 0 : c.back();
    d.VLeft[static_cast<size_t>(p)] = pile(p)->VLeft();
    d.Top[static_cast<size_t>(p)] = pile(p)->Top();
  }
  d.CardW = EngineContext::current().CardWidth;
  d.CardH = EngineContext::current().CardHeight;
  TDeck* first = w.Tableau(1);
  d.Step = first->TopCard && first->TopCard->CardBelow ? first->TopCard->Top() - first->TopCard->CardBelow->Top() : 0;
  return d;
}

// Where the piles of a dealt FreeCell show on the screen, found from the screen itself:
// the first row of the columns' cards, their leftmost and rightmost white, and what the
// deal says of the rest.
class CellScreen {
 public:
  CellScreen(const ScreenFile& Screen, const DealtCells& Deal, const QRect& Client)
      : s_(Screen), d_(Deal), client_(Client) {}

  // Finds the columns' first row (the first of three rows of the client with the white
  // of at least five cards across, where a bar has lines of one); false while the board
  // does not show them.
  bool find() {
    const int w = d_.CardW;
    auto cardsAcross = [&](int Y) {
      int white = 0;
      for (int x = client_.left(); x <= client_.right(); ++x) white += s_.white(x, Y);
      return white >= 5 * w;
    };
    for (int y = client_.top(); y + 2 <= client_.bottom(); ++y) {
      if (!cardsAcross(y) || !cardsAcross(y + 1) || !cardsAcross(y + 2)) continue;
      // A few rows down the rounded corners are behind: the outer white is the first and
      // the last column's, one pixel inside their edges.
      int left = -1, right = -1;
      for (int x = client_.left(); x <= client_.right(); ++x)
        if (s_.white(x, y + 6)) {
          if (left < 0) left = x;
          right = x;
        }
      if (left < 0) return false;
      cardTop_ = y - 1;
      const double firstLeft = left - 1, lastLeft = right + 2 - w;
      scale_ = (lastLeft - firstLeft) / (d_.VLeft[7] - d_.VLeft[0]);
      offset_ = firstLeft - scale_ * d_.VLeft[0];
      return true;
    }
    return false;
  }
  QRect pile(int P) const {
    const int left = static_cast<int>(std::lround(offset_ + scale_ * d_.VLeft[static_cast<size_t>(P)]));
    return {left, cardTop_ + d_.Top[static_cast<size_t>(P)] - d_.Top[0], d_.CardW, d_.CardH};
  }
  // The last row of a column's white (its top card's bottom), or -1 when it shows none:
  // the last of three rows white across, as a card's margin is and no line of a bar.
  int columnBottom(int C) const {
    const QRect p = pile(C);
    auto across = [&](int Y) { return s_.whiteShare(QRect(p.left() + 6, Y, p.width() - 12, 1)) >= 0.5; };
    for (int y = client_.bottom(); y >= p.top() + 2; --y)
      if (across(y) && across(y - 1) && across(y - 2)) return y;
    return -1;
  }
  // A card shows white across its top margin, under the corner's index and above a
  // picture; an empty pile shows at most an outline there.
  bool holdsCard(int P) const {
    const QRect p = pile(P);
    return s_.whiteShare(QRect(p.left() + 14, p.top() + 3, p.width() - 28, 3)) >= 0.9;
  }
  // Where the top card of a pile, or the pile itself when empty, is grabbed or dropped on.
  QPoint spot(const CellBoard& B, int P) const {
    const QRect p = pile(P);
    if (P < 8 && !B.Columns[static_cast<size_t>(P)].empty())
      return {p.center().x(), p.top() + static_cast<int>(B.Columns[static_cast<size_t>(P)].size() - 1) * d_.Step +
                                  d_.CardH / 2};
    return p.center();
  }
  // The top card of a pile taken up by a drag and carried 20 pixels down or up across
  // from where the drag began: where it lay shows none of its top margin (a cell's: below
  // a column's lies the card under it) or of its lower margin, or that shows below it
  // (a column's: below a cell lie the columns).
  bool lifted(const CellBoard& B, int P) const {
    QRect c = pile(P);
    if (P < 8) c.translate(0, static_cast<int>(B.Columns[static_cast<size_t>(P)].size() - 1) * d_.Step);
    auto band = [&](int Top) { return s_.whiteShare(QRect(c.left() + 16, Top, c.width() - 32, 3)); };
    if (band(c.bottom() - 4) < 0.1) return true;
    return P < 8 ? band(c.bottom() + 16) >= 0.5 : band(c.top() + 3) < 0.1;
  }
  // What shows differs from the board: the first pile that does, or empty.
  QString differs(const CellBoard& B) const {
    for (int c = 0; c < 8; ++c) {
      const size_t n = B.Columns[static_cast<size_t>(c)].size();
      const int want = n ? pile(c).top() + static_cast<int>(n - 1) * d_.Step + d_.CardH - 2 : -1;
      const int got = columnBottom(c);
      if ((want < 0) != (got < 0) || std::abs(want - got) > 3)
        return QStringLiteral("column %1 ends at %2, not %3").arg(c + 1).arg(got).arg(want);
    }
    for (int p = 8; p < 16; ++p)
      if (holdsCard(p) != (topOf(B, p) != 0))
        return QStringLiteral("%1 %2 %3").arg(p < 12 ? QStringLiteral("cell") : QStringLiteral("foundation"))
            .arg(p < 12 ? p - 7 : p - 11)
            .arg(holdsCard(p) ? QStringLiteral("shows a card") : QStringLiteral("shows none"));
    return {};
  }

 private:
  const ScreenFile& s_;
  const DealtCells& d_;
  QRect client_;
  int cardTop_ = 0;
  double scale_ = 1, offset_ = 0;
};

// FreeCell won by drags in the window under the window manager, as a player wins it:
// the won box comes (captioned with the game's name) and the win is in the statistics
// and the log after the program has closed.
TEST_F(WindowManagerTest, AFreeCellGameWonByDragsShowsTheWonBoxAndCountsTheWin) {
  storeRecords("[Duziz]\nGame=32\nTipShowAtStartup=0\nConfirm_On_Exit=0\nConfirm_New_Game=0\nRunMaximized=0\n"
               "CardSize=0\nAutoCardSizing=0\nCardMovement=0\n");
  first = launch({QStringLiteral("ORV_DEAL_AT_START=1")});
  const QString main = findWindow(first->processId(), "_NET_WM_WINDOW_TYPE_NORMAL");
  ASSERT_FALSE(main.isEmpty()) << "no main window appeared";
  // The deal the caption names, once it names one other than Before.
  auto dealShown = [&](std::optional<std::uint32_t> Before) -> std::optional<std::uint32_t> {
    static const QRegularExpression named(QStringLiteral("\\[#(\\d+)\\]"));
    QDeadlineTimer dealing(2 * SlowMs);
    while (!dealing.hasExpired()) {
      const QRegularExpressionMatch m =
          named.match(windowName(main));
      if (m.hasMatch() && m.captured(1).toUInt() != Before) return m.captured(1).toUInt();
      pause(100);
    }
    return std::nullopt;
  };
  std::optional<std::uint32_t> deal = dealShown(std::nullopt);
  ASSERT_TRUE(deal) << "no game was dealt";
  ASSERT_TRUE(xdotool({QStringLiteral("windowsize"), main, QStringLiteral("656"), QStringLiteral("960")}));
  QDeadlineTimer sized(SlowMs);
  while (!sized.hasExpired() && onScreen(main).size() != QSize(656, 960)) pause(100);
  ASSERT_FALSE(sized.hasExpired()) << "the window was not sized";
  const QRect client(onScreen(main).topLeft(), QSize(656, 960));
  // The deal as automatic play left it, and a way to win it from there. The search
  // gives up on a deal now and then (some one in several hundred): New Game deals another.
  DealtCells d = dealFreeCell(*deal);
  std::vector<CellMove> solution = solve(d.Board);
  for (int more = 0; solution.empty() && more < 3; ++more) {
    ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main}));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("F2")}));
    deal = dealShown(deal);
    ASSERT_TRUE(deal) << "New Game dealt nothing";
    d = dealFreeCell(*deal);
    solution = solve(d.Board);
  }
  ASSERT_FALSE(solution.empty()) << "no way to win four deals was found, the last " << *deal;
  ScreenFile screen(x->screenFile());
  ASSERT_TRUE(screen.open()) << "the screen's file cannot be read";
  CellScreen board(screen, d, client);
  QDeadlineTimer shown(SlowMs);
  while (!shown.hasExpired() && !board.find()) pause(50);
  ASSERT_FALSE(shown.hasExpired()) << "the columns never showed";
  CellBoard b = d.Board;
  auto settles = [&](size_t Moves) {
    QDeadlineTimer done(SlowMs);
    QString why;
    while (!done.hasExpired() && !(why = board.differs(b)).isEmpty()) pause(20);
    return why.isEmpty() ? ::testing::AssertionSuccess()
                         : ::testing::AssertionFailure() << "after move " << Moves << ": " << why.toStdString();
  };
  ASSERT_TRUE(settles(0));
  // Autoplay off by its toolbar button (the fifth), once it has played what it would.
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main}));
  ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(client.left() + 314),
                       QString::number(client.top() + 50), QStringLiteral("click"), QStringLiteral("1")}));
  auto pointer = [&](QPoint At, const char* Button = nullptr) {
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(At.x()),
                     QString::number(At.y())};
    if (Button) args << QLatin1String(Button) << QStringLiteral("1");
    return xdotool(args);
  };
  // The drags in turn as a player's hand makes them: flicked (pressed, the pointer at
  // the card's place in one move, let go there: the drag begins on the move that reaches
  // its target) and carried (the card seen to follow the pointer first, then taken to
  // its place; the pointer goes to and fro until it does, as moves that come together
  // reach the program as one).
  for (size_t i = 0; i < solution.size(); ++i) {
    const CellMove& move = solution[i];
    const QPoint from = board.spot(b, move.From), to = board.spot(b, move.To);
    if (i % 2 == 0) {
      ASSERT_TRUE(pointer(from, "mousedown"));
      ASSERT_TRUE(pointer(to, "mouseup"));
    } else {
      ASSERT_TRUE(pointer(from, "mousedown"));
      QDeadlineTimer taken(SlowMs);
      for (int k = 0; !taken.hasExpired() && !board.lifted(b, move.From); ++k)
        ASSERT_TRUE(pointer(from + QPoint(10, 10) * (k % 2 ? 3 : 1)));
      ASSERT_FALSE(taken.hasExpired()) << "move " << i + 1 << ": the card was not taken up";
      ASSERT_TRUE(pointer(to, "mouseup"));
    }
    play(b, move);
    if (i + 1 < solution.size()) {
      ASSERT_TRUE(settles(i + 1));
    }
  }
  // The won box is captioned with the game's name.
  const QString box = findNamed(first->processId(), QStringLiteral("^FreeCell$"));
  ASSERT_FALSE(box.isEmpty()) << "no won box after the last move";
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box}));
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
  QDeadlineTimer closed(SlowMs);
  while (!closed.hasExpired() && viewable(box)) pause(100);
  ASSERT_FALSE(closed.hasExpired()) << "the won box stayed";
  ASSERT_TRUE(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), main}));
  ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
  ASSERT_TRUE(first->waitForFinished(2 * SlowMs)) << "the window did not close";
  // The win in the statistics and the log; FreeCell keeps Autoplay off.
  auto settings = openIniSettingsStore(tmp.filePath(QStringLiteral("config/Kestro Duziz/Duziz.ini")));
  const TStatisticsLoad stats = LoadStatistics(tmp.filePath(QStringLiteral("data")), *settings, TodayAsDays());
  const std::vector<LogRecord> log =
      ReadLogRecords(LogFiles::InFolder(tmp.filePath(QStringLiteral("data")))).value_or(std::vector<LogRecord>{});
  ASSERT_FALSE(log.empty());
  ASSERT_EQ(stats.List.PlayerCount(), 1);
  EXPECT_EQ(stats.List.Players[0].Records[32].Won, 1);
  // A deal left for another has its loss, in both.
  EXPECT_EQ(stats.List.Players[0].Records[32].Lost, log.size() - 1);
  EXPECT_EQ(log.back().GameNumber, 32);
  EXPECT_EQ(log.back().DealNumber, *deal);
  EXPECT_EQ(log.back().Result, 1);
  EXPECT_EQ(LoadGameWindowOptions(*settings)[32].AutoPlayOff, 1);
}

}  // namespace
}  // namespace orv::test
