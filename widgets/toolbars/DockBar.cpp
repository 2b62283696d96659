/*
 * Lays out tool bars on a dock along one edge of a form and paints the dock behind them. A bar
 * joins or leaves through ChangeMembership, which hands on to UpdateVisibleBars; any real change
 * there ends in ArrangeToolbars, the one place that numbers rows, places bars and sets the dock's
 * thickness. Member bars include hidden ones, which keep their row numbers, while only visible
 * bars take up space. The setters store a value and then either arrange again or, for colour and
 * picture, drop the cached tile and repaint. SuspendArrange and ResumeArrange bracket several
 * changes so that they cost one layout.
 */
#include "widgets/toolbars/DockBar.h"

#include "platform/ClassicDraw.h"
#include "widgets/toolbars/PopupActionBarEx.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>

namespace orv {

// A null dock is accepted and gives doNoOrient, so callers may pass the dock of a bar that has
// none.
TDockOrientation DockOrientation(const TToolDock* dock)
{
    if (!dock)
        return doNoOrient;
    return dock->IsVertical() ? doVertical : doHorizontal;
}

// Climbs from the control itself up to the first window that is not a tool window. A floating tool
// window counts as a window, so the climb hops over it to its parent; one without a parent gives
// nullptr, as does a null control or a chain that never reaches a window.
QWidget* ToolWindowParentForm(const QWidget* control)
{
    const QWidget* w = control;
    while (w) {
        if (w->isWindow()) {
            // A floating tool window is a window of its own over its form.
            if (dynamic_cast<const TCustomToolWindow*>(w)) {
                if (!w->parentWidget())
                    return nullptr;
                w = w->parentWidget();
                continue;
            }
            return const_cast<QWidget*>(w);
        }
        w = w->parentWidget();
    }
    return nullptr;
}

// Same search as ToolWindowParentForm, but a missing form raises EInvalidOperation, so the result
// is never null. The message carries the control's object name, or an empty one for a null
// control.
QWidget* ToolWindowParentFormRaise(const QWidget* control)
{
    QWidget* form = ToolWindowParentForm(control);
    if (!form)
        throw EInvalidOperation(QStringLiteral("Control '%1' has no parent window").arg(control ? control->objectName() : QString()));
    return form;
}

// Gives the dock position of the nearest tool window at or above the control. The value 4 stands
// for every other case: the tool window is not docked, or the climb reaches a window or runs out
// of parents without meeting one.
int ToolWindowDockPositionOf(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (auto tw = dynamic_cast<const TCustomToolWindow*>(w))
            return tw->DockedTo() ? int(tw->DockedTo()->Position()) : 4;
        if (w->isWindow())
            break;
    }
    return 4;
}

// ---------------------------------------------------------------------------------------

TToolDock::TToolDock(QWidget* parent, TDockPosition position)
    : QWidget(nullptr), position_(position), color_(clBtnFace())
{
    // The widget is created without a parent and attached only after the check, so a refused
    // parent never gets the dock as a child.
    checkParent(parent);
    setParent(parent);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setSizePolicy(IsVertical() ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred)
                               : QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    setThickness(0);
}

TToolDock::~TToolDock()
{
    // The bars that still count on this dock forget it; the docked ones go with it.
    const auto members = memberBars_;
    // Child widgets are deleted by the QWidget base destructor, after this class's fields are
    // gone, so their pointers to the dock have to be cleared here. Members may also sit elsewhere,
    // for example floating, and are reached through the member list instead.
    for (QObject* o : children())
        if (auto bar = dynamic_cast<TCustomToolWindow*>(o); bar && bar->dockedTo_ == this)
            bar->dockedTo_ = nullptr;
    for (TCustomToolWindow* bar : members) {
        if (bar->lastDock_ == this)
            bar->lastDock_ = nullptr;
        if (bar->defaultDock_ == this)
            bar->defaultDock_ = nullptr;
    }
    memberBars_.clear();
    visibleBars_.clear();
}

