#pragma once

#include <QImage>
#include <QString>

namespace orv {

// Reads a picture file (BMP, PNG, GIF, ICO, JPEG ...) and makes it a card back of the
// current card size: smoothly stretched, cut by the card outline (image 80) and framed by
// image 70 (Style not 0: the picture to the card's edge) or image 79 (Style 0: inside a
// white border). False, with Bitmap untouched, when the file is missing, unreadable or
// not a picture; error then says why when asked.
bool LoadCardBackFile(const QString& FileName, int Style, QImage& Bitmap, QString* error = nullptr);

// The same into the engine's CustomBack (shown for CardBack 100). A failure keeps the
// back that was there.
bool LoadCustomBack(const QString& FileName, int Style, QString* error = nullptr);

} // namespace orv
