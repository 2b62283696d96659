/*
 * Implements a tool window that either sits on a TToolDock or floats as a frameless window over
 * its form, painting its own border, caption and close button. ChangeParent carries out the switch
 * between the two states, whether it comes from a drag, a double click or SetDockedTo.
 * LayoutChildren reports the size of the content, and ArrangeControls adds the frame, resizes the
 * window and tells the dock. Mouse presses start a drag, a sizing or a close-button gesture, and
 * the state held for it decides where later mouse and key events go. Nested counters hold back
 * layout, visibility and move notices during such changes, so each increment needs its decrement.
 */
#include "widgets/toolbars/DockBar.h"

#include "platform/ClassicDraw.h"
#include "widgets/toolbars/DragOutline.h"
#include "widgets/toolbars/PopupActionBarEx.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace orv {

namespace {

// Holds the windows that float at present. joinFloatingList maintains it and the destructor
// removes its window, so the hook below does not meet a deleted one.
QList<TCustomToolWindow*>& floatingList()
{
    static QList<TCustomToolWindow*> list;
    return list;
}

// Incremented before use, so the first window gets 1 and a later window always has a higher number
// than an earlier one.
quint64 nextSerial = 0;

int smallCaptionHeight() { return systemMetric(SysMetric::CySmCaption); }

// With a close button the handle area is 14 pixels whatever the style, since the button and the
// grips share it.
int dragHandleSize(TDragHandleStyle style, bool closeButton)
{
    if (closeButton)
        return 14;
    switch (style) {
    case dhDouble: return 9;
    case dhSingle: return 6;
    case dhNone: return 0;
    }
    return 0;
}

} // namespace

// Cuts one character at a time until text and dots fit. "Tools" is tried as "Tools...", then
// "Tool...", down to "T...". That last form has four characters and is returned even if it is too
// wide, so the caller has to clip.
QString CaptionEllipsis(const QString& text, const QFontMetrics& fm, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    QString head = text;
    for (;;) {
        const QString candidate = head + QStringLiteral("...");
        if (candidate.size() <= 4 || fm.horizontalAdvance(candidate) <= width || head.isEmpty())
            return candidate;
        head.chop(1);
    }
}

// Keeps floating windows in step with their forms and with the application's activation,
// and their frame's cursor off their children.
void ToolWindowHookClient(THookKind kind, QWidget* window, const QEvent*)
{
    // A copy of the list is walked, because a change of visibility can run code that adds or
    // removes floating windows.
    const auto list = floatingList();
    if (kind == hkActivateApp) {
        for (auto tw : list)
            tw->UpdateVisibility();
    } else if (kind == hkWindowPosChanged && window) {
        for (auto tw : list) {
            // Only this mode makes visibility depend on the form, as ShouldBeVisible shows; the
            // other windows need no refresh here.
            if (tw->floatingMode_ != fmOnTopOfParentForm)
                continue;
            QWidget* form = ToolWindowParentForm(tw);
            if (form && (window == form || window->isAncestorOf(form)))
                tw->UpdateVisibility();
        }
    } else if (kind == hkMouseMove && window) {
        // A child shows its window's cursor unless it has one of its own, and the moves
        // over it never reach the window: the frame's sizing cursor would stay on over a
        // button that the pointer reached from the edge in one step.
        for (auto tw : list)
            if (tw != window && tw->testAttribute(Qt::WA_SetCursor) && !tw->drag_ && !tw->sizing_
                && tw->isAncestorOf(window))
                tw->unsetCursor();
    }
}

// Exists only while a drag runs, so drag_ being set is the test for one. Entry i of docks belongs
// to candidate i of the tracker; the pointers are guarded because a dock can be destroyed during
// the drag.
struct TCustomToolWindow::DragState {
    DragTracker tracker;
    std::vector<QPointer<TToolDock>> docks;
    bool ctrl = false;
    QPoint lastCursor;
    DragTracker::Result result;
    std::unique_ptr<DragOutlineOverlay> overlay;
};

// startRect and startCursor stay fixed for the whole gesture. Every move is worked out from them
// rather than from the previous rectangle, so clamping on the way does not add up.
struct TCustomToolWindow::SizingState {
    int edge = 0;
    QRect startRect;
    QPoint startCursor;
    QPoint lastCursor;
    QSize minSize;
    QRect rect;
    std::unique_ptr<DragOutlineOverlay> overlay;
};

TCustomToolWindow::TCustomToolWindow()
    : QWidget(nullptr), color_(clBtnFace())
{
    serial_ = ++nextSerial;
    AddHookClient(ToolWindowHookClient,
                  HookKindBit(hkActivateApp) | HookKindBit(hkWindowPosChanged) | HookKindBit(hkMouseMove));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true); // the sizing cursors of a floating frame follow the mouse
    calcNonClientSize();
    // No room until the first layout: a bar docked before its controls are laid out must
    // not push the others away with a window's default size.
    resize(0, 0);
}

TCustomToolWindow::~TCustomToolWindow()
{
    // Makes ArrangeControls return early if the dock's rearranging or a handler reaches this
    // window while it is being torn down.
    destroying_ = true;
    drag_.reset();
    sizing_.reset();
    if (dockedTo_) {
        TToolDock* dock = dockedTo_;
        dockedTo_ = nullptr;
        dock->memberBars_.removeAll(this);
        dock->visibleBars_.removeAll(this);
        dock->ArrangeToolbars();
    }
    // A floating window can still be a member of the dock it last sat on, so that dock has to
    // forget it as well. If it is the same dock as above, the second removal finds nothing.
    if (lastDock_) {
        lastDock_->memberBars_.removeAll(this);
        lastDock_->visibleBars_.removeAll(this);
    }
    floatingList().removeAll(this);
    RemoveHookClient(ToolWindowHookClient);
}

const QList<TCustomToolWindow*>& TCustomToolWindow::FloatingToolWindows() { return floatingList(); }

// A window without a parent counts as neither docked nor floating.
bool TCustomToolWindow::Floating() const { return !dockedTo_ && parentWidget() != nullptr; }

void TCustomToolWindow::joinFloatingList(bool floating)
{
    auto& list = floatingList();
    if (floating) {
        if (!list.contains(this))
            list.append(this);
    } else {
        list.removeAll(this);
    }
}

