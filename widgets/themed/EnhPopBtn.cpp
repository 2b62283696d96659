/*
 * Runs and paints a button that can carry an arrow part, a pull-down menu, and group or switch
 * behaviour. Mouse, key and focus handlers reduce input to shared state: paint_state_, down_, the
 * two hot flags and tracking_. PerformClick then plays the sound, calls the handlers, opens the
 * menu and ends a dialog, in that order. Painting goes through Compose, which turns the same state
 * into one image. Handlers and the menu loop may destroy the button, so PerformClick and
 * OpenPullDownMenu test a QPointer after each of them. The two leaf classes fix the Qt base and
 * differ in focus, default mark and accelerators.
 */
#include "widgets/themed/EnhPopBtn.h"

#include "platform/Clock.h"
#include "widgets/themed/EnhTools.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orv {

namespace {
// Looks at Shift, Ctrl and Alt alone. Enter on the numeric keypad carries Qt's keypad modifier and
// still counts as plain.
bool noShift(const QKeyEvent* e)
{
    return (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
}
} // namespace

template <class Base>
TCustomEnhPopupButton<Base>::TCustomEnhPopupButton(QWidget* parent) : TEnhButtonControl<Base>(parent)
{
    this->resize(75, 25);
    this->setAttribute(Qt::WA_Hover, true);
    this->setMouseTracking(true);
    this->SetFontColor(clBtnText());
    // Changes are ignored while an icon or image list supplies the picture. Compose swaps the
    // glyph's list in mid-paint, and answering that with update() would request another paint from
    // inside the paint. SetImages calls update() itself.
    glyph_.OnChange = [this](TEnhButtonGlyph* g) {
        if (!g->UseIcon() && !g->UseImageList())
            this->update();
    };
    form_link_.OnChange = [this](TEnhImageForm*) { this->update(); };
}

template <class Base>
TCustomEnhPopupButton<Base>::~TCustomEnhPopupButton()
{
    // Inside a destructor the virtual call resolves to this class's version, which closes the
    // arrow theme and then hands on to the base.
    FreeThemeHandle();
    if (key_window_)
        key_window_->removeEventFilter(this);
}

// ---- properties ----------------------------------------------------------------------------

template <class Base>
void TCustomEnhPopupButton<Base>::SetGlyph(const QImage& glyph, std::optional<QColor> transparent)
{
    glyph_.SetGlyph(glyph, transparent);
    // Must follow SetGlyph, because the count is taken from the picture the glyph now holds.
    glyph_.DetectNumGlyphs();
    this->update();
}

template <class Base>
void TCustomEnhPopupButton<Base>::SetImages(TEnhImageList* images)
{
    images_ = images;
    glyph_.SetImages(images);
    // The first list switches the image-list picture on, clearing it switches it off.
    glyph_.SetUseImageList(images != nullptr);
    this->update();
}

// The renderer lives as long as the mark-up mode is on. CaptionChanged runs last because
// multiline_ depends on is_html_, and the new mode has to be in place first.
template <class Base>
void TCustomEnhPopupButton<Base>::SetIsHTML(bool on)
{
    if (on == is_html_)
        return;
    is_html_ = on;
    if (on)
        renderer_ = std::make_unique<TEnhHTMLRender>();
    else
        renderer_.reset();
    CaptionChanged();
}

// Flat and old-styled exclude each other: turning flat on clears old_styled_, and SetOldStyled
// refuses to turn on while flat. Turning flat off again does not bring the old style back.
template <class Base>
void TCustomEnhPopupButton<Base>::SetFlat(bool on)
{
    if (on == flat_)
        return;
    flat_ = on;
    if (on)
        old_styled_ = false;
    this->update();
}

template <class Base>
void TCustomEnhPopupButton<Base>::SetOldStyled(bool on)
{
    if (on == old_styled_ || (on && flat_))
        return;
    old_styled_ = on;
    this->update();
}

// Turning the thin frame on clears old_styled_. SetOldStyled does not test thin_frame_, so a later
// call can set both; Compose then lets the thin frame win by leaving out the 3D look.
template <class Base>
void TCustomEnhPopupButton<Base>::SetThinFrame(bool on)
{
    if (on == thin_frame_)
        return;
    thin_frame_ = on;
    if (on)
        old_styled_ = false;
    this->update();
}

template <class Base>
void TCustomEnhPopupButton<Base>::SetImageForm(TEnhImageForm* form)
{
    if (form == image_form_)
        return;
    image_form_ = form;
    form_link_.Follow(form);
    this->update();
}

// The colours are stored in either mode, but drawFrame uses them only while shadows_use_custom_ is
// on, so otherwise no repaint is needed.
template <class Base>
void TCustomEnhPopupButton<Base>::SetShadowColors(const QColor& highlight, const QColor& shadow, const QColor& dk)
{
    shadow_highlight_ = highlight;
    shadow_shadow_ = shadow;
    shadow_dk_shadow_ = dk;
    if (shadows_use_custom_)
        this->update();
}

// Derives three frame shades by moving lightness a third up, a third down and a half down, with
// 239 as the ceiling. For L = 180 the highlight would be 180 + 60 = 240 and is cut to 239, the
// shadow is 120 and the dark shadow 90. With custom shadows on, the early return keeps the
// caller's colours from being overwritten.
template <class Base>
void TCustomEnhPopupButton<Base>::SetButtonColor(const QColor& c)
{
    this->SetColor(c);
    if (shadows_use_custom_)
        return;
    const THLS hls = RGBToHLS(c);
    const int L = hls.L;
    shadow_highlight_ = HLSToRGB({hls.H, qMin(239, L + L / 3), hls.S});
    shadow_dk_shadow_ = HLSToRGB({hls.H, qMin(239, L - L / 2), hls.S});
    shadow_shadow_ = HLSToRGB({hls.H, qMin(239, L - L / 3), hls.S});
}

// The siblings hear of the new index at once: if this button is down, a down member of the group
// it joins is released, and the members take over its allow_all_up_.
template <class Base>
void TCustomEnhPopupButton<Base>::SetGroupIndex(int g)
{
    group_index_ = g;
    broadcastPressed();
}

template <class Base>
void TCustomEnhPopupButton<Base>::SetAllowAllUp(bool on)
{
    allow_all_up_ = on;
    broadcastPressed();
}

template <class Base>
void TCustomEnhPopupButton<Base>::SetCancel(bool on)
{
    cancel_ = on;
    installDialogKeys();
}

// Assigning a menu also switches automatic opening back on, whatever disable_auto_popup_ was
// before. Code that wants the menu without automatic opening has to set that flag after this call.
template <class Base>
void TCustomEnhPopupButton<Base>::SetPullDownMenu(QMenu* menu)
{
    menu_ = menu;
    disable_auto_popup_ = menu == nullptr;
}

// Only the pair CR LF makes a caption multiline; a lone line feed does not. Mark-up captions are
// excluded, since the renderer lays out their lines.
template <class Base>
void TCustomEnhPopupButton<Base>::CaptionChanged()
{
    multiline_ = !is_html_ && this->Caption().contains(QStringLiteral("\r\n"));
    this->setText(this->Caption()); // the accelerator follows the wide caption
    this->update();
}

// ---- theme handles -------------------------------------------------------------------------

template <class Base>
void TCustomEnhPopupButton<Base>::CreateThemeHandle()
{
    TEnhButtonControl<Base>::CreateThemeHandle();
    ThemeProvider& t = ThemeProvider::current();
    if (t.Loaded()) {
        arrow_theme_ = t.OpenThemeData(this, QStringLiteral("COMBOBOX"));
        // The provider that opened the handle is remembered, because the current provider may be
        // another one by the time the handle is closed.
        arrow_theme_owner_ = arrow_theme_ ? &t : nullptr;
    }
}

// Closes the arrow handle with the provider that opened it. Clearing both fields means a second
// call finds nothing to close here.
template <class Base>
void TCustomEnhPopupButton<Base>::FreeThemeHandle()
{
    if (arrow_theme_ && arrow_theme_owner_)
        arrow_theme_owner_->CloseThemeData(arrow_theme_);
    arrow_theme_ = 0;
    arrow_theme_owner_ = nullptr;
    TEnhButtonControl<Base>::FreeThemeHandle();
}

template <class Base>
void TCustomEnhPopupButton<Base>::ThemeHandleChanged()
{
    this->update();
}

// Without an arrow theme the width is 13 pixels. With one, the size starts at 0 by 0, so a query
// that fills in nothing yields 0, a case Compose handles when it draws the themed arrow.
template <class Base>
int TCustomEnhPopupButton<Base>::ArrowWidth() const
{
    if (arrow_theme_) {
        QSize size(0, 0);
        GetThemePartSizeByClass(QStringLiteral("COMBOBOX"), const_cast<TCustomEnhPopupButton*>(this), 1, 1,
                                TS_TRUE, size);
        return size.width();
    }
    return 13;
}

// A switch counts as pressed through down_ and a group member through epsExclusive. A held arrow
// part, epsArrowDown, does not press the face.
template <class Base>
bool TCustomEnhPopupButton<Base>::Pressed() const
{
    return (down_ && is_switch_) || paint_state_ == epsDown || paint_state_ == epsExclusive;
}

// The order of the tests ranks the states: a disabled button gives 4 even while down, a pressed
// one gives 3 even under the cursor, and the default or focus look, 5, shows only when none of
// these applies.
template <class Base>
int TCustomEnhPopupButton<Base>::ButtonThemeState() const
{
    if (!this->isEnabled())
        return 4;
    if (Pressed())
        return 3;
    if (hot_main_ || hot_arrow_)
        return 2;
    if ((IsDefaultForPaint() && draw_default_frame_) || FocusedNow())
        return 5;
    return 1;
}

// Pressing the face alone, epsDown, does not sink the arrow. A group member that is down,
// epsExclusive, sinks both parts.
template <class Base>
int TCustomEnhPopupButton<Base>::ArrowThemeState() const
{
    if (!this->isEnabled())
        return 4;
    if (paint_state_ == epsExclusive || paint_state_ == epsArrowDown)
        return 3;
    if (hot_main_ || hot_arrow_)
        return 2;
    return 1;
}

// ---- groups, clicks, menus -----------------------------------------------------------------

template <class Base>
void TCustomEnhPopupButton<Base>::PlaySound(const QByteArray& name)
{
    if (sound_map_ && !name.isEmpty())
        sound_map_->PlayEvent(name);
}

// Every direct child of the parent that is a grouped button gets the call, this one included.
// Filtering by group and sender is left to ButtonPressed.
template <class Base>
void TCustomEnhPopupButton<Base>::broadcastPressed()
{
    QWidget* parent = this->parentWidget();
    if (!parent)
        return;
    for (QObject* o : parent->children())
        if (auto* g = dynamic_cast<TEnhGroupedButton*>(o))
            g->ButtonPressed(group_index_, this, allow_all_up_);
}

// A member gives way only if the sender is down itself, so a broadcast from a released button
// changes no one's state. The sender's allow_all_up_ is copied either way, which keeps the setting
// equal across the group.
template <class Base>
void TCustomEnhPopupButton<Base>::ButtonPressed(int groupIndex, QWidget* sender, bool senderAllowAllUp)
{
    if (groupIndex != group_index_ || sender == this)
        return;
    auto* other = dynamic_cast<TEnhGroupedButton*>(sender);
    if (down_ && other && other->IsDownForGroup()) {
        down_ = false;
        PlaySound(UpSound);
        paint_state_ = epsUp;
        this->update();
    }
    allow_all_up_ = senderAllowAllUp;
}

// A button that is neither grouped nor a switch cannot be down, so a request for it is turned into
// false. In a group without allow_all_up_ a down member refuses to be released here; it comes up
// when another member goes down, because ButtonPressed writes down_ directly.
template <class Base>
void TCustomEnhPopupButton<Base>::SetDown(bool on)
{
    if (group_index_ == 0 && !is_switch_)
        on = false;
    if (down_ && !on && !is_switch_ && !allow_all_up_)
        return; // a group's down member stays down
    if (on == down_)
        return;
    down_ = on;
    if (on) {
        PlaySound(DownSound);
        paint_state_ = is_switch_ ? epsDown : epsExclusive;
    } else {
        PlaySound(UpSound);
        paint_state_ = epsUp;
    }
    this->update();
    // Comes after down_ is set, because the siblings ask this button whether it is down before
    // they release themselves.
    if (on)
        broadcastPressed();
}

// The common end of mouse, key and dialog clicks. The window's ModalResult property is set first,
// so that a handler can already read it. The dialog is ended last, after the handlers and the
// menu, because done() closes the window the button sits in.
template <class Base>
void TCustomEnhPopupButton<Base>::PerformClick(bool arrow)
{
    QWidget* window = this->window();
    window->setProperty("ModalResult", modal_result_);
    // A click handler may delete the button or its window. Each step after a callback therefore
    // checks this pointer before it touches a member.
    QPointer<QWidget> alive = this;
    if (arrow) {
        PlaySound(ArrowClickSound);
        if (OnArrowClick)
            OnArrowClick(this);
    } else {
        PlaySound(ClickSound);
        if (this->OnClick)
            this->OnClick(this);
        if (!alive)
            return;
        emit this->clicked(false);
        if (!alive)
            return;
        this->update();
    }
    if (!alive)
        return;
    // A click on the face opens the menu only when there is no arrow part; with one, the menu
    // belongs to the arrow.
    if (menu_ && !disable_auto_popup_ && (arrow || !use_arrow_))
        OpenPullDownMenu();
    if (!alive)
        return;
    if (modal_result_ != 0)
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->done(modal_result_);
}

// Gives the menu's top left corner in screen coordinates. For a button of 75 by 25 at (100, 300),
// ppDown gives (99, 325) and ppRight gives (175, 299).
template <class Base>
QPoint TCustomEnhPopupButton<Base>::menuPoint() const
{
    const QPoint o = this->mapToGlobal(QPoint(0, 0));
    QPoint at;
    switch (popup_place_) {
    case ppDown:
        at = QPoint(o.x() - 1, o.y() + this->height());
        break;
    case ppRight:
        at = QPoint(o.x() + this->width(), o.y() - 1);
        break;
    case ppTop: {
        // The menu's height is estimated as one system menu row for each action, separators
        // included. With 4 actions, a row of 20 and the button's top at 300, the menu starts at
        // 220, less one edge width when the point is not clamped.
        const int items = menu_ ? int(menu_->actions().size()) : 0;
        at = QPoint(o.x() - 1, o.y() - systemMetric(SysMetric::CyMenu) * items -
                                   (ClampMenuPoint() ? 0 : systemMetric(SysMetric::CxEdge)));
        break;
    }
    }
    if (ClampMenuPoint())
        at = QPoint(qMax(0, at.x()), qMax(0, at.y()));
    return at;
}

template <class Base>
void TCustomEnhPopupButton<Base>::OpenPullDownMenu()
{
    if (!menu_)
        return;
    const QPoint at = menuPoint();
    // Without an arrow the whole face is shown pressed while the menu is open. With one, the mouse
    // press has already painted the arrow as held.
    if (!use_arrow_) {
        paint_state_ = epsDown;
        menu_state_ = 2;
        this->repaint();
    }
    // Stays true until the queued CancelPullDown runs, not just until exec returns. The mouse
    // handlers use it to tell that the arrow press was spent on the menu.
    menu_shown_ = true;
    last_menu_point_ = at;
    // The press that closes the menu over the arrow must not reach the button again.
    menu_->setAttribute(Qt::WA_NoMouseReplay, true);
    // exec runs its own event loop, in which a menu action can destroy the button.
    QPointer<QWidget> alive = this;
    menu_->exec(at);
    if (!alive)
        return;
    paint_state_ = epsUp;
    // The menu loop ended: the rest waits until the events of its closing are through.
    tracking_ = true;
    const QPoint cursor = this->mapFromGlobal(QCursor::pos());
    // If the menu closed with the cursor over the arrow, the next arrow press is taken as the one
    // that closed it, and mousePressEvent swallows it. Otherwise that click would open the menu
    // again at once.
    skip_arrow_click_ = use_arrow_ && this->rect().contains(cursor) && cursor.x() >= this->width() - ArrowWidth();
    // The button is the context object, so Qt drops the queued call if the button is destroyed
    // first.
    QMetaObject::invokeMethod(this, [this] { CancelPullDown(); }, Qt::QueuedConnection);
}

template <class Base>
void TCustomEnhPopupButton<Base>::CancelPullDown()
{
    menu_shown_ = false;
    tracking_ = false;
    hot_main_ = false;
    hot_arrow_ = false;
    paint_state_ = epsUp;
    this->update();
}

// Acts out a whole click from code: show the press, wait, release, then click. A group member
// toggles before the handlers run, so they see the new down state.
template <class Base>
void TCustomEnhPopupButton<Base>::PushClick()
{
    if (!down_) {
        paint_state_ = epsDown;
        this->repaint();
    }
    // The press shows for 25 ms; no events are handled meanwhile.
    Clock& clock = Clock::current();
    const std::uint32_t start = clock.nowMs();
    for (;;) {
        const std::uint32_t now = clock.nowMs();
        // A reading below the start means the 32-bit clock has wrapped, and the wait ends there.
        // Normally a start of 1000 ends at 1025.
        if (now < start || now - start >= 25)
            break;
        clock.sleepMs(1);
    }
    paint_state_ = epsUp;
    if (group_index_ != 0) {
        SetDown(!down_);
        PerformClick(false);
    } else {
        PerformClick(false);
        this->update();
    }
}

// ---- input ---------------------------------------------------------------------------------

template <class Base>
bool TCustomEnhPopupButton<Base>::InArrowZone(int x) const
{
    // Presses and releases test this fixed zone, while hover and dragging use ArrowWidth(). On a
    // button 75 wide it begins at x = 60, or at 64 when flat, and x = 75 itself still counts.
    return x >= this->width() - (flat_ ? 11 : 15) && x <= this->width();
}

// Exactly one of the two parts becomes hot, chosen from the real cursor position, since callers
// pass none. An old-styled button without a theme repaints only when the hot part changed.
template <class Base>
void TCustomEnhPopupButton<Base>::EnterStep()
{
    if (!this->isEnabled())
        return;
    const QPoint pos = this->mapFromGlobal(QCursor::pos());
    const bool oldMain = hot_main_, oldArrow = hot_arrow_;
    hot_arrow_ = use_arrow_ && pos.x() >= this->width() - ArrowWidth();
    hot_main_ = !hot_arrow_;
    if ((!old_styled_ || this->ThemeApplied()) || oldMain != hot_main_ || oldArrow != hot_arrow_)
        this->update();
}

template <class Base>
void TCustomEnhPopupButton<Base>::LeaveStep()
{
    const bool was = hot_main_ || hot_arrow_;
    hot_main_ = hot_arrow_ = false;
    if (was || !old_styled_ || this->ThemeApplied())
        this->update();
}

template <class Base>
void TCustomEnhPopupButton<Base>::enterEvent(QEnterEvent* e)
{
    Base::enterEvent(e);
    // While tracking_ is set, the press or the closing menu owns the hot flags. Crossing the edge
    // must not change them behind its back.
    if (!tracking_)
        EnterStep();
}

template <class Base>
void TCustomEnhPopupButton<Base>::leaveEvent(QEvent* e)
{
    Base::leaveEvent(e);
    if (!tracking_)
        LeaveStep();
}

// A press on a link inside the caption returns before focus or state change; the release handler
// follows the link. A left press elsewhere starts tracking_, which mouse moves and the release
// depend on.
template <class Base>
void TCustomEnhPopupButton<Base>::mousePressEvent(QMouseEvent* e)
{
    menu_state_ = 0;
    const QPoint pos = e->position().toPoint();
    QString href;
    if (is_html_ && renderer_ &&
        renderer_->IsCursorOverLink(pos - caption_rect_.topLeft(), QPoint(0, 0), href, caption_rect_))
        return;
    if (Focusable() && (this->focusPolicy() & Qt::ClickFocus) && this->isEnabled())
        this->setFocus(Qt::MouseFocusReason);
    if (e->button() != Qt::LeftButton) {
        skip_arrow_click_ = false;
        return;
    }
    if (!this->isEnabled())
        return;
    const bool onArrow = use_arrow_ && InArrowZone(pos.x());
    // A button that is already down keeps its look and makes no sound; the last branch just starts
    // tracking, so that the release can toggle it.
    if (!down_ && !onArrow) {
        paint_state_ = epsDown;
        PlaySound(DownSound);
        this->repaint();
        tracking_ = true;
        hot_main_ = true;
    } else if (onArrow) {
        PlaySound(DownSound);
        if (skip_arrow_click_) {
            skip_arrow_click_ = false; // this press closed the menu
            return;
        }
        paint_state_ = epsArrowDown;
        this->repaint();
        // Marks a press that began on the arrow. If it is released over the face of a switch,
        // mouseReleaseEvent sees the 4 and leaves down_ alone.
        menu_state_ = 4;
        QPointer<QWidget> alive = this;
        PerformClick(true);
        // After a menu, the queued CancelPullDown clears the tracking. Without one, tracking
        // starts here so that moves and the release are followed.
        if (alive && !menu_shown_)
            tracking_ = true;
    } else {
        tracking_ = true;
        hot_main_ = true;
    }
}

// While a press is tracked, the look follows the cursor: held inside, up outside, and unchanged
// for a button that is down. Sounds and the repaint come only when that state changes, not on each
// move. Without a press the handler just moves the hot mark between face and arrow.
template <class Base>
void TCustomEnhPopupButton<Base>::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (is_html_ && renderer_) {
        QString href;
        const bool overLink = renderer_->IsCursorOverLink(pos - caption_rect_.topLeft(), QPoint(0, 0), href, caption_rect_);
        this->setCursor(overLink ? cursorFor(crHandPoint) : QCursor(Qt::ArrowCursor));
    }
    if (tracking_) {
        const bool inside = pos.x() >= 0 && pos.x() < this->width() && pos.y() >= 0 && pos.y() <= this->height();
        TEnhButtonPaintState state;
        if (inside)
            state = down_ ? epsExclusive
                    : use_arrow_ && pos.x() >= this->width() - ArrowWidth() && pos.x() <= this->width() ? epsArrowDown
                                                                                                         : epsDown;
        else
            state = down_ ? epsExclusive : epsUp;
        if (!inside && use_arrow_) {
            hot_arrow_ = false;
            this->update();
        }
        if (state != paint_state_) {
            paint_state_ = state;
            if (state == epsDown)
                PlaySound(DownSound);
            else if (state == epsUp)
                PlaySound(UpSound);
            // A flat button draws its frame only while pressed, hot or focused, so the hot flags
            // have to follow a drag over the edge too.
            if (flat_ && this->isEnabled()) {
                if (inside)
                    EnterStep();
                else
                    LeaveStep();
            }
            this->repaint();
        }
        return;
    }
    if (use_arrow_) {
        const bool arrow = pos.x() > this->width() - ArrowWidth();
        // The second test catches the case where neither part is hot, as after CancelPullDown.
        // Over the face, arrow and hot_arrow_ are both false and would look unchanged, but
        // hot_main_ is false as well, so the face is made hot again.
        if (arrow != hot_arrow_ || hot_main_ == arrow) {
            hot_arrow_ = arrow;
            hot_main_ = !arrow;
            this->update();
        }
    }
}

