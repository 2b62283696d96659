#include "cardtable/Steer.h"

#include "cardtable/Click.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

bool ClickDealsOrRedeals(TDeck* P, const TDeck* Stock)
{
    if (!P || !P->Visible() || !P->Enabled() || TBoard::IsRefuseSelect(P->OnSelect)) return false;
    if (P != Stock) return !P->TopCard && P->OnEmptySelect && P->ShowEmpty() == 3;
    if (!P->TopCard) return P->ShowEmpty() == 3;
    if (!P->OnSelect) return false;
    // A dry run on a copy of the top card reference: a handler that swaps the card
    // cannot touch the pile.
    TCard* card = P->TopCard;
    bool action = false, clickable = true, onClick = false;
    P->OnSelect(P, card, action, false, clickable, onClick);
    return clickable;
}

TDeck* DealingPile(const TBoard& Board, TDeck* Stock)
{
    if (ClickDealsOrRedeals(Stock, Stock)) return Stock;
    for (TDeck* d : Board.Decks())
        if (d != Stock && ClickDealsOrRedeals(d, Stock)) return d;
    return nullptr;
}

bool TSteer::live() const { return inPlay() && !board().MoveInProgress; }

std::vector<TCandidate> TSteer::offered()
{
    TBoard& b = board();
    std::vector<TCandidate> out;
    int first = -1;
    for (;;) {
        TCard* card = nullptr;
        TDeck* to = nullptr;
        if (!b.NextCandidateMove(card, to, true) || !card || !to || !card->HostDeck) break;
        if (first == -1) first = b.CandidateIndex;
        else if (b.CandidateIndex == first) break; // the list was gone through once
        out.push_back({to, card});
    }
    return out;
}

bool TSteer::allow(TCard*, TDeck*) { return true; }

bool TSteer::play(TCard* Card, TDeck* To)
{
    TDeck* from = Card->HostDeck;
    if (To == from) Card->Click(); // a pile whose own click acts
    else ClickMoveTo(from, To);
    if (TDeck* sel = board().SelectedDeck) sel->Click(); // a refused selection is dropped
    return inPlay();
}

void TSteer::passOver(TCard*, TDeck*) {}

bool TSteer::clickDealing(TDeck& Pile)
{
    Pile.Click();
    return inPlay();
}

void TSteer::pressButton(TBoardButton& Button) { Button.Click(); }

bool TSteer::mayRedeal() { return true; }

bool TSteer::Playable(TCard* Card, TDeck* To)
{
    if (!Card || !To || !Card->HostDeck) return false;
    // Taken back off a foundation, a card undoes what the play is after.
    if (IsFoundation(*Card->HostDeck) || !allow(Card, To)) return false;
    // A move back to a position stood on would let the play go round for ever.
    return To == Card->HostDeck || !seen_.count(PositionOf(board(), Card, To));
}

bool TSteer::pick(const TTried& Tried, TCard*& Card, TDeck*& To)
{
    for (const TCandidate& m : offered()) {
        if (!m.Card || !m.Pile || Tried.count({m.Card, m.Pile->DeckID()}) || !Playable(m.Card, m.Pile)) continue;
        Card = m.Card;
        To = m.Pile;
        return true;
    }
    return false;
}

bool TSteer::FirstMove(TCard*& Card, TDeck*& To) { return pick({}, Card, To); }

bool TSteer::StandOn() { return seen_.insert(PositionOf(board())).second; }

TSteer::TStep TSteer::Step()
{
    if (!live()) return {};
    TBoard& b = board();
    const TPosition before = PositionOf(b);
    seen_.insert(before);
    // Each try is judged by what it did: a change of position, or the deal gone.
    TStep step;
    const auto judged = [&](bool Dealt) {
        b.CandidateCount = 0;
        step.Ended = !Dealt || !inPlay();
        return step.Ended || PositionOf(b) != before;
    };
    // A move the game lets come to nothing is not tried again in this step; the list is
    // asked afresh after it, since the click may have changed what the piles offer.
    TTried tried;
    TCard* card = nullptr;
    TDeck* to = nullptr;
    while (live() && pick(tried, card, to)) {
        tried.insert({card, to->DeckID()});
        step = {TKind::Move, card, card->HostDeck, to};
        if (judged(play(card, to))) return step;
        passOver(card, to);
    }
    TDeck* dealing = live() ? DealingPile(b, stock()) : nullptr;
    if (dealing && (dealing->TopCard || mayRedeal())) {
        step = {TKind::Deal};
        step.Redeal = !dealing->TopCard;
        if (judged(clickDealing(*dealing))) return step;
    }
    TBoardButton* button = live() ? redealButton() : nullptr;
    if (button && button->Visible() && button->Enabled() && button->OnClick && mayRedeal()) {
        step = {TKind::Button};
        step.Redeal = true;
        pressButton(*button);
        if (judged(true)) return step;
    }
    return {};
}

} // namespace orv
