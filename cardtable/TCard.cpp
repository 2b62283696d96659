/*
 * Keeps one card's sides and marks, and turns changes to them into resizes and drawing requests.
 * The face and back setters reload the picture only when their side is showing, so SetFace can
 * call both after turning the card. Pile walks start at the pile's TopCard and follow CardBelow
 * downwards.
 */
#include "cardtable/TCard.h"

#include "cardtable/BoardPresenter.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TDeck.h"

#include <algorithm>

namespace orv {

TCard::TCard(TBoard* owner) : TBoardItem(Kind::Card, owner)
{
    const EngineContext& ctx = EngineContext::current();
    SetBounds(0, 0, ctx.CardWidth, ctx.CardHeight);
}

int TCard::PictureIndex() const
{
    if (face_) {
        const int face = cardFace_ & 0xFFFF;
        if (face == 0)
            return BlankFacePicture;
        // Suit 2 with rank 5 gives (2 - 1) * 13 + 5 = 18.
        return (FaceSuit(face) - 1) * 13 + FaceRank(face);
    }
    if (cardBack_ == 100)
        return EngineContext::current().CustomBack.isNull() ? FirstBackPicture : CustomBackPicture;
    // Back 1 gives 53; backs above 13 are held at 65, those below 1 at 53.
    return std::clamp(52 + cardBack_, FirstBackPicture, LastBackPicture);
}

void TCard::loadPicture()
{
    // Every picture of the table has the card size; a custom back is made at it too.
    const EngineContext& ctx = EngineContext::current();
    SetBounds(Left(), Top(), ctx.CardWidth, ctx.CardHeight);
    Invalidate();
}

void TCard::SetFace(bool v)
{
    const bool wasSelected = selected_;
    const bool wasHighLighted = highLighted_;
    TBoard* board = HostDeck ? HostDeck->HostBoard() : nullptr;
    if (HostDeck && board) {
        // Any turned card makes the candidate list stale.
        board->CandidateCount = 0;
        // Tested before face_ is assigned, so setting the side already showing records no move.
        if (board->Recording && v != face_)
            board->RecordMove(0, 0, true, cardID_ & 0xFF, HostDeck->Left(), HostDeck->Top(), false);
    }
    face_ = v;
    selected_ = false;
    highLighted_ = false;
    SetCardFace(cardFace_);
    SetCardBack(cardBack_);
    selected_ = wasSelected;
    highLighted_ = wasHighLighted;
}

void TCard::SetCardFace(int v)
{
    cardFace_ = v;
    if (face_)
        loadPicture();
}

void TCard::SetCardBack(int v)
{
    cardBack_ = v;
    if (!face_)
        loadPicture();
}

void TCard::SetSelected(bool v)
{
    if (v == selected_)
        return;
    selected_ = v;
    if (!Visible() || !HostDeck)
        return;
    if (Owner() && Owner()->Presenter())
        Owner()->Presenter()->drawSelected(*this);
}

void TCard::SetHighLighted(bool v)
{
    if (!HostDeck || v == highLighted_)
        return;
    // The presenter runs before the field changes, so HighLighted() still returns the old state
    // while it draws.
    if (Owner() && Owner()->Presenter())
        Owner()->Presenter()->drawHighlighted(*this, v);
    highLighted_ = v;
}

void TCard::SetHostBoard(TBoard* b)
{
    if (b)
        hostBoard_ = b;
}

TCard* TCard::CardAbove() const
{
    if (!HostDeck)
        return nullptr;
    for (TCard* c = HostDeck->TopCard; c; c = c->CardBelow)
        if (c->CardBelow == this)
            return c;
    return nullptr;
}

void TCard::SelectGroup(bool value)
{
    if (!HostDeck) {
        selected_ = value;
        Invalidate();
        return;
    }
    // In a pile of three, calling this on the middle card marks the top two and leaves the bottom
    // one.
    for (TCard* c = HostDeck->TopCard; c; c = c->CardBelow) {
        c->selected_ = value;
        if (c == this)
            break;
    }
    if (Owner() && Owner()->Presenter())
        Owner()->Presenter()->repaintGroup(*this);
}

void TCard::DblClick()
{
    EngineContext::current().DoubleClickSeen = true;
    if (OnDblClick)
        OnDblClick(this);
    // HostDeck is read after the handler, so a card that OnDblClick moved hands the double click
    // to its new pile.
    if (HostDeck)
        HostDeck->DblClick();
}

} // namespace orv