template <class Base>
void TCustomEnhPopupButton<Base>::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    QString href;
    if (is_html_ && renderer_ &&
        renderer_->IsCursorOverLink(pos - caption_rect_.topLeft(), QPoint(0, 0), href, caption_rect_)) {
        if (OnLinkClick)
            OnLinkClick(this, href);
        return;
    }
    // Only a left press that began tracking can end in a click; a release whose press started
    // elsewhere is ignored.
    if (e->button() != Qt::LeftButton || !tracking_)
        return;
    tracking_ = false;
    bool inside = pos.x() >= 0 && pos.x() < this->width() && pos.y() >= 0 && pos.y() <= this->height();
    const bool onArrow = use_arrow_ && InArrowZone(pos.x());
    if (group_index_ != 0) {
        if (inside) {
            // SetDown may refuse the change, as for the down member of a group that must keep one
            // down. The click below still goes out.
            SetDown(!down_);
        } else if (down_) {
            paint_state_ = epsExclusive;
            this->update();
        }
    } else if (is_switch_ && !onArrow) {
        if (menu_state_ == 4) {
            paint_state_ = epsUp;
            PlaySound(UpSound);
        } else {
            down_ = !down_;
            paint_state_ = down_ ? epsDown : epsUp;
            PlaySound(down_ ? DownSound : UpSound);
        }
    } else if (onArrow && menu_shown_) {
        // The press already ran the arrow click and opened the menu, so the release must not click
        // again.
        inside = false;
    } else {
        paint_state_ = epsUp;
        PlaySound(UpSound);
    }
    if (group_index_ == 0) {
        hot_main_ = this->rect().contains(pos);
        if (!hot_main_)
            LeaveStep();
        if (paint_state_ != epsDown && paint_state_ != epsExclusive && paint_state_ != epsArrowDown)
            this->update();
    }
    // Comes last because the handlers may delete the button, and no member is touched afterwards.
    if (inside)
        PerformClick(onArrow);
}

