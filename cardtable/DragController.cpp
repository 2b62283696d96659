// The board's mouse handling: clicks and double clicks delivered to cards and piles,
// the peek, hover highlighting, and drag-and-drop as a state machine fed by events.
#include "cardtable/DragController.h"

#include "cardtable/BoardPresenter.h"
#include "cardtable/BoardView.h"
#include "cardtable/Click.h"
#include "cardtable/DragSprite.h"
#include "cardtable/EngineContext.h"
#include "cardtable/TBoard.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace orv {

namespace {

// Holding one of these keys keeps cardMouseMove from starting a drag, which leaves Ctrl with the
// left button free for the next-target move in cardMouseUp.
constexpr Qt::KeyboardModifiers ShiftState = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// Null for a null item as well as for a pile, so callers can pass on whatever ItemAt returned. The
// kind test is what makes the static_cast valid.
TCard* asCard(TBoardItem* item)
{
    return item && item->ItemKind() == TBoardItem::Kind::Card ? static_cast<TCard*>(item) : nullptr;
}

TDeck* asDeck(TBoardItem* item)
{
    return item && item->ItemKind() == TBoardItem::Kind::Deck ? static_cast<TDeck*>(item) : nullptr;
}

// Steps of the first leg of a drop or cancel slide: a sprite released close to the
// place only settles.
int firstLegSteps(const TCard& c)
{
    // More than 8 pixels off on either axis counts as far: released 8 pixels away the group
    // settles in 2 steps, at 9 pixels the slide takes the number of steps the drop speed gives.
    const bool far = std::abs(c.DragLeft - c.Left()) > 8 || std::abs(c.DragTop - c.Top()) > 8;
    return far ? SlideSteps(EngineContext::current().DropSlideSpeed) : 2;
}

// Slides the group from the sprite's corner to 6 pixels above its place, then into it.
void slideHome(TCard& c)
{
    // Left and Top are read at the time of the call, so the same slide serves both ends of a drag:
    // drop calls it after the group has joined the new pile, cancel while the group still belongs
    // to its old one.
    c.SlideDuziz(c.DragLeft, c.DragTop, c.Left(), c.Top() - 6, firstLegSteps(c));
    c.SlideDuziz(c.Left(), c.Top() - 6, c.Left(), c.Top(), 4);
}

// Esc aborts a drag wherever the keyboard focus is, before shortcuts and the window.
class EscapeFilter : public QObject {
public:
    EscapeFilter(QObject* parent, std::function<bool()> escape) : QObject(parent), escape_(std::move(escape)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        // escape_ is asked last because it cancels the drag as a side effect. Without a drag it
        // answers false, and the key goes on to its usual receiver.
        if ((t == QEvent::ShortcutOverride || t == QEvent::KeyPress)
            && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && escape_())
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> escape_;
};

} // namespace

DragController::~DragController()
{
    detach();
}

// Routes the view's pointer events into this controller. The handlers and the filter capture this,
// so they must be gone before the controller is, which the destructor ensures through detach.
void DragController::attach(BoardView& view)
{
    // A second attach first takes the handlers off the earlier view and removes its filter;
    // otherwise two filters would answer one Esc.
    detach();
    view_ = &view;
    view.pointer.press = [this](Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m, QPoint p) {
        press(b, bs, m, p);
    };
    view.pointer.doubleClick = [this](Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m, QPoint p) {
        doubleClick(b, bs, m, p);
    };
    view.pointer.move = [this](Qt::MouseButtons bs, Qt::KeyboardModifiers m, QPoint p) { move(bs, m, p); };
    view.pointer.release = [this](Qt::MouseButton b, Qt::MouseButtons bs, Qt::KeyboardModifiers m, QPoint p) {
        release(b, bs, m, p);
    };
    view.pointer.escape = [this] { return escape(); };
    view.pointer.leave = [this] { leave(); };
    view.pointer.nudge = [this] { nudge(); };
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The view is the filter's parent, so the filter is deleted with the view even when nobody
        // detaches.
        auto* filter = new EscapeFilter(&view, [this] { return escape(); });
        app->installEventFilter(filter);
        escapeFilter_ = filter;
    }
}

