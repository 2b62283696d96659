/*
 * Draws a slider by hand and turns keys, wheel and mouse into positions. The bar's own min_, max_,
 * page_ and position_ are the real state: mirror copies them into the QSlider base, and a value
 * set through the base comes back by valueChanged to SetPosition. SetPosition clamps but raises no
 * OnChange, so the input handlers do that after it. Geometry is worked out along and across the
 * axis, and axisRect turns it into widget coordinates for either orientation. Painting fills a
 * buffer from the ticks up to the thumb, asking askPart before each part.
 */
#include "widgets/themed/EnhTrackBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cfenv>
#include <cmath>

namespace orv {

TEnhTrackBar::TEnhTrackBar(QWidget* parent)
    : TEnhXPThemedControl<QSlider>(parent), tick_color_(clBtnText()), track_color_(sysColor(SysColor::Window)),
      track_frame_color_(clBtnShadow()), track_sel_color_(sysColor(SysColor::Highlight)), thumb_color_(clBtnFace()),
      color_(clBtnFace())
{
    QSlider::setOrientation(Qt::Horizontal);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 20);
    SetTrackWidth(10);
    mirror();
    // A value set through the slider's own interface moves the bar the same way.
    QObject::connect(this, &QAbstractSlider::valueChanged, this, [this](int v) {
        // mirror raises this signal too. The flag keeps that echo from calling SetPosition halfway
        // through a copy, when the base may hold the new range with an old value.
        if (!mirroring_)
            SetPosition(v);
    });
}

void TEnhTrackBar::mirror()
{
    // QAbstractSlider keeps a copy so value(), minimum() and pageStep() read right.
    mirroring_ = true;
    // The range goes first because QAbstractSlider clips a value to the range it has: with 0 to 20
    // still set, a position of 30 would arrive as 20.
    QSlider::setRange(min_, max_);
    QSlider::setPageStep(page_);
    QSlider::setValue(position_);
    mirroring_ = false;
}

void TEnhTrackBar::SetOrientation(TEnhTrackBarOrientation o)
{
    if (o == orientation_)
        return;
    orientation_ = o;
    QSlider::setOrientation(o == toHorizontal ? Qt::Horizontal : Qt::Vertical);
    SetMin(min_);
    update();
}

// The new minimum wins over the old maximum: when it reaches max_, max_ moves to one above it, so
// the range is never empty. With 0 to 20 and a page of 5, SetMin(20) gives 20 to 21 and a page of
// 2. The page does not grow back when the range widens later.
void TEnhTrackBar::SetMin(int v)
{
    min_ = v;
    if (min_ >= max_)
        max_ = min_ + 1;
    page_ = std::min(page_, max_ - min_ + 1);
    update();
    // SetPosition clamps to both limits, so they must be settled by now. It mirrors only when the
    // value changes, hence the separate mirror below.
    if (position_ < min_)
        SetPosition(min_);
    mirror();
}

void TEnhTrackBar::SetMax(int v)
{
    max_ = v;
    if (min_ >= max_)
        max_ = min_ + 1;
    page_ = std::min(page_, max_ - min_ + 1);
    update();
    if (position_ > max_)
        SetPosition(max_);
    mirror();
}

// A negative page is ignored, while zero is kept and makes the page keys stand still. The cap to
// the range is applied in SetMin and SetMax, not here.
void TEnhTrackBar::SetPage(int v)
{
    if (v < 0 || v == page_)
        return;
    page_ = v;
    mirror();
    update();
}

// The one place that writes position_. An unchanged value returns early, which also ends the round
// trip when the base reports a value the bar already has. Setting the position from code therefore
// raises the base's valueChanged but not OnChange.
void TEnhTrackBar::SetPosition(int v)
{
    v = std::clamp(v, min_, max_);
    if (v == position_)
        return;
    position_ = v;
    mirror();
    update();
}

