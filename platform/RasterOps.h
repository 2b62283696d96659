#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace orv {

// Bit-block transfers between 32-bit images (RGB32 or ARGB32), as the card drawing
// uses them for masks: the source rectangle of src is combined into dst at dstPos.
// Both rectangles are clipped to their images; pixels outside either are not touched.
enum class RasterOp {
    Copy, // dst = src
    And,  // dst = dst & src   (a black mask cuts a shape out)
    Or,   // dst = dst | src   (paint over the cut-out)
    Xor,  // dst = dst ^ src   (invert where src is set)
};

// False when either image is not 32-bit (nothing is changed then).
bool blit(QImage& dst, QPoint dstPos, const QImage& src, const QRect& srcRect, RasterOp op);
inline bool blit(QImage& dst, QPoint dstPos, const QImage& src, RasterOp op)
{
    return blit(dst, dstPos, src, src.rect(), op);
}

// Fills r (clipped) with colour; false when dst is not 32-bit.
bool fillRect(QImage& dst, const QRect& r, QRgb colour);

// Stretches src to size averaging the pixels it covers (the half-tone mode of the
// old stretching); an RGB32 result. A null image for an empty size or source.
QImage stretchSmooth(const QImage& src, QSize size);

// The display's colour depth in bits, read once. Code that has branches for 8-bit
// displays asks this one value, so tests can set it.
int displayColorDepth();
void setDisplayColorDepth(int bits); // 0 reads the screen again on the next call

} // namespace orv
