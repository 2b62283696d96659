/*
 * Arranges a toolbar's child controls in lines and works out the shapes it can take while
 * floating. Child events keep childOrder_ current and call ArrangeControls(); LayoutChildren()
 * reads that order, either placing the controls or only measuring. A separator closes a group of
 * controls, and where a floating line breaks between groups it gives way to a line painted across
 * the bar. For a frame drag SizingStart() must come first to collect the shapes, SizingStep() then
 * picks one for the cursor, and SizingEnd() keeps or drops its wrap width.
 */
#include "widgets/toolbars/DockBarTlbr.h"

#include "platform/ClassicDraw.h"
#include "platform/SettingsStore.h"
#include "widgets/toolbars/ToolWindowLayout.h"
#include "widgets/toolbars/ToolbarItem.h"

#include <QChildEvent>
#include <QCursor>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace orv {

// A child that was never shown reports isHidden() too, but without the explicit flag; counting it
// as shown gives a new control its place before it first appears.
bool ToolbarChildShown(const QWidget* w)
{
    return !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// ---- Separator -------------------------------------------------------------------------

TToolbarSep::TToolbarSep(QWidget* parent)
    : QWidget(nullptr)
{
    checkParent(parent);
    setAttribute(Qt::WA_TransparentForMouseEvents); // presses reach the toolbar: separators drag it
    resize(sizeHorz_, 8);
    if (parent)
        setParent(parent);
}

void TToolbarSep::checkParent(QWidget* parent)
{
    if (parent && !dynamic_cast<TCustomToolbar*>(parent))
        throw EInvalidOperation(QStringLiteral("TToolbarSep can only be placed on a TToolbar"));
}

void TToolbarSep::SetParent(QWidget* parent)
{
    checkParent(parent);
    setParent(parent);
}

void TToolbarSep::rearrangeToolbar()
{
    if (auto tb = dynamic_cast<TCustomToolbar*>(parentWidget()))
        tb->ArrangeControls();
}

void TToolbarSep::SetBlank(bool v)
{
    blank_ = v;
    update();
}

void TToolbarSep::SetSizeHorz(int v)
{
    sizeHorz_ = v;
    rearrangeToolbar();
}

void TToolbarSep::SetSizeVert(int v)
{
    sizeVert_ = v;
    rearrangeToolbar();
}

void TToolbarSep::paintEvent(QPaintEvent*)
{
    if (blank_)
        return;
    QPainter p(this);
    auto tb = dynamic_cast<TCustomToolbar*>(parentWidget());
    const bool vertical = tb && tb->DockedTo() && tb->DockedTo()->IsVertical();
    // The groove is two pixels, dark then light, and lies across the bar on a vertical dock. At
    // the default size of 6 they fall on 6 / 2 - 1 = 2 and 3.
    if (vertical) {
        const int y = height() / 2 - 1;
        p.fillRect(QRect(0, y, width(), 1), clBtnShadow());
        p.fillRect(QRect(0, y + 1, width(), 1), clBtnHighlight());
    } else {
        const int x = width() / 2 - 1;
        p.fillRect(QRect(x, 0, 1, height()), clBtnShadow());
        p.fillRect(QRect(x + 1, 0, 1, height()), clBtnHighlight());
    }
}

// ---- Toolbar -------------------------------------------------------------------------------

TCustomToolbar::TCustomToolbar() = default;

TCustomToolbar::~TCustomToolbar()
{
    // The base destructors delete the remaining children later, when this class's members are
    // gone, so their last events must no longer come through this filter.
    for (const auto& w : childOrder_)
        if (w)
            w->removeEventFilter(this);
    childOrder_.clear();
}

void TCustomToolbar::SetFloatRightX(int v)
{
    if (v == floatRightX_)
        return;
    floatRightX_ = v;
    if (Floating())
        ArrangeControls();
}

bool TCustomToolbar::ChildPassesPress(QWidget* child) const { return dynamic_cast<TToolbarSep*>(child) != nullptr; }

void TCustomToolbar::childAdded(QWidget* w)
{
    childOrder_.removeAll(QPointer<QWidget>(w));
    childOrder_.append(w);
    w->installEventFilter(this);
    // The child is still being constructed: lay out once it is complete. While arranging is
    // suspended (controls being added in a batch) the resume does it.
    if (IsArrangeSuspended()) {
        ArrangeControls();
    } else if (!arrangeQueued_) {
        // The flag folds several additions into one queued pass. Passing this as context makes Qt
        // drop the call if the toolbar is destroyed first.
        arrangeQueued_ = true;
        QMetaObject::invokeMethod(this, [this] {
            arrangeQueued_ = false;
            ArrangeControls();
        }, Qt::QueuedConnection);
    }
}

void TCustomToolbar::childRemoved(QObject* o)
{
    // A child under destruction may already read as null through its QPointer, so null entries are
    // dropped along with the match. Going backwards keeps the remaining indexes valid.
    for (int i = childOrder_.size() - 1; i >= 0; --i)
        if (childOrder_[i].data() == o || !childOrder_[i])
            childOrder_.removeAt(i);
    o->removeEventFilter(this);
    if (!Destroying())
        ArrangeControls();
}

bool TCustomToolbar::event(QEvent* e)
{
    if (e->type() == QEvent::ChildAdded) {
        auto ce = static_cast<QChildEvent*>(e);
        if (ce->child()->isWidgetType() && !static_cast<QWidget*>(ce->child())->isWindow())
            childAdded(static_cast<QWidget*>(ce->child()));
    } else if (e->type() == QEvent::ChildRemoved) {
        childRemoved(static_cast<QChildEvent*>(e)->child());
    }
    return TCustomToolWindow::event(e);
}

bool TCustomToolbar::eventFilter(QObject* watched, QEvent* e)
{
    // LayoutChildren() shows and resizes children itself; without the layingOut_ test those events
    // would start another layout inside the running one. A separator's resize is ignored, as its
    // length comes from SizeHorz() or SizeVert().
    if (!layingOut_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == this) {
        switch (e->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            ArrangeControls();
            break;
        case QEvent::Resize:
            if (!dynamic_cast<TToolbarSep*>(watched))
                ArrangeControls();
            break;
        default:
            break;
        }
    }
    return TCustomToolWindow::eventFilter(watched, e);
}

void TCustomToolbar::SortChildOrderByPosition()
{
    for (int i = childOrder_.size() - 1; i >= 0; --i)
        if (!childOrder_[i] || childOrder_[i]->parentWidget() != this)
            childOrder_.removeAt(i);
    const bool vertical = DockedTo() && DockedTo()->IsVertical();
    std::stable_sort(childOrder_.begin(), childOrder_.end(), [vertical](const QPointer<QWidget>& a, const QPointer<QWidget>& b) {
        return vertical ? a->y() < b->y() : a->x() < b->x();
    });
    ArrangeControls();
}

QList<QWidget*> TCustomToolbar::shownChildren() const
{
    QList<QWidget*> out;
    for (const auto& w : childOrder_)
        if (w && w->parentWidget() == this && ToolbarChildShown(w))
            out << w.data();
    return out;
}

// Cuts the shown children after each separator, so A, B, separator, C gives {A, B, separator} and
// {C}. The sums leave out the separator's length, so a group can still fit on a line where its
// separator would not.
QList<TCustomToolbar::Group> TCustomToolbar::buildGroups() const
{
    QList<Group> groups;
    Group g;
    for (QWidget* w : shownChildren()) {
        g.controls << w;
        if (dynamic_cast<TToolbarSep*>(w)) {
            groups << g;
            g = Group();
            continue;
        }
        const QSize s = ToolbarItemSize(w);
        g.width += s.width();
        g.height += s.height();
    }
    if (!g.controls.isEmpty())
        groups << g;
    return groups;
}

// Takes the widest control on a vertical dock and the tallest one otherwise, floating included,
// but at least 8 so that an empty bar still has a body.
int TCustomToolbar::MeasureThickness(TDockOrientation o) const
{
    int t = 8;
    for (QWidget* w : shownChildren()) {
        if (dynamic_cast<TToolbarSep*>(w))
            continue;
        const QSize s = ToolbarItemSize(w);
        t = std::max(t, o == doVertical ? s.width() : s.height());
    }
    return t;
}

// With canMove false this only measures and leaves geometry and lineSeparators_ alone, which
// ListFloatingSizes() relies on. Positions are kept as m along the line and c across it; place()
// swaps them for a vertical dock.
QSize TCustomToolbar::LayoutChildren(bool canMove, TDockOrientation o, TToolDock* dock)
{
    const bool floating = o == doNoOrient;
    const bool vertical = o == doVertical;
    const int lineStart = floating ? 4 : 0;
    const int firstCross = floating ? 2 : 0;
    const int rightMargin = floating ? 4 : 0;
    const int bottomMargin = floating ? 1 : 0;

    const QList<Group> groups = buildGroups();
    int widest = 0;
    for (const Group& g : groups)
        for (QWidget* w : g.controls)
            if (!dynamic_cast<TToolbarSep*>(w))
                widest = std::max(widest, ToolbarItemSize(w).width());
    // The floor of widest + 8 covers the side margins of 4 + 4, so the widest control fits on a
    // line by itself. Otherwise the limit is too large to be reached.
    const long long wrap = (!floating || floatRightX_ == 0) ? LLONG_MAX / 4 : std::max(floatRightX_, widest + 8);
    const int t = MeasureThickness(o);
    const int r = (dock && dock == DockedTo()) ? ThicknessInDock() : t;
    const QPoint origin(NonClientMargins().left(), NonClientMargins().top());

    if (canMove) {
        layingOut_ = true;
        lineSeparators_.clear();
    }
    auto place = [&](QWidget* w, int x, int y, int width, int height) {
        if (!canMove)
            return;
        // Controls are visible unless hidden on purpose, also when added to a bar on screen.
        if (w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide) && !isHidden())
            w->show();
        w->setGeometry(QRect(origin + (vertical ? QPoint(y, x) : QPoint(x, y)), vertical ? QSize(height, width) : QSize(width, height)));
    };

    int m = lineStart, c = firstCross, extent = lineStart;
    bool brokeInside = false;
    TToolbarSep* lineEndSep = nullptr;
    int extentBeforeSep = extent;
    for (int gi = 0; gi < groups.size(); ++gi) {
        const Group& g = groups[gi];
        const int glen = vertical ? g.height : g.width;
        // A group moves to a new line whole if it does not fit, or if the one before it wrapped
        // inside. With wrap 100, t 22, a first group of 60 and separator 6, m is 4 + 60 + 6 = 70;
        // a second group of 30 needs 70 + 30 + 4 = 104, so c goes from 2 to 30.
        if (gi > 0 && (brokeInside || (floating && m + glen + rightMargin > wrap))) {
            m = lineStart;
            c += t + 6;
            brokeInside = false;
            // The separator gets zero length instead of being hidden, because hide() would drop it
            // from shownChildren() and join the two groups in the next layout. Its length also
            // leaves extent, 70 back to 64 in the example.
            if (lineEndSep) {
                // The separator that ended the line gives way to a line across the bar.
                place(lineEndSep, 0, c - t - 6, 0, r);
                if (canMove)
                    lineSeparators_.append({c, lineEndSep->Blank()});
                extent = extentBeforeSep;
            }
        }
        lineEndSep = nullptr;
        for (QWidget* w : g.controls) {
            auto sep = dynamic_cast<TToolbarSep*>(w);
            if (sep) {
                const int len = vertical ? sep->SizeVert() : sep->SizeHorz();
                extentBeforeSep = extent;
                lineEndSep = sep;
                // Main axis runs along the line: (m, c) with length len and thickness r.
                place(sep, m, c, len, r);
                m += len;
                extent = std::max(extent, m);
                continue;
            }
            const QSize s = ToolbarItemSize(w);
            const int len = vertical ? s.height() : s.width();
            const int across = vertical ? s.width() : s.height();
            // Breaks inside a group add no gap, unlike those between groups, since there is no
            // line to paint there. The m > lineStart test keeps a line from staying empty.
            if (floating && m > lineStart && m + len + rightMargin > wrap) {
                m = lineStart;
                c += t;
                brokeInside = true;
            }
            place(w, m, c + (r - across) / 2, len, across);
            m += len;
            extent = std::max(extent, m);
        }
    }
    // An empty bar keeps 8 pixels of length, so floating it measures 4 + 8 + 4 = 16 by 2 + 8 + 1 =
    // 11.
    if (groups.isEmpty())
        extent = lineStart + 8;
    if (canMove) {
        layingOut_ = false;
        update();
    }
    const int along = extent + rightMargin;
    const int acrossSize = c + t + bottomMargin;
    return vertical ? QSize(acrossSize, along) : QSize(along, acrossSize);
}

