/*
 * Paints the shared parts of controls: shaded colours, frames, gradients, arrows, blended images
 * and text. The functions keep no state between calls. Frames are built in layers: the border
 * functions choose colours, DrawEdgeLines or Draw3dRectSides place the sides, and FillSolidRect
 * puts down the pixels. Text goes through WideDrawTextEx, which cuts the string into lines, then
 * shortens them where asked, then measures or draws. Rectangles follow the Win32 model, with the
 * right and bottom edges lying just outside.
 */
#include "widgets/themed/EnhDraw.h"

#include "widgets/themed/EnhTools.h"

#include <QFontMetrics>
#include <QPainter>

#include <vector>

namespace orv {

// ---- colours ----------------------------------------------------------------------------

QColor MakeRGB(int r, int g, int b)
{
    // Keeps the low eight bits, so values wrap instead of being clamped: 256 becomes 0 and -1
    // becomes 255.
    return QColor(r & 0xFF, g & 0xFF, b & 0xFF);
}

QColor LightenColor(const QColor& c, int percent)
{
    // percent is the share of the way to white: 0 changes nothing, and 55 at 50 percent gives 55 +
    // 100 = 155.
    auto ch = [&](int v) { return qBound(0, v + MulDiv(255 - v, percent, 100), 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

QColor DarkenColor(const QColor& c, int percent)
{
    // Here percent is what remains of the colour, not what is taken away: 200 at 30 percent gives
    // 60, and 100 percent changes nothing.
    auto ch = [&](int v) { return qBound(0, MulDiv(v, percent, 100), 255); };
    return QColor(ch(c.red()), ch(c.green()), ch(c.blue()));
}

QColor OffsetColor(const QColor& c, int dr, int dg, int db)
{
    return QColor(qBound(0, c.red() + dr, 255), qBound(0, c.green() + dg, 255), qBound(0, c.blue() + db, 255));
}

namespace {
// 252 divides evenly by 2, 3, 6 and 12, so the hue sectors have whole-number bounds: 42, 126 and
// 168. Greys have no hue and carry UNDEFINED, which HLSToRGB ignores because their S is 0.
constexpr int HLSMAX = 252, RGBMAX = 255, UNDEFINED = HLSMAX * 2 / 3;

int hueToChannel(int m1, int m2, int h)
{
    if (h < 0)
        h += HLSMAX;
    if (h > HLSMAX)
        h -= HLSMAX;
    // The channel rises from m1 to m2 over the first sixth, holds m2 up to the half, falls back
    // until two thirds and then stays at m1. HLSMAX / 12 is half the divisor and rounds: with m1 =
    // 0, m2 = 252 and h = 21 the result is 5313 / 42 = 126.
    if (h < HLSMAX / 6)
        return m1 + ((m2 - m1) * h + HLSMAX / 12) / (HLSMAX / 6);
    if (h < HLSMAX / 2)
        return m2;
    if (h < HLSMAX * 2 / 3)
        return m1 + ((m2 - m1) * (HLSMAX * 2 / 3 - h) + HLSMAX / 12) / (HLSMAX / 6);
    return m1;
}
} // namespace

THLS RGBToHLS(const QColor& c)
{
    const int r = c.red(), g = c.green(), b = c.blue();
    const int cMax = qMax(r, qMax(g, b)), cMin = qMin(r, qMin(g, b));
    THLS out;
    // H, L and S are all scaled to 0..252. Pure red gives L = 64515 / 510 = 126, S = 252 and H =
    // 0.
    out.L = ((cMax + cMin) * HLSMAX + RGBMAX) / (2 * RGBMAX);
    // Equal channels must leave here, since d would be 0 and is divided by below.
    if (cMax == cMin) {
        out.S = 0;
        out.H = UNDEFINED;
        return out;
    }
    const int d = cMax - cMin;
    if (out.L <= HLSMAX / 2)
        out.S = (d * HLSMAX + (cMax + cMin) / 2) / (cMax + cMin);
    else
        out.S = (d * HLSMAX + (2 * RGBMAX - cMax - cMin) / 2) / (2 * RGBMAX - cMax - cMin);
    const int rd = ((cMax - r) * (HLSMAX / 6) + d / 2) / d;
    const int gd = ((cMax - g) * (HLSMAX / 6) + d / 2) / d;
    const int bd = ((cMax - b) * (HLSMAX / 6) + d / 2) / d;
    if (r == cMax)
        out.H = bd - gd;
    else if (g == cMax)
        out.H = HLSMAX / 3 + rd - bd;
    else
        out.H = 2 * HLSMAX / 3 + gd - rd;
    // Red with more blue than green falls below zero: (255, 0, 128) gives 21 - 42 = -21, which
    // becomes 231.
    if (out.H < 0)
        out.H += HLSMAX;
    if (out.H > HLSMAX)
        out.H -= HLSMAX;
    return out;
}

QColor HLSToRGB(const THLS& hls)
{
    if (hls.S == 0) {
        const int v = hls.L * RGBMAX / HLSMAX;
        return QColor(qBound(0, v, 255), qBound(0, v, 255), qBound(0, v, 255));
    }
    // m2 is the highest channel level and m1 the lowest, with L midway. For pure red, L = 126 and
    // S = 252 give m2 = 63630 / 252 = 252 and m1 = 0.
    const int m2 = hls.L <= HLSMAX / 2 ? (hls.L * (HLSMAX + hls.S) + HLSMAX / 2) / HLSMAX
                                       : hls.L + hls.S - (hls.L * hls.S + HLSMAX / 2) / HLSMAX;
    const int m1 = 2 * hls.L - m2;
    auto ch = [&](int h) { return qBound(0, (hueToChannel(m1, m2, h) * RGBMAX + HLSMAX / 2) / HLSMAX, 255); };
    return QColor(ch(hls.H + HLSMAX / 3), ch(hls.H), ch(hls.H - HLSMAX / 3));
}

// ---- frames -----------------------------------------------------------------------------

void FillSolidRect(QPainter& p, int x, int y, int cx, int cy, const QColor& c)
{
    // A negative extent reaches left or up from the start: x = 10 with cx = -1 covers column 9.
    // Draw3dRectSides uses this for its right and bottom lines.
    QRect r(qMin(x, x + cx), qMin(y, y + cy), qAbs(cx), qAbs(cy));
    if (r.width() > 0 && r.height() > 0)
        p.fillRect(r, c);
}

void FillRectColor(QPainter& p, const TRect& r, const QColor& c)
{
    FillSolidRect(p, r.Left, r.Top, r.Width(), r.Height(), c);
}

void Draw3dRectSides(QPainter& p, int x, int y, int cx, int cy, const QColor& tl, const QColor& br,
                     TEnhBorderSides sides)
{
    // Top and left stop one pixel early, so with all four sides on, the top right and bottom left
    // corners take br.
    if (sides & ebsTop) FillSolidRect(p, x, y, cx - 1, 1, tl);
    if (sides & ebsLeft) FillSolidRect(p, x, y, 1, cy - 1, tl);
    if (sides & ebsRight) FillSolidRect(p, x + cx, y, -1, cy, br);
    if (sides & ebsBottom) FillSolidRect(p, x, y + cy, cx, -1, br);
}

void Draw3dRect(QPainter& p, int x, int y, int cx, int cy, const QColor& tl, const QColor& br)
{
    Draw3dRectSides(p, x, y, cx, cy, tl, br, ebsAll);
}

void DrawEdgeLines(QPainter& p, const TRect& r, const QColor& tl, TRect& inner, TEnhBorderSides sides,
                   const QColor& br)
{
    // One-pixel lines that stop short of their end point, as a pen line does.
    if (sides & ebsLeft) FillSolidRect(p, r.Left, r.Top, 1, r.Height(), tl);
    if (sides & ebsTop) FillSolidRect(p, r.Left, r.Top, r.Width(), 1, tl);
    if (sides & ebsRight) FillSolidRect(p, r.Right - 1, r.Top, 1, r.Height(), br);
    if (sides & ebsBottom) FillSolidRect(p, r.Left, r.Bottom - 1, r.Width(), 1, br);
    // inner gives way only on the sides that were drawn, so a second call on it puts its ring
    // right inside the first.
    inner = r;
    if (sides & ebsLeft) ++inner.Left;
    if (sides & ebsTop) ++inner.Top;
    if (sides & ebsRight) --inner.Right;
    if (sides & ebsBottom) --inner.Bottom;
}

namespace {

void buttonColors(const QColor& color, QColor& highlight, QColor& darkShadow, QColor& face, QColor& shadow)
{
    // The system face gets the exact system shades; other colours get shades computed from their
    // own luminance.
    if (color == clBtnFace()) {
        highlight = clBtnHighlight();
        darkShadow = cl3DDkShadow();
        face = clBtnFace();
        shadow = clBtnShadow();
        return;
    }
    const THLS hls = RGBToHLS(color);
    if (hls.L == 0) {
        // A black face has no luminance to shade from: the system shades stand in.
        highlight = clBtnHighlight();
        darkShadow = cl3DDkShadow();
        face = color;
        shadow = clBtnShadow();
        return;
    }
    // Hue and saturation stay and only the luminance moves, capped at 239. L = 120 gives 160 for
    // the highlight, 60 for the dark shadow and 80 for the shadow; L = 210 would give a highlight
    // of 280 and is held at 239.
    auto withL = [&](int l) { return HLSToRGB({hls.H, qMin(239, l), hls.S}); };
    highlight = withL(hls.L + hls.L / 3);
    darkShadow = withL(hls.L - hls.L / 2);
    shadow = withL(hls.L - hls.L / 3);
    face = color;
}

} // namespace

void DrawButtonFrameColors(QPainter& p, const TRect& r, bool is3D, bool down, bool outerOnly,
                           const QColor& highlight, const QColor& darkShadow, const QColor& face,
                           const QColor& shadow)
{
    QColor otl, obr, itl, ibr;
    // Pressing swaps the light and dark sides. Only the 3D frame shades its inner ring; otherwise
    // that ring is plain face colour.
    if (is3D) {
        otl = down ? darkShadow : highlight;
        obr = down ? highlight : darkShadow;
        itl = down ? shadow : face;
        ibr = down ? face : shadow;
    } else {
        otl = down ? shadow : highlight;
        obr = down ? highlight : shadow;
        itl = ibr = face;
    }
    Draw3dRect(p, r.Left, r.Top, r.Width(), r.Height(), otl, obr);
    if (!outerOnly)
        Draw3dRect(p, r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2, itl, ibr);
}

void DrawButtonFrame(QPainter& p, const TRect& r, bool is3D, bool down, const QColor& color, bool outerOnly)
{
    QColor h, d, f, s;
    buttonColors(color, h, d, f, s);
    DrawButtonFrameColors(p, r, is3D, down, outerOnly, h, d, f, s);
}

void DrawButtonFrameSides(QPainter& p, const TRect& r, bool is3D, bool down, const QColor& color,
                          bool outerOnly, TEnhBorderSides sides)
{
    QColor h, d, f, s;
    buttonColors(color, h, d, f, s);
    QColor otl, obr, itl, ibr;
    // The colour choice must stay in step with DrawButtonFrameColors. The inner ring is inset by
    // one pixel all round, even next to a side that is left out.
    if (is3D) {
        otl = down ? d : h;
        obr = down ? h : d;
        itl = down ? s : f;
        ibr = down ? f : s;
    } else {
        otl = down ? s : h;
        obr = down ? h : s;
        itl = ibr = f;
    }
    Draw3dRectSides(p, r.Left, r.Top, r.Width(), r.Height(), otl, obr, sides);
    if (!outerOnly)
        Draw3dRectSides(p, r.Left + 1, r.Top + 1, r.Width() - 2, r.Height() - 2, itl, ibr, sides);
}

void DrawFlatRings(QPainter& p, const TRect& r, const QColor& color, TEnhBorderSides sides, bool withDarkRing)
{
    TRect inner;
    // Two rings in color fill a two-pixel edge, and the outer one is then painted over. Without
    // the dark ring the inner one stays in color.
    DrawEdgeLines(p, r, color, inner, sides, color);
    TRect inner2;
    DrawEdgeLines(p, inner, color, inner2, sides, color);
    TRect outerInside;
    DrawEdgeLines(p, r, clBtnShadow(), outerInside, sides, clBtnHighlight());
    if (withDarkRing) {
        TRect dummy;
        DrawEdgeLines(p, outerInside, clBtnText(), dummy, sides, cl3DLight());
    }
}

void DrawFlatRingsAll(QPainter& p, const TRect& r, const QColor& color, bool withDarkRing)
{
    DrawFlatRings(p, r, color, ebsAll, withDarkRing);
}

void DrawFlatBorder(QPainter& p, const TRect& r, const QColor& lineColor, const QColor& bkColor,
                    TEnhBorderSides sides, TEnhFlatBorderType type)
{
    const bool hasL = sides & ebsLeft, hasT = sides & ebsTop, hasR = sides & ebsRight, hasB = sides & ebsBottom;
    // The types drawn wholly with plain lines return from this switch; the others go on to
    // DrawEdge and are touched up afterwards.
    switch (type) {
    case fbtFlat:
        DrawFlatRings(p, r, bkColor, sides, false);
        return;
    case fbtLine:
    case fbtLineBorder:
    case fbtNone: {
        TRect inner, inner2;
        DrawEdgeLines(p, r, bkColor, inner, sides, bkColor);
        DrawEdgeLines(p, inner, bkColor, inner2, sides, bkColor);
        // fbtNone adds nothing, so its edge is plain bkColor. fbtLine draws its bottom line
        // whatever sides says.
        if (type == fbtLine) {
            FillSolidRect(p, r.Left, r.Bottom - 1, r.Width(), 1, clWindowFrame());
        } else if (type == fbtLineBorder) {
            TRect dummy;
            DrawEdgeLines(p, r, clWindowFrame(), dummy, sides, clWindowFrame());
        }
        return;
    }
    case fbtColorLineBorder: {
        TRect inner, dummy;
        DrawEdgeLines(p, r, lineColor, inner, sides, lineColor);
        DrawEdgeLines(p, inner, bkColor, dummy, sides, bkColor);
        return;
    }
    default:
        break;
    }

    unsigned edge = 0;
    switch (type) {
    case fbtSunken: edge = EDGE_SUNKEN; break;
    case fbtSunkenInner: edge = BDR_SUNKENINNER; break;
    case fbtSunkenOuter: edge = BDR_SUNKENOUTER; break;
    case fbtRaised: edge = EDGE_RAISED; break;
    case fbtRaisedInner: edge = BDR_RAISEDINNER; break;
    case fbtRaisedOuter: edge = BDR_RAISEDOUTER; break;
    case fbtBump:
    case fbtBigBump: edge = EDGE_BUMP; break;
    case fbtEtched: edge = EDGE_ETCHED; break;
    case fbtFramed: edge = 9; break;
    default: break;
    }
    // BF_ADJUST makes DrawEdge hand back the rectangle inside the edge. L, T, R and B therefore
    // bound the content: L - 1 is the innermost column of a left edge and R the first column past
    // the content.
    unsigned bf = BF_ADJUST;
    if (hasL) bf |= BF_LEFT;
    if (hasT) bf |= BF_TOP;
    if (hasR) bf |= BF_RIGHT;
    if (hasB) bf |= BF_BOTTOM;
    const TRect a = TRect::of(DrawEdge(p, r.q(), edge, bf));
    const int L = a.Left, T = a.Top, R = a.Right, B = a.Bottom;
    const QColor face = clBtnFace(), window = sysColor(SysColor::Window), shadow = clBtnShadow();
    auto fill = [&](int l, int t, int rr, int b, const QColor& c) { FillRectColor(p, {l, t, rr, b}, c); };
    switch (type) {
    case fbtSunken:
        break;
    case fbtSunkenInner:
    case fbtSunkenOuter:
    case fbtRaisedInner:
    case fbtRaisedOuter: {
        // These edges are one pixel thick, so a face-coloured ring just inside brings the border
        // to two. The fills at R and B further down repaint the line that DrawEdge drew.
        const bool outer = type == fbtSunkenOuter;
        if (hasL) fill(L, T, L + 1, outer ? B - 1 : B, face);
        if (hasT) fill(L, T, outer ? R - 1 : R, T + 1, face);
        if (hasR) fill(R - 1, T, R, B, face);
        if (hasB) fill(L, B - 1, R, B, face);
        if (type == fbtSunkenInner || type == fbtSunkenOuter || type == fbtRaisedOuter) {
            const QColor c = type == fbtSunkenInner ? face : type == fbtSunkenOuter ? window : shadow;
            if (hasR) fill(R, T - 1, R + 1, B + 1, c);
            if (hasB) fill(L - 1, B, R + 1, B + 1, c);
        }
        break;
    }
    case fbtRaised: {
        TRect inner, inner2, dummy;
        // Starts from r, not from the adjusted rectangle, so the lines cover what DrawEdge has
        // just drawn.
        DrawEdgeLines(p, r, bkColor, inner, sides, bkColor);
        DrawEdgeLines(p, inner, bkColor, inner2, sides, bkColor);
        DrawEdgeLines(p, r, clBtnShadow(), dummy, sides, clBtnHighlight());
        break;
    }
    case fbtBump:
    case fbtBigBump:
        if (hasL) fill(L - 1, T - 1, L, B, shadow);
        if (hasT) fill(L, T - 1, R, T, shadow);
        if (hasB) fill(L - 2, B + 1, R + 2, B + 2, shadow);
        // The right side mirrors the left one, on the first column past the content.
        if (hasR) fill(R, T - 1, R + 1, B, shadow);
        if (type == fbtBigBump) {
            if (hasL) fill(L - 2, T - 2, L - 1, B + 1, window);
            if (hasT) fill(L - 2, T - 2, R + 1, T - 1, window);
            if (hasB) fill(L - 2, B, R + 1, B + 1, window);
            if (hasR) fill(R + 1, T - 2, R + 2, B + 1, window);
        }
        break;
    case fbtEtched:
        if (hasT) fill(hasL ? L - 1 : L, T - 1, R, T, face);
        break;
    case fbtFramed:
        if (hasL) fill(L - 1, T, L, B, face);
        if (hasT) fill(L - 2, T - 1, R + 1, T, face);
        if (hasR) fill(R + 1, T - 2, R + 2, B + 2, shadow);
        if (hasB) fill(L - 2, B + 1, R + 2, B + 2, shadow);
        break;
    default:
        break;
    }
}

void DottedLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c)
{
    // Dots sit where x + y is even, so lines that meet at a corner agree on the pattern. From (3,
    // 4) the parity is 1, and a vertical line starts at y = 5.
    const int parity = (x1 & 1) ^ (y1 & 1);
    if (x1 == x2) {
        for (int y = y1 + parity; y < y2; y += 2)
            p.fillRect(QRect(x1, y, 1, 1), c);
    } else {
        for (int x = x1 + parity; x < x2; x += 2)
            p.fillRect(QRect(x, y1, 1, 1), c);
    }
}

void DrawDottedFrame(QPainter& p, const TRect& r, const QColor& c)
{
    // DottedLine leaves out its end point, so the left line leaves the bottom left corner to the
    // bottom line, and the right line runs to r.Bottom to take the bottom right one.
    DottedLine(p, r.Left, r.Top, r.Left, r.Bottom - 1, c);
    DottedLine(p, r.Left, r.Top, r.Right - 1, r.Top, c);
    DottedLine(p, r.Right - 1, r.Top, r.Right - 1, r.Bottom, c);
    DottedLine(p, r.Left, r.Bottom - 1, r.Right - 1, r.Bottom - 1, c);
}

// ---- fills and pictures -----------------------------------------------------------------

namespace {

template <class Paint>
void gradientBands(const TRect& g, const QColor& start, const QColor& end, int steps, bool vertical, Paint paint)
{
    if (start == end) {
        paint(g, start);
        return;
    }
    const int size = vertical ? g.Height() : g.Width();
    for (int i = 0; i < steps; ++i) {
        // The end of one band is computed just as the start of the next, so there are no gaps: 100
        // pixels in 4 steps cut at 25, 50 and 75. With more steps than pixels some bands are
        // empty, which both callers skip.
        const int a = MulDiv(i, size, steps), b = MulDiv(i + 1, size, steps);
        TRect band = g;
        if (vertical) {
            band.Top = g.Top + a;
            band.Bottom = g.Top + b;
        } else {
            band.Left = g.Left + a;
            band.Right = g.Left + b;
        }
        // A single band has no step to take: it is the start colour.
        auto ch = [&](int s, int e) { return steps == 1 ? s : qBound(0, s + MulDiv(i, e - s, steps - 1), 255); };
        // Dividing by steps - 1 lets the last band reach the end colour exactly: from 0 to 90 in 4
        // steps a channel takes 0, 30, 60 and 90.
        paint(band, QColor(ch(start.red(), end.red()), ch(start.green(), end.green()), ch(start.blue(), end.blue())));
    }
}

} // namespace

void GradientFill(QPainter& p, const TRect& r, const QColor& start, const QColor& end, int steps, bool vertical)
{
    gradientBands(r, start, end, steps, vertical, [&](const TRect& band, const QColor& c) {
        if (!band.IsEmpty())
            p.fillRect(band.q(), c);
    });
}

void GradientFillClipped(QPainter& p, const TRect& paintRect, const TRect& gradientRect, QPoint origin,
                         const QColor& start, const QColor& end, int steps, bool vertical)
{
    // origin is where the painter's zero point lies in the coordinates of gradientRect. Clipping
    // is done there and the part is moved back, so painters with different origins can show
    // matching slices of one gradient: with origin (0, 30), local row 0 shows gradient row 30.
    const QRect target = paintRect.q().translated(origin);
    gradientBands(gradientRect, start, end, steps, vertical, [&](const TRect& band, const QColor& c) {
        const QRect part = band.q().intersected(target);
        if (!part.isEmpty())
            p.fillRect(part.translated(-origin), c);
    });
}

void DrawArrow(QPainter& p, int direction, const TRect& r, const QColor& color, bool enabled)
{
    // Directions 0 and 2 use a box 4 wide and 7 high, 1 and 3 the reverse. A rectangle below the
    // minimum size gets no arrow.
    const bool horizontal = direction == 0 || direction == 2;
    if (horizontal ? (r.Width() < 3 || r.Height() < 6) : (r.Width() < 6 || r.Height() < 3))
        return;
    const int bw = horizontal ? 4 : 7, bh = horizontal ? 7 : 4;
    const QRect box = CenterRect(bw, bh, r.Width(), r.Height());
    auto draw = [&](int ox, int oy, const QColor& c) {
        const int L = r.Left + box.left() + ox, T = r.Top + box.top() + oy;
        // Strips shrink by two pixels and stay centred: len / 2 is 3, 2, 1, 0, so they start at
        // offsets 0, 1, 2 and 3 across the base.
        for (int k = 0; k < 4; ++k) {
            const int len = 7 - 2 * k; // 7, 5, 3, 1 from the base to the tip
            switch (direction) {
            case 0: p.fillRect(QRect(L + 3 - k, T + 3 - (len / 2), 1, len), c); break;      // tip at the left
            case 2: p.fillRect(QRect(L + k, T + 3 - (len / 2), 1, len), c); break;          // tip at the right
            case 1: p.fillRect(QRect(L + 3 - (len / 2), T + 3 - k, len, 1), c); break;      // tip at the top
            case 3: p.fillRect(QRect(L + 3 - (len / 2), T + k, len, 1), c); break;          // tip at the bottom
            }
        }
    };
    if (enabled) {
        draw(0, 0, color);
    } else {
        // The light copy goes first, one pixel down and right, so that the shadow-coloured arrow
        // lies on top and looks engraved.
        draw(1, 1, clBtnHighlight());
        draw(0, 0, clBtnShadow());
    }
}

void DrawTransparentBitmap(QPainter& p, const QImage& bitmap, int x, int y, const QRect& sourceRect,
                           const QColor& transparent)
{
    const QImage src = bitmap.copy(sourceRect).convertToFormat(QImage::Format_ARGB32);
    QImage masked = src;
    // Alpha is left out of the comparison. Matching pixels become fully transparent and the rest
    // fully opaque, whatever alpha the source had.
    const QRgb key = transparent.rgb() & 0xFFFFFF;
    for (int yy = 0; yy < masked.height(); ++yy) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(yy));
        for (int xx = 0; xx < masked.width(); ++xx)
            line[xx] = (line[xx] & 0xFFFFFF) == key ? 0 : (line[xx] | 0xFF000000u);
    }
    p.drawImage(x, y, masked);
}

void AlphaBlendRect(QImage& target, const QRect& destRect, const QImage& source, const QRect& sourceRect,
                    int alpha, bool constantAlpha)
{
    QImage src = source.copy(sourceRect).convertToFormat(QImage::Format_ARGB32);
    if (src.size() != destRect.size())
        src = src.scaled(destRect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < destRect.height(); ++y) {
        const int ty = destRect.y() + y;
        // destRect may stick out of the target; those pixels are skipped while the source position
        // still moves along.
        if (ty < 0 || ty >= target.height())
            continue;
        for (int x = 0; x < destRect.width(); ++x) {
            const int tx = destRect.x() + x;
            if (tx < 0 || tx >= target.width())
                continue;
            const QRgb s = src.pixel(x, y), d = target.pixel(tx, ty);
            const int a = constantAlpha ? alpha : qAlpha(s);
            // The weights add up to 256, so a constant alpha runs from 0, target kept, to 256,
            // source only. 200 over 100 at 128 gives (25600 + 12800) >> 8 = 150.
            auto mix = [&](int sc, int dc) { return (sc * a + dc * (256 - a)) >> 8; };
            target.setPixel(tx, ty, qRgb(mix(qRed(s), qRed(d)), mix(qGreen(s), qGreen(d)), mix(qBlue(s), qBlue(d))));
        }
    }
}

void BlendRectWithColor(QImage& target, const QRect& rect, const QColor& color, int alpha)
{
    // Clipping keeps the pixel access in range. If nothing overlaps, the empty rectangle's bottom
    // is less than its top and the loops do not run.
    const QRect r = rect.intersected(target.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb d = target.pixel(x, y);
            // alpha is the weight of the colour, out of 256: 200 laid over 100 at 64 gives (19200
            // + 12800) >> 8 = 125.
            auto mix = [&](int dc, int cc) { return (dc * (256 - alpha) + cc * alpha) >> 8; };
            target.setPixel(x, y, qRgb(mix(qRed(d), color.red()), mix(qGreen(d), color.green()), mix(qBlue(d), color.blue())));
        }
    }
}

