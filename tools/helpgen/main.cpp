// Writes the program's help pages: one rules page per built-in variation (context 100
// + the game number), made from the variation tables, and the contents page that links
// them all, beside the hand-written pages of resources/help; then the resource list
// that compiles them in under ":/orv/help/".
//
//   orv_helpgen OUTDIR STATICDIR

#include "platform/HelpViewer.h"
#include "session/GameInfo.h"
#include "session/GameTables.h"
#include "session/RuleCodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace orv;

QString Escaped(const QString& Text) { return Text.toHtmlEscaped(); }

QString PageHead(const QString& Title) {
  return QStringLiteral(
             "<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n"
             "<p><a href=\"1.html\">Contents</a></p>\n<h2>%1</h2>\n")
      .arg(Escaped(Title));
}

QString Row(const QString& Caption, const QString& Value) {
  return QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>\n").arg(Escaped(Caption), Escaped(Value));
}

// A rule the game does not use (no stock, no tableau) has no text of its own.
QString OrNotUsed(const QString& Text) { return Text.isEmpty() ? QStringLiteral("Not part of this game") : Text; }

QString GamePage(int Game, const GameInfoTable& Info) {
  const QString name = QString::fromLatin1(GameNames[static_cast<size_t>(Game)].data(),
                                           static_cast<int>(GameNames[static_cast<size_t>(Game)].size()));
  const TGameRulesRec& r = GameRulesTable[static_cast<size_t>(Game)];
  const TGameInfoRec* row = Info.Row(Game);
  QString page = PageHead(name);
  page += QStringLiteral("<table cellpadding=\"3\">\n");
  if (row) {
    page += Row(QStringLiteral("Decks"), QString::fromLatin1(row->Decks.view()));
    page += Row(QStringLiteral("Difficulty"), DifficultyText(*row));
  }
  page += Row(QStringLiteral("Automatic play"), Variations[static_cast<size_t>(Game)].AutoPlay
                                                    ? QStringLiteral("Offered (Play | Autoplay)")
                                                    : QStringLiteral("Not offered"));
  page += Row(QStringLiteral("Rules can be modified"), r.IsCustomizable() ? QStringLiteral("Yes (Options | Modify Rules)")
                                                                           : QStringLiteral("No"));
  page += QStringLiteral("</table>\n<h3>Deal / Redeal</h3>\n<table cellpadding=\"3\">\n");
  page += Row(QStringLiteral("Number of redeals"), OrNotUsed(RuleText::Redeals(r.Redeals)));
  page += Row(QStringLiteral("Deal cards from the stock"), OrNotUsed(RuleText::DealCount(r.DealCount)));
  page += QStringLiteral("</table>\n<h3>Tableaus</h3>\n<table cellpadding=\"3\">\n");
  page += Row(QStringLiteral("Building direction"), OrNotUsed(RuleText::Direction(r.TableauBuild)));
  page += Row(QStringLiteral("Method of building"), OrNotUsed(RuleText::Method(r.TableauBuild)));
  page += Row(QStringLiteral("Move group of cards"), OrNotUsed(RuleText::GroupMove(r.GroupMove)));
  // The rules dialog's wording here: the base card of most games is the Ace, so an
  // empty pile takes a King.
  page += Row(QStringLiteral("Fill empty tableau pile"),
              OrNotUsed(r.EmptyTableau == EmptyTableauCode::KingOrBelowBase
                            ? QStringLiteral("King or card 1 rank below the base card")
                            : RuleText::EmptyTableau(r.EmptyTableau)));
  page += QStringLiteral("</table>\n<h3>Foundations</h3>\n<table cellpadding=\"3\">\n");
  page += Row(QStringLiteral("Building direction"), OrNotUsed(RuleText::Direction(r.FoundationBuild)));
  page += Row(QStringLiteral("Method of building"), OrNotUsed(RuleText::Method(r.FoundationBuild)));
  page += QStringLiteral("</table>\n");
  const std::vector<int> similar = Info.SimilarGames(Game);
  if (!similar.empty()) {
    std::vector<int> once;
    for (int g : similar)
      if (g >= 0 && g < GameCount && std::find(once.begin(), once.end(), g) == once.end()) once.push_back(g);
    page += QStringLiteral("<h3>Similar games</h3>\n<p>");
    QStringList links;
    for (int g : once)
      links << QStringLiteral("<a href=\"%1.html\">%2</a>")
                   .arg(HelpContext::GameRules(g))
                   .arg(Escaped(QString::fromLatin1(GameNames[static_cast<size_t>(g)].data(),
                                                    static_cast<int>(GameNames[static_cast<size_t>(g)].size()))));
    page += links.join(QStringLiteral(", ")) + QStringLiteral("</p>\n");
  }
  page += QStringLiteral("</body></html>\n");
  return page;
}