// Climbs to the enclosing window and raises EInvalidOperation if a dock or tool window lies on the
// way. The window itself is tested before the loop stops, so a floating tool window is refused
// too. A null parent passes.
void TToolDock::checkParent(QWidget* parent) const
{
    for (QWidget* w = parent; w; w = w->parentWidget()) {
        if (dynamic_cast<TToolDock*>(w) || dynamic_cast<TCustomToolWindow*>(w))
            throw EInvalidOperation(QStringLiteral("A TToolDock control cannot be placed inside a tool window or another TToolDock"));
        if (w->isWindow())
            break;
    }
}

void TToolDock::SetParent(QWidget* parent)
{
    checkParent(parent);
    setParent(parent);
}

// Setting the current position again does nothing and never raises. A real change is refused while
// the dock has child widgets, hidden ones included.
void TToolDock::SetPosition(TDockPosition p)
{
    if (p == position_)
        return;
    for (QObject* o : children())
        if (o->isWidgetType())
            throw EInvalidOperation(QStringLiteral("Cannot change Position of a TToolDock if it already contains controls"));
    position_ = p;
    setSizePolicy(IsVertical() ? QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred)
                               : QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
    ArrangeToolbars();
}

void TToolDock::SetAllowDrag(bool v)
{
    if (v == allowDrag_)
        return;
    allowDrag_ = v;
    // The drag handle of every bar on the dock appears or goes.
    for (QObject* o : children())
        if (auto bar = dynamic_cast<TCustomToolWindow*>(o)) {
            // The bars are measured and arranged first, since ArrangeToolbars below works from
            // their current lengths and thickness.
            bar->calcNonClientSize();
            bar->ArrangeControls();
            bar->update();
        }
    ArrangeToolbars();
}

void TToolDock::SetBoundLines(TDockBoundLines v)
{
    if (v == boundLines_)
        return;
    boundLines_ = v;
    ArrangeToolbars();
    update();
}

void TToolDock::SetColor(const QColor& c)
{
    color_ = c;
    backgroundChanged();
}

void TToolDock::SetBackground(const QImage& picture)
{
    background_ = picture;
    backgroundChanged();
}

void TToolDock::SetBackgroundOnToolbars(bool v)
{
    if (v == backgroundOnToolbars_)
        return;
    backgroundOnToolbars_ = v;
    backgroundChanged();
}

void TToolDock::SetBackgroundTransparent(bool v)
{
    if (v == backgroundTransparent_)
        return;
    backgroundTransparent_ = v;
    backgroundChanged();
}

// The cached tile has the dock's colour painted into it, so it must go whenever the picture or the
// colour changes; tileImage builds it again at the next paint.
void TToolDock::backgroundChanged()
{
    transparentCache_ = QImage();
    update();
    for (TCustomToolWindow* bar : visibleBars_)
        bar->update();
}

// Gives the picture as it is, or a cached copy with the see-through colour replaced. The copy
// reads a pixel of the picture, so the picture must not be null; DrawBackground checks that before
// calling.
const QImage& TToolDock::tileImage() const
{
    if (!backgroundTransparent_)
        return background_;
    if (transparentCache_.isNull()) {
        // The picture's bottom-left colour is the see-through one: it shows the dock's colour.
        QImage img = background_.convertToFormat(QImage::Format_RGB32);
        const QRgb key = img.pixel(0, img.height() - 1);
        const QRgb fill = color_.rgb();
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFFu) == (key & 0xFFFFFFu))
                    line[x] = fill;
        }
        transparentCache_ = img;
    }
    return transparentCache_;
}

// Tiles the picture over clipRect, leaving out the excluded rectangle. The painter's existing clip
// is only narrowed, and is restored at the end. tileOrigin is where the pattern is anchored, in
// the painter's coordinates, and may lie outside the clip.
void TToolDock::DrawBackground(QPainter& p, const QRect& clipRect, QPoint tileOrigin, const QRect& excluded) const
{
    if (background_.isNull() || clipRect.isEmpty())
        return;
    const QImage& tile = tileImage();
    const int w = tile.width(), h = tile.height();
    p.save();
    QRegion clip(clipRect);
    if (!excluded.isEmpty())
        clip -= excluded;
    p.setClipRegion(clip, Qt::IntersectClip);
    // The first tile is the one that covers the clip's top-left corner.
    const auto floorStep = [](int v, int step) { return v >= 0 ? v / step * step : -((-v + step - 1) / step) * step; };
    // Rounding goes down for negative distances too, otherwise a strip at the left would stay
    // bare. With tiles 16 wide, an origin of 10 and a clip starting at 5, the distance -5 becomes
    // -16 and the first tile starts at -6, covering -6 to 9.
    const int x0 = tileOrigin.x() + floorStep(clipRect.left() - tileOrigin.x(), w);
    const int y0 = tileOrigin.y() + floorStep(clipRect.top() - tileOrigin.y(), h);
    for (int y = y0; y <= clipRect.bottom(); y += h)
        for (int x = x0; x <= clipRect.right(); x += w)
            p.drawImage(x, y, tile);
    p.restore();
}

