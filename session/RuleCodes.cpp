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
    case 9: case 41: case 73: return RuleAnyCard;
    default: return nullptr;
  }
}

}  // namespace orv
