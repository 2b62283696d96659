// The application icon, the drop-target cursor, the won-game tile and the texts of
// the built-in card-set bundle.
#include "ResGen.h"

#include <QPainter>

#include <cmath>

namespace resgen {
namespace {

// A white card with an outline, centred at the origin, for the icon.
void iconCard(QPainter& p, double w, double h, int suit, const QString& rank)
{
    const QRectF r(-w / 2, -h / 2, w, h);
    p.setPen(QPen(QColor(40, 40, 40), w / 30.0));
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(r, w / 9, w / 9);
    const QColor c = suitColor(suit);
    p.save();
    p.scale(h * 0.42, h * 0.42);
    p.fillPath(suitPath(suit), c);
    p.restore();
    p.setFont(cardFont(FontKind::CondensedBold, int(std::lround(h * 0.2))));
    p.setPen(c);
    p.drawText(QRectF(r.left() + w * 0.06, r.top() + h * 0.02, w * 0.4, h * 0.24), Qt::AlignLeft | Qt::AlignTop, rank);
}

QImage appIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double h = size * 0.7, w = h * 71.0 / 96.0;
    p.save();
    p.translate(size * 0.36, size * 0.52);
    p.rotate(-16);
    iconCard(p, w, h, 4, QStringLiteral("A"));
    p.restore();
    p.translate(size * 0.64, size * 0.5);
    p.rotate(12);
    iconCard(p, w, h, 3, QStringLiteral("A"));
    return img;
}

// A downward arrow, white with a black edge; its tip is the hot spot.
QImage downArrow(QPoint& hotSpot)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(12.5, 2.5);
    arrow.lineTo(19.5, 2.5);
    arrow.lineTo(19.5, 16.5);
    arrow.lineTo(26.5, 16.5);
    arrow.lineTo(16.0, 29.5);
    arrow.lineTo(5.5, 16.5);
    arrow.lineTo(12.5, 16.5);
    arrow.closeSubpath();
    p.setPen(QPen(QColor(0, 0, 0), 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(255, 255, 255));
    p.drawPath(arrow);
    hotSpot = QPoint(16, 29);
    return img;
}

// The tile behind the won-game box: confetti and stars on deep blue. Every element
// near an edge is drawn again one tile over, so the tile repeats seamlessly.
QImage winTile()
{
    const int n = 96;
    QImage img(n, n, QImage::Format_RGB32);
    img.fill(qRgb(18, 24, 86));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    Rng rng(777);
    const QColor colors[] = {QColor(250, 210, 60), QColor(230, 60, 80), QColor(80, 200, 120),
                             QColor(90, 170, 250), QColor(240, 130, 220), QColor(255, 255, 255)};
    auto wrapped = [&](QPointF at, auto draw) {
        for (int dx : {-n, 0, n})
            for (int dy : {-n, 0, n}) {
                p.save();
                p.translate(at.x() + dx, at.y() + dy);
                draw();
                p.restore();
            }
    };
    for (int i = 0; i < 40; ++i) { // confetti strips
        const QPointF at(rng.unit() * n, rng.unit() * n);
        const double angle = rng.unit() * 180.0;
        const QColor c = colors[rng.next() % 6];
        wrapped(at, [&] {
            p.rotate(angle);
            p.fillRect(QRectF(-3.0, -1.0, 6.0, 2.0), c);
        });
    }
    for (int i = 0; i < 7; ++i) { // stars
        const QPointF at(rng.unit() * n, rng.unit() * n);
        const double r = 4.0 + rng.unit() * 4.0;
        const QColor c = colors[i % 2 == 0 ? 0 : 5];
        wrapped(at, [&] {
            QPainterPath s;
            for (int k = 0; k < 10; ++k) {
                const double a = -M_PI / 2 + k * M_PI / 5;
                const double rr = (k % 2) ? r * 0.4 : r;
                if (k == 0)
                    s.moveTo(rr * std::cos(a), rr * std::sin(a));
                else
                    s.lineTo(rr * std::cos(a), rr * std::sin(a));
            }
            s.closeSubpath();
            p.fillPath(s, c);
        });
    }
    p.end();
    return img;
}

// Bitmap 1500: a yellow note with a folded corner and a pencil across it, on a key
// colour that the program makes see-through (it takes the bottom-left pixel).
QImage commentNote()
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    // The note, its top-right corner folded down.
    QPolygon note;
    note << QPoint(1, 1) << QPoint(10, 1) << QPoint(13, 4) << QPoint(13, 14) << QPoint(1, 14);
    p.setPen(QColor(150, 120, 0));
    p.setBrush(QColor(255, 236, 90));
    p.drawPolygon(note);
    QPolygon fold;
    fold << QPoint(10, 1) << QPoint(10, 4) << QPoint(13, 4);
    p.setBrush(QColor(230, 200, 60));
    p.drawPolygon(fold);
    // Lines of writing.
    p.setPen(QColor(170, 150, 70));
    for (int y : {5, 8, 11})
        p.drawLine(3, y, y == 5 ? 8 : 10, y);
    // The pencil, from the lower left up to the right edge.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(9.5, 9.0);
    p.rotate(-45);
    p.setPen(QPen(QColor(90, 50, 0), 0.8));
    p.setBrush(QColor(230, 120, 20));
    p.drawRect(QRectF(-3.0, -1.6, 8.0, 3.2));
    p.setBrush(QColor(240, 150, 160));
    p.drawRect(QRectF(5.0, -1.6, 1.8, 3.2));
    QPolygonF tip;
    tip << QPointF(-3.0, -1.6) << QPointF(-6.0, 0.0) << QPointF(-3.0, 1.6);
    p.setBrush(QColor(245, 215, 170));
    p.drawPolygon(tip);
    p.setBrush(QColor(40, 40, 40));
    p.setPen(Qt::NoPen);
    QPolygonF lead;
    lead << QPointF(-4.9, -0.6) << QPointF(-6.0, 0.0) << QPointF(-4.9, 0.6);
    p.drawPolygon(lead);
    p.end();
    // Half-covered edge pixels go one way or the other, so no pink fringe is left
    // around the picture once the key colour is taken out.
    QImage out(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb c = img.pixel(x, y);
            out.setPixel(x, y, qAlpha(c) < 128 ? qRgb(255, 0, 255) : qRgb(qRed(c), qGreen(c), qBlue(c)));
        }
    return out;
}

