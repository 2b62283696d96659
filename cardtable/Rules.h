#pragma once

#include "cardtable/EngineTypes.h"

#include <QString>

namespace orv {

// The building rules. Each answers whether Card may lie on Top; unless stated, a
// missing Top is refused. Ranks step with wrap (an Ace lies one above a King) except
// for the by-two rules.
bool RuleAlternateColor(TCard* Top, TCard* Card);   // a red card on a black one (faces not tested), a black face-up card on a red face-up one
bool RuleSameSuit(TCard* Top, TCard* Card);
bool RuleSameRank(TCard* Top, TCard* Card);
bool RuleAnyCard(TCard* Top, TCard* Card);
bool RuleUpInSuit(TCard* Top, TCard* Card);
bool RuleHigherInSuit(TCard* Top, TCard* Card);
bool RuleUpOrDownInSuit(TCard* Top, TCard* Card);
bool RuleUpOrDown(TCard* Top, TCard* Card);
bool RuleInSuitTurnAt8(TCard* Top, TCard* Card);    // up while Top's pile holds fewer than 8, down after
bool RuleInSuitTurnAt6(TCard* Top, TCard* Card);
bool RuleUpOtherSuit(TCard* Top, TCard* Card);
bool RuleUpOrDownOtherSuit(TCard* Top, TCard* Card);
bool RuleDownOtherSuit(TCard* Top, TCard* Card);
bool RuleUpAlternateColor(TCard* Top, TCard* Card);
bool RuleUpOrDownAlternateColor(TCard* Top, TCard* Card);
bool RuleDownAlternateColor(TCard* Top, TCard* Card);
bool RuleUpSameColor(TCard* Top, TCard* Card);
bool RuleUpOrDownSameColor(TCard* Top, TCard* Card);
bool RuleDownInSuit(TCard* Top, TCard* Card);
bool RuleDownInSuitNotBase(TCard* Top, TCard* Card); // and Card's rank is not the base rank of Top's pile
bool RuleLowerInSuit(TCard* Top, TCard* Card);       // any lower rank; a King on any card of its suit
bool RuleDownByTwoInSuit(TCard* Top, TCard* Card);
bool RuleUpByTwoInSuit(TCard* Top, TCard* Card);
bool RuleDownByTwo(TCard* Top, TCard* Card);
bool RuleUpByTwo(TCard* Top, TCard* Card);
bool RuleDownSameColor(TCard* Top, TCard* Card);
bool RuleUp(TCard* Top, TCard* Card);
bool RuleDown(TCard* Top, TCard* Card);
bool RuleUpSuitCycle(TCard* Top, TCard* Card);       // Spades, Diamonds, Clubs, Hearts; faces not tested
bool RuleDownSuitCycle(TCard* Top, TCard* Card);     // Hearts, Clubs, Diamonds, Spades; faces not tested

// Every predicate, for tables and lookups.
inline constexpr int RuleCount = 30;
extern const TCardRule AllRules[RuleCount];

// The tip text of a rule ("up in suit" ...); empty for rules without one and for none.
QString RuleTextOf(TCardRule rule);
// The name of the predicate ("RuleUpInSuit"); empty for an unknown pointer.
const char* RuleName(TCardRule rule);

// The direction automatic play builds a foundation that uses the rule.
enum class RuleDirection { None, Up, Down };
RuleDirection RuleDirectionOf(TCardRule rule);
inline bool IsAscendingRule(TCardRule rule) { return RuleDirectionOf(rule) == RuleDirection::Up; }
inline bool IsDescendingRule(TCardRule rule) { return RuleDirectionOf(rule) == RuleDirection::Down; }

// Rank steps with wrap, for ranks 1..13.
int RankAbove(int rank);
int RankBelow(int rank);

// True when the run from Lower to Upper (the card lying on it) passes the base rank of
// Lower's pile under that pile's rule.
bool WrapsAtBase(TCard* Lower, TCard* Upper);

} // namespace orv
