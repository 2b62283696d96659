/*
 * Paints the classic 3-D look from a fixed palette and fixed metrics, with no theme or desktop
 * colours involved. DrawEdge is the core: it lays an outer and then an inner ring, the second
 * inside the rectangle the first one returned, and push buttons, the caption close button and
 * check boxes are built on it. Radio circles and marks come from character bitmaps, the size grip
 * from a distance count. Shapes are filled as whole pixels with fillRect, so the painter's pen
 * plays no part, and nothing is remembered between calls.
 */
#include "platform/ClassicDraw.h"

#include <QApplication>
#include <QBitmap>
#include <QBrush>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdint>

namespace orv {

QColor sysColor(SysColor c)
{
    switch (c) {
    case SysColor::BtnFace: return QColor(0xD4, 0xD0, 0xC8);
    case SysColor::BtnHighlight: return QColor(0xFF, 0xFF, 0xFF);
    case SysColor::BtnShadow: return QColor(0x80, 0x80, 0x80);
    case SysColor::DkShadow3D: return QColor(0x40, 0x40, 0x40);
    case SysColor::Light3D: return QColor(0xD4, 0xD0, 0xC8);
    case SysColor::BtnText: return QColor(0x00, 0x00, 0x00);
    case SysColor::GrayText: return QColor(0x80, 0x80, 0x80);
    case SysColor::Window: return QColor(0xFF, 0xFF, 0xFF);
    case SysColor::WindowText: return QColor(0x00, 0x00, 0x00);
    case SysColor::WindowFrame: return QColor(0x00, 0x00, 0x00);
    case SysColor::Highlight: return QColor(0x0A, 0x24, 0x6A);
    case SysColor::HighlightText: return QColor(0xFF, 0xFF, 0xFF);
    case SysColor::ActiveCaption: return QColor(0x0A, 0x24, 0x6A);
    case SysColor::InactiveCaption: return QColor(0x80, 0x80, 0x80);
    case SysColor::GradientActiveCaption: return QColor(0xA6, 0xCA, 0xF0);
    case SysColor::GradientInactiveCaption: return QColor(0xC0, 0xC0, 0xC0);
    case SysColor::CaptionText: return QColor(0xFF, 0xFF, 0xFF);
    case SysColor::InactiveCaptionText: return QColor(0xD4, 0xD0, 0xC8);
    case SysColor::InfoBk: return QColor(0xFF, 0xFF, 0xE1);
    case SysColor::InfoText: return QColor(0x00, 0x00, 0x00);
    }
    // Reached just for a value outside the enumeration; the button face colour stands in.
    return QColor(0xD4, 0xD0, 0xC8);
}

int systemMetric(SysMetric m)
{
    switch (m) {
    case SysMetric::CxEdge:
    case SysMetric::CyEdge: return 2;
    case SysMetric::CxBorder:
    case SysMetric::CyBorder: return 1;
    case SysMetric::CxFrame:
    case SysMetric::CyFrame: return 4;
    case SysMetric::CySmCaption: return 15;
    case SysMetric::CyCaption: return 19;
    case SysMetric::CxSmIcon:
    case SysMetric::CySmIcon: return 16;
    case SysMetric::CxMenuCheck:
    case SysMetric::CyMenuCheck: return 13;
    case SysMetric::CxDrag:
    case SysMetric::CyDrag: return 4;
    case SysMetric::CxVScroll:
    case SysMetric::CyHScroll: return 16;
    case SysMetric::CyMenu: return 19;
    case SysMetric::CxMenuSize:
    case SysMetric::CyMenuSize: return 18;
    }
    return 0;
}

int keyRepeatMs(KeyRepeat which)
{
    // The stored settings of the classic desktop: delay 1 (of 0..3, quarter seconds
    // beyond the first) and speed 31 (of 0..31, repeats per second less one).
    constexpr int delaySetting = 1, speedSetting = 31;
    // Whole-number arithmetic: the delay is (1 + 1) * 250 = 500 ms, the repeat interval 1000 / 32
    // = 31 ms with the fraction dropped.
    return which == KeyRepeat::Delay ? (delaySetting + 1) * 250 : 1000 / (speedSetting + 1);
}

int wheelScrollLines()
{
    return QApplication::wheelScrollLines();
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    // The product of two ints fits in 64 bits, and widening c as well lets INT_MIN be negated
    // below without overflow.
    const int64_t num = int64_t(a) * int64_t(b);
    int64_t den = c;
    int64_t q;
    // Round half away from zero, whatever the signs.
    const bool negative = (num < 0) != (den < 0);
    const int64_t an = num < 0 ? -num : num;
    const int64_t ad = den < 0 ? -den : den;
    // Adding half the divisor turns the truncating division into rounding, and working on
    // magnitudes treats both signs alike. For -5 * 1 / 2: (5 + 1) / 2 = 3, then the sign is put
    // back, giving -3.
    q = (an + ad / 2) / ad;
    if (negative)
        q = -q;
    // A quotient too large for an int also gives -1, so a caller can't tell -1 for failure from a
    // true result of -1.
    if (q > INT32_MAX || q < INT32_MIN)
        return -1;
    return int(q);
}

namespace {

// Both ends are inclusive: x0 == x1 draws one pixel. Reversed ends draw nothing, which ring()
// relies on when a rectangle is one pixel wide and its shortened top line vanishes.
void hLine(QPainter& p, int x0, int x1, int y, const QColor& c)
{
    if (x1 < x0)
        return;
    p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}

void vLine(QPainter& p, int x, int y0, int y1, const QColor& c)
{
    if (y1 < y0)
        return;
    p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}

// One ring: the top and left lines stop one pixel short so that the top-right and
// bottom-left corners take the bottom-right colour, as the classic look has it.
QRect ring(QPainter& p, QRect r, const QColor& tl, const QColor& br, unsigned flags)
{
    if (r.width() <= 0 || r.height() <= 0)
        return r;
    // Inclusive last column and row. For a 10 x 10 rectangle at 0,0 the left line covers rows 0..8
    // and the top line columns 0..8, while the right and bottom lines run the full 0..9.
    const int l = r.x(), t = r.y(), rr = r.x() + r.width() - 1, b = r.y() + r.height() - 1;
    if (flags & BF_LEFT)
        vLine(p, l, t, b - 1, tl);
    if (flags & BF_TOP)
        hLine(p, l, rr - 1, t, tl);
    if (flags & BF_RIGHT)
        vLine(p, rr, t, b, br);
    if (flags & BF_BOTTOM)
        hLine(p, l, rr, b, br);
    // The result shrinks just on the sides that were drawn, so a following ring or fill still
    // reaches the edge where a side was left out. With all four sides, 10 x 10 at 0,0 becomes 8 x
    // 8 at 1,1; the size is held at zero for tiny rectangles.
    int nl = l, nt = t, nr = rr + 1, nb = b + 1;
    if (flags & BF_LEFT) ++nl;
    if (flags & BF_TOP) ++nt;
    if (flags & BF_RIGHT) --nr;
    if (flags & BF_BOTTOM) --nb;
    return QRect(nl, nt, qMax(0, nr - nl), qMax(0, nb - nt));
}

} // namespace

QRect DrawEdge(QPainter& p, const QRect& rect, unsigned edge, unsigned flags)
{
    QRect r = rect;
    // BF_MONO is tested before BF_FLAT in both rings, so it wins when both are set. With both
    // rings and all sides, a 20 x 10 rectangle at 0,0 leaves 16 x 6 at 2,2.
    const bool mono = flags & BF_MONO;
    const bool flat = flags & BF_FLAT;
    const unsigned outer = edge & BDR_OUTER;
    const unsigned inner = edge & BDR_INNER;
    if (outer) {
        QColor tl, br;
        if (mono) {
            tl = br = clWindowFrame();
        } else if (flat) {
            tl = br = clBtnShadow();
        } else if (outer & BDR_RAISEDOUTER) {
            // BF_SOFT swaps the two light tones of a raised edge: the highlight moves from the
            // inner ring to the outer one, and the 3-D light colour takes its place inside.
            tl = (flags & BF_SOFT) ? clBtnHighlight() : cl3DLight();
            br = cl3DDkShadow();
        } else {
            tl = clBtnShadow();
            br = clBtnHighlight();
        }
        r = ring(p, r, tl, br, flags);
    }
    if (inner) {
        QColor tl, br;
        if (mono || flat) {
            tl = br = clBtnFace();
        } else if (inner & BDR_RAISEDINNER) {
            tl = (flags & BF_SOFT) ? cl3DLight() : clBtnHighlight();
            br = clBtnShadow();
        } else {
            tl = cl3DDkShadow();
            br = cl3DLight();
        }
        r = ring(p, r, tl, br, flags);
    }
    // Runs after the rings, on what they left, so the fill can't cover them. In mono the window
    // colour is used instead of the button face.
    if ((flags & BF_MIDDLE) && r.width() > 0 && r.height() > 0)
        p.fillRect(r, mono ? sysColor(SysColor::Window) : clBtnFace());
    return r;
}

void DrawPushButtonFrame(QPainter& p, const QRect& rect, bool pushed)
{
    DrawEdge(p, rect, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | (pushed ? unsigned(BF_SOFT) : 0u));
}

void DrawCaptionCloseButton(QPainter& p, const QRect& rect, bool pushed, bool enabled)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    DrawPushButtonFrame(p, rect, pushed);
    // The cross fills the square inside the button, two pixels wide, drawn pixel by
    // pixel so that it stays crisp at any size.
    const int side = qMin(rect.width(), rect.height());
    // The number of steps in the cross, at least 1. An even side loses one more pixel, so sides 13
    // and 14 both give 6; as the strokes are two pixels wide, the cross then covers 7 columns and
    // 6 rows.
    const int glyph = qMax(2, side - 6 - (side % 2 == 0 ? 1 : 0)) - 1;
    const int ox = rect.x() + (rect.width() - glyph) / 2 - 1 + (pushed ? 1 : 0);
    const int oy = rect.y() + (rect.height() - glyph) / 2 + (pushed ? 1 : 0);
    // Each row gets one piece of the falling stroke and one of the rising stroke; dx and dy shift
    // the whole cross, which the disabled look needs.
    auto cross = [&](int dx, int dy, const QColor& c) {
        for (int i = 0; i < glyph; ++i) {
            p.fillRect(QRect(ox + dx + i, oy + dy + i, 2, 1), c);
            p.fillRect(QRect(ox + dx + glyph - 1 - i, oy + dy + i, 2, 1), c);
        }
    };
    if (enabled) {
        cross(0, 0, clBtnText());
    } else {
        // The light copy, one pixel down and right, must come first: the shadow copy drawn over it
        // leaves just a light rim, which makes the cross look engraved.
        cross(1, 1, clBtnHighlight());
        cross(0, 0, clBtnShadow());
    }
}

