/*
 * Implements a toolbar button that tracks the mouse, latches within a group, repeats while held,
 * opens a dropdown menu and paints itself. Mouse and shortcut events update a few flags and a draw
 * state, and lead to Click, which toggles the group, shows the menu or runs the handler or action;
 * paintEvent then draws from that state. One button at a time is hot, held in a global together
 * with a polling timer that all buttons share and the last one deletes. Handlers may destroy the
 * button, so code that goes on after calling one often checks a QPointer guard first.
 */
#include "widgets/toolbars/ToolbarButton.h"

#include "platform/ClassicDraw.h"
#include "platform/Timer.h"
#include "widgets/toolbars/DockBarCmn.h"
#include "widgets/toolbars/PopupActionBarEx.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace orv {

namespace {

// The button that currently owns hover tracking, or null. It is claimed in mouseMoveEvent and
// given up in DropHot, which the destructor also calls, so it does not outlive its button.
TToolbarButton* g_hot = nullptr;
TTimer* g_exitTimer = nullptr;
int g_buttonCount = 0;

// A function-local static is built on first use, so a probe can be installed at any point of
// start-up. While it is empty, CursorPos reads the real pointer.
std::function<QPoint()>& cursorProbe()
{
    static std::function<QPoint()> probe;
    return probe;
}

// The face of a latched button: alternating face and highlight pixels, rebuilt
// when either colour changes and dropped with the last button.
struct DownPattern {
    QBrush brush;
    QColor face;
    QColor highlight;
    bool built = false;
};
DownPattern g_downPattern;

const QBrush& downPatternBrush()
{
    const QColor face = clBtnFace();
    const QColor hi = clBtnHighlight();
    // The colours are compared on each call, so a change of colour scheme is picked up at the next
    // paint without any notification.
    if (!g_downPattern.built || g_downPattern.face != face || g_downPattern.highlight != hi) {
        QImage img(8, 8, QImage::Format_RGB32);
        // Pixels with an even x + y take the face colour: (0,0) is face, (1,0) is highlight, (1,1)
        // is face again. As the side of 8 is even, the pattern continues without a seam when the
        // brush tiles it.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                img.setPixel(x, y, ((x + y) & 1) ? hi.rgb() : face.rgb());
        g_downPattern.brush = QBrush(img);
        g_downPattern.face = face;
        g_downPattern.highlight = hi;
        g_downPattern.built = true;
    }
    return g_downPattern.brush;
}

void drawButtonBorder(QPainter& p, const QRect& r, bool flat, bool sunken)
{
    if (flat)
        DrawEdge(p, r, sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    else
        DrawEdge(p, r, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
}

} // namespace

// The application-wide notifications a hot button needs: a mouse move aimed at
// any other widget, and the application losing activation.
struct ToolbarButtonHooks {
    static void client(THookKind kind, QWidget* window, const QEvent*)
    {
        if (g_hot == nullptr)
            return;
        if (kind == hkMouseMove) {
            if (window != g_hot)
                g_hot->MouseLeft();
        } else if (kind == hkActivateApp) {
            // A button that shows its border in an inactive application stays hot here; others are
            // dropped only once no window of the application is active.
            if (!g_hot->show_border_when_inactive_ && !AppHasActiveWindow())
                g_hot->MouseLeft();
        }
    }
};

TToolbarButton::TToolbarButton(QWidget* parent) : QWidget(parent)
{
    // The first button creates the shared timer, switched off. It runs only while some button is
    // hot, and its tick asks that button whether the cursor is still over it, which catches exits
    // that no event reported.
    if (g_exitTimer == nullptr) {
        g_exitTimer = new TTimer(nullptr, 125);
        g_exitTimer->SetEnabled(false);
        g_exitTimer->SetOnTimer([] {
            if (g_hot != nullptr)
                g_hot->CheckHot();
        });
    }
    AddHookClient(&ToolbarButtonHooks::client, HookKindBit(hkActivateApp) | HookKindBit(hkMouseMove));
    ++g_buttonCount;

    color_ = clBtnFace();
    glyph_.OnChange = [this] { update(); };
    setMouseTracking(true);
    resize(22, 23);
    UpdateOpaque();
}

TToolbarButton::~TToolbarButton()
{
    // Click reads this flag before its last MouseLeft call.
    destroying_ = true;
    QObject::disconnect(action_conn_);
    // A menu of the button's own goes in the base's destructor, after this part.
    QObject::disconnect(menu_gone_conn_);
    // DropHot rather than MouseLeft, so that no OnMouseExit handler runs on a button that is half
    // destroyed.
    DropHot();
    repeat_timer_.reset();
    RemoveHookClient(&ToolbarButtonHooks::client);
    if (--g_buttonCount == 0) {
        delete g_exitTimer;
        g_exitTimer = nullptr;
        g_downPattern = DownPattern{};
    }
}

TToolbarButton* TToolbarButton::HotButton() { return g_hot; }
TTimer* TToolbarButton::ButtonExitTimer() { return g_exitTimer; }
int TToolbarButton::ButtonCount() { return g_buttonCount; }

void TToolbarButton::SetCursorProbe(std::function<QPoint()> probe) { cursorProbe() = std::move(probe); }

QPoint TToolbarButton::CursorPos() { return cursorProbe() ? cursorProbe()() : QCursor::pos(); }

QWidget* TToolbarButton::ControlUnderCursor() const { return QApplication::widgetAt(CursorPos()); }

// ---------------------------------------------------------------------------
// Properties

void TToolbarButton::SetAction(QAction* action)
{
    if (action_ == action)
        return;
    // The old action is cut off first, even when the new one is null, so its later changes no
    // longer reach this button.
    QObject::disconnect(action_conn_);
    action_ = action;
    if (action == nullptr)
        return;
    action_conn_ = connect(action, &QAction::changed, this, [this] { ActionChanged(); });
    // A freshly linked action only supplies defaults: what the button already
    // has (a caption, a hint, being down) is kept.
    if (caption_.isEmpty())
        SetCaption(action->text());
    if (hint_.isEmpty())
        SetHint(action->toolTip());
    if (isEnabled())
        setEnabled(action->isEnabled());
    if (!down_)
        SetDown(action->isChecked());
}

void TToolbarButton::ActionChanged()
{
    // Unlike the first link in SetAction, a later change of the action overwrites the caption,
    // hint, enabled state and down state, including values set by hand.
    if (!action_)
        return;
    SetCaption(action_->text());
    SetHint(action_->toolTip());
    setEnabled(action_->isEnabled());
    // Without a parent the button would be a top-level widget, and making it visible would open it
    // as a window of its own.
    if (parentWidget() != nullptr)
        setVisible(action_->isVisible());
    SetDown(action_->isChecked());
}

void TToolbarButton::SetAlignment(Qt::Alignment a)
{
    if (alignment_ == a)
        return;
    alignment_ = a;
    update();
}

void TToolbarButton::SetAllowAllUp(bool on)
{
    if (allow_all_up_ == on)
        return;
    allow_all_up_ = on;
    UpdateGroup();
}

void TToolbarButton::SetCancel(bool on)
{
    cancel_ = on;
    UpdateShortcuts();
}

void TToolbarButton::SetDefault(bool on)
{
    default_ = on;
    UpdateShortcuts();
}

void TToolbarButton::SetCaption(const QString& caption)
{
    if (caption_ == caption)
        return;
    caption_ = caption;
    UpdateShortcuts();
    update();
}

void TToolbarButton::SetColor(const QColor& c)
{
    if (color_ == c)
        return;
    color_ = c;
    update();
}

void TToolbarButton::SetDisplayMode(TButtonDisplayMode m)
{
    if (display_mode_ == m)
        return;
    display_mode_ = m;
    update();
}

// The state to return to when a press or hover ends. A button that is down counts as latched only
// while it belongs to a group, that is, while its group index is not 0.
TButtonDrawState TToolbarButton::RestingState() const
{
    if (!isEnabled())
        return TButtonDrawState::dsDisabled;
    return down_ && group_index_ != 0 ? TButtonDrawState::dsLatched : TButtonDrawState::dsUp;
}

void TToolbarButton::SetDown(bool value)
{
    // Outside a group a button cannot be down, so a request for true becomes false.
    if (group_index_ == 0)
        value = false;
    if (value == down_)
        return;
    if (down_ && !allow_all_up_)
        return; // a group without AllowAllUp always keeps one button down
    down_ = value;
    if (!isEnabled())
        state_ = TButtonDrawState::dsDisabled;
    else
        state_ = value ? TButtonDrawState::dsLatched : TButtonDrawState::dsUp;
    update();
    // Buttons form a group when they share a direct parent and a group index. The siblings' fields
    // are written directly because SetDown(false) would refuse to release a button while
    // allow_all_up_ is off.
    if (value && parentWidget() != nullptr) {
        const auto siblings = parentWidget()->findChildren<TToolbarButton*>(QString(), Qt::FindDirectChildrenOnly);
        for (TToolbarButton* b : siblings) {
            if (b != this && b->group_index_ == group_index_ && b->down_) {
                b->down_ = false;
                b->state_ = TButtonDrawState::dsUp;
                b->update();
            }
        }
    }
}

// Carries this button's settings over to the rest of its group after its index or AllowAllUp
// changed. If this button is down it wins and the others are released; if it is up, one that is
// down stays so. AllowAllUp is copied to all of them either way.
void TToolbarButton::UpdateGroup()
{
    if (group_index_ == 0 || parentWidget() == nullptr)
        return;
    const auto siblings = parentWidget()->findChildren<TToolbarButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (TToolbarButton* b : siblings) {
        if (b == this || b->group_index_ != group_index_)
            continue;
        if (down_ && b->down_) {
            b->down_ = false;
            b->state_ = TButtonDrawState::dsUp;
            b->update();
        }
        b->allow_all_up_ = allow_all_up_;
    }
}

void TToolbarButton::UpdateUsesDropdown()
{
    // Cached because hit testing, clicking and painting all depend on it. It must be recomputed
    // whenever the menu or the always flag changes, including when the menu is destroyed.
    const bool uses = dropdown_always_ || dropdown_menu_ != nullptr;
    if (uses == uses_dropdown_)
        return;
    uses_dropdown_ = uses;
    if (dropdown_arrow_ || dropdown_combo_)
        update();
}

void TToolbarButton::SetDropdownAlways(bool on)
{
    dropdown_always_ = on;
    UpdateUsesDropdown();
}

void TToolbarButton::SetDropdownArrow(bool on)
{
    if (dropdown_arrow_ == on)
        return;
    dropdown_arrow_ = on;
    update();
}

void TToolbarButton::SetDropdownArrowWidth(int w)
{
    w = std::max(w, 7);
    if (w == dropdown_arrow_width_)
        return;
    // Only a combo button has a separate arrow part, so only it changes size, which leaves the
    // main part as wide as before. Going from 9 to 12 adds 3 pixels; asking for 3 is first raised
    // to 7.
    const int diff = w - dropdown_arrow_width_;
    dropdown_arrow_width_ = w;
    if (dropdown_combo_)
        resize(std::max(1, width() + diff), height());
    update();
}

void TToolbarButton::SetDropdownCombo(bool on)
{
    if (dropdown_combo_ == on)
        return;
    dropdown_combo_ = on;
    // The same arrow width plus 2 is used in PointInButton, mousePressEvent and paintEvent, so
    // these must change together. With an arrow width of 9, a 22 pixel button grows to 33 and
    // returns to 22 when the option is turned off.
    const int extra = dropdown_arrow_width_ + 2;
    resize(on ? width() + extra : std::max(1, width() - extra), height());
    update();
}

void TToolbarButton::SetDropdownMenu(QMenu* menu)
{
    if (dropdown_menu_ == menu)
        return;
    // Without this, the end of the former menu would clear the pointer to the new one.
    QObject::disconnect(menu_gone_conn_);
    dropdown_menu_ = menu;
    if (menu != nullptr)
        menu_gone_conn_ = connect(menu, &QObject::destroyed, this, [this] {
            // Widgets announce their end before the guard clears.
            dropdown_menu_ = nullptr;
            UpdateUsesDropdown();
        });
    UpdateUsesDropdown();
}

void TToolbarButton::UpdateOpaque()
{
    // The attribute tells Qt that paintEvent covers every pixel, so Qt does not clear the
    // background first. The condition must match composed in paintEvent, where the whole buffer is
    // filled with color_.
    setAttribute(Qt::WA_OpaquePaintEvent, opaque_ || !flat_);
    update();
}

void TToolbarButton::SetFlat(bool on)
{
    if (flat_ == on)
        return;
    flat_ = on;
    UpdateOpaque();
}

void TToolbarButton::SetOpaque(bool on)
{
    if (opaque_ == on)
        return;
    opaque_ = on;
    UpdateOpaque();
}

void TToolbarButton::SetGlyph(const QImage& glyph) { glyph_.SetGlyph(glyph); }
void TToolbarButton::SetGlyphMask(const QImage& mask) { glyph_.SetGlyphMask(mask); }

void TToolbarButton::SetGroupIndex(int index)
{
    if (group_index_ == index)
        return;
    group_index_ = index;
    UpdateGroup();
}

void TToolbarButton::SetHighlightWhenDown(bool on)
{
    if (highlight_when_down_ == on)
        return;
    highlight_when_down_ = on;
    if (down_)
        update();
}

void TToolbarButton::SetImageIndex(int index) { glyph_.SetImageIndex(index); }
void TToolbarButton::SetImages(TToolbarImageList* images) { glyph_.SetImages(images); }

void TToolbarButton::SetLayout(TButtonLayout l)
{
    if (layout_ == l)
        return;
    layout_ = l;
    update();
}

void TToolbarButton::SetMargin(int m)
{
    // -1 is the lowest margin accepted; anything below it is ignored and the old margin stays.
    if (m < -1 || m == margin_)
        return;
    margin_ = m;
    update();
}

void TToolbarButton::SetNoBorder(bool on)
{
    if (no_border_ == on)
        return;
    no_border_ = on;
    update();
}

void TToolbarButton::SetNumGlyphs(int n)
{
    if (n <= 0)
        n = 1;
    else if (n > 5)
        n = 5;
    if (n != glyph_.NumGlyphs())
        glyph_.SetNumGlyphs(n);
}

void TToolbarButton::SetOldDisabledStyle(bool on) { glyph_.SetOldDisabledStyle(on); }

void TToolbarButton::SetSpacing(int s)
{
    if (spacing_ == s)
        return;
    spacing_ = s;
    update();
}

void TToolbarButton::SetWordWrap(bool on)
{
    if (word_wrap_ == on)
        return;
    word_wrap_ = on;
    update();
}

void TToolbarButton::SetHint(const QString& hint)
{
    hint_ = hint;
    setToolTip(show_hint_ ? hint_ : QString());
}

void TToolbarButton::SetShowHint(bool on)
{
    show_hint_ = on;
    setToolTip(show_hint_ ? hint_ : QString());
}

void TToolbarButton::UpdateShortcuts()
{
    // All shortcuts are released and grabbed afresh, so this can be called after any change to the
    // caption, Default or Cancel. The mnemonic has to go in first, because event() recognises it
    // by its place at the front of the list.
    for (int id : shortcut_ids_)
        releaseShortcut(id);
    shortcut_ids_.clear();
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption_);
    if (!mnemonic.isEmpty())
        shortcut_ids_.push_back(grabShortcut(mnemonic));
    if (default_) {
        shortcut_ids_.push_back(grabShortcut(QKeySequence(Qt::Key_Return)));
        shortcut_ids_.push_back(grabShortcut(QKeySequence(Qt::Key_Enter)));
    }
    if (cancel_)
        shortcut_ids_.push_back(grabShortcut(QKeySequence(Qt::Key_Escape)));
}

// ---------------------------------------------------------------------------
// Hot tracking

bool TToolbarButton::IsHotFlat() const { return flat_ && mouse_in_; }

// Sets only the button's own hover flag; ownership of g_hot is taken in mouseMoveEvent. A latched
// or pressed button keeps its state, since only dsUp turns into dsHot.
void TToolbarButton::MouseEntered()
{
    if (!isEnabled() || mouse_in_)
        return;
    mouse_in_ = true;
    if (state_ == TButtonDrawState::dsUp)
        state_ = TButtonDrawState::dsHot;
    if (flat_ || NumGlyphs() == 5)
        update();
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TToolbarButton::MouseLeft()
{
    // A held press keeps the button entered even when the pointer is outside, so callers that end
    // a press must clear mouse_down_ before calling this. A disabled button is skipped too, which
    // is why changeEvent resets the flags itself.
    if (!isEnabled() || !mouse_in_ || mouse_down_)
        return;
    mouse_in_ = false;
    DropHot();
    const TButtonDrawState old = state_;
    // During a click the pressed look is kept until Click has finished; in_click_ marks that time.
    if (state_ == TButtonDrawState::dsHot || (state_ == TButtonDrawState::dsPressed && !in_click_))
        state_ = RestingState();
    // A raised button with fewer than five glyphs looks the same hovered or not, so it is
    // repainted only if its pressed look ended.
    if (flat_ || NumGlyphs() == 5 || (old == TButtonDrawState::dsPressed && state_ != old))
        update();
    if (OnMouseExit)
        OnMouseExit(this);
}

// Gives up g_hot and stops the timer without touching the button's state or calling handlers. Does
// nothing if another button is hot, so a late call cannot end that button's tracking.
void TToolbarButton::DropHot()
{
    if (g_hot != this)
        return;
    g_hot = nullptr;
    if (g_exitTimer != nullptr)
        g_exitTimer->SetEnabled(false);
}

void TToolbarButton::CheckHot()
{
    if (ControlUnderCursor() != this)
        MouseLeft();
}

void TToolbarButton::leaveEvent(QEvent* e)
{
    // The window system tells us the pointer left; no need to wait for the tick.
    if (g_hot == this)
        MouseLeft();
    QWidget::leaveEvent(e);
}

// ---------------------------------------------------------------------------
// Mouse

bool TToolbarButton::PointInButton(const QPoint& p) const
{
    // The arrow part of a combo does not count as the button. With width 33 and arrow width 9 the
    // limit is 22: x = 21 is inside, x = 22 is not.
    const int right = dropdown_combo_ && uses_dropdown_ ? width() - dropdown_arrow_width_ - 2 : width();
    return p.x() >= 0 && p.x() < right && p.y() >= 0 && p.y() < height();
}

void TToolbarButton::mousePressEvent(QMouseEvent* e)
{
    if (dropping_presses_ || menu_shown_) {
        // The press that closed our own menu: it must not open it again.
        e->accept();
        return;
    }
    if (!isEnabled()) {
        QWidget::mousePressEvent(e);
        return;
    }
    // A press can come without a move before it, so the button is entered here as well.
    MouseEntered();
    const bool left = e->button() == Qt::LeftButton;
    if (left) {
        // True when the press should open the menu: anywhere on a plain dropdown button, but only
        // on the arrow part of a combo.
        menu_down_ = uses_dropdown_ &&
                     !(dropdown_combo_ && e->position().toPoint().x() < width() - dropdown_arrow_width_ - 2);
        if (!down_) {
            if (state_ != TButtonDrawState::dsPressed) {
                state_ = TButtonDrawState::dsPressed;
                update();
            }
        } else if (allow_all_up_) {
            update();
        }
        // A menu press is handled fully in this event. Leaving mouse_down_ false keeps the later
        // release from clicking a second time.
        if (!menu_down_)
            mouse_down_ = true;
    }
    QPointer<TToolbarButton> guard(this);
    if (OnMouseDown)
        OnMouseDown(this, e->button(), e->modifiers(), e->position().toPoint());
    if (!guard)
        return;
    if (left) {
        // Menu and repeating buttons click on the press, while an ordinary button waits for
        // mouseReleaseEvent.
        if (menu_down_) {
            Click();
        } else if (repeating_) {
            Click();
            if (!guard)
                return;
            if (!repeat_timer_) {
                repeat_timer_ = std::make_unique<QTimer>();
                connect(repeat_timer_.get(), &QTimer::timeout, this, [this] { RepeatTick(); });
            }
            // The first tick comes after repeat_delay_; RepeatTick then switches to
            // repeat_interval_.
            repeat_timer_->start(repeat_delay_);
        }
        if (guard)
            menu_down_ = false;
    }
    if (guard) {
        update();
        e->accept();
    }
}

void TToolbarButton::RepeatTick()
{
    if (!repeat_timer_)
        return;
    repeat_timer_->setInterval(repeat_interval_);
    // The pointer's position is read afresh because no move event need have come since the last
    // tick. Once it is outside, the timer stops but is kept, so that mouseMoveEvent can start it
    // again.
    if (repeating_ && mouse_down_ && PointInButton(mapFromGlobal(CursorPos())))
        Click();
    else if (repeat_timer_)
        repeat_timer_->stop();
}

void TToolbarButton::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    QPointer<TToolbarButton> guard(this);
    if (OnMouseMove)
        OnMouseMove(this, Qt::NoButton, e->modifiers(), pos);
    if (!guard)
        return;
    // The widget under the cursor is checked because a button that holds the mouse gets moves from
    // outside its area too.
    if (g_hot != this && ControlUnderCursor() == this) {
        if (g_hot != nullptr)
            g_hot->MouseLeft();
        if (show_border_when_inactive_ || AppHasActiveWindow()) {
            // The previous hot button has been told to leave by now, so two buttons do not show as
            // hot together. The timer starts here and runs until DropHot.
            g_hot = this;
            if (g_exitTimer != nullptr)
                g_exitTimer->SetEnabled(true);
            MouseEntered();
        }
    }
    if (mouse_down_) {
        const bool inside = PointInButton(pos);
        // The pointer is back after RepeatTick stopped the timer. Its interval is already
        // repeat_interval_, so the initial delay is not repeated.
        if (inside && repeat_timer_ && !repeat_timer_->isActive())
            repeat_timer_->start();
        TButtonDrawState s;
        // A button that is down stays latched during a press; others follow the pointer, pressed
        // inside and up outside.
        if (down_)
            s = TButtonDrawState::dsLatched;
        else
            s = inside ? TButtonDrawState::dsPressed : TButtonDrawState::dsUp;
        if (s != state_) {
            state_ = s;
            update();
        }
    }
    e->accept();
}

void TToolbarButton::mouseReleaseEvent(QMouseEvent* e)
{
    // Ends repeating before any handler runs, whichever button was released.
    repeat_timer_.reset();
    if (e->button() == Qt::RightButton && isEnabled()) {
        // Cleared first, since MouseLeft returns early while a press is held. A left press in
        // progress is given up, and its own release will then not click.
        mouse_down_ = false;
        MouseLeft();
    }
    QPointer<TToolbarButton> guard(this);
    if (OnMouseUp)
        OnMouseUp(this, e->button(), e->modifiers(), e->position().toPoint());
    if (!guard)
        return;
    if (e->button() == Qt::LeftButton && mouse_down_) {
        mouse_down_ = false;
        // A repeating button has already clicked on the press, so its release only ends the press.
        if (PointInButton(e->position().toPoint()) && !repeating_) {
            Click();
        } else {
            MouseLeft();
            // MouseLeft does nothing if the button is no longer entered, so a pressed look that
            // remains is reset here.
            if (state_ == TButtonDrawState::dsPressed && !in_click_) {
                state_ = RestingState();
                update();
            }
        }
    }
    e->accept();
}

void TToolbarButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (dropping_presses_ || menu_shown_) {
        e->accept();
        return;
    }
    // The second press of a double click is a press like any other.
    QPointer<TToolbarButton> guard(this);
    mousePressEvent(e);
    if (guard && down_ && OnDblClick)
        OnDblClick(this);
}

