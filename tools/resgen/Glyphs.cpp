// The toolbar and menu glyphs: one picture per command (codes 01..14), drawn as
// vector shapes in a 16-unit design square and rendered in four sets:
//
//   SXPTBnn  colourful small glyph strip, 32 x 16, with its 1-bit mask MSXPTBnn
//   LXPTBnn  the same drawings at 24 x 24 per cell (48 x 24), mask MLXPTBnn
//   TBnn     flat old-style strip, 32 x 16, no mask
//   TDnn     the old-style strip limited to the sixteen VGA colours
//
// Every strip holds the normal picture in its left cell and the disabled one in
// its right cell. Masks are black where the glyph is drawn and white where the
// background shows through (the toolbar buttons and image lists read light mask
// pixels as "not drawn"). Wherever a glyph is not drawn its bitmap holds the key
// colour, magenta, so the glyphs also work for readers that take a corner pixel
// as the transparent colour: the top-left and bottom-left pixels of both cells
// are always the key.
//
// The large cell is 24 pixels: a large button is 51 pixels high and shows the
// caption under the glyph, which leaves no room for 32 pixels.
//
// Code 14 is Pause; it has no toolbar button but the XP menus show it.
#include "ResGen.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

#include <array>
#include <cmath>

namespace resgen {
namespace {

constexpr QRgb kKey = 0xFFFF00FF; // magenta: not a colour of any glyph
constexpr int kCodes = 14;

enum class Look { Xp, Old, Vga };

enum class Tone { Paper, Blue, Green, Red, Gold, Steel, Brown, Ink, Orange };

struct ToneColours {
    QRgb light; // XP gradient start (top-left)
    QRgb base;  // XP gradient end
    QRgb dark;  // XP outline
    QRgb old;   // old-style flat fill
    QRgb vga;   // one of the sixteen VGA colours
};

const ToneColours& coloursOf(Tone t)
{
    static const std::array<ToneColours, 9> table = {{
        /* Paper  */ {0xFFFFFFFF, 0xFFDCE4EE, 0xFF5E6B7C, 0xFFFFFFFF, 0xFFFFFFFF},
        /* Blue   */ {0xFF8FC6FF, 0xFF2466D0, 0xFF12387A, 0xFF2060C0, 0xFF0000FF},
        /* Green  */ {0xFFB0F07E, 0xFF2A9A2A, 0xFF145218, 0xFF00A000, 0xFF008000},
        /* Red    */ {0xFFFFA08A, 0xFFD02E24, 0xFF74140E, 0xFFE02020, 0xFFFF0000},
        /* Gold   */ {0xFFFFF3A8, 0xFFF2B327, 0xFF87560A, 0xFFFFD800, 0xFFFFFF00},
        /* Steel  */ {0xFFF2F5F8, 0xFF8E9AAA, 0xFF454F5C, 0xFFB0B0B0, 0xFFC0C0C0},
        /* Brown  */ {0xFFE6B683, 0xFF9C5A26, 0xFF54300F, 0xFFA05A20, 0xFF800000},
        /* Ink    */ {0xFF5A5A5A, 0xFF1E1E1E, 0xFF000000, 0xFF000000, 0xFF000000},
        /* Orange */ {0xFFFFC27A, 0xFFEC7A12, 0xFF7C3A04, 0xFFFF8000, 0xFFFF0000},
    }};
    return table[size_t(t)];
}

const std::array<QRgb, 16>& vgaColours()
{
    static const std::array<QRgb, 16> c = {
        0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
        0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
    };
    return c;
}

QRgb nearestVga(QRgb c)
{
    QRgb best = 0;
    int bestD = 1 << 30;
    for (QRgb v : vgaColours()) {
        const int dr = qRed(c) - qRed(v), dg = qGreen(c) - qGreen(v), db = qBlue(c) - qBlue(v);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestD) {
            bestD = d;
            best = v;
        }
    }
    return best;
}

// ---- drawing in design units ----

// Design coordinates ending in .5 are pixel centres (where a one-pixel outline
// runs); they are kept on pixel centres at every scale so outlines stay sharp.
double snap(double v, double s)
{
    const double f = v - std::floor(v);
    if (std::abs(f - 0.5) < 1e-9)
        return std::round(std::floor(v) * s) + 0.5;
    return v * s;
}

QPainterPath rectPath(double x0, double y0, double x1, double y1, double radius = 0)
{
    // The outline runs through the outermost pixels of [x0, x1) x [y0, y1).
    QPainterPath p;
    const QRectF r(x0 + 0.5, y0 + 0.5, x1 - x0 - 1, y1 - y0 - 1);
    if (radius > 0)
        p.addRoundedRect(r, radius, radius);
    else
        p.addRect(r);
    return p;
}

// A plain rectangle, for areas that are filled but never outlined.
QPainterPath boxPath(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}

QPainterPath circlePath(double cx, double cy, double r)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}

