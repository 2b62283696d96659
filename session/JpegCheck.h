#pragma once

// The quick test a picture file passes before the program uses it as a background or a
// card back.

#include <QString>

namespace orv {

// The name's extension, upper-cased, is ".JPG" (".jpeg" is not).
bool IsJpegFileName(const QString& FileName);

// False for a missing file. True for an existing file whose name is not a ".JPG" name
// (those are not looked into). A ".JPG" file is valid only when it starts with FF D8,
// ends with FF D9 and decodes as a JPEG picture.
bool IsValidJpegFile(const QString& FileName);

// Larger ".JPG" files are not read at all and count as invalid.
inline constexpr qint64 MaxCheckedJpegFileSize = 64 * 1024 * 1024;

}  // namespace orv
