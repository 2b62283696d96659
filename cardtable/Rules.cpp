/*
 * Decides whether one card may lie on another by combining small tests of face, suit, colour and
 * rank. Those tests read the cards unchecked, so a rule rules out null first, mostly through
 * bothUp, and relies on && to stop there. A static table gives each rule its name, tip text and
 * direction, looked up by function pointer. WrapsAtBase picks its case from the rule and base rank
 * of the lower card's pile.
 */
#include "cardtable/Rules.h"

#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

namespace {

int rankOf(const TCard* c) { return c->Rank(); }
int suitOf(const TCard* c) { return c->Suit(); }
// A suit outside 1..4 is neither black nor red, so the colour helpers answer false for it, even
// against itself.
bool isBlack(const TCard* c) { return suitOf(c) == 1 || suitOf(c) == 4; }
bool isRed(const TCard* c) { return suitOf(c) == 2 || suitOf(c) == 3; }
// Steps a rank up with wrap: 12 gives 13, and 13 gives 13 % 13 + 1 = 1.
int next(int r) { return (r % 13) + 1; }

// Must be tested before the suit, colour and rank helpers, which read both cards without a null
// check.
bool bothUp(const TCard* top, const TCard* card) { return top && card && top->Face() && card->Face(); }
bool sameSuit(const TCard* a, const TCard* b) { return suitOf(a) == suitOf(b); }
bool oppositeColours(const TCard* a, const TCard* b) { return (isBlack(a) && isRed(b)) || (isRed(a) && isBlack(b)); }
bool sameColour(const TCard* a, const TCard* b) { return (isBlack(a) && isBlack(b)) || (isRed(a) && isRed(b)); }
bool oneAbove(const TCard* top, const TCard* card) { return rankOf(card) == next(rankOf(top)); }
// Steps the card up rather than the top down, so one wrap function serves both directions: a King
// on an Ace passes as next(13) = 1.
bool oneBelow(const TCard* top, const TCard* card) { return next(rankOf(card)) == rankOf(top); }
bool adjacent(const TCard* top, const TCard* card) { return oneAbove(top, card) || oneBelow(top, card); }

bool inSuitTurnAt(TCard* top, TCard* card, int turn)
{
    if (!top || !top->HostDeck || !bothUp(top, card) || !sameSuit(top, card))
        return false;
    // The count is taken as the pile stands. With turn 8, seven cards from Ace to 7 take the 8;
    // the pile then counts 8 and takes a 7.
    return top->HostDeck->DuzizCount() < turn ? oneAbove(top, card) : oneBelow(top, card);
}

// Suit order of the cycles: 1 Clubs, 2 Diamonds, 3 Hearts, 4 Spades.
int cycleUpAfter(int suit)
{
    switch (suit) {
    case 4: return 2; // Spades -> Diamonds
    case 2: return 1; // Diamonds -> Clubs
    case 1: return 3; // Clubs -> Hearts
    case 3: return 4; // Hearts -> Spades
    default: return 0;
    }
}

// Inverse of cycleUpAfter: up leads from Spades to Diamonds, down from Diamonds back to Spades. A
// change to one switch needs the matching change in the other.
int cycleDownAfter(int suit)
{
    switch (suit) {
    case 3: return 1; // Hearts -> Clubs
    case 1: return 2; // Clubs -> Diamonds
    case 2: return 4; // Diamonds -> Spades
    case 4: return 3; // Spades -> Hearts
    default: return 0;
    }
}

} // namespace

bool RuleAlternateColor(TCard* Top, TCard* Card)
{
    if (!Top || !Card)
        return false;
    if (isBlack(Top) && isRed(Card))
        return true;
    return isRed(Top) && isBlack(Card) && Top->Face() && Card->Face();
}