void TCustomToolbar::paintEvent(QPaintEvent* e)
{
    TCustomToolWindow::paintEvent(e);
    if (!Floating() || lineSeparators_.isEmpty())
        return;
    QPainter p(this);
    const QRect client = ClientRect();
    for (const LineSeparator& ls : lineSeparators_) {
        if (ls.blank)
            continue;
        const int x0 = client.x() + 1;
        const int w = client.width() - 2;
        // The offset is where the next line begins, after a gap of 6 pixels: for 30 the gap covers
        // 24 to 29, so the groove lands in its middle at 26 and 27.
        p.fillRect(QRect(x0, client.y() + ls.offset - 4, w, 1), clBtnShadow());
        p.fillRect(QRect(x0, client.y() + ls.offset - 3, w, 1), clBtnHighlight());
    }
}

// ---- Floating shapes and resizing ------------------------------------------------------------

QList<QSize> TCustomToolbar::ListFloatingSizes()
{
    // LayoutChildren() reads the wrap width from floatRightX_, so each trial width is put there
    // and the real value is restored at the end.
    const int saved = floatRightX_;
    QList<QSize> list;
    floatRightX_ = 0;
    const QSize one = LayoutChildren(false, doNoOrient, nullptr);
    list << one;
    for (int i = one.width() - 1; i >= 8;) {
        floatRightX_ = i;
        const QSize s = LayoutChildren(false, doNoOrient, nullptr);
        if (i < s.width())
            break; // the content cannot get any narrower
        // Widths between i and s.width() would give this same shape again, so the search jumps
        // down: if 199 lays out to 150, it goes on at 150.
        if (s.width() < i) {
            i = s.width();
            continue;
        }
        // A narrower shape of the same height makes the wider one pointless.
        if (list.size() > 1 && s.height() == list.last().height())
            list.removeLast();
        if (!list.contains(s))
            list << s;
        --i;
    }
    floatRightX_ = saved;
    return list;
}