void DragController::detach()
{
    // Deleting the filter also takes it out of the application's filter list, and deleting null
    // does nothing, so detach may run repeatedly or without an attach before it.
    delete escapeFilter_.data();
    if (view_)
        view_->pointer = {};
    view_ = nullptr;
}

// Tells whether a remembered item is still on the board. The pointer is compared and never
// followed, so it may point to an item that was deleted since the press.
bool DragController::alive(const TBoardItem* item) const
{
    if (!item)
        return false;
    const auto& all = board_.Components();
    return std::find(all.begin(), all.end(), item) != all.end();
}

// The pile an item stands for in a drop: the pile itself or the one its card lies on. A loose card
// and a pile without a board both give null.
TDeck* DragController::pileOf(TBoardItem* item) const
{
    if (TDeck* d = asDeck(item))
        return d->HostBoard() ? d : nullptr;
    if (TCard* c = asCard(item))
        return c->HostDeck && c->HostDeck->HostBoard() ? c->HostDeck : nullptr;
    return nullptr;
}

TCard* DragController::cardAt(QPoint pos) const
{
    return asCard(board_.ItemAt(pos));
}

bool DragController::peekCombination(Qt::KeyboardModifiers mods) const
{
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    // Ctrl swaps the two uses of the right button: with RightClickMoves on, Ctrl must be held to
    // peek; with it off, the plain right button peeks and Ctrl with it moves.
    return EngineContext::current().RightClickMoves == ctrl;
}

// --- press, double click ---

void DragController::cardMouseDown(TCard& card, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos)
{
    EngineContext& ctx = EngineContext::current();
    // The grip is kept relative to the card, for cardMouseMove to measure how far the pointer has
    // travelled. It is stored before the busy test, so even a press that does nothing more updates
    // it.
    card.PressX = pos.x() - card.Left();
    card.PressY = pos.y() - card.Top();
    if (dragging() || ctx.DuzizBusy)
        return;
    TDeck* pile = card.HostDeck;
    if (button == Qt::RightButton && peekCombination(mods) && pile && pile->CanShowCard && pile->HostBoard()
        && card.Face()) {
        DragSprite::ShowPeek(card);
        pile->HostBoard()->PeekCard = &card;
    }
    // Any button arms the drag here; that the left button alone is held is tested when the drag
    // would start.
    if (ctx.DragToMove)
        ctx.DragArmed = true;
}

void DragController::press(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos)
{
    // The last pointer state is stored before the drag test, since nudge replays it later.
    lastPos_ = pos;
    lastButtons_ = buttons;
    lastMods_ = mods;
    if (dragging())
        return;
    TBoardItem* item = board_.ItemAt(pos);
    if (button == Qt::LeftButton) {
        // pressed_ may be null for a press on the bare board. The release then finds no item to
        // click.
        pressed_ = item;
        clickArmed_ = true;
    } else if (button == Qt::RightButton) {
        rightPressed_ = item;
    }
    if (TCard* card = asCard(item))
        cardMouseDown(*card, button, mods, pos);
}

void DragController::doubleClick(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods,
                                 QPoint pos)
{
    // The second press of a double click is handled as a press first, so pressed_ and the grip
    // belong to this press and not to the one before it.
    press(button, buttons, mods, pos);
    if (dragging() || button != Qt::LeftButton)
        return;
    // The release that ends a double click is no click.
    clickArmed_ = false;
    TBoardItem* item = pressed_;
    if (TCard* card = asCard(item))
        card->DblClick();
    else if (TDeck* deck = asDeck(item))
        deck->DblClick();
}

// --- pointer moves ---

