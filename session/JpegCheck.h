#pragma once

// The quick test a picture file passes before the program uses it as a background or a
// card back.

#include <QImage>
#include <QString>

#include "platform/Jpeg.h"

namespace orv {

// The name's extension, upper-cased, is ".JPG" (".jpeg" is not).
bool IsJpegFileName(const QString& FileName);

// False for a missing file. True for an existing file whose name is not a ".JPG" name
// (those are not looked into). A ".JPG" file is valid only when it starts with FF D8,
// ends with FF D9 and decodes as a JPEG picture. Files larger than
// kMaxPictureFileBytes are not read and count as invalid.
bool IsValidJpegFile(const QString& FileName);

// A chosen picture file, cut by Cut (the pixels are decoded once). A ".JPG" file must
// pass the check above; one that does not gives a null picture with *InvalidJpeg set.
// Null too when the file cannot be read or holds no picture, with the reason in *error.
QImage LoadCheckedPictureFile(const QString& FileName, const PictureCut& Cut, bool* InvalidJpeg = nullptr,
                              QString* error = nullptr);

}  // namespace orv
