// The thirteen card backs: a white border inside the outline around a patterned
// field. Each pattern is drawn over the whole card in card pixels (unit u = one
// pixel of the normal card), then the border and the outline are stamped on.
#include "ResGen.h"

#include <QPainter>

#include <cmath>
#include <functional>

namespace resgen {
namespace {

// Thirteen pattern functions each paint one card back through a shared drawing context, and
// generateBacks runs them for every card size. The context bundles the painter with the card's
// size in pixels and the unit u; patterns measure in multiples of u, so a design keeps its
// proportions from size to size. A pattern covers the whole card and may run past its edges,
// because the image clips it and the border is stamped over it afterwards. Each back gets a new
// image and painter, so a pattern may leave its pen and brush as they are.
struct Ctx {
    QPainter& p;
    double w, h, u; // card size and unit
    QPointF centre() const { return QPointF(w / 2.0, h / 2.0); }
};

// 1: blue lattice with light crossings.
void lattice(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(28, 58, 150));
    const double step = 7.0 * c.u;
    c.p.setPen(QPen(QColor(120, 160, 235), 1.1 * c.u));
    // Each line shifts sideways by the full height on its way down, so the starts run from one
    // height left of the card to one height right of it; a shorter range would leave corners bare.
    for (double d = -c.h; d < c.w + c.h; d += step) {
        c.p.drawLine(QPointF(d, 0), QPointF(d + c.h, c.h));
        c.p.drawLine(QPointF(d, 0), QPointF(d - c.h, c.h));
    }
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(255, 255, 255));
    // A dot at (d + y, y) lies on the line falling right from d and on the one falling left from d
    // + 2y. Since y moves in whole steps, the crossings halfway between, at 3.5u for a step of 7u,
    // get no dot.
    for (double d = -c.h; d < c.w + c.h; d += step)
        for (double y = 0; y <= c.h; y += step)
            c.p.drawEllipse(QPointF(d + y, y), 0.9 * c.u, 0.9 * c.u);
}

// 2: red argyle.
void argyle(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(150, 14, 26));
    const double dw = 12.0 * c.u, dh = 16.0 * c.u;
    c.p.setPen(Qt::NoPen);
    for (int j = -1; j * dh / 2 < c.h + dh; ++j)
        for (int i = -1; i * dw < c.w + dw; ++i) {
            // Rows lie half a diamond apart and odd rows shift by half a width, so they fill the
            // gaps between their neighbours: row 1 has its centres at 6u, 18u and so on, 8u down.
            // For j = -1 the remainder is -1, which still counts as odd.
            const double x = i * dw + ((j % 2) ? dw / 2 : 0), y = j * dh / 2;
            QPainterPath d;
            d.moveTo(x, y - dh / 2);
            d.lineTo(x + dw / 2, y);
            d.lineTo(x, y + dh / 2);
            d.lineTo(x - dw / 2, y);
            d.closeSubpath();
            // a checkerboard turned on its corner: each row of diamonds has one tone
            c.p.fillPath(d, ((j % 2) + 2) % 2 == 0 ? QColor(206, 40, 52) : QColor(120, 8, 20));
        }
    // thin over-check lines through the diamonds' centres
    c.p.setPen(QPen(QColor(240, 200, 90), 0.7 * c.u, Qt::DashLine));
    // The start is a whole multiple of dw, which puts the lines on the centres: from x = 0 a line
    // has moved 6u at a depth of 8u, the centre of a diamond in row 1. Another start would slide
    // the lines off them.
    for (double d = -std::ceil(c.h / dh) * 2 * dw; d < c.w + c.h; d += dw) {
        c.p.drawLine(QPointF(d, 0), QPointF(d + c.h * dw / dh, c.h));
        c.p.drawLine(QPointF(d, 0), QPointF(d - c.h * dw / dh, c.h));
    }
}

