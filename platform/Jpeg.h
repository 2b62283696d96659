#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace orv {

// JPEG goes through libjpeg only. Decoding never ends the process: a damaged or
// foreign file gives a null image and, when asked, the reason.
QImage decodeJpeg(const QByteArray& bytes, QString* error = nullptr);
QImage loadJpegFile(const QString& path, QString* error = nullptr);
// Baseline JPEG of an image (quality 1..100): one grey component for a Grayscale8
// image, colour otherwise. Empty on failure.
QByteArray encodeJpeg(const QImage& image, int quality = 90);

// Pictures larger than this on either side are refused before any pixel memory is taken.
constexpr int kMaxJpegSide = 16384;

} // namespace orv