void TToolDock::SetFixAlign(bool v)
{
    if (v == fixAlign_)
        return;
    fixAlign_ = v;
    ArrangeToolbars();
}

void TToolDock::SetLimitToOneRow(bool v)
{
    if (v == limitToOneRow_)
        return;
    limitToOneRow_ = v;
    ArrangeToolbars();
}

// The margins that the bound lines take: one pixel for each side whose line is switched on,
// whether or not the lines are being painted.
QMargins TToolDock::NonClient() const
{
    return QMargins((boundLines_ & blLeft) ? 1 : 0, (boundLines_ & blTop) ? 1 : 0,
                    (boundLines_ & blRight) ? 1 : 0, (boundLines_ & blBottom) ? 1 : 0);
}

int TToolDock::ClientLength() const
{
    const QMargins m = NonClient();
    const int len = IsVertical() ? height() - m.top() - m.bottom() : width() - m.left() - m.right();
    return std::max(0, len);
}

// Only the thickness is fixed; the length is given as 0 and left to the parent's layout.
QSize TToolDock::sizeHint() const
{
    return IsVertical() ? QSize(thickness_, 0) : QSize(0, thickness_);
}

void TToolDock::SuspendArrange() { ++suspend_; }

void TToolDock::ResumeArrange()
{
    // Calls nest, and only the last one arranges, and only if a layout was asked for meanwhile. A
    // surplus call is ignored instead of driving the counter below zero.
    if (suspend_ > 0 && --suspend_ == 0 && arrangeNeeded_)
        ArrangeToolbars();
}

bool TToolDock::HasVisibleBars() const { return !visibleBars_.isEmpty(); }

// Hidden members count as well. Without members the result is -1, which makes the row count in
// ArrangeToolbars 0.
int TToolDock::highestRow() const
{
    int h = -1;
    for (auto bar : memberBars_)
        h = std::max(h, bar->dockRow_);
    return h;
}

void TToolDock::compactRows()
{
    // Rows in use become 0, 1, 2... in their order. Done by ranking rather than by closing
    // one gap at a time, so that an absurd row number (set in code or stored) costs nothing
    // and a negative one cannot index outside the row table.
    std::vector<int> used;
    for (auto bar : memberBars_)
        used.push_back(bar->dockRow_);
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    // Each row number is replaced by its index in the sorted list of distinct rows: bars in rows
    // -3, 2, 7 and 7 end up in 0, 1, 2 and 2, so bars that shared a row still do.
    for (auto bar : memberBars_)
        bar->dockRow_ = int(std::lower_bound(used.begin(), used.end(), bar->dockRow_) - used.begin());
}

// Orders both lists by row, then by position. The passes in ArrangeToolbars rely on this order to
// meet the bars of a row from its start to its end.
void TToolDock::sortBars()
{
    auto less = [](const TCustomToolWindow* a, const TCustomToolWindow* b) {
        if (a->dockRow_ != b->dockRow_)
            return a->dockRow_ < b->dockRow_;
        return a->dockPos_ < b->dockPos_;
    };
    // Equal places keep their order, so a layout never shuffles bars for nothing.
    std::stable_sort(memberBars_.begin(), memberBars_.end(), less);
    std::stable_sort(visibleBars_.begin(), visibleBars_.end(), less);
}

// Frees the given row by moving it and all later rows down by one. The gap lasts only if a bar is
// put there before the next layout, because compactRows closes rows without members.
void TToolDock::InsertRow(int row)
{
    for (auto bar : memberBars_)
        if (bar->dockRow_ >= row)
            ++bar->dockRow_;
}

