#include "cardtable/BoardView.h"

#include "cardtable/BoardCanvas.h"
#include "cardtable/BoardPainter.h"
#include "cardtable/CardPainter.h"
#include "cardtable/EngineContext.h"
#include "cardtable/ShadowTables.h"
#include "cardtable/TBoard.h"
#include "cardtable/TBoardButton.h"
#include "cardtable/TCard.h"
#include "cardtable/TDeck.h"
#include "platform/Clock.h"
#include "platform/RasterOps.h"
#include "platform/Resources.h"
#include "platform/SoundPlayer.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <set>

namespace orv {

namespace {

// The point i / steps of the way from a to b, each coordinate divided truncating
// towards zero, as the slide's frames are placed.
QPoint stepPoint(QPoint a, QPoint b, int i, int steps)
{
    return {a.x() + (b.x() - a.x()) * i / steps, a.y() + (b.y() - a.y()) * i / steps};
}

QCursor boardCursor(int cursor)
{
    if (cursor == crDownArrow) {
        static const QCursor downArrow = ResourceModule::program().cursor(QStringLiteral("DOWNARROW"));
        return downArrow;
    }
    return QCursor(Qt::ArrowCursor);
}

} // namespace

BoardView::BoardView(TBoard& board, QWidget* parent) : QWidget(parent), board_(board)
{
    // Every pixel comes from the buffer: nothing is erased first, so nothing flashes.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    board_.SetPresenter(this);
    scroll_ = QPoint(board_.ScrollBox.HorzPosition, board_.ScrollBox.VertPosition);
}

BoardView::~BoardView()
{
    if (board_.Presenter() == this)
        board_.SetPresenter(nullptr);
}

void BoardView::setBackgroundPainter(const BackgroundPainter* painter)
{
    background_ = painter;
    invalidateAll();
}

const BackgroundPainter& BoardView::backgroundPainter() const
{
    return background_ ? *background_ : plain_;
}

QPoint BoardView::boardOffset() const
{
    return {board_.Left, board_.Top};
}

// --- the buffer ---

void BoardView::ensureBuffer()
{
    const QSize s = size();
    if (buffer_.size() == s)
        return;
    QImage fresh;
    if (!s.isEmpty())
        fresh = QImage(s, QImage::Format_RGB32);
    QRegion kept;
    if (!fresh.isNull() && !buffer_.isNull()) {
        const QRect keep = buffer_.rect() & fresh.rect();
        blit(fresh, QPoint(0, 0), buffer_, keep, RasterOp::Copy);
        kept = keep;
    }
    if (!fresh.isNull())
        dirty_ += QRegion(fresh.rect()) - kept;
    buffer_ = fresh;
}

void BoardView::addDirty(const QRect& boardRect)
{
    if (boardRect.isEmpty())
        return;
    dirty_ += boardRect;
    // Many small requests are cheaper painted as one area than clipped one by one.
    if (dirty_.rectCount() > 48)
        dirty_ = dirty_.boundingRect();
    update(boardRect);
}

void BoardView::flush()
{
    ensureBuffer();
    if (dirty_.isEmpty() || buffer_.isNull())
        return;
    const QRegion region = dirty_ & buffer_.rect();
    dirty_ = QRegion();
    BoardCanvas canvas(buffer_, QPoint(0, 0), region);
    PaintBoard(canvas, board_, backgroundPainter());
}

void BoardView::invalidateAll()
{
    addDirty(rect());
}

void BoardView::repaintAll()
{
    invalidateAll();
    scheduleButtonSync();
}

const QImage& BoardView::backBuffer()
{
    flush();
    return buffer_;
}

void BoardView::present(const QRect& boardRect)
{
    flush();
    if (isVisible() && !boardRect.isEmpty())
        repaint(boardRect);
    ++frames_;
    if (frameObserver)
        frameObserver(boardRect);
}

void BoardView::paintEvent(QPaintEvent* event)
{
    flush();
    QPainter p(this);
    if (buffer_.isNull())
        return;
    for (const QRect& r : event->region())
        p.drawImage(r.topLeft(), buffer_, r);
    if (!sprite_.isNull()) {
        p.setClipRegion(event->region());
        p.drawImage(spriteAt_, sprite_);
    }
}

// --- repaint requests ---

void BoardView::invalidate(TBoardItem& item)
{
    if (shifting_)
        return;
    if (item.ItemKind() == TBoardItem::Kind::Button) {
        scheduleButtonSync();
        return;
    }
    addDirty(toBoard(item.BoundsRect()));
    // A button's caption or enabled state changes without a request of its own; the
    // moves that go with such changes bring the buttons up to date.
    scheduleButtonSync();
}

void BoardView::repaintNow(TBoardItem& item)
{
    const QRect r = toBoard(item.BoundsRect());
    addDirty(r);
    present(r);
}

void BoardView::drawSelected(TCard& card)
{
    ensureBuffer();
    if (buffer_.isNull())
        return;
    // The inversion goes over what the screen shows now; parts still waiting for a
    // repaint are painted afresh (with the new mark) when the frame is shown.
    BoardCanvas canvas(buffer_);
    DrawSelectedNow(canvas, card);
    present(toBoard(card.BoundsRect()));
}

void BoardView::drawHighlighted(TCard& card, bool value)
{
    // The card still holds its old mark: pending repaints go first, so that the
    // highlight drawn now is not painted over with the old look.
    flush();
    if (buffer_.isNull())
        return;
    BoardCanvas canvas(buffer_);
    DrawHighlightedNow(canvas, card, value);
    present(toBoard(card.BoundsRect()));
}

void BoardView::repaintGroup(TCard& lowest)
{
    QRect area;
    if (!lowest.HostDeck) {
        area = toBoard(lowest.BoundsRect());
        addDirty(area);
    } else {
        for (TCard* c = lowest.HostDeck->TopCard; c; c = c->CardBelow) {
            const QRect r = toBoard(c->BoundsRect());
            addDirty(r);
            area |= r;
            if (c == &lowest)
                break;
        }
    }
    present(area);
}

// --- scrolling ---

void BoardView::applyScroll(QPoint position)
{
    const QPoint delta = scroll_ - position;
    scroll_ = position;
    if (delta.isNull())
        return;
    // The items move with the scroll box's content; the board moves with them, so
    // their board coordinates, and the buffer, stay as they are.
    shifting_ = true;
    for (TBoardItem* item : board_.Components())
        item->SetPos(item->Left() + delta.x(), item->Top() + delta.y());
    shifting_ = false;
    board_.Left += delta.x();
    board_.Top += delta.y();
}

void BoardView::scrollChanged()
{
    // A relayout puts the positions back to 0 before it places the items again.
    applyScroll(QPoint(board_.ScrollBox.HorzPosition, board_.ScrollBox.VertPosition));
    emit scrollStateChanged();
    scheduleButtonSync();
}

// --- slides and sounds ---

void BoardView::slideCard(TCard& card, TDeck& source, TDeck& dest, QPoint from, QPoint to, int steps)
{
    (void)source;
    (void)dest;
    EngineContext& ctx = EngineContext::current();
    Clock& clock = Clock::current();
    steps = std::max(1, steps);
    const QSize cardSize(ctx.CardWidth, ctx.CardHeight);
    const QPoint a = from - boardOffset();
    const QPoint b = to - boardOffset();
    const QImage& picture = CardPicture(card);
    const QImage& shape = ctx.CardImages[69];

    ensureBuffer();
    // The card as it stood: its picture in its shape over what the screen shows there
    // (taken from the picture, so a card turned since the last repaint slides turned).
    ctx.CardCaptureBitmap = buffer_.copy(QRect(a, cardSize));
    blit(ctx.CardCaptureBitmap, QPoint(0, 0), shape, RasterOp::Or);
    blit(ctx.CardCaptureBitmap, QPoint(0, 0), picture, RasterOp::And);
    // The source now shows what lies under the card (and the destination what lies
    // under its new place); then the card goes back over its old place.
    flush();
    ctx.UnderCardBitmap = buffer_.copy(QRect(a, cardSize));
    blit(buffer_, a, ctx.CardCaptureBitmap, RasterOp::Copy);

    for (int i = 1; i <= steps; ++i) {
        const std::uint32_t start = clock.nowMs();
        const QPoint prev = stepPoint(a, b, i - 1, steps);
        const QPoint cur = stepPoint(a, b, i, steps);
        blit(buffer_, prev, ctx.UnderCardBitmap, RasterOp::Copy);
        ctx.UnderCardBitmap = buffer_.copy(QRect(cur, cardSize));
        blit(buffer_, cur, shape, RasterOp::Or);
        blit(buffer_, cur, picture, RasterOp::And);
        present(QRect(prev, cardSize) | QRect(cur, cardSize));
        const int spent = static_cast<int>(clock.nowMs() - start);
        if (spent < SlideFrameMs)
            clock.sleepMs(SlideFrameMs - spent);
    }
    if (steps == 1)
        clock.sleepMs(SingleStepPauseMs);
}

void BoardView::pause(int ms)
{
    if (ms > 0)
        Clock::current().sleepMs(ms);
}

void BoardView::playWave(WaveId which)
{
    const EngineContext& ctx = EngineContext::current();
    const QByteArray* data = nullptr;
    switch (which) {
    case WaveId::CardMove: data = &ctx.CardMoveSound; break;
    case WaveId::Turn: data = &ctx.TurnSound; break;
    case WaveId::CardDrag: data = &ctx.CardDragSound; break;
    case WaveId::Win: data = &ctx.WinSound; break;
    case WaveId::Shuffle: data = &ctx.ShuffleSound; break;
    }
    // A sound the program lacks plays nothing.
    if (data && !data->isEmpty())
        SoundPlayer::current().play(*data);
}

// --- pointer ---

void BoardView::nudgePointer()
{
    if (pointer.nudge)
        pointer.nudge();
}

void BoardView::setCursor(TBoardItem& item, int cursor)
{
    // Only the item under the pointer decides what the pointer looks like.
    if (lastPointer_.x() < 0 || !item.BoundsRect().contains(itemPoint(lastPointer_)))
        return;
    QWidget::setCursor(boardCursor(cursor));
}

void BoardView::showBoardCursor()
{
    QWidget::setCursor(boardCursor(crDefault));
}

void BoardView::dragAccepting(bool accepting)
{
    QWidget::setCursor(boardCursor(accepting ? crDownArrow : crDefault));
}

void BoardView::showDeckCount(const QString& text)
{
    if (deckCountHook)
        deckCountHook(text);
}

void BoardView::showInformation(const QString& text, const QString& caption)
{
    if (informationHook)
        informationHook(text, caption);
    else
        QMessageBox::information(this, caption, text);
}

bool BoardView::windowActive() const
{
    return windowActiveHook ? windowActiveHook() : window()->isActiveWindow();
}

void BoardView::peekEnded(TCard& card)
{
    if (!sprite_.isNull()) {
        hideSprite();
        return;
    }
    const QImage& under = EngineContext::current().UnderCardBitmap;
    if (under.isNull() || buffer_.isNull())
        return;
    const QRect r(toBoard(card.BoundsRect()).topLeft(), under.size());
    blit(buffer_, r.topLeft(), under, RasterOp::Copy);
    present(r);
}

QImage BoardView::grabBoard(const QRect& area)
{
    flush();
    if (buffer_.isNull())
        return {};
    return buffer_.copy(toBoard(area));
}

void BoardView::showSprite(const QPoint& at, const QImage& image)
{
    const QRect old = sprite_.isNull() ? QRect() : QRect(spriteAt_, sprite_.size());
    sprite_ = image;
    spriteAt_ = at - boardOffset();
    present(old | QRect(spriteAt_, sprite_.size()));
}

void BoardView::hideSprite()
{
    if (sprite_.isNull())
        return;
    const QRect old(spriteAt_, sprite_.size());
    sprite_ = QImage();
    present(old);
}

void BoardView::shadowStyleChanged(int style)
{
    if (style != 0 && style != 1)
        return;
    EngineContext& ctx = EngineContext::current();
    // The tables are made when a drag first shows a shadow: blurring them is a good part
    // of the start-up otherwise, and most starts never drag before the style is set anew.
    ctx.ShadowTable = {};
    ctx.VStackShadowTable = {};
    ctx.HStackShadowTable = {};
    ctx.ShadowTablesPending = true;
    const QSize s(ctx.CardWidth + 2 * kShadowTableMargin, ctx.CardHeight + 2 * kShadowTableMargin);
    ctx.ShadowBuffer1 = QImage(s, QImage::Format_RGB32);
    ctx.ShadowBuffer2 = QImage(s, QImage::Format_RGB32);
}

void BoardView::mousePressEvent(QMouseEvent* event)
{
    lastPointer_ = event->position().toPoint();
    if (pointer.press)
        pointer.press(event->button(), event->buttons(), event->modifiers(), itemPoint(lastPointer_));
}

void BoardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    lastPointer_ = event->position().toPoint();
    if (pointer.doubleClick)
        pointer.doubleClick(event->button(), event->buttons(), event->modifiers(), itemPoint(lastPointer_));
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    lastPointer_ = event->position().toPoint();
    if (pointer.move)
        pointer.move(event->buttons(), event->modifiers(), itemPoint(lastPointer_));
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    lastPointer_ = event->position().toPoint();
    if (pointer.release)
        pointer.release(event->button(), event->buttons(), event->modifiers(), itemPoint(lastPointer_));
}