void TCustomToolbar::SizingStart(int edge)
{
    auto info = std::make_unique<SizingInfo>();
    info->edge = edge;
    const QMargins fm = FloatingFrameMargins();
    const QSize frame(fm.left() + fm.right(), fm.top() + fm.bottom());
    for (const QSize& s : ListFloatingSizes())
        info->sizes << s + frame;
    // Edges 2 and 5 change the height, the others the width. Shapes are sorted longest first in
    // that direction, so an entry's neighbours are the next longer and the next shorter one.
    const bool byHeight = edge == 2 || edge == 5;
    std::stable_sort(info->sizes.begin(), info->sizes.end(), [byHeight](const QSize& a, const QSize& b) {
        return byHeight ? a.height() > b.height() : a.width() > b.width();
    });
    auto len = [byHeight](const QSize& s) { return byHeight ? s.height() : s.width(); };
    const int idx = info->sizes.indexOf(size());
    // The snap distance stops one pixel short of a neighbouring shape: with lengths 208, 158 and
    // 150 and the window at 158 it becomes min(12, 49, 7) = 7. Two shapes of equal length would
    // give -1, hence the lower bound of 0.
    if (idx >= 0) {
        if (idx > 0)
            info->snap = std::min(info->snap, std::abs(len(info->sizes[idx - 1]) - len(size())) - 1);
        if (idx + 1 < info->sizes.size())
            info->snap = std::min(info->snap, std::abs(len(info->sizes[idx + 1]) - len(size())) - 1);
    }
    info->snap = std::max(info->snap, 0);
    info->newFloatRightX = floatRightX_;
    sizingInfo_ = std::move(info);
}

