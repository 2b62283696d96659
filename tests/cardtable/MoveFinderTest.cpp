/*
 * Checks the search for possible moves that the board offers the player, and the choice of the
 * pile under a dropped card. Each test lays out a few piles whose handlers say what they take,
 * runs a search and reads the result from the board's shared candidate list, with its count, index
 * and kind of search. The Next search goes through moves and can step on from one to the next; the
 * First search finds a destination for one given card. Both shuffle their list and then order it
 * by class, so tests fix the random seed and repeat over many seeds. A list stays on the board
 * between calls, so a test that wants a new one must make the old one stale first.
 */
#include "DragClickFixture.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Random.h"

#include <set>

namespace orv::test {
namespace {

using Search = TBoard::CandidateSearchKind;

class MoveFinderTest : public PointerTest {
protected:
    // The default vshift of 20 spreads the cards, which a covered card needs in order to move;
    // foundations and cells pass 0.
    TDeck* pile(int vleft, int vshift = 20)
    {
        TDeck* d = board->AddDeck();
        d->SetVLeft(vleft);
        d->SetVShift(vshift);
        return d;
    }
    // Leaves ACard as it came, so the offered card moves alone; a rule that moves a run puts
    // another card in ACard.
    void acceptAll(TDeck* d)
    {
        d->OnAddWithRule.Set([](TDeck*, TCard*&, bool& Action, bool) { Action = true; });
    }
    // A foundation taking the next card of its suit.
    TDeck* foundation(int vleft)
    {
        TDeck* f = pile(vleft, 0);
        f->SetShowEmpty(1);
        // With the ace of clubs on top it takes the two of clubs, but neither the two of hearts
        // nor the three of clubs. An empty foundation refuses even an ace, since there is no
        // TopCard to compare with. The pointer f is captured by value because the handler outlives
        // this call.
        f->OnAddWithRule.Set([f](TDeck*, TCard*& ACard, bool& Action, bool) {
            Action = ACard && f->TopCard && ACard->Suit() == f->TopCard->Suit()
                     && ACard->Rank() == f->TopCard->Rank() + 1;
        });
        return f;
    }
    TDeck* cell(int vleft)
    {
        TDeck* c = pile(vleft, 0);
        // The limit of one card is what the rank checks below use to tell a cell from a tableau
        // pile.
        c->MaxCardCount = 1;
        acceptAll(c);
        return c;
    }
    // The Next search built afresh: its first entry in c and d.
    bool freshNext(TCard*& c, TDeck*& d)
    {
        // A count of 0 makes the list stale, so the call below must build and shuffle a new one.
        // Without it each later seed would get the first seed's list again. Callers pass c as null
        // to search from all piles, not from one card.
        board->CandidateCount = 0;
        return board->NextCandidateMove(c, d, false);
    }
    std::vector<TCandidate> list() const
    {
        // CandidateCount, not the size of Candidates, tells how many entries are valid; it can be
        // 0 after a card turns.
        return {board->Candidates.begin(), board->Candidates.begin() + board->CandidateCount};
    }
};

TEST_F(MoveFinderTest, FoundationMoveComesFirstWhateverTheShuffle)
{
    TDeck* f = foundation(0);
    put(f, 1, Clubs);
    std::vector<TDeck*> tableau;
    for (int i = 0; i < 5; ++i) {
        tableau.push_back(pile(100 + 80 * i));
        acceptAll(tableau.back());
    }
    put(tableau[0], 9, Hearts);
    TCard* two = put(tableau[2], 2, Clubs);
    put(tableau[3], 5, Spades);
    cell(600);

    // Holds the whole list of each round as pile and card pairs. The first entry is the same in
    // every round, so differing orders can only come from the entries after it.
    std::set<std::vector<std::pair<TDeck*, TCard*>>> orders;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        ScopedRandomSeed s(seed);
        TCard* c = nullptr;
        TDeck* d = nullptr;
        ASSERT_TRUE(freshNext(c, d));
        EXPECT_EQ(d, f);
        EXPECT_EQ(c, two);
        std::vector<std::pair<TDeck*, TCard*>> rest;
        for (const TCandidate& e : list())
            rest.push_back({e.Pile, e.Card});
        orders.insert(rest);

        // The search takes its card by reference and may write to it, so it gets a copy and two
        // stays usable in the next round.
        TCard* given = two;
        ASSERT_TRUE(board->FirstCandidateMove(given, d, false));
        EXPECT_EQ(d, f);
    }
    EXPECT_GT(orders.size(), 5u) << "the rest of the list is shuffled";
}

TEST_F(MoveFinderTest, NextSearchPrefersUncoveringThenGroupsThenNotCells)
{
    TDeck* f = foundation(0);
    // The count of 20 below relies on this: the tableau piles take anything, so the ace would
    // otherwise be one more source.
    f->OnSelect = board->RefuseSelectHandler(); // nothing leaves the foundation
    put(f, 1, Clubs);
    TDeck* t1 = pile(100);
    TDeck* t2 = pile(180);
    TDeck* t3 = pile(260);
    TDeck* t4 = pile(340);
    // Tableau piles take anything; from t2 the run 7-6 moves together.
    for (TDeck* t : {t1, t2, t3, t4})
        t->OnAddWithRule.Set([t2](TDeck*, TCard*& ACard, bool& Action, bool) {
            // The second card from the top is the seven, so an offer of the six becomes a move of
            // the run. The cells have no such rule and are offered the six alone.
            if (ACard && ACard->HostDeck == t2)
                ACard = t2->CardAt(2);
            Action = true;
        });
    put(t1, 2, Clubs); // can go to the foundation once uncovered
    put(t1, 9, Hearts);
    put(t2, 7, Spades);
    put(t2, 6, Hearts);
    put(t3, 12, Diamonds);
    put(t4, 4, Spades);
    cell(500);
    cell(580);

    // The expected class of an entry, lowest first. The order of the tests matters: the nine lies
    // on the two that the foundation wants, so even its move to a cell is class 0. The seven with
    // the six on it is class 1, the queen to a tableau pile class 2 and the queen to a cell class
    // 3.
    auto rank = [&](const TCandidate& e) {
        if (e.Card->CardBelow && CardHasMove(board.get(), e.Card->CardBelow))
            return 0;
        if (e.Card->HostDeck->TopCard != e.Card)
            return 1;
        if (e.Pile->MaxCardCount != 1)
            return 2;
        return 3;
    };
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        ScopedRandomSeed s(seed);
        TCard* c = nullptr;
        TDeck* d = nullptr;
        ASSERT_TRUE(freshNext(c, d));
        const std::vector<TCandidate> l = list();
        // 4 sources: t1 and t3, t4 to 3 piles and 2 cells each, t2 likewise.
        ASSERT_EQ(l.size(), 20u);
        std::set<int> classes;
        for (size_t i = 0; i < l.size(); ++i) {
            classes.insert(rank(l[i]));
            if (i > 0) {
                EXPECT_LE(rank(l[i - 1]), rank(l[i])) << "entry " << i;
            }
        }
        // All four classes must occur, or the comparison of neighbours would pass without having
        // tested the full ordering.
        EXPECT_EQ(classes.size(), 4u);
    }
}

