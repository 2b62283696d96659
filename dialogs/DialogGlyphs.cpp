/*
 * Builds a bitmap name from a glyph number and the display, loads that bitmap from the program's
 * resources and masks out its background. DialogGlyph is the two other functions in a row.
 */
#include "dialogs/DialogGlyphs.h"

#include <QBitmap>
#include <QImage>

#include "platform/RasterOps.h"
#include "platform/Resources.h"

namespace orv {

QString DialogGlyphName(const QString& Number, bool OldTBStyle) {
  // The depth is tested first, so a palette display ignores OldTBStyle: "08" gives TD08 there, and
  // TB08 or SXPTB08 elsewhere.
  if (displayColorDepth() <= 8) return QStringLiteral("TD") + Number;
  return (OldTBStyle ? QStringLiteral("TB") : QStringLiteral("SXPTB")) + Number;
}

QPixmap DialogGlyph(const QString& Number, bool OldTBStyle) {
  return DialogGlyphNamed(DialogGlyphName(Number, OldTBStyle));
}

QPixmap DialogGlyphNamed(const QString& Name) {
  const QImage image = ResourceModule::program().bitmap(Name);
  if (image.isNull()) return {};
  QPixmap pm = QPixmap::fromImage(image);
  pm.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 0), Qt::MaskInColor)));
  return pm;
}

}  // namespace orv