// 3: green basket weave.
void weave(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(16, 90, 44));
    const double b = 8.0 * c.u;
    for (int j = 0; j * b < c.h; ++j)
        for (int i = 0; i * b < c.w; ++i) {
            // Blocks alternate like a chessboard between strands lying across and strands standing
            // upright, which gives the over-and-under look.
            const bool across = (i + j) % 2 == 0;
            for (int k = 0; k < 4; ++k) {
                // Four strands share a block of 8u, one every 2u. Each is drawn 1.6u thick, so
                // 0.4u of the dark ground shows as a shadow between them.
                const double o = k * b / 4;
                const QColor col = (k % 2) ? QColor(40, 140, 70) : QColor(70, 170, 96);
                if (across)
                    c.p.fillRect(QRectF(i * b, j * b + o, b, b / 4 - 0.4 * c.u), col);
                else
                    c.p.fillRect(QRectF(i * b + o, j * b, b / 4 - 0.4 * c.u, b), col);
            }
        }
}

// 4: purple rings from the centre.
void rings(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(96, 36, 136));
    c.p.setBrush(Qt::NoBrush);
    const QPointF ctr = c.centre();
    int k = 0;
    // The radius falls from 64u to 3.2u in twenty rings. The limit of 0.5u, rather than zero,
    // keeps a rounding remainder from adding a tiny extra ring.
    for (double r = 64.0 * c.u; r > 0.5 * c.u; r -= 3.2 * c.u, ++k) {
        c.p.setPen(QPen(k % 2 ? QColor(160, 100, 204) : QColor(226, 196, 250), 1.2 * c.u));
        c.p.drawEllipse(ctr, r * 0.8, r);
    }
}

// 5: teal fish scales.
void scales(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(0, 100, 112));
    const double r = 5.0 * c.u;
    c.p.setPen(QPen(QColor(160, 230, 230), 0.9 * c.u));
    // Rows are drawn from the bottom up, so each filled row covers the top of the row below and
    // the lower rims stay visible. Drawn downwards, the scales would point up.
    for (int j = int(c.h / (r * 0.9)) + 1; j >= -1; --j) {
        const double y = j * r * 0.9;
        for (int i = -1; i * 2 * r < c.w + 2 * r; ++i) {
            const double x = i * 2 * r + ((j % 2) ? r : 0);
            c.p.setBrush((i + j) % 3 == 0 ? QColor(0, 130, 140) : QColor(0, 112, 124));
            c.p.drawEllipse(QPointF(x, y), r, r);
        }
    }
}

// 6: gold stars on a night sky.
void stars(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(14, 22, 76));
    // The generator is made here with a fixed seed instead of being kept between calls, so the sky
    // does not depend on which backs or sizes were drawn before.
    Rng rng(606);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(255, 255, 255));
    for (int i = 0; i < 60; ++i)
        c.p.drawEllipse(QPointF(rng.unit() * c.w, rng.unit() * c.h), 0.5 * c.u, 0.5 * c.u);
    const double sx = 14.0 * c.u, sy = 15.0 * c.u;
    for (int j = 0; j * sy < c.h + sy; ++j)
        for (int i = 0; i * sx < c.w + sx; ++i) {
            const QPointF pt(i * sx + ((j % 2) ? sx / 2 : 0), j * sy);
            c.p.fillPath(starPath(pt, 4.2 * c.u, 1.7 * c.u), QColor(246, 200, 60));
        }
}

// 7: orange stripes around a medallion.
void stripes(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(230, 110, 20));
    c.p.setPen(QPen(QColor(250, 176, 70), 2.6 * c.u));
    // Stripes 6u apart along the edge are about 4.2u apart measured across them, so a pen of 2.6u
    // leaves some 1.6u of the orange ground between.
    for (double d = -c.h; d < c.w + c.h; d += 6.0 * c.u)
        c.p.drawLine(QPointF(d, 0), QPointF(d + c.h, c.h));
    const QPointF ctr = c.centre();
    c.p.setPen(QPen(QColor(255, 255, 255), 1.6 * c.u));
    // The filled medallion has to come after the stripes, which it hides, and before the star that
    // lies on it.
    c.p.setBrush(QColor(170, 60, 10));
    c.p.drawEllipse(ctr, 15.0 * c.u, 20.0 * c.u);
    c.p.fillPath(starPath(ctr, 11.0 * c.u, 4.5 * c.u, 8, -M_PI / 2), QColor(250, 200, 90));
}