// The "Edit player list" glyph: two figures on a background colour that the dialogs
// take as transparent (their top-left pixel). The old look is drawn without smoothing.
QImage playersGlyph(bool Smooth)
{
    QImage img(16, 16, QImage::Format_RGB32);
    const QColor key = Smooth ? QColor(192, 192, 192) : QColor(255, 0, 255);
    img.fill(key);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, Smooth);
    auto figure = [&p, Smooth](qreal x, QColor c) {
        p.setPen(QPen(Smooth ? c.darker(160) : QColor(0, 0, 0), 1));
        p.setBrush(c);
        p.drawEllipse(QRectF(x + 2, 1, 5, 5));
        p.drawRoundedRect(QRectF(x, 7, 9, 7), Smooth ? 3 : 1, Smooth ? 3 : 1);
    };
    figure(6, Smooth ? QColor(90, 140, 220) : QColor(0, 0, 255));
    figure(1, Smooth ? QColor(230, 160, 60) : QColor(255, 128, 0));
    p.end();
    img.setPixel(0, 0, key.rgb());
    return img;
}

} // namespace

void generateIcons(Output& out)
{
    out.addBmp(true, QStringLiteral("bitmap/MU00"), QStringLiteral("glyphs/bitmap_MU00.bmp"), playersGlyph(false));
    out.addBmp(true, QStringLiteral("bitmap/MU01"), QStringLiteral("glyphs/bitmap_MU01.bmp"), playersGlyph(true));
    out.addPng(true, QStringLiteral("icon/MAINICON"), QStringLiteral("program/icon_MAINICON.png"), appIcon(64));

    QPoint hot;
    const QImage cursor = downArrow(hot);
    out.addPng(true, QStringLiteral("cursor/DOWNARROW"), QStringLiteral("program/cursor_DOWNARROW.png"), cursor);
    out.add(true, QStringLiteral("cursor/DOWNARROW.hotspot"), QStringLiteral("program/cursor_DOWNARROW.hotspot"),
            QStringLiteral("%1 %2").arg(hot.x()).arg(hot.y()).toUtf8());

    out.addBmp(true, QStringLiteral("bitmap/1500"), QStringLiteral("normal/bitmap_1500.bmp"), commentNote());

    out.addBmp(true, QStringLiteral("bitmap/WINBMP"), QStringLiteral("normal/bitmap_WINBMP.bmp"), winTile());
}

void generateThemeIcons(Output& out, const QString& name)
{
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        out.writePng(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(name), appIcon(size));
}

// The texts a card-set bundle carries next to its pictures.
void generateBundleStrings(Output& out)
{
    const struct {
        int id;
        const char* text;
    } strings[] = {
        {6717, "Standard"},
        {6718, "The program's own cards"},
        {6722, "Small and large sizes"},
        {6719, "Drawn by the build"},
        {6721, "24"},
    };
    for (const auto& s : strings)
        out.add(false, QStringLiteral("string/%1").arg(s.id), QStringLiteral("sdeck/string_%1.txt").arg(s.id),
                QByteArray(s.text));
}

} // namespace resgen
