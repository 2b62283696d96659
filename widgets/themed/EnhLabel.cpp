/*
 * Draws a caption and its decorations into an off-screen picture, and measures them with the very
 * same code, so that size and painting agree. Painting runs from paintEvent through Compose and
 * DoDrawText to drawEffect and then drawStyledText, which put down shifted copies of the text with
 * textAt. With DT_CALCRECT in the flags the same path paints nothing and instead returns the
 * extent in the rectangle passed in. Setters that alter the extent call AdjustBounds, which
 * resizes the widget only while automatic sizing is on; the rest just ask for a repaint.
 */
#include "widgets/themed/EnhLabel.h"

#include "platform/ThemeProvider.h"
#include "widgets/themed/EnhThemedControl.h"

#include <QPainter>
#include <QRegularExpression>

#include <algorithm>

namespace orv {

// Both tables are indexed by the enum's numeric value, so they must follow its order:
// lepRightBottom is 5 and gives (1, 1), one pixel right and one down.
QPoint ExtrudeOffset(TEnhLabelExtrudePosition position)
{
    static const int xs[] = {-1, -1, 0, 1, 1, 1, 0, -1};
    static const int ys[] = {0, -1, -1, -1, 0, 1, 1, 1};
    return {xs[position], ys[position]};
}

namespace {
// n / d rounded to the nearest integer, halves to even (d > 0).
int divideHalfEven(int n, int d)
{
    int q = n / d, r = n % d;
    // C++ division truncates toward zero, so a negative remainder is turned into a floored
    // quotient first. For -5 / 2 that makes q -3 and r 1, an exact half; q is odd, so it moves up
    // to -2.
    if (r < 0) {
        r += d;
        --q;
    }
    if (2 * r > d || (2 * r == d && (q & 1)))
        ++q;
    return q;
}
} // namespace

QColor ExtrudeLayerColor(const QColor& nearColor, const QColor& farColor, int k, int depth)
{
    // At k equal to depth the channel is exactly the far one. From 0 to 255 with k 1 of 10 the
    // exact value is 25.5, which rounds to the even 26. Depth must be above zero, as it is the
    // divisor.
    auto channel = [&](int n, int f) { return n + divideHalfEven((f - n) * k, depth); };
    return QColor(channel(nearColor.red(), farColor.red()), channel(nearColor.green(), farColor.green()),
                  channel(nearColor.blue(), farColor.blue()));
}

TEnhLabel::TEnhLabel(QWidget* parent) : QLabel(parent)
{
    // Compose can leave clear pixels, so Qt has to go on painting what lies behind before
    // paintEvent runs.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TEnhLabel::SetCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    // The caption is never handed to QLabel's own text, so assistive tools learn it from the
    // accessible name.
    setAccessibleName(caption);
    AdjustBounds();
    update();
}

void TEnhLabel::SetHint(const QString& hint)
{
    hint_ = hint;
    ansi_hint_ = EncodeWideHint(hint);
    setToolTip(GetShortHintW(hint));
}

void TEnhLabel::SetAlignment(TAlignment a)
{
    if (a == alignment_)
        return;
    alignment_ = a;
    AdjustBounds();
    update();
}

void TEnhLabel::SetAutoSize(bool on)
{
    if (on == auto_size_)
        return;
    // Switching off leaves the present size alone, since AdjustBounds then returns at once;
    // switching on fits the label immediately.
    auto_size_ = on;
    AdjustBounds();
}

void TEnhLabel::SetWordWrap(bool on)
{
    if (on == word_wrap_)
        return;
    word_wrap_ = on;
    AdjustBounds();
    update();
}

void TEnhLabel::SetShowAccelChar(bool on)
{
    if (on == show_accel_)
        return;
    show_accel_ = on;
    AdjustBounds();
    update();
}

void TEnhLabel::SetEffect(TEnhLabelEffectStyle e)
{
    if (e == effect_)
        return;
    effect_ = e;
    AdjustBounds();
    update();
}

void TEnhLabel::SetStyle(TEnhLabelTextStyle s)
{
    if (s == style_)
        return;
    style_ = s;
    AdjustBounds();
    update();
}

void TEnhLabel::SetXOffset(int v)
{
    if (v == x_offset_)
        return;
    x_offset_ = v;
    if (effect_ == lesShadow)
        update();
}

void TEnhLabel::SetYOffset(int v)
{
    if (v == y_offset_)
        return;
    y_offset_ = v;
    if (effect_ == lesShadow)
        update();
}

void TEnhLabel::SetDepth(int d)
{
    // Zero is accepted and simply yields no layers. Depth changes the extent only under the
    // extrusion, hence the check below.
    if (d < 0 || d == depth_)
        return;
    depth_ = d;
    if (effect_ == lesExtrude) {
        AdjustBounds();
        update();
    }
}

void TEnhLabel::SetExtrudePosition(TEnhLabelExtrudePosition p)
{
    if (p == extrude_position_)
        return;
    extrude_position_ = p;
    if (effect_ == lesExtrude) {
        AdjustBounds();
        update();
    }
}

QString TEnhLabel::textFor(unsigned flags) const
{
    QString text = caption_;
    // A measured empty caption, or a lone accelerator mark, still takes one line.
    if ((flags & DT_CALCRECT) && (text.isEmpty() || (show_accel_ && text == QStringLiteral("&"))))
        text += u' ';
    return text;
}

unsigned TEnhLabel::commonFlags(unsigned flags) const
{
    if (!show_accel_)
        flags |= DT_NOPREFIX;
    return flags;
}

void TEnhLabel::textAt(QPainter& p, const TRect& r, int dx, int dy, const QColor& c, unsigned flags)
{
    // The shift is applied to a copy, so the caller can pass the same r for each layer without
    // offsets adding up.
    TRect moved{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
    p.setPen(c);
    WideDrawText(p, textFor(flags), -1, moved, flags);
}

void TEnhLabel::drawEffect(QPainter& p, TRect& r, unsigned flags)
{
    flags = commonFlags(flags);
    const bool calc = flags & DT_CALCRECT;
    p.setFont(font());
    if (effect_ == lesShadow) {
        TRect moved{r.Left + x_offset_, r.Top + y_offset_, r.Right + x_offset_, r.Bottom + y_offset_};
        if (calc) {
            // Only the shadow's own rectangle is returned here; DoDrawText joins it with the
            // text's. A text of 50 by 13 with offsets of 2 ends at 52 by 15.
            WideDrawText(p, textFor(flags), -1, moved, flags);
            r = moved;
        } else {
            textAt(p, r, x_offset_, y_offset_, shadow_, flags);
        }
        return;
    }
    if (effect_ != lesExtrude)
        return;
    const QPoint step = ExtrudeOffset(extrude_position_);
    if (calc) {
        // The layers between lie inside the span from the unshifted text to the farthest layer, so
        // joining these two is enough. For 50 by 13 at depth 10 toward the lower right, the result
        // is 60 by 23.
        TRect b = r;
        WideDrawText(p, textFor(flags), -1, b, flags);
        const TRect far{b.Left + depth_ * step.x(), b.Top + depth_ * step.y(), b.Right + depth_ * step.x(),
                        b.Bottom + depth_ * step.y()};
        r = TRect{qMin(b.Left, far.Left), qMin(b.Top, far.Top), qMax(b.Right, far.Right), qMax(b.Bottom, far.Bottom)};
        return;
    }
    // The farthest layer goes first so that nearer ones cover it. The loop stops at 1 because
    // place 0 belongs to the caption itself, and at depth 0 it never runs, which keeps
    // ExtrudeLayerColor from dividing by zero.
    for (int k = depth_; k >= 1; --k) {
        QColor c = ExtrudeLayerColor(near_, far_, k, depth_);
        // Striated layers: every second one at a quarter of its colour.
        if (striated_ && k % 2 == 0)
            c = QColor(c.red() / 4, c.green() / 4, c.blue() / 4);
        textAt(p, r, k * step.x(), k * step.y(), c, flags);
    }
}

void TEnhLabel::drawStyledText(QPainter& p, TRect& r, unsigned flags)
{
    flags = commonFlags(flags);
    const bool calc = flags & DT_CALCRECT;
    p.setFont(font());
    // A disabled label ignores the text style: a light copy one pixel down and right shows from
    // under the dark text, which looks engraved.
    if (!isEnabled()) {
        if (calc)
            WideDrawText(p, textFor(flags), -1, r, flags);
        else {
            textAt(p, r, 1, 1, disabled_light_, flags);
            textAt(p, r, 0, 0, disabled_dark_, flags);
        }
        return;
    }
    if (calc) {
        WideDrawText(p, textFor(flags), -1, r, flags);
        // Room for the copies drawn one pixel off on either side: 50 by 13 becomes 52 by 15.
        if (style_ != ltsNormal)
            r = TRect{r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
        return;
    }
    switch (style_) {
    case ltsNormal:
        textAt(p, r, 0, 0, font_color_, flags);
        break;
    case ltsEmbossed:
    case ltsRecessed: {
        // Light at the upper left and dark at the lower right make the text look raised; swapping
        // the two makes it look sunken. The face comes last to cover the middle.
        const bool emb = style_ == ltsEmbossed;
        textAt(p, r, -1, -1, emb ? light_ : dark_, flags);
        textAt(p, r, 1, 1, emb ? dark_ : light_, flags);
        textAt(p, r, 0, 0, font_color_, flags);
        break;
    }
    case ltsOutlined:
        for (QPoint d : {QPoint(-1, -1), QPoint(-1, 1), QPoint(1, -1), QPoint(1, 1)})
            textAt(p, r, d.x(), d.y(), outline_, flags);
        textAt(p, r, 0, 0, font_color_, flags);
        break;
    }
}

void TEnhLabel::DoDrawText(QPainter& p, TRect& r, unsigned flags)
{
    // The effect measures into its own copy, so it cannot disturb the rectangle the text starts
    // from. It is drawn first because it lies beneath the text.
    TRect effect = r;
    if (effect_ != lesNone)
        drawEffect(p, effect, flags);
    drawStyledText(p, r, flags);
    if ((flags & DT_CALCRECT) && effect_ != lesNone)
        r = TRect{qMin(r.Left, effect.Left), qMin(r.Top, effect.Top), qMax(r.Right, effect.Right),
                  qMax(r.Bottom, effect.Bottom)};
}

void TEnhLabel::AdjustBounds()
{
    if (!auto_size_)
        return;
    // The one-pixel image only gives the painter a device to measure on.
    QImage screen(1, 1, QImage::Format_RGB32);
    QPainter p(&screen);
    // With word wrap on, the present width is where lines break, so the height follows from it.
    TRect r{0, 0, width(), height()};
    DoDrawText(p, r, (word_wrap_ ? unsigned(DT_WORDBREAK) : 0u) | DT_EXPANDTABS | DT_CALCRECT);
    int left = x();
    // Right-aligned text keeps its right edge when the width changes: at x 100, going from 80 wide
    // to 50 moves the left edge to 130.
    if (alignment_ == taRightJustify)
        left = x() + width() - r.Width();
    setGeometry(left, y(), r.Width(), r.Height());
}

QSize TEnhLabel::TextExtent(int Width) const
{
    QImage screen(1, 1, QImage::Format_RGB32);
    QPainter p(&screen);
    TRect r{0, 0, std::max(1, Width), 0};
    const unsigned flags = (word_wrap_ ? unsigned(DT_WORDBREAK) : 0u) | DT_EXPANDTABS | DT_CALCRECT;
    // Measuring draws nothing: the routine is shared with the drawing.
    const_cast<TEnhLabel*>(this)->DoDrawText(p, r, flags);
    return {r.Width(), r.Height()};
}

QSize TEnhLabel::sizeHint() const
{
    if (!word_wrap_)
        return TextExtent(0);
    // Wrapped: about as wide as forty letters, as high as the caption then needs.
    const int w = std::min(TextExtent(0).width(), 40 * fontMetrics().averageCharWidth());
    return {w, heightForWidth(w)};
}

QSize TEnhLabel::minimumSizeHint() const
{
    if (!word_wrap_)
        return TextExtent(0);
    // The longest word must fit.
    int longest = 0;
    for (const QString& word : caption_.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        longest = std::max(longest, fontMetrics().horizontalAdvance(word));
    // A blank caption leaves longest at 0, which TextExtent raises to one pixel.
    return {longest, TextExtent(longest).height()};
}

bool TEnhLabel::hasHeightForWidth() const
{
    return word_wrap_;
}

int TEnhLabel::heightForWidth(int Width) const
{
    // This does not recurse without end: sizeHint calls back here only with word wrap on, and then
    // the first branch is taken.
    return word_wrap_ ? TextExtent(Width).height() : sizeHint().height();
}

QImage TEnhLabel::Compose()
{
    // An empty QImage cannot be painted on, so each side is at least one pixel. New pixels are
    // undefined until filled.
    QImage img(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    ThemeProvider& theme = ThemeProvider::current();
    QWidget* parent = parentWidget();
    // A themed parent's background wins even over the transparent setting; color_ is used only
    // when there is no such background and the label is opaque.
    if (theme.Loaded() && use_xp_themes_ && parent && theme.GetWindowTheme(parent) != 0)
        theme.DrawThemeParentBackground(this, p, rect());
    else if (!transparent_)
        p.fillRect(rect(), color_);
    // (Transparent: what the parent painted shows through the clear picture.)
    unsigned flags = DT_EXPANDTABS;
    if (word_wrap_)
        flags |= DT_WORDBREAK;
    if (alignment_ == taRightJustify)
        flags |= DT_RIGHT;
    else if (alignment_ == taCenter)
        flags |= DT_CENTER;
    TRect r{0, 0, width(), height()};
    if (layout_ != tlTop) {
        TRect m = r;
        DoDrawText(p, m, flags | DT_CALCRECT);
        // Text 14 high in a label of 40 moves down 13 when centred and 26 at the bottom. If the
        // text is taller than the label, dy turns negative and the top is cut off.
        const int dy = layout_ == tlBottom ? height() - m.Bottom : (height() - m.Bottom) / 2;
        r.Top += dy;
        r.Bottom += dy;
    }
    p.setBrush(Qt::NoBrush);
    DoDrawText(p, r, flags);
    // The painter must let go of the picture before it is handed out.
    p.end();
    return img;
}

void TEnhLabel::paintEvent(QPaintEvent*)
{
    // QLabel's own painting is not called, so nothing of the base class shows.
    const QImage img = Compose();
    QPainter p(this);
    p.drawImage(0, 0, img);
}

void TEnhLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        AdjustBounds();
        update();
    }
}

} // namespace orv