bool DragController::pickUp(TDeck& pile, TCard& candidate, bool forHover) const
{
    // Action starts true, so a pile without OnSelect raises no objection at this point; the checks
    // below can still refuse the card.
    bool Action = true;
    auto askSelect = [&]() {
        TCard* top = pile.TopCard;
        bool clickable = false;
        bool ActionOnClick = false;
        // The false in fourth place marks a question. TDeck::Click passes true there when the
        // player really clicks.
        pile.OnSelect(&pile, top, Action, false, clickable, ActionOnClick);
    };
    if (pile.OnSelect)
        askSelect();
    if (!Action)
        return false;
    // OnDragSelect can allow a card from inside the pile; without it just the top card may leave.
    // Hovering over an AlwaysClickable pile skips OnDragSelect, so there the top card alone can
    // light up.
    if (pile.OnDragSelect && !(forHover && pile.AlwaysClickable)) {
        pile.OnDragSelect(&candidate, Action);
    } else if (&candidate != pile.TopCard) {
        Action = false;
    } else if (TBoard::IsRefuseSelect(pile.OnSelect)) {
        Action = false;
    } else if (pile.OnSelect) {
        // Asked again with the true that the first answer left in Action; this second answer is
        // the result.
        askSelect();
    }
    return Action;
}

void DragController::hover(TCard& card, QPoint)
{
    const EngineContext& ctx = EngineContext::current();
    if (!ctx.HoverHighlight)
        return;
    TDeck* pile = card.HostDeck;
    // The highlight belongs to one pile at a time, so the old pile's is dropped before the new
    // card is looked at, even if that card then gets none.
    if (pile && board_.HighLightedDeck() && board_.HighLightedDeck() != pile)
        board_.SetHighLightedDeck(nullptr);
    const BoardPresenter* presenter = board_.Presenter();
    if (!pile || !card.Face() || board_.SelectedDeck || (presenter && !presenter->windowActive()))
        return;
    // The highlighted group may only shrink towards the top from here.
    if (card.HighLighted() && !(card.CardBelow && card.CardBelow->HighLighted()))
        return;
    const std::vector<TCard*> group = DragSprite::Group(card);
    if (pickUp(*pile, card, true)) {
        // Moving towards the top shrinks the group: with 9, 8 and 7 lit and the pointer now on 8,
        // the 9 beneath goes dark while 8 and 7 stay lit.
        for (TCard* c = card.CardBelow; c; c = c->CardBelow)
            c->SetHighLighted(false);
        for (TCard* c : group)
            c->SetHighLighted(true);
        board_.SetHighLightedDeck(pile);
    } else {
        for (TCard* c : group)
            c->SetHighLighted(false);
    }
}

void DragController::leaveCard(TCard& card, QPoint pos)
{
    TDeck* pile = card.HostDeck;
    if (!card.HighLighted() || !EngineContext::current().HoverHighlight || !pile || !pile->TopCard)
        return;
    // The area runs from the pile's corner to the bottom right of its top card, so passing from
    // one card to another in the same pile does not count as leaving.
    const QRect area(pile->Pos(), pile->TopCard->BoundsRect().bottomRight());
    if (!area.contains(pos))
        card.SetHighLighted(false);
}

// Handles a pointer move on a card in three stages: hover highlight, then cursor and pile
// information, then the test whether a drag starts. The first two run even when a later condition
// rules the drag out.
void DragController::cardMouseMove(TCard& card, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos)
{
    EngineContext& ctx = EngineContext::current();
    hover(card, pos);
    TDeck* pile = card.HostDeck;
    if (pile) {
        if (board_.SelectedDeck) {
            pile->MouseMove();
        } else {
            pile->ShowDeckInfo();
            if (BoardPresenter* presenter = board_.Presenter()) {
                presenter->setCursor(*pile, crDefault);
                presenter->setCursor(card, crDefault);
            }
        }
    }

    // Drag start: every condition must hold; the pick-up question, which asks game
    // code, comes last.
    if (ctx.DoubleClickSeen || !pile || !pile->HostBoard())
        return;
    // With another pile selected, the player is in the middle of a click move, and a drag would
    // cut across it.
    if (board_.SelectedDeck && board_.SelectedDeck != pile)
        return;
    // The buttons are compared for equality, so left and right held together start no drag.
    if (!pile->Draggable || buttons != Qt::MouseButtons(Qt::LeftButton) || (mods & ShiftState))
        return;
    if (!ctx.DragArmed || !ctx.DragToMove || ctx.DuzizBusy)
        return;
    const std::vector<TCard*> group = DragSprite::Group(card);
    // One face-down card in the group is enough to refuse the drag.
    if (std::any_of(group.begin(), group.end(), [](const TCard* c) { return !c->Face(); }))
        return;
    // Distance travelled since the press. Pressed at x 120 on a card at 100, PressX is 20; with
    // the pointer at 126 this gives 126 - 100 - 20 = 6, which starts a drag at a threshold of 5
    // but not at 6. One axis beyond the threshold is enough.
    const int dx = std::abs(pos.x() - card.Left() - card.PressX);
    const int dy = std::abs(pos.y() - card.Top() - card.PressY);
    if (dx <= ctx.DragThreshold && dy <= ctx.DragThreshold)
        return;
    if (!pickUp(*pile, card, false))
        return;
    board_.SetHighLightedDeck(nullptr);
    ctx.DuzizBusy = true;
    // Disarmed here, so after a cancelled drag the player must press again before another can
    // start.
    ctx.DragArmed = false;
    startDrag(card, pos);
}

