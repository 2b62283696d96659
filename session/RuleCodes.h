#pragma once

// Build rule codes (direction + method, as the rules rows and custom game records
// store them) turned into the card engine's rule predicates, for the pile builders.

#include "cardtable/EngineTypes.h"

namespace orv {

// 0/128 up in suit ... 68 up or down by any other suit, 9/41/73 any card; nullptr for
// codes that name no rule (a single-card group code such as 40, or garbage from a
// damaged record). A pure lookup.
TCardRule RuleForBuildCode(int Code);

}  // namespace orv