int TCustomToolWindow::FloatingBorderSize() { return systemMetric(SysMetric::CxFrame); }

// A border of 2 pixels on each side, plus the handle on the leading side if the dock allows
// dragging. With dhDouble and no close button a horizontal dock gives a left margin of 2 + 9 = 11;
// dhSingle on a vertical dock gives a top margin of 2 + 6 = 8.
QMargins TCustomToolWindow::DockedFrameMargins(const TToolDock* dock) const
{
    QMargins m(2, 2, 2, 2);
    if (dock && dock->AllowDrag()) {
        const int handle = dragHandleSize(dragHandleStyle_, closeButtonWhenDocked_);
        if (dock->IsVertical())
            m.setTop(m.top() + handle);
        else
            m.setLeft(m.left() + handle);
    }
    return m;
}

QMargins TCustomToolWindow::FloatingFrameMargins() const
{
    const int b = FloatingBorderSize();
    return QMargins(b, b + (showCaption_ ? smallCaptionHeight() : 0), b, b);
}

// nc_ is a cached copy used by ClientRect, layout and painting. Any change to the dock, handle
// style, docked close button or caption has to call this before ArrangeControls, or the size is
// worked out with old margins.
void TCustomToolWindow::calcNonClientSize()
{
    nc_ = dockedTo_ ? DockedFrameMargins(dockedTo_) : FloatingFrameMargins();
}

QRect TCustomToolWindow::ClientRect() const { return rect().marginsRemoved(nc_); }

int TCustomToolWindow::ThicknessInDock() const
{
    if (dockedTo_)
        return dockedTo_->RowThicknessOf(dockRow_, this);
    return MeasureThickness(doNoOrient);
}

// ---- Placement -------------------------------------------------------------------------

void TCustomToolWindow::ChangeParent(QWidget* P)
{
    // The parent is checked before anything changes, so a refused call leaves the window as it
    // was. Null is accepted and takes the window off its parent.
    TToolDock* newDock = dynamic_cast<TToolDock*>(P);
    if (P && !newDock && (!P->isWindow() || dynamic_cast<TCustomToolWindow*>(P)))
        throw EInvalidOperation(QStringLiteral("A tool window can only be placed on a TToolDock or directly on the form"));

    QWidget* oldParent = parentWidget();
    TToolDock* oldDock = dockedTo_;
    // With the same parent there is no move to announce; only the dock pointer and the floating
    // list are brought into line.
    if (P == oldParent) {
        dockedTo_ = newDock;
        joinFloatingList(P && !newDock);
        return;
    }

    if (!destroying_ && P) {
        if (OnDockChanging)
            OnDockChanging(this);
        if (OnDockChangingEx)
            OnDockChangingEx(this, newDock);
        if (OnRecreating)
            OnRecreating(this);
    }

    // While the window changes state it is hidden and neither dock lays out; the
    // brackets are undone whatever happens in between.
    ++hidden_;
    // hidden_ makes ShouldBeVisible false, so the next call hides the window. moveSuppress_ holds
    // back OnMove until the single notice sent after the change.
    ++moveSuppress_;
    UpdateVisibility();
    if (oldDock)
        oldDock->SuspendArrange();
    if (newDock)
        newDock->SuspendArrange();
    ++updatingBounds_;
    ++arrangeSuspend_;
    // Forces a layout once the new parent is in place, even if nothing had asked for one before.
    arrangeNeeded_ = true;
    bool arrangeResumed = false;
    // Used on success and on failure alike. The layout hold is normally released early, before
    // ArrangeControls, and the flag stops it from being released twice.
    auto unwind = [&] {
        if (!arrangeResumed) {
            --arrangeSuspend_;
            arrangeResumed = true;
        }
        --updatingBounds_;
        if (newDock)
            newDock->ResumeArrange();
        if (oldDock)
            oldDock->ResumeArrange();
        --moveSuppress_;
        --hidden_;
    };

    try {
        if (P) {
            if (OnDockChangingHidden)
                OnDockChangingHidden(this, newDock);
            // The children are laid out for the new orientation while the window is hidden. The
            // first placement skips this, as orientationKnown_ is set only after one placement has
            // succeeded.
            if (orientationKnown_)
                LayoutChildren(true, DockOrientation(newDock), newDock);
        }

        if (oldDock) {
            // With useLastDock_ the bar stays a member of the dock it leaves and only the dock's
            // list of visible bars is updated. Otherwise the dock forgets the bar.
            if (!useLastDock_)
                oldDock->ChangeMembership(this, false);
            else
                oldDock->UpdateVisibleBars(this, true);
        }

        // Re-parenting hides the window through setVisible: that is not the user's doing.
        applyingVisibility_ = true;
        if (newDock) {
            QWidget::setParent(newDock, Qt::Widget);
        } else if (P) {
            Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
            if (floatingMode_ == fmOnTopOfAllForms)
                flags |= Qt::WindowStaysOnTopHint;
            QWidget::setParent(P, flags);
        } else {
            QWidget::setParent(nullptr);
        }
        applyingVisibility_ = false;
        // Changed only after the real re-parenting, and followed at once by the margins, which
        // depend on it.
        dockedTo_ = newDock;
        calcNonClientSize();

        if (newDock) {
            if (useLastDock_) {
                // Docking makes this dock the last one; membership follows.
                if (lastDock_ != newDock) {
                    if (lastDock_)
                        lastDock_->ChangeMembership(this, false);
                    lastDock_ = newDock;
                }
                newDock->ChangeMembership(this, true);
            } else {
                newDock->ChangeMembership(this, true);
            }
        }
        joinFloatingList(P && !newDock);
        // updatingBounds_ is raised here, so moveEvent does not take this move for a new position
        // chosen by the user.
        if (P && !newDock)
            move(floatingTopLeft_);

        --arrangeSuspend_;
        arrangeResumed = true;
        // If a caller still holds layout back, the request stays pending in arrangeNeeded_ until
        // the last EnableArrange.
        if (arrangeSuspend_ == 0 && arrangeNeeded_)
            ArrangeControls();
        if (P)
            orientationKnown_ = true;
    } catch (...) {
        applyingVisibility_ = false;
        // The failure may have come before or after the re-parenting, so the dock is read back
        // from the actual parent instead of being assumed.
        dockedTo_ = dynamic_cast<TToolDock*>(parentWidget());
        calcNonClientSize();
        unwind();
        UpdateVisibility();
        throw;
    }
    // The counters must be back first: while hidden_ is raised, UpdateVisibility would keep the
    // window hidden.
    unwind();
    UpdateVisibility();
    update();
    if (P)
        notifyMove();
    if (!destroying_ && P) {
        if (OnRecreated)
            OnRecreated(this);
        if (OnDockChanged)
            OnDockChanged(this);
    }
}