void DragController::move(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos)
{
    lastPos_ = pos;
    lastButtons_ = buttons;
    lastMods_ = mods;
    if (dragging()) {
        // A move without the left button leaves the sprite where it is; the drag itself goes on
        // until a left release or Esc.
        if (buttons & Qt::LeftButton)
            dragOver(pos);
        return;
    }
    // A card that took a press keeps getting the moves while the button is held.
    TBoardItem* item = nullptr;
    // The pressed item may have been removed by game code since the press, hence the alive test
    // before it is used. When both buttons are held, the left one's item comes first.
    if ((buttons & Qt::LeftButton) && alive(pressed_))
        item = pressed_;
    else if ((buttons & Qt::RightButton) && alive(rightPressed_))
        item = rightPressed_;
    else
        item = board_.ItemAt(pos);
    TCard* card = asCard(item);
    if (hoverCard_ && hoverCard_ != card)
        leaveCard(*hoverCard_, pos);
    hoverCard_ = card;
    if (card) {
        cardMouseMove(*card, buttons, mods, pos);
    } else if (TDeck* deck = asDeck(item)) {
        deck->MouseMove();
    } else {
        board_.EraseDeckInfo();
        // The board is one window for all its piles: the down arrow a pile showed would
        // otherwise stay on over bare board.
        if (BoardPresenter* presenter = board_.Presenter())
            presenter->showBoardCursor();
    }
}

void DragController::leave()
{
    // The point lies far outside any pile, so leaveCard's area test fails and the highlight goes
    // out.
    if (hoverCard_ && !dragging())
        leaveCard(*hoverCard_, QPoint(-1000000, -1000000));
    hoverCard_ = nullptr;
    // Off the piles, the pile the pointer was on no longer decides the cursor; a drag
    // keeps its own until it ends.
    if (!dragging())
        if (BoardPresenter* presenter = board_.Presenter())
            presenter->showBoardCursor();
}

void DragController::nudge()
{
    // Replays the last pointer state, so the item now under a resting pointer gets its hover and
    // cursor. The flag drops a nudge that arrives while the replayed move is still running.
    if (nudging_ || dragging())
        return;
    nudging_ = true;
    move(lastButtons_, lastMods_, lastPos_);
    nudging_ = false;
}

// --- release ---

void DragController::cardMouseUp(TCard& card, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    EngineContext& ctx = EngineContext::current();
    // Both flags are reset before the board test, so releasing a card that has no pile also ends
    // its press.
    ctx.DoubleClickSeen = false;
    ctx.DragArmed = false;
    // The pile is read after release has run the click, so it is the one the card lies on now, not
    // necessarily the one it was pressed on.
    TDeck* pile = card.HostDeck;
    TBoard* b = pile ? pile->HostBoard() : nullptr;
    if (!b)
        return;
    if (button == Qt::RightButton) {
        // A peek already showing is ended here even if Ctrl was pressed or let go in the meantime;
        // otherwise the release would turn into a move and leave PeekCard set.
        if (peekCombination(mods) || b->PeekCard) {
            b->MouseUp();
        } else {
            ClickMoveCard(&card);
            b->SetGameStarted(1);
        }
    } else if (button == Qt::LeftButton && mods.testFlag(Qt::ControlModifier) && !ctx.ClickActed) {
        // The click just before this has normally selected the pile, and this call clicks the next
        // destination. ClickActed is set when that click already made or refused a move, and a
        // second move must not follow.
        MoveToNextTarget(pile->TopCard);
    }
}

