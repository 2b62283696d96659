/*
 * Paints a panel and turns mouse drags on it into moves and resizes. The setters store state and
 * ask for a repaint; those that change the frame also recompute the contents margins through
 * AdjustClientRect. Each paint goes through Compose, which erases and then draws into an
 * off-screen image, and PaintPanel narrows one rectangle step by step as it draws inwards. That
 * pass also records the size grip's rectangle, which HitTest reads later, so hit testing of the
 * grip follows the last paint. A press stores the hit code and starting geometry that the move and
 * release handlers work from.
 */
#include "widgets/themed/EnhPanel.h"

#include "widgets/themed/EnhTools.h"

#include <QMouseEvent>
#include <QPainter>

namespace orv {

template <class Base>
TCustomEnhPanel<Base>::TCustomEnhPanel(QWidget* parent) : TEnhXPThemedControl<Base>(parent)
{
    // Qt skips its own background erase for opaque widgets. This matches the initial transparent_
    // of false, and SetTransparent keeps the two in step.
    this->setAttribute(Qt::WA_OpaquePaintEvent, true);
    this->setAttribute(Qt::WA_Hover, true);
    // During construction the virtual AdjustClientRect resolves to this class's version, so an
    // override in a derived class first takes effect on a later call, such as the one in Loaded().
    ApplyClientMargins();
}

template <class Base>
void TCustomEnhPanel<Base>::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    this->setAccessibleName(caption);
    this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::SetHint(const QString& hint)
{
    hint_ = hint;
    // Three forms are kept in step here: the full text, its encoded 8-bit form, and the short
    // part, which is what the tooltip shows.
    ansi_hint_ = EncodeWideHint(hint);
    this->setToolTip(GetShortHintW(hint));
}

template <class Base>
void TCustomEnhPanel<Base>::SetTransparent(bool on)
{
    if (on == transparent_)
        return;
    transparent_ = on;
    // A transparent panel leaves pixels unpainted, so it must give up the opaque promise.
    // Otherwise Qt would not draw the parent beneath it.
    this->setAttribute(Qt::WA_OpaquePaintEvent, !on);
    this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::SetColor(const QColor& c)
{
    if (c == color_)
        return;
    color_ = c;
    this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::SetFontColor(const QColor& c)
{
    if (c == font_color_)
        return;
    font_color_ = c;
    this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::SetImageForm(TEnhImageForm* form)
{
    image_form_ = form;
    this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::SetThemedParentBackground(bool on)
{
    if (on == themed_parent_bg_)
        return;
    themed_parent_bg_ = on;
    this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::SetBevelInner(TBevelCut b)
{
    bevel_inner_ = b;
    UpdateGrabHandles();
}

template <class Base>
void TCustomEnhPanel<Base>::SetBevelOuter(TBevelCut b)
{
    bevel_outer_ = b;
    UpdateGrabHandles();
}

template <class Base>
void TCustomEnhPanel<Base>::SetBevelWidth(int w)
{
    // A width below 1 is raised to 1. A bevel is switched off by its cut, bvNone, and not by a
    // zero width.
    bevel_width_ = qMax(1, w);
    UpdateGrabHandles();
}

template <class Base>
void TCustomEnhPanel<Base>::SetBorderWidth(int w)
{
    border_width_ = qMax(0, w);
    UpdateGrabHandles();
}

template <class Base>
void TCustomEnhPanel<Base>::SetBackgroundType(TEnhBkGndType t)
{
    // A picture kind without a picture is a colour fill.
    if (background_.isNull() && (t == bgtTileBitmap || t == bgtStretchBitmap || t == bgtCenterBitmap))
        t = bgtColorFill;
    background_type_ = t;
    // The type is stored first because the rebuild reads background_type_ to decide whether a
    // cache is needed.
    rebuildBackgroundCache();
    this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::SetBackground(const QImage& picture)
{
    background_ = picture;
    // Clearing the picture resets the kind to a colour fill whichever kind was set, so the kinds
    // that need a picture are not left without one.
    if (background_.isNull())
        background_type_ = bgtColorFill;
    rebuildBackgroundCache();
    this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::rebuildBackgroundCache()
{
    // Colour fills, gradients and centred pictures are painted directly, so they keep no cache,
    // and neither does a panel without area. Dropping the old image here also keeps a picture of
    // an earlier kind from being drawn.
    if (background_type_ == bgtColorFill || background_type_ == bgtCenterBitmap ||
        background_type_ == bgtHorzGradient || background_type_ == bgtVertGradient || this->width() <= 0 ||
        this->height() <= 0) {
        cache_ = QImage();
        return;
    }
    // The cache is one pixel short each way: a 200 x 100 panel gets 199 x 99. PaintPanel fills the
    // whole panel with the colour before drawing it, so the last column and row show that colour.
    // A panel one pixel wide gives an empty size and a null image.
    cache_ = QImage(this->size() - QSize(1, 1), QImage::Format_RGB32);
    if (cache_.isNull())
        return;
    QPainter p(&cache_);
    PaintBackgroundArea(p, cache_.rect(), background_, background_type_, color_);
}

// Takes the border, the bevels in use and then the active grab handles off the panel's rectangle.
// With a border of 2, a bevel width of 1, only the outer bevel set and a visible, enabled left
// handle of size 10, the inset is 3 on each side and 13 on the left.
template <class Base>
QRect TCustomEnhPanel<Base>::AdjustClientRect() const
{
    QRect r = this->rect();
    int inset = border_width_;
    if (bevel_outer_ != bvNone)
        inset += bevel_width_;
    if (bevel_inner_ != bvNone)
        inset += bevel_width_;
    r.adjust(inset, inset, -inset, -inset);
    const auto& g = grab_;
    if (g[0].Visible && g[0].Enabled) r.setLeft(r.left() + g[0].Size);
    if (g[1].Visible && g[1].Enabled) r.setTop(r.top() + g[1].Size);
    if (g[2].Visible && g[2].Enabled) r.setRight(r.right() - g[2].Size);
    if (g[3].Visible && g[3].Enabled) r.setBottom(r.bottom() - g[3].Size);
    return r;
}

// Turns the inner rectangle into contents margins, which is how Qt layouts learn of it. event()
// calls this on resizes, polishes and layout requests, so margins that have not changed are not
// set again.
template <class Base>
void TCustomEnhPanel<Base>::ApplyClientMargins()
{
    const QRect c = AdjustClientRect();
    const QRect r = this->rect();
    const QMargins m(c.left() - r.left(), c.top() - r.top(), r.right() - c.right(), r.bottom() - c.bottom());
    if (this->contentsMargins() != m)
        this->setContentsMargins(m);
}

template <class Base>
void TCustomEnhPanel<Base>::EraseBackground(QPainter& p)
{
    // Without a theme nothing is erased here, because PaintPanel then paints the background
    // itself.
    if (!this->ThemeApplied())
        return;
    if (themed_parent_bg_)
        ThemeProvider::current().DrawThemeParentBackground(this, p, this->rect());
    else
        p.fillRect(this->rect(), color_);
}

template <class Base>
void TCustomEnhPanel<Base>::PaintPanel(QPainter& p)
{
    ThemeProvider& theme = ThemeProvider::current();
    const bool themed = this->ThemeApplied();
    QRect r = this->rect();
    // Records whether the unthemed background step was taken. If it was, the border further down
    // is only skipped over; if not, as with an owner-drawn panel, the border is drawn in the
    // panel's colour.
    bool backgroundPainted = false;
    // Background.
    if (!themed) {
        if (transparent_) {
            backgroundPainted = true;
            // The tint mixes the panel's colour into what shows through:
            // new = (old x (256 - tint) + colour x tint) / 256, left to the compositor.
            if (tint_level_ > 0) {
                QColor c = color_;
                c.setAlpha(tint_level_);
                p.fillRect(r, c);
            }
        } else if (!owner_draw_ || owner_draw_background_) {
            backgroundPainted = true;
            if (!image_form_) {
                switch (background_type_) {
                case bgtTileBitmap:
                case bgtStretchBitmap:
                    p.fillRect(r, color_);
                    // The cache may be null after a failed allocation or on a very small panel.
                    // The colour fill above then stands alone.
                    if (!cache_.isNull())
                        p.drawImage(0, 0, cache_);
                    break;
                case bgtCenterBitmap:
                    PaintBackgroundArea(p, r, background_, bgtCenterBitmap, color_);
                    break;
                case bgtHorzGradient:
                case bgtVertGradient:
                    GradientFill(p, TRect::of(r), gradient_start_, gradient_end_, gradient_steps_,
                                 background_type_ == bgtVertGradient);
                    break;
                case bgtTopLeftBitmap:
                    if (background_.isNull()) {
                        // A painter that carries no brush, such as the new one Compose makes,
                        // gives the panel's own colour.
                        p.fillRect(r, p.brush().style() == Qt::NoBrush ? color_ : p.brush().color());
                    } else {
                        // The picture's bottom-right pixel replaces the panel's colour, so the
                        // area beyond the picture continues in its corner colour. The change
                        // outlasts this paint: Color() returns the new value, and the grab handles
                        // are filled with it.
                        color_ = background_.pixelColor(background_.width() - 1, background_.height() - 1);
                        p.fillRect(r, color_);
                        p.drawImage(0, 0, background_);
                    }
                    break;
                default:
                    p.fillRect(r, color_);
                    break;
                }
            } else if (image_form_->RealControl() != this) {
                image_form_->PaintBkgndFor(this, p, r);
            }
        }
    }
    // Outer bevel.
    auto bevel = [&](TBevelCut cut) {
        // Draws one bevel and shrinks r to what lies inside it, so the same code serves the outer
        // bevel and then the inner one. Unthemed, it draws bevel_width_ nested rings of one pixel.
        // A lowered cut swaps the light and dark sides, and bvSpace uses one colour for both.
        if (cut == bvNone)
            return;
        if (themed) {
            const bool lowered = cut == bvLowered;
            r = theme.DrawThemeEdge(this->ThemeHandle(), p, 32, lowered ? 3 : 2, r,
                                    lowered ? BDR_SUNKENOUTER : BDR_RAISEDOUTER, BF_RECT | BF_ADJUST);
            return;
        }
        QColor tl = clBtnHighlight(), br = clBtnShadow();
        if (cut == bvLowered)
            std::swap(tl, br);
        else if (cut == bvSpace)
            tl = br = space_bevel_color_;
        for (int i = 0; i < bevel_width_; ++i) {
            Draw3dRect(p, r.x(), r.y(), r.width(), r.height(), tl, br);
            r.adjust(1, 1, -1, -1);
        }
    };
    bevel(bevel_outer_);
    // Border.
    if (themed) {
        r.adjust(bevel_width_, bevel_width_, -bevel_width_, -bevel_width_);
    } else if (!backgroundPainted) {
        for (int i = 0; i < border_width_; ++i) {
            Draw3dRect(p, r.x(), r.y(), r.width(), r.height(), color_, color_);
            r.adjust(1, 1, -1, -1);
        }
    } else {
        r.adjust(border_width_, border_width_, -border_width_, -border_width_);
    }
    // Inner bevel.
    bevel(bevel_inner_);
    // Grab handles: left, right, top, bottom.
    const int order[4] = {0, 2, 1, 3};
    // The side handles come first and take the full remaining height. The top and bottom strips
    // are then cut from the narrowed rectangle, so they fit between the sides.
    for (int side : order) {
        const TEnhPanelGrabHandle& g = grab_[size_t(side)];
        if (!g.Visible || !g.Enabled || g.BevelKind == bvNone || g.Size <= 0)
            continue;
        QRect strip;
        switch (side) {
        case 0: strip = QRect(r.x(), r.y(), g.Size, r.height()); r.setLeft(r.left() + g.Size); break;
        // QRect::right() is the last column inside, hence the + 1. With a right edge of 99 and a
        // size of 10 the strip covers columns 90 to 99, and the remaining rectangle ends at 89.
        case 2: strip = QRect(r.right() - g.Size + 1, r.y(), g.Size, r.height()); r.setRight(r.right() - g.Size); break;
        case 1: strip = QRect(r.x(), r.y(), r.width(), g.Size); r.setTop(r.top() + g.Size); break;
        case 3: strip = QRect(r.x(), r.bottom() - g.Size + 1, r.width(), g.Size); r.setBottom(r.bottom() - g.Size); break;
        }
        p.fillRect(strip, color_);
        // The grip mark is two adjacent lines along the middle of the strip. Light before dark
        // looks raised, and the other kinds get the reverse order.
        const QColor first = g.BevelKind == bvRaised ? clBtnHighlight() : clBtnShadow();
        const QColor second = g.BevelKind == bvRaised ? clBtnShadow() : clBtnHighlight();
        if (side == 0 || side == 2) {
            const int x = strip.x() + strip.width() / 2;
            p.fillRect(QRect(x, strip.y() + 1, 1, strip.height() - 2), first);
            p.fillRect(QRect(x + 1, strip.y() + 1, 1, strip.height() - 2), second);
        } else {
            const int y = strip.y() + strip.height() / 2;
            p.fillRect(QRect(strip.x() + 1, y, strip.width() - 2, 1), first);
            p.fillRect(QRect(strip.x() + 1, y + 1, strip.width() - 2, 1), second);
        }
    }
    // Caption.
    if (!owner_draw_) {
        p.setFont(this->font());
        p.setPen(font_color_);
        const unsigned align = panel_alignment_ == paLeftJustify ? DT_LEFT
                               : panel_alignment_ == paRightJustify ? DT_RIGHT
                                                                    : DT_CENTER;
        TRect tr = TRect::of(r);
        // Centre and bottom layouts need the text's height, so the caption is first measured with
        // DT_CALCRECT on a copy. In an area 40 high, text 14 high leaves 26 spare, which moves the
        // top down by 13 when centred and by 26 at the bottom.
        if (layout_ != tlTop && !caption_.isEmpty()) {
            TRect m = tr;
            WideDrawText(p, caption_, -1, m, DT_CALCRECT | DT_EXPANDTABS | align);
            const int spare = tr.Height() - m.Height();
            tr.Top += layout_ == tlCenter ? spare / 2 : spare;
        }
        if (!caption_.isEmpty())
            WideDrawText(p, caption_, -1, tr, DT_EXPANDTABS | align);
        if (show_caption_focus_ && this->hasFocus())
            DrawFocusRect(p, tr.q());
    } else if (OnPaint) {
        OnPaint(this);
    }
    // Size grip.
    grip_rect_ = QRect();
    if (size_grip_ && resizable_) {
        if (themed) {
            const int w = systemMetric(SysMetric::CxVScroll);
            grip_rect_ = QRect(r.right() - w + 1, r.bottom() - w + 1, w, w);
            DrawThemeBackgroundByClass(QStringLiteral("STATUS"), this, p, SP_GRIPPER, 0, grip_rect_, nullptr);
        } else {
            const int s = systemMetric(SysMetric::CyHScroll) + 1;
            grip_rect_ = QRect(r.right() - s + 1, r.bottom() - s + 1, s, s);
            DrawFrameControl(p, grip_rect_, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        }
    }
}

template <class Base>
QImage TCustomEnhPanel<Base>::Compose()
{
    // The image starts fully transparent, so whatever neither step paints lets the parent show
    // through once paintEvent draws the image.
    QImage img(this->size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(this->font());
    EraseBackground(p);
    PaintPanel(p);
    // The painter is ended before the image is returned, so the result is not still being painted
    // on.
    p.end();
    return img;
}

template <class Base>
void TCustomEnhPanel<Base>::paintEvent(QPaintEvent*)
{
    const QImage img = Compose();
    QPainter p(this);
    p.drawImage(0, 0, img);
}

template <class Base>
bool TCustomEnhPanel<Base>::event(QEvent* e)
{
    // The base class goes first, so that margins it sets while handling the event are replaced
    // afterwards.
    const bool r = TEnhXPThemedControl<Base>::event(e);
    // The Qt base may set its own margins (a group box measures its title): ours stand.
    switch (e->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::Polish:
    case QEvent::LayoutRequest:
    case QEvent::Resize:
        ApplyClientMargins();
        break;
    default:
        break;
    }
    return r;
}

template <class Base>
void TCustomEnhPanel<Base>::resizeEvent(QResizeEvent* e)
{
    Base::resizeEvent(e);
    // The cache is made for one particular size, so a resize has to rebuild it.
    rebuildBackgroundCache();
    ApplyClientMargins();
}

template <class Base>
void TCustomEnhPanel<Base>::moveEvent(QMoveEvent* e)
{
    Base::moveEvent(e);
    // The moved notice: this panel and its children repaint.
    this->update();
    for (QObject* o : this->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            w->update();
}

// Marks the mouse as inside before the handler runs, so a handler that asks MouseInside() gets the
// new state. mouseMoveEvent also calls this when a move arrives without an earlier enter event.
template <class Base>
void TCustomEnhPanel<Base>::DoMouseEnter()
{
    mouse_inside_ = true;
    if (OnMouseEnter)
        OnMouseEnter(this);
}

template <class Base>
void TCustomEnhPanel<Base>::DoMouseLeave()
{
    mouse_inside_ = false;
    if (OnMouseLeave)
        OnMouseLeave(this);
}

template <class Base>
void TCustomEnhPanel<Base>::enterEvent(QEnterEvent* e)
{
    DoMouseEnter();
    QWidget::enterEvent(e);
}

template <class Base>
void TCustomEnhPanel<Base>::leaveEvent(QEvent* e)
{
    DoMouseLeave();
    QWidget::leaveEvent(e);
}

template <class Base>
int TCustomEnhPanel<Base>::HitTest(QPoint pos) const
{
    int frame = border_width_ + (bevel_inner_ != bvNone ? bevel_width_ : 0) + (bevel_outer_ != bvNone ? bevel_width_ : 0);
    frame = qMax(frame, 1);
    // A resizable panel answers from its border alone, so grab handles are not looked at. Corner
    // zones are an eighth of the height, and the painted grip counts as the bottom-right corner
    // where the border test reports the client area.
    if (resizable_) {
        const int hit = HitTestBorder(TRect::of(this->rect()), pos, this->height() / 8, bevel_width_);
        if (hit == HTCLIENT && grip_rect_.contains(pos))
            return HTBOTTOMRIGHT;
        return hit;
    }
    const QRect in = this->rect().adjusted(frame, frame, -frame, -frame);
    const int order[4] = {0, 2, 1, 3};
    // Unlike in PaintPanel, the strips are not cut from one another, so they overlap at the
    // corners and the earlier side in the order wins. Handles of other kinds than move and resize
    // fall through and leave the point as client area.
    for (int side : order) {
        const TEnhPanelGrabHandle& g = grab_[size_t(side)];
        if (!g.Enabled || g.Size <= 0)
            continue;
        QRect strip;
        switch (side) {
        case 0: strip = QRect(in.x(), in.y(), g.Size, in.height()); break;
        case 2: strip = QRect(in.right() - g.Size + 1, in.y(), g.Size, in.height()); break;
        case 1: strip = QRect(in.x(), in.y(), in.width(), g.Size); break;
        case 3: strip = QRect(in.x(), in.bottom() - g.Size + 1, in.width(), g.Size); break;
        }
        if (!strip.contains(pos))
            continue;
        if (g.Kind == ghkMove)
            return HTCAPTION;
        if (g.Kind == ghkResize)
            return side == 0 ? HTLEFT : side == 2 ? HTRIGHT : side == 1 ? HTTOP : HTBOTTOM;
    }
    return HTCLIENT;
}

// Tests the band between the panel's edge and its inner rectangle, so the bevel and border beside
// a handle belong to its strip too. With a left inset of 13, columns 0 to 12 count as the left
// handle.
template <class Base>
bool TCustomEnhPanel<Base>::overMoveParentHandle(QPoint pos) const
{
    const QRect in = AdjustClientRect();
    const QRect r = this->rect();
    const auto& g = grab_;
    auto hit = [&](int side, const QRect& strip) {
        return g[size_t(side)].Enabled && g[size_t(side)].Kind == ghkMoveParent && strip.contains(pos);
    };
    return hit(0, QRect(r.left(), r.top(), in.left() - r.left(), r.height())) ||
           hit(2, QRect(in.right() + 1, r.top(), r.right() - in.right(), r.height())) ||
           hit(1, QRect(r.left(), r.top(), r.width(), in.top() - r.top())) ||
           hit(3, QRect(r.left(), in.bottom() + 1, r.width(), r.bottom() - in.bottom()));
}

template <class Base>
void TCustomEnhPanel<Base>::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        Base::mousePressEvent(e);
        return;
    }
    pressed_ = true;
    drag_hit_ = HitTest(e->position().toPoint());
    // The choice runs in order: a border or handle hit, then a handle that moves the parent, then
    // a movable panel's client area acting as a caption. What is left becomes 0, which means no
    // drag.
    if (drag_hit_ == HTCLIENT && overMoveParentHandle(e->position().toPoint()))
        drag_hit_ = kMoveParent;
    if (drag_hit_ == HTCLIENT && movable_)
        drag_hit_ = HTCAPTION;
    if (drag_hit_ == HTCLIENT)
        drag_hit_ = 0;
    // Global coordinates are kept because the panel moves under the pointer, which would make
    // local positions shift during the drag.
    drag_start_global_ = e->globalPosition().toPoint();
    drag_start_geometry_ = this->geometry();
    e->accept();
}

template <class Base>
void TCustomEnhPanel<Base>::mouseMoveEvent(QMouseEvent* e)
{
    if (!mouse_inside_)
        DoMouseEnter();
    if (!pressed_ || !drag_hit_) {
        Base::mouseMoveEvent(e);
        return;
    }
    const QPoint d = e->globalPosition().toPoint() - drag_start_global_;
    if (drag_hit_ == kMoveParent) {
        // A handle that moves the parent drags the window the panel sits in.
        if (QWidget* top = this->window(); top && top != this) {
            // The window moves by the distance since the last event, and the starting point is
            // then advanced. The sizing code below instead applies the whole distance to the
            // starting geometry.
            top->move(top->pos() + e->globalPosition().toPoint() - drag_start_global_);
            drag_start_global_ = e->globalPosition().toPoint();
        }
        return;
    }
    QRect g = drag_start_geometry_;
    switch (drag_hit_) {
    case HTCAPTION: g.translate(d); break;
    case HTLEFT: g.setLeft(g.left() + d.x()); break;
    case HTRIGHT: g.setRight(g.right() + d.x()); break;
    case HTTOP: g.setTop(g.top() + d.y()); break;
    case HTBOTTOM: g.setBottom(g.bottom() + d.y()); break;
    case HTTOPLEFT: g.setTopLeft(g.topLeft() + d); break;
    case HTTOPRIGHT: g.setTop(g.top() + d.y()); g.setRight(g.right() + d.x()); break;
    case HTBOTTOMLEFT: g.setBottom(g.bottom() + d.y()); g.setLeft(g.left() + d.x()); break;
    case HTBOTTOMRIGHT: g.setBottomRight(g.bottomRight() + d); break;
    default: break;
    }
    // A drag that would close the panel up is ignored, so the last usable geometry stays. Dragging
    // the left edge of a 100-wide panel by 30 gives 70, while dragging it by 100 would give 0 and
    // is skipped.
    if (g.width() >= 1 && g.height() >= 1)
        this->setGeometry(g);
}

template <class Base>
void TCustomEnhPanel<Base>::mouseReleaseEvent(QMouseEvent* e)
{
    // Read before the fields are reset. Moving the parent window is left out, since it does not
    // change this panel's geometry within its parent.
    const bool wasDragging = pressed_ && drag_hit_ && drag_hit_ != kMoveParent;
    pressed_ = false;
    drag_hit_ = 0;
    if (wasDragging) {
        const QRect now = this->geometry();
        // A move raises OnMove; a resize from the bottom-right keeps the corner and does not.
        if (now != drag_start_geometry_ &&
            (now.size() == drag_start_geometry_.size() || now.topLeft() != drag_start_geometry_.topLeft()) && OnMove)
            OnMove(this);
        for (QObject* o : this->children())
            if (auto* w = qobject_cast<QWidget*>(o))
                w->update();
    }
    Base::mouseReleaseEvent(e);
}

template <class Base>
void TCustomEnhPanel<Base>::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    if (show_caption_focus_)
        this->update();
}

template <class Base>
void TCustomEnhPanel<Base>::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    if (show_caption_focus_)
        this->update();
}

// The template's bodies live in this source file, so these instantiations are what other units
// link against. A further Qt base needs its own line here.
template class TCustomEnhPanel<QFrame>;
template class TCustomEnhPanel<QGroupBox>;

} // namespace orv