void TEnhTrackBar::SetImageForm(TEnhImageForm* form)
{
    if (form == ImageForm())
        return;
    if (TEnhImageForm* old = ImageForm())
        old->UnregisterChanges(&image_form_link_);
    if (form)
        form->RegisterChanges(&image_form_link_);
    image_form_link_.OnChange = [this](TEnhImageForm*) { update(); };
    update();
}

void TEnhTrackBar::SetTransparent(bool on)
{
    transparent_ = on;
    setAttribute(Qt::WA_OpaquePaintEvent, !on);
    update();
}

void TEnhTrackBar::SetTrackWidth(int v)
{
    track_width_ = v % 2 == 0 ? v + 1 : v;
    update();
}

// ---- geometry ---------------------------------------------------------------------------

TRect TEnhTrackBar::axisRect(int a0, int c0, int a1, int c1) const
{
    return horizontal() ? TRect{a0, c0, a1, c1} : TRect{c0, a0, c1, a1};
}

// Maps a value in proportion to the length left between the two offsets. In a bar 100 long with
// offsets of 5, 90 pixels carry the range 0 to 20, so value 4 lands at 5 + 18 = 23 and the maximum
// at 95. A value outside the range is not clamped.
int TEnhTrackBar::ValueToPixel(int v) const
{
    if (min_ >= max_)
        return offset_left_;
    const int l = length() - offset_left_ - offset_right_;
    return offset_left_ + MulDiv(v - min_, l, max_ - min_);
}

// The thumb is centred on the position's pixel and is twice as long across the axis as along it.
// With a width of 9, a centre of 50 and a height of 20, it runs from 46 to 55 and from 1 to 19,
// end edges excluded.
TRect TEnhTrackBar::GetThumbRect() const
{
    const int centre = ValueToPixel(position_);
    const int a0 = centre - thumb_width_ / 2;
    const int c0 = across() / 2 - thumb_width_;
    return axisRect(a0, c0, a0 + thumb_width_, c0 + 2 * thumb_width_);
}

TEnhTrackBarPart TEnhTrackBar::HitTestPart(int x, int y)
{
    if (OnHitTest) {
        TEnhTrackBarPart part = tbpNowhere;
        bool def = true;
        OnHitTest(this, x, y, part, def);
        if (!def)
            return part;
    }
    const QPoint pt(x, y);
    const TRect thumb = GetThumbRect();
    auto in = [&](const TRect& r) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
    // The thumb lies over the track, so it is tested first; otherwise a press on it would start
    // paging instead of a drag.
    if (in(thumb))
        return tbpThumb;
    const int a = horizontal() ? x : y, c = horizontal() ? y : x;
    if (ticksBefore() && c < tick_width_)
        return tbpTicksAbove;
    if (ticksAfter() && across() - c < tick_width_)
        return tbpTicksBelow;
    const int t0 = (across() - track_width_) / 2, t1 = t0 + track_width_;
    if (c >= t0 && c < t1)
        return tbpTrack;
    if (show_selection_) {
        const int m = sel_mark_size_;
        auto markAt = [&](int value) {
            const int px = ValueToPixel(value);
            const bool before = ticksBefore() && c >= t0 - 2 - m && c < t0 - 2;
            const bool after = ticksAfter() && c >= t1 + 2 && c < t1 + 2 + m;
            return (before || after) && a >= px - m / 2 && a < px - m / 2 + m;
        };
        // A start mark may not sit on the maximum, nor an end mark on the minimum. In a range of 0
        // to 20, an end of 0 therefore has no mark.
        if (sel_start_ >= min_ && sel_start_ <= max_ - 1 && markAt(sel_start_))
            return tbSelMarkStart;
        if (sel_end_ >= min_ + 1 && sel_end_ <= max_ && markAt(sel_end_))
            return tbSelMarkEnd;
    }
    (void)pt;
    return tbpNowhere;
}

// ---- input ------------------------------------------------------------------------------

void TEnhTrackBar::userChange(int value)
{
    bool allow = true;
    // The handler gets value by reference and may replace it as well as refuse it; SetPosition
    // then clamps the result.
    if (OnChanging)
        OnChanging(this, value, allow);
    if (!allow)
        return;
    SetPosition(value);
    if (OnChange)
        OnChange(this, value);
}

