/*
 * Copies pictures onto the board's image, cutting each to its source and then to every rectangle
 * of the clip, and converts item positions from scroll box to board coordinates.
 */
#include "cardtable/BoardCanvas.h"

#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardItem.h"

namespace orv {

void BoardCanvas::blit(QPoint at, const QImage& src, const QRect& srcRect, RasterOp op)
{
    const QRect part = srcRect.intersected(src.rect());
    if (part.isEmpty())
        return;
    // Cutting srcRect moves the target too: a srcRect starting at x = -2 begins drawing 2 pixels
    // right of at.
    const QPoint partAt = at + (part.topLeft() - srcRect.topLeft());
    const QRect target(partAt, part.size());
    for (const QRect& r : clip_) {
        const QRect piece = r.intersected(target);
        if (piece.isEmpty())
            continue;
        orv::blit(*image_, piece.topLeft() - origin_, src,
                  QRect(part.topLeft() + (piece.topLeft() - partAt), piece.size()), op);
    }
}

void BoardCanvas::blitCardShape(QPoint at, const QImage& picture, const QRect& srcRect)
{
    const QImage& shape = EngineContext::current().CardImages[69];
    const QPoint to = at + srcRect.topLeft();
    // The OR must come first: it whitens the card's inside so that the AND leaves the picture's
    // own colours there.
    blit(to, shape, srcRect, RasterOp::Or);
    blit(to, picture, srcRect, RasterOp::And);
}

QPoint BoardOffset(const TBoardItem& item)
{
    const TBoard* board = item.Owner();
    return board ? QPoint(board->Left, board->Top) : QPoint();
}

QRect BoardRect(const TBoardItem& item)
{
    return item.BoundsRect().translated(-BoardOffset(item));
}

} // namespace orv
