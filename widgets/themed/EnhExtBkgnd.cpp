/*
 * Paints a control's background from a picture or a plain colour, limited to the rectangle that
 * needs it. PaintBackgroundPart computes in the coordinates of a larger control and subtracts
 * origin again before drawing, while PaintBackgroundArea stays in the painter's coordinates and
 * sends its picture pieces through copyPart for blending and inversion. Both return without
 * painting for gradients. No state is kept between calls.
 */
#include "widgets/themed/EnhExtBkgnd.h"

#include "widgets/themed/EnhTools.h"

#include <QPainter>

namespace orv {

namespace {

// Rounds down, where C++ division rounds towards zero; b must be positive. With a = -5 and b = 16
// it gives -(20 / 16) = -1, so the tile grid also continues below zero.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

QRect centred(const QImage& picture, const TRect& in)
{
    // CenterRect is given sizes only, so its answer is moved by the corner of in.
    const QRect c = CenterRect(picture.width(), picture.height(), in.Width(), in.Height());
    return c.translated(in.Left, in.Top);
}

// Copies source (a part of picture) to dest, with the checkerboard blend and the
// exclusive-or combination when asked.
void copyPart(QPainter& p, const QRect& dest, const QImage& picture, QPoint source, bool blend,
              const QColor& blendColor, bool invert)
{
    if (dest.isEmpty())
        return;
    QImage part = picture.copy(QRect(source, dest.size()));
    if (blend) {
        // The 32-bit format makes the QRgb writes below match the pixel layout.
        part = part.convertToFormat(QImage::Format_RGB32);
        const QRgb b = blendColor.rgb();
        for (int y = 0; y < part.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x)
                if (((dest.left() + x) + (dest.top() + y)) & 1)
                    line[x] = b;
        }
    }
    if (invert) {
        p.save();
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawImage(dest.topLeft(), part);
        p.restore();
    } else {
        p.drawImage(dest.topLeft(), part);
    }
}

} // namespace

void PaintBackgroundPart(QPainter& p, const TRect& r, TEnhBkGndType type, const QImage& picture,
                         const QColor& color, QPoint origin, const TRect& full)
{
    if (type == bgtColorFill) {
        FillRectColor(p, r, color);
        return;
    }
    if (type == bgtHorzGradient || type == bgtVertGradient || int(type) > 6)
        return;
    const QRect piece = r.q().translated(origin); // in control coordinates
    const QRect f = full.q();
    // A stretched picture ends at the control's edge, so a piece reaching beyond it needs the
    // colour underneath.
    if (!f.contains(piece))
        FillRectColor(p, r, color);
    if (picture.isNull())
        return;
    switch (type) {
    case bgtTileBitmap: {
        const int w = picture.width(), h = picture.height();
        for (int ty = floorDiv(piece.top(), h) * h; ty <= piece.bottom(); ty += h)
            for (int tx = floorDiv(piece.left(), w) * w; tx <= piece.right(); tx += w) {
                const QRect part = QRect(tx, ty, w, h).intersected(piece);
                if (part.isEmpty())
                    continue;
                // The second remainder lifts negative values into range: with w = 16, a left edge
                // of -5 gives column 11 of the tile that starts at -16.
                const QPoint src(((part.left() % w) + w) % w, ((part.top() % h) + h) % h);
                p.drawImage(part.topLeft() - origin, picture, QRect(src, part.size()));
            }
        break;
    }
    case bgtStretchBitmap: {
        // A plain stretching copy, as the old blit made it.
        const QImage work = picture.scaled(f.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The picture is scaled to the whole control and the piece cut from that, so pieces
        // painted separately fit together.
        const QRect part = f.intersected(piece);
        if (!part.isEmpty())
            p.drawImage(part.topLeft() - origin, work, QRect(part.topLeft() - f.topLeft(), part.size()));
        break;
    }
    case bgtCenterBitmap:
    case bgtTopLeftBitmap: {
        // The picture may cover only some of r, so the colour fills all of it first.
        FillRectColor(p, r, color);
        const QRect pic = type == bgtCenterBitmap ? centred(picture, full)
                                                  : QRect(f.topLeft(), picture.size());
        const QRect part = pic.intersected(piece);
        if (!part.isEmpty())
            p.drawImage(part.topLeft() - origin, picture, QRect(part.topLeft() - pic.topLeft(), part.size()));
        break;
    }
    default:
        break;
    }
}

void PaintBackgroundArea(QPainter& p, const TRect& client, TEnhBkGndType type, const QImage& picture, bool blend,
                         const QColor& blendColor, const QColor& fillColor, bool invert, const TRect& target,
                         const TRect&, const TRect& area)
{
    const QRect t = target.q();
    if (type == bgtColorFill) {
        FillRectColor(p, target, fillColor);
        return;
    }
    if (type == bgtHorzGradient || type == bgtVertGradient || int(type) > 6)
        return;
    if (picture.isNull()) {
        FillRectColor(p, target, fillColor);
        return;
    }
    switch (type) {
    case bgtTileBitmap: {
        const int w = picture.width(), h = picture.height();
        const QPoint start(area.Left + client.Left, area.Top + client.Top);
        int ty = start.y();
        while (ty + h <= t.top())
            ty += h; // rows above the target
        for (; ty <= t.bottom(); ty += h)
            for (int tx = start.x(); tx <= t.right(); tx += w) {
                // Columns left of the target give an empty part, which copyPart drops.
                const QRect part = QRect(tx, ty, w, h).intersected(t);
                copyPart(p, part, picture, part.topLeft() - QPoint(tx, ty), blend, blendColor, invert);
            }
        break;
    }
    case bgtStretchBitmap: {
        const QRect a = area.q();
        const QImage work = picture.scaled(a.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QRect part = t.intersected(a);
        copyPart(p, part, work, part.topLeft() - a.topLeft(), blend, blendColor, invert);
        break;
    }
    case bgtCenterBitmap:
    case bgtTopLeftBitmap: {
        FillRectColor(p, target, fillColor);
        const QRect pic = type == bgtCenterBitmap ? centred(picture, area)
                                                  : QRect(QPoint(area.Left, area.Top), picture.size());
        const QRect part = t.intersected(pic);
        copyPart(p, part, picture, part.topLeft() - pic.topLeft(), blend, blendColor, invert);
        break;
    }
    default:
        break;
    }
}

} // namespace orv