namespace {

// The check mark, 7 x 7, rows from the top; '#' is ink.
const char* const kCheckMark[7] = {
    "......#",
    ".....##",
    "#...###",
    "##.###.",
    "#####..",
    ".###...",
    "..#....",
};

// Rows may have any width, since each ends at its terminating zero; n must not exceed the number
// of rows.
void drawMark(QPainter& p, int x0, int y0, const char* const* rows, int n, const QColor& c)
{
    for (int y = 0; y < n; ++y)
        for (int x = 0; rows[y][x]; ++x)
            if (rows[y][x] == '#')
                p.fillRect(QRect(x0 + x, y0 + y, 1, 1), c);
}

// The radio circle, 12 x 12: 'o' outer ring, 'i' inner ring, '.' inside, ' ' outside.
// Rings split into a top-left arc and a bottom-right arc at the anti-diagonal.
const char* const kRadio[12] = {
    "    oooo    ",
    "  ooiiiioo  ",
    " oii....iio ",
    " oi......io ",
    "oi........io",
    "oi........io",
    "oi........io",
    "oi........io",
    " oi......io ",
    " oii....iio ",
    "  ooiiiioo  ",
    "    oooo    ",
};
const char* const kRadioDot[4] = {".##.", "####", "####", ".##."};

void drawCheckBox(QPainter& p, const QRect& r, unsigned state)
{
    // The box keeps its fixed size whatever the rectangle's, so a caller that wants it centred
    // must move the rectangle.
    const QRect box(r.x(), r.y(), kClassicCheckSize, kClassicCheckSize);
    const bool inactive = state & DFCS_INACTIVE;
    const bool mixed = state & DFCS_BUTTON3STATE;
    QRect inside = DrawEdge(p, box, EDGE_SUNKEN, BF_RECT | ((state & DFCS_FLAT) ? unsigned(BF_FLAT) : 0u));
    // The mixed state takes the halftone fill even when inactive or pushed. It draws no mark by
    // itself; DFCS_CHECKED must be set too, and the mark is then grey.
    if (mixed)
        p.fillRect(inside, halftoneBrush(clBtnFace(), clBtnHighlight()));
    else
        p.fillRect(inside, (inactive || (state & DFCS_PUSHED)) ? clBtnFace() : sysColor(SysColor::Window));
    if (state & DFCS_CHECKED) {
        const QColor ink = (inactive || mixed) ? clBtnShadow() : sysColor(SysColor::WindowText);
        // The sunken edge takes two pixels per side and leaves 9 x 9 inside; an offset of 3
        // centres the 7 x 7 mark there with one pixel around it.
        drawMark(p, box.x() + 3, box.y() + 3, kCheckMark, 7, ink);
    }
}

void drawRadio(QPainter& p, const QRect& r, unsigned state)
{
    const bool inactive = state & DFCS_INACTIVE;
    const QColor inside = (inactive || (state & DFCS_PUSHED)) ? clBtnFace() : sysColor(SysColor::Window);
    const int x0 = r.x() + 1, y0 = r.y();
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const char c = kRadio[y][x];
            // Pixels on the anti-diagonal itself (x + y == 11) fall to the bottom-right arc.
            const bool topLeft = x + y < 11;
            QColor col;
            if (c == 'o')
                col = topLeft ? clBtnShadow() : clBtnHighlight();
            else if (c == 'i')
                col = topLeft ? cl3DDkShadow() : cl3DLight();
            else if (c == '.')
                col = inside;
            else
                continue;
            p.fillRect(QRect(x0 + x, y0 + y, 1, 1), col);
        }
    }
    // The 4 x 4 dot at offset 4 covers cells 4..7 of the 12, the exact middle.
    if (state & DFCS_CHECKED)
        drawMark(p, x0 + 4, y0 + 4, kRadioDot, 4, inactive ? clBtnShadow() : sysColor(SysColor::WindowText));
}

