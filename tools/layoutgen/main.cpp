// Measures the layout extent of every variation whose setup exists: deals it at the
// normal card size, unanimated, and reads the board's layout width and height.
//
//   orv_layoutgen                 prints "number width height" per built variation
//   orv_layoutgen --update FILE   writes the measured sizes into the W and H columns of
//                                 the variation list (session/GameList.inc), leaving
//                                 every other row and column as it is
//
// Run --update whenever a setup is added; the games tests check that the list and the
// measure agree.

#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "games/GameSet.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <map>

namespace {

using namespace orv;

class MeasuringGameSet : public GameSet {
 public:
  explicit MeasuringGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
};

std::map<int, TLayoutSize> Measure() {
  ScopedEngineContext ctx;
  ScriptedUiPort ui;
  MeasuringGameSet game(ui);
  game.Board().SuppressAnimation = true;
  std::map<int, TLayoutSize> sizes;
  for (int n = 0; n < GameCount; ++n) {
    game.GameNumber = n;
    game.ReplayDeal = 1;
    game.DealNumber = 0;
    game.NewGame();
    const TBoard::Extent layout = game.Board().LayoutExtent();
    sizes[n] = {layout.Width, layout.Height};
  }
  return sizes;
}

// Replaces the last two numbers of each measured row.
bool Update(const QString& path, const std::map<int, TLayoutSize>& sizes) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    return false;
  }
  QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
  in.close();
  static const QRegularExpression row(QStringLiteral(R"(^(ORV_GAME(?:_REUSE)?\(\s*(\d+),.*,)(\s*)(\d+),(\s*)(\d+)\)\s*$)"));
  int changed = 0;
  for (QString& line : lines) {
    const QRegularExpressionMatch m = row.match(line);
    if (!m.hasMatch()) continue;
    const auto it = sizes.find(m.captured(2).toInt());
    if (it == sizes.end()) continue;
    const QString w = QString::number(it->second.Width), h = QString::number(it->second.Height);
    // Keep the column widths: right-align each number in its old field.
    const QString wf = w.rightJustified(m.captured(3).size() + m.captured(4).size());
    const QString hf = h.rightJustified(m.captured(5).size() + m.captured(6).size());
    const QString updated = m.captured(1) + wf + QLatin1Char(',') + hf + QLatin1Char(')');
    if (updated != line) {
      line = updated;
      ++changed;
    }
  }
  QFile out(path + QStringLiteral(".tmp"));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Text) || out.write(lines.join(QLatin1Char('\n')).toUtf8()) < 0) {
    std::fprintf(stderr, "cannot write %s.tmp\n", qPrintable(path));
    return false;
  }
  out.close();
  QFile::remove(path);
  if (!QFile::rename(out.fileName(), path)) {
    std::fprintf(stderr, "cannot replace %s\n", qPrintable(path));
    return false;
  }
  std::printf("%d rows updated\n", changed);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const std::map<int, TLayoutSize> sizes = Measure();
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QStringLiteral("--update")) return Update(args[2], sizes) ? 0 : 1;
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: orv_layoutgen [--update GameList.inc]\n");
    return 2;
  }
  for (const auto& [n, s] : sizes) std::printf("%d %d %d\n", n, s.Width, s.Height);
  return 0;
}