void TEnhTrackBar::keyPressEvent(QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    int v = position_;
    switch (e->key()) {
    case Qt::Key_PageUp: v = std::max(min_, position_ - page_); break;
    case Qt::Key_PageDown: v = std::min(max_, position_ + page_); break;
    case Qt::Key_End: v = max_; break;
    case Qt::Key_Home: v = min_; break;
    case Qt::Key_Left:
    case Qt::Key_Up: v = std::max(min_, position_ - 1); break;
    case Qt::Key_Right:
    case Qt::Key_Down: v = std::min(max_, position_ + 1); break;
    default: break;
    }
    userChange(v);
    e->accept();
}

void TEnhTrackBar::wheelEvent(QWheelEvent* e)
{
    int lines = WheelLines ? WheelLines() : wheelScrollLines();
    const int delta = e->angleDelta().y() ? e->angleDelta().y() : e->angleDelta().x();
    int steps = 0;
    if (lines == -1 || lines > 120) {
        // Page scrolling, or more lines than a notch can be divided into: one Page a notch.
        steps = (delta / 120) * page_;
    } else {
        // At least one line keeps the division defined, and the branch above has taken counts over
        // 120, for which 120 / lines would be zero. With 3 lines the divisor is 40, so a notch of
        // 120 gives 3 steps and a turn under 40 gives none.
        lines = std::max(lines, 1);
        steps = delta / (120 / lines);
    }
    if (steps != 0) {
        SetPosition(position_ - steps);
        if (OnChange)
            OnChange(this, position_);
    }
    e->accept();
}

void TEnhTrackBar::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    const QPoint pt = e->position().toPoint();
    const TEnhTrackBarPart part = HitTestPart(pt.x(), pt.y());
    if (part == tbpThumb)
        dragging_ = true;
    else if (part == tbpTrack)
        paging_ = true;
    else
        return;
    press_point_ = cursor_ = pt;
    press_thumb_ = GetThumbRect();
    press_position_ = position_;
    delete repeat_timer_;
    repeat_timer_ = new QTimer(this);
    QObject::connect(repeat_timer_, &QTimer::timeout, this, [this] { RepeatTick(); });
    // The first step comes at once. RepeatTick sets the timer to the repeat speed, so the initial
    // delay has to be set after this call, and the next tick switches back. During a drag the
    // timer runs, but RepeatTick returns at once.
    RepeatTick();
    repeat_timer_->setInterval(GetKeyRepeatTiming(SPI_GETKEYBOARDDELAY));
    repeat_timer_->start();
    update();
}

void TEnhTrackBar::RepeatTick()
{
    if (!paging_)
        return;
    if (repeat_timer_)
        repeat_timer_->setInterval(GetKeyRepeatTiming(SPI_GETKEYBOARDSPEED));
    const TRect thumb = GetThumbRect();
    const int a = horizontal() ? cursor_.x() : cursor_.y();
    const int pa = horizontal() ? press_point_.x() : press_point_.y();
    const int t0 = horizontal() ? thumb.Left : thumb.Top, t1 = horizontal() ? thumb.Right : thumb.Bottom;
    const int p0 = horizontal() ? press_thumb_.Left : press_thumb_.Top;
    const int p1 = horizontal() ? press_thumb_.Right : press_thumb_.Bottom;
    int step = 0;
    // The pointer must lie beyond the thumb's present edge and the press beyond its old edge on
    // the same side, so the thumb stops on reaching the pointer and does not turn back. With a
    // range of 0 to 20 in a bar 100 long, a press at 20 takes the value from 10 down to 4, where
    // the thumb's left edge is 19.
    if (a < t0 && pa < p0)
        step = -1;
    else if (a >= t1 && pa >= p1)
        step = 1;
    const int v = std::clamp(position_ + step, min_, max_);
    if (v != position_)
        userChange(v);
}

void TEnhTrackBar::endPress()
{
    delete repeat_timer_;
    repeat_timer_ = nullptr;
    paging_ = false;
}

