/*
 * Draws what lies behind the cards and decides which of four painters does it. The setters hand
 * colour, origin and screen size to the painters, while changes of picture, gradient or win
 * display end in choosePainter(), which stores the kind that painter() turns into an object. The
 * picture itself is shared through EngineContext: loading writes BackgroundPicture and the pattern
 * painter reads it when it paints. For a picture decoded ahead the order is setLargestView(),
 * prefetch(), load() with the same file, then settle() before the board is shown.
 */
#include "mainwindow/Background.h"

#include "cardtable/EngineContext.h"
#include "cardtable/Gradient.h"
#include "cardtable/Random.h"
#include "cardtable/TBoard.h"
#include "platform/Jpeg.h"
#include "platform/RasterOps.h"
#include "session/JpegCheck.h"

#include <future>

#include <QPainter>

namespace orv {

QPoint VisibleBoardOrigin(const TBoard& board) {
  return QPoint(-board.Left, -board.Top);
}

// --- painters ---

void ColourBackgroundPainter::paint(QImage& target, QPoint origin, const QRect& area) const {
  // Areas come in board coordinates and origin is the board point at the target's corner: with
  // origin (100, 50), board point (130, 60) lands on pixel (30, 10).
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
  // The frame is passed whole, not clipped, so the bands fall in the same places whichever part of
  // the board is being repainted.
  GradientFillRectInFrame(p, clipped, frame().translated(-origin), colour_, Qt::black, direction_ != 0 ? 2 : 0,
                          Bands);
}

namespace {

// The largest multiple of step not above value (step > 0), for negative values too.
int floorTo(int value, int step) {
  // Integer division rounds towards zero, so a negative value with a remainder needs one step
  // more: -5 with step 4 gives -8, while -8 stays -8.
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
  // The converted tile is kept between paints. QImage gives changed contents a new cacheKey, so a
  // newly loaded picture is noticed here without anyone resetting the tile.
  if (tile_.isNull() || tileKey_ != pic.cacheKey()) {
    const bool wide = pic.format() == QImage::Format_RGB32 || pic.format() == QImage::Format_ARGB32;
    tile_ = wide ? pic : pic.convertToFormat(QImage::Format_RGB32);
    tileKey_ = pic.cacheKey();
  }
  const int w = tile_.width();
  const int h = tile_.height();
  // Tiles sit at the visible corner plus whole multiples of the tile size.
  const QPoint anchor = visibleOrigin_ - origin;
  // Finds the last tile edge at or before the area. With the anchor at -30, tiles 100 wide and the
  // area starting at 150, 180 rounds down to 100 and the first tile starts at 70.
  const int x0 = anchor.x() + floorTo(dst.left() - anchor.x(), w);
  const int y0 = anchor.y() + floorTo(dst.top() - anchor.y(), h);
  // QRect's bottom() and right() are the last pixels inside the area, hence <= in both loops.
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

QImage LoadBackgroundPictureFile(const QString& FileName, QString* error, QSize Shown) {
  if (FileName.isEmpty()) {
    if (error) *error = QStringLiteral("No picture file");
    return QImage();
  }
  const QImage picture = LoadCheckedPictureFile(FileName, PictureCut::TopLeft(Shown), nullptr, error);
  return picture.isNull() ? picture : picture.convertToFormat(QImage::Format_RGB32);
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

bool BoardBackground::setLargestView(QSize size) {
  // Must come before the new size is stored: usePictureFile() records largestView_ as the cut, and
  // a picture still being decoded was cut to the old size.
  settle();
  largestView_ = size;
  return pictureLoaded_ && patternType_ == 2 && !fileCutTo_.isEmpty() &&
         (size.width() > fileCutTo_.width() || size.height() > fileCutTo_.height());
}

// The decode of a picture file started at start-up, and what it is for.
struct BoardBackground::Prefetch {
  QString File;
  QSize CutTo;
  // A future from std::async waits for its task when destroyed, so dropping an unused Prefetch can
  // block until the decode ends.
  std::future<QImage> Picture;
};

void BoardBackground::prefetch(int Pattern_Type, const QString& Pattern_File) {
  prefetch_.reset();
  if (Pattern_Type != 2 || Pattern_File.isEmpty()) return;
  auto p = std::make_shared<Prefetch>();
  p->File = Pattern_File;
  p->CutTo = largestView_;
  // File name and size are captured by value, so the worker does not read this object's members
  // while the window is being built.
  p->Picture = std::async(std::launch::async, [File = Pattern_File, CutTo = largestView_] {
    return LoadBackgroundPictureFile(File, nullptr, CutTo);
  });
  prefetch_ = std::move(p);
}

int BoardBackground::settle() {
  if (!pending_) return patternType_;
  pending_ = false;
  const std::shared_ptr<Prefetch> p = std::move(prefetch_);
  usePictureFile(p->Picture.get());
  return patternType_;
}

void BoardBackground::usePictureFile(const QImage& Picture) {
  EngineContext& ctx = EngineContext::current();
  fileCutTo_ = largestView_;
  pictureLoaded_ = false;
  if (!Picture.isNull()) {
    TilePicture(Picture, ctx.BackgroundPicture, BackgroundTileWidth, BackgroundTileHeight, false);
    pictureLoaded_ = !ctx.BackgroundPicture.isNull();
  }
  if (patternType_ != 0 && !pictureLoaded_) patternType_ = 0;
  choosePainter();
}

int BoardBackground::load(int Pattern_Type, const QString& Pattern_Name, const QString& Pattern_File) {
  settle();
  EngineContext& ctx = EngineContext::current();
  patternType_ = Pattern_Type;
  pictureLoaded_ = false;
  if (Pattern_Type == 2) {
    // Both the file and the cut must match. If the largest view changed after prefetch(), the
    // early decode is dropped and the file is read again on this thread.
    if (prefetch_ && prefetch_->File == Pattern_File && prefetch_->CutTo == largestView_) {
      // The decode goes on meanwhile; the painter of a loaded picture is what the
      // board shows unless the picture turns out unusable.
      pending_ = true;
      pictureLoaded_ = true;
      choosePainter();
      return patternType_;
    }
    prefetch_.reset();
    usePictureFile(LoadBackgroundPictureFile(Pattern_File, nullptr, largestView_));
    return patternType_;
  }
  if (Pattern_Type == 1) pictureLoaded_ = LoadPictureResource(ctx.BackgroundPicture, Pattern_Name, sources_);
  if (patternType_ != 0 && !pictureLoaded_) patternType_ = 0;
  choosePainter();
  return patternType_;
}

int BoardBackground::usePicture(int Pattern_Type) {
  settle();
  pictureLoaded_ = !EngineContext::current().BackgroundPicture.isNull();
  patternType_ = pictureLoaded_ ? Pattern_Type : 0;
  choosePainter();
  return patternType_;
}

QString BoardBackground::PickRandomBackground() {
  // Otherwise a file still waiting to be settled would later overwrite the texture drawn here.
  settle();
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

// The choice is stored, not made at each paint, so WinPicture must be filled before
// showWinPicture(true). The win display leaves patternType_ and pictureLoaded_ alone, so switching
// it off brings the former background back.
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

// The reference is to a member and lives as long as this object, but a later change can put
// another painter in force, so whoever keeps the pointer has to be given the new one.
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
