#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace orv {

// Banded gradient. Direction 0 runs top to bottom (horizontal bands) from FromColor to
// ToColor, 2 left to right; 1 and 3 are the same with the colours exchanged (other
// values count as 0). Bands is clamped to 1 .. the extent; every band is extent / Bands
// pixels and the pixels left over at the far end take the end colour.
void GradientFillRect(QPainter& Canvas, const QRect& Rect, const QColor& FromColor, const QColor& ToColor,
                      int Direction, int Bands);

// The colour of the gradient that GradientFillRect would paint over `extent` pixels, at
// `offset` pixels from its start along the gradient's direction. Offsets before the
// start take the start colour, those past the end the end colour.
QColor GradientColorAt(int offset, int extent, const QColor& FromColor, const QColor& ToColor,
                       int Direction, int Bands);

// Paints `area` with the part of the gradient that covers `frame` (the rectangle the
// board background's gradient spans, in the same coordinates). A card's background
// then matches the board behind it wherever the card lies, whatever the size of the
// board or the scroll position; parts of `area` outside `frame` continue the end colours.
void GradientFillRectInFrame(QPainter& Canvas, const QRect& area, const QRect& frame, const QColor& FromColor,
                             const QColor& ToColor, int Direction, int Bands);

} // namespace orv
