/*
 * Tests automatic play to the foundations, the question whether a card has a move home, and the
 * lookups by number. Each test lays out cards on a small board of four foundations, three tableau
 * piles and a waste, calls the routine, and then checks which pile hosts each card. Where
 * AutoPlayUp or AutoPlayDown is called again, the call starts from the position the previous one
 * left, so the order of the steps matters.
 */
#include "CardTableFixture.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Rules.h"

namespace orv::test {
namespace {

class AutoPlayTest : public CardTableTest {
protected:
    // Piles are numbered in the order they are added, and LookupsByNumber relies on the
    // foundations coming first. The arrays are filled from index 1.
    AutoPlayTest()
    {
        for (int i = 1; i <= 4; ++i) {
            TDeck* f = board->AddDeck();
            f->SetShowEmpty(1);
            f->Rule = RuleUpInSuit;
            foundations[i] = f;
        }
        for (int i = 1; i <= 3; ++i) {
            TDeck* t = board->AddDeck();
            t->SetVShift(20);
            tableau[i] = t;
        }
        waste = board->AddDeck();
    }

    // Builds foundation i of a suit from its base card up to `upTo` (ascending by one).
    void build(int i, int suit, int base, int upTo, int pack = 1)
    {
        // The loop ends only after upTo has been placed, so upTo must be reachable by going up
        // from base; with base equal to upTo a single card is put down.
        for (int r = base;; r = RankAbove(r)) {
            put(foundations[i], r, suit, true, pack);
            if (r == upTo)
                break;
        }
    }

    void up(bool safeOnly, bool wasteFirst = false, int base = 1)
    {
        AutoPlayUp(foundations, 4, tableau, 3, waste, RuleUpInSuit, base, safeOnly, wasteFirst);
    }