int TToolDock::CountOthersInRow(int row, const TCustomToolWindow* bar) const
{
    int n = 0;
    for (auto b : memberBars_)
        if (b != bar && b->dockRow_ == row)
            ++n;
    return n;
}

// Uses the thickness from the last layout where the row has one. For a row that is new or has no
// visible bars, it falls back to what the given bar would need, or 0 without a bar.
int TToolDock::RowThicknessOf(int row, const TCustomToolWindow* bar) const
{
    if (row >= 0 && row < int(rowThickness_.size()) && rowThickness_[size_t(row)] > 0)
        return rowThickness_[size_t(row)];
    return bar ? bar->MeasureThickness(DockOrientation(this)) : 0;
}

// With a single row 22 thick, the row spans 0 to 25: offsets below 5 give a new row 0, 5 to 20
// give row 0 itself, and 21 to 30 a new row 1.
TToolDock::RowHit TToolDock::RowAtPosition(int offset) const
{
    // Each row owns its span less 5 pixels at either end; those bands, and anything past
    // the last row, mean a new row.
    int b = 0;
    const int rows = int(rowThickness_.size());
    for (int r = 0; r < rows; ++r) {
        const int t = rowThickness_[size_t(r)];
        // A thickness of 0 marks a row with only hidden members. It takes no space on screen but
        // keeps its number, so the rows after it are still reported correctly.
        if (t == 0)
            continue;
        const int c = b + t + 4;
        if (offset < b + 5)
            return {r, true};
        if (offset < c - 5)
            return {r, false};
        b = c;
    }
    if (offset < b + 5)
        return {rows, true};
    return {rows, false};
}

// The member list is changed first, because UpdateVisibleBars shows only bars it finds there.
// Adding a bar twice leaves one entry, and removal takes the bar off the visible list whatever its
// state.
void TToolDock::ChangeMembership(TCustomToolWindow* bar, bool add)
{
    if (add) {
        if (!memberBars_.contains(bar))
            memberBars_.append(bar);
    } else {
        memberBars_.removeAll(bar);
    }
    UpdateVisibleBars(bar, !add);
}

// A bar is listed as visible only while it is a child of this dock, shown and a member. If that
// state has not changed, there is neither a layout nor a notification. The handler runs after
// ArrangeToolbars, though under SuspendArrange the layout itself is still to come.
void TToolDock::UpdateVisibleBars(TCustomToolWindow* bar, bool forceRemove)
{
    const bool shown = !forceRemove && bar->parentWidget() == this && bar->Visible() && memberBars_.contains(bar);
    const bool listed = visibleBars_.contains(bar);
    if (shown == listed)
        return;
    if (shown)
        visibleBars_.append(bar);
    else
        visibleBars_.removeAll(bar);
    ArrangeToolbars();
    if (OnInsertRemoveBar)
        OnInsertRemoveBar(this, shown, bar);
}

void TToolDock::setThickness(int t)
{
    thickness_ = t;
    // While the flag is set, resizeEvent does not start another layout in answer to this size
    // change.
    settingThickness_ = true;
    if (IsVertical()) {
        const int oldRight = x() + width();
        setFixedWidth(t);
        // Resizing keeps the left or top edge in place, so a right or bottom dock is moved back to
        // keep its outer edge where it was: a right dock at x 500 that grows from 26 to 52 moves
        // to 474.
        if (position_ == dpRight && x() + width() != oldRight)
            move(oldRight - t, y());
    } else {
        const int oldBottom = y() + height();
        setFixedHeight(t);
        if (position_ == dpBottom && y() + height() != oldBottom)
            move(x(), oldBottom - t);
    }
    settingThickness_ = false;
    updateGeometry();
}