bool RuleSameSuit(TCard* Top, TCard* Card) { return bothUp(Top, Card) && sameSuit(Top, Card); }
bool RuleSameRank(TCard* Top, TCard* Card) { return bothUp(Top, Card) && rankOf(Top) == rankOf(Card); }
bool RuleAnyCard(TCard* Top, TCard* Card) { return bothUp(Top, Card); }
bool RuleUpInSuit(TCard* Top, TCard* Card) { return bothUp(Top, Card) && sameSuit(Top, Card) && oneAbove(Top, Card); }
bool RuleHigherInSuit(TCard* Top, TCard* Card)
{
    // A plain comparison without wrap: a 9 may lie on a 4, but an Ace on a King fails because 1 >
    // 13 is false. Equal ranks fail too.
    return bothUp(Top, Card) && sameSuit(Top, Card) && rankOf(Card) > rankOf(Top);
}
bool RuleUpOrDownInSuit(TCard* Top, TCard* Card) { return bothUp(Top, Card) && sameSuit(Top, Card) && adjacent(Top, Card); }
bool RuleUpOrDown(TCard* Top, TCard* Card) { return bothUp(Top, Card) && adjacent(Top, Card); }
bool RuleInSuitTurnAt8(TCard* Top, TCard* Card) { return inSuitTurnAt(Top, Card, 8); }
bool RuleInSuitTurnAt6(TCard* Top, TCard* Card) { return inSuitTurnAt(Top, Card, 6); }
bool RuleUpOtherSuit(TCard* Top, TCard* Card) { return bothUp(Top, Card) && !sameSuit(Top, Card) && oneAbove(Top, Card); }
bool RuleUpOrDownOtherSuit(TCard* Top, TCard* Card)
{
    return bothUp(Top, Card) && !sameSuit(Top, Card) && adjacent(Top, Card);
}
bool RuleDownOtherSuit(TCard* Top, TCard* Card) { return bothUp(Top, Card) && !sameSuit(Top, Card) && oneBelow(Top, Card); }
bool RuleUpAlternateColor(TCard* Top, TCard* Card)
{
    return bothUp(Top, Card) && oppositeColours(Top, Card) && oneAbove(Top, Card);
}
bool RuleUpOrDownAlternateColor(TCard* Top, TCard* Card)
{
    return bothUp(Top, Card) && oppositeColours(Top, Card) && adjacent(Top, Card);
}
bool RuleDownAlternateColor(TCard* Top, TCard* Card)
{
    return bothUp(Top, Card) && oppositeColours(Top, Card) && oneBelow(Top, Card);
}
bool RuleUpSameColor(TCard* Top, TCard* Card) { return bothUp(Top, Card) && sameColour(Top, Card) && oneAbove(Top, Card); }
bool RuleUpOrDownSameColor(TCard* Top, TCard* Card)
{
    return bothUp(Top, Card) && sameColour(Top, Card) && adjacent(Top, Card);
}
bool RuleDownInSuit(TCard* Top, TCard* Card) { return bothUp(Top, Card) && sameSuit(Top, Card) && oneBelow(Top, Card); }
// With base rank 5, a 5 on a 6 of its suit is refused although it is one below; a 4 on a 5 still
// passes.
bool RuleDownInSuitNotBase(TCard* Top, TCard* Card)
{
    // The base rank is the pile's: a top card in no pile has none to compare with.
    return Top && Top->HostDeck && RuleDownInSuit(Top, Card) && rankOf(Card) != Top->HostDeck->CardVal();
}
bool RuleLowerInSuit(TCard* Top, TCard* Card)
{
    // For Ace to Queen this means Card is lower: a 5 on a 6 gives 6 <= 6, while a 6 on a 6 gives 7
    // <= 6 and fails. A King steps to 1, so it passes even on an Ace.
    return bothUp(Top, Card) && sameSuit(Top, Card) && next(rankOf(Card)) <= rankOf(Top);
}
bool RuleDownByTwoInSuit(TCard* Top, TCard* Card)
{
    // Compared without next(), so there is no wrap: a Queen takes a 10, but a 2 would need rank 0
    // and an Ace rank -1, so neither takes a card.
    return bothUp(Top, Card) && sameSuit(Top, Card) && rankOf(Top) == rankOf(Card) + 2;
}
bool RuleUpByTwoInSuit(TCard* Top, TCard* Card)
{
    return bothUp(Top, Card) && sameSuit(Top, Card) && rankOf(Card) == rankOf(Top) + 2;
}
bool RuleDownByTwo(TCard* Top, TCard* Card) { return bothUp(Top, Card) && rankOf(Top) == rankOf(Card) + 2; }
bool RuleUpByTwo(TCard* Top, TCard* Card) { return bothUp(Top, Card) && rankOf(Card) == rankOf(Top) + 2; }
bool RuleDownSameColor(TCard* Top, TCard* Card) { return bothUp(Top, Card) && sameColour(Top, Card) && oneBelow(Top, Card); }
bool RuleUp(TCard* Top, TCard* Card) { return bothUp(Top, Card) && oneAbove(Top, Card); }
bool RuleDown(TCard* Top, TCard* Card) { return bothUp(Top, Card) && oneBelow(Top, Card); }
bool RuleUpSuitCycle(TCard* Top, TCard* Card)
{
    // Null is tested here because bothUp is not used. A 5 of Spades takes a 6 of Diamonds, which
    // takes a 7 of Clubs.
    return Top && Card && oneAbove(Top, Card) && suitOf(Card) == cycleUpAfter(suitOf(Top));
}
bool RuleDownSuitCycle(TCard* Top, TCard* Card)
{
    return Top && Card && oneBelow(Top, Card) && suitOf(Card) == cycleDownAfter(suitOf(Top));
}