void TCustomToolWindow::SetDockedTo(TToolDock* dock)
{
    if (dock)
        ChangeParent(dock);
    else
        ChangeParent(ToolWindowParentFormRaise(this));
}

void TCustomToolWindow::SetLastDock(TToolDock* dock)
{
    // While the window is docked and useLastDock_ is on, the current dock is the last dock,
    // whatever the caller passes.
    if (dockedTo_ && useLastDock_)
        dock = dockedTo_;
    if (dock == lastDock_)
        return;
    // A former last dock drops the bar unless the bar still sits on it, where it has to remain a
    // member.
    if (lastDock_ && lastDock_ != parentWidget())
        lastDock_->ChangeMembership(this, false);
    lastDock_ = dock;
    if (dock) {
        useLastDock_ = true;
        dock->ChangeMembership(this, true);
    }
}

void TCustomToolWindow::SetUseLastDock(bool v)
{
    // The flag has to be set first. When switching off on a dock, SetLastDock would otherwise
    // still see it on and replace the null with the current dock.
    useLastDock_ = v;
    SetLastDock(v ? dockedTo_ : nullptr);
}

void TCustomToolWindow::SetDockPos(int v)
{
    dockPos_ = v;
    if (dockedTo_)
        dockedTo_->ArrangeToolbars();
}

void TCustomToolWindow::SetDockRow(int v)
{
    dockRow_ = v;
    if (dockedTo_)
        dockedTo_->ArrangeToolbars();
}

// The position is remembered while docked too, and ChangeParent uses it the next time the window
// floats. The counter marks the move as the program's own.
void TCustomToolWindow::SetFloatingPosition(const QPoint& p)
{
    floatingTopLeft_ = p;
    if (Floating()) {
        ++updatingBounds_;
        move(p);
        --updatingBounds_;
    }
}

void TCustomToolWindow::MoveOnScreen(bool onlyWhenWhollyOutside)
{
    if (!Floating())
        return;
    const QRect r = geometry();
    const QRect n = MoveRectOnScreen(r, WorkAreaOfRect(r), onlyWhenWhollyOutside);
    if (n != r)
        SetFloatingPosition(n.topLeft());
}

// ---- Properties ----------------------------------------------------------------------

void TCustomToolWindow::SetVisible(bool v)
{
    // visible_ is only the wish. Even if it is unchanged, the real state is checked again, since
    // the form or the application's activation may have changed it.
    if (v == visible_) {
        UpdateVisibility();
        return;
    }
    visible_ = v;
    if (dockedTo_)
        dockedTo_->UpdateVisibleBars(this, false);
    UpdateVisibility();
    if (OnVisibleChanged)
        OnVisibleChanged(this);
}

void TCustomToolWindow::SetHideWhenInactive(bool v)
{
    hideWhenInactive_ = v;
    UpdateVisibility();
}

void TCustomToolWindow::SetCloseButton(bool v)
{
    closeButton_ = v;
    update();
}

void TCustomToolWindow::SetCloseButtonWhenDocked(bool v)
{
    closeButtonWhenDocked_ = v;
    // The floating frame does not depend on this setting, so only a docked window needs new
    // margins and a new layout.
    if (dockedTo_) {
        calcNonClientSize();
        ArrangeControls();
        update();
    }
}

void TCustomToolWindow::SetFullSize(bool v)
{
    if (v == fullSize_)
        return;
    fullSize_ = v;
    ArrangeControls();
    if (dockedTo_)
        dockedTo_->ArrangeToolbars();
}

void TCustomToolWindow::SetShowCaption(bool v)
{
    showCaption_ = v;
    if (Floating()) {
        calcNonClientSize();
        ArrangeControls();
        update();
    }
}

void TCustomToolWindow::SetBorderStyle(TBorderStyle v)
{
    borderStyle_ = v;
    if (dockedTo_)
        update();
}

void TCustomToolWindow::SetDragHandleStyle(TDragHandleStyle v)
{
    dragHandleStyle_ = v;
    if (dockedTo_) {
        calcNonClientSize();
        ArrangeControls();
        update();
    }
}

void TCustomToolWindow::SetFloatingMode(TToolWindowFloatingMode v)
{
    if (v == floatingMode_)
        return;
    floatingMode_ = v;
    if (Floating()) {
        // Changing the flags goes through setParent, which hides the window and can move it, so
        // its position and shown state are saved here and restored below.
        const bool wasShown = !isHidden();
        Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
        if (v == fmOnTopOfAllForms)
            flags |= Qt::WindowStaysOnTopHint;
        const QPoint at = pos();
        applyingVisibility_ = true;
        QWidget::setParent(parentWidget(), flags);
        applyingVisibility_ = false;
        move(at);
        if (wasShown)
            applyActualVisibility(true);
    }
    UpdateVisibility();
}

void TCustomToolWindow::SetColor(const QColor& c)
{
    color_ = c;
    update();
}

void TCustomToolWindow::SetCaption(const QString& c)
{
    caption_ = c;
    setWindowTitle(c);
    update();
}

// ---- Visibility -------------------------------------------------------------------------

bool TCustomToolWindow::ShouldBeVisible() const
{
    // Combines the wish in visible_ with the temporary hiding counted in hidden_. A docked bar
    // needs no more than that, while a floating one also depends on its mode, its form and the
    // application's activation.
    if (!visible_ || hidden_ > 0 || !parentWidget())
        return false;
    if (dockedTo_)
        return true;
    QWidget* form = parentWidget();
    if (floatingMode_ == fmOnTopOfParentForm && (!form->isVisible() || form->isMinimized()))
        return false;
    if (hideWhenInactive_ && !AppHasActiveWindow())
        return false;
    return true;
}