template <class Base>
void TCustomEnhPopupButton<Base>::mouseDoubleClickEvent(QMouseEvent* e)
{
    // A double click counts as a second press, as the old buttons had none of their own.
    mousePressEvent(e);
}

// Space shows the press here and clicks on its release, while Enter clicks at once. Auto-repeated
// Space is accepted but changes nothing, so a held key makes one press.
template <class Base>
void TCustomEnhPopupButton<Base>::keyPressEvent(QKeyEvent* e)
{
    const bool plain = noShift(e);
    const bool canFocus = this->CanFocusNow();
    if (e->key() == Qt::Key_Space && plain && canFocus) {
        if (!e->isAutoRepeat() && paint_state_ != epsDown) {
            paint_state_ = epsDown;
            PlaySound(DownSound);
            this->repaint();
        }
        e->accept();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plain && canFocus) {
        if (is_switch_)
            down_ = !down_;
        // A switch that has just gone down skips this: Pressed() sees it through down_, so it
        // needs no paint state of its own.
        if (!is_switch_ || !down_) {
            paint_state_ = epsUp;
            PlaySound(UpSound);
        }
        this->repaint();
        PerformClick(false);
        e->accept();
        return;
    }
    if (e->key() == Qt::Key_Escape && plain) {
        // Escape belongs to the dialog: its Cancel button, else its own handling.
        e->ignore();
        return;
    }
    // The modifiers must be exactly Alt. The click goes through the arrow path, so OnArrowClick
    // runs before the menu opens.
    if (e->key() == Qt::Key_Down && e->modifiers() == Qt::AltModifier && this->isEnabled() && use_arrow_ && menu_) {
        PerformClick(true);
        e->accept();
        return;
    }
    // Goes straight to QWidget, past Qt's own button class, whose key handling would add clicks of
    // its own.
    QWidget::keyPressEvent(e);
}

