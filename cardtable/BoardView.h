#pragma once

#include "cardtable/BackgroundPainter.h"
#include "cardtable/BoardPresenter.h"

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <map>

class QPushButton;

namespace orv {

class TBoard;
class TBoardButton;

// The board on screen. Everything the engine draws goes into a persistent back buffer
// (RGB32, board coordinates, one pixel per view pixel): repaint requests collect in a
// pending region that is painted into the buffer before the next copy to the screen;
// the immediate drawings (selection, highlight, slide frames) draw straight into it.
// paintEvent only copies the buffer, with the drag sprite on top. Board buttons are
// real push buttons on the view.
//
// The view sits in a BoardScrollArea, which keeps the model's scroll box in step; it
// works alone too (tests), unscrolled.
class BoardView : public QWidget, public BoardPresenter {
    Q_OBJECT
public:
    // Becomes the board's presenter; the board must outlive the view.
    explicit BoardView(TBoard& board, QWidget* parent = nullptr);
    ~BoardView() override;

    TBoard& board() const { return board_; }

    // The painter of the board's background (not owned; nullptr restores the plain
    // colour). Everything is repainted.
    void setBackgroundPainter(const BackgroundPainter* painter);
    const BackgroundPainter& backgroundPainter() const;

    // Carries out the pending repaints in the buffer (without showing them).
    void flush();
    // The whole board, or an area of it (board coordinates), is repainted at the next
    // flush.
    void invalidateAll();
    void invalidateArea(const QRect& boardRect) { addDirty(boardRect); }
    // The buffer with every pending repaint done: what the screen shows under the
    // sprite.
    const QImage& backBuffer();
    // Board buttons follow their models (caption, place, enabled, visible); the view
    // does it on every repaint, the window after it changed a button without one.
    void syncButtons();
    // The push button standing for a board button (nullptr when there is none yet).
    QPushButton* buttonFor(const TBoardButton& button) const;

    // Scrolling: every item of the board moves by the change (the board's items live
    // in the scroll box's client coordinates), the board's own corner moves with them,
    // and nothing is repainted (the buffer holds board coordinates).
    void applyScroll(QPoint position);
    QPoint appliedScroll() const { return scroll_; }

    // Frames shown synchronously (slide frames, sprite frames, immediate drawings),
    // counted for tests and the benchmarks.
    int framesShown() const { return frames_; }
    // Called with the board area of every synchronous frame, after the buffer holds it.
    std::function<void(const QRect&)> frameObserver;

    // The pointer, in item coordinates, for the board's mouse handling.
    struct PointerHooks {
        std::function<void(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)> press;
        std::function<void(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)> doubleClick;
        std::function<void(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)> move;
        std::function<void(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)> release;
        std::function<bool()> escape; // true when it used the key
        std::function<void()> leave;
        std::function<void()> nudge;  // a synthetic move at the last pointer position
    } pointer;
    // The window's parts the board reaches: the card count in the menu bar, the
    // information box (a plain message box by default) and whether the window is active.
    std::function<void(const QString&)> deckCountHook;
    std::function<void(const QString& text, const QString& caption)> informationHook;
    std::function<bool()> windowActiveHook;

    // --- BoardPresenter ---
    void invalidate(TBoardItem& item) override;
    void repaintNow(TBoardItem& item) override;
    void zOrderChanged() override {}
    void drawSelected(TCard& card) override;
    void drawHighlighted(TCard& card, bool value) override;
    void repaintGroup(TCard& lowest) override;
    void scrollChanged() override;
    void slideCard(TCard& card, TDeck& source, TDeck& dest, QPoint from, QPoint to, int steps) override;
    void pause(int ms) override;
    void playWave(WaveId which) override;
    void nudgePointer() override;
    using QWidget::setCursor;
    void setCursor(TBoardItem& item, int cursor) override;
    void showBoardCursor() override;
    void showDeckCount(const QString& text) override;
    void peekEnded(TCard& card) override;
    QImage grabBoard(const QRect& area) override;
    void showSprite(const QPoint& at, const QImage& image) override;
    void hideSprite() override;
    void dragAccepting(bool accepting) override;
    void showInformation(const QString& text, const QString& caption) override;
    bool windowActive() const override;
    void shadowStyleChanged(int style) override;
    void repaintAll() override;

    // The shortest time a slide frame stays on screen, and the pause after a slide of
    // one frame.
    static constexpr int SlideFrameMs = 14;
    static constexpr int SingleStepPauseMs = 10;

signals:
    // The model's scroll positions or ranges changed (the scroll area follows).
    void scrollStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint boardOffset() const;               // the board's corner in item coordinates
    QRect toBoard(const QRect& itemRect) const { return itemRect.translated(-boardOffset()); }
    QPoint itemPoint(QPoint viewPoint) const { return viewPoint + boardOffset(); }
    void ensureBuffer();
    void addDirty(const QRect& boardRect);
    // Shows a board area at once (pending repaints done first) and counts the frame.
    void present(const QRect& boardRect);
    void buttonClicked(QPushButton* widget);
    // The pointer left the piles and cards: off the view, or onto one of its buttons.
    void pointerOffTheBoard();
    void scheduleButtonSync();

    TBoard& board_;
    PlainBackgroundPainter plain_;
    const BackgroundPainter* background_ = nullptr;
    QImage buffer_;
    QRegion dirty_;
    QPoint scroll_;
    bool shifting_ = false;   // items move because of a scroll: no repaint requests
    QImage sprite_;
    QPoint spriteAt_;         // board coordinates
    QPoint lastPointer_{-1, -1}; // view coordinates
    int frames_ = 0;
    std::map<TBoardButton*, QPushButton*> buttons_;
    bool buttonSyncPending_ = false;
};

} // namespace orv
