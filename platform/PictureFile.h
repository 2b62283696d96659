#pragma once

// Picture files the player chooses: backgrounds, card backs, the card back editor's
// source. JPEG data goes through libjpeg and is cut while it is decoded; any other
// picture goes through Qt's readers and is cut once read.

#include "platform/Jpeg.h"

#include <QImage>
#include <QString>

namespace orv {

// Larger files are refused unread: no picture the program keeps needs more.
inline constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// The picture in Bytes (its kind told by its content), cut by Cut. Null when it holds
// no picture; the reason goes to *error when asked. FullSize, when asked, receives the
// picture's own size.
QImage decodePicture(const QByteArray& Bytes, const PictureCut& Cut = {}, QString* error = nullptr,
                     QSize* FullSize = nullptr);

// The same for the picture in FileName; also null when the file cannot be read or is
// larger than kMaxPictureFileBytes.
QImage loadPictureFile(const QString& FileName, const PictureCut& Cut = {}, QString* error = nullptr,
                       QSize* FullSize = nullptr);

} // namespace orv
