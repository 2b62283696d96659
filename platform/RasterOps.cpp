#include "platform/RasterOps.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace orv {

namespace {

bool is32Bit(const QImage& img)
{
    const auto f = img.format();
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied;
}

template <typename Combine>
void combineRows(QImage& dst, QPoint at, const QImage& src, const QRect& from, Combine combine)
{
    // An RGB32 image must keep its unused byte at 0xFF, whatever the operation made of it.
    const QRgb keep = dst.format() == QImage::Format_RGB32 ? 0xFF000000u : 0u;
    // The rows are found from the first one: asking the image for each row would check
    // its sharing once a row.
    // Everything the loops need is read out of the images first: a call into the image
    // inside them would keep the compiler from working on several pixels at once.
    const qsizetype dStride = dst.bytesPerLine();
    const qsizetype sStride = src.bytesPerLine();
    uchar* dBase = dst.bits() + qsizetype(at.y()) * dStride + qsizetype(at.x()) * 4;
    const uchar* sBase = src.constBits() + qsizetype(from.top()) * sStride + qsizetype(from.left()) * 4;
    const int width = from.width();
    const int height = from.height();
    for (int y = 0; y < height; ++y) {
        // Distinct images (the caller copies an overlapping source first).
        const QRgb* __restrict s = reinterpret_cast<const QRgb*>(sBase + qsizetype(y) * sStride);
        QRgb* __restrict d = reinterpret_cast<QRgb*>(dBase + qsizetype(y) * dStride);
        for (int x = 0; x < width; ++x)
            d[x] = combine(d[x], s[x]) | keep;
    }
}

int g_depth = 0;

} // namespace

bool blit(QImage& dst, QPoint dstPos, const QImage& src, const QRect& srcRect, RasterOp op)
{
    if (!is32Bit(dst) || !is32Bit(src))
        return false;
    // Clip the source to its image, then the matching destination to its image.
    QRect from = srcRect.intersected(src.rect());
    QPoint at = dstPos + (from.topLeft() - srcRect.topLeft());
    const QRect to = QRect(at, from.size()).intersected(dst.rect());
    if (to.isEmpty())
        return true;
    from = QRect(from.topLeft() + (to.topLeft() - at), to.size());
    at = to.topLeft();
    if (&dst == &src || dst.constBits() == src.constBits()) {
        const QImage copy = src.copy(from); // overlapping transfers read the old pixels
        return blit(dst, at, copy, copy.rect(), op);
    }
    switch (op) {
    case RasterOp::Copy: combineRows(dst, at, src, from, [](QRgb, QRgb s) { return s; }); break;
    case RasterOp::And: combineRows(dst, at, src, from, [](QRgb d, QRgb s) { return d & s; }); break;
    case RasterOp::Or: combineRows(dst, at, src, from, [](QRgb d, QRgb s) { return d | s; }); break;
    case RasterOp::Xor: combineRows(dst, at, src, from, [](QRgb d, QRgb s) { return d ^ s; }); break;
    }
    return true;
}

bool fillRect(QImage& dst, const QRect& r, QRgb colour)
{
    if (!is32Bit(dst))
        return false;
    const QRect to = r.intersected(dst.rect());
    if (dst.format() == QImage::Format_RGB32)
        colour |= 0xFF000000u;
    for (int y = to.top(); y <= to.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(dst.scanLine(y));
        std::fill(d + to.left(), d + to.left() + to.width(), colour);
    }
    return true;
}

QImage stretchSmooth(const QImage& src, QSize size)
{
    if (src.isNull() || size.isEmpty())
        return QImage();
    const QImage rgb = src.convertToFormat(QImage::Format_RGB32);
    if (rgb.size() == size)
        return rgb;
    return rgb.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

int displayColorDepth()
{
    if (g_depth == 0) {
        const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
        g_depth = screen ? screen->depth() : 24;
        if (g_depth <= 0)
            g_depth = 24;
    }
    return g_depth;
}

void setDisplayColorDepth(int bits)
{
    g_depth = bits;
}

} // namespace orv