// Ends a held press without a click: the timer goes, and with mouse_down_ cleared MouseLeft can
// restore the resting state.
void TToolbarButton::CancelMode()
{
    repeat_timer_.reset();
    if (mouse_down_) {
        mouse_down_ = false;
        MouseLeft();
    }
}

// ---------------------------------------------------------------------------
// Click

void TToolbarButton::DefaultClick()
{
    if (OnClick)
        OnClick(this);
    else if (action_)
        action_->trigger();
}

void TToolbarButton::Click()
{
    // Repeated clicks skip the state changes below, so the button stays pressed and entered
    // between ticks.
    if (repeating_ && !menu_down_) {
        DefaultClick();
        return;
    }
    QPointer<TToolbarButton> guard(this);
    in_click_ = true;
    // Opening the menu does not toggle a group button. If AllowAllUp is off, SetDown ignores the
    // attempt to raise the one that is down.
    if (group_index_ != 0 && !menu_down_)
        SetDown(!down_);
    // A click from a shortcut arrives without a press, so the pressed look is set here.
    if (state_ == TButtonDrawState::dsUp || state_ == TButtonDrawState::dsHot) {
        state_ = TButtonDrawState::dsPressed;
        update();
    }
    MouseLeft();

    if (uses_dropdown_ && (!dropdown_combo_ || menu_down_)) {
        // A plain dropdown button runs its click handler before the menu opens; the arrow of a
        // combo opens the menu alone.
        if (!dropdown_combo_)
            DefaultClick();
        if (!guard)
            return;
        // The mouse is let go before the popup is shown, so that the menu can receive it.
        if (QWidget::mouseGrabber() == this)
            releaseMouse();
        // OnDropdown may change both values: clearing showMenu suppresses the popup, and
        // removeClicks decides whether the press that closes it is dropped. It may also set a
        // menu, as dropdown_menu_ is read again afterwards.
        bool showMenu = dropdown_menu_ != nullptr;
        bool removeClicks = true;
        if (OnDropdown)
            OnDropdown(this, showMenu, removeClicks);
        if (!guard)
            return;
        if (dropdown_menu_ && showMenu)
            ShowDropdownMenu(removeClicks);
        if (!guard)
            return;
    } else {
        // The dialog gets its result before the click handler runs, so a handler can still call
        // done with another value.
        if (modal_result_ != 0) {
            if (auto dlg = qobject_cast<QDialog*>(window()))
                dlg->done(modal_result_);
        }
        DefaultClick();
        if (!guard)
            return;
    }

    in_click_ = false;
    if (state_ == TButtonDrawState::dsPressed)
        state_ = RestingState();
    update();
    // A handler may have let the button become hot again, so hover is ended once more.
    if (!destroying_)
        MouseLeft();
}