void TCustomToolbar::SizingStep(QRect& rect, const QRect& start)
{
    if (!sizingInfo_ || sizingInfo_->sizes.isEmpty())
        return;
    SizingInfo& s = *sizingInfo_;
    const int edge = s.edge;
    const bool byHeight = edge == 2 || edge == 5;
    const QPoint cursor = CurrentSizingCursor();
    int d;
    // Here d becomes the length the cursor asks for. Dragging the left side of a window at x 100,
    // 200 wide, to x 80 gives 200 - (80 - 100) = 220.
    switch (edge) {
    case 0: d = width() - (cursor.x() - x()); break;
    case 1: d = cursor.x() - x(); break;
    case 2: d = height() - (cursor.y() - y()); break;
    default: d = cursor.y() - y(); break;
    }
    const int cur = byHeight ? height() : width();
    const bool growing = d > cur;
    // Until the shape has changed, or when the drag turns round, small moves count as none. With
    // shapes 208, 158 and 120, length 158 and snap 12, a d of 165 stays at 158, 171 takes 208 and
    // 145 takes 120.
    if (!s.moved || growing != s.lastGrowing) {
        s.moved = false;
        if (d >= cur - s.snap && d < cur + s.snap)
            d = cur;
    }
    s.lastGrowing = growing;
    auto len = [byHeight](const QSize& z) { return byHeight ? z.height() : z.width(); };
    QSize taken;
    bool found = false;
    if (d > cur) {
        // The smallest shape longer than d, else the longest.
        for (const QSize& z : s.sizes)
            if (len(z) > d && (!found || len(z) < len(taken))) {
                taken = z;
                found = true;
            }
        if (!found)
            for (const QSize& z : s.sizes)
                if (!found || len(z) > len(taken)) {
                    taken = z;
                    found = true;
                }
    } else {
        // The longest shape not longer than d, else the shortest.
        for (const QSize& z : s.sizes)
            if (len(z) <= d && (!found || len(z) > len(taken))) {
                taken = z;
                found = true;
            }
        if (!found)
            for (const QSize& z : s.sizes)
                if (!found || len(z) < len(taken)) {
                    taken = z;
                    found = true;
                }
    }
    QRect r = start;
    int l = r.x(), t = r.y(), rr = r.x() + r.width(), b = r.y() + r.height();
    switch (edge) {
    case 0: l = rr - taken.width(); b = t + taken.height(); break;
    case 1: rr = l + taken.width(); b = t + taken.height(); break;
    case 2: t = b - taken.height(); rr = l + taken.width(); break;
    default: b = t + taken.height(); rr = l + taken.width(); break;
    }
    rect = QRect(l, t, rr - l, b - t);
    // The one-line shape is the widest of all.
    int widest = 0;
    for (const QSize& z : s.sizes)
        widest = std::max(widest, z.width());
    // Turns the window width back into a client width, relying on equal left and right frame
    // margins. The widest shape is stored as 0, which means one line.
    s.newFloatRightX = taken.width() == widest ? 0 : taken.width() - 2 * FloatingFrameMargins().left();
    s.moved = rect != start;
}

void TCustomToolbar::SizingEnd(bool accepted)
{
    if (accepted && sizingInfo_)
        floatRightX_ = sizingInfo_->newFloatRightX;
    sizingInfo_.reset();
}

void TCustomToolbar::ReadPlacementExtras(const SettingsStore& store, const QString& section)
{
    // Set directly rather than through SetFloatRightX(), so reading does not start a layout.
    floatRightX_ = ReadStoredPosition(store, section, QStringLiteral("FloatRightX"), 0);
}

void TCustomToolbar::WritePlacementExtras(SettingsStore& store, const QString& section) const
{
    store.writeInteger(section, QStringLiteral("FloatRightX"), floatRightX_);
}

} // namespace orv