// Works in passes: number the rows, give FullSize bars their own, measure thickness, settle
// positions, fit them to the length, then place the bars. With clipPositions the fitted positions
// also replace the stored ones; that request is remembered if the layout is postponed.
void TToolDock::ArrangeToolbars(bool clipPositions)
{
    if (clipPositions)
        clipPositions_ = true;
    if (suspend_ > 0) {
        arrangeNeeded_ = true;
        return;
    }
    // Keeps the layout from entering itself: calls made by bars or events during the work only set
    // arrangeNeeded_, which is cleared at the end.
    ++suspend_;
    ++arrangeCount_;
    const bool clip = clipPositions_;
    const bool vertical = IsVertical();
    const TDockOrientation orient = DockOrientation(this);
    const QMargins nc = NonClient();
    const int ncAcross = vertical ? nc.left() + nc.right() : nc.top() + nc.bottom();

    if (!HasVisibleBars()) {
        rowThickness_.clear();
        if (limitToOneRow_)
            for (auto bar : memberBars_)
                bar->dockRow_ = 0;
        compactRows();
        // An empty dock shrinks to its bound lines, plus one pixel when fixAlign_ is set.
        setThickness((fixAlign_ ? 1 : 0) + ncAcross);
    } else {
        const int clientLen = ClientLength();
        if (limitToOneRow_)
            for (auto bar : memberBars_)
                bar->dockRow_ = 0;
        compactRows();
        sortBars();

        // A FullSize bar has its row to itself: the others move down a row.
        for (int r = 0; r <= highestRow(); ++r) {
            for (int i = 0; i < memberBars_.size(); ++i) {
                TCustomToolWindow* bar = memberBars_[i];
                if (bar->dockRow_ != r || !bar->fullSize_)
                    continue;
                if (CountOthersInRow(r, bar) == 0)
                    continue;
                // With a FullSize bar and bar A in row 0 and B in row 1, A moves to row 1 and B to
                // row 2. A second FullSize bar in the same row moves down as well and is dealt
                // with when the loop reaches its new row, which is why highestRow is asked again
                // on each turn.
                for (auto other : memberBars_)
                    if (other != bar && other->dockRow_ >= r)
                        ++other->dockRow_;
            }
        }
        sortBars();

        const int rows = highestRow() + 1;
        rowThickness_.assign(size_t(std::max(rows, 0)), 0);
        for (auto bar : visibleBars_) {
            int& t = rowThickness_[size_t(bar->dockRow_)];
            // A row is as thick as its thickest visible bar and at least 8, so 0 remains free to
            // mean a row without visible bars.
            t = std::max({t, 8, bar->MeasureThickness(orient)});
        }

        auto lengthOf = [&](const TCustomToolWindow* bar) { return vertical ? bar->height() : bar->width(); };

        // Positions: bars keep their places unless they would overlap the one before.
        std::vector<int> p(size_t(visibleBars_.size()));
        for (int r = 0; r < rows; ++r) {
            int e = 0;
            for (int i = 0; i < visibleBars_.size(); ++i) {
                TCustomToolWindow* bar = visibleBars_[i];
                if (bar->dockRow_ != r)
                    continue;
                if (bar->fullSize_) {
                    bar->dockPos_ = 0;
                } else {
                    // Far-out positions are kept within reach so the sums below cannot overflow.
                    constexpr int kFar = 1 << 24;
                    // Bars 100 long stored at 0 and 50 overlap, so the second moves to 100. This
                    // correction is written back to the bar, unlike the fitting below.
                    bar->dockPos_ = std::max(std::clamp(bar->dockPos_, -kFar, kFar), e);
                    e = bar->dockPos_ + lengthOf(bar);
                }
                p[size_t(i)] = bar->dockPos_;
            }
        }
        // Fit: push bars back from the far end, then make sure none starts before 0 or
        // overlaps its neighbour.
        for (int r = 0; r < rows; ++r) {
            // In a length of 300, bars 100 long at 150 and 250 are pushed back to 100 and 200.
            // Their stored positions stay 150 and 250 unless clip is set, so they return when the
            // dock grows again.
            int f = clientLen;
            for (int i = int(visibleBars_.size()) - 1; i >= 0; --i) {
                TCustomToolWindow* bar = visibleBars_[i];
                if (bar->dockRow_ != r || bar->fullSize_)
                    continue;
                f -= lengthOf(bar);
                p[size_t(i)] = std::min(p[size_t(i)], f);
                f = p[size_t(i)];
            }
            // The push back can take positions below 0 when the bars are longer than the row. This
            // second pass starts again from 0, and the last bars then run past the far end.
            int g = 0;
            for (int i = 0; i < visibleBars_.size(); ++i) {
                TCustomToolWindow* bar = visibleBars_[i];
                if (bar->dockRow_ != r || bar->fullSize_)
                    continue;
                p[size_t(i)] = std::max(p[size_t(i)], g);
                g = p[size_t(i)] + lengthOf(bar);
                if (clip)
                    bar->dockPos_ = p[size_t(i)];
            }
        }

        // Placement: rows stacked from the top (left) of the client area.
        int offset = 0;
        for (int r = 0; r < rows; ++r) {
            const int t = rowThickness_[size_t(r)];
            if (t == 0)
                continue;
            for (int i = 0; i < visibleBars_.size(); ++i) {
                TCustomToolWindow* bar = visibleBars_[i];
                if (bar->dockRow_ != r)
                    continue;
                const int along = bar->fullSize_ ? clientLen : lengthOf(bar);
                // Each row is 4 pixels deeper than its thickness, the same step that RowAtPosition
                // uses, so both must change together.
                QRect g = vertical ? QRect(nc.left() + offset, nc.top() + p[size_t(i)], t + 4, along)
                                   : QRect(nc.left() + p[size_t(i)], nc.top() + offset, along, t + 4);
                const QSize oldSize = bar->size();
                ++bar->updatingBounds_;
                bar->setGeometry(g);
                --bar->updatingBounds_;
                // Children are centred on the row: a new row thickness moves them.
                if (oldSize != g.size() || bar->fullSize_) {
                    // A bar whose own arranging is suspended is only marked, and its children are
                    // left alone for now.
                    if (bar->arrangeSuspend_ > 0)
                        bar->arrangeNeeded_ = true;
                    else
                        bar->LayoutChildren(true, orient, this);
                }
            }
            offset += t + 4;
        }
        setThickness(offset + ncAcross);
    }
    // Recorded after the thickness is set, so that resizeEvent can tell a change of length from
    // the dock's own change of thickness.
    lastLength_ = IsVertical() ? height() : width();
    --suspend_;
    arrangeNeeded_ = false;
    clipPositions_ = false;
    update();
}

