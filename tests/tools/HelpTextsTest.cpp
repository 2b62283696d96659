// The hand-written words of the rules pages: the reader keeps what the format says and
// names every break of it with its line, so a bad text stops the build.
#include "GameFacts.h"
#include "HelpPages.h"
#include "HelpTexts.h"

#include "cardtable/EngineContext.h"
#include "session/GameInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <functional>
#include <set>
#include <thread>
#include <vector>

#include <sys/types.h>

namespace orv::helpgen {
namespace {

HelpTexts Read(const QByteArray& Text) {
  HelpTexts t(GameNameOf, GameNumberOf);
  t.ReadText(QStringLiteral("t.txt"), Text);
  t.Finish();
  return t;
}

TEST(HelpTexts, GamesTakeTheirFamilysFieldsUnlessTheyHaveTheirOwn) {
  const HelpTexts t = Read(
      "# a comment line\n"
      "[family forty]\n"
      "About: A two-pack game.\n"
      "Object: Move all 104 cards\n"
      "to the eight foundations.\n"
      "Hints: Empty a column early.\n"
      "\n"
      "[game 27 Forty Thieves]\n"
      "family: forty\n"
      "Play: Move one card at a time.\n"
      "\n"
      "Kings may go anywhere.\n"
      "- one item\n"
      "  that goes on\n"
      "- see [[Lucas]] & <Klondike>\n"
      "\n"
      "[game 108 Klondike]\n"
      "Object: Build four suits from Ace to King.\n"
      "Hints: Turn the stock slowly.\n");
  ASSERT_TRUE(t.Errors().isEmpty()) << t.Errors().join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(t.GameCountWithText(), 2);
  EXPECT_TRUE(t.HasGame(27));
  EXPECT_FALSE(t.HasGame(28));
  EXPECT_EQ(t.Field(27, QStringLiteral("Object")), QStringLiteral("Move all 104 cards\nto the eight foundations."));
  EXPECT_EQ(t.Field(27, QStringLiteral("Hints")), QStringLiteral("Empty a column early."));
  EXPECT_EQ(t.Field(108, QStringLiteral("About")), QString());  // no family: nothing borrowed
  EXPECT_EQ(t.Where(108), QStringLiteral("t.txt:17"));
  const QString html = t.Html(t.Field(27, QStringLiteral("Play")), GamePageFile);
  EXPECT_EQ(html, QStringLiteral("<p>Move one card at a time.</p>\n<p>Kings may go anywhere.</p>\n"
                                 "<ul>\n<li>one item that goes on</li>\n"
                                 "<li>see <a href=\"%1\">Lucas</a> &amp; &lt;Klondike&gt;</li>\n</ul>\n")
                      .arg(GamePageFile(GameNumberOf(QStringLiteral("Lucas")))));
}

TEST(HelpTexts, EveryBreakOfTheFormatIsNamedWithItsLine) {
  struct Case {
    const char* Text;
    int Line;
    const char* Says;
  };
  const Case cases[] = {
      {"[game 27 Forty Thieve]\nObject: x\n", 1, "game 27 is \"Forty Thieves\", not \"Forty Thieve\""},
      {"[game 390 Nothing]\nObject: x\n", 1, "names no game number"},
      {"[game 27 Forty Thieves]\nObject: x\n[game 27 Forty Thieves]\nObject: y\n", 3, "has a section already at t.txt:1"},
      {"[family a]\nObject: x\n[family a]\nObject: y\n", 3, "family 'a' is already"},
      {"[family Big]\nObject: x\n", 1, "is not lower case"},
      {"[games 27 Forty Thieves]\n", 1, "malformed section line"},
      {"[game 27 Forty Thieves]\nObjective: x\n", 2, "unknown field 'Objective'"},
      {"[game 27 Forty Thieves]\nObject: x\nObject: y\n", 3, "field 'Object' twice"},
      {"[game 27 Forty Thieves]\nObject:\n\nPlay: x\n", 2, "field 'Object' has no text"},
      {"[game 27 Forty Thieves]\nthe text first\nObject: x\n", 2, "text outside a field"},
      {"Object: x\n", 1, "outside a section"},
      {"[game 27 Forty Thieves]\nObject: see [[Forty Thief]]\n", 2, "unknown game [[Forty Thief]]"},
      {"[game 27 Forty Thieves]\nObject: see [[Lucas\n", 2, "a link without its brackets"},
      {"[game 27 Forty Thieves]\nfamily: none\nObject: x\n", 1, "unknown family 'none'"},
      {"[family f]\nfamily: g\nObject: x\n", 2, "cannot name a family"},
      {"[game 27 Forty Thieves]\nPlay: x\n", 1, "has no Object"},
  };
  for (const Case& c : cases) {
    const HelpTexts t = Read(c.Text);
    ASSERT_FALSE(t.Errors().isEmpty()) << c.Text;
    const QString first = t.Errors().first();
    EXPECT_TRUE(first.startsWith(QStringLiteral("t.txt:%1: ").arg(c.Line))) << first.toStdString();
    EXPECT_TRUE(first.contains(QLatin1String(c.Says))) << first.toStdString() << " / " << c.Says;
  }
  // Not UTF-8: the file as a whole.
  const HelpTexts latin1 = Read("[game 27 Forty Thieves]\nObject: caf\xe9\n");
  ASSERT_EQ(latin1.Errors().size(), 1);
  EXPECT_EQ(latin1.Errors().first(), QStringLiteral("t.txt: is not UTF-8 text"));
  // A URL and a word with a colon inside a line are text, not fields.
  EXPECT_TRUE(Read("[game 27 Forty Thieves]\nObject: x\nsee http://example and a: b\n").Errors().isEmpty());
}

// The generator as the build runs it, on a copy of the real texts: a broken text, a
// game without a section and a scoring game without a Scoring text each fail it with
// the problem named and no resource list written. Only the scoring case deals every
// game before it stops (tens of seconds of CPU); that good texts make a run that lists
// every page, the build's own run shows (the program's help has every page: HelpPages
// in tests/dialogs), and where their words land, the page writer below.
class HelpGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(statics);
    QDir().mkpath(texts);
    put(statics + QStringLiteral("/22.html"), "<html><body>quick</body></html>\n");
  }
  static void put(const QString& Path, const QByteArray& Bytes) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
  }
  // The source texts with the sections of the games named taken out.
  void copyTextsWithout(const std::vector<int>& Games) {
    for (const QFileInfo& fi : QDir(QStringLiteral(ORV_HELP_TEXTS)).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
      QFile in(fi.filePath());
      ASSERT_TRUE(in.open(QIODevice::ReadOnly));
      QStringList kept;
      bool skipping = false;
      for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('['))) {
          skipping = false;
          for (int g : Games) skipping = skipping || line.startsWith(QStringLiteral("[game %1 ").arg(g));
        }
        if (!skipping) kept << line;
      }
      put(texts + QLatin1Char('/') + fi.fileName(), kept.join(QLatin1Char('\n')).toUtf8());
    }
  }
  // The generator's exit code; its error output in err. Before: done to the emptied
  // output folder first; During: called while the generator runs, with its process id,
  // until it returns false.
  int run(const std::function<void()>& Before = {}, const std::function<bool(qint64)>& During = {}) {
    QDir(out).removeRecursively();
    if (Before) Before();
    QProcess p;
    p.start(QStringLiteral(ORV_HELPGEN), {out, statics, texts});
    EXPECT_TRUE(p.waitForStarted());
    if (During)
      while (p.state() == QProcess::Running && During(p.processId())) p.waitForFinished(10);
    EXPECT_TRUE(p.waitForFinished(600000));  // a debug build on a busy machine
    err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }

  QTemporaryDir tmp;
  const QString statics = tmp.filePath(QStringLiteral("static"));
  const QString texts = tmp.filePath(QStringLiteral("texts"));
  const QString out = tmp.filePath(QStringLiteral("out"));
  const QString qrcPath = out + QStringLiteral("/help.qrc");
  QByteArray err;
};

