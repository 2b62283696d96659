// Programmatic moves: the animated, recorded move of a card and the cards on it, the
// silent deal used by setups, and the turn-over of a whole pile.
#include "cardtable/BoardPresenter.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

namespace orv {

int MoveSpeedSteps(int speed)
{
    static constexpr int steps[] = {40, 30, 20, 11, 7, 4, 1};
    return speed >= 1 && speed <= 7 ? steps[speed - 1] : 11;
}

int SlideSteps(int speed)
{
    static constexpr int steps[] = {35, 25, 19, 13, 6, 3, 1};
    return speed >= 1 && speed <= 7 ? steps[speed - 1] : 6;
}

bool TDeck::MoveCard(TCard* Card)
{
    EngineContext& ctx = EngineContext::current();
    TBoard* b = hostBoard_;
    BoardPresenter* presenter = b ? b->Presenter() : nullptr;

    // A card moved onto its own pile would keep lifting the cards above it onto the
    // top, one after another, for ever: there is nothing to move.
    if (Card && Card->HostDeck == this)
        return false;
    if (IsFullForMove()) {
        // Keep the source selected so a click move can go on elsewhere.
        if (Card && Card->HostDeck) {
            if (Card->HostDeck->TopCard)
                Card->HostDeck->TopCard->SetSelected(true);
            if (b)
                b->SelectedDeck = Card->HostDeck;
        }
        return false;
    }
    if (b) {
        b->MoveInProgress = true;
        if (ctx.HoverHighlight && b->HighLightedDeck())
            b->SetHighLightedDeck(nullptr);
        if (b->SelectedDeck && b->SelectedDeck->TopCard) {
            b->SelectedDeck->TopCard->SetSelected(false);
            b->SelectedDeck = nullptr;
        }
    }
    if (!Card || ctx.DuzizBusy) {
        if (b)
            b->MoveInProgress = false;
        return true;
    }
    if (!Card->HostDeck) {
        AddCard(Card);
    } else {
        ctx.DuzizBusy = true;
        TDeck* source = Card->HostDeck;
        bool openedGroup = false;
        if (b && b->Recording) {
            if (OnAfterMove && !b->MoveGroupOpen) {
                if (presenter)
                    presenter->setCursor(*this, crDefault);
                b->BeginMoveGroup();
                openedGroup = true;
            }
            b->RecordMove(source->DeckID(), DeckID(), false, Card->CardID(), source->Left(), source->Top(),
                          b->AnimateMoves);
        }
        // The group moves card by card from its lowest card up, so it keeps its order.
        TCard* last = nullptr;
        while (Card) {
            if (b && b->MyPlayCardMove && presenter)
                presenter->playWave(WaveId::CardMove);
            TCard* next = SlideOneCard(source, Card);
            last = Card;
            Card = next;
        }
        ctx.DuzizBusy = false;
        // The handler runs after the busy flag is cleared, so it may move cards itself,
        // and inside the group, so its turns and deals undo with the move.
        if (b && b->Recording && OnAfterMove)
            OnAfterMove(source, this, last);
        if (openedGroup)
            b->EndMoveGroup();
    }
    if (b) {
        b->MoveInProgress = false;
        if (presenter)
            presenter->nudgePointer();
        b->UpdateScrollRange();
    }
    return true;
}

TCard* TDeck::SlideOneCard(TDeck* Source, TCard* Card)
{
    const EngineContext& ctx = EngineContext::current();
    TBoard* b = hostBoard_;
    int steps = MoveSpeedSteps(ctx.MoveSpeed);
    if (b) {
        if (!b->AnimateMoves || b->SuppressAnimation)
            steps = 1;
        b->CandidateCount = 0;
    }
    if (!Source || !Card || Source == this || Card->HostDeck != Source)
        return nullptr;
    TCard* next = Source->RemoveCard(Card);
    Card->Hide();
    if (TBoard* owner = Card->Owner())
        owner->BringToFront(Card);
    const QPoint from = Card->Pos();
    AddCard(Card);
    const QPoint to = Card->Pos();
    BoardPresenter* presenter = b ? b->Presenter() : nullptr;
    if (presenter)
        presenter->slideCard(*Card, *Source, *this, from, to, steps);
    Card->Show();
    if (presenter && IsFullForMove() && TopCard)
        presenter->repaintNow(*TopCard); // shows the finished overlay at once
    return next;
}

void TDeck::DealFrom(TDeck* Source, int N, bool FaceUp)
{
    EngineContext& ctx = EngineContext::current();
    if (ctx.DuzizBusy || !Source || Source->DuzizCount() < N || !Source->TopCard)
        return;
    ctx.DuzizBusy = true;
    TCard* card = Source->CardAt(N);
    Source->RemoveCard(card);
    if (card->Face() != FaceUp)
        card->SetFace(FaceUp); // in no pile now: no record
    AddCard(card);
    card->Show();
    if (TBoard* owner = card->Owner())
        owner->BringToFront(card);
    ctx.DuzizBusy = false;
    if (OnAfterMove)
        OnAfterMove(Source, this, card);
}

void TDeck::MovePile(TDeck* Source, bool Flip)
{
    // Turning a pile over onto itself would never end.
    if (!Source || Source == this)
        return;
    TBoard* b = hostBoard_;
    if (b && b->Recording) {
        // The record holds no count, so Undo moves every card of this pile back.
        ORV_DEBUG_ASSERT(TopCard == nullptr, "pile transfer onto a pile that holds cards cannot be undone exactly");
        b->RecordPileTransfer(Source->DeckID(), DeckID(), Flip);
    }
    BoardPresenter* presenter = b ? b->Presenter() : nullptr;
    if (presenter) {
        presenter->pause(30);
        if (b->MyPlayDeckOver)
            presenter->playWave(WaveId::Turn);
        presenter->pause(30);
    }
    while (TCard* card = Source->TopCard) {
        Source->RemoveCard(card);
        card->Show();
        if (Flip)
            card->SetFace(!card->Face()); // in no pile now: no record
        AddCard(card);
        if (TBoard* owner = card->Owner())
            owner->BringToFront(card);
    }
}

} // namespace orv