// Finishes what the Space press began. The toggle and repaint come before the click, so the
// handlers find the new state already on screen.
template <class Base>
void TCustomEnhPopupButton<Base>::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && noShift(e) && this->CanFocusNow() && !e->isAutoRepeat()) {
        if (is_switch_)
            down_ = !down_;
        if (!is_switch_ || !down_) {
            paint_state_ = epsUp;
            PlaySound(UpSound);
        }
        this->repaint();
        PerformClick(false);
        e->accept();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// Skips Qt's button class here too. The repaint is needed because the frame, the theme state and
// the focus rectangle all depend on the focus.
template <class Base>
void TCustomEnhPopupButton<Base>::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    this->update();
}

template <class Base>
void TCustomEnhPopupButton<Base>::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    this->update();
}

template <class Base>
void TCustomEnhPopupButton<Base>::changeEvent(QEvent* e)
{
    Base::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        glyph_.StateImageIndex(this->isEnabled() ? epsUp : epsDisabled);
        // Clears the hot flags on disabling, so that the button does not come back highlighted
        // when it is enabled again with the cursor elsewhere.
        if (!this->isEnabled())
            LeaveStep();
        this->update();
    }
}

template <class Base>
void TCustomEnhPopupButton<Base>::moveEvent(QMoveEvent* e)
{
    Base::moveEvent(e);
    // The moved notice: this button and its children repaint.
    this->update();
    for (QObject* o : this->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            w->update();
}

// Keeps the filter on the window the button currently lives in. Reparenting can change that
// window, so event() calls this on ParentChange and Show as well as the setters do. A button that
// is its own window does not filter itself.
template <class Base>
void TCustomEnhPopupButton<Base>::installDialogKeys()
{
    QWidget* window = this->window();
    if (key_window_ && key_window_ != window)
        key_window_->removeEventFilter(this);
    key_window_ = nullptr;
    if ((default_ || cancel_) && window != this) {
        window->installEventFilter(this);
        key_window_ = window;
    }
}

// Sees keys that reach the window, which are those the focused child did not accept. That is why
// keyPressEvent ignores Escape. Returning true keeps the dialog from also acting on the key.
template <class Base>
bool TCustomEnhPopupButton<Base>::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == key_window_ && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (noShift(k) && ((enter && default_) || (k->key() == Qt::Key_Escape && cancel_)) && AnswersDialogKeys()) {
            PerformClick(false);
            return true;
        }
    }
    return TEnhButtonControl<Base>::eventFilter(watched, e);
}