namespace {

struct RuleInfo {
    TCardRule rule;
    const char* name;
    const char* text; // nullptr: no text
    RuleDirection direction;
};

#define ORV_RULE(fn, text, dir) {fn, #fn, text, RuleDirection::dir}
// Texts in the order the tips test them; the texted rules first.
const RuleInfo kRules[RuleCount] = {
    ORV_RULE(RuleUpInSuit, "up in suit", Up),
    ORV_RULE(RuleDownInSuit, "down in suit", Down),
    ORV_RULE(RuleUpOrDownInSuit, "up or down in suit", None),
    ORV_RULE(RuleDownOtherSuit, "down by any suit but the same", Down),
    ORV_RULE(RuleUpOtherSuit, "up by any suit but the same", Up),
    ORV_RULE(RuleUpOrDownOtherSuit, "up or down by any suit but the same", None),
    ORV_RULE(RuleUpOrDown, "up or down regardless of suit", None),
    ORV_RULE(RuleUpAlternateColor, "up by alternate color", Up),
    ORV_RULE(RuleDownAlternateColor, "down by alternate color", Down),
    ORV_RULE(RuleUpOrDownAlternateColor, "up or down by alternate color", None),
    ORV_RULE(RuleUp, "up regardless of suit", Up),
    ORV_RULE(RuleDown, "down regardless of suit", Down),
    ORV_RULE(RuleUpSuitCycle, "up in the following sequence of suits - Spades, Diamonds, Clubs, Hearts, etc.", Up),
    ORV_RULE(RuleDownSuitCycle, "down in the following sequence of suits - Hearts, Clubs, Diamonds, Spades, etc.", Down),
    ORV_RULE(RuleUpByTwo, "up by two regardless of suit", Up),
    ORV_RULE(RuleDownByTwo, "down by two regardless of suit", Down),
    ORV_RULE(RuleUpByTwoInSuit, "up by two in suit", Up),
    ORV_RULE(RuleDownByTwoInSuit, "down by two in suit", Down),
    ORV_RULE(RuleUpSameColor, "up by the same color", Up),
    ORV_RULE(RuleDownSameColor, "down by the same color", Down),
    ORV_RULE(RuleUpOrDownSameColor, "up or down by the same color", None),
    ORV_RULE(RuleAnyCard, "regardless of rank and suit", None),
    ORV_RULE(RuleAlternateColor, nullptr, None),
    ORV_RULE(RuleSameSuit, nullptr, None),
    ORV_RULE(RuleSameRank, nullptr, None),
    ORV_RULE(RuleHigherInSuit, nullptr, None),
    ORV_RULE(RuleInSuitTurnAt8, nullptr, None),
    ORV_RULE(RuleInSuitTurnAt6, nullptr, None),
    ORV_RULE(RuleDownInSuitNotBase, nullptr, None),
    ORV_RULE(RuleLowerInSuit, nullptr, None),
};
#undef ORV_RULE

// Matches by pointer identity, so a function that merely behaves like a listed rule is not found;
// callers must handle nullptr.
const RuleInfo* find(TCardRule rule)
{
    if (!rule)
        return nullptr;
    for (const RuleInfo& info : kRules)
        if (info.rule == rule)
            return &info;
    return nullptr;
}

} // namespace

