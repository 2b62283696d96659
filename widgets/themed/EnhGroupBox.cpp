/*
 * Draws a group box whose caption can carry a check box, and toggles that box by mouse or Space.
 * PaintPanel lays out the box and caption and stores their places in box_rect_ and caption_rect_,
 * which the mouse handlers then use for hit tests and partial repaints. User input goes through
 * ToggleCheckBox to SetCheckBoxChecked, which can also enable or disable the child widgets.
 * Whatever changes the caption's height must call ApplyClientMargins, because AdjustClientRect
 * reserves room for the caption. HTML captions need prepareHtml to succeed before the renderer is
 * measured or painted.
 */
#include "widgets/themed/EnhGroupBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orv {

TCustomEnhGroupBox::TCustomEnhGroupBox(QWidget* parent) : TCustomEnhPanel<QGroupBox>(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, Qt sends moves only while a button is held, and the hover look would not
    // follow the mouse.
    setMouseTracking(true);
    ApplyClientMargins();
}

TCustomEnhGroupBox::~TCustomEnhGroupBox() = default;

void TCustomEnhGroupBox::SetCaption(const QString& caption)
{
    TCustomEnhPanel<QGroupBox>::SetCaption(caption);
    ApplyClientMargins();
}

void TCustomEnhGroupBox::SetBorderSides(TEnhBorderSides s)
{
    border_sides_ = s;
    update();
}

void TCustomEnhGroupBox::SetShowCheckBox(bool on)
{
    if (show_check_box_ == on)
        return;
    show_check_box_ = on;
    ApplyClientMargins();
    update();
}

void TCustomEnhGroupBox::SetShowFocus(bool on)
{
    if (show_focus_ == on)
        return;
    show_focus_ = on;
    update();
}

void TCustomEnhGroupBox::SetCaptionColor(const QColor& c)
{
    if (caption_color_ == c)
        return;
    caption_color_ = c;
    update();
}

void TCustomEnhGroupBox::SetFlat(bool on)
{
    flat_ = on;
    // PaintPanel reads flat_ only when it draws the check box, so without one there is nothing to
    // repaint. SetMoneyFlat repaints regardless, because it also changes the frame.
    if (show_check_box_)
        update();
}

void TCustomEnhGroupBox::SetMoneyFlat(bool on)
{
    if (money_flat_ == on)
        return;
    money_flat_ = on;
    update();
}

void TCustomEnhGroupBox::SetUseCustomGlyphs(bool on)
{
    use_custom_glyphs_ = on;
    if (show_check_box_)
        update();
}

void TCustomEnhGroupBox::SetGlyph(const QImage& glyph)
{
    glyph_ = glyph;
    if (use_custom_glyphs_)
        update();
}

void TCustomEnhGroupBox::SetUseImageList(bool on)
{
    // Without a list the request is dropped, except during loading, when SetImages may still
    // supply the list later.
    if (on && !images_ && !loading_)
        on = false;
    use_image_list_ = on;
    if (show_check_box_)
        update();
}

void TCustomEnhGroupBox::SetImages(TEnhImageList* images)
{
    if (images_ == images)
        return;
    const bool first = !images_ && images;
    images_ = images;
    // Taking the list away also ends its use. The first list given outside loading switches its
    // use on, while replacing one list by another leaves the setting alone.
    if (!images_)
        use_image_list_ = false;
    else if (first && !loading_)
        use_image_list_ = true;
    if (use_image_list_ && show_check_box_)
        update();
}

void TCustomEnhGroupBox::SetIsHTML(bool on)
{
    if (is_html_ == on)
        return;
    is_html_ = on;
    // The renderer exists only while HTML is on; prepareHtml relies on this and answers false
    // without one.
    if (on)
        renderer_ = std::make_unique<TEnhHTMLRender>();
    else
        renderer_.reset();
    ApplyClientMargins();
    update();
}