void DragController::release(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods,
                             QPoint pos)
{
    lastPos_ = pos;
    lastButtons_ = buttons;
    lastMods_ = mods;
    if (dragging()) {
        // Releasing another button during a drag changes nothing; the group stays with the left
        // button.
        if (button != Qt::LeftButton)
            return;
        // The answer in accept_ belongs to the last position tested. startDrag empties lastOver_,
        // so a release before any move is tested here as well.
        if (pos != lastOver_)
            dragOver(pos);
        if (!accept_) {
            cancel();
            return;
        }
        TDeck* dest = nullptr;
        if (route_ == Route::Board) {
            // The drop on the bare board goes to the pile the probes find, without asking
            // again; never back onto the pile the group came from.
            TCard& c = *dragCard_;
            TBoardItem* found = board_.DropTargetAt(c.DragSource, QPoint(c.DragLeft, c.DragTop));
            dest = pileOf(found);
            // Null leads to the cancel below, which slides the group back home.
            if (dest == c.DragSource)
                dest = nullptr;
        } else {
            dest = pileOf(target_);
        }
        if (!dest) {
            cancel();
            return;
        }
        drop(*dest);
        if (route_ == Route::Board) {
            board_.UpdateScrollRange();
            ReleaseCheckTimer(&board_);
        }
        return;
    }

    // Noted before any handler runs, since a handler may end the peek; the sprite is hidden at the
    // end only if one was showing and has ended.
    const bool peeking = board_.PeekCard != nullptr;
    if (button == Qt::LeftButton) {
        TBoardItem* item = alive(pressed_) ? pressed_ : nullptr;
        // A click needs the release inside the item that took the press, so the player can still
        // back out by sliding off it. The mouse-up below goes to that item either way.
        const bool click = clickArmed_ && item && item->BoundsRect().contains(pos);
        // Cleared before the handlers run: a click can open a message box, and events arriving
        // meanwhile must not find this press still pending.
        pressed_ = nullptr;
        clickArmed_ = false;
        if (click) {
            if (TCard* card = asCard(item))
                card->Click();
            else if (TDeck* deck = asDeck(item))
                deck->Click();
        }
        // A click handler may have emptied the board.
        if (!alive(item))
            item = nullptr;
        if (TCard* card = asCard(item))
            cardMouseUp(*card, button, mods);
        else if (TDeck* deck = asDeck(item))
            deck->MouseUp(false);
        else
            board_.MouseUp();
    } else if (button == Qt::RightButton) {
        TBoardItem* item = alive(rightPressed_) ? rightPressed_ : nullptr;
        rightPressed_ = nullptr;
        if (TCard* card = asCard(item))
            cardMouseUp(*card, button, mods);
        else if (TDeck* deck = asDeck(item))
            deck->MouseUp(true);
        else
            board_.MouseUp();
    }
    if (peeking && !board_.PeekCard && board_.Presenter())
        board_.Presenter()->hideSprite();
}

// True tells the key filter to swallow the Esc; without a drag nothing happens and the key passes
// on.
bool DragController::escape()
{
    if (!dragging())
        return false;
    cancel();
    return true;
}

// --- dragging ---