// 8: white polka dots on red.
void polka(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(196, 28, 40));
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(255, 244, 236));
    // Rows are s / 2 apart and odd rows shift by s / 2, which makes a square grid turned on its
    // corner: the nearest dots are 4u across and 4u down from each other.
    const double s = 8.0 * c.u;
    for (int j = 0; j * s / 2 < c.h + s; ++j)
        for (int i = 0; i * s < c.w + s; ++i)
            c.p.drawEllipse(QPointF(i * s + ((j % 2) ? s / 2 : 0), j * s / 2), 1.7 * c.u, 1.7 * c.u);
}

// 9: tartan.
void tartan(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(20, 86, 48));
    const double s = 16.0 * c.u;
    // One repeat of 16u holds a blue band from 0 to 6u, a red thread at 10u and a yellow one at
    // 13u, both ways. The colours are partly transparent, so crossings come out stronger: one blue
    // band covers about 59 percent of the ground, two about 83.
    for (int k = 0; k * s < std::max(c.w, c.h) + s; ++k) {
        const double o = k * s;
        c.p.fillRect(QRectF(o, 0, 6.0 * c.u, c.h), QColor(20, 30, 90, 150));
        c.p.fillRect(QRectF(0, o, c.w, 6.0 * c.u), QColor(20, 30, 90, 150));
        c.p.fillRect(QRectF(o + 10.0 * c.u, 0, 1.0 * c.u, c.h), QColor(220, 30, 30, 200));
        c.p.fillRect(QRectF(0, o + 10.0 * c.u, c.w, 1.0 * c.u), QColor(220, 30, 30, 200));
        c.p.fillRect(QRectF(o + 13.0 * c.u, 0, 0.8 * c.u, c.h), QColor(250, 220, 60, 200));
        c.p.fillRect(QRectF(0, o + 13.0 * c.u, c.w, 0.8 * c.u), QColor(250, 220, 60, 200));
    }
}

// 10: ocean waves.
void waves(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(18, 84, 164));
    c.p.setBrush(Qt::NoBrush);
    int k = 0;
    // Waves lie 4.5u apart and swing 1.6u each way. The phase step of 0.9 moves each one about 2u
    // to the left of the one above, and neighbouring centre lines stay at least about 3.1u apart.
    // The loop passes the bottom edge so that crests of waves below it still show.
    for (double y = 0; y < c.h + 6 * c.u; y += 4.5 * c.u, ++k) {
        QPainterPath wave;
        for (double x = -2; x <= c.w + 2; x += 0.5) {
            // x counts pixels, so it is divided by u to keep the wavelength at 14u on every card
            // size.
            const double yy = y + 1.6 * c.u * std::sin((x / c.u) * 2 * M_PI / 14.0 + k * 0.9);
            if (x == -2)
                wave.moveTo(x, yy);
            else
                wave.lineTo(x, yy);
        }
        c.p.setPen(QPen(k % 2 ? QColor(150, 210, 250) : QColor(255, 255, 255), 1.0 * c.u));
        c.p.drawPath(wave);
    }
}