void TToolbarButton::ShowDropdownMenu(bool& removeClicks)
{
    QMenu* menu = dropdown_menu_;
    QPoint at;
    switch (ToolWindowDockPositionOf(this)) {
    case 2: // docked left: beside the button, to its right
        at = mapToGlobal(QPoint(width(), 0));
        break;
    case 3: // docked right: to its left, right-aligned with the button
        // The menu's width is taken from its size hint, as it has not been shown yet. For a menu
        // 120 wide and a button at x = 500 it opens at x = 380.
        at = mapToGlobal(QPoint(0, 0)) - QPoint(menu->sizeHint().width(), 0);
        break;
    default:
        at = mapToGlobal(QPoint(0, height()));
        break;
    }
    QPointer<TToolbarButton> guard(this);
    // While this is set, mousePressEvent and mouseDoubleClickEvent swallow presses on the button.
    menu_shown_ = true;
    dropping_presses_ = removeClicks;
    update();
    ShowPopupMenu(menu, at);
    if (!guard)
        return;
    menu_shown_ = false;
    // On platforms that hand the press which closed the menu on to the widget
    // under the pointer, it arrives through the event queue after the menu has
    // gone. Presses already waiting are dropped; a zero-time call runs after them.
    if (removeClicks)
        QTimer::singleShot(0, this, [this] { dropping_presses_ = false; });
    else
        dropping_presses_ = false;
}

