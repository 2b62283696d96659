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

#include <vector>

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
  // The generator's exit code; its error output in err.
  int run() {
    QDir(out).removeRecursively();
    QProcess p;
    p.start(QStringLiteral(ORV_HELPGEN), {out, statics, texts});
    EXPECT_TRUE(p.waitForFinished(600000));  // a debug build on a busy machine
    err = p.readAllStandardError();
    return p.exitCode();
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
