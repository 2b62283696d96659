// Deals the preview pictures of the game selection dialog.
//
//   orv_previewgen OUTDIR CARDSETFOLDER
//
// For every picture that a variation with a finished setup shows, deals a game with a
// fixed deal number at the small card size (read from the card-set bundle in
// CARDSETFOLDER) on the plain board colour, paints the board without a window, and
// scales it into a picture of the preview size. Writes OUTDIR/bitmap/<685 + game> (BMP)
// and OUTDIR/previews.qrc, which rcc compiles into orv_previews. Files are only
// rewritten when their bytes change, so an unchanged deal recompiles nothing.
//
// A picture is dealt from its own game when that game is built, otherwise from the
// lowest-numbered built game that shares it: relatives share a picture because they
// look alike on the table. Pictures no built game shows are not made; the dialog draws
// a placeholder for them.

#include "cardtable/BackgroundPainter.h"
#include "cardtable/BoardCanvas.h"
#include "cardtable/BoardPainter.h"
#include "cardtable/CardImages.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/EngineContext.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "dialogs/GamePreview.h"
#include "games/GameSet.h"
#include "OrvPreviews.h"
#include "OrvResources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

namespace {

using namespace orv;

// Every preview is dealt from this number, so the pictures only change when a setup does.
constexpr std::uint32_t kPreviewDeal = 1;
// A layout taller than the preview's proportions may lose this much of its bottom (the
// far ends of the columns) rather than shrink into a narrow strip.
constexpr double kMaxBottomCrop = 0.25;

class PreviewGameSet : public GameSet {
 public:
  explicit PreviewGameSet(GameUiPort& Ui) : GameSession(Ui), GameSet(Ui) {}
};

class FolderCardSetHost : public CardSetHost {
 public:
  explicit FolderCardSetHost(QString folder) : folder_(std::move(folder)) {}
  QString CardSetFolder() const override { return folder_; }

 private:
  QString folder_;
};

// Picture game -> the game dealt for it.
std::map<int, int> PicturesToDeal() {
  std::map<int, int> deal;
  for (int g = 0; g < GameCount; ++g) {
    const int shown = PreviewPictureGameOf(g);
    if (shown < 0) continue;
    auto [it, added] = deal.emplace(shown, g);
    if (!added && g == shown) it->second = g;  // its own game beats a relative
  }
  return deal;
}

// The dealt board scaled into the preview: as wide as fits, centred, with the bottom
// cut off a little for tall layouts.
QImage FitPreview(const QImage& board) {
  const QSize out(OrvPreviewWidth, OrvPreviewHeight);
  QImage preview(out, QImage::Format_RGB32);
  preview.fill(PreviewBackgroundColor());
  if (board.isNull()) return preview;
  const double w = board.width(), h = board.height();
  // Never enlarged: a small layout stays sharp in the middle of the green.
  const double scale = std::min({1.0, out.width() / w, out.height() / (h * (1.0 - kMaxBottomCrop))});
  const QSize scaled(std::max(1, int(w * scale + 0.5)), std::max(1, int(h * scale + 0.5)));
  const QImage small = board.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const int x = (out.width() - scaled.width()) / 2;
  const int y = std::max(0, (out.height() - scaled.height()) / 2);
  QPainter p(&preview);
  p.drawImage(x, y, small);
  return preview;
}

QImage DealAndPaint(PreviewGameSet& game, int number, const BackgroundPainter& background) {
  game.GameNumber = number;
  game.ReplayDeal = 1;
  game.DealNumber = kPreviewDeal;
  if (!game.NewGame()) return {};
  const TBoard& board = game.Board();
  const TBoard::Extent layout = board.LayoutExtent();
  const QSize size(std::max(1, layout.Width), std::max(1, layout.Height));
  QImage img(size, QImage::Format_RGB32);
  BoardCanvas canvas(img);
  PaintBoard(canvas, board, background);
  return img;
}

bool WriteIfChanged(const QString& path, const QByteArray& bytes) {
  QFile old(path);
  if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes) return true;
  old.close();
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QByteArray Bmp(const QImage& img) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.convertToFormat(QImage::Format_RGB888).save(&buf, "BMP");
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3) {
    std::fprintf(stderr, "usage: orv_previewgen OUTDIR CARDSETFOLDER\n");
    return 2;
  }
  const QDir out(args[1]);
  if (!out.mkpath(QStringLiteral("bitmap"))) {
    std::fprintf(stderr, "cannot create %s/bitmap\n", qPrintable(args[1]));
    return 1;
  }

  orvInitResources();
  ScopedEngineContext ctx;
  ScopedRandomSeed seed(1);
  CardImagesStartup();
  FolderCardSetHost host(args[2]);
  LoadCardSet(host, 0, 0, -1, SmallCardSize);
  if (host.LoadedCardSize != SmallCardSize) {
    std::fprintf(stderr, "no small cards in %s\n", qPrintable(args[2]));
    return 1;
  }

  ScriptedUiPort ui;
  PreviewGameSet game(ui);
  game.Board().SuppressAnimation = true;
  const PlainBackgroundPainter background;

  QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/orv\">\n";
  int made = 0;
  for (const auto& [picture, dealt] : PicturesToDeal()) {
    const QImage board = DealAndPaint(game, dealt, background);
    if (board.isNull()) {
      // The dialog's placeholder stands in, and the previews test names the game.
      std::fprintf(stderr, "warning: game %d did not deal; no preview picture %d\n", dealt, PreviewPictureBase + picture);
      continue;
    }
    const QString id = QString::number(PreviewPictureBase + picture);
    const QString rel = QStringLiteral("bitmap/") + id;
    if (!WriteIfChanged(out.filePath(rel), Bmp(FitPreview(board)))) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(rel)));
      return 1;
    }
    qrc += QStringLiteral("  <file alias=\"%1\">%1</file>\n").arg(rel).toUtf8();
    ++made;
  }
  qrc += "</qresource>\n</RCC>\n";
  if (!WriteIfChanged(out.filePath(QStringLiteral("previews.qrc")), qrc)) {
    std::fprintf(stderr, "cannot write previews.qrc\n");
    return 1;
  }
  std::printf("%d preview pictures\n", made);
  return 0;
}