// ---------------------------------------------------------------------------
// Other events

void TToolbarButton::changeEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::EnabledChange:
        if (!isEnabled()) {
            state_ = TButtonDrawState::dsDisabled;
            // MouseLeft ignores a disabled button, so hover and press are cleared by hand.
            // CancelMode then has only the repeat timer left to remove, and OnMouseExit is not
            // called.
            mouse_in_ = false;
            mouse_down_ = false;
            DropHot();
            CancelMode();
        } else if (state_ == TButtonDrawState::dsDisabled) {
            state_ = RestingState();
        }
        update();
        break;
    case QEvent::FontChange:
        update();
        break;
    case QEvent::PaletteChange:
        glyph_.GlyphChanged();
        break;
    default:
        break;
    }
    QWidget::changeEvent(e);
}

bool TToolbarButton::event(QEvent* e)
{
    // Another window taking over, or the button going out of sight, ends a
    // held press and the repeating with it.
    if (e->type() == QEvent::WindowDeactivate || e->type() == QEvent::Hide) {
        CancelMode();
        if (e->type() == QEvent::Hide)
            MouseLeft();
    }
    if (e->type() == QEvent::Shortcut) {
        auto se = static_cast<QShortcutEvent*>(e);
        // The front entry is the mnemonic only if the caption has one; otherwise it may be Return
        // or Escape. A button showing only its glyph ignores its mnemonic but still answers as
        // Default or Cancel.
        const bool mnemonic = !shortcut_ids_.empty() && se->shortcutId() == shortcut_ids_.front() &&
                              !QKeySequence::mnemonic(caption_).isEmpty();
        const bool parentCanFocus = parentWidget() == nullptr || (parentWidget()->isEnabled() && parentWidget()->isVisible());
        if (isEnabled() && isVisible() && parentCanFocus &&
            (!mnemonic || display_mode_ != TButtonDisplayMode::dmGlyphOnly)) {
            Click();
            return true;
        }
        return false;
    }
    return QWidget::event(e);
}