void TCustomToolWindow::applyActualVisibility(bool show)
{
    // A window manager iconifies a form with the windows that belong to it, which leaves
    // a floating window minimised as well. Shown so, it would be mapped iconic and take
    // its form down with it again at once: it comes back as an ordinary window.
    if (show && isWindow() && (windowState() & Qt::WindowMinimized))
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Marks the following call as internal, just as ChangeParent does around its re-parenting.
    applyingVisibility_ = true;
    QWidget::setVisible(show);
    applyingVisibility_ = false;
}

void TCustomToolWindow::UpdateVisibility()
{
    // The caption looks inactive only on a floating window that stays on screen while the
    // application is inactive. A window that hides itself then does not need that look.
    const bool inactive = Floating() && !hideWhenInactive_ && !AppHasActiveWindow();
    if (inactive != inactiveCaption_) {
        inactiveCaption_ = inactive;
        update();
    }
    const bool should = ShouldBeVisible();
    // Equal values mean a mismatch: hidden but wanted, or shown but unwanted. isHidden reports the
    // window's own state, so a bar on a dock that is not yet visible is not shown again and again.
    if (isHidden() == should)
        applyActualVisibility(should);
}

// ---- Layout -------------------------------------------------------------------------------

void TCustomToolWindow::DisableArrange() { ++arrangeSuspend_; }

void TCustomToolWindow::EnableArrange()
{
    // Surplus calls are ignored at zero. Only the call that releases the last hold runs the
    // layout, and only if one was requested in the meantime.
    if (arrangeSuspend_ > 0 && --arrangeSuspend_ == 0 && arrangeNeeded_)
        ArrangeControls();
}

void TCustomToolWindow::SetBoundsFromLayout(const QRect& r)
{
    // Tells moveEvent that the layout is placing the window, not the user.
    ++updatingBounds_;
    setGeometry(r);
    --updatingBounds_;
}

void TCustomToolWindow::ArrangeControls()
{
    // The request is recorded rather than lost; EnableArrange or ChangeParent carries it out
    // later.
    if (arrangeSuspend_ > 0 || destroying_ || !parentWidget()) {
        arrangeNeeded_ = true;
        return;
    }
    arrangeNeeded_ = false;
    TToolDock* dock = dockedTo_;
    QSize cs = LayoutChildren(true, DockOrientation(dock), dock);
    const int ncW = nc_.left() + nc_.right();
    const int ncH = nc_.top() + nc_.bottom();
    // On a dock the bar is at least as thick as its row, and a full-size bar fills the dock's
    // length. With a length of 600 and side margins of 11 and 2 the content becomes 587 wide, so
    // the window measures exactly 600.
    if (dock) {
        const int th = ThicknessInDock();
        if (dock->IsVertical()) {
            cs.setWidth(std::max(cs.width(), th));
            if (fullSize_)
                cs.setHeight(std::max(0, dock->ClientLength() - ncH));
        } else {
            cs.setHeight(std::max(cs.height(), th));
            if (fullSize_)
                cs.setWidth(std::max(0, dock->ClientLength() - ncW));
        }
    }
    const int w = cs.width() + ncW;
    const int h = cs.height() + ncH;
    // The dock is asked to rearrange only if the size really changed, so a layout with the same
    // result stops here.
    if (w != width() || h != height()) {
        BeforeSizeChange(w, h);
        ++updatingBounds_;
        resize(w, h);
        --updatingBounds_;
        if (dock)
            dock->ArrangeToolbars();
    }
    update();
}

// ---- Painting -------------------------------------------------------------------------------

QRect TCustomToolWindow::CaptionRect() const
{
    // The height is one pixel short of the caption area, which leaves room for the face line
    // below. With a width of 200, a border of 4 and a caption height of 19, the bar is 18 high and
    // 200 - 8 - 18 = 174 wide when there is a close button.
    const int b = FloatingBorderSize();
    const int h = smallCaptionHeight() - 1;
    const int w = width() - 2 * b - (closeButton_ ? h : 0);
    return QRect(b, b, std::max(0, w), h);
}

QRect TCustomToolWindow::FloatingCloseButtonRect() const
{
    // The square fills the gap that CaptionRect leaves at the right. With the same numbers it
    // starts at 200 - 4 - 18 = 178, exactly where the bar ends (4 + 174).
    if (!closeButton_ || !showCaption_)
        return QRect();
    const int b = FloatingBorderSize();
    const int h = smallCaptionHeight() - 1;
    return QRect(width() - b - h, b, h, h);
}

QRect TCustomToolWindow::DockedCloseButtonRect() const
{
    // The button sits in the handle area, which exists only if the dock allows dragging. On a
    // vertical dock, a bar 30 wide with side margins of 2 puts it at x = 30 - 4 - 9 = 17, so it
    // covers 17 to 27 and keeps clear of the border.
    if (!dockedTo_ || !closeButtonWhenDocked_ || !dockedTo_->AllowDrag())
        return QRect();
    if (dockedTo_->IsVertical())
        return QRect(width() - nc_.left() - nc_.right() - 9, 3, 11, 11);
    return QRect(3, 2, 11, 11);
}

