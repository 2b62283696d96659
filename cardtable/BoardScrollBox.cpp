#include "cardtable/BoardScrollBox.h"

#include "cardtable/BoardView.h"
#include "cardtable/TBoard.h"

#include <QEvent>
#include <QScrollBar>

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
    board_.ScrollBox.ClientWidth = viewport()->width();
    board_.ScrollBox.ClientHeight = viewport()->height();
}

void BoardScrollArea::syncFromModel()
{
    if (syncing_)
        return;
    syncing_ = true;
    const TBoardScrollBox& box = board_.ScrollBox;
    // The content is the range, but never smaller than what is visible.
    const QSize content(std::max(viewport()->width(), box.HorzRange), std::max(viewport()->height(), box.VertRange));
    if (view_->size() != content)
        view_->resize(content);
    horizontalScrollBar()->setValue(box.HorzPosition);
    verticalScrollBar()->setValue(box.VertPosition);
    syncing_ = false;
    // A bar that could not take the model's position (past the end) moved the board.
    barMoved();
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

bool BoardScrollArea::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        updateClientSize();
        syncFromModel();
    }
    return QScrollArea::viewportEvent(event);
}

} // namespace orv