// ---------------------------------------------------------------------------
// Paint

void TToolbarButton::paintEvent(QPaintEvent*)
{
    const bool composed = opaque_ || !flat_;
    QImage buffer;
    QPainter screen(this);
    QPainter* p = &screen;
    QPainter bp;
    if (composed) {
        buffer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        buffer.fill(color_);
        bp.begin(&buffer);
        p = &bp;
    }

    const int W = width();
    const int H = height();
    const int AW = dropdown_arrow_width_;
    QRect r = rect();
    const bool isCombo = dropdown_combo_ && uses_dropdown_;
    const bool pressed = state_ == TButtonDrawState::dsPressed;
    const bool latched = state_ == TButtonDrawState::dsLatched;
    // Pressing the arrow of a combo sinks only the arrow part, so the main part keeps its raised
    // look unless it is latched.
    const bool pressedLook = latched || (pressed && !(isCombo && menu_down_));
    const bool border =
        !no_border_ && (!flat_ || pressed || latched || (mouse_in_ && state_ != TButtonDrawState::dsDisabled));

    if (isCombo) {
        if (border)
            drawButtonBorder(*p, QRect(W - AW - 2, 0, AW + 2, H), flat_, (pressed || latched) && menu_down_);
        // Leaves r as the main part. With W = 33 and AW = 9 the arrow border covers x 22 to 32 and
        // r keeps a width of 22.
        r.setWidth(r.width() - (AW + 2));
    }
    if (border)
        drawButtonBorder(*p, r, flat_, pressedLook);
    // The inset depends on no_border_ and not on border, so the contents of a flat button do not
    // jump when its border appears on hover.
    if (!no_border_) {
        const int d = flat_ ? 1 : 2;
        r.adjust(d, d, -d, -d);
    }
    QPoint offset;
    if (pressedLook) {
        if (latched && !IsHotFlat() && !menu_down_ && highlight_when_down_)
            p->fillRect(r, downPatternBrush());
        // Moves the glyph and caption one pixel right and down along with the sunken border.
        offset = QPoint(1, 1);
    }

    TGlyphDrawParams gp;
    gp.client = r;
    gp.offset = offset;
    gp.state = state_;
    gp.dropdownArrow = uses_dropdown_ && !isCombo && dropdown_arrow_;
    gp.dropdownArrowWidth = AW;
    gp.spacing = spacing_;
    gp.margin = margin_;
    gp.layout = layout_;
    gp.alignment = alignment_;
    gp.wordWrap = word_wrap_;
    gp.caption = caption_;
    gp.showCaption = display_mode_ != TButtonDisplayMode::dmGlyphOnly;
    gp.showGlyph = display_mode_ != TButtonDisplayMode::dmTextOnly;
    gp.font = font();
    gp.fontColor = clBtnText();
    glyph_.DrawButton(*p, gp);

    if (isCombo)
        TButtonGlyph::DrawDropdownArrow(*p, W - AW - 2, H / 2 - 1, AW, isEnabled(), clBtnText());

    if (composed) {
        // The painter must be finished with the buffer before the image is drawn to the screen.
        bp.end();
        screen.drawImage(0, 0, buffer);
    }
}

} // namespace orv