void TEnhTrackBar::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    cursor_ = pt;
    if (paging_) {
        if (!rect().contains(pt)) {
            // Leaving the control while paging gives back the value of the press.
            SetPosition(press_position_);
            endPress();
        }
    } else if (dragging_) {
        const int l = length() - offset_left_ - offset_right_;
        int v = min_;
        if (l > 0) {
            // The pointer itself is mapped, not its distance from the press, so the thumb's centre
            // goes to the pointer on the first move. With 40 usable pixels for 0 to 20, a point 5
            // pixels past the offset is 2.5 and gives 2, while 7 pixels is 3.5 and gives 4.
            const double exact = double((horizontal() ? pt.x() : pt.y()) - offset_left_) * (max_ - min_) / l;
            const int saved = std::fegetround();
            // nearbyint follows the thread's current rounding mode, so the mode is set for this
            // one call and then put back for other code.
            std::fesetround(FE_TONEAREST);
            v = int(std::nearbyint(exact)) + min_;
            std::fesetround(saved);
        }
        v = std::clamp(v, min_, max_);
        if (v != position_) {
            bool allow = true;
            if (OnChanging)
                OnChanging(this, v, allow);
            if (allow) {
                SetPosition(v);
                if (OnTrack)
                    OnTrack(this, position_);
            }
        }
    } else if (ThemeApplied() || flat_) {
        const TEnhTrackBarPart part = HitTestPart(pt.x(), pt.y());
        if (part != hot_part_) {
            hot_part_ = part;
            update();
        }
    }
}

void TEnhTrackBar::mouseReleaseEvent(QMouseEvent*)
{
    if (!paging_ && !dragging_)
        return;
    // Each paging step has already raised OnChange through userChange, so only the end of a drag
    // reports below, once and with the final position.
    endPress();
    if (dragging_) {
        dragging_ = false;
        if (OnChange)
            OnChange(this, position_);
    }
    update();
}

void TEnhTrackBar::leaveEvent(QEvent* e)
{
    QSlider::leaveEvent(e);
    hot_part_ = tbpNowhere;
    if (ThemeApplied() || flat_)
        update();
}

void TEnhTrackBar::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void TEnhTrackBar::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

// ---- painting ---------------------------------------------------------------------------

bool TEnhTrackBar::askPart(QPainter& p, const TRect& r, TEnhTrackBarPart part)
{
    bool def = true;
    if (!owner_draw_ && OnDrawPart)
        OnDrawPart(this, p, r, part, isEnabled(), hasFocus(), false, def);
    return def;
}

void TEnhTrackBar::drawTicks(QPainter& p, int c0, int c1)
{
    const bool themed = ThemeApplied();
    auto tick = [&](int at) {
        const TRect r = axisRect(at, c0, at + 1, c1);
        if (themed)
            ThemeProvider::current().DrawThemeBackground(ThemeHandle(), p, horizontal() ? 9 : 10, 1, r.q(), nullptr);
        else
            FillRectColor(p, r, tick_color_);
    };
    const int end = length() - offset_right_;
    if (tick_mode_ == tmmAuto) {
        const int freq = std::max(frequency_, 1);
        // The maximum maps to end itself, one pixel past the track, so the loop leaves it out and
        // the closing tick goes to end - 1. In a bar 100 long with offsets of 5, value 20 maps to
        // 95 and its tick is drawn at 94.
        for (int v = min_; ValueToPixel(v) < end && v <= max_; v += freq)
            tick(ValueToPixel(v));
        tick(end - 1);
    } else {
        tick(offset_left_);
        tick(end - 1);
        int pos = -1;
        if (OnTickMark) {
            // The handler works as a chain: -1 asks for the first tick, then each answer is passed
            // back to get the next, until it answers -1. A handler that leaves pos alone later on
            // would repeat one tick for ever, so guard stops the loop after 10000.
            OnTickMark(this, -1, pos);
            for (int guard = 0; pos != -1 && guard < 10000; ++guard) {
                tick(ValueToPixel(pos));
                const int prev = pos;
                OnTickMark(this, prev, pos);
            }
        }
    }
}

