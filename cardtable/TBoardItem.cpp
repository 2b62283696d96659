/*
 * Stores an item's bounds, visibility and enabled state, and requests a repaint when bounds or
 * visibility really change.
 */
#include "cardtable/TBoardItem.h"

#include "cardtable/BoardPresenter.h"
#include "cardtable/TBoard.h"

namespace orv {

void TBoardItem::SetBounds(int left, int top, int width, int height)
{
    if (left == left_ && top == top_ && width == width_ && height == height_)
        return;
    // Has to come before the assignments, while the item still reports the rectangle it is
    // leaving.
    Invalidate(); // the old area
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
}

void TBoardItem::SetVisible(bool v)
{
    if (v == visible_)
        return;
    visible_ = v;
    Invalidate();
}

void TBoardItem::SetEnabled(bool v)
{
    enabled_ = v;
}

void TBoardItem::Invalidate()
{
    if (owner_ && owner_->Presenter())
        owner_->Presenter()->invalidate(*this);
}

} // namespace orv
