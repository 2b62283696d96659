#pragma once

// The glyphs of the dialogs' buttons: "TD<nn>" on palette displays, "TB<nn>" in the old
// toolbar style, otherwise "SXPTB<nn>"; transparent where the top-left pixel's colour is.

#include <QPixmap>
#include <QString>

namespace orv {

// The bitmap name for a glyph number ("08") in the current display and style.
QString DialogGlyphName(const QString& Number, bool OldTBStyle);
// The glyph with its transparency; a null pixmap when the program has no such bitmap.
QPixmap DialogGlyph(const QString& Number, bool OldTBStyle);
// Any of the program's bitmaps made transparent the same way.
QPixmap DialogGlyphNamed(const QString& Name);

}  // namespace orv
