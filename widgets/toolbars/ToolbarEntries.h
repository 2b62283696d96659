#pragma once

// The entries of the main toolbar's two button lists (on the toolbar, and spare), as
// the toolbar and its customisation dialog share them.

#include <QImage>
#include <QString>

#include <memory>

namespace orv {

// The glyphs of one button: the picture (normal and disabled cell side by side when
// NumGlyphs is 2) and its mask (white where nothing is drawn), or no mask.
struct TToolBmpRec {
  QImage Glyph;
  QImage Mask;
  int NumGlyphs = 1;
};

inline constexpr const char* SeparatorName = "Separator";

struct TToolbarEntry {
  QString Name;
  std::shared_ptr<TToolBmpRec> Bmp;  // none for a separator
  bool IsSeparator() const { return Name == QLatin1String(SeparatorName); }
};

}  // namespace orv