void DragController::startDrag(TCard& card, QPoint pointer)
{
    EngineContext& ctx = EngineContext::current();
    ctx.DuzizBusy = true;
    card.DragSource = card.HostDeck;
    card.DragLeft = card.Left();
    card.DragTop = card.Top();
    // The hot spot is the negated grip, added to the pointer to get the sprite's corner: a card at
    // (200, 100) gripped at (230, 140) has hot spot (-30, -40). A simulated drag has no real grip
    // and uses (10, 10).
    const QPoint inCard = ctx.SimulatedDrag ? QPoint(10, 10) : pointer - card.Pos();
    card.HotSpotX = -inCard.x();
    card.HotSpotY = -inCard.y();
    // A grip outside the card (the pointer ran ahead past the threshold) is re-centred.
    if (-card.HotSpotX > ctx.CardWidth - 1 || card.HotSpotX >= 0)
        card.HotSpotX = -(ctx.CardWidth / 2) - 1;
    // On a card 96 high the re-centred value is -(96 / 2) - 1 = -49.
    if (-card.HotSpotY > ctx.CardHeight - 1 || card.HotSpotY >= 0)
        card.HotSpotY = -(ctx.CardHeight / 2) - 1;
    dragCard_ = &card;
    // The shared pointer makes TCard::Click and TDeck::Click return early while the drag lasts;
    // dragCard_ is this controller's own record.
    ctx.DragCard = &card;
    accept_ = false;
    route_ = Route::None;
    target_ = nullptr;
    lastOver_.reset();
    // The press is used up by the drag: after Esc, the later release of the button finds no item
    // and no armed click.
    pressed_ = nullptr;
    clickArmed_ = false;
    // drop and cancel both switch the timer back on, so every way out of a drag has to pass
    // through one of them.
    HoldCheckTimer(&board_);
    DragSprite::Lift(card);
    if (board_.MyPlayCardDrag && board_.Presenter())
        board_.Presenter()->playWave(WaveId::CardDrag);
}

QPoint DragController::spriteCorner(QPoint pos)
{
    const EngineContext& ctx = EngineContext::current();
    TCard& c = *dragCard_;
    // This limit is one pixel tighter than startDrag's: on a card 71 wide a grip in column 70
    // passes there but exceeds 69 here, and the hot spot becomes -35.
    if (-c.HotSpotX > ctx.CardWidth - 2 || c.HotSpotX >= 0)
        c.HotSpotX = -(ctx.CardWidth / 2);
    if (-c.HotSpotY > ctx.CardHeight - 2 || c.HotSpotY >= 0)
        c.HotSpotY = -(ctx.CardHeight / 2);
    return pos + QPoint(c.HotSpotX, c.HotSpotY);
}

bool DragController::dropAllowed(TCard& c, TDeck& target, TDeck* source)
{
    // The group's own pile and a full pile are refused without asking the game.
    if (&target == source || target.IsFullForClick())
        return false;
    // Starts false, so a rule that leaves Action alone refuses the drop.
    bool Action = false;
    if (target.OnDragRule) {
        target.OnDragRule(&c, &target, Action);
        return Action;
    }
    // Asked when the pile has no OnDragRule. A card with others on top of it needs
    // AcceptCardGroup; a pile's top card may be offered without it.
    if (target.OnAddWithRule && (target.AcceptCardGroup || (c.HostDeck && c.HostDeck->TopCard == &c))) {
        TCard* offered = &c;
        // The last argument is false for a drop, where the click that completes a click move
        // passes true.
        target.OnAddWithRule(&target, offered, Action, false);
        return Action;
    }
    return false;
}

bool DragController::couldPickUp(TCard& Card) const
{
    // Repeats the pile and face conditions of cardMouseMove without those on buttons, keys and
    // distance, so the question can be asked with no pointer involved.
    TDeck* pile = Card.HostDeck;
    if (!pile || !pile->HostBoard() || !pile->Draggable)
        return false;
    const std::vector<TCard*> group = DragSprite::Group(Card);
    if (std::any_of(group.begin(), group.end(), [](const TCard* c) { return !c->Face(); }))
        return false;
    return pickUp(*pile, Card, false);
}

bool DragController::couldDrop(TCard& Card, TDeck& Deck)
{
    return Card.HostDeck && dropAllowed(Card, Deck, Card.HostDeck);
}

bool DragController::couldDrag(TCard& Card, TDeck& Deck) const
{
    return couldPickUp(Card) && couldDrop(Card, Deck);
}

bool DragController::accepts(TDeck& target)
{
    // Holds are not counted, so asking many piles during one drag still needs just one release of
    // the timer.
    HoldCheckTimer(&board_);
    TCard& c = *dragCard_;
    const bool ok = dropAllowed(c, target, c.DragSource);
    if (ok) {
        // This happens as soon as the group hovers over a pile that would take it, before any
        // drop.
        board_.SetGameStarted(1);
        board_.CandidateCount = 0;
    }
    return ok;
}