QPainterPath polygonPath(std::initializer_list<QPointF> pts)
{
    QPainterPath p;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first)
            p.moveTo(pt);
        else
            p.lineTo(pt);
        first = false;
    }
    p.closeSubpath();
    return p;
}

QPainterPath mirrored(const QPainterPath& p)
{
    return QTransform(-1, 0, 0, 1, 16, 0).map(p);
}

class GlyphCanvas {
public:
    GlyphCanvas(QPainter& p, Look look, double scale) : m_p(p), m_look(look), m_s(scale) {}

    Look look() const { return m_look; }
    bool xp() const { return m_look == Look::Xp; }
    double scale() const { return m_s; }

    // Filled with the tone and outlined one pixel wide in its dark shade (black
    // in the old looks).
    void shape(const QPainterPath& design, Tone t)
    {
        const QPainterPath px = map(design);
        if (xp()) {
            m_p.fillPath(px, brush(px, t));
            m_p.strokePath(px, outlinePen(t));
            return;
        }
        // Without smoothing, a stroke and a fill of the same outline pick their
        // pixels by different rules; two fills agree, so the outline is the
        // difference between the grown and the shrunk shape.
        QPainterPathStroker st;
        st.setWidth(1.0);
        st.setJoinStyle(Qt::MiterJoin);
        const QPainterPath rim = st.createStroke(px);
        m_p.fillPath(px.united(rim), QColor::fromRgba(0xFF000000));
        m_p.fillPath(px.subtracted(rim), brush(px, t));
    }

    void fill(const QPainterPath& design, Tone t)
    {
        const QPainterPath px = map(design);
        m_p.fillPath(px, brush(px, t));
    }

    // A plain colour; the old looks use the tone's flat colours instead.
    void fillPlain(const QPainterPath& design, QRgb xpColour, Tone oldTone)
    {
        m_p.fillPath(map(design), QColor::fromRgba(xp() ? xpColour : flat(oldTone)));
    }

    // A line one pixel wide (scaled with the picture when width > 1).
    void line(const QPainterPath& design, Tone t, double width = 1.0)
    {
        QPen pen = outlinePen(t);
        pen.setWidthF(width <= 1.0 ? 1.0 : width * m_s);
        pen.setCapStyle(Qt::FlatCap);
        m_p.strokePath(map(design), pen);
    }

    // The XP look's glossy upper highlight inside a shape.
    void gloss(const QPainterPath& design, double alpha = 0.55)
    {
        if (!xp())
            return;
        const QPainterPath px = map(design);
        const QRectF b = px.boundingRect();
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        g.setColorAt(0.0, QColor(255, 255, 255, int(255 * alpha)));
        g.setColorAt(1.0, QColor(255, 255, 255, 0));
        m_p.fillPath(px, g);
    }

    QPainterPath map(const QPainterPath& design) const
    {
        QPainterPath out = design;
        for (int i = 0; i < out.elementCount(); ++i) {
            const QPainterPath::Element e = out.elementAt(i);
            out.setElementPositionAt(i, snap(e.x, m_s), snap(e.y, m_s));
        }
        return out;
    }

