#pragma once

// The built-in cards at the normal size, as a dialog test's pictures and previews expect
// them before any card set of the test's own is loaded.

#include "cardtable/CardImages.h"
#include "cardtable/CardSetLoader.h"

namespace orv::test {

inline void LoadBuiltInNormalCards() {
  CardImagesStartup();
  CardSetHost host;
  host.BuiltInSizes.Set(NormalCardSize, true);
  LoadCardSet(host, 0, 0, -1, NormalCardSize);
}

}  // namespace orv::test
