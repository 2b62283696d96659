/*
 * Paints banded two-colour gradients, either whole or as the part that falls on a smaller area.
 * The public functions first turn the direction, the colours and the band count into one layout,
 * and take their colours from it through the same helpers. That shared path is what makes a piece
 * painted with GradientFillRectInFrame match the pixels of a full GradientFillRect over the same
 * frame.
 */
#include "cardtable/Gradient.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace orv {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero (c != 0).
int mulDiv(int a, int b, int c)
{
    const long long num = static_cast<long long>(a) * b;
    // Works on magnitudes and adds half the divisor before dividing, then restores the sign: for 1
    // * -255 / 2 this is (510 + 2) / 4 = 128, returned as -128.
    const long long q = (2 * std::llabs(num) + std::llabs(c)) / (2 * std::llabs(c));
    return static_cast<int>(((num < 0) != (c < 0)) ? -q : q);
}

// True when the colour changes along x, so that the bands stand side by side as columns.
bool vertical(int direction)
{
    return direction == 2 || direction == 3;
}

// For a positive extent, count and band are at least 1 and count * band does not exceed the
// extent.
struct Bands {
    QRgb start;
    QRgb end;
    int count; // n
    int band;  // pixels per band
};

Bands layout(int extent, const QColor& from, const QColor& to, int direction, int bands)
{
    const QRgb f = from.toRgb().rgb();
    const QRgb t = to.toRgb().rgb();
    const bool swapped = direction == 1 || direction == 3;
    Bands b{swapped ? t : f, swapped ? f : t, 1, 0};
    // Limiting the count to the extent keeps each band at least one pixel wide. An extent of 100
    // with 64 bands gives band = 1, which leaves 36 pixels for the end colour.
    b.count = std::clamp(bands, 1, std::max(extent, 1));
    b.band = extent / b.count;
    return b;
}

QRgb bandColor(const Bands& b, int i)
{
    // A single band takes the start colour, and the division by count - 1 below is avoided.
    if (b.count <= 1)
        return b.start;
    // The first band is exactly the start colour and the last exactly the end colour: 0 to 255
    // over three bands gives 0, 128, 255.
    const auto channel = [&](int s, int e) { return s + mulDiv(i, e - s, b.count - 1); };
    return qRgb(channel(qRed(b.start), qRed(b.end)), channel(qGreen(b.start), qGreen(b.end)),
                channel(qBlue(b.start), qBlue(b.end)));
}

QRgb colorAt(const Bands& b, int offset)
{
    if (offset < 0)
        return b.start;
    // The band test comes first and protects the division below when the extent is zero.
    if (b.band <= 0 || offset >= b.count * b.band)
        return b.end;
    return bandColor(b, offset / b.band);
}

} // namespace

void GradientFillRect(QPainter& Canvas, const QRect& Rect, const QColor& FromColor, const QColor& ToColor,
                      int Direction, int Bands)
{
    if (Rect.isEmpty())
        return;
    if (Direction < 0 || Direction > 3)
        Direction = 0;
    const bool across = vertical(Direction);
    const int extent = across ? Rect.width() : Rect.height();
    const auto b = layout(extent, FromColor, ToColor, Direction, Bands);

    Canvas.save();
    // Source mode overwrites the pixels whatever mode the caller had set; restore brings that mode
    // back.
    Canvas.setCompositionMode(QPainter::CompositionMode_Source);
    const auto fill = [&](int from, int length, QRgb colour) {
        const QRect r = across ? QRect(Rect.left() + from, Rect.top(), length, Rect.height())
                               : QRect(Rect.left(), Rect.top() + from, Rect.width(), length);
        Canvas.fillRect(r, QColor(colour));
    };
    if (b.band > 0)
        for (int i = 0; i < b.count; ++i)
            fill(i * b.band, b.band, bandColor(b, i));
    // Integer division can leave up to count - 1 pixels uncovered at the far end.
    const int rest = extent - b.count * b.band;
    if (rest > 0)
        fill(extent - rest, rest, b.end);
    Canvas.restore();
}

QColor GradientColorAt(int offset, int extent, const QColor& FromColor, const QColor& ToColor, int Direction,
                       int Bands)
{
    if (Direction < 0 || Direction > 3)
        Direction = 0;
    const auto b = layout(extent, FromColor, ToColor, Direction, Bands);
    // With no extent there is no position to look up, so the start colour, after any exchange,
    // stands for the whole gradient.
    if (extent <= 0)
        return QColor(b.start);
    return QColor(colorAt(b, offset));
}

void GradientFillRectInFrame(QPainter& Canvas, const QRect& area, const QRect& frame, const QColor& FromColor,
                             const QColor& ToColor, int Direction, int Bands)
{
    if (area.isEmpty())
        return;
    if (Direction < 0 || Direction > 3)
        Direction = 0;
    const bool across = vertical(Direction);
    const int extent = across ? frame.width() : frame.height();
    const int origin = across ? frame.left() : frame.top();
    const auto b = layout(extent, FromColor, ToColor, Direction, Bands);

    Canvas.save();
    Canvas.setCompositionMode(QPainter::CompositionMode_Source);
    // Walk the area in runs of one colour rather than pixel by pixel.
    const int first = across ? area.left() : area.top();
    const int last = across ? area.right() : area.bottom();
    int pos = first;
    // With a frame from 0, 100 pixels in 10 bands, an area from 25 to 44 is painted in runs of 5,
    // 10 and 5 pixels. Each run end lies beyond the current offset, so length is at least 1 and
    // the loop ends.
    while (pos <= last) {
        const int offset = pos - origin;
        const QRgb colour = extent > 0 ? colorAt(b, offset) : b.start;
        int runEnd; // exclusive, in offsets
        if (extent <= 0 || offset >= b.count * b.band || b.band <= 0)
            runEnd = last - origin + 1;
        else if (offset < 0)
            runEnd = 0;
        else
            runEnd = (offset / b.band + 1) * b.band;
        // Converts the run end back to canvas coordinates and cuts it at the area's edge.
        const int length = std::min(runEnd + origin, last + 1) - pos;
        const QRect r = across ? QRect(pos, area.top(), length, area.height())
                               : QRect(area.left(), pos, area.width(), length);
        Canvas.fillRect(r, QColor(colour));
        pos += length;
    }
    Canvas.restore();
}

} // namespace orv