// ---- text -------------------------------------------------------------------------------

namespace {

// One output line after prefix marks are removed and tabs expanded, so its positions can differ
// from those in the source string.
struct LaidLine {
    QString text;
    int underline = -1; // index of the marked character in text
};

int extentOf(const QFontMetrics& fm, const QString& s, int from, int to)
{
    // Adds up single character widths, as the line breaker does, so both agree on what fits; from
    // is included, to is not.
    int w = 0;
    for (int i = from; i < to; ++i)
        w += fm.horizontalAdvance(s[i]);
    return w;
}

// Shortens line to fit width with "..." placed as the format asks.
void ellipsize(const QFontMetrics& fm, LaidLine& line, int width, unsigned format)
{
    const QString dots = QStringLiteral("...");
    if (extentOf(fm, line.text, 0, int(line.text.size())) <= width)
        return;
    if (format & DT_PATH_ELLIPSIS) {
        // The part from the last separator on is kept, and characters are taken from the end of
        // what comes before it: a/bcd/ef losing two characters becomes a/b.../ef. Without a
        // separator the whole text counts as the front part.
        qsizetype cut = qMax(line.text.lastIndexOf(u'\\'), line.text.lastIndexOf(u'/'));
        const QString last = cut < 0 ? QString() : line.text.mid(cut);
        QString front = cut < 0 ? line.text : line.text.left(cut);
        QString work = dots + last + front;
        while (work.size() > 3 && extentOf(fm, work, 0, int(work.size())) > width) {
            work.chop(1);
            if (!front.isEmpty())
                front.chop(1);
        }
        line.text = front + dots + (work.size() > 3 ? last : QString());
        if (work.size() == 3)
            line.text = dots;
        line.underline = -1;
        return;
    }
    // The dots stand in front so that chop takes only text while their width is still counted. If
    // work ends as ...File, the line becomes File with the dots behind it.
    QString work = dots + line.text;
    while (work.size() > 3 && extentOf(fm, work, 0, int(work.size())) > width)
        work.chop(1);
    line.text = work.mid(3) + dots;
    // A marked character that was cut off must not leave its underline on the dots.
    if (line.underline >= line.text.size() - 3)
        line.underline = -1;
}

} // namespace