// A second section for a game, and a section for a number that names no game.
TEST_F(HelpGenerator, StopsOnABrokenText) {
  copyTextsWithout({});
  put(texts + QStringLiteral("/zz.txt"), "[game 32 FreeCell]\nObject: Again.\n[game 33 Nope]\nObject: x\n");
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(err.contains("zz.txt:1: game 32 FreeCell has a section already at")) << err.constData();
  EXPECT_TRUE(err.contains("zz.txt:3: game 33 is")) << err.constData();
  EXPECT_FALSE(QFile::exists(qrcPath));
}

TEST_F(HelpGenerator, StopsOnGamesWithoutASection) {
  copyTextsWithout({33, 40, 41, 42});
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(err.contains(QStringLiteral("no section for games 33 %1, 40-42").arg(GameNameOf(33)).toUtf8()))
      << err.constData();
  EXPECT_FALSE(QFile::exists(qrcPath));
}

// Forty Thieves keeps a score; its own section, here without a Scoring text.
TEST_F(HelpGenerator, StopsOnAScoringGameWithoutAScoringText) {
  copyTextsWithout({27});
  put(texts + QStringLiteral("/zz.txt"), "[game 27 Forty Thieves]\nObject: Move all 104 cards home.\n");
  EXPECT_EQ(run(), 1);
  EXPECT_TRUE(err.contains("game 27 keeps a score but has no Scoring text")) << err.constData();
  EXPECT_FALSE(QFile::exists(qrcPath));
  // Every game deals: the build's output names the one fault and warns of nothing else.
  EXPECT_FALSE(err.contains("warning")) << err.constData();
}