void drawSizeGrip(QPainter& p, const QRect& r)
{
    p.fillRect(r, clBtnFace());
    // Three ridges across the bottom-right corner: each one highlight diagonal followed
    // by two shadow diagonals, counted by the distance from the corner.
    const int right = r.x() + r.width() - 1, bottom = r.y() + r.height() - 1;
    for (int y = r.y(); y <= bottom; ++y) {
        for (int x = r.x(); x <= right; ++x) {
            // Steps from the bottom-right corner, the same along a whole diagonal. Distances 1, 5
            // and 9 are light, 2, 3, 6, 7, 10 and 11 dark; 0, 4, 8 and everything beyond 11 keep
            // the face colour filled above.
            const int s = (right - x) + (bottom - y);
            if (s < 1 || s > 11)
                continue;
            const int m = s % 4;
            if (m == 1)
                p.fillRect(QRect(x, y, 1, 1), clBtnHighlight());
            else if (m == 2 || m == 3)
                p.fillRect(QRect(x, y, 1, 1), clBtnShadow());
        }
    }
}

} // namespace

// The type must be tested before the state, because DFCS_BUTTON3STATE and DFCS_SCROLLSIZEGRIP
// share the value 0x0008. Other combinations draw nothing.
void DrawFrameControl(QPainter& p, const QRect& rect, unsigned type, unsigned state)
{
    if (type == DFC_BUTTON) {
        if (state & DFCS_BUTTONRADIO)
            drawRadio(p, rect, state);
        else
            drawCheckBox(p, rect, state);
    } else if (type == DFC_SCROLL && (state & DFCS_SCROLLSIZEGRIP)) {
        drawSizeGrip(p, rect);
    }
}