// 11: golden honeycomb.
void honeycomb(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(120, 76, 10));
    const double r = 5.0 * c.u;
    // These are the pitches of hexagons standing on a point: 5u of radius gives a width of about
    // 8.66u and rows 7.5u apart. With odd rows shifted by half a width the cells meet without
    // gaps; changing one pitch alone opens or overlaps them.
    const double dx = r * std::sqrt(3.0), dy = r * 1.5;
    c.p.setPen(QPen(QColor(110, 66, 6), 0.9 * c.u));
    for (int j = -1; j * dy < c.h + dy; ++j)
        for (int i = -1; i * dx < c.w + dx; ++i) {
            const QPointF ctr(i * dx + ((j % 2) ? dx / 2 : 0), j * dy);
            QPainterPath hex;
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 6 + k * M_PI / 3;
                const QPointF pt(ctr.x() + r * std::cos(a), ctr.y() + r * std::sin(a));
                if (k == 0)
                    hex.moveTo(pt);
                else
                    hex.lineTo(pt);
            }
            hex.closeSubpath();
            // The test holds where i and j differ by a multiple of five, so one cell in five along
            // a row is light: cells 0 and 5 in row 0, cells 1 and 6 in row 1.
            c.p.setBrush(((i * 7 + j * 3) % 5 == 0) ? QColor(250, 210, 90) : QColor(226, 172, 40));
            c.p.drawPath(hex);
        }
}

// 12: pink rosettes.
void rosettes(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(190, 50, 110));
    auto rosette = [&](QPointF ctr, double r) {
        c.p.setPen(QPen(QColor(120, 20, 70), 0.6 * c.u));
        c.p.setBrush(QColor(250, 190, 220));
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            // Moving and turning the painter add up, so each petal restores the state before the
            // next one. A petal reaches from 0.1r to r from the centre.
            c.p.save();
            c.p.translate(ctr);
            // The painter turns in degrees, while the angle is kept in radians.
            c.p.rotate(a * 180 / M_PI);
            c.p.drawEllipse(QPointF(r * 0.55, 0), r * 0.45, r * 0.2);
            c.p.restore();
        }
        // Drawn after the petals, the yellow disc of 0.22r hides their inner ends.
        c.p.setBrush(QColor(250, 230, 120));
        c.p.drawEllipse(ctr, r * 0.22, r * 0.22);
    };
    c.p.setPen(QPen(QColor(225, 110, 165), 0.8 * c.u));
    for (double d = -c.h; d < c.w + c.h; d += 9.0 * c.u) {
        c.p.drawLine(QPointF(d, 0), QPointF(d + c.h, c.h));
        c.p.drawLine(QPointF(d, 0), QPointF(d - c.h, c.h));
    }
    // The large rosette reaches 20u and the small ones 9u; their centres are about 36u apart, so
    // some 7u stays free between them.
    rosette(c.centre(), 20.0 * c.u);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            rosette(QPointF(c.w / 2 + sx * 20.0 * c.u, c.h / 2 + sy * 30.0 * c.u), 9.0 * c.u);
}