void TCustomToolWindow::DrawFloatingFrame(QPainter& p)
{
    p.fillRect(rect(), clBtnFace());
    p.fillRect(ClientRect(), color_);
    DrawEdge(p, rect(), EDGE_RAISED, BF_RECT);
    if (!showCaption_)
        return;
    const QRect cap = CaptionRect();
    const bool inactive = inactiveCaption_;
    const QColor c1 = sysColor(inactive ? SysColor::InactiveCaption : SysColor::ActiveCaption);
    const QColor c2 = sysColor(inactive ? SysColor::GradientInactiveCaption : SysColor::GradientActiveCaption);
    if (cap.width() > 0) {
        QLinearGradient g(cap.topLeft(), cap.topRight());
        g.setColorAt(0, c1);
        g.setColorAt(1, c2);
        p.fillRect(cap, g);
        p.setFont(smallCaptionFont());
        p.setPen(sysColor(inactive ? SysColor::InactiveCaptionText : SysColor::CaptionText));
        const QRect textRect = cap.adjusted(2, 0, -1, 0);
        const QString shown = CaptionEllipsis(caption_, QFontMetrics(p.font()), textRect.width());
        p.save();
        // The shortened caption can still be too wide for a very narrow window, so the text is
        // clipped to the bar.
        p.setClipRect(cap);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        p.restore();
    }
    // The one-pixel face line under the caption (and under the close button).
    const int b = FloatingBorderSize();
    p.fillRect(QRect(b, cap.y() + cap.height(), width() - 2 * b, 1), clBtnFace());
    const QRect sq = FloatingCloseButtonRect();
    if (!sq.isEmpty()) {
        // c2 is the colour at the right end of the gradient, so the caption seems to run on under
        // the button.
        p.fillRect(sq, c2);
        DrawCaptionCloseButton(p, sq.adjusted(1, 1, -1, -1), closePressed_);
    }
}

void TCustomToolWindow::DrawDockedFrame(QPainter& p)
{
    p.fillRect(rect(), color_);
    // A dock's background runs on inside the outer ring, client area included, from the
    // same origin as on the dock (its parent's).
    if (dockedTo_ && dockedTo_->BackgroundShownOnToolbars())
        dockedTo_->DrawBackground(p, rect().adjusted(1, 1, -1, -1), -(pos() + dockedTo_->pos()));
    if (borderStyle_ == bsSingle)
        DrawEdge(p, rect(), BDR_RAISEDINNER, BF_RECT);
    if (!dockedTo_ || !dockedTo_->AllowDrag())
        return;
    const bool vertical = dockedTo_->IsVertical();
    const int clientThick = vertical ? width() - nc_.left() - nc_.right() : height() - nc_.top() - nc_.bottom();
    const int count = dragHandleStyle_ == dhDouble ? 2 : (dragHandleStyle_ == dhSingle ? 1 : 0);
    // First offset of the grips along the handle. dhDouble without a close button draws them at 4
    // and 7, each 3 pixels deep, so they end just before 10, inside the 11 pixel margin.
    const int start = closeButtonWhenDocked_ ? (dragHandleStyle_ == dhDouble ? 5 : 7)
                                             : (dragHandleStyle_ == dhDouble ? 4 : 3);
    int from = 2, len = clientThick;
    // The close button takes the first 12 pixels across the bar and the grips get the rest. On a
    // very thin bar nothing is left, and the loop below draws none.
    if (closeButtonWhenDocked_) {
        from += 12;
        len -= 12;
    }
    for (int k = 0; k < count && len > 0; ++k) {
        const int off = start + 3 * k;
        const QRect grip = vertical ? QRect(from, off, len, 3) : QRect(off, from, 3, len);
        DrawEdge(p, grip, BDR_RAISEDINNER, BF_RECT | BF_MIDDLE);
        const QPoint corner = vertical ? QPoint(grip.right(), grip.top()) : QPoint(grip.left(), grip.bottom());
        p.fillRect(QRect(corner, QSize(1, 1)), clBtnHighlight());
    }
    const QRect close = DockedCloseButtonRect();
    if (!close.isEmpty())
        DrawCaptionCloseButton(p, close, closePressed_);
}

void TCustomToolWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (dockedTo_)
        DrawDockedFrame(p);
    else
        DrawFloatingFrame(p);
}

// ---- Gestures -------------------------------------------------------------------------------

TCustomToolWindow::HitCode TCustomToolWindow::HitTest(const QPoint& pt) const
{
    if (!rect().contains(pt))
        return htNowhere;
    if (dockedTo_) {
        const QRect close = DockedCloseButtonRect();
        if (!close.isEmpty() && close.contains(pt))
            return htClose;
        // On a dock the whole bar except its close button counts as client area, including border
        // and handle, so a drag can start on any of them.
        return htClient;
    }
    const QRect close = FloatingCloseButtonRect();
    if (!close.isEmpty() && close.contains(pt))
        return htClose;
    if (ClientRect().contains(pt))
        return htClient;
    // The caption counts as client area so that pressing it drags the window. It has to be tested
    // before the edges.
    if (showCaption_) {
        const int b = FloatingBorderSize();
        if (QRect(b, b, width() - 2 * b, smallCaptionHeight()).contains(pt))
            return htClient;
    }
    if (!resizable_)
        return htNowhere;
    // Top and bottom are tested before left and right, so a corner counts as top or bottom: the
    // point (1, 1) gives htTop.
    const int bx = FloatingBorderSize(), by = FloatingBorderSize();
    if (pt.y() < by)
        return htTop;
    if (pt.y() >= height() - by - 1)
        return htBottom;
    if (pt.x() < bx)
        return htLeft;
    if (pt.x() >= width() - bx - 1)
        return htRight;
    return htNowhere;
}

std::vector<TToolDock*> TCustomToolWindow::collectCandidateDocks() const
{
    std::vector<TToolDock*> out;
    // A bar that may not change docks has its own dock as the only candidate, or none at all while
    // it floats.
    if (dockMode_ == dmCannotFloatOrChangeDocks) {
        if (dockedTo_)
            out.push_back(dockedTo_);
        return out;
    }
    QWidget* form = ToolWindowParentForm(this);
    if (!form)
        return out;
    std::function<void(QWidget*)> visit = [&](QWidget* c) {
        if (c == this || isAncestorOf(c) || !c->isVisible())
            return;
        QList<QWidget*> kids;
        // Floating tool windows are children of the form as well, but they are windows of their
        // own and are left out of the search.
        for (QObject* o : c->children())
            if (o->isWidgetType() && !static_cast<QWidget*>(o)->isWindow())
                kids << static_cast<QWidget*>(o);
        for (TDockPosition pos : {dpTop, dpBottom, dpLeft, dpRight})
            for (QWidget* w : kids)
                if (auto d = dynamic_cast<TToolDock*>(w); d && d->Position() == pos)
                    visit(d);
        for (QWidget* w : kids)
            if (!dynamic_cast<TToolDock*>(w))
                visit(w);
        // Added after its children have been visited, so a dock nested inside another precedes it
        // in the list. Hidden docks were already turned away at the top.
        if (auto d = dynamic_cast<TToolDock*>(c); d && d->AllowDrag() && (dockableTo_ & DockBit(d->Position())))
            out.push_back(d);
    };
    visit(form);
    return out;
}