void TToolDock::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int len = IsVertical() ? height() : width();
    // Only a new length can alter how the bars fit; a change across the dock needs no layout.
    // OnResize is called in either case.
    if (!settingThickness_ && len != lastLength_)
        ArrangeToolbars();
    if (OnResize)
        OnResize(this);
}

void TToolDock::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // The pattern is anchored to the parent: a moved dock and its bars paint it anew.
    if (!background_.isNull())
        backgroundChanged();
}

void TToolDock::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::PaletteChange && backgroundTransparent_)
        backgroundChanged();
}

void TToolDock::contextMenuEvent(QContextMenuEvent* e)
{
    // Without a menu of its own the dock leaves the event to QWidget, which ignores it so that the
    // parent can answer.
    if (!popupMenu_) {
        QWidget::contextMenuEvent(e);
        return;
    }
    e->accept();
    ShowPopupMenu(popupMenu_, e->globalPos());
}

void TToolDock::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color_);
    // The tiles start at the parent's origin, so neighbouring docks continue the pattern.
    if (!background_.isNull())
        DrawBackground(p, rect().marginsRemoved(NonClient()), -pos());
    // The lines are drawn last, over the colour, and only while a bar is visible. Shadow at the
    // top and left with highlight at the bottom and right makes the dock look sunken.
    if (boundLines_ && HasVisibleBars()) {
        const int r = width() - 1, b = height() - 1;
        if (boundLines_ & blTop)
            p.fillRect(QRect(0, 0, width(), 1), clBtnShadow());
        if (boundLines_ & blLeft)
            p.fillRect(QRect(0, 0, 1, height()), clBtnShadow());
        if (boundLines_ & blBottom)
            p.fillRect(QRect(0, b, width(), 1), clBtnHighlight());
        if (boundLines_ & blRight)
            p.fillRect(QRect(r, 0, 1, height()), clBtnHighlight());
    }
}

} // namespace orv
