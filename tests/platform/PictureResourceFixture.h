#pragma once

// Small picture fixtures: JPEG and BMP bytes of a known picture, and resource bundles
// holding named raw data, written with the Qt resource compiler.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/Jpeg.h"

namespace orv::testing {

// A picture whose every pixel tells where it is (for tiling checks); quadrants of
// flat colour survive JPEG coding well enough to be told apart.
inline QImage quadrantPicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, x < w / 2 ? (y < h / 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                   : (y < h / 2 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
  return img;
}

inline QByteArray pictureBmpBytes(const QImage& img) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "BMP");
  return bytes;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  return f.write(bytes) == bytes.size();
}

// Raw-data resources by name, written as a binary bundle.
inline bool buildRcDataBundle(const QString& path, const QMap<QString, QByteArray>& rcdata) {
  QTemporaryDir dir;
  if (!dir.isValid())
    return false;
  QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
  for (auto it = rcdata.cbegin(); it != rcdata.cend(); ++it) {
    const QString file = dir.filePath(QStringLiteral("rcdata/") + it.key());
    QDir().mkpath(QFileInfo(file).path());
    if (!writeFile(file, it.value()))
      return false;
    qrc += QStringLiteral("<file alias=\"rcdata/%1\">%2</file>\n").arg(it.key(), file);
  }
  // A bundle without raw data still needs one entry to be a bundle.
  const QString marker = dir.filePath(QStringLiteral("string/1"));
  QDir().mkpath(QFileInfo(marker).path());
  if (!writeFile(marker, "x"))
    return false;
  qrc += QStringLiteral("<file alias=\"string/1\">%1</file>\n").arg(marker);
  qrc += QStringLiteral("</qresource></RCC>\n");
  const QString qrcPath = dir.filePath(QStringLiteral("b.qrc"));
  if (!writeFile(qrcPath, qrc.toUtf8()))
    return false;
  const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
  QProcess p;
  p.start(rcc, {QStringLiteral("--binary"), QStringLiteral("-o"), path, qrcPath});
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace orv::testing
