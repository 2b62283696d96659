// Card faces 1..52 and the blank face (a joker) at the three card sizes.
//
// Everything inside the card is laid out on the normal 71 x 96 card and scaled,
// except the corner indices, which get their own pixel sizes per card size so
// the rank stays legible on the small card.
#include "ResGen.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace resgen {
namespace {

// Half of 71 and half of 96. drawCourt doubles them to turn a figure about the centre, so they
// must agree with the divisors used for scaling in makeFace and makeJoker.
constexpr double kCx = 35.5; // centre of the normal card
constexpr double kCy = 48.0;

// The rank is the index, with an unused empty slot at 0. The range is not checked, so callers must
// stay within 0 to 13.
const char* rankText(int rank)
{
    static const char* texts[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return texts[rank];
}

// suitPath is one unit high, so scaling by height gives the size directly. Moving first and then
// turning and scaling keeps both about the pip's own centre. The units are those of the painter at
// the time: card units inside the scaled part, pixels for the corner index.
void drawPip(QPainter& p, int suit, QPointF centre, double height, bool upsideDown, const QColor& color)
{
    p.save();
    p.translate(centre);
    if (upsideDown)
        p.rotate(180);
    p.scale(height, height);
    p.fillPath(suitPath(suit), color);
    p.restore();
}

// The rank and a small suit symbol, drawn in the top-left corner in pixels.
void drawIndex(QPainter& p, const CardSize& cs, const QString& text, int suit, const QColor& color)
{
    // The painter must be unscaled here, as all the index measures in CardSize are pixels of the
    // final image.
    const QFont f = cardFont(FontKind::CondensedBold, cs.indexFontPx);
    p.setFont(f);
    p.setPen(color);
    const QFontMetricsF fm(f);
    // "10" is squeezed a little so it fits the same column as one letter.
    const QRectF br = fm.tightBoundingRect(text);
    p.save();
    const bool two = text.size() > 1;
    const double squeeze = two ? 0.72 : 1.0;
    // The origin is moved to the column's centre before squeezing, so "10" shrinks evenly towards
    // it and does not drift sideways.
    p.translate(cs.indexCenterX + (two ? 0.5 : 0.0), cs.indexTop);
    p.scale(squeeze, 1.0);
    // Places the ink itself, not the font's line box: centred on the origin and with its top at
    // indexTop. With left 1, width 8 and top -10 the text starts at (-5, 10), so the ink runs from
    // -4 to 4 and begins at 0.
    p.drawText(QPointF(-br.left() - br.width() / 2.0, -br.top()), text);
    p.restore();
    // Suit 0 would give the text alone.
    if (suit > 0)
        drawPip(p, suit, QPointF(cs.indexCenterX, cs.indexPipY), cs.indexPip, false, color);
}

// Draws the top-left index and the same index turned round in the bottom-right.
template <typename Fn>
void bothCorners(QPainter& p, const CardSize& cs, Fn draw)
{
    // This first call runs outside the save below, so draw has to undo any transform it makes, or
    // the second corner lands in the wrong place.
    draw();
    p.save();
    // Together with the half turn this sends (x, y) to (width - x, height - y). On the normal card
    // the small pip at (8, 22) reappears at (63, 74).
    p.translate(cs.width, cs.height);
    p.rotate(180);
    draw();
    p.restore();
}

// Pip positions on the normal card, in rows running from the top row to the bottom row.
void drawPips(QPainter& p, int suit, int rank, const QColor& color)
{
    // The side columns lie 14 units either side of the middle, and the top and bottom rows are
    // equally far from the centre, so the layout stays balanced under a half turn.
    const double left = 21.5, mid = kCx, right = 49.5;
    const double top = 17.0, bottom = 79.0;
    // Turns a fraction of the way down into a card position: 0 gives 17, 0.5 gives 48 and 1 gives
    // 79.
    auto row = [&](double t) { return top + (bottom - top) * t; };
    struct Pip {
        double x, t;
    };
    std::vector<Pip> pips;
    // Adds a left and a right pip for each fraction, so a list of three makes six pips.
    auto sides = [&](std::initializer_list<double> ts) {
        for (double t : ts) {
            pips.push_back({left, t});
            pips.push_back({right, t});
        }
    };
    // Each case yields as many pips as its rank. A rank outside 2 to 10 leaves the list empty and
    // draws nothing.
    switch (rank) {
    case 2: pips = {{mid, 0}, {mid, 1}}; break;
    case 3: pips = {{mid, 0}, {mid, 0.5}, {mid, 1}}; break;
    case 4: sides({0, 1}); break;
    case 5: sides({0, 1}); pips.push_back({mid, 0.5}); break;
    case 6: sides({0, 0.5, 1}); break;
    // The seventh pip sits between the upper two rows, at 17 + 62 * 0.25 = 32.5, and has no
    // partner below.
    case 7: sides({0, 0.5, 1}); pips.push_back({mid, 0.25}); break;
    case 8: sides({0, 0.5, 1}); pips.push_back({mid, 0.25}); pips.push_back({mid, 0.75}); break;
    case 9: sides({0, 1.0 / 3, 2.0 / 3, 1}); pips.push_back({mid, 0.5}); break;
    // The middle pips fall halfway between neighbouring side rows: 1/6 gives 27.3, between 17 and
    // 37.7.
    case 10: sides({0, 1.0 / 3, 2.0 / 3, 1}); pips.push_back({mid, 1.0 / 6}); pips.push_back({mid, 5.0 / 6}); break;
    default: break;
    }
    // Pips below the centre line are turned upside down; one exactly on it, at 0.5, stays upright.
    for (const Pip& pip : pips)
        drawPip(p, suit, QPointF(pip.x, row(pip.t)), 13.0, pip.t > 0.5, color);
}

void drawAce(QPainter& p, int suit, const QColor& color)
{
    if (suit == 4) {
        // The ace of spades carries the large ornamented spade.
        drawPip(p, suit, QPointF(kCx, kCy), 40.0, false, color);
        p.save();
        // The white ring and the small white spade lie on top of the black one, so they have to be
        // drawn after it. Both are centred 2.5 units below the card's centre.
        p.setPen(QPen(QColor(255, 255, 255), 1.1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(kCx, kCy + 2.5), 5.0, 5.0);
        p.restore();
        drawPip(p, suit, QPointF(kCx, kCy + 2.5), 6.0, false, QColor(255, 255, 255));
    } else {
        drawPip(p, suit, QPointF(kCx, kCy), 28.0, false, color);
    }
}

struct RobeColors {
    QColor robe, trim;
};

// The trim colours the robe's centre panel and also the knave's sleeves and cap brim. Diamonds are
// the one suit with a blue trim, against an orange robe. The default case serves spades.
RobeColors robeFor(int suit)
{
    switch (suit) {
    case 1: return {QColor(36, 84, 160), QColor(236, 186, 40)};
    case 2: return {QColor(222, 116, 20), QColor(36, 84, 160)};
    case 3: return {QColor(190, 28, 40), QColor(236, 186, 40)};
    default: return {QColor(92, 44, 132), QColor(236, 186, 40)};
    }
}

// The upper half of a court figure on the normal card; the lower half is the same turned round.
void drawCourtHalf(QPainter& p, int suit, int rank)
{
    // Parts are painted from back to front, each covering what came before, so the order of the
    // blocks below shapes the picture. Coordinates are absolute on the normal card, and the figure
    // ends at y = 48, where its turned copy begins.
    const double cx = kCx;
    const QColor ink(30, 20, 10);
    const QColor skin(248, 214, 178);
    const QColor gold(236, 186, 40);
    const RobeColors rc = robeFor(suit);
    const QColor suitCol = suitColor(suit);
    const QPen outline(ink, 0.6);

    // Weapon or flower behind the shoulder, on the right.
    p.setPen(outline);
    // Painted before the robe, which then covers the lower part so that the object seems to stand
    // behind the shoulder.
    if (rank == 13) { // sword, point up
        p.setBrush(QColor(214, 218, 228));
        QPainterPath blade;
        blade.moveTo(cx + 13.0, 41.0);
        blade.lineTo(cx + 13.0, 17.0);
        blade.lineTo(cx + 14.2, 14.0);
        blade.lineTo(cx + 15.4, 17.0);
        blade.lineTo(cx + 15.4, 41.0);
        blade.closeSubpath();
        p.drawPath(blade);
        p.setBrush(gold);
        p.drawRect(QRectF(cx + 10.8, 40.5, 6.8, 1.8));
        p.drawRect(QRectF(cx + 13.4, 42.3, 1.6, 3.6));
        p.drawEllipse(QPointF(cx + 14.2, 46.4), 1.3, 1.3);
    } else if (rank == 11) { // halberd
        p.setBrush(QColor(130, 80, 30));
        p.drawRect(QRectF(cx + 13.4, 15.0, 1.6, 33.0));
        p.setBrush(QColor(190, 196, 206));
        QPainterPath axe;
        axe.moveTo(cx + 15.0, 16.0);
        axe.quadTo(cx + 19.5, 14.0, cx + 19.5, 18.5);
        axe.quadTo(cx + 19.5, 23.0, cx + 15.0, 21.0);
        axe.closeSubpath();
        p.drawPath(axe);
        QPainterPath point;
        point.moveTo(cx + 13.2, 15.5);
        point.lineTo(cx + 14.2, 11.8);
        point.lineTo(cx + 15.2, 15.5);
        point.closeSubpath();
        p.drawPath(point);
    } else { // a flower held high
        p.setPen(QPen(QColor(40, 120, 40), 1.1));
        p.drawLine(QPointF(cx + 12.0, 44.0), QPointF(cx + 13.5, 24.0));
        p.setPen(outline);
        p.setBrush(suit == 2 || suit == 3 ? QColor(230, 60, 90) : QColor(120, 90, 200));
        // Five petals 72 degrees apart. The -90 degree offset puts the first one at the top, and
        // their radius of 1.6 makes neighbours overlap round the gold centre.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5 - M_PI / 2;
            p.drawEllipse(QPointF(cx + 13.5 + 2.1 * std::cos(a), 21.5 + 2.1 * std::sin(a)), 1.6, 1.6);
        }
        p.setBrush(gold);
        p.drawEllipse(QPointF(cx + 13.5, 21.5), 1.1, 1.1);
    }

    // Robe and shoulders.
    p.setPen(outline);
    // Spans exactly the robe's width, dark at both edges and light in the middle, to make it look
    // rounded. Being symmetric, it looks the same on the turned half.
    QLinearGradient shade(cx - 19.0, 0, cx + 19.0, 0);
    shade.setColorAt(0.0, rc.robe.darker(135));
    shade.setColorAt(0.5, rc.robe.lighter(112));
    shade.setColorAt(1.0, rc.robe.darker(135));
    p.setBrush(shade);
    QPainterPath robe;
    robe.moveTo(cx - 19.0, 48.0);
    robe.lineTo(cx - 19.0, 41.0);
    robe.cubicTo(cx - 19.0, 35.0, cx - 13.0, 32.5, cx - 6.0, 32.0);
    robe.lineTo(cx + 6.0, 32.0);
    robe.cubicTo(cx + 13.0, 32.5, cx + 19.0, 35.0, cx + 19.0, 41.0);
    robe.lineTo(cx + 19.0, 48.0);
    robe.closeSubpath();
    p.drawPath(robe);
    p.setPen(outline);
    p.setBrush(rc.trim);
    p.drawRect(QRectF(cx - 2.6, 34.0, 5.2, 14.0));
    if (rank == 11) { // the knave's striped sleeves
        p.setPen(QPen(rc.trim, 1.2));
        // Gives four stripes on each sleeve, at y = 38, 41, 44 and 47, stopping short of the waist
        // line.
        for (double y = 38.0; y < 48.0; y += 3.0) {
            p.drawLine(QPointF(cx - 18.0, y), QPointF(cx - 9.0, y));
            p.drawLine(QPointF(cx + 9.0, y), QPointF(cx + 18.0, y));
        }
        // The hair that follows relies on the current pen, so the outline has to be put back after
        // the stripes.
        p.setPen(outline);
    }

    // Hair behind the head.
    if (rank == 12) {
        // Painted after the robe and before the head, so long hair falls over the shoulders yet
        // stays behind the face.
        p.setBrush(QColor(232, 182, 64));
        p.drawRoundedRect(QRectF(cx - 8.0, 16.5, 16.0, 17.0), 5.0, 5.0);
    } else if (rank == 11) {
        p.setBrush(QColor(150, 90, 40));
        p.drawEllipse(QPointF(cx, 21.5), 6.6, 6.4);
    } else {
        p.setBrush(QColor(235, 235, 235));
        p.drawEllipse(QPointF(cx, 22.0), 7.0, 6.6);
    }

    // Neck, head and face.
    p.setBrush(skin);
    p.drawRect(QRectF(cx - 2.4, 28.0, 4.8, 4.5));
    p.drawEllipse(QPointF(cx, 23.5), 5.4, 6.3);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(cx - 2.1, 22.6), 0.75, 0.75);
    p.drawEllipse(QPointF(cx + 2.1, 22.6), 0.75, 0.75);
    // The beard covers the place of the mouth, so only the other two figures get a mouth line. Its
    // upper edge dips to y = 26 in the middle, which leaves the eyes at 22.6 free.
    if (rank == 13) { // the king's white beard
        p.setPen(outline);
        p.setBrush(QColor(240, 240, 240));
        QPainterPath beard;
        beard.moveTo(cx - 5.3, 24.5);
        beard.quadTo(cx - 4.0, 33.5, cx, 34.5);
        beard.quadTo(cx + 4.0, 33.5, cx + 5.3, 24.5);
        beard.quadTo(cx, 27.5, cx - 5.3, 24.5);
        beard.closeSubpath();
        p.drawPath(beard);
    } else {
        p.setPen(QPen(QColor(200, 40, 50), 0.8));
        p.drawLine(QPointF(cx - 1.4, 26.6), QPointF(cx + 1.4, 26.6));
    }

    // Collar.
    p.setPen(outline);
    // Comes after the beard, whose tip at 34.5 disappears under the ermine, which spans 30.8 to
    // 36.4.
    if (rank == 13) { // ermine
        p.setBrush(QColor(255, 255, 255));
        p.drawEllipse(QPointF(cx, 33.6), 10.5, 2.8);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        for (int i = -2; i <= 2; ++i)
            p.drawEllipse(QPointF(cx + i * 4.0, 33.6), 0.6, 0.6);
    } else if (rank == 12) { // necklace
        p.setBrush(gold);
        // Seven beads. The squared term moves them down towards the shoulders, from y = 33 in the
        // middle to 35.25 at either end.
        for (int i = -3; i <= 3; ++i)
            p.drawEllipse(QPointF(cx + i * 2.2, 33.0 + 0.25 * i * i), 0.9, 0.9);
    } else { // white falling collar
        p.setBrush(QColor(255, 255, 255));
        QPainterPath collar;
        collar.moveTo(cx - 7.0, 32.2);
        collar.lineTo(cx + 7.0, 32.2);
        collar.lineTo(cx, 37.0);
        collar.closeSubpath();
        p.drawPath(collar);
    }

    // Headgear.
    p.setPen(outline);
    if (rank == 13) {
        p.setBrush(gold);
        QPainterPath crown;
        crown.moveTo(cx - 6.3, 18.8);
        crown.lineTo(cx - 7.0, 12.6);
        crown.lineTo(cx - 3.5, 15.6);
        crown.lineTo(cx, 12.0);
        crown.lineTo(cx + 3.5, 15.6);
        crown.lineTo(cx + 7.0, 12.6);
        crown.lineTo(cx + 6.3, 18.8);
        crown.closeSubpath();
        p.drawPath(crown);
        p.setBrush(QColor(200, 20, 40));
        p.drawEllipse(QPointF(cx, 16.9), 1.1, 1.1);
    } else if (rank == 12) {
        p.setBrush(gold);
        p.drawRect(QRectF(cx - 5.6, 16.0, 11.2, 2.6));
        // The middle ball stands 0.8 higher than its neighbours, at 14.4 against 15.2.
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(QPointF(cx + i * 4.0, 14.4 + std::abs(i) * 0.8), 1.3, 1.3);
    } else {
        p.setBrush(rc.trim);
        p.drawEllipse(QPointF(cx, 17.8), 7.6, 2.6);
        p.setBrush(rc.robe);
        p.drawEllipse(QPointF(cx + 0.8, 16.0), 5.4, 3.2);
        p.setPen(QPen(QColor(250, 250, 250), 1.3, Qt::SolidLine, Qt::RoundCap));
        QPainterPath feather;
        feather.moveTo(cx + 4.0, 15.5);
        feather.quadTo(cx + 8.0, 11.0, cx + 11.5, 12.5);
        // The feather is an open curve; with the cap's brush still set, drawPath would fill it.
        p.setBrush(Qt::NoBrush);
        p.drawPath(feather);
    }

    // The suit in the panel's corner.
    drawPip(p, suit, QPointF(cx - 15.0, 17.0), 7.0, false, suitCol);
}

void drawCourt(QPainter& p, int suit, int rank)
{
    const QColor suitCol = suitColor(suit);
    // Centred exactly on (35.5, 48), so the half turn below maps the panel onto itself.
    const QRectF panel(14.5, 11.5, 42.0, 73.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 246, 226));
    p.drawRect(panel);

