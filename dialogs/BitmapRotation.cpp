/*
 * Maps each source pixel to a target place by a rotation in 16.16 fixed point and copies its bytes
 * there. RotateBitmap refuses pixel formats that are not whole bytes or not handled, brings the
 * source to the target's format, and only then hands both to RotateUnits. That order matters,
 * because the copy loop assumes equal pixel sizes on both sides.
 */
#include "dialogs/BitmapRotation.h"

#include <cmath>
#include <cstring>

#include <QMessageBox>

namespace orv {

// The non-const scanLine detaches a shared image, so the pointers are Bitmap's own; they hold only
// until it is detached or reassigned.
std::vector<uchar*> GetScanLines(QImage& Bitmap) {
  std::vector<uchar*> rows(static_cast<size_t>(std::max(0, Bitmap.height())));
  for (int y = 0; y < Bitmap.height(); ++y) rows[static_cast<size_t>(y)] = Bitmap.scanLine(y);
  return rows;
}

namespace {

void Refuse(const QString& Text, const std::function<void(const QString&)>& ShowMessage) {
  if (ShowMessage) ShowMessage(Text);
  else QMessageBox::information(nullptr, QString(), Text);
}

// One variant for every pixel size: Unit bytes are copied as they are.
void RotateUnits(int OriginX, int OriginY, const QImage& Source, double Angle, QImage& Target, int Unit) {
  QImage source = Source;
  const std::vector<uchar*> to = GetScanLines(Target);
  // A quarter turn gives c = 0 and s = 65536, so pixel (x, y) lands on (OriginX - y, OriginY + x).
  const qint64 c = std::llround(std::cos(Angle) * 65536.0);
  const qint64 s = std::llround(std::sin(Angle) * 65536.0);
  const int tw = Target.width(), th = Target.height();
  for (int x = source.width() - 1; x >= 0; --x)
    for (int y = source.height() - 1; y >= 0; --y) {
      // Quotients truncate toward zero, as the integer division of the original does.
      const qint64 tx = OriginX + (x * c - y * s) / 65536;
      const qint64 ty = OriginY + (y * c + x * s) / 65536;
      if (tx < 0 || tx >= tw || ty < 0 || ty >= th) continue;
      const uchar* from = source.constScanLine(y) + static_cast<qint64>(x) * Unit;
      uchar* row = to[static_cast<size_t>(ty)];
      std::memcpy(row + tx * Unit, from, static_cast<size_t>(Unit));
      // The first column has no left neighbour in its row.
      if (tx > 0) std::memcpy(row + (tx - 1) * Unit, from, static_cast<size_t>(Unit));
    }
}

}  // namespace

void RotateBitmap(int OriginX, int OriginY, const QImage& Source, double Angle, QImage& Target,
                  const std::function<void(const QString&)>& ShowMessage) {
  if (Target.isNull() || Source.isNull()) return;
  const QImage::Format format = Target.format();
  if (format == QImage::Format_Mono || format == QImage::Format_MonoLSB) {
    Refuse(QStringLiteral("pf1bit or monochrome is not supported."), ShowMessage);
    return;
  }
  if (format == QImage::Format_RGB555) {
    Refuse(QStringLiteral("pf15bit is not supported."), ShowMessage);
    return;
  }
  QImage source;
  // Indices of an 8-bit source are taken over without matching the palettes.
  if (format == QImage::Format_Indexed8)
    source = Source.format() == QImage::Format_Indexed8 ? Source
                                                        : Source.convertToFormat(format, Target.colorTable());
  else
    source = Source.convertToFormat(format);
  // Whole bytes per pixel: 32 / 8 = 4 for RGB32.
  RotateUnits(OriginX, OriginY, source, Angle, Target, Target.depth() / 8);
}

}  // namespace orv
