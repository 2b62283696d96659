#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace orv {

class TBoardItem;
class TCard;
class TDeck;
class TBoard;

// The five sounds of the card table.
enum class WaveId {
    CardMove, // "PLYSEL": a card moved
    Turn,     // "TURN": a whole pile turned over
    CardDrag, // "CARDDRAG": a drag started
    Win,      // "PLYWIN"
    Shuffle,  // "SHUFFLE"
};

// The model's only way to the screen, the speakers and the pointer. The board holds
// one (none by default: nothing is drawn, slides are instant, nothing sounds), so the
// whole engine runs headless; the board view implements it.
//
// Every call is a notification after the model has changed; the presenter reads the
// model for what it draws.
class BoardPresenter {
public:
    virtual ~BoardPresenter() = default;

    // A card, pile or button moved, resized, changed its look or its visibility;
    // repaint its area (old and new) when convenient.
    virtual void invalidate(TBoardItem& item) { (void)item; }
    // A repaint that must happen now (a full foundation's top card after a slide).
    virtual void repaintNow(TBoardItem& item) { (void)item; }
    // The stacking order changed (a card was brought to the front).
    virtual void zOrderChanged() {}

    // The Selected and HighLighted setters draw at once: the card's model already
    // holds the new value for Selected; for HighLighted the new value is passed and the
    // card's stored value is still the old one.
    virtual void drawSelected(TCard& card) { (void)card; }
    virtual void drawHighlighted(TCard& card, bool value) { (void)card; (void)value; }
    // Cards from the pile's top down to `lowest` changed their Selected marks together.
    virtual void repaintGroup(TCard& lowest) { (void)lowest; }

    // The scroll box: positions were reset to 0 (relayout) or the ranges changed.
    virtual void scrollChanged() {}

    // Card slides from `from` to `to` in `steps` frames (the model already holds the
    // card in its new pile, hidden); returns after the last frame. One-step slides
    // are followed by the short settling pause of the animation.
    virtual void slideCard(TCard& card, TDeck& source, TDeck& dest, QPoint from, QPoint to, int steps)
    {
        (void)card; (void)source; (void)dest; (void)from; (void)to; (void)steps;
    }
    // A short pause of the animation (the turn-over of a pile).
    virtual void pause(int ms) { (void)ms; }

    // Plays one of the card-table sounds (gating is the model's business).
    virtual void playWave(WaveId which) { (void)which; }

    // Moves the pointer a pixel and back so the control under it updates its cursor.
    virtual void nudgePointer() {}
    // The cursor shown over a pile or card (crDefault or crDownArrow).
    virtual void setCursor(TBoardItem& item, int cursor) { (void)item; (void)cursor; }
    // The board's own cursor (the default), where no pile or card under the pointer has
    // one of its own to show.
    virtual void showBoardCursor() {}
    // The card count written into the main window's menu bar ("   Duziz in deck:   7");
    // an empty text erases it.
    virtual void showDeckCount(const QString& text) { (void)text; }
    // The peek of a covered card ended: restore what the whole card covered.
    virtual void peekEnded(TCard& card) { (void)card; }

    // --- pointer moves (drag sprite, peek, refusals) ---
    // The board as the model shows it now (pending repaints done) at `area`, without
    // the sprite; a null image when nothing is drawn.
    virtual QImage grabBoard(const QRect& area) { (void)area; return {}; }
    // Shows `image` over the board with its corner at `at`, replacing the previous
    // sprite; both areas reach the screen before the call returns (one frame).
    virtual void showSprite(const QPoint& at, const QImage& image) { (void)at; (void)image; }
    // Removes the sprite; the board under it reaches the screen at once.
    virtual void hideSprite() {}
    // The drag cursor: the drop arrow while the pile under the sprite accepts, the
    // no-drop cursor otherwise.
    virtual void dragAccepting(bool accepting) { (void)accepting; }
    // An information box (modal; may run a nested event loop).
    virtual void showInformation(const QString& text, const QString& caption) { (void)text; (void)caption; }
    // True while the main window has the keyboard focus (hover highlighting needs it).
    virtual bool windowActive() const { return true; }

    // The drag shadow style changed: styles 0 and 1 rebuild the computed shadow tables
    // (style 0 blurred) and resize the shadow work images.
    virtual void shadowStyleChanged(int style) { (void)style; }

    // The model changed while nothing was shown (a saved game or snapshot replayed
    // quietly): draw the whole board again.
    virtual void repaintAll() {}
};

} // namespace orv