void DragController::boardOver(QPoint pos)
{
    TCard& c = *dragCard_;
    route_ = Route::Board;
    const QPoint corner = spriteCorner(pos);
    // The sprite moves first, then the probe starts from the same corner: over bare board the
    // sprite's position finds the pile, not the pointer's.
    DragSprite::MoveTo(c, corner);
    target_ = board_.DropTargetAt(c.DragSource, corner);
    if (TDeck* p = pileOf(target_))
        accept_ = accepts(*p);
}

void DragController::dragOver(QPoint pos)
{
    lastOver_ = pos;
    // The old answer is dropped first, since the branches below set it again just when a pile is
    // found.
    accept_ = false;
    target_ = nullptr;
    route_ = Route::None;
    TBoardItem* item = board_.ItemAt(pos);
    TDeck* pile = pileOf(item);
    if (pile) {
        route_ = asCard(item) ? Route::Card : Route::Deck;
        target_ = item;
        accept_ = accepts(*pile);
        DragSprite::MoveTo(*dragCard_, spriteCorner(pos));
    } else if (item) {
        // A loose card or a pile off the board takes nothing; the sprite still follows.
        DragSprite::MoveTo(*dragCard_, spriteCorner(pos));
    } else {
        boardOver(pos);
    }
    if (BoardPresenter* presenter = board_.Presenter()) {
        presenter->dragAccepting(accept_);
        dragCursor_ = true;
    }
}

void DragController::endDrag()
{
    // The drop cursor goes with the drag, before the pointer moves again: it would
    // otherwise stay on where the card was let go or the drag given up.
    if (dragCursor_) {
        dragCursor_ = false;
        if (BoardPresenter* presenter = board_.Presenter())
            presenter->showBoardCursor();
    }
    // DuzizBusy is left to the callers, which clear it themselves before calling this.
    dragCard_ = nullptr;
    EngineContext::current().DragCard = nullptr;
    accept_ = false;
    target_ = nullptr;
    route_ = Route::None;
}

void DragController::drop(TDeck& dest)
{
    EngineContext& ctx = EngineContext::current();
    // Kept as a reference because endDrag empties dragCard_ while the card is still needed below.
    TCard& S = *dragCard_;
    TDeck* SP = S.DragSource;
    TBoard& b = board_;
    BoardPresenter* presenter = b.Presenter();
    if (SP && SP->TopCard)
        SP->TopCard->SetSelected(false);
    b.SelectedDeck = nullptr;
    // Asked so the pile can prepare (a foundation fixing its base rank); the drop goes
    // ahead whatever it answers.
    if (dest.OnBeforeMove) {
        bool Action = false;
        dest.OnBeforeMove(&S, &dest, Action);
    }
    bool openedGroup = false;
    if (b.Recording && SP) {
        // A group that is already open is joined and left open; openedGroup makes sure that drop
        // closes just the one it opened.
        if (dest.OnAfterMove && !b.MoveGroupOpen) {
            b.BeginMoveGroup();
            openedGroup = true;
        }
        // Recorded before the cards move, while the source pile still has the layout the move
        // started from.
        b.RecordMove(SP->DeckID(), dest.DeckID(), false, S.CardID(), SP->Left(), SP->Top(), b.AnimateMoves);
    }
    TCard* last = nullptr;
    // The list is built once before the first card leaves, so taking cards out does not disturb
    // the loop. They are added in list order, and last is the final card added.
    for (TCard* c : DragSprite::Group(S)) {
        if (SP)
            SP->RemoveCard(c);
        dest.AddCard(c);
        c->Hide(); // shown again once the slide has put the group in place
        last = c;
    }
    slideHome(S);
    S.ShowGroup();
    if (b.MyPlayCardMove && presenter)
        presenter->playWave(WaveId::CardMove);
    if (presenter)
        presenter->pause(10);
    ctx.DuzizBusy = false;
    endDrag();
    // After the busy flag is cleared, so the handler may move cards itself, and inside
    // the group, so its turns undo with the drop.
    if (b.Recording && dest.OnAfterMove)
        dest.OnAfterMove(SP, &dest, last);
    if (openedGroup)
        b.EndMoveGroup();
    // OnAfterMove may have made moves of its own, so the flag is cleared once more after it.
    ctx.DuzizBusy = false;
    b.UpdateScrollRange();
    ReleaseCheckTimer(&board_);
}

