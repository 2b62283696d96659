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

#include <QString>

namespace orv {

// The rules of a game in words, as the custom-rules sheet and the rules pages show
// them. Each answers an empty text for a value that has none.
namespace RuleText {
// -1 "None", 1..8 the number, -2 "Unlimited".
QString Redeals(int Value);
// 1 "Deal 1 card to the waste", 3 "Deal 3 cards to the waste".
QString DealCount(int Value);
// Building rule codes 0..4 and 128..132 "Up", 32..36 "Down", 64..68 "Up and Down".
QString Direction(int Code);
// The method of a code that has a direction: "In same suit" .. "Any suit but the same".
QString Method(int Code);
// 0..4 the methods, 8 "Single card only", 9 "Regardless of suit or rank".
QString GroupMove(int Value);
// 0 "None", 1 "Any card or legal sequence of cards", 2 "Card 1 rank below the base card".
QString EmptyTableau(int Value);
// The text of a rule the base game does not let change.
inline const QString Undefined = QStringLiteral("Undefined or can not be customized");
}  // namespace RuleText

// True when a foundation code is one of the fixed-direction codes 128..143.
constexpr bool IsFixedDirectionCode(int Code) { return Code / 16 * 16 == 128; }

}  // namespace orv