template <class Base>
bool TCustomEnhPopupButton<Base>::event(QEvent* e)
{
    if (e->type() == QEvent::ParentChange || e->type() == QEvent::Show)
        installDialogKeys();
    return TEnhButtonControl<Base>::event(e);
}

// ---- painting ------------------------------------------------------------------------------

template <class Base>
QColor TCustomEnhPopupButton<Base>::frameColour() const
{
    return shadow_follows_color_ ? this->Color() : clBtnFace();
}

template <class Base>
void TCustomEnhPopupButton<Base>::drawFrame(QPainter& p, const TRect& r, bool is3D, bool down)
{
    if (shadows_use_custom_)
        DrawButtonFrameColors(p, r, is3D, down, thin_frame_, shadow_highlight_, shadow_dk_shadow_, this->Color(),
                              shadow_shadow_);
    else
        DrawButtonFrame(p, r, is3D, down, frameColour(), thin_frame_);
}

template <class Base>
QColor TCustomEnhPopupButton<Base>::moneyColour() const
{
    // Down ranks above hot, and a disabled button falls through to the inactive colour even if a
    // hot flag is still set.
    if (Pressed())
        return this->MoneyFlatDownColor();
    if ((hot_main_ || hot_arrow_) && paint_state_ != epsDisabled)
        return this->MoneyFlatActiveColor();
    return this->MoneyFlatInactiveColor();
}