void DrawFocusRect(QPainter& p, const QRect& rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const auto oldMode = p.compositionMode();
    // XOR with white inverts the colour beneath, so drawing the same rectangle a second time takes
    // the dots away again.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor c = Qt::white;
    const int l = rect.x(), t = rect.y(), r = rect.x() + rect.width() - 1, b = rect.y() + rect.height() - 1;
    // Every other pixel along the ring, starting at the top-left corner.
    int k = 0;
    // The counter runs on around the corners, so the spacing doesn't restart on each side. A 3 x 3
    // ring has 8 pixels, and the dots land on its four corners.
    auto dot = [&](int x, int y) {
        if ((k++ & 1) == 0)
            p.fillRect(QRect(x, y, 1, 1), c);
    };
    for (int x = l; x <= r; ++x) dot(x, t);
    for (int y = t + 1; y <= b; ++y) dot(r, y);
    // The loops and these two tests visit no pixel twice, even when the rectangle is one pixel
    // high or wide; a second visit could invert a dot back.
    if (b > t)
        for (int x = r - 1; x >= l; --x) dot(x, b);
    if (r > l)
        for (int y = b - 1; y > t; --y) dot(l, y);
    p.setCompositionMode(oldMode);
}

QBrush halftoneBrush(const QColor& fg, const QColor& bg)
{
    // With an even tile size the alternation carries on across tile borders without a seam. The
    // foreground takes the pixels where x + y is even.
    QImage img(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixelColor(x, y, ((x + y) & 1) ? bg : fg);
    return QBrush(img);
}

QFont smallCaptionFont()
{
    QFont f(QStringLiteral("Sans Serif"));
    // The hint steers Qt to a sans serif face when no family of that name is found.
    f.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, keeps the text the same height whatever the screen's
    // resolution setting.
    f.setPixelSize(11);
    f.setWeight(QFont::Normal);
    return f;
}

} // namespace orv
