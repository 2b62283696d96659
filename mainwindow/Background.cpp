#include "mainwindow/Background.h"
#include "platform/AtomicFile.h"

#include "cardtable/EngineContext.h"
#include "cardtable/Gradient.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "platform/Jpeg.h"
#include "platform/RasterOps.h"
#include "session/JpegCheck.h"

#include <QFile>
#include <QPainter>

namespace orv {

QPoint VisibleBoardOrigin(const TBoard& board) {
  return QPoint(-board.Left, -board.Top);
}

// --- painters ---

void ColourBackgroundPainter::paint(QImage& target, QPoint origin, const QRect& area) const {
  fillRect(target, area.translated(-origin), colour_.rgb());
}

QRect GradientBackgroundPainter::frame() const {
  return QRect(visibleOrigin_, screen_ + QSize(Overshoot, Overshoot));
}

void GradientBackgroundPainter::paint(QImage& target, QPoint origin, const QRect& area) const {
  const QRect clipped = area.translated(-origin) & target.rect();
  if (clipped.isEmpty())
    return;
  QPainter p(&target);
  GradientFillRectInFrame(p, clipped, frame().translated(-origin), colour_, Qt::black, direction_ != 0 ? 2 : 0,
                          Bands);
}

namespace {

// The largest multiple of step not above value (step > 0), for negative values too.
int floorTo(int value, int step) {
  const int q = value / step;
  return (value % step != 0 && value < 0 ? q - 1 : q) * step;
}

}  // namespace

void TiledBackgroundPainter::paint(QImage& target, QPoint origin, const QRect& area) const {
  const QRect dst = area.translated(-origin) & target.rect();
  if (dst.isEmpty())
    return;
  const QImage& pic = picture();
  if (pic.isNull()) {
    fillRect(target, dst, fallback_.rgb());
    return;
  }
  if (tile_.isNull() || tileKey_ != pic.cacheKey()) {
    const bool wide = pic.format() == QImage::Format_RGB32 || pic.format() == QImage::Format_ARGB32;
    tile_ = wide ? pic : pic.convertToFormat(QImage::Format_RGB32);
    tileKey_ = pic.cacheKey();
  }
  const int w = tile_.width();
  const int h = tile_.height();
  // Tiles sit at the visible corner plus whole multiples of the tile size.
  const QPoint anchor = visibleOrigin_ - origin;
  const int x0 = anchor.x() + floorTo(dst.left() - anchor.x(), w);
  const int y0 = anchor.y() + floorTo(dst.top() - anchor.y(), h);
  for (int y = y0; y <= dst.bottom(); y += h) {
    for (int x = x0; x <= dst.right(); x += w) {
      const QRect part = QRect(x, y, w, h) & dst;
      blit(target, part.topLeft(), tile_, part.translated(-x, -y), RasterOp::Copy);
    }
  }
}

const QImage& PatternBackgroundPainter::picture() const {
  return EngineContext::current().BackgroundPicture;
}

const QImage& WinPictureBackgroundPainter::picture() const {
  return EngineContext::current().WinPicture;
}

BackgroundPainterKind SelectBackgroundPainter(int Pattern_Type, bool PictureLoaded, bool GradientOn) {
  if ((Pattern_Type == 1 || Pattern_Type == 2) && PictureLoaded)
    return BackgroundPainterKind::Pattern;
  return GradientOn ? BackgroundPainterKind::Gradient : BackgroundPainterKind::Colour;
}

QImage LoadBackgroundPictureFile(const QString& FileName, QString* error) {
  const auto fail = [&](const QString& why) {
    if (error)
      *error = why;
    return QImage();
  };
  if (FileName.isEmpty())
    return fail(QStringLiteral("No picture file"));
  if (IsJpegFileName(FileName) && !IsValidJpegFile(FileName))
    return fail(QStringLiteral("Invalid JPEG file"));
  QFile file(FileName);
  if (!openRegularFile(file, QIODevice::ReadOnly))
    return fail(QStringLiteral("Cannot open %1").arg(FileName));
  if (file.size() > MaxBackgroundFileSize)
    return fail(QStringLiteral("%1 is too large").arg(FileName));
  const QByteArray bytes = file.readAll();
  QImage picture;
  QString why;
  if (bytes.startsWith("\xFF\xD8")) {
    picture = decodeJpeg(bytes, &why);
  } else {
    picture = QImage::fromData(bytes, "BMP");
    why = QStringLiteral("%1 is not a picture").arg(FileName);
  }
  if (picture.isNull())
    return fail(why.isEmpty() ? QStringLiteral("%1 is not a picture").arg(FileName) : why);
  return picture.convertToFormat(QImage::Format_RGB32);
}

// --- the window's background ---

BoardBackground::BoardBackground(PictureResourceSources sources) : sources_(std::move(sources)) {
  choosePainter();
}

void BoardBackground::setBoardColour(QColor colour) {
  colour_.setColour(colour);
  gradient_.setColour(colour);
  pattern_.setFallbackColour(colour);
  win_.setFallbackColour(colour);
}

void BoardBackground::setGradient(bool GradientOn, int GradientDirection) {
  gradientOn_ = GradientOn;
  gradient_.setDirection(GradientDirection);
  choosePainter();
}

void BoardBackground::setVisibleOrigin(QPoint origin) {
  gradient_.setVisibleOrigin(origin);
  pattern_.setVisibleOrigin(origin);
  win_.setVisibleOrigin(origin);
}

void BoardBackground::setScreenSize(QSize size) {
  gradient_.setScreenSize(size);
}

int BoardBackground::load(int Pattern_Type, const QString& Pattern_Name, const QString& Pattern_File) {
  EngineContext& ctx = EngineContext::current();
  patternType_ = Pattern_Type;
  pictureLoaded_ = false;
  if (Pattern_Type == 1) {
    pictureLoaded_ = LoadPictureResource(ctx.BackgroundPicture, Pattern_Name, sources_);
  } else if (Pattern_Type == 2) {
    const QImage picture = LoadBackgroundPictureFile(Pattern_File);
    if (!picture.isNull()) {
      TilePicture(picture, ctx.BackgroundPicture, BackgroundTileWidth, BackgroundTileHeight, false);
      pictureLoaded_ = !ctx.BackgroundPicture.isNull();
    }
  }
  if (patternType_ != 0 && !pictureLoaded_)
    patternType_ = 0;
  choosePainter();
  return patternType_;
}

int BoardBackground::usePicture(int Pattern_Type) {
  pictureLoaded_ = !EngineContext::current().BackgroundPicture.isNull();
  patternType_ = pictureLoaded_ ? Pattern_Type : 0;
  choosePainter();
  return patternType_;
}

QString BoardBackground::PickRandomBackground() {
  const QStringList names = AllPictureResourceNames(sources_);
  if (names.isEmpty()) {
    // Nothing to draw from: drawing would index an empty list.
    patternType_ = 0;
    pictureLoaded_ = false;
    choosePainter();
    return {};
  }
  RandomizeSeed();
  const QString name = names.at(Random(int(names.size())));
  pictureLoaded_ = LoadPictureResource(EngineContext::current().BackgroundPicture, name, sources_);
  patternType_ = pictureLoaded_ ? 1 : 0;
  choosePainter();
  return name;
}

void BoardBackground::showWinPicture(bool on) {
  winShown_ = on;
  choosePainter();
}

void BoardBackground::choosePainter() {
  if (winShown_ && !EngineContext::current().WinPicture.isNull()) {
    kind_ = BackgroundPainterKind::WinPicture;
    return;
  }
  kind_ = SelectBackgroundPainter(patternType_, pictureLoaded_, gradientOn_);
}

BackgroundPainterKind BoardBackground::kind() const {
  return kind_;
}

const BackgroundPainter& BoardBackground::painter() const {
  switch (kind_) {
  case BackgroundPainterKind::Gradient:
    return gradient_;
  case BackgroundPainterKind::Pattern:
    return pattern_;
  case BackgroundPainterKind::WinPicture:
    return win_;
  case BackgroundPainterKind::Colour:
    break;
  }
  return colour_;
}

}  // namespace orv