// A tableau pile that wears the foundation look (Curds and Whey's, Trusty Twelve's) is a
// foundation to the ordering: a move onto it goes first, and where every destination
// wears the look the shuffle alone orders the list, group moves and uncovering moves
// not brought forward.
TEST_F(MoveFinderTest, ThePilesLookNotItsRoleMakesAMoveGoFirst)
{
    for (const TDeck::TRole role : {TDeck::TRole::AsItLooks, TDeck::TRole::Tableau}) {
        SCOPED_TRACE(role == TDeck::TRole::Tableau ? "played as tableau" : "played as it looks");
        for (TDeck* d : board->Decks())
            d->SetVisible(false); // the last round's piles play no more
        TDeck* looks = foundation(0);
        looks->Role = role;
        put(looks, 1, Clubs);
        TDeck* t1 = pile(100);
        TDeck* t2 = pile(180);
        acceptAll(t1);
        // From t2 the run 7-6 moves together.
        t2->OnAddWithRule.Set([t2](TDeck*, TCard*& ACard, bool& Action, bool) {
            if (ACard && ACard->HostDeck == t2)
                ACard = t2->CardAt(2);
            Action = true;
        });
        put(t1, 9, Hearts);
        TCard* two = put(t1, 2, Clubs);
        put(t2, 7, Spades);
        put(t2, 6, Hearts);
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            ScopedRandomSeed s(seed);
            TCard* c = nullptr;
            TDeck* d = nullptr;
            ASSERT_TRUE(freshNext(c, d));
            EXPECT_EQ(d, looks);
            EXPECT_EQ(c, two);
        }

        // Every destination wears the look: the list is the shuffle's.
        while (looks->TopCard)
            looks->RemoveCard(looks->TopCard);
        for (TDeck* t : {t1, t2}) {
            t->SetShowEmpty(1);
            t->Role = role;
        }
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(seed);
            // BuildCandidates returns the entries in plain search order and draws no random
            // numbers into them, so the test can shuffle them itself and compare.
            std::vector<TCandidate> shuffled = BuildCandidates(*board, nullptr, Search::Next);
            ASSERT_GE(shuffled.size(), 2u);
            {
                ScopedRandomSeed s(seed);
                for (size_t i = 0; i < shuffled.size(); ++i)
                    std::swap(shuffled[i],
                              shuffled[i + static_cast<size_t>(Random(static_cast<int>(shuffled.size() - i)))]);
            }
            // The same seed again, so that the board's own shuffle draws the same numbers as the
            // loop above.
            ScopedRandomSeed s(seed);
            TCard* c = nullptr;
            TDeck* d = nullptr;
            ASSERT_TRUE(freshNext(c, d));
            const std::vector<TCandidate> l = list();
            ASSERT_EQ(l.size(), shuffled.size());
            for (size_t i = 0; i < l.size(); ++i) {
                EXPECT_EQ(l[i].Pile, shuffled[i].Pile) << "entry " << i;
                EXPECT_EQ(l[i].Card, shuffled[i].Card) << "entry " << i;
            }
        }
    }
}

