#pragma once

// The two background painters: one paints a piece of a control's shared background
// (the piece a button or panel lying on that control covers), the other a whole area of
// a control's own background. Both know the same kinds: a picture tiled, stretched,
// centred or at the top-left corner, a plain colour, and gradients (painted elsewhere).

#include "widgets/themed/EnhDraw.h"

#include <QColor>
#include <QImage>
#include <QPoint>

class QPainter;

namespace orv {

enum TEnhBkGndType : unsigned char {
    bgtTileBitmap = 0, bgtStretchBitmap = 1, bgtColorFill = 2, bgtCenterBitmap = 3, bgtHorzGradient = 4,
    bgtVertGradient = 5, bgtTopLeftBitmap = 6,
};

// Paints r of the painter's device as the matching piece of a background over full,
// whose coordinate system lies at origin in the painter's (r + origin is the piece in the
// control's coordinates). Tiles start at the control's (0, 0).
void PaintBackgroundPart(QPainter& p, const TRect& r, TEnhBkGndType type, const QImage& picture,
                         const QColor& color, QPoint origin, const TRect& full);

// Paints target of a control whose client rectangle is client, with the picture covering
// area. A blend sets every other pixel of the picture to blendColor; invert combines the
// picture with what is there by exclusive or. An offset other than the client's origin
// is not used by any caller and is ignored.
void PaintBackgroundArea(QPainter& p, const TRect& client, TEnhBkGndType type, const QImage& picture, bool blend,
                         const QColor& blendColor, const QColor& fillColor, bool invert, const TRect& target,
                         const TRect& offset, const TRect& area);

// The usual call: the whole of rect is client, target and area.
inline void PaintBackgroundArea(QPainter& p, const QRect& rect, const QImage& picture, TEnhBkGndType type,
                                const QColor& color)
{
    const TRect r = TRect::of(rect);
    PaintBackgroundArea(p, r, type, picture, false, color, color, false, r, r, r);
}

} // namespace orv
