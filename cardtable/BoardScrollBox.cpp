#include "cardtable/BoardScrollBox.h"

#include "cardtable/BoardView.h"
#include "cardtable/TBoard.h"

#include <QEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace orv {

BoardScrollArea::BoardScrollArea(TBoard& board, QWidget* parent)
    : QScrollArea(parent), board_(board), view_(new BoardView(board))
{
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setWidget(view_);
    board_.ScrollBox.Present = true;
    connect(view_, &BoardView::scrollStateChanged, this, &BoardScrollArea::syncFromModel);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &BoardScrollArea::barMoved);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &BoardScrollArea::barMoved);
    updateClientSize();
    syncFromModel();
}

void BoardScrollArea::updateClientSize()
{
    // The area a layout is fit to leaves the bars out: whether a bar shows depends on
    // the layout being fit (and, at a deal, on the game before), so counting it would
    // fit the same game to another size each time.
    const QSize client = maximumViewportSize();
    board_.ScrollBox.ClientWidth = client.width();
    board_.ScrollBox.ClientHeight = client.height();
}

void BoardScrollArea::syncFromModel()
{
    if (syncing_)
        return;
    syncing_ = true;
    const TBoardScrollBox& box = board_.ScrollBox;
    const QSize content = contentSize();
    if (view_->size() != content)
        view_->resize(content);
    horizontalScrollBar()->setValue(box.HorzPosition);
    verticalScrollBar()->setValue(box.VertPosition);
    syncing_ = false;
    // A bar that could not take the model's position (past the end) moved the board.
    barMoved();
}

QSize BoardScrollArea::contentSize() const
{
    // The content is the range, but never smaller than what is visible. A bar comes
    // only for a card beyond the visible area: the layout's margin reaching past it
    // brings none. Each bar narrows what the other direction shows, so both are
    // decided here at once rather than one after the other as the bars appear.
    const TBoardScrollBox& box = board_.ScrollBox;
    const QSize full = maximumViewportSize();
    const int barWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int barHeight = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, horizontalScrollBar());
    const int cardsWidth = box.HorzRange - TBoard::LayoutRightMargin;
    const int cardsHeight = box.VertRange - TBoard::LayoutBottomMargin;
    bool across = cardsWidth > full.width();
    bool down = cardsHeight > full.height() || (across && cardsHeight > full.height() - barHeight);
    across = across || (down && cardsWidth > full.width() - barWidth);
    const QSize visible = full - QSize(down ? barWidth : 0, across ? barHeight : 0);
    return {across ? std::max(visible.width(), box.HorzRange) : visible.width(),
            down ? std::max(visible.height(), box.VertRange) : visible.height()};
}

void BoardScrollArea::barMoved()
{
    if (syncing_)
        return;
    TBoardScrollBox& box = board_.ScrollBox;
    box.HorzPosition = horizontalScrollBar()->value();
    box.VertPosition = verticalScrollBar()->value();
    view_->applyScroll(QPoint(box.HorzPosition, box.VertPosition));
}

bool BoardScrollArea::event(QEvent* event)
{
    const bool done = QScrollArea::event(event);
    if (event->type() == QEvent::Resize)
        updateClientSize();
    return done;
}

bool BoardScrollArea::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        updateClientSize();
        syncFromModel();
    }
    return QScrollArea::viewportEvent(event);
}

} // namespace orv