void TCustomEnhGroupBox::SetAutoDisableChildren(bool on)
{
    if (auto_disable_children_ == on)
        return;
    auto_disable_children_ = on;
    // Turning this on applies the rule at once; turning it off leaves the children as they are.
    if (on)
        ApplyChildrenEnabled();
}

void TCustomEnhGroupBox::ApplyChildrenEnabled()
{
    // An unchecked box disables the children only while it is shown: shown and unchecked gives
    // false, hidden and unchecked gives isEnabled().
    const bool enable = isEnabled() && !(show_check_box_ && !check_box_checked_);
    // Only direct children are set, since Qt passes the disabled state on to the widgets inside
    // them. The cast skips children that are not widgets.
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o))
            w->setEnabled(enable);
}

void TCustomEnhGroupBox::SetCheckBoxChecked(bool on)
{
    if (check_box_checked_ == on)
        return;
    check_box_checked_ = on;
    // Programmatic changes update the children too, but OnClick is left to ToggleCheckBox.
    if (auto_disable_children_)
        ApplyChildrenEnabled();
    if (show_check_box_)
        update(box_rect_);
}

// Loads the current colour and font into the renderer and parses the caption. It runs again before
// each measuring or painting, so theme, font and enabled changes are picked up. On false the
// callers treat the caption as plain text.
bool TCustomEnhGroupBox::prepareHtml() const
{
    if (!renderer_)
        return false;
    TEnhHTMLData& d = renderer_->Data();
    const QFont f = font();
    d.DefaultColor = ThemeApplied()
                         ? ThemeProvider::current().GetThemeColor(ThemeHandle(), BP_GROUPBOX, isEnabled() ? 1 : 2, TMT_TEXTCOLOR)
                         : FontColor();
    // pixelSize() is -1 for a font set in points, so the measured height stands in for it.
    d.DefaultHeight = -(f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height());
    d.DefaultFont = f.family();
    d.DefaultStyle = (f.bold() ? fsBold : 0u) | (f.italic() ? fsItalic : 0u);
    try {
        renderer_->PrepareText(Caption());
    } catch (const EHTMLError&) {
        // Shown as typed rather than ending the program from inside painting.
        return false;
    }
    return true;
}

QSize TCustomEnhGroupBox::GroupCheckBoxSize() const
{
    // The classic size stands when no theme applies.
    QSize s(kClassicCheckSize, kClassicCheckSize);
    if (ThemeApplied())
        GetThemePartSizeByClass(QStringLiteral("BUTTON"), const_cast<TCustomEnhGroupBox*>(this), BP_CHECKBOX, 1, TS_TRUE, s);
    return s;
}

// Gives the height that the layout reserves, measured the same way as the caption will be drawn:
// HTML, themed or plain. An empty caption is measured as one space to keep a line's height, and
// the result is at least the check box height, even when no box is shown.
int TCustomEnhGroupBox::CaptionHeight() const
{
    int h;
    if (is_html_ && prepareHtml()) {
        h = renderer_->TextSize().height();
    } else if (ThemeApplied()) {
        h = ThemeProvider::current()
                .GetThemeTextExtent(ThemeHandle(), font(), BP_GROUPBOX, isEnabled() ? 1 : 2,
                                    Caption().isEmpty() ? QStringLiteral(" ") : Caption(), 0, rect())
                .height();
    } else {
        // Measuring needs an active painter, so a one-pixel image provides one; DT_CALCRECT draws
        // nothing on it.
        QImage img(1, 1, QImage::Format_RGB32);
        QPainter p(&img);
        p.setFont(font());
        TRect r{0, 0, 0, 0};
        WideDrawText(p, Caption().isEmpty() ? QStringLiteral(" ") : Caption(), -1, r, DT_CALCRECT);
        h = r.Height();
    }
    return qMax(h, GroupCheckBoxSize().height());
}

