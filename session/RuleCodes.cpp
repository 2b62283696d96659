/*
 * Translates numeric rule codes two ways: build codes into the engine's predicates, and rule
 * values into English phrases. A build code is a direction base (0 or 128 up, 32 down, 64 either
 * way) plus a method offset. The lookups keep no state, and both sides rely on the same offset
 * order.
 */
#include "session/RuleCodes.h"

#include "cardtable/Rules.h"

namespace orv {

TCardRule RuleForBuildCode(int Code) {
  switch (Code) {
    case 0: case 128: return RuleUpInSuit;
    case 1: case 129: return RuleUpSameColor;
    case 2: case 130: return RuleUpAlternateColor;
    case 3: case 131: return RuleUp;
    case 4: case 132: return RuleUpOtherSuit;
    case 32: return RuleDownInSuit;
    case 33: return RuleDownSameColor;
    case 34: return RuleDownAlternateColor;
    case 35: return RuleDown;
    case 36: return RuleDownOtherSuit;
    case 64: return RuleUpOrDownInSuit;
    case 65: return RuleUpOrDownSameColor;
    case 66: return RuleUpOrDownAlternateColor;
    case 67: return RuleUpOrDown;
    case 68: return RuleUpOrDownOtherSuit;
    // Offset 9 ignores direction, but only under bases 0, 32 and 64: 137 (128 + 9) gives nullptr.
    case 9: case 41: case 73: return RuleAnyCard;
    default: return nullptr;
  }
}

namespace RuleText {

namespace {
// Indexed by method offset in Method and by the raw value in GroupMove, so reordering changes both
// texts.
const char* const kMethods[] = {"In same suit", "In same color", "In alternate color", "Regardless of suit",
                                "Any suit but the same"};
// Guards the array index in Method: 40 % 32 is 8, past the five entries. Any-card codes fail here
// too, so they get neither text.
bool HasDirection(int Code) {
  return (Code >= 0 && Code <= 4) || (Code >= 32 && Code <= 36) || (Code >= 64 && Code <= 68) ||
         (Code >= 128 && Code <= 132);
}
}  // namespace

QString Redeals(int Value) {
  if (Value == -1) return QStringLiteral("None");
  if (Value == -2) return QStringLiteral("Unlimited");
  // Zero gets the empty text; "None" is -1.
  if (Value >= 1 && Value <= 8) return QString::number(Value);
  return {};
}

QString DealCount(int Value) {
  if (Value == 1) return QStringLiteral("Deal 1 card to the waste");
  if (Value == 3) return QStringLiteral("Deal 3 cards to the waste");
  return {};
}

QString Direction(int Code) {
  if (!HasDirection(Code)) return {};
  if (Code >= 32 && Code <= 36) return QStringLiteral("Down");
  if (Code >= 64 && Code <= 68) return QStringLiteral("Up and Down");
  // Only 0..4 and 128..132 get this far.
  return QStringLiteral("Up");
}

QString Method(int Code) {
  if (!HasDirection(Code)) return {};
  // For 130, 130 % 32 = 2 gives "In alternate color".
  return QString::fromLatin1(kMethods[Code % 32]);
}

QString GroupMove(int Value) {
  if (Value >= 0 && Value <= 4) return QString::fromLatin1(kMethods[Value]);
  if (Value == 8) return QStringLiteral("Single card only");
  if (Value == 9) return QStringLiteral("Regardless of suit or rank");
  return {};
}

QString EmptyTableau(int Value) {
  switch (Value) {
    case 0: return QStringLiteral("None");
    case 1: return QStringLiteral("Any card or legal sequence of cards");
    case 2: return QStringLiteral("Card 1 rank below the base card");
    default: return {};
  }
}

}  // namespace RuleText

}  // namespace orv