    QFont font(int designPx) const { return cardFont(FontKind::SansBold, int(std::lround(designPx * m_s))); }

private:
    QRgb flat(Tone t) const { return m_look == Look::Vga ? coloursOf(t).vga : coloursOf(t).old; }

    QBrush brush(const QPainterPath& px, Tone t) const
    {
        const ToneColours& c = coloursOf(t);
        if (!xp())
            return QBrush(QColor::fromRgba(flat(t)));
        const QRectF b = px.boundingRect();
        QLinearGradient g(b.left(), b.top(), b.left() + b.width() * 0.55, b.bottom());
        g.setColorAt(0.0, QColor::fromRgba(c.light));
        g.setColorAt(1.0, QColor::fromRgba(c.base));
        return QBrush(g);
    }

    QPen outlinePen(Tone t) const
    {
        const QRgb c = xp() ? coloursOf(t).dark : 0xFF000000;
        QPen pen(QColor::fromRgba(c), 1.0);
        pen.setJoinStyle(Qt::MiterJoin);
        return pen;
    }

    QPainter& m_p;
    Look m_look;
    double m_s;
};

// ---- the pictures ----

// A suit symbol of the given height centred at (cx, cy).
QPainterPath suitAt(int suit, double cx, double cy, double h)
{
    return QTransform().translate(cx, cy).scale(h, h).map(suitPath(suit));
}

// A thick arrow along a curve with a triangular head at its end: the body is the
// stroke of the curve, united with the head.
QPainterPath curvedArrow(const QPainterPath& body, double width, const QPainterPath& head)
{
    QPainterPathStroker st;
    st.setWidth(width);
    st.setCapStyle(Qt::FlatCap);
    st.setJoinStyle(Qt::RoundJoin);
    return st.createStroke(body).united(head).simplified();
}

QPainterPath undoArrow()
{
    QPainterPath body;
    body.moveTo(13.0, 14.0);
    body.cubicTo(14.5, 9.0, 12.5, 5.5, 6.5, 5.5);
    const QPainterPath head = polygonPath({{7.0, 0.5}, {1.0, 5.5}, {7.0, 10.5}});
    return curvedArrow(body, 3.6, head);
}

// A round "go again" arrow: three quarters of a ring with a head.
QPainterPath circularArrow(double cx, double cy, double r, double width)
{
    QPainterPath body;
    const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
    body.arcMoveTo(box, 200);
    body.arcTo(box, 200, -250);
    const QPointF end = body.currentPosition();
    const double hw = width * 1.2;
    // The arc ends going downwards, so the head points down.
    const QPainterPath head = polygonPath({{end.x() - hw, end.y() - 0.5}, {end.x() + hw, end.y() - 0.5},
                                           {end.x(), end.y() + hw + 0.2}});
    return curvedArrow(body, width, head);
}

void drawSelect(GlyphCanvas& c) // 01: a choice of games, as four dealt cards
{
    const struct {
        double x, y;
        Tone t;
    } tiles[] = {{1, 1, Tone::Blue}, {9, 1, Tone::Red}, {1, 9, Tone::Green}, {9, 9, Tone::Gold}};
    for (const auto& tile : tiles) {
        const QPainterPath r = rectPath(tile.x, tile.y, tile.x + 6, tile.y + 6, c.xp() ? 1.0 : 0.0);
        c.shape(r, tile.t);
        c.gloss(rectPath(tile.x + 1, tile.y + 1, tile.x + 5, tile.y + 3), 0.5);
    }
}

void drawUndo(GlyphCanvas& c) // 02
{
    const QPainterPath a = undoArrow();
    c.shape(a, Tone::Blue);
}

void drawRedo(GlyphCanvas& c) // 03
{
    c.shape(mirrored(undoArrow()), Tone::Blue);
}