// The given card limits the list to its own destinations. The classes here are piles with cards,
// then empty piles, then cells, and the answer is the front entry.
TEST_F(MoveFinderTest, FirstSearchPrefersPilesWithCardsThenNotCells)
{
    std::vector<TDeck*> t;
    for (int i = 0; i < 5; ++i) {
        t.push_back(pile(80 * i));
        acceptAll(t.back());
    }
    put(t[0], 3, Clubs);
    put(t[1], 4, Clubs);
    put(t[2], 5, Clubs);
    TCard* card = put(t[3], 9, Hearts);
    cell(500);
    cell(580);
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        ScopedRandomSeed s(seed);
        TCard* c = card;
        TDeck* d = nullptr;
        ASSERT_TRUE(board->FirstCandidateMove(c, d, false));
        const std::vector<TCandidate> l = list();
        ASSERT_EQ(l.size(), 6u); // three piles with cards, one empty pile, two cells
        auto rank = [](const TCandidate& e) { return e.Pile->TopCard ? 0 : e.Pile->MaxCardCount != 1 ? 1 : 2; };
        for (size_t i = 1; i < l.size(); ++i)
            EXPECT_LE(rank(l[i - 1]), rank(l[i]));
        EXPECT_EQ(d, l.front().Pile);
        EXPECT_EQ(c, card);
    }
}

