/*
 * Fills a board rectangle, shifted into the image's coordinates, with one plain colour.
 */
#include "cardtable/BackgroundPainter.h"

#include "platform/RasterOps.h"

namespace orv {

void PlainBackgroundPainter::paint(QImage& target, QPoint origin, const QRect& area) const
{
    fillRect(target, area.translated(-origin), colour_.rgb());
}

} // namespace orv
