// The move finder: lists the legal moves of a position as (destination, card) pairs,
// orders them, and hands them out one at a time.
#include "cardtable/MoveFinder.h"

#include "cardtable/AutoPlay.h"
#include "cardtable/Random.h"
#include "cardtable/Steer.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <functional>
#include <utility>

namespace orv {

namespace {

using Search = TBoard::CandidateSearchKind;

bool usable(const TDeck* d)
{
    return d->Visible() && d->Enabled();
}

// The dry-run select question of a source pile; true when both Action and clickable
// come back True. Every select handler assigns its answers; False is the safe start.
bool selectAllows(TDeck* P, TCard*& C)
{
    bool Action = false;
    bool clickable = false;
    bool ActionOnClick = false;
    P->OnSelect(P, C, Action, false, clickable, ActionOnClick);
    return Action && clickable;
}

// Next search: may P's top card (or the run an acceptance handler offers) go onto T?
bool acceptsForNext(TDeck* P, TDeck* T, TCard*& C)
{
    if (!T->OnAddWithRule)
        return false;
    C = P->TopCard;
    if (P->OnSelect && !selectAllows(P, C))
        return false;
    bool Action = false;
    T->OnAddWithRule(T, C, Action, false);
    if (T->IsFullForMove())
        return false;
    return Action;
}

// First search: the pick-up question of a drag for Card, then the drop question of T.
bool acceptsForFirst(TDeck* P, TDeck* T, TCard* Card, TCard*& C)
{
    C = Card;
    bool Action = false;
    if (!P->OnDragSelect || P->AlwaysClickable) {
        if (C != P->TopCard)
            return false;
        if (P->OnSelect) {
            TCard* top = P->TopCard;
            if (!selectAllows(P, top))
                return false;
        }
        Action = false;
    } else {
        P->OnDragSelect(C, Action);
        if (!Action)
            return false;
        // Action stays True into the drop question.
    }
    if (T->IsFullForClick())
        return false;
    if (T->OnDragRule) {
        T->OnDragRule(C, T, Action);
        return Action;
    }
    if (T->OnAddWithRule && C && C->HostDeck && C->HostDeck->TopCard == C) {
        T->OnAddWithRule(T, C, Action, false);
        return Action;
    }
    return false;
}

// Brings the entries of a group forward behind position F, keeping F past them. Each
// entry is asked once whether it belongs: the question may be a whole search of its own
// (CardHasMove), and the scan passes over the same entries again and again.
void bringForward(std::vector<TCandidate>& list, size_t& front, const std::function<bool(const TCandidate&)>& inGroup)
{
    std::vector<char> member(list.size(), 0);
    for (size_t i = front; i < list.size(); ++i)
        member[i] = inGroup(list[i]) ? 1 : 0;
    for (;;) {
        size_t j = front;
        while (j < list.size() && !member[j])
            ++j;
        if (j >= list.size())
            return;
        if (j != front) {
            std::swap(list[j], list[front]);
            std::swap(member[j], member[front]);
        }
        ++front;
    }
}

} // namespace

std::vector<TCandidate> BuildCandidates(TBoard& Board, TCard* Card, Search search)
{
    std::vector<TCandidate> list;
    std::vector<TDeck*> sources;
    const std::vector<TDeck*> decks = Board.Decks();
    if (Card) {
        if (Card->HostDeck && Card->HostDeck->HostBoard() == &Board)
            sources.push_back(Card->HostDeck);
    } else {
        for (TDeck* d : decks)
            if (usable(d))
                sources.push_back(d);
    }
    if (search == Search::First && !Card)
        return list;

    for (TDeck* P : sources) {
        // A pile whose click acts (a redeal button pile, a pile with its own action) is
        // a candidate itself; stocks are left to the player.
        if (P->ShowEmpty() != 2 && P->ShowEmpty() != 3 && P->TopCard && P->OnSelect) {
            TCard* top = P->TopCard;
            bool Action = false;
            bool clickable = false;
            bool ActionOnClick = false;
            P->OnSelect(P, top, Action, false, clickable, ActionOnClick);
            if (ActionOnClick) {
                list.push_back({P, P->TopCard});
                continue;
            }
        }
        if (!P->TopCard || TBoard::IsRefuseSelect(P->OnSelect))
            continue;
        for (TDeck* T : decks) {
            if (T == P || !usable(T) || !P->TopCard)
                continue;
            TCard* C = nullptr;
            const bool accepted =
                search == Search::Next ? acceptsForNext(P, T, C) : acceptsForFirst(P, T, Card, C);
            if (!accepted || !C)
                continue;
            // A card under the top one moves with the cards on it: only from a spread
            // pile, and only face up.
            if (C != P->TopCard && !(C->Face() && P->IsSpread()))
                continue;
            list.push_back({T, C});
        }
    }
    return list;
}

void OrderCandidates(std::vector<TCandidate>& list, TBoard& Board, Search search)
{
    const size_t n = list.size();
    if (n < 2)
        return;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i + static_cast<size_t>(Random(static_cast<int>(n - i)));
        std::swap(list[i], list[j]);
    }
    // A move onto a pile with the foundation look goes first and ends the ordering, a
    // tableau pile that wears the look too: where every pile wears it, the shuffle alone
    // orders the moves.
    for (size_t i = 0; i < n; ++i) {
        if (list[i].Pile && WearsFoundationLook(*list[i].Pile)) {
            std::swap(list[0], list[i]);
            return;
        }
    }
    size_t front = 0;
    auto notCell = [](const TCandidate& e) { return e.Pile && e.Pile->MaxCardCount != 1; };
    if (search == Search::Next) {
        bringForward(list, front, [&Board](const TCandidate& e) {
            return e.Card && e.Card->CardBelow && CardHasMove(&Board, e.Card->CardBelow);
        });
        bringForward(list, front, [](const TCandidate& e) {
            return e.Card && e.Card->HostDeck && e.Card->HostDeck->TopCard != e.Card;
        });
        bringForward(list, front, notCell);
    } else {
        bringForward(list, front, [](const TCandidate& e) { return e.Pile && e.Pile->TopCard; });
        bringForward(list, front, notCell);
    }
}

