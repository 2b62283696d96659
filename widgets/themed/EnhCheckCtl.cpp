/*
 * Paints and drives a check box and a radio button that share one template and differ in box part,
 * state row, flat frame and the rule for the next state. Compose draws background, box and caption
 * into an image that paintEvent copies to the screen, and stores the rectangles it used. Mouse hit
 * tests on caption links read those stored positions, so they describe the last composed picture.
 * A click by mouse, Space or Click() goes through Qt's button click into nextCheckState and then
 * out through OnClick. Setters that alter the extent go through AutoSizeBounds, which holds back
 * until loading is over and the window exists.
 */
#include "widgets/themed/EnhCheckCtl.h"

#include "widgets/themed/EnhTools.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace orv {

namespace {

// The caption's lines: does it hold a line break?
bool multiLine(const QString& s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// Measuring text needs a painter and a painter needs a device; one pixel is enough because nothing
// is drawn on it.
QImage scratchImage()
{
    return QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
}

} // namespace

template <class Base>
TEnhCheckItem<Base>::TEnhCheckItem(QWidget* parent) : TEnhButtonControl<Base>(parent)
{
    this->resize(60, 17);
    this->setFocusPolicy(Qt::StrongFocus);
    this->setAttribute(Qt::WA_Hover, true);
    this->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Qt emits clicked for real clicks and click(), not when the state is set from code, so
    // SetState and SetChecked do not run OnClick.
    QObject::connect(this, &QAbstractButton::clicked, this, [this] {
        if (this->OnClick)
            this->OnClick(this);
    });
}

template <class Base>
TEnhCheckItem<Base>::~TEnhCheckItem() = default;

template <class Base>
void TEnhCheckItem<Base>::SetFlat(bool on)
{
    if (flat_ == on)
        return;
    flat_ = on;
    if (!use_custom_glyphs_)
        this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetFlatAlways(bool on)
{
    if (flat_always_ == on)
        return;
    flat_always_ = on;
    if (!use_custom_glyphs_)
        this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetAlignment(TLeftRight a)
{
    if (alignment_ == a)
        return;
    alignment_ = a;
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetAutoSize(bool on)
{
    if (auto_size_ == on)
        return;
    auto_size_ = on;
    // Fixed holds a layout to sizeHint; Preferred lets it stretch or shrink the control once
    // automatic sizing is off.
    this->setSizePolicy(on ? QSizePolicy::Fixed : QSizePolicy::Preferred, on ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    AutoSizeBounds();
}

template <class Base>
void TEnhCheckItem<Base>::SetIsHTML(bool on)
{
    if (is_html_ == on)
        return;
    is_html_ = on;
    if (on) {
        // The renderer exists only while mark-up is on. It is owned by this control, so the
        // captured this cannot outlive it.
        renderer_ = std::make_unique<TEnhHTMLRender>();
        renderer_->ImageNeeded = [this](const QString& src, QImage& image) {
            // The image is cleared first, so without a handler the renderer gets a null picture
            // and not whatever the reference held before.
            image = QImage();
            if (OnImageNeeded)
                OnImageNeeded(this, src, image);
        };
    } else {
        renderer_.reset();
    }
    // Without tracking, Qt sends moves only while a button is held, and the hand cursor over links
    // depends on plain moves.
    this->setMouseTracking(on);
    AutoSizeBounds();
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetUseCustomGlyphs(bool on)
{
    if (use_custom_glyphs_ == on)
        return;
    use_custom_glyphs_ = on;
    AutoSizeBounds();
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetGlyph(const QImage& glyph)
{
    glyph_ = glyph;
    GlyphChanged();
}

template <class Base>
void TEnhCheckItem<Base>::GlyphChanged()
{
    AutoSizeBounds();
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetUseImageList(bool on)
{
    // Only with a list, except while the form is built.
    if (on && !images_ && !loading_)
        on = false;
    // Compared after the correction above, so asking for the list without having one ends here
    // when the flag is already off.
    if (use_image_list_ == on)
        return;
    use_image_list_ = on;
    AutoSizeBounds();
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetImages(TEnhImageList* images)
{
    if (images_ == images)
        return;
    // Only going from no list to a list switches the flag on. Swapping list A for list B keeps the
    // caller's choice, and during loading the flag is left as it was set.
    const bool first = !images_ && images;
    images_ = images;
    if (!images_)
        use_image_list_ = false;
    else if (first && !loading_)
        use_image_list_ = true;
    AutoSizeBounds();
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetImageForm(TEnhImageForm* form)
{
    image_form_ = form;
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::SetLinkColor(const QColor& c)
{
    if (link_color_ == c)
        return;
    link_color_ = c;
    // Switching mark-up off and on replaces the renderer by a fresh one, then sizes and repaints.
    // The first call clears is_html_, without which the second would return early.
    if (is_html_) {
        SetIsHTML(false);
        SetIsHTML(true);
    }
}

template <class Base>
void TEnhCheckItem<Base>::SetLinkStyle(TFontStyles s)
{
    if (link_style_ == s)
        return;
    link_style_ = s;
    if (is_html_) {
        SetIsHTML(false);
        SetIsHTML(true);
    }
}

template <class Base>
void TEnhCheckItem<Base>::SetCursor(Qt::CursorShape c)
{
    // cursor_ keeps the shape for places without a link; the hand is only laid over it, and
    // mouseMoveEvent and leaveEvent go back to cursor_.
    cursor_ = c;
    const QPoint pos = this->mapFromGlobal(QCursor::pos());
    this->setCursor(is_html_ && overLink(pos) ? cursorFor(crHandPoint) : QCursor(c));
}

template <class Base>
void TEnhCheckItem<Base>::Loaded()
{
    // Must be cleared before AutoSizeBounds, which does nothing while it is set.
    loading_ = false;
    // The check SetUseImageList put off during loading: by now the list must have arrived, or the
    // flag falls.
    if (use_image_list_ && !images_)
        use_image_list_ = false;
    AutoSizeBounds();
}

template <class Base>
QSize TEnhCheckItem<Base>::GetCheckBoxSize() const
{
    QSize s(kClassicCheckSize, kClassicCheckSize);
    if (this->ThemeApplied())
        ThemeProvider::current().GetThemePartSize(this->ThemeHandle(), BoxPart(), 1, TS_TRUE, s);
    return s;
}

template <class Base>
QSize TEnhCheckItem<Base>::BoxCellSize() const
{
    // The order of choice, theme, then glyph strip, then image list, then classic box, is the one
    // Compose paints by. Change both together, or the box is placed with the size of another
    // picture. A strip 78 pixels wide gives cells of 13.
    if (!this->ThemeApplied()) {
        if (use_custom_glyphs_ && !glyph_.isNull())
            return QSize(glyph_.width() / 6, glyph_.height());
        if (use_image_list_ && images_)
            return QSize(images_->Width, images_->Height);
    }
    return GetCheckBoxSize();
}

template <class Base>
bool TEnhCheckItem<Base>::prepareHtml() const
{
    if (!renderer_)
        return false;
    // Filled anew on each call, so a changed font, colour or caption needs no invalidation of its
    // own; callers must call this before asking the renderer for a size.
    TEnhHTMLData& d = renderer_->Data();
    d.DefaultColor = this->ThemeApplied()
                         ? ThemeProvider::current().GetThemeSysColor(this->ThemeHandle(), COLOR_BTNTEXT)
                         : this->FontColor();
    d.DefaultBgColor = QColor();
    const QFont f = this->font();
    d.DefaultStyle = (f.bold() ? fsBold : 0u) | (f.italic() ? fsItalic : 0u) | (f.underline() ? fsUnderline : 0u) |
                     (f.strikeOut() ? fsStrikeOut : 0u);
    // A font set in points has a pixelSize of -1, so its line height stands in. A 13 pixel font
    // gives -13.
    d.DefaultHeight = -(f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height());
    d.DefaultFont = f.family();
    d.LinkColor = link_color_;
    d.LinkStyle = link_style_;
    try {
        renderer_->PrepareText(this->Caption());
    } catch (const EHTMLError&) {
        // A caption the renderer cannot read is shown as it was typed.
        return false;
    }
    return true;
}

template <class Base>
QSize TEnhCheckItem<Base>::captionExtent(bool singleLine) const
{
    // When the mark-up cannot be read, control falls through and the caption is measured as the
    // plain text that Compose will draw.
    if (is_html_ && prepareHtml())
        return renderer_->TextSize();
    // An empty caption has no width but keeps one line of height, so the automatic height does not
    // collapse when the text is removed.
    if (this->Caption().isEmpty())
        return QSize(0, QFontMetrics(this->font()).height());
    if (this->ThemeApplied()) {
        const QRect r = ThemeProvider::current().GetThemeTextExtent(this->ThemeHandle(), this->font(), BoxPart(), 1,
                                                                    this->Caption(), singleLine ? DT_SINGLELINE : 0u,
                                                                    this->rect());
        return r.size();
    }
    QImage img = scratchImage();
    QPainter p(&img);
    p.setFont(this->font());
    // DT_CALCRECT grows this empty rectangle to fit the text and draws nothing.
    TRect r{0, 0, 0, 0};
    WideDrawText(p, this->Caption(), -1, r, DT_CALCRECT | (singleLine ? DT_SINGLELINE : 0u));
    return QSize(r.Width(), r.Height());
}

template <class Base>
int TEnhCheckItem<Base>::TextBandHeight(bool multiLineText) const
{
    const QSize box = BoxCellSize();
    // Before the window exists the caption is not measured and the box height alone answers.
    if (!this->WindowCreated())
        return box.height();
    // The taller of box and text with their margins. A box of 13 and a line of 16 give max(17, 18)
    // = 18, and any text style other than normal adds 2 for 20.
    int h = qMax(box.height() + 4, captionExtent(!multiLineText).height() + 2);
    if (this->TextDrawType() != tdtNormal)
        h += 2;
    return h;
}

template <class Base>
QSize TEnhCheckItem<Base>::sizeHint() const
{
    if (!auto_size_)
        return Base::sizeHint().expandedTo(QSize(60, 17));
    const QSize box = BoxCellSize();
    const QSize text = captionExtent(false);
    // The caption starts 5 pixels after the box, so 4 are left behind it for the focus rectangle
    // and text effects. A box of 13 and a text of 50 give 72.
    int w = box.width() + 7 + text.width() + 2;
    int h = qMax(box.height() + 4, text.height() + 2);
    if (this->TextDrawType() != tdtNormal)
        h += 2;
    return QSize(w, h);
}

template <class Base>
void TEnhCheckItem<Base>::AutoSizeBounds()
{
    // Done even when the control will not resize itself, because a layout has to ask for the size
    // hint again.
    this->updateGeometry();
    if (!auto_size_ || loading_ || !this->parentWidget() || !this->WindowCreated())
        return;
    this->resize(sizeHint());
}

template <class Base>
void TEnhCheckItem<Base>::CaptionChanged()
{
    this->setText(this->Caption()); // the accelerator follows the wide caption
    AutoSizeBounds();
    this->update();
}

template <class Base>
bool TEnhCheckItem<Base>::boxAtRight() const
{
    // With the default taRightJustify the box is at the left in left-to-right layouts and at the
    // right in right-to-left ones; taLeftJustify swaps both cases.
    return this->isRightToLeft() == (alignment_ == taRightJustify);
}

template <class Base>
QColor TEnhCheckItem<Base>::FlatStateColour() const
{
    // Pressed outranks focus and hover, which share one colour.
    if (pressed_)
        return this->MoneyFlatDownColor();
    if (this->hasFocus() || hot_)
        return this->MoneyFlatActiveColor();
    return this->MoneyFlatInactiveColor();
}

template <class Base>
void TEnhCheckItem<Base>::DrawGlyph(QPainter& p, const QRect& box)
{
    const int cellW = glyph_.width() / 6;
    // A strip narrower than six pixels has no whole cell, so nothing is drawn.
    if (cellW <= 0)
        return;
    const bool dimmed = !this->isEnabled() || (pressed_ && hot_);
    // Cells come in pairs per state, normal then dimmed: a disabled checked box takes 1 * 2 + 1 =
    // cell 3. A held button dims only while the pointer is over it.
    const int cell = CheckRow() * 2 + (dimmed ? 1 : 0);
    const QRect src(cell * cellW, 0, cellW, glyph_.height());
    // The transparent colour is read from the bottom-left pixel of the cell in use, so each cell
    // may have its own.
    const QColor key = glyph_.pixelColor(src.left(), src.bottom());
    DrawTransparentBitmap(p, glyph_, box.x(), box.y(), src, key);
}

// Besides painting, this refreshes box_rect_, caption_rect_ and html_origin_, on which overLink,
// LinkArea and the rectangle getters depend.
template <class Base>
QImage TEnhCheckItem<Base>::Compose()
{
    const QSize size = this->size();
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(this->font());
    const QRect client(QPoint(0, 0), size);
    ThemeProvider& theme = ThemeProvider::current();
    const bool themed = this->ThemeApplied();

    // Background.
    if (themed)
        theme.DrawThemeParentBackground(this, p, client);
    else if (this->Transparent())
        ; // the parent shows through what is not painted
    else if (image_form_) {
        // The form's own real control is not asked to paint behind itself; its background then
        // stays transparent.
        if (image_form_->RealControl() != this)
            image_form_->PaintBkgndFor(this, p, client);
    } else
        p.fillRect(client, this->Color());

    // The box, placed by the caption layout.
    const QSize box = BoxCellSize();
    const int W = size.width(), H = size.height();
    const bool right = boxAtRight();
    const int boxX = right ? W - box.width() : 0;
    int boxY;
    // Passing false asks for the height of a single line, so the box of a multi-line caption lines
    // up with the first line and not the middle of the block. A band of 18 and a box of 13 give 9
    // - 6 = 3. On a single line in height 17 the box starts at 8 - 6 = 2, or at 2 + 1 = 3 when
    // themed and at the right.
    if (multiLine(this->Caption()))
        boxY = TextBandHeight(false) / 2 - box.height() / 2 + ((themed && right) ? H % 2 : 0);
    else
        boxY = (themed && right) ? (H - box.height()) / 2 + H % 2 : H / 2 - box.height() / 2;
    box_rect_ = QRect(QPoint(boxX, boxY), box);

    const bool enabled = this->isEnabled();
    const int row = CheckRow();
    if (themed) {
        // Theme states run in fours per row: normal, hot, pressed, disabled. A hot checked box is
        // 1 * 4 + 2 = 6 and a disabled grayed one 2 * 4 + 4 = 12. Disabled is tested first so that
        // it outranks the others.
        const int col = !enabled ? 4 : pressed_ ? 3 : hot_ ? 2 : 1;
        const QRect clip = client;
        theme.DrawThemeBackground(this->ThemeHandle(), p, BoxPart() == BP_CHECKBOX ? BP_CHECKBOX : BP_RADIOBUTTON,
                                  row * 4 + col, box_rect_, &clip);
    } else if (use_custom_glyphs_ && !glyph_.isNull()) {
        DrawGlyph(p, box_rect_);
    } else if (use_image_list_ && images_) {
        // Same pairing as the glyph strip, with grayed at 4 and 5. A list too short for the index
        // leaves the box empty.
        const int index = row * 2 + ((!enabled || (pressed_ && hot_)) ? 1 : 0);
        if (index < int(images_->Images.size()))
            p.drawImage(box_rect_.topLeft(), images_->Images[size_t(index)]);
    } else {
        unsigned state = BoxPart() == BP_RADIOBUTTON ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
        if (row == 1)
            state |= DFCS_CHECKED;
        else if (row == 2)
            state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
        if (!enabled || (pressed_ && hot_))
            state |= DFCS_INACTIVE;
        // The classic box comes first because the flat frame is painted over it. Money-flat covers
        // it in every state; plain flat uncovers it on focus, hover or press unless flat_always_
        // is set.
        DrawFrameControl(p, box_rect_, DFC_BUTTON, state);
        if (this->MoneyFlat() || (flat_ && (flat_always_ || !(this->hasFocus() || hot_ || pressed_))))
            DrawFlatFrame(p, box_rect_);
    }

    // The caption.
    const bool html = is_html_ && prepareHtml();
    QSize text;
    if (html) {
        text = renderer_->TextSize();
    } else if (!this->Caption().isEmpty()) {
        if (themed)
            text = theme.GetThemeTextExtent(this->ThemeHandle(), this->font(), BoxPart(), 1, this->Caption(), 0, client).size();
        else {
            TRect r{0, 0, 0, 0};
            WideDrawText(p, this->Caption(), -1, r, DT_CALCRECT);
            text = QSize(r.Width(), r.Height());
        }
    }
    TRect cap = TRect::of(client);
    if (right)
        cap.Right -= box.width() + 5;
    else
        cap.Left += box.width() + 5;
    // Centred by its measured height. A text taller than the control gets a negative top and loses
    // about as much above as below.
    cap.Top = (H - text.height()) / 2;
    cap.Bottom = cap.Top + text.height();
    caption_rect_ = cap.q();
    if (html) {
        // overLink subtracts this origin from mouse positions, so it has to match where the text
        // is painted.
        html_origin_ = QPoint(cap.Left, cap.Top);
        renderer_->PaintText(p, QPoint(0, 0), QColor(), cap.q());
    } else if (!this->Caption().isEmpty()) {
        if (themed) {
            theme.DrawThemeText(this->ThemeHandle(), p, BoxPart(), 1, this->Caption(), 0, enabled ? 0u : DTT_GRAYED, cap.q());
        } else {
            const unsigned flags = DT_VCENTER | (this->ShowAccelChar() ? 0u : unsigned(DT_HIDEPREFIX));
            if (enabled) {
                p.setPen(this->FontColor());
                DrawTypedText(p, cap, this->Caption(), flags, this->TextDrawType());
            } else {
                // The disabled look is a light copy one pixel down and right with the dark text
                // over it; in the reverse order the light copy would cover the dark one.
                TRect moved{cap.Left + 1, cap.Top + 1, cap.Right + 1, cap.Bottom + 1};
                p.setPen(clBtnHighlight());
                WideDrawText(p, this->Caption(), -1, moved, flags);
                p.setPen(clBtnShadow());
                WideDrawText(p, this->Caption(), -1, cap, flags);
            }
        }
    }

    // The focus rectangle around the caption.
    if (this->hasFocus() && enabled && !this->Caption().isEmpty() && this->ShowFocusRect()) {
        QRect f(cap.Left, (H - text.height()) / 2, text.width(), text.height());
        // With the box at the right the caption starts at x = 0, so the frame is not widened to
        // the left, where it would leave the control.
        f.adjust(right ? 0 : -1, -1, 1, 1);
        if (this->TextDrawType() == tdtShadowed)
            f.adjust(0, 1, 1, 1);
        else if (this->TextDrawType() == tdtRaised)
            f.translate(0, -1);
        DrawFocusRect(p, f);
    }
    // The painter has to let go of the image before it is handed out.
    p.end();
    return img;
}

template <class Base>
void TEnhCheckItem<Base>::paintEvent(QPaintEvent*)
{
    const QImage img = Compose();
    QPainter p(this);
    p.drawImage(0, 0, img);
}

template <class Base>
bool TEnhCheckItem<Base>::overLink(QPoint pos, QString* href) const
{
    if (!is_html_ || !renderer_)
        return false;
    // When mark-up is off, the return above leaves href untouched; from here on it is overwritten.
    QString h;
    const bool over = renderer_->IsCursorOverLink(pos - html_origin_, QPoint(0, 0), h, caption_rect_);
    if (href)
        *href = h;
    return over;
}

template <class Base>
QRect TEnhCheckItem<Base>::LinkArea() const
{
    return renderer_ ? QRect(html_origin_, renderer_->TextSize()) : QRect();
}

template <class Base>
void TEnhCheckItem<Base>::DoLinkClick(const QString& href)
{
    if (OnLinkClick)
        OnLinkClick(this, href);
}

template <class Base>
void TEnhCheckItem<Base>::mousePressEvent(QMouseEvent* e)
{
    if (overLink(e->position().toPoint())) {
        // Neither pressed_ nor the base class learns of this press, so pressing a link does not
        // start a click on the box.
        e->accept();
        return; // the link acts on the click
    }
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        this->update();
    }
    if (OnMouseDown)
        OnMouseDown(this, e);
    Base::mousePressEvent(e);
}

template <class Base>
void TEnhCheckItem<Base>::mouseReleaseEvent(QMouseEvent* e)
{
    QString href;
    if (e->button() == Qt::LeftButton && overLink(e->position().toPoint(), &href)) {
        // The base class does not see this release, so following a link leaves the check state
        // alone.
        DoLinkClick(href);
        e->accept();
        return;
    }
    if (pressed_ && e->button() == Qt::LeftButton) {
        pressed_ = false;
        // The sound belongs to a release inside the control; dragging off and letting go is
        // silent.
        if (this->rect().contains(e->position().toPoint()) && sound_map_)
            sound_map_->PlayEvent(check_sound_);
        this->update();
    }
    if (OnMouseUp)
        OnMouseUp(this, e);
    // Qt changes the state and emits clicked in here, so OnMouseUp above still sees the old state
    // and runs before OnClick.
    Base::mouseReleaseEvent(e);
}

template <class Base>
void TEnhCheckItem<Base>::mouseMoveEvent(QMouseEvent* e)
{
    if (is_html_)
        this->setCursor(overLink(e->position().toPoint()) ? cursorFor(crHandPoint) : QCursor(cursor_));
    // While a button is held Qt keeps sending moves from outside the control, so hot_ is worked
    // out from the position. This is what takes the pressed look away when the pointer is dragged
    // off.
    const bool inside = this->rect().contains(e->position().toPoint());
    if (inside != hot_) {
        hot_ = inside;
        repaintOnHotChange();
    }
    Base::mouseMoveEvent(e);
}

template <class Base>
void TEnhCheckItem<Base>::repaintOnHotChange()
{
    // Repaints only for looks that depend on hover. pressed_ is among them because the pressed
    // look also needs hot_.
    if (this->MoneyFlat() || (flat_ && !flat_always_ && !use_custom_glyphs_) || pressed_ || this->ThemeApplied())
        this->update();
}

template <class Base>
void TEnhCheckItem<Base>::enterEvent(QEnterEvent* e)
{
    hot_ = true;
    repaintOnHotChange();
    Base::enterEvent(e);
}

template <class Base>
void TEnhCheckItem<Base>::leaveEvent(QEvent* e)
{
    hot_ = false;
    this->setCursor(QCursor(cursor_));
    repaintOnHotChange();
    Base::leaveEvent(e);
}

template <class Base>
void TEnhCheckItem<Base>::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        // Space acts on the press, and repeats are swallowed, so holding the key changes the state
        // once.
        if (!e->isAutoRepeat()) {
            SpaceSound();
            Click();
        }
        e->accept();
        return;
    }
    Base::keyPressEvent(e);
}

template <class Base>
void TEnhCheckItem<Base>::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
        // The press has already clicked, so the release is kept from the base class too.
        e->accept();
        return;
    }
    Base::keyReleaseEvent(e);
}

template <class Base>
void TEnhCheckItem<Base>::focusInEvent(QFocusEvent* e)
{
    Base::focusInEvent(e);
    // Focus changes both the focus rectangle and the flat box colours.
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::focusOutEvent(QFocusEvent* e)
{
    Base::focusOutEvent(e);
    this->update();
}

template <class Base>
void TEnhCheckItem<Base>::changeEvent(QEvent* e)
{
    Base::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        AutoSizeBounds();
    else if (e->type() == QEvent::EnabledChange)
        this->update();
}

template <class Base>
void TEnhCheckItem<Base>::moveEvent(QMoveEvent* e)
{
    Base::moveEvent(e);
    // The moved notice: this control and its children repaint.
    this->update();
    for (QObject* o : this->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            w->update();
}

template <class Base>
void TEnhCheckItem<Base>::contextMenuEvent(QContextMenuEvent* e)
{
    if (is_html_ && link_menu_ && overLink(e->pos())) {
        // popup returns at once, so the event is finished while the menu is still open.
        link_menu_->popup(e->globalPos());
        e->accept();
        return;
    }
    Base::contextMenuEvent(e);
}

template <class Base>
bool TEnhCheckItem<Base>::event(QEvent* e)
{
    // Asking for all keys in a dialog: Tab reaches the control's own key handling.
    if (e->type() == QEvent::KeyPress && handle_dialog_keys_) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // QWidget::event would turn Tab into a focus move before keyPressEvent saw it. Calling
            // the handler directly and returning true keeps the focus here.
            keyPressEvent(k);
            return true;
        }
    }
    return TEnhButtonControl<Base>::event(e);
}

// The member bodies live in this source file, so other files can link only against the bases
// instantiated here; a further base needs its own line.
template class TEnhCheckItem<QCheckBox>;
template class TEnhCheckItem<QRadioButton>;

// ---- check box ------------------------------------------------------------------------------

TEnhCheckBox::TEnhCheckBox(QWidget* parent) : TEnhCheckItem<QCheckBox>(parent)
{
    setTristate(false);
}

TCheckBoxState TEnhCheckBox::State() const
{
    // Qt's check state is the only store; no copy is kept that could drift from it.
    switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TEnhCheckBox::SetState(TCheckBoxState s)
{
    if (s == cbGrayed && !allow_grayed_)
        return;
    if (s == State())
        return;
    setCheckState(s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
    update();
}

void TEnhCheckBox::SetAllowGrayed(bool on)
{
    if (allow_grayed_ == on)
        return;
    // Grayed is dropped to unchecked when it is no longer allowed, so the box is not left in a
    // state SetState would refuse.
    const bool wasGrayed = State() == cbGrayed;
    allow_grayed_ = on;
    if (!on && wasGrayed)
        setCheckState(Qt::Unchecked);
    setTristate(on);
    update();
}

void TEnhCheckBox::Toggle()
{
    // With grayed allowed the cycle is unchecked, grayed, checked, unchecked; without it the first
    // step goes straight to checked.
    switch (State()) {
    case cbUnchecked: SetState(allow_grayed_ ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
    }
}

void TEnhCheckBox::nextCheckState()
{
    // Qt calls this for each click, so an overridden Toggle also governs mouse, Space and Click().
    Toggle();
}

void TEnhCheckBox::SpaceSound()
{
    // Space does not pass through mouseReleaseEvent, where the mouse's sound is played, so it is
    // played here.
    if (SoundMap())
        SoundMap()->PlayEvent(CheckSound());
}

void TEnhCheckBox::DrawFlatFrame(QPainter& p, const QRect& box)
{
    const QColor boxColour = (!isEnabled() || Pressed()) ? clBtnFace() : sysColor(SysColor::Window);
    if (MoneyFlat())
        DrawFlatBorder(p, TRect::of(box), FlatStateColour(), boxColour, ebsAll, fbtColorLineBorder);
    else
        DrawFlatRingsAll(p, TRect::of(box), boxColour, false);
}

// ---- radio button ---------------------------------------------------------------------------

TEnhRadioButton::TEnhRadioButton(QWidget* parent) : TEnhCheckItem<QRadioButton>(parent)
{
    // Exclusive among our own radio buttons only, by our own rule.
    setAutoExclusive(false);
    // The button starts unchecked, and an unchecked one takes focus by click but not by Tab.
    // SetChecked moves the tab stop along with the check.
    SetTabStop(false);
}

void TEnhRadioButton::SetChecked(bool on)
{
    if (on == isChecked())
        return;
    // Set before the siblings are cleared. Each sibling gets SetChecked(false), which skips the
    // loop below, so the recursion is one level deep. Checking B while A is checked clears A and
    // takes its tab stop. Only direct children of the same parent that are of this class take
    // part.
    QRadioButton::setChecked(on);
    SetTabStop(on);
    if (on && parentWidget()) {
        for (QObject* o : parentWidget()->children()) {
            auto* other = dynamic_cast<TEnhRadioButton*>(o);
            if (other && other != this)
                other->SetChecked(false);
        }
    }
    update();
}

void TEnhRadioButton::nextCheckState()
{
    // Clicking a checked radio button leaves it checked, unlike the check box.
    if (isChecked())
        update();
    else
        SetChecked(true);
}

void TEnhRadioButton::focusInEvent(QFocusEvent* e)
{
    // The base part runs first, then selection goes through Click rather than SetChecked so that
    // OnClick runs as well.
    TEnhCheckItem<QRadioButton>::focusInEvent(e);
    // Entering an unchecked radio button selects it.
    if (!isChecked())
        Click();
}

TEnhRadioButton* TEnhRadioButton::ArrowNeighbour(bool forward) const
{
    // The focus chain is the tab order and runs round: walking it from here visits every
    // sibling once before it comes back.
    for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        auto* r = dynamic_cast<TEnhRadioButton*>(w);
        // The chain covers the whole window, so other widgets, other groups and hidden or disabled
        // buttons are passed over. With A, a disabled B and C, forward from A gives C and forward
        // from C gives A.
        if (r && r->parentWidget() == parentWidget() && r->isVisible() && r->isEnabled())
            return r;
    }
    return nullptr;
}

void TEnhRadioButton::keyPressEvent(QKeyEvent* e)
{
    // Arrow keys on the numeric pad carry the keypad modifier and should count as plain arrows.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const int key = e->key();
    // Moving the focus is enough here, because focusInEvent of the neighbour clicks and so checks
    // it.
    if (mods == Qt::NoModifier &&
        (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Down || key == Qt::Key_Right)) {
        // Unchecked buttons are no tab stops, so these keys are the only way from one
        // line of a group to another without the mouse.
        if (TEnhRadioButton* next = ArrowNeighbour(key == Qt::Key_Down || key == Qt::Key_Right))
            next->setFocus(Qt::TabFocusReason);
        // Accepted even without a neighbour, so the key does not travel on and move the focus out
        // of the group.
        e->accept();
        return;
    }
    TEnhCheckItem<QRadioButton>::keyPressEvent(e);
}

void TEnhRadioButton::DrawFlatFrame(QPainter& p, const QRect& box)
{
    static const QPoint inner[] = {
        {1, 4}, {1, 5}, {1, 6}, {1, 7}, {2, 2}, {2, 3}, {2, 8}, {2, 9}, {3, 2}, {3, 9}, {4, 1}, {5, 1}, {6, 1}, {7, 1},
        {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 2}, {9, 2}, {8, 9}, {9, 9}, {9, 3}, {9, 8}, {10, 4}, {10, 5}, {10, 6}, {10, 7},
    };
    static const QPoint outer[] = {
        {0, 4}, {0, 5}, {0, 6}, {0, 7}, {1, 2}, {1, 3}, {1, 8}, {1, 9}, {2, 1}, {3, 1}, {2, 10}, {3, 10}, {4, 0}, {5, 0},
        {6, 0}, {7, 0}, {4, 11}, {5, 11}, {6, 11}, {7, 11}, {8, 1}, {9, 1}, {8, 10}, {9, 10}, {10, 2}, {10, 3}, {10, 8},
        {10, 9}, {11, 4}, {11, 5}, {11, 6}, {11, 7},
    };
    const QColor boxColour = (!isEnabled() || Pressed()) ? clBtnFace() : sysColor(SysColor::Window);
    // Each offset counts from the box's top left and is shifted one pixel right: {1, 4} lands at
    // left + 2, top + 4. The offsets do not scale, so they fit only the fixed classic size this
    // branch of Compose uses.
    for (const QPoint& pt : inner)
        p.fillRect(QRect(box.left() + pt.x() + 1, box.top() + pt.y(), 1, 1), boxColour);
    // The outer ring is recoloured only in the money-flat look; plain flat repaints the inner ring
    // alone.
    if (MoneyFlat()) {
        const QColor c = FlatStateColour();
        for (const QPoint& pt : outer)
            p.fillRect(QRect(box.left() + pt.x() + 1, box.top() + pt.y(), 1, 1), c);
    }
}

} // namespace orv