namespace {
void frameRect(QPainter& p, const TRect& r, const QColor& c)
{
    Draw3dRect(p, r.Left, r.Top, r.Width(), r.Height(), c, c);
}
} // namespace

// Builds the button's whole picture on a transparent image. It is more than a reader of state: it
// brings paint_state_ and tracking_ in line with the enabled state and stores caption_rect_ for
// the mouse handlers.
template <class Base>
QImage TCustomEnhPopupButton<Base>::Compose()
{
    const int W = this->width(), H = this->height();
    // A width or height of 0 would give a null image that cannot be painted on, so each side is at
    // least 1.
    QImage img(qMax(W, 1), qMax(H, 1), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ThemeProvider& theme = ThemeProvider::current();
    const bool themeApplied = this->ThemeApplied();
    // With a theme applied but no arrow handle, the classic frames and arrow are drawn, though the
    // plain background fill is still left out.
    const bool themed = themeApplied && arrow_theme_ != 0;
    // 2. The parent's background under a themed face.
    if (themeApplied)
        theme.DrawThemeParentBackground(this, p, this->rect());
    // 3. The disabled state follows the button and its parent.
    const bool enabled = this->isEnabled();
    if (!enabled) {
        paint_state_ = epsDisabled;
        tracking_ = false;
    } else if (paint_state_ == epsDisabled) {
        // A group member that was down regains its exclusive look when enabled again. A down
        // switch gets epsUp and still shows pressed, because Pressed() reads down_.
        paint_state_ = down_ && group_index_ != 0 ? epsExclusive : epsUp;
    }
    p.setFont(this->font());
    const bool pressed = Pressed();
    const bool hot = hot_main_ || hot_arrow_;
    const bool focused = FocusedNow();
    const int aw = use_arrow_ ? ArrowWidth() : 0;
    TRect R{0, 0, W, H};
    // 5. Background.
    if (!themeApplied && !this->Transparent()) {
        bool formPainted = false;
        if (image_form_ && image_form_->RealControl() != this) {
            image_form_->PaintBkgndFor(this, p, this->rect());
            formPainted = true;
        }
        // A pressed button takes its own picture and does not fall back to background_. Without
        // one, the form's background or the plain colour shows.
        const QImage& face = pressed ? down_background_ : background_;
        if (face.isNull()) {
            if (!formPainted)
                FillRectColor(p, R, this->Color());
        } else {
            p.drawImage(this->rect(), face);
        }
    }
    // A background picture suppresses the frames unless background_draw_border_ asks for them.
    const bool faceFrames = background_.isNull() || background_draw_border_;
    // 6. Default and focus frame.
    if (!themeApplied && ((IsDefaultForPaint() && draw_default_frame_) || (focused && draw_focus_frame_))) {
        TRect f = R;
        if (use_arrow_)
            f.Right -= aw;
        frameRect(p, f, this->MoneyFlat() ? moneyColour() : old_styled_ ? cl3DDkShadow() : clBtnShadow());
        R = TRect{0, 0, W, H};
        // The frame took one pixel on each side, so later steps draw inside it: 75 by 25 leaves 1
        // to 74 across and 1 to 24 down. With an arrow part the full rectangle is kept.
        if (!use_arrow_)
            R = TRect{1, 1, W - 1, H - 1};
    }
    int state = 0;
    if (themed) {
        // 7. The themed face and arrow part.
        theme.DrawThemeBackground(this->ThemeHandle(), p, BP_PUSHBUTTON, 0, R.q(), nullptr);
        state = ButtonThemeState();
        TRect face = R;
        if (use_arrow_)
            face.Right -= aw;
        const QRect clip = img.rect();
        theme.DrawThemeBackground(this->ThemeHandle(), p, BP_PUSHBUTTON, state, face.q(), &clip);
        if (use_arrow_) {
            int width = aw;
            // The theme gave no arrow width, so a system size is used instead and the face is
            // narrowed to make room for it.
            if (width == 0) {
                width = theme.GetThemeSysSize(arrow_theme_, 2);
                face.Right -= width;
            }
            const TRect arrow{face.Right, face.Top, face.Right + width, face.Bottom};
            theme.DrawThemeBackground(arrow_theme_, p, 1, ArrowThemeState(), arrow.q(), &clip);
        }
    } else if (!flat_) {
        // 8. Normal and old-styled frames.
        if (use_arrow_)
            R.Right -= aw;
        // The 3D look is permanent for an old-styled button, comes with hover or focus on the
        // others while not pressed, and is dropped for a thin frame.
        if (faceFrames && show_border_) {
            if (this->MoneyFlat())
                frameRect(p, R, moneyColour());
            else
                drawFrame(p, R, (old_styled_ || ((hot_main_ || focused) && !pressed)) && !thin_frame_, pressed);
        }
    } else {
        // 9. Flat: a frame only while pressed, hot or focused.
        if (use_arrow_)
            R.Right -= aw;
        if (this->MoneyFlat())
            frameRect(p, R, moneyColour());
        else if ((pressed || (hot && enabled) || focused) && faceFrames && show_border_)
            drawFrame(p, R, false, pressed);
    }
    // 10. The classic arrow part.
    if (!themed && use_arrow_) {
        // The arrow starts where the face was cut off. For 75 by 25 with an arrow of 13 it covers
        // x from 62 to 75 over the full height, less a pixel at top and bottom under a default
        // frame.
        TRect arrow{R.Right, 0, R.Right + aw, H};
        if (IsDefaultForPaint() && draw_default_frame_) {
            arrow.Top += 1;
            arrow.Bottom -= 1;
        }
        if (faceFrames && show_border_) {
            if (this->MoneyFlat()) {
                const QColor c = paint_state_ == epsDown || paint_state_ == epsArrowDown ? this->MoneyFlatDownColor()
                                 : hot && enabled ? this->MoneyFlatActiveColor()
                                                  : this->MoneyFlatInactiveColor();
                frameRect(p, arrow, c);
            } else if (!flat_ || hot || paint_state_ == epsExclusive || paint_state_ == epsArrowDown) {
                drawFrame(p, arrow, (hot_arrow_ || old_styled_) && !thin_frame_ && !down_,
                          paint_state_ == epsDown || paint_state_ == epsArrowDown);
            }
        }
        DrawArrow(p, 3, arrow, this->FontColor(), paint_state_ != epsDisabled);
    }
    // 11. Picture and caption move by a pixel while held.
    const bool fromLists = glyph_.UseImageList() && images_;
    // The shift shows the press where the picture itself does not change: a member held down, a
    // list with no separate pressed list, or an icon. With pressed pictures of its own, a list
    // stays in place during an ordinary press.
    QPoint offset(0, 0);
    if (pressed && (paint_state_ == epsExclusive || (fromLists && (!down_images_ || down_images_ == images_)) ||
                    glyph_.UseIcon()))
        offset = QPoint(1, 1);
    // 12. The arrow width goes to the painter; the list for this paint.
    R.Right += use_arrow_ ? aw : 0;
    TEnhImageList* list = images_;
    // Disabled ranks before pressed and pressed before hot. A list that is not set falls back to
    // images_, and hovering over the arrow alone does not choose the hot pictures.
    if (fromLists) {
        if (!enabled && disabled_images_)
            list = disabled_images_;
        else if (pressed && down_images_)
            list = down_images_;
        else if (hot_main_ && enabled && hot_images_)
            list = hot_images_;
    }
    if (list != images_)
        glyph_.SetImages(list);
    // With a disabled list in use, the picture is asked for in its normal state, since the list
    // already supplies the disabled look. The caption still gets the real state.
    const TEnhButtonPaintState glyphState = fromLists && list == disabled_images_ && !enabled ? epsUp : paint_state_;
    // 13. Room around the content.
    if (adjust_space_) {
        const int d = thin_frame_ ? 1 : 2;
        R = TRect{R.Left + d, R.Top + d, R.Right - d, R.Bottom - d};
    }
    // 14. The mark-up renderer takes the button's font and link look.
    if (is_html_ && renderer_) {
        TEnhHTMLData& d = renderer_->Data();
        d.DefaultColor = this->FontColor();
        d.DefaultBgColor = QColor();
        d.DefaultHeight = -this->font().pixelSize();
        d.DefaultFont = this->font().family();
        d.LinkColor = link_color_;
        d.LinkStyle = link_style_;
    }
    // 15. Picture and caption.
    TEnhContentParams c;
    c.Client = R;
    c.Offset = offset;
    c.Caption = this->Caption();
    c.Layout = layout_;
    c.Margin = margin_;
    c.Spacing = spacing_;
    c.CaptionState = paint_state_;
    c.GlyphState = glyphState;
    c.Alignment = alignment_;
    c.Transparent = true;
    c.Multiline = multiline_;
    c.ShowGlyph = show_glyph_;
    c.ShowText = show_text_;
    c.ArrowWidth = use_arrow_ ? aw : 0;
    c.TextDrawType = this->TextDrawType();
    c.BackgroundColor = this->Color();
    c.ThemedText = themed && Focusable();
    c.Theme = this->ThemeHandle();
    c.ThemePart = BP_PUSHBUTTON;
    c.ThemeState = state;
    c.ShowPrefix = ShowPrefixes();
    c.ImageIsAlphaBlended = alpha_blended_;
    c.IsHTML = is_html_;
    c.Renderer = renderer_.get();
    c.ChangeDisabledText = EmbossDisabledCaption();
    c.FontColor = this->FontColor();
    // Kept for the link tests in the mouse handlers, which measure the cursor from this rectangle.
    // Link hits are therefore as current as the last paint.
    caption_rect_ = glyph_.PaintContent(p, c).q();
    // 16. The list goes back.
    if (list != images_)
        glyph_.SetImages(images_);
    // 17. The focus rectangle leaves the arrow part out.
    if (focused && show_focus_) {
        TRect f{R.Left + 2, R.Top + 2, R.Right - (use_arrow_ ? aw : 0) - 2, R.Bottom - 2};
        DrawFocusRect(p, f.q());
    }
    p.end();
    return img;
}

// Draws the finished image in one step and does not call the Qt base, so none of the native button
// look shows through.
template <class Base>
void TCustomEnhPopupButton<Base>::paintEvent(QPaintEvent*)
{
    const QImage img = Compose();
    QPainter p(this);
    p.drawImage(0, 0, img);
}

// The member bodies live in this source file, so each Qt base in use has to be instantiated here.
// A button over another base needs its own line or it will not link.
template class TCustomEnhPopupButton<QPushButton>;
template class TCustomEnhPopupButton<QToolButton>;

// ---- the two leaves ------------------------------------------------------------------------

TEnhPopupButton::TEnhPopupButton(QWidget* parent) : TCustomEnhPopupButton<QPushButton>(parent)
{
    // Keeps Qt's dialogs from choosing this button for Enter by themselves; default_ and the
    // window's key filter do that work.
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    // The default mark moves to a push button that takes the focus and back.
    if (qApp)
        focus_link_ = connect(qApp, &QApplication::focusChanged, this, [this] {
            if (default_)
                update();
        });
}

TEnhPopupButton::~TEnhPopupButton()
{
    // The base's destructor gives up the focus this button holds, and the application
    // tells of it while the connection still stands.
    QObject::disconnect(focus_link_);
}

// The focused button acts as default, otherwise the marked one does unless another push button
// holds the window's focus. With the focus in an edit field, or nowhere, the marked button keeps
// the look. The last comparison covers an inactive window, where hasFocus() is false although this
// is still its focus widget.
bool TEnhPopupButton::ActingDefault() const
{
    if (hasFocus())
        return true;
    if (!default_)
        return false;
    const QWidget* focus = window()->focusWidget();
    return !qobject_cast<const QPushButton*>(focus) || focus == this;
}

// Only the plain state 1 is raised to the default look 5, so disabled, pressed and hot keep their
// rank.
int TEnhPopupButton::ButtonThemeState() const
{
    const int state = TCustomEnhPopupButton<QPushButton>::ButtonThemeState();
    return state == 1 && ActingDefault() ? 5 : state;
}

void TEnhPopupButton::SetDefault(bool on)
{
    if (on == default_)
        return;
    default_ = on;
    installDialogKeys();
    update();
}

TEnhGraphicButton::TEnhGraphicButton(QWidget* parent) : TCustomEnhPopupButton<QToolButton>(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
}

// Leaves out the default and focus look of the base version, as this button takes no focus.
int TEnhGraphicButton::ButtonThemeState() const
{
    if (!isEnabled())
        return 4;
    if (Pressed())
        return 3;
    if (HotMain() || HotArrow())
        return 2;
    return 1;
}

void TEnhGraphicButton::SetShortcutsEnabled(bool on)
{
    if (on == shortcuts_enabled_)
        return;
    shortcuts_enabled_ = on;
    // Sets the button text again, which registers the accelerator with Qt or takes it away.
    CaptionChanged();
}

void TEnhGraphicButton::SetChangeDisabledText(bool on)
{
    if (on == change_disabled_text_)
        return;
    change_disabled_text_ = on;
    if (!isEnabled())
        update();
}

// The base sets the raw caption first, then the text is replaced with each ampersand doubled.
// "&Open" becomes "&&Open", which Qt reads as a literal sign and not as a shortcut. Caption()
// itself stays unchanged.
void TEnhGraphicButton::CaptionChanged()
{
    TCustomEnhPopupButton<QToolButton>::CaptionChanged();
    // Without shortcuts the caption registers no accelerator.
    if (!shortcuts_enabled_)
        setText(QString(Caption()).replace(u'&', QStringLiteral("&&")));
}

void TEnhGraphicButton::CancelPullDown()
{
    TCustomEnhPopupButton<QToolButton>::CancelPullDown();
    LeaveStep();
}

bool TEnhGraphicButton::event(QEvent* e)
{
    // Handled before the base class, so that Qt's own shortcut click does not run as well. A
    // shortcut that arrives while shortcuts are off, or while the button is disabled or hidden, is
    // ignored and reported as unhandled.
    if (e->type() == QEvent::Shortcut) {
        // The button never takes the focus; its accelerator works while shortcuts are on.
        if (shortcuts_enabled_ && isEnabled() && isVisible()) {
            Click();
            return true;
        }
        e->ignore();
        return false;
    }
    return TCustomEnhPopupButton<QToolButton>::event(e);
}

} // namespace orv