TEST_F(MoveFinderTest, ShuffleDrawsFromTheProgramsGenerator)
{
    std::vector<TDeck*> t;
    for (int i = 0; i < 6; ++i) {
        t.push_back(pile(80 * i));
        acceptAll(t.back());
        put(t.back(), i + 2, Spades);
    }
    // Every entry is alike for the ordering (not a cell, no group, nothing to uncover),
    // so the list is exactly the shuffle of the search order.
    const std::vector<TCandidate> found = BuildCandidates(*board, nullptr, Search::Next);
    // Six piles with one card each, and each card can go to the five other piles: 6 * 5 = 30.
    ASSERT_EQ(found.size(), 30u);
    const std::uint32_t seed = 0x2468ACE1u;
    std::vector<TCandidate> expected = found;
    {
        ScopedRandomSeed s(seed);
        const size_t n = expected.size();
        // The first pass draws from all 30 entries, the last calls Random(1) and can only swap the
        // entry with itself. The number and order of the draws are part of what is checked: one
        // draw more or less would shift all later swaps.
        for (size_t i = 0; i < n; ++i) // i = 1..count: swap i with i + Random(count - i + 1)
            std::swap(expected[i], expected[i + static_cast<size_t>(Random(static_cast<int>(n - i)))]);
    }
    ScopedRandomSeed s(seed);
    TCard* c = nullptr;
    TDeck* d = nullptr;
    ASSERT_TRUE(board->NextCandidateMove(c, d, false));
    const std::vector<TCandidate> l = list();
    ASSERT_EQ(l.size(), expected.size());
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].Pile, expected[i].Pile) << i;
        EXPECT_EQ(l[i].Card, expected[i].Card) << i;
    }
}

// CandidateIndex counts from 1. Advance decides whether a call repeats the current entry or steps
// on, and it has no effect on a list that has just been built.
TEST_F(MoveFinderTest, NextKeepsItsListUntilTheCardChangesOrACardTurns)
{
    TDeck* a = pile(0);
    TDeck* b = pile(100);
    TDeck* c3 = pile(200);
    for (TDeck* d : {a, b, c3})
        acceptAll(d);
    TCard* nine = put(a, 9, Hearts);
    TCard* five = put(b, 5, Clubs);
    // Dealt face down so that it can be turned later; until then the pile serves as a destination.
    put(c3, 1, Spades, false);
    ScopedRandomSeed s(7);

    TCard* c = nine;
    TDeck* d = nullptr;
    ASSERT_TRUE(board->NextCandidateMove(c, d, false));
    const TDeck* first = d;
    // Only the moves of the nine are listed, onto b and onto c3. The five could move too, but c
    // names the nine.
    EXPECT_EQ(board->CandidateCount, 2);
    // The card goes in and out through c, so it is set again before each call; another card there
    // would start a new list.
    c = nine;
    ASSERT_TRUE(board->NextCandidateMove(c, d, false));
    EXPECT_EQ(d, first) << "Advance False repeats";
    c = nine;
    ASSERT_TRUE(board->NextCandidateMove(c, d, true));
    EXPECT_NE(d, first);
    c = nine;
    ASSERT_TRUE(board->NextCandidateMove(c, d, true));
    EXPECT_EQ(d, first) << "wraps past the last entry";

    // Another card: a new list from that card's pile.
    c = five;
    ASSERT_TRUE(board->NextCandidateMove(c, d, false));
    EXPECT_EQ(c, five);
    EXPECT_EQ(board->CandidateIndex, 1);

    // Any turned card makes the list stale.
    c3->TopCard->SetFace(true);
    EXPECT_EQ(board->CandidateCount, 0);

    // The right-click search's list is not cycled by the next search.
    c = nine;
    ASSERT_TRUE(board->FirstCandidateMove(c, d, false));
    EXPECT_EQ(board->CandidateSearch, Search::First);
    c = nine;
    ASSERT_TRUE(board->NextCandidateMove(c, d, true));
    EXPECT_EQ(board->CandidateSearch, Search::Next);
    // Index 1 despite Advance True shows that the list was built anew; stepping on in the list of
    // the First search would not give the first entry of a Next list.
    EXPECT_EQ(board->CandidateIndex, 1);
}

