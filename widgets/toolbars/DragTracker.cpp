#include "widgets/toolbars/DragTracker.h"

#include "platform/ClassicDraw.h"
#include "widgets/toolbars/DockBarCmn.h"

namespace orv {

namespace {

// MulDiv for a share of a margin; a window one pixel wide or high has no share to split.
int share(int margin, int grab, int extent)
{
    if (extent <= 0)
        return 0;
    return MulDiv(margin, grab, extent);
}

} // namespace

QRect DragTracker::workArea(const QPoint& p) const
{
    return workAreaOf ? workAreaOf(p) : WorkAreaOfPoint(p);
}

QRect DragTracker::outlineAt(const QSize& size, const QPoint& cursor) const
{
    const int wx = windowSize.width() - 1;
    const int wy = windowSize.height() - 1;
    const int left = cursor.x() - share(size.width() - 1, grab.x(), wx);
    const int top = cursor.y() - share(size.height() - 1, grab.y(), wy);
    return QRect(left, top, size.width(), size.height());
}

bool DragTracker::pointInDockZone(const DragDockCandidate& dock, const QPoint& cursor) const
{
    // Edges as exclusive coordinates.
    int l = dock.screenRect.x(), t = dock.screenRect.y();
    int r = l + dock.screenRect.width(), b = t + dock.screenRect.height();
    // An empty dock still has a thin zone across its rows.
    if (r <= l || b <= t) {
        if (dock.vertical) {
            --l;
            ++r;
        } else {
            --t;
            ++b;
        }
    }
    const int wx = windowSize.width() - 1;
    const int wy = windowSize.height() - 1;
    const int x = cursor.x(), y = cursor.y();
    const int ax = share(32, grab.x(), wx);
    if (x < l - (32 - ax) || x > r - 1 + ax)
        return false;
    if (dock.vertical && (y < t || y >= b))
        return false;
    const int ay = share(20, grab.y(), wy);
    if (y < t - (20 - ay) || y > b - 1 + ay)
        return false;
    const QRect zone(l, t, r - l, b - t);
    return outlineAt(dock.outlineSize, cursor).intersects(zone);
}

DragTracker::Result DragTracker::track(const QPoint& cursorIn, bool ctrl) const
{
    Result res;
    QPoint cursor = cursorIn;
    if (!ctrl) {
        for (int i = 0; i < int(docks.size()); ++i) {
            if (!pointInDockZone(docks[size_t(i)], cursor))
                continue;
            if (requestDock && !requestDock(i))
                continue;
            res.target = i;
            break;
        }
    }
    if (res.target < 0) {
        const QRect wa = workArea(cursor);
        cursor.setX(qBound(wa.left(), cursor.x(), wa.right()));
        cursor.setY(qBound(wa.top(), cursor.y(), wa.bottom()));
    }
    const QSize size = res.target >= 0 ? docks[size_t(res.target)].outlineSize : floatingSize;
    QRect o = outlineAt(size, cursor);
    if (res.target < 0) {
        // Keep a floating outline within reach: it must touch the work area shrunk by the
        // border and a little more, and its caption may not go far above the top.
        const QRect wa = workArea(cursor);
        const int inset = floatingBorder + 4;
        const QRect s = wa.adjusted(inset, inset, -inset, -inset);
        if (o.bottom() < s.top())
            o.moveBottom(s.top());
        if (o.top() > s.bottom())
            o.moveTop(s.bottom());
        if (o.right() < s.left())
            o.moveRight(s.left());
        if (o.left() > s.right())
            o.moveLeft(s.right());
        const int minTop = wa.top() - floatingTopFrame + 4;
        if (o.top() < minTop)
            o.moveTop(minTop);
        res.thickness = floatingBorder;
    } else {
        res.thickness = 1;
    }
    if (!mayFloat && res.target < 0) {
        o = QRect();
        res.noDropCursor = true;
    }
    res.outline = o;
    return res;
}

} // namespace orv