void BoardView::leaveEvent(QEvent* event)
{
    pointerOffTheBoard();
    QWidget::leaveEvent(event);
}

bool BoardView::eventFilter(QObject* watched, QEvent* event)
{
    // The board hears of no move over its buttons, nor of a leave when the pointer goes
    // onto one; a disabled button even shows the board's cursor.
    if (event->type() == QEvent::Enter)
        pointerOffTheBoard();
    return QWidget::eventFilter(watched, event);
}

void BoardView::pointerOffTheBoard()
{
    lastPointer_ = QPoint(-1, -1);
    if (pointer.leave)
        pointer.leave();
}

void BoardView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && pointer.escape && pointer.escape()) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- board buttons ---

void BoardView::scheduleButtonSync()
{
    if (buttonSyncPending_)
        return;
    buttonSyncPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            buttonSyncPending_ = false;
            syncButtons();
        },
        Qt::QueuedConnection);
}

void BoardView::syncButtons()
{
    std::set<TBoardButton*> present;
    for (TBoardItem* item : board_.Components()) {
        if (item->ItemKind() != TBoardItem::Kind::Button)
            continue;
        auto* model = static_cast<TBoardButton*>(item);
        present.insert(model);
        QPushButton*& widget = buttons_[model];
        if (!widget) {
            widget = new QPushButton(this);
            QPushButton* w = widget;
            w->installEventFilter(this);
            connect(w, &QPushButton::clicked, this, [this, w] { buttonClicked(w); });
        }
        if (widget->text() != model->Caption)
            widget->setText(model->Caption);
        const QRect g = toBoard(model->BoundsRect());
        if (widget->geometry() != g)
            widget->setGeometry(g);
        widget->setEnabled(model->Enabled());
        widget->setVisible(model->Visible());
    }
    // Buttons the board freed: their widgets go (later, as one may be the sender).
    for (auto it = buttons_.begin(); it != buttons_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        it->second->hide();
        it->second->deleteLater();
        it = buttons_.erase(it);
    }
}

QPushButton* BoardView::buttonFor(const TBoardButton& button) const
{
    const auto it = buttons_.find(const_cast<TBoardButton*>(&button));
    return it == buttons_.end() ? nullptr : it->second;
}

void BoardView::buttonClicked(QPushButton* widget)
{
    for (auto& [model, w] : buttons_) {
        if (w != widget)
            continue;
        // The board may have freed the button since the widget was last matched.
        const auto& items = board_.Components();
        if (std::find(items.begin(), items.end(), model) != items.end())
            model->Click();
        return;
    }
}

} // namespace orv