TEST_F(MoveFinderTest, FirstSearchPassesOverAvoidedPilesUnlessNothingElseIsLeft)
{
    std::vector<TDeck*> t;
    for (int i = 0; i < 4; ++i) {
        t.push_back(pile(80 * i));
        acceptAll(t.back());
        put(t.back(), i + 2, Hearts);
    }
    TCard* card = t[0]->TopCard;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        ScopedRandomSeed s(seed);
        // The flags are set again for each seed, because the second half of the round leaves all
        // three piles avoided.
        t[1]->AvoidInClickMove = true;
        t[2]->AvoidInClickMove = true;
        t[3]->AvoidInClickMove = false;
        TCard* c = card;
        TDeck* d = nullptr;
        ASSERT_TRUE(board->FirstCandidateMove(c, d, false));
        // The three destinations are shuffled, so t[3] may stand anywhere in the list; the search
        // must step over the avoided ones before it.
        EXPECT_EQ(d, t[3]);
        t[3]->AvoidInClickMove = true;
        c = card;
        ASSERT_TRUE(board->FirstCandidateMove(c, d, false));
        // With nothing else to take, the search stops at the end of the list: Candidates[2] counts
        // from 0, CandidateIndex 3 from 1.
        EXPECT_EQ(d, board->Candidates[2].Pile) << "all avoided: the last entry";
        EXPECT_EQ(board->CandidateIndex, 3);
    }
}

TEST_F(MoveFinderTest, SearchAnswersStartFalseAndDragSelectCarriesTrue)
{
    TDeck* from = pile(0);
    TDeck* to = pile(100);
    TDeck* ruled = pile(200);
    TCard* nine = put(from, 9, Hearts);
    put(to, 10, Spades);
    std::vector<bool> starts;
    from->OnSelect.Set([&](TDeck*, TCard*&, bool& Action, bool clicked, bool& clickable, bool& ActionOnClick) {
        EXPECT_FALSE(clicked);
        // One value stands for all three flags: it is false only if each of them came in as false.
        starts.push_back(Action || clickable || ActionOnClick);
        Action = clickable = true;
        ActionOnClick = false;
    });
    std::vector<bool> addStarts;
    to->OnAddWithRule.Set([&](TDeck*, TCard*&, bool& Action, bool clicked) {
        EXPECT_FALSE(clicked);
        addStarts.push_back(Action);
        Action = true;
    });
    std::vector<bool> ruleStarts;
    // This pile has a drag rule but no acceptance handler, so it is a destination for the First
    // search alone: one candidate with Next, two with First.
    ruled->OnDragRule.Set([&](TCard*, TDeck*, bool& Action) {
        ruleStarts.push_back(Action);
        Action = true;
    });
    TCard* c = nullptr;
    TDeck* d = nullptr;
    ASSERT_TRUE(board->NextCandidateMove(c, d, false));
    EXPECT_EQ(board->CandidateCount, 1) << "the Next search asks acceptance handlers only";
    for (bool v : starts)
        EXPECT_FALSE(v);
    ASSERT_EQ(addStarts.size(), 1u);
    EXPECT_FALSE(addStarts[0]);

    starts.clear();
    addStarts.clear();
    c = nine;
    ASSERT_TRUE(board->FirstCandidateMove(c, d, false));
    EXPECT_EQ(board->CandidateCount, 2);
    ASSERT_EQ(addStarts.size(), 1u);
    // OnSelect answered True in Action just before, so this shows that the answer is reset before
    // the pile is asked.
    EXPECT_FALSE(addStarts[0]) << "after the select question Action is False";
    ASSERT_EQ(ruleStarts.size(), 1u);
    EXPECT_FALSE(ruleStarts[0]);

    // From here the pick-up is also answered by OnDragSelect, and its True is the value that both
    // the acceptance handler and the drag rule must receive.
    from->OnDragSelect.Set([](TCard*, bool& Action) { Action = true; });
    addStarts.clear();
    ruleStarts.clear();
    c = nine;
    ASSERT_TRUE(board->FirstCandidateMove(c, d, false));
    ASSERT_EQ(addStarts.size(), 1u);
    EXPECT_TRUE(addStarts[0]) << "the drag pick-up answer carries into the drop question";
    ASSERT_EQ(ruleStarts.size(), 1u);
    EXPECT_TRUE(ruleStarts[0]);
}