void drawHint(GlyphCanvas& c) // 04: a light bulb
{
    QPainterPath bulb = circlePath(8, 6.0, 5.0);
    bulb = bulb.united(polygonPath({{5.0, 8.0}, {11.0, 8.0}, {10.5, 11.5}, {5.5, 11.5}})).simplified();
    c.shape(bulb, Tone::Gold);
    if (c.xp()) {
        QPainterPath shine;
        shine.addEllipse(QPointF(6.6, 4.6), 1.6, 1.9);
        c.fillPlain(shine, 0xFFFFFFFF, Tone::Paper);
    } else {
        c.fillPlain(rectPath(5, 4, 7, 6), 0xFFFFFFFF, Tone::Paper);
    }
    c.shape(rectPath(5, 11, 11, 15), Tone::Steel);
    QPainterPath thread;
    thread.moveTo(5.5, 13.0);
    thread.lineTo(10.5, 13.0);
    c.line(thread, Tone::Steel);
}

void drawAutoplay(GlyphCanvas& c) // 05: play
{
    c.shape(circlePath(8, 8, 6.5), Tone::Green);
    c.gloss(boxPath(2.5, 2.0, 11, 6) & circlePath(8, 8, 6.0), 0.6);
    c.fillPlain(polygonPath({{6.0, 4.5}, {11.5, 8.0}, {6.0, 11.5}}), 0xFFFFFFFF, Tone::Paper);
}

void drawStatistics(GlyphCanvas& c) // 06: a bar chart
{
    c.shape(rectPath(3, 8, 6, 14), Tone::Red);
    c.shape(rectPath(7, 3, 10, 14), Tone::Green);
    c.shape(rectPath(11, 6, 14, 14), Tone::Blue);
    QPainterPath axis;
    axis.moveTo(1.5, 1.0);
    axis.lineTo(1.5, 14.5);
    axis.lineTo(15.0, 14.5);
    c.line(axis, Tone::Ink);
}

void drawOptions(GlyphCanvas& c) // 07: a gear
{
    QPainterPath gear;
    const int teeth = 8;
    const double ro = 7.3, ri = 5.2;
    for (int k = 0; k < teeth; ++k) {
        const double a0 = (k * 2 * M_PI) / teeth;
        const double half = M_PI / teeth;
        const double pts[4][2] = {
            {a0 - half * 0.95, ri}, {a0 - half * 0.45, ro}, {a0 + half * 0.45, ro}, {a0 + half * 0.95, ri}};
        for (int j = 0; j < 4; ++j) {
            const QPointF p(8 + pts[j][1] * std::cos(pts[j][0]), 8 + pts[j][1] * std::sin(pts[j][0]));
            if (k == 0 && j == 0)
                gear.moveTo(p);
            else
                gear.lineTo(p);
        }
    }
    gear.closeSubpath();
    gear = gear.subtracted(circlePath(8, 8, 2.2));
    c.shape(gear, Tone::Steel);
}

void drawHelp(GlyphCanvas& c) // 08: a question mark in a blue disc
{
    c.shape(circlePath(8, 8, 6.5), Tone::Blue);
    c.gloss(boxPath(2.0, 1.5, 12, 6) & circlePath(8, 8, 6.0), 0.6);
    // The mark is drawn rather than typed so it keeps its weight at 16 pixels.
    QPainterPath hook;
    hook.moveTo(5.6, 6.2);
    hook.cubicTo(5.6, 3.0, 10.6, 3.0, 10.6, 5.6);
    hook.cubicTo(10.6, 7.6, 8.0, 7.6, 8.0, 9.8);
    QPainterPathStroker st;
    st.setWidth(2.3);
    st.setCapStyle(Qt::FlatCap);
    QPainterPath mark = st.createStroke(hook);
    mark.addRect(QRectF(6.85, 10.8, 2.3, 2.2));
    c.fillPlain(mark.simplified(), 0xFFFFFFFF, Tone::Paper);
}

void drawNew(GlyphCanvas& c) // 09: a fresh card with a sparkle
{
    c.shape(rectPath(2, 2, 12, 16, 1.5), Tone::Paper);
    c.fillPlain(suitAt(3, 7.0, 9.5, 6.0), coloursOf(Tone::Red).base, Tone::Red);
    c.shape(starPath(QPointF(11.8, 4.6), 4.2, 1.8), Tone::Gold);
}