QRect TCustomEnhGroupBox::AdjustClientRect() const
{
    QRect r = TCustomEnhPanel<QGroupBox>::AdjustClientRect();
    // setTop moves only the top edge, so the height shrinks by the caption. From 100 x 80 at (0,
    // 0) with a caption height of 16 and Ctl3D, the result is 96 x 60 at (2, 18).
    r.setTop(r.top() + CaptionHeight());
    r.adjust(1, 1, -1, -1);
    if (Ctl3D())
        r.adjust(1, 1, -1, -1);
    return r;
}

void TCustomEnhGroupBox::EraseBackground(QPainter& p)
{
    if (ThemeApplied())
        ThemeProvider::current().DrawThemeParentBackground(this, p, rect());
}

void TCustomEnhGroupBox::DrawGlyph(QPainter& p, const QRect& box)
{
    // The glyph is a strip of six equal cells, of which the first four are used: unchecked,
    // unchecked dimmed, checked, checked dimmed. In a strip 78 wide, a checked and disabled box
    // takes cell 3, starting at x = 39. The cell's bottom left pixel gives the transparent colour.
    const int cellW = glyph_.width() / 6;
    if (cellW <= 0)
        return;
    const bool dimmed = !isEnabled() || (Pressed() && Hot());
    const int cell = (check_box_checked_ ? 2 : 0) + (dimmed ? 1 : 0);
    const QRect src(cell * cellW, 0, cellW, glyph_.height());
    DrawTransparentBitmap(p, glyph_, box.x(), box.y(), src, glyph_.pixelColor(src.left(), src.bottom()));
}

