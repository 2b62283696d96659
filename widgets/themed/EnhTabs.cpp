/*
 * Computes where the tabs of a page control go, in what order they are painted, and which page a
 * point or a keyboard step leads to. ArrangeTabs copies the tab sizes and hands them to the
 * single-row or the multi-row arrangement. Both measure first, since the strip's depth fixes where
 * tabs start on the right and bottom sides, and then place tabs from FirstTab on. The active tab
 * can be added to PaintOrder last, so that it is painted over its neighbours. PageAtPoint works on
 * the finished result, and nothing is kept between calls.
 */
#include "widgets/themed/EnhTabs.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// Right and bottom edges are outside, so two tabs that share an edge never both claim a point on
// it.
bool contains(const TRect& r, QPoint p)
{
    return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom;
}

// Lets one piece of code serve horizontal and vertical strips: "along" runs in the direction of
// the tabs, "across" through their depth. On a vertical strip rect(10, 0, 80, 20) gives left 0,
// top 10, right 20, bottom 90.
struct Axis {
    bool horizontal;
    int ext(QSize s) const { return horizontal ? s.width() : s.height(); }
    int dep(QSize s) const { return horizontal ? s.height() : s.width(); }
    int end(const TRect& r) const { return horizontal ? r.Right : r.Bottom; }
    TRect rect(int along, int across, int extent, int depth) const
    {
        return horizontal ? TRect{along, across, along + extent, across + depth}
                          : TRect{across, along, across + depth, along + extent};
    }
};

// Page indices once around the list, from start.
std::vector<int> roundOrder(int count, int start)
{
    std::vector<int> order;
    for (int k = 0; k < count; ++k)
        order.push_back((start + k) % count);
    return order;
}

// Where row 0's first tab starts: (along, across).
QPoint startPosition(TEnhTabPosition pos, QSize control, int depth, int rise)
{
    // The rise is left free at the control's outer edge. At the bottom of a control 300 high, with
    // depth 20 and rise 2, the tabs start at 278 and end at 298.
    switch (pos) {
    case etpTop: return {0, rise};
    case etpBottom: return {0, control.height() - depth - rise};
    case etpRight: return {0, control.width() - depth - rise};
    case etpLeft: return {0, rise};
    }
    return {};
}

} // namespace

TRect StripRect(TEnhTabPosition pos, QSize control, QSize strip)
{
    switch (pos) {
    case etpTop: return {0, 0, strip.width(), strip.height()};
    case etpBottom: return {0, control.height() - strip.height(), strip.width(), control.height()};
    case etpRight: return {control.width() - strip.width(), 0, control.width(), strip.height()};
    case etpLeft: return {0, 0, strip.width(), strip.height()};
    }
    return {};
}

int FindNextIndex(int count, int start, bool forward, const std::function<bool(int)>& accept)
{
    if (count <= 0)
        return -1;
    // A start outside the list is replaced so that the first step lands on page 0 going forward,
    // or on the last page going back.
    int i = (start >= 0 && start < count) ? start : (forward ? count - 1 : 0);
    for (int k = 0; k < count; ++k) {
        // Stepping before testing puts start itself last: from 3 of 4 pages, forward tries 0, 1,
        // 2, 3. Adding count - 1 keeps the backward remainder from going negative.
        i = forward ? (i + 1) % count : (i + count - 1) % count;
        if (accept(i))
            return i;
    }
    return -1;
}

int PageAtPoint(const TabLayoutResult& r, int active, QPoint p)
{
    const int n = int(r.Pages.size());
    // The active tab is asked first because its grown rectangle may overlap its neighbours.
    if (active >= 0 && active < n && r.Pages[active].LaidOut && contains(r.Pages[active].TabRect, p))
        return active;
    for (int i = 0; i < n; ++i)
        if (i != active && r.Pages[i].LaidOut && contains(r.Pages[i].TabRect, p))
            return i;
    return -1;
}