    p.save();
    // Keeps whatever a half draws past the panel off the white margin where the indices go. The
    // clip ends with the restore.
    p.setClipRect(panel);
    drawCourtHalf(p, suit, rank);
    // With the turn that follows, a point (x, y) lands on (71 - x, 96 - y). The robe's edge at y =
    // 48 stays there, so the two halves meet, and the sword's tip goes from 14 to 82.
    p.translate(2 * kCx, 2 * kCy);
    p.rotate(180);
    drawCourtHalf(p, suit, rank);
    p.restore();

    // Drawn last and outside the clip: the line hides the seam between the halves, and the frame's
    // pen straddles the panel's edge, so clipping would cut away its outer half.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(suitCol, 0.9));
    p.drawLine(QPointF(panel.left(), kCy), QPointF(panel.right(), kCy));
    p.drawRect(panel);
}

QImage makeFace(const CardSize& cs, int suit, int rank)
{
    QImage img(cs.width, cs.height, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor color = suitColor(suit);

    p.save();
    // From here until the restore, drawing is in normal-card units. The two factors differ
    // slightly, about 1.254 and 1.25 on the large card.
    p.scale(cs.width / 71.0, cs.height / 96.0);
    if (rank == 1)
        drawAce(p, suit, color);
    else if (rank <= 10)
        drawPips(p, suit, rank, color);
    else
        drawCourt(p, suit, rank);
    // The scaling must be gone before the indices are drawn, since those are placed in pixels.
    p.restore();

    bothCorners(p, cs, [&] { drawIndex(p, cs, QLatin1String(rankText(rank)), suit, color); });
    // Detaches the painter while the image is still here, so it is not active on the image when
    // that is returned.
    p.end();
    return img;
}

// The blank face: a jester's head with a three-pointed cap.
QImage makeJoker(const CardSize& cs)
{
    QImage img(cs.width, cs.height, QImage::Format_RGB32);
    img.fill(qRgb(255, 255, 255));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor ink(30, 20, 10);
    const QPen outline(ink, 0.7);

    p.save();
    p.scale(cs.width / 71.0, cs.height / 96.0);
    const double cx = kCx;
    // Cap: three floppy points with bells.
    const QColor capColors[3] = {QColor(200, 30, 40), QColor(30, 140, 60), QColor(40, 70, 180)};
    const QPointF tips[3] = {QPointF(cx - 19.0, 30.0), QPointF(cx, 12.0), QPointF(cx + 19.0, 30.0)};
    // Each lobe has a base 12 units wide, set 3 units right of the last one, so they overlap and a
    // later colour lies on top. The tips are drawn afterwards to keep the bells in front.
    for (int i = 0; i < 3; ++i) {
        QPainterPath lobe;
        lobe.moveTo(cx - 9.0 + i * 3.0, 40.0);
        lobe.quadTo((cx - 9.0 + i * 3.0 + tips[i].x()) / 2.0 - 2.0, tips[i].y() + 6.0, tips[i].x(), tips[i].y());
        lobe.quadTo((cx + 3.0 + i * 3.0 + tips[i].x()) / 2.0 + 2.0, tips[i].y() + 10.0, cx + 3.0 + i * 3.0, 40.0);
        lobe.closeSubpath();
        p.setPen(outline);
        p.setBrush(capColors[i]);
        p.drawPath(lobe);
    }
    p.setBrush(QColor(240, 196, 40));
    for (const QPointF& t : tips)
        p.drawEllipse(t, 2.4, 2.4);
    // Cap band.
    p.setBrush(QColor(240, 196, 40));
    // Reaches from 37.5 to 42 and so hides the lobes' bases at y = 40.
    p.drawRoundedRect(QRectF(cx - 11.0, 37.5, 22.0, 4.5), 2.0, 2.0);
    // Face.
    p.setBrush(QColor(250, 222, 190));
    p.drawEllipse(QPointF(cx, 50.0), 9.0, 9.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(cx - 3.4, 47.5), 1.0, 1.3);
    p.drawEllipse(QPointF(cx + 3.4, 47.5), 1.0, 1.3);
    p.setBrush(QColor(220, 30, 40));
    p.drawEllipse(QPointF(cx, 51.0), 1.7, 1.7);
    p.setPen(QPen(ink, 0.9, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. From 200 over
    // 140 degrees the arc passes through the lowest point, which makes a smile.
    p.drawArc(QRectF(cx - 5.0, 49.0, 10.0, 6.5), 200 * 16, 140 * 16);
    // Ruff collar in alternating colours.
    p.setPen(outline);
    // Six triangles 5 units wide run from 20.5 to 50.5, centred under the face, and go through the
    // cap's three colours twice.
    for (int i = 0; i < 6; ++i) {
        QPainterPath tri;
        const double x0 = cx - 15.0 + i * 5.0;
        tri.moveTo(x0, 58.5);
        tri.lineTo(x0 + 5.0, 58.5);
        tri.lineTo(x0 + 2.5, 65.5);
        tri.closeSubpath();
        p.setBrush(capColors[i % 3]);
        p.drawPath(tri);
    }
    // Name under the figure.
    p.setFont(cardFont(FontKind::SansBold, 10));
    p.setPen(QColor(200, 30, 40));
    p.drawText(QRectF(0, 68.0, 71.0, 14.0), Qt::AlignCenter, QStringLiteral("JOKER"));
    p.restore();

    // Stars in the corners where a rank would be.
    bothCorners(p, cs, [&] {
        // This save and restore pair meets bothCorners' need for an unchanged transform after the
        // first call.
        p.save();
        p.translate(cs.indexCenterX, cs.indexTop + cs.indexFontPx * 0.5);
        p.fillPath(starPath(QPointF(0, 0), cs.indexFontPx * 0.55, cs.indexFontPx * 0.22), QColor(200, 30, 40));
        // Moves on from the large star to indexPipY. On the normal card the first star is at 3 +
        // 6.5 = 9.5 and this adds 12.5, giving 22, where a face has its small pip.
        p.translate(0, cs.indexPipY - cs.indexTop - cs.indexFontPx * 0.5);
        p.fillPath(starPath(QPointF(0, 0), cs.indexPip * 0.5, cs.indexPip * 0.2), QColor(30, 30, 30));
        p.restore();
    });
    p.end();
    return img;
}

} // namespace

// Needs loadFonts to have succeeded, as the indices and the joker's name use cardFont. Produces 53
// images for each size. Results of addCardImage are not tested here because Output counts failures
// itself, so one bad file does not stop the others.
void generateFaces(Output& out)
{
    for (const CardSize& cs : cardSizes()) {
        // One outline serves every image of this size, so the depth search runs once per size.
        const CardShape shape(cs.width, cs.height, cs.radius);
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 13; ++rank) {
                QImage face = makeFace(cs, suit, rank);
                // Has to follow the drawing, because it overwrites the corners with white and lays
                // the outline over whatever reached the edge.
                finishCardImage(face, shape);
                // Numbers run suit by suit from 1 to 52: the queen of hearts, suit 3 and rank 12,
                // is 2 * 13 + 12 = 38. The same number names the face in the program and in the
                // bundle.
                const int entry = (suit - 1) * 13 + rank;
                addCardImage(out, cs, QString::number(entry), entry, face);
            }
        QImage joker = makeJoker(cs);
        finishCardImage(joker, shape);
        // The blank face is entry 87 in the program and number 53 in a card-set bundle.
        addCardImage(out, cs, QStringLiteral("87"), 53, joker);
    }
}

} // namespace resgen