TEST_F(MoveFinderTest, CoveredCardsMoveOnlyFaceUpFromSpreadPiles)
{
    TDeck* from = pile(0);
    TDeck* to = pile(100);
    TCard* under = put(from, 8, Clubs, false);
    put(from, 7, Hearts);
    // The rule answers with the eight under the offered seven, so the search has to judge a
    // covered card: it must be face up and its pile spread, whatever the rule says.
    to->OnAddWithRule.Set([&](TDeck*, TCard*& ACard, bool& Action, bool) {
        ACard = under;
        Action = true;
    });
    EXPECT_TRUE(BuildCandidates(*board, nullptr, Search::Next).empty()) << "face down";
    under->SetFace(true);
    EXPECT_EQ(BuildCandidates(*board, nullptr, Search::Next).size(), 1u);
    from->SetVShift(2); // stacked
    EXPECT_TRUE(BuildCandidates(*board, nullptr, Search::Next).empty()) << "stacked";
}

TEST_F(MoveFinderTest, ListHasNoFixedCap)
{
    for (int i = 0; i < 32; ++i) {
        TDeck* d = pile(20 * i);
        acceptAll(d);
        // Gives 32 different cards, from rank 1 of suit 1 for i = 0 to rank 6 of suit 3 for i =
        // 31, so each pile and card pair in the list is unique.
        put(d, i % 13 + 1, i / 13 + 1);
    }
    ScopedRandomSeed s(3);
    TCard* c = nullptr;
    TDeck* d = nullptr;
    ASSERT_TRUE(board->NextCandidateMove(c, d, false));
    EXPECT_EQ(board->CandidateCount, 32 * 31);
    std::set<std::pair<TDeck*, TCard*>> seen;
    for (int i = 0; i < board->CandidateCount; ++i) {
        c = nullptr;
        // The first pass repeats the entry already found, and each later one steps on. A null card
        // keeps the list; were it rebuilt each time, seen could not reach 32 * 31 = 992 pairs.
        ASSERT_TRUE(board->NextCandidateMove(c, d, i > 0));
        seen.insert({d, c});
    }
    EXPECT_EQ(static_cast<int>(seen.size()), 32 * 31) << "cycling reaches every entry";
}

TEST_F(MoveFinderTest, DropProbesSitAtFixedOffsetsAtEveryCardSize)
{
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{55, 74}, {71, 96}, {89, 120}};
    // Offsets from the top left corner of the dragged card. They lie 10 pixels inside the corners
    // of a 71 by 96 card and do not scale: on the 55 wide card the probe at 61 is already outside
    // it.
    const QPoint probes[] = {{10, 10}, {61, 10}, {10, 86}, {61, 86}};
    for (const Size& sz : sizes) {
        ctx->CardWidth = sz.w;
        ctx->CardHeight = sz.h;
        SCOPED_TRACE(sz.w);
        TDeck* source = pile(0);
        put(source, 1, Clubs);
        const QPoint corner(500, 500);
        for (size_t i = 0; i < 4; ++i) {
            // A 3x3 target under probe i only.
            TDeck* target = board->AddDeck();
            // For probe 0 this covers 509 to 511 both ways around the point 510, 510. Moving the
            // corner by 3 puts the probe at 513, past the target. The target has no handler, so
            // only its bounds count here.
            target->SetBounds(corner.x() + probes[i].x() - 1, corner.y() + probes[i].y() - 1, 3, 3);
            EXPECT_EQ(board->DropTargetAt(source, corner), target) << "probe " << i;
            // One pixel off every probe: nothing.
            EXPECT_EQ(board->DropTargetAt(source, corner + QPoint(3, 3)), nullptr);
            // A target left under probe 0 would win the checks of early and late below.
            board->FreeDeck(target);
        }
        // Two probes hit: the earlier one wins. The source pile itself is never a target.
        TDeck* late = board->AddDeck();
        late->SetBounds(corner.x() + 60, corner.y() + 85, 3, 3);
        TDeck* early = board->AddDeck();
        early->SetBounds(corner.x() + 60, corner.y() + 9, 3, 3);
        EXPECT_EQ(board->DropTargetAt(source, corner), early);
        // Now the source lies under the first probe and would win if it counted; the search passes
        // over it to the second probe.
        source->SetBounds(corner.x() + 9, corner.y() + 9, 3, 3);
        EXPECT_EQ(board->DropTargetAt(source, corner), early);
        // The next size starts without piles; source, late and early must not be used after this.
        board->FreeDecksAndButtons();
    }
}

} // namespace
} // namespace orv::test