void DragController::cancel()
{
    EngineContext& ctx = EngineContext::current();
    TCard& S = *dragCard_;
    TDeck* SP = S.DragSource;
    if (SP && SP->TopCard)
        SP->TopCard->SetSelected(false);
    board_.SelectedDeck = nullptr;
    // The cards never left their pile during the drag, so their own positions are the way home.
    slideHome(S);
    S.ShowGroup();
    if (BoardPresenter* presenter = board_.Presenter())
        presenter->pause(10);
    ctx.DuzizBusy = false;
    ReleaseCheckTimer(&board_);
    endDrag();
    // Runs after endDrag, so the pile's handler no longer sees a drag or the busy flag.
    finishCancelled(S);
}

void DragController::finishCancelled(TCard& card)
{
    // glide calls this after its drop too; the pile asked is then the destination, where the card
    // lies by that time.
    if (TDeck* pile = card.HostDeck)
        if (pile->OnAfterDragCancelled)
            pile->OnAfterDragCancelled(pile);
}

void DragController::glide(TCard& Card, TDeck& Deck)
{
    EngineContext& ctx = EngineContext::current();
    // A glide onto the card's own pile would record a move of the pile onto itself.
    if (dragging() || ctx.DuzizBusy || !Card.HostDeck || !Card.HostDeck->HostBoard() || Card.HostDeck == &Deck)
        return;
    const QPoint start = Card.Pos() + QPoint(35, 35);
    // The place the card will take: one shift beyond the top card, or the pile's own corner when
    // it is empty. With 35 added here and a grip of 10, the sprite's corner ends 25 pixels right
    // of and below that place, and the slide in drop covers the rest.
    const QPoint end = (Deck.TopCard ? Deck.TopCard->Pos() + QPoint(Deck.PixelGShift(), Deck.PixelVShift())
                                     : Deck.Pos())
                       + QPoint(35, 35);
    // Must be set before startDrag, which chooses the fixed grip from it.
    ctx.SimulatedDrag = true;
    ctx.DuzizBusy = true;
    startDrag(Card, start);
    BoardPresenter* presenter = board_.Presenter();
    for (int i = 1; i <= 42; ++i) {
        // Integer steps truncating towards zero, per coordinate.
        const QPoint p(start.x() + (end.x() - start.x()) * (i - 1) / 41,
                       start.y() + (end.y() - start.y()) * (i - 1) / 41);
        boardOver(p); // the answer is not used: the demonstration knows its move
        if (presenter)
            presenter->pause(10);
    }
    drop(Deck);
    finishCancelled(Card);
    board_.SetGameStarted(1);
    board_.CandidateCount = 0;
    ctx.SimulatedDrag = false;
}

void TCard::GlideCardTo(TDeck* Deck)
{
    TBoard* b = HostDeck ? HostDeck->HostBoard() : nullptr;
    if (!b || !Deck)
        return;
    // A controller made just for this glide and attached to no view. It cannot know of a drag in
    // the board's own controller; the shared DuzizBusy flag is what makes glide refuse then.
    DragController glider(*b);
    glider.glide(*this, *Deck);
}

void TCard::PlayMoveTo(TDeck* Deck)
{
    TDeck* pile = HostDeck;
    TBoard* b = pile ? pile->HostBoard() : nullptr;
    if (!b || !Deck)
        return;
    // glide refuses a card's own pile, so a move onto itself is played as a click on the card.
    if (Deck == pile) {
        Click();
        return;
    }
    // A pile's accept routine may make the move itself on the click that completes a
    // click move (a covered card discarded, a line closed up), which a drop never asks
    // for: where the player cannot drag, the move goes by the player's clicks.
    DragController glider(*b);
    if (glider.couldDrag(*this, *Deck))
        glider.glide(*this, *Deck);
    else
        ClickMoveTo(pile, Deck);
}

} // namespace orv
