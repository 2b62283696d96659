#pragma once

#include "platform/RasterOps.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

namespace orv {

class TBoardItem;

// Where the board is drawn: a 32-bit image whose pixel (0, 0) shows the board point
// `origin`, and a clip region in board coordinates outside which nothing changes. The
// view's back buffer is one (origin 0, clipped to the area being repainted); tests and
// benchmarks draw into their own images the same way.
class BoardCanvas {
public:
    BoardCanvas(QImage& image, QPoint origin, const QRegion& clip) : image_(&image), origin_(origin), clip_(clip) {}
    // The whole image, with the board point origin at its corner.
    BoardCanvas(QImage& image, QPoint origin = {})
        : image_(&image), origin_(origin), clip_(QRect(origin, image.size())) {}

    QImage& image() const { return *image_; }
    QPoint origin() const { return origin_; }
    const QRegion& clip() const { return clip_; }
    bool touches(const QRect& boardRect) const { return clip_.intersects(boardRect); }

    // The same image with the clip narrowed to r (board coordinates).
    BoardCanvas narrowed(const QRect& r) const { return BoardCanvas(*image_, origin_, clip_.intersected(r)); }
    BoardCanvas narrowed(const QRegion& r) const { return BoardCanvas(*image_, origin_, clip_.intersected(r)); }

    // Combines srcRect of src into the canvas with its corner at the board point `at`,
    // inside the clip only.
    void blit(QPoint at, const QImage& src, const QRect& srcRect, RasterOp op);
    void blit(QPoint at, const QImage& src, RasterOp op) { blit(at, src, src.rect(), op); }
    // Draws a picture through the card shape: the canvas ORed with image 69 then ANDed
    // with the picture, so the picture shows inside the rounded card and what the
    // canvas held shows outside. `at` is the card's corner; srcRect limits the part
    // drawn (card coordinates).
    void blitCardShape(QPoint at, const QImage& picture, const QRect& srcRect);

    // What the canvas shows at a board rectangle (parts outside the image are black).
    QImage copy(const QRect& boardRect) const { return image_->copy(boardRect.translated(-origin_)); }

private:
    QImage* image_;
    QPoint origin_;
    QRegion clip_;
};

// The board coordinates of an item's rectangle: its position within the scroll box
// less the board's own position there (the board moves as the box scrolls).
QPoint BoardOffset(const TBoardItem& item);
QRect BoardRect(const TBoardItem& item);

} // namespace orv
