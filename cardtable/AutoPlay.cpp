// Automatic play onto foundations, and the lookups the undo history shares with it.
#include "cardtable/AutoPlay.h"

#include "cardtable/EngineContext.h"
#include "cardtable/Rules.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <algorithm>
#include <functional>

namespace orv {

namespace {

// The waste's card is taken from a waste fan lying on it while the fan shows a card.
TDeck* effectiveWaste(TDeck* waste)
{
    // When the fan is missing, empty or shows a face-down top card, the waste itself is the
    // source. A null waste comes back as null, so callers test the result.
    if (waste && waste->AlignedDeck && waste->AlignedDeck->TopCard && waste->AlignedDeck->TopCard->Face())
        return waste->AlignedDeck;
    return waste;
}

// One step of automatic play in either direction: `rel` ranks a card on the
// foundations, `safe` says whether a card may go given the ranks of the foundations.
void autoPlayOne(const TDeckArray& foundations, int foundationCount, const TDeckArray& sources, int sourceCount,
                 TDeck* waste, TCardRule rule, bool wasteFirst, const std::function<bool(TCard*)>& safe)
{
    TDeck* w = effectiveWaste(waste);
    // Offers c to foundations 1..foundationCount in order and stops at the first the rule accepts.
    // c is a copy of the pointer, so it still names the same card after the move has changed the
    // source's TopCard.
    auto tryCard = [&](TCard* c) -> bool {
        for (int i = 1; i <= foundationCount; ++i) {
            TDeck* f = foundations[i];
            if (!f || f->DuzizCount() == 13 || f->DuzizCount() == f->MaxCardCount)
                continue;
            // An empty foundation passes a null top card, so the rule decides what may start it.
            if (!rule(f->TopCard, c))
                continue;
            f->MoveCard(c);
            if (c->HostDeck == f && !c->Face())
                c->SetFace(true);
            // Counts as played even when the card did not end up on f, so one call never attempts
            // a second move.
            return true;
        }
        return false;
    };
    auto tryWaste = [&]() {
        if (!w || !w->TopCard || !w->TopCard->Face() || !safe(w->TopCard))
            return false;
        return tryCard(w->TopCard);
    };
    if (wasteFirst && tryWaste())
        return;
    for (int i = 1; i <= sourceCount; ++i) {
        TDeck* s = sources[i];
        // No face test here: the rules test faces.
        if (!s || !s->TopCard || !safe(s->TopCard))
            continue;
        if (tryCard(s->TopCard))
            return;
    }
    if (!wasteFirst)
        tryWaste();
}

int clampCount(int n)
{
    // A negative count becomes 0, so the 1..Count loops do nothing; 75 becomes 60, which keeps the
    // index inside Items.
    return std::clamp(n, 0, TDeckArray::Capacity);
}

} // namespace

// Finds the least advanced foundation, then has autoPlayOne play a card at most one relative rank
// ahead of it. With SafeOnly off the rank test passes every card and the rule alone decides.
void AutoPlayUp(TDeckArray Foundations, int FoundationCount, TDeckArray Sources, int SourceCount, TDeck* Waste,
                TCardRule Rule, int BaseRank, bool SafeOnly, bool WasteFirst)
{
    if (EngineContext::current().DuzizBusy || !Rule)
        return;
    FoundationCount = clampCount(FoundationCount);
    SourceCount = clampCount(SourceCount);
    // The least advanced foundation; an empty one counts as not started.
    int lowest = 1;
    for (int i = 1; i <= FoundationCount; ++i) {
        const TDeck* f = Foundations[i];
        // An empty or null foundation gets the same 1 as one showing its base card. With base rank
        // 5, a top card of rank 3 gives (3 - 5 + 13) % 13 + 1 = 12.
        const int rel = f && f->TopCard ? RelativeRankUp(f->TopCard->Rank(), BaseRank) : 1;
        // The first foundation replaces the starting value; with min alone, lowest could never
        // rise above 1.
        lowest = i == 1 ? rel : std::min(lowest, rel);
    }
    // Foundations at 3, 5 and 4 give lowest 3, so relative rank 4 may go while a 6 waits, even if
    // the second foundation would take it.
    auto safe = [&](TCard* c) { return !SafeOnly || RelativeRankUp(c->Rank(), BaseRank) <= lowest + 1; };
    autoPlayOne(Foundations, FoundationCount, Sources, SourceCount, Waste, Rule, WasteFirst, safe);
}

void AutoPlayDown(TDeckArray Foundations, int FoundationCount, TDeckArray Sources, int SourceCount, TDeck* Waste,
                  TCardRule Rule, int BaseRank, bool SafeOnly, bool WasteFirst)
{
    if (EngineContext::current().DuzizBusy || !Rule)
        return;
    FoundationCount = clampCount(FoundationCount);
    SourceCount = clampCount(SourceCount);
    // Relative ranks fall from 13 to 1 here, so the least advanced foundation is the one with the
    // highest rank, and one not started counts as 13.
    int highest = 13;
    for (int i = 1; i <= FoundationCount; ++i) {
        const TDeck* f = Foundations[i];
        const int rel = f && f->TopCard ? RelativeRankDown(f->TopCard->Rank(), BaseRank) : 13;
        highest = i == 1 ? rel : std::max(highest, rel);
    }
    // Foundations at 11 and 9 give highest 11, so relative rank 10 may go while an 8 waits.
    auto safe = [&](TCard* c) { return !SafeOnly || RelativeRankDown(c->Rank(), BaseRank) >= highest - 1; };
    autoPlayOne(Foundations, FoundationCount, Sources, SourceCount, Waste, Rule, WasteFirst, safe);
}

void AutoPlayToFoundations(TDeckArray Foundations, int FoundationCount, TDeckArray Sources, int SourceCount,
                           TDeck* Waste, TCardRule Rule, int BaseRank, bool SafeOnly, bool WasteFirst)
{
    switch (RuleDirectionOf(Rule)) {
    case RuleDirection::Up:
        AutoPlayUp(Foundations, FoundationCount, Sources, SourceCount, Waste, Rule, BaseRank, SafeOnly, WasteFirst);
        break;
    case RuleDirection::Down:
        AutoPlayDown(Foundations, FoundationCount, Sources, SourceCount, Waste, Rule, BaseRank, SafeOnly, WasteFirst);
        break;
    case RuleDirection::None:
        break;
    }
}

bool SuitHasFoundation(const TDeckArray& Decks, int Count, TCard* Card)
{
    if (!Card)
        return false;
    Count = clampCount(Count);
    for (int i = 1; i <= Count; ++i) {
        const TDeck* d = Decks[i];
        // TopCard is tested first so that BottomCard() is dereferenced only for a pile that holds
        // cards.
        if (d && d->TopCard && d->BottomCard()->Suit() == Card->Suit())
            return true;
    }
    return false;
}

void AutoPlayBaseDuziz(const TDeckArray& Foundations, int FoundationCount, const TDeckArray& Sources,
                       int SourceCount, TDeck* Waste, int BaseRank, bool AllowSameSuit)
{
    if (EngineContext::current().DuzizBusy)
        return;
    FoundationCount = clampCount(FoundationCount);
    SourceCount = clampCount(SourceCount);
    TDeck* w = effectiveWaste(Waste);
    auto firstEmpty = [&]() -> TDeck* {
        for (int i = 1; i <= FoundationCount; ++i)
            if (Foundations[i] && !Foundations[i]->TopCard)
                return Foundations[i];
        return nullptr;
    };
    // Moves the card onto the first empty foundation; true when it arrived there.
    auto start = [&](TCard* c) {
        TDeck* f = firstEmpty();
        if (!f)
            return false;
        f->MoveCard(c);
        f->Show();
        // Reporting the arrival, not the attempt, lets the outer loop end: each success uses up an
        // empty foundation, while a refused move counted as progress would be repeated without
        // end.
        return c->HostDeck == f;
    };
    bool moved;
    do {
        moved = false;
        // A pass moves at most one source card and then looks at the waste. The next pass starts
        // again from source 1, so a base card uncovered by a move gets its turn.
        for (int i = 1; i <= SourceCount; ++i) {
            TDeck* s = Sources[i];
            if (!s || !s->TopCard || !s->TopCard->Face() || s->TopCard->Rank() != BaseRank)
                continue;
            // Asked afresh for each candidate, because a foundation started earlier in this call
            // may now hold the suit.
            if (!AllowSameSuit && SuitHasFoundation(Foundations, FoundationCount, s->TopCard))
                continue;
            if (start(s->TopCard)) {
                moved = true;
                break; // one source per pass
            }
        }
        if (w && w->TopCard && w->TopCard->Rank() == BaseRank) {
            if (!AllowSameSuit && SuitHasFoundation(Foundations, FoundationCount, w->TopCard))
                return;
            if (start(w->TopCard))
                moved = true;
        }
    } while (moved);
}

TCard* FindCardByID(const TBoard* Board, int ID)
{
    if (!Board || ID <= 0)
        return nullptr;
    // Cards and piles share this list, so the kind is tested before the unchecked static_cast.
    for (TBoardItem* item : Board->Components())
        if (item->ItemKind() == TBoardItem::Kind::Card && static_cast<TCard*>(item)->CardID() == ID)
            return static_cast<TCard*>(item);
    return nullptr;
}

TDeck* FindDeckByID(const TBoard* Board, int ID)
{
    if (!Board || ID <= 0)
        return nullptr;
    for (TBoardItem* item : Board->Components())
        if (item->ItemKind() == TBoardItem::Kind::Deck && static_cast<TDeck*>(item)->DeckID() == ID)
            return static_cast<TDeck*>(item);
    return nullptr;
}

// Moves nothing itself: it asks OnSelect of the card's own pile whether a card may leave, then
// OnAddWithRule of each candidate pile whether Card may land, and stops at the first yes.
bool CardHasMove(TBoard* Board, TCard* Card)
{
    if (!Board || !Card)
        return false;
    TDeck* p = Card->HostDeck;
    if (!p || !p->Visible() || !p->Enabled() || !p->TopCard || Board->IsRefuseSelect(p->OnSelect))
        return false;
    for (TBoardItem* item : Board->Components()) {
        if (item->ItemKind() != TBoardItem::Kind::Deck || item == p)
            continue;
        auto* t = static_cast<TDeck*>(item);
        if (!t->Visible() || !t->Enabled() || !WearsFoundationLook(*t) || !t->OnAddWithRule)
            continue;
        // Both flags start false, so a handler that leaves either one alone rules this destination
        // out. A pile without OnSelect skips the test.
        if (p->OnSelect) {
            TCard* top = p->TopCard;
            bool action = false, clickable = false, actionOnClick = false;
            p->OnSelect(p, top, action, false, clickable, actionOnClick);
            if (!(action && clickable))
                continue;
        }
        TCard* c = Card;
        bool action = false;
        t->OnAddWithRule(t, c, action, false);
        // These cases override the handler's answer: 13 cards with a MaxCardCount of 13 refuse
        // whatever it said, and an empty pile with CardVal 1 takes a card of rank 1 even when it
        // said no.
        if (t->MaxCardCount > 0 && t->DuzizCount() == t->MaxCardCount)
            action = false;
        else if (!t->TopCard && t->CardVal() > 0 && c && c->Rank() == t->CardVal())
            action = true;
        if (action)
            return true;
    }
    return false;
}

} // namespace orv
