#include "session/JpegCheck.h"
#include "platform/AtomicFile.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>

#include "platform/Jpeg.h"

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

bool IsValidJpegFile(const QString& FileName) {
  if (FileName.isEmpty()) return false;
  const QFileInfo info(FileName);
  if (!info.exists() || info.isDir()) return false;
  if (!IsJpegFileName(FileName)) return true;

  // The start and end markers are the cheap test; a file that passes them must also
  // decode, so a damaged picture is caught here and not half-drawn later.
  if (info.size() < 4 || info.size() > MaxCheckedJpegFileSize) return false;
  QFile file(FileName);
  if (!openRegularFile(file, QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.size() != info.size()) return false;
  const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  if (byteAt(0) != 0xFF || byteAt(1) != 0xD8) return false;
  if (byteAt(bytes.size() - 2) != 0xFF || byteAt(bytes.size() - 1) != 0xD9) return false;
  return !decodeJpeg(bytes).isNull();
}

}  // namespace orv