namespace {

void grow(const TabLayoutInput& in, bool active, TRect& r)
{
    if (in.GrowTabRect)
        in.GrowTabRect(active, r);
}

void arrangeSingleRow(const TabLayoutInput& in, TabLayoutResult& out, const std::vector<QSize>& sizes)
{
    const int n = int(in.Tabs.size());
    const Axis ax{IsHorizontalStrip(in.Position)};
    int depth = 0, total = 0;
    bool anyShowing = false;
    for (int i = 0; i < n; ++i) {
        if (!in.Tabs[i].Visible)
            continue;
        anyShowing = true;
        depth = std::max(depth, ax.dep(sizes[i]));
        // Just an estimate of the row's full length, with a gap per showing tab and both margins
        // added below: tabs of 50 and 60 with gap 2 and margin 4 give 122.
        total += in.TabGap + ax.ext(sizes[i]);
    }
    const int rise = anyShowing ? in.StripRise : 0;
    out.Strip = ax.horizontal ? QSize(in.Control.width(), depth + rise) : QSize(depth + rise, in.Control.height());
    total += 2 * in.EdgeMargin;
    const int limit = ax.horizontal ? in.Control.width() : in.Control.height();
    const TRect R = StripRect(in.Position, in.Control, out.Strip);

    const int cx = in.ScrollCx, cy = in.ScrollCy;
    if (ax.horizontal) {
        // The buttons sit side by side at the strip's far end, next one outermost: with width 16
        // and a right edge of 200 they cover 168 to 184 and 184 to 200.
        out.PriorButton = {R.Right - 2 * cx, R.Top + 4, R.Right - cx, R.Top + 4 + cy};
        out.NextButton = {R.Right - cx, R.Top + 4, R.Right, R.Top + 4 + cy};
    } else {
        const TRect upper{R.Left + 4, R.Bottom - 2 * cy, R.Left + 4 + cx, R.Bottom - cy};
        const TRect lower{R.Left + 4, R.Bottom - cy, R.Left + 4 + cx, R.Bottom};
        // On a vertical strip they are stacked at the bottom, prior above next on the right side
        // and the other way round on the left.
        out.PriorButton = in.Position == etpRight ? upper : lower;
        out.NextButton = in.Position == etpRight ? lower : upper;
    }
    const int nearEdge = ax.horizontal ? std::min(out.PriorButton.Left, out.NextButton.Left)
                                       : std::min(out.PriorButton.Top, out.NextButton.Top);

    // A negative FirstTab starts at tab 0 and turns scrolling off: neither CanScrollPrior nor
    // CanScrollNext is set for it.
    const int first = std::max(in.FirstTab, 0);
    for (int i = 0; i < first && i < n; ++i)
        if (in.FirstTab >= 0 && in.Tabs[i].Visible)
            out.CanScrollPrior = true;

    const QPoint start = startPosition(in.Position, in.Control, depth, n > 0 ? in.StripRise : 0);
    int pos = start.x();
    const int across = start.y();
    bool placed = false;
    int prevExtent = 0, lastPlaced = -1, ended = -1;
    auto inViewOf = [&](const TRect& r) {
        const int end = ax.end(r);
        const bool scrolling = out.CanScrollPrior || end > limit;
        // Once there is scrolling, the tab must end before the buttons. With limit 200 and buttons
        // from 168, a tab ending at 190 is in view in an unscrolled strip, but not after tabs were
        // scrolled away.
        return scrolling ? end <= nearEdge : end <= limit;
    };
    for (int i = first; i < n; ++i) {
        if (!in.Tabs[i].Visible)
            continue;
        if (pos > limit) {
            ended = i;
            break;
        }
        if (!placed) {
            pos += in.EdgeMargin;
        } else {
            // The step uses the stored size, not the grown rectangle, so growing a tab does not
            // push the next one along.
            pos += prevExtent;
            out.Gaps.push_back({pos, across, depth});
            pos += in.GapAdvance;
        }
        TRect r = ax.rect(pos, across, ax.ext(sizes[i]), depth);
        grow(in, false, r);
        TabLayoutPage& page = out.Pages[i];
        page.TabRect = r;
        page.InView = inViewOf(r);
        // An active tab held back here has still taken its place in the row, so the others do not
        // shift.
        if (i != in.Active || in.DrawsActiveInListPass) {
            out.PaintOrder.push_back({i, r});
            page.LaidOut = true;
        }
        prevExtent = ax.ext(sizes[i]);
        placed = true;
        lastPlaced = i;
    }
    const int closing = ended >= 0 ? ended : lastPlaced;
    if (closing >= 0 && total > limit && ax.end(out.Pages[closing].TabRect) > limit - in.EdgeMargin)
        out.Pages[closing].InView = false;

    // An active tab that shows and lies between first and lastPlaced was placed above, so its
    // rectangle is there to be grown a second time, now as the active one.
    if (in.DrawsActiveLast && in.Active >= first && in.Active <= lastPlaced && in.Tabs[in.Active].Visible) {
        TabLayoutPage& page = out.Pages[in.Active];
        TRect r = page.TabRect;
        grow(in, true, r);
        page.InView = inViewOf(r);
        out.PaintOrder.push_back({in.Active, r});
        page.LaidOut = true;
        page.TabRect = r;
    }

    if (in.FirstTab >= 0)
        for (int i = in.FirstTab; i < n; ++i)
            if (in.Tabs[i].Visible && !out.Pages[i].InView)
                out.CanScrollNext = true;
    // The buttons come and go as a pair: one possible direction keeps both.
    if (!out.CanScrollPrior && !out.CanScrollNext)
        out.PriorButton = out.NextButton = TRect{};
}

// Assigns rows from the stored sizes; a tab that does not fit even as the first of its
// row is narrowed. A forced break comes before marker. Answers the number of rows.
struct RowPass {
    int rows = 0, accumulated = 0, deepest = 0;
};

// Fills rowOf, with -1 for hidden tabs, and may narrow entries of sizes in place. A marker of -1
// forces no break.
RowPass assignRows(const TabLayoutInput& in, std::vector<QSize>& sizes, std::vector<int>& rowOf, int marker)
{
    const int n = int(in.Tabs.size());
    const Axis ax{IsHorizontalStrip(in.Position)};
    const int limit = ax.horizontal ? in.Control.width() : in.Control.height();
    RowPass rp;
    int row = 0, running = 0, rowTabs = 0;
    bool wrapped = false, any = false;
    const int start = std::max(in.FirstTab, 0);
    int prev = -1;
    for (int i : roundOrder(n, start)) {
        // The index drops where the walk passes the list's end. The flag then waits over hidden
        // tabs for the next showing one, so that the first and last tabs of the list never share a
        // row.
        if (prev >= 0 && i < prev)
            wrapped = true;
        prev = i;
        rowOf[i] = -1;
        if (!in.Tabs[i].Visible)
            continue;
        any = true;
        int gap = rowTabs ? in.TabGap : 0;
        // Asking for rowTabs keeps a forced break from leaving an empty row behind. With limit
        // 200, 150 used and a gap of 4, a tab of 45 still fits at 199, while one of 47 starts a
        // new row.
        if (rowTabs > 0 && (wrapped || running + ax.ext(sizes[i]) + gap > limit || i == marker)) {
            rp.accumulated += in.RowGap + rp.deepest;
            ++row;
            running = in.EdgeMargin;
            rowTabs = 0;
            gap = 0;
        }
        wrapped = false;
        if (running + ax.ext(sizes[i]) > limit) {
            // Room for both margins is left: limit 200 and margin 4 give 192.
            const int narrowed = limit - 2 * in.EdgeMargin;
            ax.horizontal ? sizes[i].setWidth(narrowed) : sizes[i].setHeight(narrowed);
        }
        rp.deepest = std::max(rp.deepest, ax.dep(sizes[i]));
        running += ax.ext(sizes[i]) + gap;
        ++rowTabs;
        rowOf[i] = row;
    }
    rp.rows = any ? row + 1 : 0;
    return rp;
}

void stretchRows(const TabLayoutInput& in, std::vector<QSize>& sizes, const std::vector<int>& rowOf, int rows)
{
    const Axis ax{IsHorizontalStrip(in.Position)};
    const int limit = ax.horizontal ? in.Control.width() : in.Control.height();
    const int n = int(in.Tabs.size());
    for (int row = 0; row < rows; ++row) {
        std::vector<int> members;
        int total = 0;
        for (int i = 0; i < n; ++i)
            if (in.Tabs[i].Visible && rowOf[i] == row) {
                total += ax.ext(sizes[i]) + (members.empty() ? 0 : in.TabGap);
                members.push_back(i);
            }
        if (members.empty() || total <= 0)
            continue;
        // The factor brings the row to the limit less both margins, widening or shrinking as
        // needed. With limit 104, margin 4 and no gap, tabs of 31 and 33 are scaled by 1.5 to 46.5
        // and 49.5.
        const double k = double(limit - 2 * in.EdgeMargin) / double(total);
        double fractions = 0;
        for (int i : members) {
            const double scaled = k * ax.ext(sizes[i]);
            const int whole = int(std::trunc(scaled));
            fractions += scaled - std::trunc(scaled);
            ax.horizontal ? sizes[i].setWidth(whole) : sizes[i].setHeight(whole);
        }
        // The cut-off fractions are gathered and go to the row's last tab: 46 and 49 lost 1
        // together, so the last becomes 50 and the row fills its 96.
        if (fractions > 0) {
            QSize& last = sizes[members.back()];
            const int extra = int(std::trunc(fractions));
            ax.horizontal ? last.setWidth(last.width() + extra) : last.setHeight(last.height() + extra);
        }
    }
}

void arrangeRows(const TabLayoutInput& in, TabLayoutResult& out, std::vector<QSize>& sizes)
{
    const int n = int(in.Tabs.size());
    const Axis ax{IsHorizontalStrip(in.Position)};
    std::vector<int> rowOf(n, -1);
    const RowPass rp = assignRows(in, sizes, rowOf, -1);
    // The last row's depth is not in accumulated yet. Three rows of depth 20 with gap 2 give 44 +
    // 20, plus the rise.
    const int depth = rp.accumulated + (rp.rows ? in.StripRise : 0) + rp.deepest;
    out.Strip = ax.horizontal ? QSize(in.Control.width(), depth) : QSize(depth, in.Control.height());
    out.RowCount = rp.rows;

    if (n > 0 && !in.RaggedRight && rp.rows > 1) {
        const int N = rp.rows;
        int a = 0, b = 0, lastOfB = -1;
        for (int i = 0; i < n; ++i) {
            if (!in.Tabs[i].Visible)
                continue;
            if (rowOf[i] == N - 1)
                ++a;
            if (rowOf[i] == N - 2) {
                ++b;
                lastOfB = i;
            }
        }
        // Evens out a short last row by moving one tab into it: rows of 5 and 1 become 4 and 2,
        // while 3 and 2 stay.
        if (a < b - 1) {
            std::vector<QSize> trial = sizes;
            // If the forced break costs an extra row it is given up. The second call is needed
            // because the first has already overwritten rowOf, and the strip was sized for N rows.
            if (assignRows(in, trial, rowOf, lastOfB).rows > N)
                assignRows(in, trial, rowOf, -1);
            sizes = trial;
        }
    }
    // Has to follow the final row assignment, since the factors depend on which tabs share a row.
    if (n > 0 && !in.RaggedRight)
        stretchRows(in, sizes, rowOf, rp.rows);

    const int D = rp.deepest;
    const QPoint start = startPosition(in.Position, in.Control, D, n > 0 ? in.StripRise : 0);
    // Rows move away from the control's edge, so the sign turns on the right and bottom. With
    // depth 20, gap 2 and no rise, rows start at 0, 22, 44 on top, and at 280, 258 at the bottom
    // of a height of 300.
    const int rowStep = (in.Position == etpTop || in.Position == etpLeft) ? D + in.RowGap : -(D + in.RowGap);
    int across = start.y(), pos = start.x(), current = -1, prevExtent = 0;
    for (int i : roundOrder(n, std::max(in.FirstTab, 0))) {
        if (!in.Tabs[i].Visible || rowOf[i] < 0)
            continue;
        if (rowOf[i] != current) {
            if (current != -1)
                across += rowStep;
            pos = start.x() + in.EdgeMargin;
            current = rowOf[i];
        } else {
            pos += prevExtent;
            out.Gaps.push_back({pos, across, D});
            pos += in.GapAdvance;
        }
        TRect r = ax.rect(pos, across, ax.ext(sizes[i]), D);
        grow(in, false, r);
        TabLayoutPage& page = out.Pages[i];
        page.TabRect = r;
        // Rows are not scrolled, so a placed tab counts as in view.
        page.InView = true;
        page.Row = rowOf[i];
        if (i != in.Active || in.DrawsActiveInListPass) {
            out.PaintOrder.push_back({i, r});
            page.LaidOut = true;
        }
        prevExtent = ax.ext(sizes[i]);
    }
    if (in.DrawsActiveLast && in.Active >= 0 && in.Active < n && in.Tabs[in.Active].Visible
        && rowOf[in.Active] >= 0) {
        TRect r = out.Pages[in.Active].TabRect;
        grow(in, true, r);
        out.PaintOrder.push_back({in.Active, r});
        out.Pages[in.Active].LaidOut = true;
    }
}

} // namespace

TabLayoutResult ArrangeTabs(const TabLayoutInput& in)
{
    TabLayoutResult out;
    out.Pages.resize(in.Tabs.size());
    if (!in.ShowTabs)
        return out;
    // A working copy, because the multi-row arrangement narrows and stretches sizes while the
    // input stays as given.
    std::vector<QSize> sizes;
    for (const TabLayoutItem& t : in.Tabs)
        sizes.push_back(t.Size);
    if (in.Multiline)
        arrangeRows(in, out, sizes);
    else
        arrangeSingleRow(in, out, sizes);
    return out;
}

} // namespace orv