void TCustomToolWindow::BeginDrag(const QPoint& globalPress, bool ctrl)
{
    if (drag_ || sizing_)
        return;
    auto st = std::make_unique<DragState>();
    st->ctrl = ctrl;
    st->lastCursor = globalPress;
    DragTracker& t = st->tracker;
    t.grab = mapFromGlobal(globalPress);
    t.windowSize = size();
    t.mayFloat = dockMode_ == dmCanFloat;
    t.floatingBorder = FloatingBorderSize();
    const QMargins fm = FloatingFrameMargins();
    t.floatingTopFrame = fm.top();
    // The outline sizes for floating and for every candidate dock are measured once at the start,
    // so the moves that follow need no layout.
    t.floatingSize = LayoutChildren(false, doNoOrient, nullptr) + QSize(fm.left() + fm.right(), fm.top() + fm.bottom());
    for (TToolDock* d : collectCandidateDocks()) {
        DragDockCandidate c;
        c.screenRect = QRect(d->mapToGlobal(QPoint(0, 0)), d->size());
        c.vertical = d->IsVertical();
        // On its present dock the bar keeps its actual size, which may have been stretched to the
        // row or to the dock's length.
        if (d == dockedTo_) {
            c.outlineSize = size();
        } else {
            const QMargins m = DockedFrameMargins(d);
            c.outlineSize = LayoutChildren(false, DockOrientation(d), d) + QSize(m.left() + m.right(), m.top() + m.bottom());
        }
        st->docks.push_back(d);
        t.docks.push_back(c);
    }
    // Looks the dock up through drag_ at the moment of the question. A drag that has ended or a
    // dock that is gone counts as a refusal; otherwise OnRequestDock may veto.
    t.requestDock = [this](int i) {
        TToolDock* d = drag_ ? drag_->docks[size_t(i)].data() : nullptr;
        if (!d)
            return false;
        bool accept = true;
        if (d->OnRequestDock)
            d->OnRequestDock(d, this, accept);
        return accept;
    };
    // Has to be in place before DragMove, since that call, the question above and the overlay all
    // read drag_. The first DragMove shows the outline without waiting for the mouse.
    drag_ = std::move(st);
    DragMove(globalPress);
}

void TCustomToolWindow::DragMove(const QPoint& globalCursor)
{
    if (!drag_)
        return;
    // The window itself stays put during a drag. Only the outline and the cursor change, and the
    // stored result is what EndDrag carries out.
    drag_->lastCursor = globalCursor;
    drag_->result = drag_->tracker.track(globalCursor, drag_->ctrl);
    updateDragOverlay(drag_->result.outline, drag_->result.thickness);
    if (drag_->result.noDropCursor)
        setCursor(Qt::ForbiddenCursor);
    else
        unsetCursor();
}

void TCustomToolWindow::DragSetCtrl(bool ctrl)
{
    if (!drag_ || drag_->ctrl == ctrl)
        return;
    drag_->ctrl = ctrl;
    // Pressing or releasing the key sends no mouse move, so the last position is evaluated again
    // with the new state.
    DragMove(drag_->lastCursor);
}

void TCustomToolWindow::updateDragOverlay(const QRect& outline, int thickness)
{
    DragOutlineOverlay* ov = nullptr;
    // The overlay is created on first use and belongs to the running gesture, so it goes away with
    // that state.
    if (drag_) {
        if (!drag_->overlay)
            drag_->overlay = std::make_unique<DragOutlineOverlay>();
        ov = drag_->overlay.get();
    } else if (sizing_) {
        if (!sizing_->overlay)
            sizing_->overlay = std::make_unique<DragOutlineOverlay>();
        ov = sizing_->overlay.get();
    }
    if (ov)
        ov->showOutline(outline, thickness);
}

const DragTracker* TCustomToolWindow::CurrentDragTracker() const { return drag_ ? &drag_->tracker : nullptr; }

TToolDock* TCustomToolWindow::DragTarget() const
{
    if (!drag_ || drag_->result.target < 0)
        return nullptr;
    return drag_->docks[size_t(drag_->result.target)].data();
}

QRect TCustomToolWindow::DragOutline() const { return drag_ ? drag_->result.outline : QRect(); }

bool TCustomToolWindow::DragShowsNoDropCursor() const { return drag_ && drag_->result.noDropCursor; }

void TCustomToolWindow::EndDrag(bool accept)
{
    if (!drag_)
        return;
    // The state is taken out first, so handlers that run during the drop see no drag in progress,
    // and a nested EndDrag returns at once.
    std::unique_ptr<DragState> st = std::move(drag_);
    releaseKeyboard();
    unsetCursor();
    st->overlay.reset();
    if (!accept || st->result.outline.isEmpty())
        return;
    TToolDock* target = nullptr;
    // A negative target means the window is to float, which finishDrag is told by a null dock.
    if (st->result.target >= 0) {
        target = st->docks[size_t(st->result.target)].data();
        if (!target)
            return; // the dock went away during the drag
    }
    finishDrag(target, st->result.outline);
}

