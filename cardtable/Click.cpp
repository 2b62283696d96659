// Moves made by clicking: the click-to-move protocol of a pile, the right-click move to
// the first candidate destination and the Ctrl-click move to the next one.
#include "cardtable/Click.h"

#include "cardtable/BoardPresenter.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Timer.h"

namespace orv {

void HoldCheckTimer(TBoard* Board)
{
    TTimer* t = Board ? Board->CheckTimer() : nullptr;
    if (t && t->HasOnTimer())
        t->SetEnabled(false);
}

void ReleaseCheckTimer(TBoard* Board)
{
    TTimer* t = Board ? Board->CheckTimer() : nullptr;
    if (t && t->HasOnTimer())
        t->SetEnabled(true);
}

void TCard::Click()
{
    EngineContext& ctx = EngineContext::current();
    if (ctx.DragCard)
        return;
    if (OnClick)
        OnClick(this);
    TBoard* b = HostDeck ? HostDeck->HostBoard() : hostBoard_;
    if (b && b->Presenter())
        b->Presenter()->setCursor(*this, crDefault);
    if (ctx.DuzizBusy || !HostDeck)
        return;
    if (b)
        b->ClickedCard = this;
    HostDeck->Click();
}

void TDeck::Click()
{
    EngineContext& ctx = EngineContext::current();
    if (hostBoard_)
        hostBoard_->ClickDeselected = nullptr;
    if (ctx.DragCard)
        return;
    if (OnClick)
        OnClick(this);
    ctx.ClickActed = false;
    if (ctx.DuzizBusy)
        return;
    HoldCheckTimer(hostBoard_);
    bool Action = true;
    TBoard* b = hostBoard_;
    if (b) {
        // A click that arrives while another click's message box is open is ignored;
        // the outer click turns CheckTimer back on when it ends.
        if (b->ClickInProgress)
            return;
        b->ClickInProgress = true;
        b->SetGameStarted(1);
        // The kind of click is decided before any handler runs: a stock that deals
        // its last card on this click must not also see an empty-pile click.
        if (TopCard && !b->SelectedDeck) {
            if (ctx.HoverHighlight)
                b->SetHighLightedDeck(nullptr);
            TCard* ACard = TopCard;
            if (OnSelect) {
                bool clickable = false;
                bool ActionOnClick = false;
                OnSelect(this, ACard, Action, true, clickable, ActionOnClick);
            }
            if (Action && (ctx.ClickToMove || AlwaysClickable) && !ctx.DragCard && TopCard) {
                b->SelectedDeck = this;
                TopCard->SetSelected(true);
            }
        } else if (!TopCard && !b->SelectedDeck) {
            if (OnEmptySelect) {
                b->SetGameStarted(1);
                OnEmptySelect(this);
                b->SetGameStarted(1);
            }
        } else if (b->SelectedDeck == this) {
            if (TopCard)
                TopCard->SetSelected(false);
            b->SelectedDeck = nullptr;
            b->ClickDeselected = this;
        } else if (b->SelectedDeck) {
            TDeck* remembered = b->SelectedDeck;
            TCard* ACard = remembered->TopCard;
            if (ACard)
                ACard->SetSelected(false);
            b->SelectedDeck = nullptr;
            TCard* offered = ACard;
            if (IsFullForClick()) {
                Action = false;
            } else if (OnAddWithRule && ACard) {
                if (OnBeforeMove)
                    OnBeforeMove(ACard, this, Action);
                OnAddWithRule(this, ACard, Action, true);
            }
            if (Action && ACard) {
                b->SetGameStarted(1);
                MoveCard(ACard);
                ctx.ClickActed = true;
            } else if (ACard) {
                if (b->WarnEnabled) {
                    if (b->Presenter())
                        b->Presenter()->showInformation(QString::fromLatin1(MoveNotAllowedText),
                                                        QString::fromLatin1(MoveNotAllowedCaption));
                    if (offered && offered->HostDeck && offered->HostDeck->TopCard)
                        offered->HostDeck->TopCard->SetSelected(false);
                    b->SelectedDeck = nullptr;
                } else {
                    // The player may try another destination.
                    b->SelectedDeck = remembered;
                    if (ACard->HostDeck && ACard->HostDeck->TopCard)
                        ACard->HostDeck->TopCard->SetSelected(true);
                }
                ctx.ClickActed = true;
            }
        }
        b->ClickInProgress = false;
        b->ClickedCard = nullptr;
    }
    ReleaseCheckTimer(b);
}

namespace {

// The board's first (or next) candidate move of C, in C and D. A move back onto the
// pile the selection stands on is none: the candidates are dropped. Otherwise the
// moving card's pile becomes the selection when nothing is selected yet.
bool TakeCandidateMove(TBoard* b, bool First, TCard*& C, TDeck*& D)
{
    const bool found = First ? b->FirstCandidateMove(C, D, false) : b->NextCandidateMove(C, D, false);
    if (!found || !C || !D)
        return false;
    if ((b->SelectedDeck && b->SelectedDeck == D) || (!b->SelectedDeck && C->HostDeck == D)) {
        b->CandidateCount = 0;
        return false;
    }
    if (!b->SelectedDeck)
        b->SelectedDeck = C->HostDeck;
    return true;
}

} // namespace

bool ClickMoveCard(TCard* Card)
{
    if (!Card || !Card->HostDeck || !Card->HostDeck->HostBoard())
        return false;
    TDeck* source = Card->HostDeck;
    TBoard* b = source->HostBoard();
    if (source->OnSelect) {
        // A dry run; every select handler assigns all three answers, the start values
        // only keep a careless one from reading garbage.
        TCard* top = source->TopCard;
        bool Action = false;
        bool clickable = false;
        bool ActionOnClick = false;
        source->OnSelect(source, top, Action, false, clickable, ActionOnClick);
        if (ActionOnClick) {
            source->Click();
            return true;
        }
        if (!Action)
            return false;
    }
    TCard* C = Card;
    TDeck* D = nullptr;
    if (!TakeCandidateMove(b, true, C, D))
        return false;
    HoldCheckTimer(b);
    if (source->AlwaysClickable) {
        D->Click();
    } else {
        // Asked as a drop asks it, and ignored the same way: games fix a foundation's
        // base rank here, which must happen whichever way the first card arrives.
        if (D->OnBeforeMove) {
            bool Action = false;
            D->OnBeforeMove(C, D, Action);
        }
        D->MoveCard(C);
    }
    ReleaseCheckTimer(b);
    return true;
}

bool ClickMoveTo(TDeck* Source, TDeck* Dest)
{
    if (!Source || !Dest || !Source->TopCard || !Source->HostBoard())
        return false;
    TBoard* b = Source->HostBoard();
    if (b->SelectedDeck && b->SelectedDeck != Source) {
        if (b->SelectedDeck->TopCard)
            b->SelectedDeck->TopCard->SetSelected(false);
        b->SelectedDeck = nullptr;
    }
    if (b->SelectedDeck != Source) {
        // The pile is asked as the click would ask it: a click that acts by itself (a
        // stock dealing) or selects nothing starts no click move.
        bool Action = true;
        bool ActionOnClick = false;
        if (Source->OnSelect) {
            TCard* top = Source->TopCard;
            bool clickable = false;
            Source->OnSelect(Source, top, Action, false, clickable, ActionOnClick);
        }
        if (!Action || ActionOnClick)
            return false;
        if (EngineContext::current().ClickToMove || Source->AlwaysClickable) {
            Source->Click();
        } else if (Source->TopCard) {
            // Without click-to-move a click selects nothing; the selection is the one the
            // click would have made.
            b->SelectedDeck = Source;
            Source->TopCard->SetSelected(true);
        }
    }
    if (b->SelectedDeck != Source)
        return false;
    Dest->Click();
    return true;
}

bool MoveToNextTarget(TCard* Card)
{
    if (!Card || !Card->HostDeck || !Card->HostDeck->HostBoard())
        return false;
    TBoard* b = Card->HostDeck->HostBoard();
    TCard* C = Card;
    TDeck* D = nullptr;
    if (!TakeCandidateMove(b, false, C, D))
        return false;
    D->Click();
    return true;
}

} // namespace orv
