#include "session/JpegCheck.h"

#include <algorithm>

#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/Jpeg.h"
#include "platform/PictureFile.h"

namespace orv {

bool IsJpegFileName(const QString& FileName) {
  // The extension starts at the last dot of the last path element; a name whose last
  // element has no dot has none. Both separators count: stored names may come from
  // older installations.
  const qsizetype slash = std::max(FileName.lastIndexOf(QLatin1Char('/')), FileName.lastIndexOf(QLatin1Char('\\')));
  const qsizetype dot = FileName.lastIndexOf(QLatin1Char('.'));
  if (dot < 0 || dot < slash) return false;
  return FileName.mid(dot).compare(QLatin1String(".JPG"), Qt::CaseInsensitive) == 0;
}

namespace {

bool hasJpegMarkers(const QByteArray& Bytes) {
  if (Bytes.size() < 4) return false;
  const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(Bytes[i]); };
  return byteAt(0) == 0xFF && byteAt(1) == 0xD8 && byteAt(Bytes.size() - 2) == 0xFF && byteAt(Bytes.size() - 1) == 0xD9;
}

// The start and end markers are the cheap test; a file that passes them must also
// decode, so a damaged picture is caught here and not half-drawn later. The decoder
// checks the whole stream whatever it keeps: a cut to one pixel costs no more than
// reading it.
bool isValidJpegData(const QByteArray& Bytes) {
  return hasJpegMarkers(Bytes) && !decodeJpeg(Bytes, PictureCut{QSize(1, 1), QSize(1, 1), false}).isNull();
}

}  // namespace

bool IsValidJpegFile(const QString& FileName) {
  if (FileName.isEmpty()) return false;
  const QFileInfo info(FileName);
  if (!info.exists() || info.isDir()) return false;
  if (!IsJpegFileName(FileName)) return true;
  QByteArray bytes;
  return readWholeFile(FileName, bytes, kMaxPictureFileBytes) && isValidJpegData(bytes);
}

QImage LoadCheckedPictureFile(const QString& FileName, const PictureCut& Cut, bool* InvalidJpeg, QString* error) {
  if (InvalidJpeg) *InvalidJpeg = false;
  const bool jpegName = IsJpegFileName(FileName);
  QByteArray bytes;
  if (!readWholeFile(FileName, bytes, kMaxPictureFileBytes, error)) {
    // What IsValidJpegFile refuses unread is an invalid ".JPG" too.
    if (InvalidJpeg) *InvalidJpeg = jpegName && QFileInfo(FileName).isFile();
    return QImage();
  }
  QImage picture = jpegName && !hasJpegMarkers(bytes) ? QImage() : decodePicture(bytes, Cut, error);
  if (picture.isNull() && jpegName) {
    if (InvalidJpeg) *InvalidJpeg = true;
    if (error) *error = QStringLiteral("Invalid JPEG file");
  }
  return picture;
}

}  // namespace orv