int WideDrawTextEx(QPainter& p, QString& text, int length, TRect& rect, unsigned format, TDrawTextParams* params)
{
    const QString src = length < 0 ? text : text.left(length);
    // Empty text collapses rect to its top left corner and leaves params untouched.
    if (src.isEmpty()) {
        rect.Right = rect.Left;
        rect.Bottom = rect.Top;
        return 0;
    }
    const bool calc = format & DT_CALCRECT;
    // The tab length shares its byte with other flags; it is read as the caller gave it.
    const unsigned tabByte = (format >> 8) & 0xFF;
    TRect r = rect;
    // When measuring, a right or bottom edge of 0 means no limit in that direction.
    if (calc) {
        if (r.Right == 0)
            r.Right = 0x7FFF;
        if (r.Bottom == 0)
            r.Bottom = 0x7FFF;
        format |= DT_NOCLIP;
    }
    if (format & DT_WORD_ELLIPSIS)
        format |= DT_WORDBREAK;
    const QFontMetrics fm(p.font());
    const int lineHeight = fm.height() + ((format & DT_EXTERNALLEADING) ? fm.leading() : 0);
    const int leftMargin = params ? params->iLeftMargin * fm.averageCharWidth() : 0;
    const int rightMargin = params ? params->iRightMargin * fm.averageCharWidth() : 0;
    int tabLength = params ? params->iTabLength : 8;
    // A tab length given by flag comes from the format word and overrides params.
    if (format & DT_TABSTOP)
        tabLength = int(tabByte);
    const int tabWidth = tabLength * fm.horizontalAdvance(u'o');
    const int blankWidth = fm.horizontalAdvance(u' ');
    const int available = r.Width() - leftMargin - rightMargin;
    const bool single = format & DT_SINGLELINE;
    const bool prefix = !(format & DT_NOPREFIX);

    // Cut the text into lines.
    std::vector<LaidLine> lines;
    const int n = int(src.size());
    int pos = 0;
    int drawnChars = 0;
    // Each turn consumes at least one source character, so the loop ends even if a single
    // character is wider than the line.
    while (pos < n) {
        LaidLine line;
        int width = 0, sinceTab = 0;
        // lastBlank is a position in line.text and afterBlank one in src; the two drift apart once
        // a mark is removed or a tab expanded.
        int lastBlank = -1, afterBlank = -1;
        while (pos < n) {
            QChar c = src[pos];
            if (!single && (c == u'\r' || c == u'\n')) {
                ++pos;
                // CR LF counts as one break. A break at the very end of the text adds no empty
                // line.
                if (c == u'\r' && pos < n && src[pos] == u'\n')
                    ++pos;
                break;
            }
            bool marked = false;
            // &File marks the F, && yields a plain &, and a lone & at the end of the text stays as
            // it is. If several characters in a line are marked, the last one wins.
            if (prefix && c == u'&' && pos + 1 < n) {
                ++pos;
                c = src[pos];
                marked = c != u'&';
            }
            if (c == u'\t' && (format & DT_EXPANDTABS)) {
                // A tab fills up to the next stop with whole blanks: with a 56-pixel tab, 21
                // pixels since the last one and 4-pixel blanks it adds 35 / 4 = 8. The qMax covers
                // text already past the stop.
                const int blanks = blankWidth > 0 ? qMax(0, (tabWidth - sinceTab) / blankWidth) : 0;
                line.text += QString(blanks, u' ');
                width += blanks * blankWidth;
                sinceTab = 0;
                lastBlank = int(line.text.size()) - 1;
                afterBlank = pos + 1;
                ++pos;
                continue;
            }
            if (marked)
                line.underline = int(line.text.size());
            line.text += c;
            const int cw = fm.horizontalAdvance(c);
            width += cw;
            sinceTab += cw;
            ++pos;
            if (c == u' ') {
                lastBlank = int(line.text.size()) - 1;
                afterBlank = pos;
            }
            if ((format & DT_WORDBREAK) && !single && width > available) {
                // With the word ellipsis a word is never split: it is shortened instead.
                if (lastBlank < 0 && c != u' ' && (format & DT_WORD_ELLIPSIS))
                    continue;
                // Goes back to the last blank, drops it and restarts after it. If "one two"
                // overflows at the final o, lastBlank is 3, the line becomes "one" and pos returns
                // to 4, so "two" is read again.
                if (lastBlank >= 0 && c != u' ') {
                    line.text.truncate(lastBlank);
                    // The mark is found again when the word is reread for the next line.
                    if (line.underline >= lastBlank)
                        line.underline = -1;
                    pos = afterBlank;
                } else if (c == u' ' && lastBlank == int(line.text.size()) - 1) {
                    line.text.chop(1);
                }
                break;
            }
        }
        lines.push_back(line);
        drawnChars = pos;
    }

    // Shorten lines that do not fit, where an ellipsis is asked for.
    const unsigned ellipsis = format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS);
    if (ellipsis) {
        for (size_t i = 0; i < lines.size(); ++i) {
            // A single line is shortened even while measuring, so the result is the width of the
            // shortened text. Wrapped lines are shortened only when not measuring: each one for
            // the word ellipsis, just the last for the end ellipsis.
            const bool due = single || (!calc && ((format & DT_WORD_ELLIPSIS) ||
                                                  ((format & DT_END_ELLIPSIS) && i + 1 == lines.size())));
            if (due)
                ellipsize(fm, lines[i], available, format);
        }
        // The caller's string takes the shown form, with marks removed and tabs expanded, and only
        // if there is one line.
        if ((format & DT_MODIFYSTRING) && lines.size() == 1)
            text = lines[0].text;
    }

    const bool draw = !calc && !(format & DT_PREFIXONLY);
    int y = r.Top;
    int widest = 0;
    const QRect clip(r.Left - 1, r.Top - 1, r.Width() + 2, r.Height() + 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        const LaidLine& line = lines[i];
        const int w = extentOf(fm, line.text, 0, int(line.text.size()));
        widest = qMax(widest, w);
        int x = r.Left + leftMargin;
        // qMax keeps the start of an overlong line in view. Between 10 and 110 a 40-pixel line is
        // centred at (120 - 40) / 2 = 40.
        if (format & DT_CENTER)
            x = qMax(r.Left, (r.Left + r.Right - w) / 2);
        else if (format & DT_RIGHT)
            x = qMax(r.Left, r.Right - rightMargin - w);
        int ly = y;
        if (single && (format & DT_VCENTER))
            ly = (r.Bottom - r.Top) / 2 + r.Top - lineHeight / 2;
        else if (single && (format & DT_BOTTOM))
            ly = r.Bottom - lineHeight;
        if (draw) {
            p.save();
            if (!(format & DT_NOCLIP))
                p.setClipRect(clip, Qt::IntersectClip);
            p.drawText(x, ly + fm.ascent(), line.text);
            if (line.underline >= 0 && !(format & DT_HIDEPREFIX)) {
                const int ux0 = x + extentOf(fm, line.text, 0, line.underline);
                const int ux1 = x + extentOf(fm, line.text, 0, line.underline + 1);
                p.fillRect(QRect(ux0, ly + fm.ascent() + 1, ux1 - ux0, 1), p.pen().color());
            }
            p.restore();
        }
        y += lineHeight;
        // Stops before a further line that would not fit in full, so only the first line can be
        // cut off at the bottom.
        if (!calc && !(format & DT_NOCLIP) && y + lineHeight > r.Bottom && i + 1 < lines.size())
            break;
    }
    if (params)
        params->uiLengthDrawn = drawnChars;
    if (calc) {
        // Only the right and bottom edges move; left and top stay as the caller set them.
        rect.Right = rect.Left + widest + leftMargin + rightMargin;
        rect.Bottom = y;
    }
    return y - r.Top;
}