// 13: the set's own back: deep blue, gold frame and a compass star.
void emblem(Ctx& c)
{
    c.p.fillRect(QRectF(0, 0, c.w, c.h), QColor(14, 36, 104));
    c.p.setPen(Qt::NoPen);
    const double s = 4.0 * c.u;
    for (int j = 0; j * s < c.h + s; ++j)
        for (int i = 0; i * s < c.w + s; ++i) {
            QPainterPath d;
            const double x = i * s + ((j % 2) ? s / 2 : 0), y = j * s;
            d.moveTo(x, y - 0.9 * c.u);
            d.lineTo(x + 0.9 * c.u, y);
            d.lineTo(x, y + 0.9 * c.u);
            d.lineTo(x - 0.9 * c.u, y);
            d.closeSubpath();
            c.p.fillPath(d, QColor(40, 80, 170));
        }
    const QColor gold(232, 188, 60);
    c.p.setBrush(Qt::NoBrush);
    c.p.setPen(QPen(gold, 1.3 * c.u));
    // The two frames are inset by 8u and 10.5u on every side, so width and height shrink by twice
    // the inset.
    c.p.drawRoundedRect(QRectF(8.0 * c.u, 8.0 * c.u, c.w - 16.0 * c.u, c.h - 16.0 * c.u), 3 * c.u, 3 * c.u);
    c.p.setPen(QPen(gold, 0.7 * c.u));
    c.p.drawRoundedRect(QRectF(10.5 * c.u, 10.5 * c.u, c.w - 21.0 * c.u, c.h - 21.0 * c.u), 2 * c.u, 2 * c.u);
    const QPointF ctr = c.centre();
    c.p.setPen(QPen(gold, 1.0 * c.u));
    c.p.drawEllipse(ctr, 15.0 * c.u, 15.0 * c.u);
    c.p.setPen(Qt::NoPen);
    // From here the order matters: the pale star lies on the gold one, and the red hub covers the
    // middle of both.
    c.p.fillPath(starPath(ctr, 14.0 * c.u, 3.5 * c.u, 8, -M_PI / 2), gold);
    c.p.fillPath(starPath(ctr, 9.0 * c.u, 2.6 * c.u, 4, -M_PI / 2 + M_PI / 4), QColor(255, 236, 160));
    c.p.setBrush(QColor(200, 30, 50));
    c.p.drawEllipse(ctr, 2.2 * c.u, 2.2 * c.u);
    for (int sx : {-1, 1})
        for (int sy : {-1, 1})
            c.p.fillPath(starPath(QPointF(ctr.x() + sx * 18.0 * c.u, ctr.y() + sy * 30.0 * c.u), 3.4 * c.u, 1.2 * c.u, 4), gold);
}

} // namespace

// The white border between the outline and the pattern, in pixels of each size.
int backBorder(const CardSize& cs)
{
    // The steps are whole pixels, not multiples of u: a width of 59 gives 2, 60 to 79 gives 3, and
    // 80 or more gives 4.
    return cs.width < 60 ? 2 : (cs.width < 80 ? 3 : 4);
}

void generateBacks(Output& out)
{
    // The position in this list fixes the number a back is stored under: lattice, the first,
    // becomes BST53 and emblem, the last, BST65. Reordering it changes which picture each number
    // shows.
    const std::function<void(Ctx&)> designs[13] = {lattice, argyle, weave, rings, scales, stars, stripes,
                                                   polka, tartan, waves, honeycomb, rosettes, emblem};
    for (const CardSize& cs : cardSizes()) {
        const CardShape shape(cs.width, cs.height, cs.radius);
        const int band = backBorder(cs);
        for (int n = 1; n <= 13; ++n) {
            QImage img(cs.width, cs.height, QImage::Format_RGB32);
            img.fill(qRgb(255, 255, 255));
            {
                // The inner block ends the painter before the pixels are edited directly below.
                QPainter p(&img);
                p.setRenderHint(QPainter::Antialiasing);
                Ctx c{p, double(cs.width), double(cs.height), cs.scale()};
                designs[n - 1](c);
            }
            // Outline, white border, then a thin dark line framing the pattern.
            for (int y = 0; y < cs.height; ++y) {
                // The cast relies on the 32-bit RGB format the image was created with.
                auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
                for (int x = 0; x < cs.width; ++x) {
                    if (shape.withinBand(x, y, 1))
                        continue; // finishCardImage draws the outline
                    // The tests go from the narrowest band to the widest, so each takes only what
                    // the one before left. For a width of 71 that is one pixel of outline, three
                    // of white and one of pattern at half brightness, where (28, 58, 150) becomes
                    // (14, 29, 75).
                    if (shape.withinBand(x, y, 1 + band))
                        line[x] = qRgb(255, 255, 255);
                    else if (shape.withinBand(x, y, 2 + band))
                        line[x] = qRgb(qRed(line[x]) / 2, qGreen(line[x]) / 2, qBlue(line[x]) / 2);
                }
            }
            finishCardImage(img, shape);
            // Back n is "BST<52 + n>" in the program and number 53 + n in a card-set bundle.
            addCardImage(out, cs, QStringLiteral("BST%1").arg(52 + n), 53 + n, img);
        }
    }
}

} // namespace resgen