void TCustomToolWindow::finishDrag(TToolDock* dock, const QRect& outline)
{
    if (dock) {
        const QMargins nc = dock->NonClient();
        // Turns the screen outline into coordinates inside the dock's own border, in which rows
        // and positions are counted.
        const QRect o = outline.translated(-dock->mapToGlobal(QPoint(0, 0)) - QPoint(nc.left(), nc.top()));
        const bool vertical = dock->IsVertical();
        // The centre across the rows decides the row (Windows-style exclusive far edge).
        const int centre = vertical ? (o.x() + o.x() + o.width()) / 2 : (o.y() + o.y() + o.height()) / 2;
        // An outline at y = 10 with a height of 26 has its centre at (10 + 36) / 2 = 23, and the
        // row found there receives the bar.
        const TToolDock::RowHit hit = dock->RowAtPosition(centre);
        // Row insertion and re-parenting pass through half-finished states the dock must not lay
        // out. The hold is released on the error path too, or the dock would stay frozen.
        dock->SuspendArrange();
        int row = hit.row;
        if (hit.insertBefore) {
            dock->InsertRow(row);
        } else if (fullSize_ && dock->CountOthersInRow(row, this) > 0) {
            // A bar spanning the dock cannot share a row: it gets a new one below.
            dock->InsertRow(row + 1);
            ++row;
        }
        // Assigned directly, because SetDockRow would make the dock the bar is about to leave
        // rearrange itself for the new row.
        dockRow_ = row;
        dockPos_ = vertical ? o.y() : o.x();
        try {
            ChangeParent(dock);
        } catch (...) {
            dock->ResumeArrange();
            throw;
        }
        dock->ArrangeToolbars(true);
        dock->ResumeArrange();
    } else {
        // Stored before ChangeParent, which moves the window to this point as soon as it floats.
        floatingTopLeft_ = outline.topLeft();
        if (dockedTo_)
            ChangeParent(ToolWindowParentFormRaise(this));
        else
            SetFloatingPosition(outline.topLeft());
    }
    MoveOnScreen(true);
}

void TCustomToolWindow::ToggleDocking()
{
    if (dockedTo_) {
        // Leaving a dock requires dmCanFloat, whereas a floating window may always return: to its
        // last dock if it has one, else to the default dock.
        if (dockMode_ == dmCanFloat) {
            ChangeParent(ToolWindowParentFormRaise(this));
            MoveOnScreen(true);
        }
    } else if (Floating()) {
        if (lastDock_) {
            ChangeParent(lastDock_);
        } else if (defaultDock_) {
            dockRow_ = 0;
            dockPos_ = -8;
            ChangeParent(defaultDock_);
        }
    }
}

void TCustomToolWindow::BeginSizing(int edge, const QPoint& globalPress)
{
    if (!Floating() || drag_ || sizing_)
        return;
    auto st = std::make_unique<SizingState>();
    st->edge = edge;
    st->startRect = geometry();
    st->rect = st->startRect;
    st->startCursor = st->lastCursor = globalPress;
    // The minimum is given for the content, so the frame is added to compare it with whole window
    // rectangles.
    st->minSize = MinimumClientSize() + QSize(nc_.left() + nc_.right(), nc_.top() + nc_.bottom());
    // Set before SizingStart, so CurrentSizingCursor already answers with the point of the press
    // there.
    sizing_ = std::move(st);
    SizingStart(edge);
    updateDragOverlay(sizing_->rect, FloatingBorderSize());
}

void TCustomToolWindow::SizingMove(const QPoint& globalCursor)
{
    // Repeated reports of the same position are dropped, so SizingStep runs only for real
    // movement.
    if (!sizing_ || globalCursor == sizing_->lastCursor)
        return;
    SizingState& s = *sizing_;
    s.lastCursor = globalCursor;
    const int e = s.edge;
    // The codes combine edges: 0 left, 1 right, 2 top, 5 bottom, 3 and 4 the top corners, 6 and 7
    // the bottom corners. mousePressEvent starts only 0, 1, 2 and 5.
    const bool moveLeft = e == 0 || e == 3 || e == 6;
    const bool moveRight = e == 1 || e == 4 || e == 7;
    const bool moveTop = e == 2 || e == 3 || e == 4;
    const bool moveBottom = e == 5 || e == 6 || e == 7;
    const int dx = globalCursor.x() - s.startCursor.x();
    const int dy = globalCursor.y() - s.startCursor.y();
    int l = s.startRect.x(), t = s.startRect.y();
    int r = l + s.startRect.width(), b = t + s.startRect.height();
    if (moveLeft) l += dx;
    if (moveRight) r += dx;
    if (moveTop) t += dy;
    if (moveBottom) b += dy;
    // The edge being dragged gives way and the opposite one stays. From x = 100, width 80 and
    // minimum 50, moving the left edge by 60 gives 160 to 180; the left edge is then set back to
    // 130.
    if (r - l < s.minSize.width()) {
        if (moveLeft)
            l = r - s.minSize.width();
        else
            r = l + s.minSize.width();
    }
    if (b - t < s.minSize.height()) {
        if (moveTop)
            t = b - s.minSize.height();
        else
            b = t + s.minSize.height();
    }
    QRect rect(l, t, r - l, b - t);
    SizingStep(rect, s.startRect);
    s.rect = rect;
    updateDragOverlay(rect, FloatingBorderSize());
}

QRect TCustomToolWindow::SizingOutline() const { return sizing_ ? sizing_->rect : QRect(); }

QPoint TCustomToolWindow::CurrentSizingCursor() const { return sizing_ ? sizing_->lastCursor : QCursor::pos(); }

void TCustomToolWindow::EndSizing(bool accept)
{
    if (!sizing_)
        return;
    std::unique_ptr<SizingState> st = std::move(sizing_);
    releaseKeyboard();
    st->overlay.reset();
    SizingEnd(accept);
    if (accept) {
        // Holds layout back until the new geometry is set. arrangeNeeded_ then makes EnableArrange
        // fit the window to its content, even if its size did not change.
        DisableArrange();
        // Stored by hand, because moveEvent ignores moves made while updatingBounds_ is raised.
        floatingTopLeft_ = st->rect.topLeft();
        ++updatingBounds_;
        setGeometry(st->rect);
        --updatingBounds_;
        arrangeNeeded_ = true;
        EnableArrange();
        MoveOnScreen(true);
    }
    // The bar may have stopped short of the pointer, over a button now: the window
    // system sends no move for a pointer at rest, and the sizing cursor would stay on.
    if (Floating())
        showFrameCursor(mapFromGlobal(st->lastCursor));
}

void TCustomToolWindow::PressCloseButton()
{
    // closeTracking_ lasts from press to release, while closePressed_ follows whether the pointer
    // is over the button. Both are needed, as the pointer may leave and come back.
    closePressed_ = true;
    closeTracking_ = true;
    update();
}

void TCustomToolWindow::CloseButtonMove(bool inside)
{
    if (!closeTracking_ || closePressed_ == inside)
        return;
    closePressed_ = inside;
    update();
}