void drawRestart(GlyphCanvas& c) // 10: the same card again
{
    c.shape(rectPath(1, 1, 10, 13, 1.5), Tone::Paper);
    c.fillPlain(suitAt(4, 5.5, 6.5, 5.5), coloursOf(Tone::Ink).base, Tone::Ink);
    c.shape(circularArrow(10.5, 10.0, 3.9, 2.0), Tone::Green);
}

void drawOpen(GlyphCanvas& c) // 11: an open folder
{
    QPainterPath back = polygonPath({{1.5, 3.5}, {5.5, 3.5}, {6.5, 4.5}, {12.5, 4.5}, {12.5, 13.5}, {1.5, 13.5}});
    c.shape(back, Tone::Brown);
    c.shape(rectPath(3, 2, 12, 9), Tone::Paper);
    QPainterPath front = polygonPath({{3.5, 7.5}, {15.5, 7.5}, {12.5, 13.5}, {1.5, 13.5}});
    c.shape(front, Tone::Gold);
}

void drawSave(GlyphCanvas& c) // 12: a disk
{
    QPainterPath body = polygonPath({{1.5, 1.5}, {12.5, 1.5}, {14.5, 3.5}, {14.5, 14.5}, {1.5, 14.5}});
    c.shape(body, Tone::Blue);
    c.shape(rectPath(4, 1, 12, 6), Tone::Steel);
    c.fillPlain(rectPath(9, 2, 11, 5), 0xFF2A3440, Tone::Blue);
    c.shape(rectPath(3, 8, 13, 15), Tone::Paper);
    QPainterPath lines;
    lines.moveTo(5.0, 10.5);
    lines.lineTo(11.0, 10.5);
    lines.moveTo(5.0, 12.5);
    lines.lineTo(11.0, 12.5);
    c.line(lines, Tone::Steel);
}

void drawExit(GlyphCanvas& c) // 13: leave by the door
{
    c.shape(rectPath(1, 1, 10, 16), Tone::Ink);
    c.shape(polygonPath({{1.5, 1.5}, {6.5, 3.5}, {6.5, 15.5}, {1.5, 14.5}}), Tone::Brown);
    c.fillPlain(rectPath(5, 8, 6, 10), 0xFFFFE070, Tone::Gold);
    c.shape(polygonPath({{7.5, 6.5}, {10.5, 6.5}, {10.5, 3.5}, {15.5, 8.5}, {10.5, 13.5}, {10.5, 10.5}, {7.5, 10.5}}),
            Tone::Red);
}

void drawPause(GlyphCanvas& c) // 14
{
    c.shape(circlePath(8, 8, 6.5), Tone::Orange);
    c.gloss(boxPath(2.0, 1.5, 12, 6) & circlePath(8, 8, 6.0), 0.6);
    c.fillPlain(rectPath(5, 4, 7, 12), 0xFFFFFFFF, Tone::Paper);
    c.fillPlain(rectPath(9, 4, 11, 12), 0xFFFFFFFF, Tone::Paper);
}

using DrawFn = void (*)(GlyphCanvas&);
const std::array<DrawFn, kCodes> kDrawings = {drawSelect,     drawUndo,    drawRedo, drawHint, drawAutoplay,
                                              drawStatistics, drawOptions, drawHelp, drawNew,  drawRestart,
                                              drawOpen,       drawSave,    drawExit, drawPause};

// ---- cells and strips ----

// One picture on a transparent background; every pixel ends up fully drawn or
// not at all, since a 1-bit mask (or a key colour) is all the readers know.
QImage renderCell(int code, Look look, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, look == Look::Xp);
        p.setRenderHint(QPainter::TextAntialiasing, look == Look::Xp);
        GlyphCanvas c(p, look, size / 16.0);
        kDrawings[size_t(code - 1)](c);
    }
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size; ++x) {
            QRgb px = line[x];
            if (qAlpha(px) < 112) {
                line[x] = 0;
                continue;
            }
            px = qRgb(qRed(px), qGreen(px), qBlue(px));
            if (look == Look::Vga)
                px = nearestVga(px);
            else if (px == kKey)
                px = qRgb(254, 0, 254);
            line[x] = px;
        }
    }
    return out;
}