// The processes Pid started that are running, from the process table.
std::vector<pid_t> ChildrenOf(qint64 Pid) {
  std::vector<pid_t> found;
  for (const QString& name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool number = false;
    const pid_t pid = name.toInt(&number);
    QFile stat(QStringLiteral("/proc/%1/stat").arg(name));
    if (!number || !stat.open(QIODevice::ReadOnly)) continue;
    // "pid (name) state ppid ...": the name may hold anything, up to the last parenthesis.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> rest = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (rest.size() > 1 && rest[1].toLongLong() == Pid) found.push_back(pid);
  }
  return found;
}

// The generator ended with exit code 1 and not a word on standard error where a worker
// process died or the resource list could not be written: the build stopped with no
// reason given. Every failing exit says why. One run shows both kinds: each worker is
// killed as soon as it is seen, and a page the generator writes itself (game 0's,
// through the writer every page and the resource list go through) cannot be written, a
// folder standing at its name; the generator deals its own share of the games and
// ends. That share is a quarter of the games with four cores or more, half with two,
// and all of them with one, where there is no worker to kill.
TEST_F(HelpGenerator, EveryFailingExitSaysWhy) {
  copyTextsWithout({});
  const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4) - 1;
  const QString page = out + QLatin1Char('/') + GamePageFile(0);
  std::set<pid_t> killed;
  EXPECT_EQ(run([&] { ASSERT_TRUE(QDir().mkpath(page)); },
                [&](qint64 Pid) {
                  for (pid_t child : ChildrenOf(Pid))
                    if (killed.insert(child).second) ::kill(child, SIGKILL);
                  return static_cast<int>(killed.size()) < workers;
                }),
            1);
  EXPECT_EQ(static_cast<int>(killed.size()), workers);
  EXPECT_EQ(err.count("was killed by signal 9"), workers) << err.constData();
  for (int w = 1; w <= workers; ++w) {
    EXPECT_TRUE(err.contains(QStringLiteral("orv_helpgen: worker %1 of %2 (games %1, ").arg(w).arg(workers).toUtf8())) << err.constData();
  }
  EXPECT_TRUE(err.contains(QStringLiteral("orv_helpgen: cannot write %1: ").arg(page).toUtf8())) << err.constData();
  EXPECT_FALSE(QFile::exists(qrcPath));
}

// Forty Thieves' own whole section, its fields in another order than the page's: its
// words land on its page (as the generator writes it, from the dealt game) in the
// page's order.
TEST(HelpPage, MergesGoodTextsInThePagesOrder) {
  const HelpTexts t = Read(
      "[game 27 Forty Thieves]\nHints: Free a column.\nScoring: Points.\nObject: Move all 104 cards home.\n"
      "Automatic: Aces go up.\nPlay: One card at a time.\nAbout: Two packs.\n");
  ASSERT_TRUE(t.Errors().isEmpty()) << t.Errors().join(QLatin1Char('\n')).toStdString();
  ScopedEngineContext ctx;
  FactsDealer dealer;
  const QString html = GamePage(dealer.Facts(27), t, GameInfoTable());
  QStringList order = {QStringLiteral("Two packs."),      QStringLiteral("<h3>Object</h3>"),
                       QStringLiteral("Move all 104"),    QStringLiteral("<h3>Layout</h3>"),
                       QStringLiteral("<h3>Play</h3>"),   QStringLiteral("One card at a time."),
                       QStringLiteral("<h3>Automatic play</h3>"), QStringLiteral("Aces go up."),
                       QLatin1String(AutoplayOffered),    QStringLiteral("<h3>Scoring</h3>"),
                       QStringLiteral("Points."),         QStringLiteral("<h3>Hints</h3>"),
                       QStringLiteral("Free a column.")};
  qsizetype at = 0;
  for (const QString& s : order) {
    const qsizetype found = html.indexOf(s, at);
    EXPECT_GE(found, at) << s.toStdString();
    if (found >= 0) at = found;
  }
}

}  // namespace
}  // namespace orv::helpgen