void TCustomEnhGroupBox::PaintPanel(QPainter& p)
{
    ThemeProvider& theme = ThemeProvider::current();
    const bool themed = ThemeApplied();
    const bool enabled = isEnabled();
    const QRect client = rect();
    // Background (the erase already left the themed parent background).
    if (!themed) {
        // With an image form the plain colour is not used, even when RealControl() is this box and
        // nothing is painted here.
        if (ImageForm()) {
            if (ImageForm()->RealControl() != this)
                ImageForm()->PaintBkgndFor(this, p, client);
        } else if (!Transparent()) {
            p.fillRect(client, Color());
        }
    }
    p.setFont(font());
    // Caption height for painting.
    const bool html = is_html_ && prepareHtml();
    const int ch = html ? renderer_->TextSize().height() : QFontMetrics(font()).height();
    // Caption band colour.
    if (!themed && caption_color_.isValid())
        p.fillRect(QRect(0, 0, width(), ch), caption_color_);
    // Check box.
    box_rect_ = QRect();
    if (show_check_box_) {
        const QSize bs = GroupCheckBoxSize();
        // Centres the box on the caption line: with ch = 16 and a box 13 high, the top is 8 - 6 =
        // 2.
        box_rect_ = QRect(8, ch / 2 - bs.height() / 2, bs.width(), bs.height());
        const bool hot = Hot();
        if (themed) {
            // States 1 to 4 are normal, hot, pressed and disabled, and the checked ones follow
            // four higher, so checked and hot is 6. Disabled is tested first and wins over the
            // mouse.
            int state = !enabled ? 4 : (Pressed() && hot) ? 3 : hot ? 2 : 1;
            if (check_box_checked_)
                state += 4;
            DrawThemeBackgroundByClass(QStringLiteral("BUTTON"), this, p, BP_CHECKBOX, state, box_rect_, nullptr);
        } else if (use_custom_glyphs_ && !glyph_.isNull()) {
            DrawGlyph(p, box_rect_);
        } else if (use_image_list_ && images_) {
            const int index = (check_box_checked_ ? 2 : 0) + ((!enabled || (Pressed() && hot)) ? 1 : 0);
            // A list with too few pictures leaves the box undrawn.
            if (index < int(images_->Images.size()))
                p.drawImage(box_rect_.topLeft(), images_->Images[size_t(index)]);
        } else {
            unsigned state = DFCS_BUTTONCHECK;
            if (check_box_checked_)
                state |= DFCS_CHECKED;
            if (!enabled || (Pressed() && hot))
                state |= DFCS_INACTIVE;
            DrawFrameControl(p, box_rect_, DFC_BUTTON, state);
            // A box with flat_ set gets its classic edges back while it is focused or hot;
            // flat_always_ keeps them covered as long as the group box is enabled.
            if (money_flat_ || (enabled && (flat_always_ || (flat_ && !hasFocus() && !hot)))) {
                const QColor boxColour = (!enabled || Pressed()) ? clBtnFace() : sysColor(SysColor::Window);
                if (money_flat_) {
                    const QColor line = (Pressed() && hot) ? mf_down_ : (hasFocus() || hot) ? mf_active_ : mf_inactive_;
                    DrawFlatBorder(p, TRect::of(box_rect_), line, boxColour, ebsAll, fbtColorLineBorder);
                } else {
                    DrawFlatRingsAll(p, TRect::of(box_rect_), boxColour, false);
                }
            }
        }
    }
    // Caption.
    const QRect frame(0, ch / 2, width(), height() - ch / 2);
    caption_rect_ = QRect();
    QRect keepClear;
    if (!Caption().isEmpty()) {
        // right() is the last column inside the box, hence the + 1 before the gap of 5. A box 13
        // wide at x = 8 ends at column 20, and the caption starts at 26.
        const int x = show_check_box_ ? box_rect_.right() + 1 + 5 : 8;
        QRect cap;
        if (html) {
            cap = QRect(x, 0, renderer_->TextSize().width(), ch);
            renderer_->PaintText(p, QPoint(0, 0), QColor(), cap);
        } else if (themed) {
            const int state = enabled ? 1 : 2;
            const QRect ext = theme.GetThemeTextExtent(ThemeHandle(), font(), BP_GROUPBOX, state, Caption(), 0, client);
            cap = QRect(QPoint(x, 0), ext.size());
            theme.DrawThemeText(ThemeHandle(), p, BP_GROUPBOX, state, Caption(), 0, enabled ? 0u : DTT_GRAYED, cap);
        } else {
            TRect m{x, 0, 0, 0};
            // The first call only sizes m, and the second draws into it.
            WideDrawText(p, Caption(), -1, m, DT_CALCRECT);
            p.setPen(FontColor());
            WideDrawText(p, Caption(), -1, m, 0);
            cap = m.q();
        }
        caption_rect_ = cap.adjusted(-1, -1, 1, 1);
        if (show_focus_ && hasFocus())
            DrawFocusRect(p, caption_rect_.adjusted(-1, -1, 1, 1));
        keepClear = caption_rect_;
        // Stretching the gap to the box's left edge keeps the frame out of the space between box
        // and caption as well.
        if (show_check_box_)
            keepClear.setLeft(box_rect_.left());
    } else if (show_check_box_) {
        keepClear = box_rect_;
    }
    // The frame does not cross the caption.
    p.save();
    // The clip must be in place before the frame is drawn, as the frame comes after the caption
    // and would otherwise run through it. The restore below lifts it.
    if (!keepClear.isEmpty())
        p.setClipRegion(QRegion(client).subtracted(QRegion(keepClear)));
    // The frame.
    if (themed) {
        theme.DrawThemeBackground(ThemeHandle(), p, BP_GROUPBOX, enabled ? 1 : 2, frame, nullptr);
    } else {
        TRect inner;
        if (Ctl3D() && !money_flat_) {
            const TRect moved{frame.x() + 1, frame.y() + 1, frame.x() + frame.width() + 1, frame.y() + frame.height() + 1};
            DrawEdgeLines(p, moved, clBtnHighlight(), inner, border_sides_, clBtnHighlight());
            const TRect in{frame.x(), frame.y(), frame.x() + frame.width() - 1, frame.y() + frame.height() - 1};
            DrawEdgeLines(p, in, clBtnShadow(), inner, border_sides_, clBtnShadow());
        } else {
            const QColor c = money_flat_ ? mf_inactive_ : clWindowFrame();
            DrawEdgeLines(p, TRect::of(frame), c, inner, border_sides_, c);
        }
    }
    p.restore();
}