int WideDrawText(QPainter& p, const QString& text, int length, TRect& rect, unsigned format)
{
    // The copy takes any change made under DT_MODIFYSTRING, so text stays as it is. rect can still
    // change.
    QString copy = text;
    return WideDrawTextEx(p, copy, length, rect, format, nullptr);
}

void DrawTypedText(QPainter& p, TRect rect, const QString& text, unsigned format, TEnhTextDrawType type)
{
    // The pen colour is read before at changes it. The last call draws the text over its shifted
    // copy and leaves the pen in its first colour again.
    const QColor own = p.pen().color();
    auto at = [&](int dx, int dy, const QColor& c) {
        TRect r{rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy};
        p.setPen(c);
        WideDrawText(p, text, -1, r, format);
    };
    if (type == tdtShadowed)
        at(2, 2, clBtnShadow());
    else if (type == tdtRaised)
        at(-1, -1, clBtnHighlight());
    at(0, 0, own);
}

QString GetShortHintW(const QString& hint)
{
    // "Save|Saves the file" gives "Save"; a hint that starts with the bar gives an empty string.
    const qsizetype bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

// ---- other ------------------------------------------------------------------------------

int HitTestBorder(const TRect& r, QPoint pt, int cornerSize, int borderWidth)
{
    const int x = pt.x(), y = pt.y();
    if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom)
        return HTNOWHERE;
    // The left strip is tested first and tells corners by y, the top and bottom strips by x, so a
    // corner zone reaches along both of its edges. In a 100 by 80 rectangle at 0, 0 with width 4
    // and corner 10, (2, 5) and (8, 2) are both HTTOPLEFT, while (2, 40) is HTLEFT.
    if (x >= r.Left && x <= r.Left + borderWidth - 1) {
        if (y <= r.Top + cornerSize) return HTTOPLEFT;
        if (y >= r.Bottom - cornerSize - 1) return HTBOTTOMLEFT;
        return HTLEFT;
    }
    if (y >= r.Top && y <= r.Top + borderWidth - 1) {
        if (x <= r.Left + cornerSize) return HTTOPLEFT;
        if (x >= r.Right - cornerSize - 1) return HTTOPRIGHT;
        return HTTOP;
    }
    if (y >= r.Bottom - borderWidth - 1 && y <= r.Bottom - 1) {
        if (x <= r.Left + cornerSize) return HTBOTTOMLEFT;
        if (x >= r.Right - cornerSize - 1) return HTBOTTOMRIGHT;
        return HTBOTTOM;
    }
    if (x >= r.Right - borderWidth - 1 && x <= r.Right - 1) {
        if (y <= r.Top + cornerSize) return HTTOPRIGHT;
        if (y >= r.Bottom - cornerSize - 1) return HTBOTTOMRIGHT;
        return HTRIGHT;
    }
    return HTCLIENT;
}

int GetKeyRepeatTiming(int action)
{
    switch (action) {
    case SPI_GETKEYBOARDSPEED: return keyRepeatMs(KeyRepeat::Speed);
    case SPI_GETKEYBOARDDELAY: return keyRepeatMs(KeyRepeat::Delay);
    case SPI_GETWHEELSCROLLLINES: return wheelScrollLines();
    default: return 0;
    }
}

unsigned ShiftStateToKeyData(unsigned shift)
{
    // Only the Alt state is carried over; other shift keys leave the result at 0.
    return (shift & ssAlt) ? 0x20000000u : 0u;
}

} // namespace orv
