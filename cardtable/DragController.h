#pragma once

#include <Qt>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

namespace orv {

class BoardView;
class TBoard;
class TBoardItem;
class TCard;
class TDeck;

// The board's mouse handling as one state machine, fed by the view with press, move,
// release, double-click and Esc events in item coordinates (the coordinates of the
// cards' and piles' rectangles). It delivers clicks and double clicks to cards and
// piles, peeks at covered cards, highlights what could be picked up, and runs drags:
// start, the questions asked of the pile under the sprite, drop or cancel. Nothing here
// runs a nested event loop: a drag lives between the events that feed it.
class DragController {
public:
    explicit DragController(TBoard& board) : board_(board) {}
    ~DragController();
    DragController(const DragController&) = delete;
    DragController& operator=(const DragController&) = delete;

    // `button` is the button that changed, `buttons` those held after the event.
    void press(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    // The second press of a double click (it takes the place of that press).
    void doubleClick(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    void move(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    void release(Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    // Esc: aborts a running drag. True when the key was used, so that the window's own
    // use of Esc does not follow.
    bool escape();
    // The pointer left the board.
    void leave();
    // A synthetic move at the last pointer position, so the control under the pointer
    // updates its cursor and highlight after a move (the presenter's nudgePointer).
    void nudge();

    bool dragging() const { return dragCard_ != nullptr; }
    TCard* dragCard() const { return dragCard_; }
    // The answer of the last over-target question of the running drag.
    bool accepting() const { return accept_; }

    // Feeds the controller from the view's pointer hooks, and takes Esc during a drag
    // before anything else in the application sees it (the window's own Esc included).
    // The controller outlives the connection: its destructor disconnects.
    void attach(BoardView& view);
    void detach();

    // The demonstration's glide of Card and the cards on it onto Deck.
    void glide(TCard& Card, TDeck& Deck);
    // The player could drag Card and the cards on it onto Deck: the pile lets the group
    // be picked up and Deck takes the drop. Asks the game's handlers in dry runs only.
    bool couldDrag(TCard& Card, TDeck& Deck) const;
    // Its two halves, the questions a drag asks as it starts and over a pile: the group
    // from Card up may be picked up (a draggable pile, every card face up, the game's
    // pick-up handlers agree); Deck would take that group dropped on it, dragged from
    // Card's pile (neither that pile nor a full one, a group only where Deck accepts
    // groups, the game's drop handlers agree).
    bool couldPickUp(TCard& Card) const;
    static bool couldDrop(TCard& Card, TDeck& Deck);

private:
    enum class Route { None, Card, Deck, Board };

    TCard* cardAt(QPoint pos) const;
    bool pickUp(TDeck& pile, TCard& candidate, bool forHover) const;
    void hover(TCard& card, QPoint pos);
    void cardMouseMove(TCard& card, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
    void cardMouseUp(TCard& card, Qt::MouseButton button, Qt::KeyboardModifiers mods);
    bool peekCombination(Qt::KeyboardModifiers mods) const;

    void cardMouseDown(TCard& card, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
    void leaveCard(TCard& card, QPoint pos);
    bool alive(const TBoardItem* item) const;
    TDeck* pileOf(TBoardItem* item) const;

    void startDrag(TCard& card, QPoint pointer);
    void dragOver(QPoint pos);
    void boardOver(QPoint pos);
    bool accepts(TDeck& target);
    static bool dropAllowed(TCard& c, TDeck& target, TDeck* source);
    QPoint spriteCorner(QPoint pos);
    void drop(TDeck& dest);
    void cancel();
    void finishCancelled(TCard& card);
    void endDrag();

    TBoard& board_;
    QPointer<BoardView> view_;
    QPointer<QObject> escapeFilter_;
    TBoardItem* pressed_ = nullptr;     // the control that took the left press
    bool clickArmed_ = false;           // its release is a click (not after a double click)
    TBoardItem* rightPressed_ = nullptr; // the control that took the right press
    TCard* hoverCard_ = nullptr;        // the card last under the pointer
    TCard* dragCard_ = nullptr;
    QPoint lastPos_;
    Qt::MouseButtons lastButtons_ = Qt::NoButton;
    Qt::KeyboardModifiers lastMods_ = Qt::NoModifier;
    // Where the last over-target question was asked; none yet when a drag has just begun
    // (it may begin on the move that reaches its target).
    std::optional<QPoint> lastOver_;
    bool nudging_ = false;
    bool accept_ = false;
    bool dragCursor_ = false;           // the drag set the board's cursor (a glide never does)
    Route route_ = Route::None;
    TBoardItem* target_ = nullptr;      // the card or pile under the pointer (or the probes)
};

} // namespace orv