void TCustomEnhGroupBox::ToggleCheckBox()
{
    if (sound_map_)
        sound_map_->PlayEvent(check_sound_);
    // The state changes before OnClick runs, so a handler sees the new value and the children
    // already updated.
    SetCheckBoxChecked(!check_box_checked_);
    if (OnClick)
        OnClick(this);
}

void TCustomEnhGroupBox::mousePressEvent(QMouseEvent* e)
{
    TCustomEnhPanel<QGroupBox>::mousePressEvent(e);
    // Setting the focus policy to NoFocus keeps this line from taking the focus on a click.
    if (focusPolicy() != Qt::NoFocus && isEnabled())
        setFocus(Qt::MouseFocusReason);
    if (Hot())
        update(box_rect_);
}

void TCustomEnhGroupBox::mouseMoveEvent(QMouseEvent* e)
{
    // Hot() is read before the flags and the base class change, and again afterwards, so a repaint
    // follows only when it flips.
    const bool wasHot = Hot();
    const QPoint pos = e->position().toPoint();
    over_box_ = show_check_box_ && box_rect_.contains(pos);
    over_caption_ = caption_rect_.contains(pos);
    TCustomEnhPanel<QGroupBox>::mouseMoveEvent(e);
    if (wasHot != Hot())
        update();
}

void TCustomEnhGroupBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    TCustomEnhPanel<QGroupBox>::mouseReleaseEvent(e);
    // A click on the caption or the box toggles the box; without one, nothing happens.
    if (show_check_box_ && (box_rect_.contains(pos) || caption_rect_.contains(pos)))
        ToggleCheckBox();
    if (Hot())
        update(box_rect_);
}

void TCustomEnhGroupBox::leaveEvent(QEvent* e)
{
    // Read before the flags are cleared, because the box needs repainting only if it was drawn
    // hot.
    const bool wasHot = Hot();
    TCustomEnhPanel<QGroupBox>::leaveEvent(e);
    over_box_ = over_caption_ = false;
    if (show_check_box_ && wasHot)
        update(box_rect_);
}

void TCustomEnhGroupBox::keyPressEvent(QKeyEvent* e)
{
    // The handler sees every key that arrives here, including the Space that toggles the box.
    if (OnKeyDown)
        OnKeyDown(this, e);
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier && show_check_box_) {
        ToggleCheckBox();
        e->accept();
        return;
    }
    // Calls QWidget directly, past the key handling of QGroupBox.
    QWidget::keyPressEvent(e);
}

void TCustomEnhGroupBox::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (show_focus_)
        update();
}

void TCustomEnhGroupBox::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    // Losing the focus can also flatten the check box, since PaintPanel leaves its edges uncovered
    // while focused.
    if (show_focus_ || (show_check_box_ && flat_ && !flat_always_))
        update();
}

bool TCustomEnhGroupBox::event(QEvent* e)
{
    // Keys are ours: the Qt group box would take Space for a check box of its own.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        if (e->type() == QEvent::KeyPress)
            keyPressEvent(static_cast<QKeyEvent*>(e));
        // Space stops here on press and release, even when no check box is shown.
        return true;
    }
    return TCustomEnhPanel<QGroupBox>::event(e);
}

void TCustomEnhGroupBox::EnabledChanged()
{
    update();
}

void TCustomEnhGroupBox::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange)
        EnabledChanged();
    else if (e->type() == QEvent::FontChange)
        ApplyClientMargins();
}

} // namespace orv