void TEnhTrackBar::drawThumb(QPainter& p, const TRect& r)
{
    if (ThemeApplied()) {
        int part = thumb_type_ == tstBox ? 3 : thumb_type_ == tstPointerBottom ? 4 : 5;
        if (!horizontal())
            part = thumb_type_ == tstBox ? 6 : thumb_type_ == tstPointerBottom ? 8 : 7;
        const int state = !isEnabled() ? 5 : paging_ ? 3 : hot_part_ == tbpThumb ? 2 : hasFocus() ? 4 : 1;
        ThemeProvider::current().DrawThemeBackground(ThemeHandle(), p, part, state, r.q(), nullptr);
        return;
    }
    const bool lively = !flat_ || hasFocus() || hot_part_ != tbpNowhere;
    if (thumb_type_ == tstBox) {
        FillRectColor(p, r, thumb_color_);
        DrawButtonFrame(p, r, lively, false, clBtnFace(), false);
        return;
    }
    // A pointer: a pentagon with its tip toward the ticks.
    const int tw = thumb_width_, h = tw / 2;
    // Right and bottom edges lie outside the rectangle, hence the - 1 on them below. For a width
    // of 9, h is 4 and the tip is at L + 9 - 4 - 1 = L + 4, the middle pixel.
    const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
    QPolygon shape;
    if (horizontal()) {
        if (thumb_type_ == tstPointerBottom)
            shape << QPoint(L, T) << QPoint(R - 1, T) << QPoint(R - 1, B - h - 1) << QPoint(L + tw - h - 1, B - 1)
                  << QPoint(L, B - h - 1);
        else
            shape << QPoint(L, B - 1) << QPoint(R - 1, B - 1) << QPoint(R - 1, T + h) << QPoint(L + tw - h - 1, T)
                  << QPoint(L, T + h);
    } else {
        if (thumb_type_ == tstPointerBottom)
            shape << QPoint(L, T) << QPoint(L, B - 1) << QPoint(R - h - 1, B - 1) << QPoint(R - 1, T + tw - h - 1)
                  << QPoint(R - h - 1, T);
        else
            shape << QPoint(R - 1, T) << QPoint(R - 1, B - 1) << QPoint(L + h, B - 1) << QPoint(L, T + tw - h - 1)
                  << QPoint(L + h, T);
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(thumb_color_);
    p.setPen(color_);
    p.drawPolygon(shape);
    // Raised edges: light on the sides facing up and left, dark on the others.
    for (int i = 0; i < shape.size(); ++i) {
        const QPoint a = shape[i], b = shape[(i + 1) % shape.size()];
        // The colour is judged by the direction from one corner to the next, so the order in which
        // the corners are listed above matters.
        const bool light = (b.x() > a.x() && b.y() <= a.y()) || (b.y() < a.y() && b.x() <= a.x()) ||
                           (b.x() == a.x() && b.y() < a.y());
        p.setPen(light ? clBtnHighlight() : cl3DDkShadow());
        p.drawLine(a, b);
    }
    p.restore();
}

void TEnhTrackBar::paintEvent(QPaintEvent*)
{
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(transparent_ ? QColor(Qt::transparent) : color_);
    {
        QPainter p(&buffer);
        if (ThemeApplied() && !transparent_) {
            p.fillRect(rect(), parentWidget() ? parentWidget()->palette().color(QPalette::Window) : color_);
            ThemeProvider::current().DrawThemeParentBackground(this, p, rect());
        }
        else if (!transparent_ && ImageForm() && ImageForm()->RealControl() != this)
            ImageForm()->PaintBkgndFor(this, p, rect());
        const int ac = across(), len = length();
        int c0 = 0, c1 = ac;
        if (ticksBefore()) {
            const TRect band = axisRect(0, 0, len, tick_width_);
            if (askPart(p, band, tbpTicksAbove))
                drawTicks(p, 1, 1 + tick_width_);
            c0 = tick_width_;
        }
        if (ticksAfter()) {
            const TRect band = axisRect(0, ac - tick_width_ - 1, len, ac);
            if (askPart(p, band, tbpTicksBelow))
                drawTicks(p, ac - tick_width_ - 1, ac - 1);
            c1 = ac - tick_width_ - 1;
        }
        // The track is centred in the room the tick bands leave. At a height of 20 with ticks of 3
        // above only, c0 is 3 and c1 is 20, so a track of 11 starts at 3 + (17 - 11) / 2 = 6.
        const int t0 = c0 + (c1 - c0 - track_width_) / 2, t1 = t0 + track_width_;
        if (show_selection_) {
            const int m = sel_mark_size_;
            auto mark = [&](int value, TEnhTrackBarPart part) {
                const int px = ValueToPixel(value);
                const int side0 = ticksAfter() ? t1 + 2 : t0 - 2 - m;
                const TRect r = axisRect(px - m / 2, side0, px - m / 2 + m, side0 + m);
                if (!askPart(p, r, part))
                    return;
                QPolygon tri;
                if (horizontal())
                    tri << QPoint(r.Left, r.Bottom - 1) << QPoint(r.Right - 1, r.Bottom - 1) << QPoint(px, r.Top);
                else
                    tri << QPoint(r.Right - 1, r.Top) << QPoint(r.Right - 1, r.Bottom - 1) << QPoint(r.Left, px);
                p.save();
                p.setPen(tick_color_);
                p.setBrush(tick_color_);
                p.drawPolygon(tri);
                p.restore();
            };
            if (sel_start_ >= min_ && sel_start_ <= max_ - 1)
                mark(sel_start_, tbSelMarkStart);
            if (sel_end_ >= min_ + 1 && sel_end_ <= max_)
                mark(sel_end_, tbSelMarkEnd);
        }
        const TRect track = axisRect(offset_left_, t0, len - offset_right_, t1);
        if (askPart(p, track, tbpTrack)) {
            if (ThemeApplied())
                ThemeProvider::current().DrawThemeBackground(ThemeHandle(), p, horizontal() ? 1 : 2, 1, track.q(), nullptr);
            else
                FillRectColor(p, track, track_color_);
            if (show_selection_ && sel_end_ >= min_ + 1 && sel_end_ <= max_) {
                // A start outside its bounds falls back to min_. With 90 pixels for 0 to 20 and an
                // offset of 5, a selection of 4 to 12 fills 23 to 59.
                const int from = ValueToPixel(sel_start_ >= min_ && sel_start_ <= max_ - 1 ? sel_start_ : min_);
                const int to = ValueToPixel(sel_end_);
                if (from < to)
                    FillRectColor(p, axisRect(from, t0, to, t1), track_sel_color_);
            }
            if (!ThemeApplied()) {
                const TRect frame{track.Left - 1, track.Top - 1, track.Right + 1, track.Bottom + 1};
                if (track_frame_color_ == clBtnShadow()) {
                    const bool activeLook = hasFocus() || hot_part_ != tbpNowhere;
                    const TEnhFlatBorderType type =
                        flat_ ? (activeLook ? active_border_ : inactive_border_) : fbtSunken;
                    DrawFlatBorder(p, frame, track_color_, track_color_, ebsAll, type);
                } else {
                    p.save();
                    p.setPen(track_frame_color_);
                    p.setBrush(Qt::NoBrush);
                    // With a one-pixel pen drawRect reaches one pixel past the given width and
                    // height, hence the - 1.
                    p.drawRect(frame.Left, frame.Top, frame.Width() - 1, frame.Height() - 1);
                    p.restore();
                }
            }
        }
        if (thumb_visible_) {
            const TRect thumb = GetThumbRect();
            if (askPart(p, thumb, tbpThumb))
                drawThumb(p, thumb);
        }
        if (hasFocus())
            DrawFocusRect(p, rect());
    }
    QPainter out(this);
    out.drawImage(0, 0, buffer);
}

} // namespace orv