void TCustomToolWindow::ReleaseCloseButton()
{
    if (!closeTracking_)
        return;
    // Read before the flags are cleared: a release away from the button is not a click.
    // OnCloseQuery can still refuse, and OnClose runs only after the window has been hidden.
    const bool click = closePressed_;
    closePressed_ = false;
    closeTracking_ = false;
    update();
    if (!click)
        return;
    bool canClose = true;
    if (OnCloseQuery)
        OnCloseQuery(this, canClose);
    if (!canClose)
        return;
    SetVisible(false);
    if (OnClose)
        OnClose(this);
}

// ---- Mouse and keyboard --------------------------------------------------------------------

void TCustomToolWindow::mousePressEvent(QMouseEvent* e)
{
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) {
        return;
    }
    e->accept();
    if (drag_ || sizing_ || closeTracking_)
        return;
    const QPoint pt = e->position().toPoint();
    const QPoint global = e->globalPosition().toPoint();
    const HitCode h = HitTest(pt);
    switch (h) {
    case htClose:
        PressCloseButton();
        return;
    // The window does not take the focus, so without the grab Escape and Ctrl would not reach it
    // during the gesture. EndSizing and EndDrag release the keyboard.
    case htLeft: BeginSizing(0, global); grabKeyboard(); return;
    case htRight: BeginSizing(1, global); grabKeyboard(); return;
    case htTop: BeginSizing(2, global); grabKeyboard(); return;
    case htBottom: BeginSizing(5, global); grabKeyboard(); return;
    case htNowhere: return;
    case htClient: break;
    }
    // A child under the pointer stops the drag unless ChildPassesPress lets the press through.
    if (QWidget* child = childAt(pt); child && !ChildPassesPress(child))
        return;
    if (dockedTo_ && !dockedTo_->AllowDrag())
        return;
    BeginDrag(global, e->modifiers() & Qt::ControlModifier);
    grabKeyboard();
}

void TCustomToolWindow::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint global = e->globalPosition().toPoint();
    if (drag_) {
        drag_->ctrl = e->modifiers() & Qt::ControlModifier;
        DragMove(global);
    } else if (sizing_) {
        SizingMove(global);
    } else if (closeTracking_) {
        const QRect close = dockedTo_ ? DockedCloseButtonRect() : FloatingCloseButtonRect();
        CloseButtonMove(close.contains(e->position().toPoint()));
    } else {
        // Frame cursors follow the pointer only while no button is held and no gesture runs, since
        // a drag sets its own cursor.
        if (Floating() && e->buttons() == Qt::NoButton)
            showFrameCursor(e->position().toPoint());
        QWidget::mouseMoveEvent(e);
    }
}

void TCustomToolWindow::showFrameCursor(const QPoint& local)
{
    switch (HitTest(local)) {
    case htLeft:
    case htRight: setCursor(Qt::SizeHorCursor); break;
    case htTop:
    case htBottom: setCursor(Qt::SizeVerCursor); break;
    default: unsetCursor(); break;
    }
}

void TCustomToolWindow::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(e);
        return;
    }
    if (drag_) {
        drag_->ctrl = e->modifiers() & Qt::ControlModifier;
        // Evaluates the point of release first, so the drop does not rely on an earlier mouse
        // move.
        DragMove(e->globalPosition().toPoint());
        EndDrag(true);
    } else if (sizing_) {
        SizingMove(e->globalPosition().toPoint());
        EndSizing(true);
    } else if (closeTracking_) {
        ReleaseCloseButton();
    } else {
        QWidget::mouseReleaseEvent(e);
    }
}

void TCustomToolWindow::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(e);
        return;
    }
    // A second press ends whatever the first one started.
    if (drag_)
        EndDrag(false);
    if (sizing_)
        EndSizing(false);
    const QPoint pt = e->position().toPoint();
    if (HitTest(pt) != htClient)
        return;
    if (QWidget* child = childAt(pt); child && !ChildPassesPress(child))
        return;
    if (dockedTo_ && !dockedTo_->AllowDrag())
        return;
    ToggleDocking();
}

void TCustomToolWindow::keyPressEvent(QKeyEvent* e)
{
    // During a gesture every key is swallowed, whether it has a meaning here or not, and nothing
    // is passed on to QWidget.
    if (drag_) {
        if (e->key() == Qt::Key_Escape)
            EndDrag(false);
        else if (e->key() == Qt::Key_Control)
            DragSetCtrl(true);
        return;
    }
    if (sizing_) {
        if (e->key() == Qt::Key_Escape)
            EndSizing(false);
        return;
    }
    QWidget::keyPressEvent(e);
}

void TCustomToolWindow::keyReleaseEvent(QKeyEvent* e)
{
    if (drag_) {
        if (e->key() == Qt::Key_Escape)
            EndDrag(false);
        else if (e->key() == Qt::Key_Control)
            DragSetCtrl(false);
        return;
    }
    if (sizing_) {
        if (e->key() == Qt::Key_Escape)
            EndSizing(false);
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void TCustomToolWindow::notifyMove()
{
    if (moveSuppress_ == 0 && OnMove)
        OnMove(this);
}

void TCustomToolWindow::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    // Only moves from outside the program's own placement update the remembered floating position.
    if (Floating() && updatingBounds_ == 0)
        floatingTopLeft_ = pos();
    // The dock's pattern is anchored to the dock's parent: a moved bar shows another part.
    if (dockedTo_ && dockedTo_->BackgroundShownOnToolbars())
        update();
    notifyMove();
}

void TCustomToolWindow::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (OnResize)
        OnResize(this);
}

void TCustomToolWindow::contextMenuEvent(QContextMenuEvent* e)
{
    if (!popupMenu_ || drag_ || sizing_) {
        QWidget::contextMenuEvent(e);
        return;
    }
    // Accepted before the menu opens, because ShowPopupMenu returns only after the menu has
    // closed.
    e->accept();
    ShowPopupMenu(popupMenu_, e->globalPos());
}

void TCustomToolWindow::ReadPlacementExtras(const SettingsStore&, const QString&) {}
void TCustomToolWindow::WritePlacementExtras(SettingsStore&, const QString&) const {}

} // namespace orv