namespace {

void installList(TBoard& b, std::vector<TCandidate> list, Search search)
{
    b.Candidates = std::move(list);
    b.CandidateCount = static_cast<int>(b.Candidates.size());
    b.CandidateIndex = 0;
    b.CandidateSearch = search;
}

// Advances the index when asked (or when nothing was handed out yet), wrapping.
void stepIndex(TBoard& b, bool advance)
{
    if (b.CandidateIndex < 0 || b.CandidateIndex > b.CandidateCount)
        b.CandidateIndex = 0;
    if (advance || b.CandidateIndex == 0)
        b.CandidateIndex = b.CandidateIndex % b.CandidateCount + 1;
}

} // namespace

bool TBoard::NextCandidateMove(TCard*& Card, TDeck*& Deck, bool Advance)
{
    // The right-click search orders its list its own way; it is no list to cycle through.
    if (CandidateCount > 0 && CandidateSearch != Search::Next)
        CandidateCount = 0;
    if (CandidateCount > 0 && Card && CandidateIndex > 0 && CandidateIndex <= CandidateCount
        && Candidates[static_cast<size_t>(CandidateIndex - 1)].Card != Card)
        CandidateCount = 0;
    if (CandidateCount <= 0 || CandidateCount > static_cast<int>(Candidates.size())) {
        std::vector<TCandidate> list = BuildCandidates(*this, Card, Search::Next);
        OrderCandidates(list, *this, Search::Next);
        installList(*this, std::move(list), Search::Next);
    }
    if (CandidateCount == 0)
        return false;
    stepIndex(*this, Advance);
    const TCandidate& e = Candidates[static_cast<size_t>(CandidateIndex - 1)];
    Card = e.Card;
    Deck = e.Pile;
    return true;
}

bool TBoard::FirstCandidateMove(TCard*& Card, TDeck*& Deck, bool Advance)
{
    std::vector<TCandidate> list = BuildCandidates(*this, Card, Search::First);
    OrderCandidates(list, *this, Search::First);
    installList(*this, std::move(list), Search::First);
    if (CandidateCount == 0)
        return false;
    stepIndex(*this, Advance);
    while (Candidates[static_cast<size_t>(CandidateIndex - 1)].Pile->AvoidInClickMove && CandidateCount > 1
           && CandidateIndex != CandidateCount)
        ++CandidateIndex;
    const TCandidate& e = Candidates[static_cast<size_t>(CandidateIndex - 1)];
    Card = e.Card;
    Deck = e.Pile;
    return true;
}

TBoardItem* TBoard::DropTargetAt(TDeck* SourceDeck, QPoint Point) const
{
    // Fixed offsets whatever the card size (with small cards the far probes reach past
    // the sprite), tried in this order; the first pile or card found wins.
    static constexpr QPoint probes[] = {{10, 10}, {61, 10}, {10, 86}, {61, 86}};
    for (const QPoint& off : probes) {
        const QPoint p = Point + off;
        if (TBoardItem* item = ControlAtPoint(SourceDeck, p.x(), p.y()))
            return item;
    }
    return nullptr;
}

} // namespace orv