// The order differs from kRules, so an index into one must not be used for the other. A new rule
// needs an entry in both and a higher RuleCount.
const TCardRule AllRules[RuleCount] = {
    RuleAlternateColor, RuleSameSuit, RuleSameRank, RuleAnyCard, RuleUpInSuit, RuleHigherInSuit,
    RuleUpOrDownInSuit, RuleUpOrDown, RuleInSuitTurnAt8, RuleInSuitTurnAt6, RuleUpOtherSuit,
    RuleUpOrDownOtherSuit, RuleDownOtherSuit, RuleUpAlternateColor, RuleUpOrDownAlternateColor,
    RuleDownAlternateColor, RuleUpSameColor, RuleUpOrDownSameColor, RuleDownInSuit, RuleDownInSuitNotBase,
    RuleLowerInSuit, RuleDownByTwoInSuit, RuleUpByTwoInSuit, RuleDownByTwo, RuleUpByTwo, RuleDownSameColor,
    RuleUp, RuleDown, RuleUpSuitCycle, RuleDownSuitCycle,
};

QString RuleTextOf(TCardRule rule)
{
    const RuleInfo* info = find(rule);
    return info && info->text ? QString::fromLatin1(info->text) : QString();
}

const char* RuleName(TCardRule rule)
{
    const RuleInfo* info = find(rule);
    return info ? info->name : "";
}

RuleDirection RuleDirectionOf(TCardRule rule)
{
    const RuleInfo* info = find(rule);
    // None stands alike for rules that build both ways and for pointers not in the table.
    // RuleDownInSuitNotBase and RuleLowerInSuit are also listed as None, so IsDescendingRule is
    // false for them.
    return info ? info->direction : RuleDirection::None;
}

int RankAbove(int rank) { return rank >= 13 ? 1 : rank + 1; }
int RankBelow(int rank) { return rank <= 1 ? 13 : rank - 1; }

bool WrapsAtBase(TCard* Lower, TCard* Upper)
{
    if (!Lower || !Upper || !Lower->HostDeck || !Upper->HostDeck || !Lower->HostDeck->Rule)
        return false;
    const TCardRule r = Lower->HostDeck->Rule;
    const int base = Lower->HostDeck->CardVal();
    const int lower = Lower->Rank();
    const int upper = Upper->Rank();
    // Once Lower has the base rank, this case settles the answer. With base 13 under RuleUp, an
    // Ace on a King gives true; a King on a Queen gives false, as Lower is not the base.
    if (lower == base && (r == RuleUpInSuit || r == RuleUpSameColor || r == RuleUpAlternateColor || r == RuleUp))
        return upper == RankAbove(base);
    if (lower == base && (r == RuleDownInSuit || r == RuleDownSameColor || r == RuleDownAlternateColor || r == RuleDown))
        return upper == RankBelow(base);
    // Either order of the two ranks counts: with base 1, a King on an Ace and an Ace on a King are
    // both true, while a 2 on an Ace is false.
    if (r == RuleUpOrDownInSuit || r == RuleUpOrDownSameColor || r == RuleUpOrDownAlternateColor || r == RuleUpOrDown)
        return (lower == base && upper == RankBelow(base)) || (lower == RankBelow(base) && upper == base);
    return false;
}

} // namespace orv