QString ContentsPage() {
  QString page = QStringLiteral(
      "<html><head><meta charset=\"utf-8\"><title>Contents</title></head><body>\n"
      "<h2>ORV Derazaduv Uzozezuzod Help</h2>\n"
      "<p><a href=\"22.html\">Quick Start</a> &middot; <a href=\"3402.html\">How To...</a> &middot; "
      "<a href=\"1029.html\">Statistics switched off</a> &middot; <a href=\"1003.html\">Selecting a game</a></p>\n"
      "<h3>The games</h3>\n<p>Each page gives the rules of one game as the program plays it.</p>\n<ul>\n");
  std::vector<int> order(GameCount);
  for (int g = 0; g < GameCount; ++g) order[static_cast<size_t>(g)] = g;
  std::sort(order.begin(), order.end(), [](int a, int b) {
    return QString::compare(QString::fromLatin1(GameNames[static_cast<size_t>(a)].data(),
                                                static_cast<int>(GameNames[static_cast<size_t>(a)].size())),
                            QString::fromLatin1(GameNames[static_cast<size_t>(b)].data(),
                                                static_cast<int>(GameNames[static_cast<size_t>(b)].size())),
                            Qt::CaseInsensitive) < 0;
  });
  for (int g : order)
    page += QStringLiteral("<li><a href=\"%1.html\">%2</a></li>\n")
                .arg(HelpContext::GameRules(g))
                .arg(Escaped(QString::fromLatin1(GameNames[static_cast<size_t>(g)].data(),
                                                 static_cast<int>(GameNames[static_cast<size_t>(g)].size()))));
  page += QStringLiteral("</ul>\n</body></html>\n");
  return page;
}

bool WriteText(const QString& Path, const QString& Text) {
  QFile f(Path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = Text.toUtf8();
  return f.write(bytes) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: orv_helpgen OUTDIR STATICDIR\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[1]);
  const QString statics = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  QStringList files;
  const GameInfoTable info;
  for (int g = 0; g < GameCount; ++g) {
    const QString name = QStringLiteral("%1.html").arg(HelpContext::GameRules(g));
    if (!WriteText(out + QLatin1Char('/') + name, GamePage(g, info))) return 1;
    files << name;
  }
  if (!WriteText(out + QStringLiteral("/1.html"), ContentsPage())) return 1;
  files << QStringLiteral("1.html");
  for (const QFileInfo& fi : QDir(statics).entryInfoList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
    const QString target = out + QLatin1Char('/') + fi.fileName();
    QFile::remove(target);
    if (!QFile::copy(fi.filePath(), target)) return 1;
    files << fi.fileName();
  }
  QString qrc = QStringLiteral("<RCC>\n  <qresource prefix=\"/orv/help\">\n");
  for (const QString& f : files) qrc += QStringLiteral("    <file>%1</file>\n").arg(f);
  qrc += QStringLiteral("  </qresource>\n</RCC>\n");
  return WriteText(out + QStringLiteral("/help.qrc"), qrc) ? 0 : 1;
}