// The XP disabled picture: the same shape, washed out to light greys.
QImage greyedCell(const QImage& cell)
{
    QImage out = cell;
    for (int y = 0; y < out.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            const int g = 104 + qGray(line[x]) * 140 / 255;
            line[x] = qRgb(g - 4, g - 1, g + 3 > 255 ? 255 : g + 3);
        }
    }
    return out;
}

// The old-style disabled picture: the dark parts engraved, grey with a white
// edge below and to the right. White and mid-grey are the colours a toolbar
// button swaps for the system's highlight and shadow.
QImage embossedCell(const QImage& cell)
{
    const int w = cell.width(), h = cell.height();
    QImage out(w, h, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    auto ink = [&](int x, int y) {
        const QRgb px = cell.pixel(x, y);
        return qAlpha(px) != 0 && qGray(px) < 160;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ink(x, y) && x + 1 < w && y + 1 < h)
                out.setPixel(x + 1, y + 1, 0xFFFFFFFF);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (ink(x, y))
                out.setPixel(x, y, 0xFF808080);
    return out;
}

struct Strip {
    QImage glyph; // 24-bit, key colour where nothing is drawn
    QImage mask;  // 1-bit, white where nothing is drawn
};

Strip makeStrip(const QImage& normal, const QImage& disabled)
{
    const int n = normal.height();
    Strip s;
    s.glyph = QImage(2 * n, n, QImage::Format_RGB32);
    s.glyph.fill(kKey);
    s.mask = QImage(2 * n, n, QImage::Format_Mono);
    s.mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    s.mask.fill(1);
    const QImage* cells[2] = {&normal, &disabled};
    for (int k = 0; k < 2; ++k)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const QRgb px = cells[k]->pixel(x, y);
                if (qAlpha(px) == 0)
                    continue;
                s.glyph.setPixel(k * n + x, y, px | 0xFF000000);
                s.mask.setPixel(k * n + x, y, 0);
            }
    return s;
}

// The corner pixels some readers take as the transparent colour.
bool cornersAreKey(const QImage& strip)
{
    const int n = strip.height();
    for (int cell = 0; cell < 2; ++cell)
        for (int y : {0, n - 1})
            if ((strip.pixel(cell * n, y) | 0xFF000000) != kKey)
                return false;
    return true;
}

} // namespace

void generateGlyphs(Output& out)
{
    struct Set {
        const char* prefix;
        const char* maskPrefix; // nullptr: no mask
        Look look;
        int size;
    };
    const Set sets[] = {
        {"SXPTB", "MSXPTB", Look::Xp, 16},
        {"LXPTB", "MLXPTB", Look::Xp, 24},
        {"TB", nullptr, Look::Old, 16},
        {"TD", nullptr, Look::Vga, 16},
    };
    for (const Set& set : sets) {
        for (int code = 1; code <= kCodes; ++code) {
            const QImage normal = renderCell(code, set.look, set.size);
            const QImage disabled = set.look == Look::Xp ? greyedCell(normal) : embossedCell(normal);
            const Strip strip = makeStrip(normal, disabled);
            const QString id = QStringLiteral("%1%2").arg(QLatin1String(set.prefix)).arg(code, 2, 10, QLatin1Char('0'));
            if (!cornersAreKey(strip.glyph))
                out.fail(QStringLiteral("glyph %1 reaches a corner pixel").arg(id));
            out.addBmp(true, QStringLiteral("bitmap/") + id, QStringLiteral("glyphs/bitmap_%1.bmp").arg(id), strip.glyph);
            if (set.maskPrefix != nullptr) {
                const QString mid = QStringLiteral("%1%2").arg(QLatin1String(set.maskPrefix)).arg(code, 2, 10, QLatin1Char('0'));
                out.addBmp(true, QStringLiteral("bitmap/") + mid, QStringLiteral("glyphs/bitmap_%1.bmp").arg(mid),
                           strip.mask);
            }
        }
    }
}

} // namespace resgen
