#pragma once

// Where a button's glyph sits against its caption; shared by the toolbar buttons and the
// themed buttons, so a window holding both knows one layout type.

namespace orv {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

} // namespace orv