    TDeckArray foundations, tableau;
    TDeck* waste = nullptr;
};

TEST_F(AutoPlayTest, SafeCardsGoOneAtATime)
{
    // The lowest foundations stand at four, so the five of diamonds is safe. Afterwards Spades is
    // still at four, which holds back the seven of hearts although Hearts is at six; only a call
    // without safeOnly plays it.
    build(1, Clubs, 1, 5);
    build(2, Diamonds, 1, 4);
    build(3, Hearts, 1, 6);
    build(4, Spades, 1, 4);
    TCard* fiveD = put(tableau[1], 5, Diamonds);
    TCard* sevenH = put(tableau[2], 7, Hearts);
    up(true);
    EXPECT_EQ(fiveD->HostDeck, foundations[2]);
    EXPECT_EQ(board->UndoList.size(), 1u) << "a recorded move";
    up(true);
    EXPECT_EQ(sevenH->HostDeck, tableau[2]) << "Diamonds and Spades are only at Four";
    up(false);
    EXPECT_EQ(sevenH->HostDeck, foundations[3]);
}

TEST_F(AutoPlayTest, AnEmptyFoundationHoldsPlayAtTheTwos)
{
    // Hearts and Spades have no cards yet. The two of clubs may still go, but the three of
    // diamonds waits although its own foundation is ready for it.
    build(1, Clubs, 1, 1);
    build(2, Diamonds, 1, 2);
    TCard* twoC = put(tableau[1], 2, Clubs);
    TCard* threeD = put(tableau[2], 3, Diamonds);
    up(true);
    EXPECT_EQ(twoC->HostDeck, foundations[1]);
    up(true);
    EXPECT_EQ(threeD->HostDeck, tableau[2]);
}

TEST_F(AutoPlayTest, RelativeRanksFromAnotherBase)
{
    // Ranks are counted from the base and wrap after the King: from base 7 the King is 13 - 7 + 1
    // = 7, the Ace follows as 8 and the Six ends the sequence as 13. Downward from a King base the
    // numbers fall instead, from 13 for the King to 1 for the Ace.
    EXPECT_EQ(RelativeRankUp(7, 7), 1);
    EXPECT_EQ(RelativeRankUp(13, 7), 7);
    EXPECT_EQ(RelativeRankUp(1, 7), 8);
    EXPECT_EQ(RelativeRankUp(6, 7), 13);
    EXPECT_EQ(RelativeRankDown(13, 13), 13);
    EXPECT_EQ(RelativeRankDown(12, 13), 12);
    EXPECT_EQ(RelativeRankDown(1, 13), 1);

    // Base Seven: Ace is rank 8 of the sequence, safe when every foundation is at 7.
    build(1, Clubs, 7, 13);
    build(2, Diamonds, 7, 13);
    build(3, Hearts, 7, 13);
    build(4, Spades, 7, 13);
    TCard* aceH = put(tableau[1], 1, Hearts);
    up(true, false, 7);
    EXPECT_EQ(aceH->HostDeck, foundations[3]);
}

TEST_F(AutoPlayTest, FullFoundationIsSkippedWhateverItsCapacity)
{
    build(1, Clubs, 1, 13);
    // Room for 26 cards must not let a second Ace follow the King. Once the King is removed, the
    // Queen is on top and the King of the other pack may go up.
    foundations[1]->MaxCardCount = 26;
    TCard* aceC = put(tableau[1], 1, Clubs, true, 2); // would wrap onto the King
    up(false);
    EXPECT_EQ(aceC->HostDeck, tableau[1]);
    foundations[1]->RemoveCard(foundations[1]->TopCard);
    TCard* kingC = put(tableau[2], 13, Clubs, true, 2);
    up(false);
    EXPECT_EQ(kingC->HostDeck, foundations[1]);
}

TEST_F(AutoPlayTest, WasteFirstOrLast)
{
    build(1, Clubs, 1, 1);
    build(2, Diamonds, 1, 1);
    TCard* twoC = put(tableau[1], 2, Clubs);
    TCard* twoD = put(waste, 2, Diamonds);
    // Both twos fit and one call moves one card, so the card that moves shows which source was
    // tried first.
    up(false, false);
    EXPECT_EQ(twoC->HostDeck, foundations[1]);
    EXPECT_EQ(twoD->HostDeck, waste);
    // Puts the two of clubs back so that the next call faces the same choice with the waste first.
    foundations[1]->RemoveCard(twoC);
    tableau[1]->AddCard(twoC);
    up(false, true);
    EXPECT_EQ(twoD->HostDeck, foundations[2]);
    EXPECT_EQ(twoC->HostDeck, tableau[1]);

    // A waste fan with a face-up card gives the waste's card.
    TDeck* fan = board->AddDeck();
    fan->SetDeckToAlign(waste);
    TCard* threeD = put(fan, 3, Diamonds);
    put(waste, 9, Spades);
    // The two of clubs in the tableau could be played as well, so the three of diamonds going up
    // shows that the fan is tried in the waste's turn.
    up(false, true);
    EXPECT_EQ(threeD->HostDeck, foundations[2]);
}

TEST_F(AutoPlayTest, FaceDownCardsAreTurnedOnArrival)
{
    put(foundations[1], 1, Spades);
    TCard* twoD = put(tableau[1], 2, Diamonds, false);
    // The null entry in the tableau list must be passed over, and the rule has to accept a diamond
    // on a spade.
    AutoPlayToFoundations({foundations[1]}, 1, {tableau[2], nullptr, tableau[1]}, 3, nullptr, RuleUpSuitCycle, 1,
                          false, false);
    EXPECT_EQ(twoD->HostDeck, foundations[1]);
    EXPECT_TRUE(twoD->Face());
}

TEST_F(AutoPlayTest, DirectionComesFromTheRule)
{
    build(1, Clubs, 1, 1);
    TCard* twoD = put(tableau[1], 2, Diamonds);
    // None of these rules fixes an upward or downward direction, so no card moves, although the
    // two of diamonds would fit on the ace of clubs by rank.
    for (TCardRule r : {RuleUpOrDownInSuit, RuleAnyCard, RuleUpOrDownOtherSuit})
        AutoPlayToFoundations(foundations, 1, tableau, 1, nullptr, r, 1, false, false);
    EXPECT_EQ(twoD->HostDeck, tableau[1]);
    AutoPlayToFoundations(foundations, 1, tableau, 1, nullptr, RuleUpOtherSuit, 1, false, false);
    EXPECT_EQ(twoD->HostDeck, foundations[1]);

    // The three of spades fits on the two of diamonds under this rule, so only the busy flag keeps
    // it in place.
    ctx->DuzizBusy = true;
    TCard* threeS = put(tableau[2], 3, Spades);
    AutoPlayToFoundations(foundations, 1, tableau, 2, nullptr, RuleUpOtherSuit, 1, false, false);
    EXPECT_EQ(threeS->HostDeck, tableau[2]);
    ctx->DuzizBusy = false;
}

TEST_F(AutoPlayTest, DownwardPlayCountsEmptyFoundationsAsNotStarted)
{
    for (int i = 1; i <= 4; ++i)
        foundations[i]->Rule = RuleDownInSuit;
    // Foundations 1 and 4 stay empty throughout. The jack of spades follows the queen on
    // foundation 2 in suit and rank, so nothing but those empty piles holds it back.
    put(foundations[2], 13, Spades);
    put(foundations[2], 12, Spades);
    put(foundations[3], 13, Hearts);
    TCard* queenH = put(tableau[1], 12, Hearts);
    TCard* jackS = put(tableau[2], 11, Spades);
    auto down = [&] { AutoPlayDown(foundations, 4, tableau, 3, nullptr, RuleDownInSuit, 13, true, false); };
    down();
    EXPECT_EQ(queenH->HostDeck, foundations[3]);
    down();
    EXPECT_EQ(jackS->HostDeck, tableau[2]) << "relative rank 11 waits while a foundation is empty";
}

TEST_F(AutoPlayTest, BaseCardsStartEmptyFoundations)
{
    TCard* aceS = put(tableau[1], 1, Spades);
    TCard* aceS2 = put(tableau[2], 1, Spades, true, 2);
    TCard* aceH = put(tableau[3], 1, Hearts);
    TCard* aceD = put(waste, 1, Diamonds);
    // Unlike AutoPlayUp, one call here moves several cards. The last argument being false limits
    // each suit to one foundation, so the second ace of spades stays until the call with true
    // gives it foundation 4.
    AutoPlayBaseDuziz(foundations, 4, tableau, 3, waste, 1, false);
    EXPECT_EQ(aceS->HostDeck, foundations[1]);
    EXPECT_EQ(aceS2->HostDeck, tableau[2]) << "Spades already have a foundation";
    EXPECT_EQ(aceH->HostDeck, foundations[3]);
    EXPECT_EQ(aceD->HostDeck, foundations[2]);
    EXPECT_TRUE(SuitHasFoundation(foundations, 4, aceS2));
    EXPECT_FALSE(SuitHasFoundation(foundations, 4, card(5, Clubs)));

    AutoPlayBaseDuziz(foundations, 4, tableau, 3, waste, 1, true);
    EXPECT_EQ(aceS2->HostDeck, foundations[4]);

    // A waste base card of a suit already started ends the routine at once.
    for (int i = 1; i <= 4; ++i)
        while (foundations[i]->TopCard)
            foundations[i]->RemoveCard(foundations[i]->TopCard);
    put(foundations[1], 1, Clubs);
    put(waste, 1, Clubs, true, 2);
    TCard* aceH2 = put(tableau[1], 1, Hearts, true, 2);
    TCard* faceDownAce = put(tableau[2], 1, Diamonds, false, 2);
    AutoPlayBaseDuziz(foundations, 4, tableau, 3, waste, 1, false);
    EXPECT_EQ(aceH2->HostDeck, foundations[2]);
    EXPECT_EQ(faceDownAce->HostDeck, tableau[2]);
    EXPECT_EQ(foundations[3]->DuzizCount(), 0);
}

TEST_F(AutoPlayTest, CardHasMoveAsksTheHandlersWithFalseStartValues)
{
    TDeck* f = foundations[1];
    f->OnAddWithRule.Set([](TDeck* d, TCard*& c, bool& a, bool clicked) {
        // The handler gets its answer by reference, so a start value left true would pass for
        // consent in a handler that sets nothing.
        EXPECT_FALSE(a);
        EXPECT_FALSE(clicked);
        a = RuleUpInSuit(d->TopCard, c);
    });
    put(f, 1, Hearts);
    TCard* two = put(tableau[1], 2, Hearts);
    EXPECT_TRUE(CardHasMove(board.get(), two));
    TCard* three = put(tableau[2], 3, Hearts);
    EXPECT_FALSE(CardHasMove(board.get(), three));

    // This handler allows the selection but denies clickability, to show that the first alone is
    // not enough.
    tableau[1]->OnSelect.Set([](TDeck*, TCard*&, bool& a, bool clicked, bool& clickable, bool& onClick) {
        EXPECT_FALSE(a || clickable || onClick || clicked);
        a = true;
        clickable = false;
    });
    EXPECT_FALSE(CardHasMove(board.get(), two)) << "the source must be clickable";
    tableau[1]->OnSelect = board->RefuseSelectHandler();
    EXPECT_FALSE(CardHasMove(board.get(), two));
    // Without a handler on the source pile, the checks that follow depend on the target piles
    // alone.
    tableau[1]->OnSelect.Clear();

    f->MaxCardCount = 1;
    EXPECT_FALSE(CardHasMove(board.get(), two)) << "a full foundation refuses";
    // An empty foundation with a base rank takes that rank whatever its handler says.
    TDeck* g = foundations[2];
    g->SetCardVal(3);
    g->OnAddWithRule = board->RefuseCardHandler();
    EXPECT_TRUE(CardHasMove(board.get(), three));
    g->SetVisible(false);
    EXPECT_FALSE(CardHasMove(board.get(), three));
}

// A card has a move home onto any pile with the foundation look, a tableau pile that
// wears it included (Trusty Twelve's, whose cards score there as on a foundation).
TEST_F(AutoPlayTest, CardHasMoveOntoEveryPileWithTheFoundationLook)
{
    for (int i = 1; i <= 4; ++i)
        foundations[i]->SetVisible(false);
    // With the four foundations hidden, this pile is the only possible target. Its rule goes
    // downward and ignores suit, so the queen of hearts fits on the king of spades.
    TDeck* looks = tableau[3];
    looks->SetShowEmpty(1);
    looks->Role = TDeck::TRole::Tableau;
    looks->OnAddWithRule.Set([](TDeck* d, TCard*& c, bool& a, bool) { a = RuleDown(d->TopCard, c); });
    put(looks, 13, Spades);
    TCard* queen = put(tableau[1], 12, Hearts);
    EXPECT_TRUE(CardHasMove(board.get(), queen));
    looks->SetShowEmpty(0);
    EXPECT_FALSE(CardHasMove(board.get(), queen)) << "without the look the pile is no foundation";
}

TEST_F(AutoPlayTest, LookupsByNumber)
{
    EXPECT_EQ(FindDeckByID(board.get(), 1), foundations[1]);
    EXPECT_EQ(FindDeckByID(board.get(), tableau[2]->DeckID()), tableau[2]);
    EXPECT_EQ(FindDeckByID(board.get(), 0), nullptr);
    EXPECT_EQ(FindDeckByID(board.get(), 200), nullptr);
    // Two packs of 52 make 104 the last card number, the king of spades of the second pack; 105
    // lies just past the end.
    EXPECT_EQ(FindCardByID(board.get(), 104), card(13, Spades, 2));
    EXPECT_EQ(FindCardByID(board.get(), 105), nullptr);
}

} // namespace
} // namespace orv::test
