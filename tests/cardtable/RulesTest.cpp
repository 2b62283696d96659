/*
 * Checks the predicates that decide whether one card may be laid on another, and the tables that
 * describe them. Most rules look only at the two cards, so a table of cases runs them on loose
 * cards. Rules that also read the top card's pile, for its card count or base rank, get real piles
 * and are tried with a top card in no pile as well. The remaining tests cover a missing top card,
 * the rule texts and directions, and the wrap past a pile's base rank.
 */
#include "CardTableFixture.h"

#include "cardtable/Rules.h"

#include <set>

namespace orv::test {
namespace {

class RulesTest : public CardTableTest {
protected:
    // A loose card (no pile) with the given face and side.
    TCard* loose(int rank, int suit, bool up = true, int pack = 1)
    {
        // The fixture hands out the same card object for the same rank, suit and pack, so its side
        // is set on each call; otherwise a case would inherit the side an earlier one left.
        TCard* c = card(rank, suit, pack);
        c->SetFace(up);
        return c;
    }
};

// One row of the table: the top fields describe the card already lying there, the plain rank, suit
// and up the card to be laid on it. The text in what is printed when the row fails.
struct RuleCase {
    const char* what;
    TCardRule rule;
    int topRank, topSuit;
    bool topUp;
    int rank, suit;
    bool up;
    bool expected;
};

TEST_F(RulesTest, PredicatesOverFixtures)
{
    // Each group pins down an edge that a tidier rewrite of a rule could lose. RuleLowerInSuit,
    // for instance, takes any lower card of the suit, refuses an Ace on an Ace, yet accepts a King
    // on a Two and even on another King. The suit cycle rows run one way for up (Diamond on Spade,
    // Spade on Heart) and the other way for down (Heart on Spade, Club on Heart), and wrap between
    // King and Ace.
    const RuleCase cases[] = {
        // wrap at the ends of the one-step rules
        {"ace on king, up in suit", RuleUpInSuit, 13, Hearts, true, 1, Hearts, true, true},
        {"king on ace, down in suit", RuleDownInSuit, 1, Hearts, true, 13, Hearts, true, true},
        {"up in suit wrong suit", RuleUpInSuit, 4, Hearts, true, 5, Diamonds, true, false},
        {"up in suit face down card", RuleUpInSuit, 4, Hearts, true, 5, Hearts, false, false},
        {"up in suit face down top", RuleUpInSuit, 4, Hearts, false, 5, Hearts, true, false},
        {"ace on king regardless", RuleUp, 13, Clubs, true, 1, Hearts, true, true},
        {"king on ace regardless", RuleDown, 1, Clubs, true, 13, Spades, true, true},
        {"up or down either way", RuleUpOrDown, 7, Clubs, true, 6, Hearts, true, true},
        {"up or down not two apart", RuleUpOrDown, 7, Clubs, true, 9, Hearts, true, false},
        {"up or down in suit wrap", RuleUpOrDownInSuit, 1, Clubs, true, 13, Clubs, true, true},
        // by two: no wrap
        {"up by two", RuleUpByTwo, 5, Clubs, true, 7, Hearts, true, true},
        {"nothing by two on a queen", RuleUpByTwo, 12, Clubs, true, 1, Hearts, true, false},
        {"nothing by two on a king", RuleUpByTwo, 13, Clubs, true, 2, Hearts, true, false},
        {"nothing down by two on an ace", RuleDownByTwo, 1, Clubs, true, 12, Hearts, true, false},
        {"nothing down by two on a two", RuleDownByTwo, 2, Clubs, true, 13, Hearts, true, false},
        {"down by two", RuleDownByTwo, 9, Clubs, true, 7, Hearts, true, true},
        {"up by two in suit", RuleUpByTwoInSuit, 3, Spades, true, 5, Spades, true, true},
        {"up by two in suit other suit", RuleUpByTwoInSuit, 3, Spades, true, 5, Clubs, true, false},
        {"down by two in suit", RuleDownByTwoInSuit, 5, Spades, true, 3, Spades, true, true},
        // colours
        {"alternate up red on black", RuleUpAlternateColor, 4, Clubs, true, 5, Hearts, true, true},
        {"alternate up black on black", RuleUpAlternateColor, 4, Clubs, true, 5, Spades, true, false},
        {"alternate down", RuleDownAlternateColor, 5, Diamonds, true, 4, Spades, true, true},
        {"alternate either", RuleUpOrDownAlternateColor, 5, Diamonds, true, 6, Clubs, true, true},
        {"same colour up", RuleUpSameColor, 5, Diamonds, true, 6, Hearts, true, true},
        {"same colour up other colour", RuleUpSameColor, 5, Diamonds, true, 6, Clubs, true, false},
        {"same colour down", RuleDownSameColor, 5, Clubs, true, 4, Spades, true, true},
        {"same colour either", RuleUpOrDownSameColor, 5, Clubs, true, 4, Spades, true, true},
        {"other suit up", RuleUpOtherSuit, 5, Clubs, true, 6, Spades, true, true},
        {"other suit up same suit", RuleUpOtherSuit, 5, Clubs, true, 6, Clubs, true, false},
        {"other suit down", RuleDownOtherSuit, 5, Clubs, true, 4, Hearts, true, true},
        {"other suit either", RuleUpOrDownOtherSuit, 5, Clubs, true, 4, Hearts, true, true},
        // alternate colour, faces tested only from a red top
        {"red face-down on black", RuleAlternateColor, 9, Spades, false, 3, Hearts, false, true},
        {"black face-down on red", RuleAlternateColor, 9, Hearts, true, 3, Spades, false, false},
        {"black on red face up", RuleAlternateColor, 9, Hearts, true, 3, Spades, true, true},
        {"red on red", RuleAlternateColor, 9, Hearts, true, 3, Diamonds, true, false},
        // the untexted rules
        {"same suit any rank", RuleSameSuit, 2, Clubs, true, 11, Clubs, true, true},
        {"same suit face down", RuleSameSuit, 2, Clubs, true, 11, Clubs, false, false},
        {"same rank", RuleSameRank, 11, Clubs, true, 11, Hearts, true, true},
        {"any card face up", RuleAnyCard, 2, Clubs, true, 11, Hearts, true, true},
        {"any card refuses face down", RuleAnyCard, 2, Clubs, true, 11, Hearts, false, false},
        {"higher in suit", RuleHigherInSuit, 5, Clubs, true, 9, Clubs, true, true},
        {"higher in suit equal rank", RuleHigherInSuit, 5, Clubs, true, 5, Clubs, true, false},
        {"higher in suit no wrap", RuleHigherInSuit, 13, Clubs, true, 1, Clubs, true, false},
        {"lower in suit ace on five", RuleLowerInSuit, 5, Clubs, true, 1, Clubs, true, true},
        {"lower in suit ace on ace", RuleLowerInSuit, 1, Clubs, true, 1, Clubs, true, false},
        {"lower in suit king on two", RuleLowerInSuit, 2, Clubs, true, 13, Clubs, true, true},
        {"lower in suit king on king", RuleLowerInSuit, 13, Clubs, true, 13, Clubs, true, true},
        {"lower in suit higher refused", RuleLowerInSuit, 5, Clubs, true, 7, Clubs, true, false},
        // suit cycles: faces not tested
        {"cycle up spades to diamonds", RuleUpSuitCycle, 1, Spades, false, 2, Diamonds, false, true},
        {"cycle up spades not clubs", RuleUpSuitCycle, 1, Spades, true, 2, Clubs, true, false},
        {"cycle up hearts to spades", RuleUpSuitCycle, 13, Hearts, true, 1, Spades, true, true},
        {"cycle down hearts to clubs", RuleDownSuitCycle, 5, Hearts, false, 4, Clubs, true, true},
        {"cycle down spades to hearts", RuleDownSuitCycle, 1, Spades, true, 13, Hearts, true, true},
        {"cycle down wrong suit", RuleDownSuitCycle, 5, Hearts, true, 4, Diamonds, true, false},
    };
    for (const RuleCase& c : cases) {
        // The two cards come from different packs because some rows pair a card with its equal,
        // such as the Five of Clubs on the Five of Clubs. From one pack both would be the same
        // object, and the second call would overwrite the side of the first.
        TCard* top = loose(c.topRank, c.topSuit, c.topUp, 1);
        TCard* onto = loose(c.rank, c.suit, c.up, 2);
        EXPECT_EQ(c.rule(top, onto), c.expected) << c.what;
    }
}

TEST_F(RulesTest, MissingTopIsRefusedByEveryRule)
{
    TCard* c = loose(5, Hearts);
    // The rules are called directly, so each must test for a missing top card itself. A rule added
    // to AllRules is covered here without further work, and its name shows up in a failure.
    for (TCardRule r : AllRules)
        EXPECT_FALSE(r(nullptr, c)) << RuleName(r);
}

TEST_F(RulesTest, TurnAtRulesReadTheTopCardsPile)
{
    TDeck* pile = board->AddDeck();
    // The filler is King down to Eight from the second pack, which leaves the first pack's Eight
    // and Six of Hearts free to be offered as loose cards.
    for (int i = 0; i < 6; ++i)
        put(pile, 13 - i, Hearts, true, 2); // six cards of the second pack
    put(pile, 7, Hearts);                   // seventh: the Seven of Hearts on top
    TCard* eight = loose(8, Hearts);
    TCard* six = loose(6, Hearts);
    // The number in the rule's name is a card count, not a rank: below it the pile builds up, from
    // it on the pile builds down. With seven cards the Eight fits on the Seven under a turn at 8,
    // while under a turn at 6 only the Six does.
    EXPECT_TRUE(RuleInSuitTurnAt8(pile->TopCard, eight)); // 7 cards: up
    EXPECT_FALSE(RuleInSuitTurnAt8(pile->TopCard, six));
    EXPECT_FALSE(RuleInSuitTurnAt6(pile->TopCard, eight)); // 7 >= 6: down
    EXPECT_TRUE(RuleInSuitTurnAt6(pile->TopCard, six));
    put(pile, 2, Spades, true, 2); // the eighth card
    TCard* one = loose(1, Spades);
    TCard* three = loose(3, Spades);
    // The eighth card reaches the limit itself, which already counts as turned: on the Two the
    // Three is now refused and the Ace accepted.
    EXPECT_FALSE(RuleInSuitTurnAt8(pile->TopCard, three)); // 8 cards: down
    EXPECT_TRUE(RuleInSuitTurnAt8(pile->TopCard, one));
    // A top card in no pile has no pile to count.
    TCard* free = loose(4, Clubs, true, 2);
    // Five on Four in suit would fit an upward build, so the refusal comes from the missing pile
    // and not from the cards.
    EXPECT_FALSE(RuleInSuitTurnAt8(free, loose(5, Clubs)));
}

TEST_F(RulesTest, DownInSuitNotBaseNeedsThePilesBaseRank)
{
    TDeck* pile = board->AddDeck();
    // The card value of a pile serves as its base rank. The Six would fit on the Seven in suit,
    // but as the base card it may not be built down onto it; with base 1 the same pair is allowed.
    pile->SetCardVal(6);
    TCard* seven = put(pile, 7, Spades);
    EXPECT_FALSE(RuleDownInSuitNotBase(seven, loose(6, Spades)));
    pile->SetCardVal(1);
    EXPECT_TRUE(RuleDownInSuitNotBase(seven, loose(6, Spades)));
    // A top card lying in no pile is refused rather than followed to a missing pile.
    TCard* lonely = loose(9, Clubs);
    EXPECT_FALSE(RuleDownInSuitNotBase(lonely, loose(8, Clubs)));
}

TEST(RuleTables, TextsAndDirections)
{
    // Counts the rules that have a text and gathers the texts in a set, which drops repeats.
    int texted = 0;
    size_t longest = 0;
    std::set<QString> texts;
    for (TCardRule r : AllRules) {
        const QString t = RuleTextOf(r);
        if (!t.isEmpty()) {
            ++texted;
            longest = std::max(longest, static_cast<size_t>(t.size()));
            texts.insert(t);
        }
    }
    EXPECT_EQ(texted, 22);
    // The set being as large as the count proves that no two rules share a text. Whoever adds a
    // rule with a text must raise both numbers, and the longest length if the new text exceeds 79
    // characters.
    EXPECT_EQ(texts.size(), 22u);
    EXPECT_EQ(longest, 79u);
    EXPECT_EQ(RuleTextOf(RuleUpInSuit), "up in suit");
    EXPECT_EQ(RuleTextOf(RuleAnyCard), "regardless of rank and suit");
    EXPECT_EQ(RuleTextOf(RuleUpOtherSuit), "up by any suit but the same");
    // A rule without a text gives an empty string, as a null rule does, so callers can ask about
    // either without checking first.
    EXPECT_TRUE(RuleTextOf(RuleLowerInSuit).isEmpty());
    EXPECT_TRUE(RuleTextOf(nullptr).isEmpty());

    // The sets list the rules that run one way only. Two-way rules such as RuleUpOrDown are in
    // neither.
    const std::set<TCardRule> up = {RuleUpInSuit, RuleUpOtherSuit, RuleUpAlternateColor, RuleUpSameColor,
                                    RuleUp, RuleUpSuitCycle, RuleUpByTwo, RuleUpByTwoInSuit};
    const std::set<TCardRule> down = {RuleDownInSuit, RuleDownOtherSuit, RuleDownAlternateColor,
                                      RuleDownSameColor, RuleDown, RuleDownSuitCycle, RuleDownByTwo,
                                      RuleDownByTwoInSuit};
    // Walking AllRules tests the negative side too: a rule missing from both sets must answer
    // false to both questions.
    for (TCardRule r : AllRules) {
        EXPECT_EQ(IsAscendingRule(r), up.count(r) == 1) << RuleName(r);
        EXPECT_EQ(IsDescendingRule(r), down.count(r) == 1) << RuleName(r);
    }
    EXPECT_EQ(RuleDirectionOf(nullptr), RuleDirection::None);
    // Ranks form a ring, King to Ace and back, which is why the one-step rules in the table above
    // accept an Ace on a King.
    EXPECT_EQ(RankAbove(13), 1);
    EXPECT_EQ(RankBelow(1), 13);
    EXPECT_EQ(RankAbove(5), 6);
}

TEST_F(RulesTest, WrapsAtBase)
{
    TDeck* pile = board->AddDeck();
    // With base 7 the suit runs down 7, 6 and on through the Ace and King to 8, so the step from 7
    // to 6 leaves the base and passes the end of the sequence.
    pile->SetCardVal(7);
    pile->Rule = RuleDownInSuit;
    TCard* eight = put(pile, 8, Hearts);
    TCard* seven = put(pile, 7, Hearts);
    TCard* six = put(pile, 6, Hearts);
    EXPECT_TRUE(WrapsAtBase(seven, six));
    // Eight to Seven arrives at the base without passing it, so it does not count as a wrap.
    EXPECT_FALSE(WrapsAtBase(eight, seven));

    pile->Rule = RuleUpOrDownInSuit; // either way: base to below, or below to base
    EXPECT_TRUE(WrapsAtBase(seven, six));
    EXPECT_FALSE(WrapsAtBase(eight, seven));
    pile->Rule = RuleUpOtherSuit;
    // For an upward rule the wrap would be the step from 6 to 7, so the same two cards in this
    // order are not one.
    EXPECT_FALSE(WrapsAtBase(seven, six));
    pile->Rule = nullptr;
    // Without a rule the pile has no building direction, and so no step can be a wrap.
    EXPECT_FALSE(WrapsAtBase(seven, six));
    EXPECT_FALSE(WrapsAtBase(seven, nullptr));
}

} // namespace
} // namespace orv::test
