#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace orv {

// How much of a picture is kept, decided before it is decoded, so that a picture far
// larger than what will be shown of it is never held whole.
struct PictureCut {
    // Shrink: scaled down by 1/2, 1/4 or 1/8 as far as the picture still covers this
    // size on both sides (libjpeg scales while it decodes). Empty: the picture's size.
    QSize Cover;
    // Keep at most this much of the (shrunk) picture: its left part, from the top or,
    // with CentreVertically, a band as far from the top as from the bottom (one row
    // taller when the rows left over are odd). Empty: all of it.
    QSize Most;
    bool CentreVertically = false;

    static PictureCut ShrunkToCover(QSize Cover) { return {Cover, QSize(), false}; }
    static PictureCut TopLeft(QSize Most) { return {QSize(), Most, false}; }
    static PictureCut LeftMiddle(QSize Most) { return {QSize(), Most, true}; }
};

// What a cut keeps of a picture of Size: the divisor it is shrunk by, the shrunk size
// and the part kept, in shrunk pixels.
struct PictureCutPlan {
    int Divisor = 1;
    QSize Shrunk;
    QRect Kept;
};
PictureCutPlan planPictureCut(QSize Size, const PictureCut& Cut);

// JPEG goes through libjpeg only. Decoding never ends the process: a damaged or
// foreign file gives a null image and, when asked, the reason. The whole stream is
// checked even when a cut keeps only part of the picture.
QImage decodeJpeg(const QByteArray& bytes, QString* error = nullptr);
// FullSize, when asked, receives the picture's own size, whatever the cut keeps.
QImage decodeJpeg(const QByteArray& bytes, const PictureCut& Cut, QString* error = nullptr, QSize* FullSize = nullptr);
QImage loadJpegFile(const QString& path, QString* error = nullptr);
// Baseline JPEG of an image (quality 1..100): one grey component for a Grayscale8
// image, colour otherwise. Empty on failure.
QByteArray encodeJpeg(const QImage& image, int quality = 90);
// The same for a picture made row by row (RGB32 rows), so a large picture is never held
// whole: Row(y, row) fills row y, Size.width() pixels.
QByteArray encodeJpegRows(QSize Size, const std::function<void(int y, QRgb* row)>& Row, int quality = 90);

// Pictures larger than this on either side are refused before any pixel memory is taken.
constexpr int kMaxJpegSide = 16384;

} // namespace orv
