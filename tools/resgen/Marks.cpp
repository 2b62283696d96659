// Auxiliary card-sized images: the empty-pile marks (OR/AND pairs), the card-shape
// masks and the custom-back frames, plus the 8 x 8 checkerboard pattern.
//
// These are combined with the board and the card pictures bit by bit, so they are
// drawn without anti-aliasing: every pixel is either part of the mark or not.
// A mark is drawn by ORing its OR image (white on the mark, black elsewhere) and
// then ANDing its AND image (the mark's colour on the mark, white elsewhere), which
// leaves exactly the mark's colour on the mark and the board untouched elsewhere.
#include "ResGen.h"

#include <QPainter>

#include <functional>

namespace resgen {
namespace {

using Coverage = std::vector<bool>;

// Pixels covered by a shape drawn without anti-aliasing, kept inside the card.
Coverage cover(const CardSize& cs, const CardShape& shape, const std::function<void(QPainter&)>& draw)
{
    QImage img(cs.width, cs.height, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255));
        draw(p);
    }
    Coverage c(size_t(cs.width) * cs.height, false);
    for (int y = 0; y < cs.height; ++y)
        for (int x = 0; x < cs.width; ++x)
            c[size_t(y) * cs.width + x] = shape.inside(x, y) && qRed(img.pixel(x, y)) > 127;
    return c;
}

Coverage coverBand(const CardSize& cs, const CardShape& shape, int depth)
{
    Coverage c(size_t(cs.width) * cs.height, false);
    for (int y = 0; y < cs.height; ++y)
        for (int x = 0; x < cs.width; ++x)
            c[size_t(y) * cs.width + x] = shape.withinBand(x, y, depth);
    return c;
}

QImage twoColour(const CardSize& cs, const std::function<QRgb(int, int)>& pick)
{
    QImage img(cs.width, cs.height, QImage::Format_RGB32);
    for (int y = 0; y < cs.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < cs.width; ++x)
            line[x] = pick(x, y);
    }
    return img;
}

QImage orImage(const CardSize& cs, const Coverage& c)
{
    return twoColour(cs, [&](int x, int y) { return c[size_t(y) * cs.width + x] ? qRgb(255, 255, 255) : qRgb(0, 0, 0); });
}

QImage andImage(const CardSize& cs, const Coverage& c, QRgb colour)
{
    return twoColour(cs, [&](int x, int y) { return c[size_t(y) * cs.width + x] ? colour : qRgb(255, 255, 255); });
}

QImage monoOrImage(const CardSize& cs, const Coverage& c)
{
    QImage img(cs.width, cs.height, QImage::Format_Mono);
    img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    img.fill(0);
    for (int y = 0; y < cs.height; ++y)
        for (int x = 0; x < cs.width; ++x)
            if (c[size_t(y) * cs.width + x])
                img.setPixel(x, y, 1);
    return img;
}

} // namespace

void generateMarks(Output& out)
{
    const QRgb red = qRgb(224, 0, 0);
    const QRgb green = qRgb(0, 192, 0);
    const QRgb plainLine = qRgb(176, 176, 176);
    const QRgb foundationLine = qRgb(255, 255, 255);

    for (const CardSize& cs : cardSizes()) {
        const CardShape shape(cs.width, cs.height, cs.radius);
        const double w = cs.width, h = cs.height;
        const QPointF ctr(w / 2.0, h / 2.0);
        auto add = [&](int id, const QImage& img) { addCardImage(out, cs, QString::number(id), id, img); };

        // No redeal left: a red cross.
        const Coverage cross = cover(cs, shape, [&](QPainter& p) {
            const double arm = 0.27 * w;
            p.setPen(QPen(QColor(255, 255, 255), 0.13 * w, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(ctr.x() - arm, ctr.y() - arm), QPointF(ctr.x() + arm, ctr.y() + arm));
            p.drawLine(QPointF(ctr.x() + arm, ctr.y() - arm), QPointF(ctr.x() - arm, ctr.y() + arm));
        });
        add(67, andImage(cs, cross, red));
        add(74, monoOrImage(cs, cross));

        // Redeal possible: a green ring.
        const Coverage ring = cover(cs, shape, [&](QPainter& p) {
            QPainterPath annulus;
            const double outer = 0.32 * w, inner = 0.2 * w;
            annulus.addEllipse(ctr, outer, outer);
            annulus.addEllipse(ctr, inner, inner);
            annulus.setFillRule(Qt::OddEvenFill);
            p.drawPath(annulus);
        });
        add(68, andImage(cs, ring, green));
        add(73, orImage(cs, ring));

        // Card shape and its inverse.
        add(69, twoColour(cs, [&](int x, int y) { return shape.inside(x, y) ? qRgb(255, 255, 255) : qRgb(0, 0, 0); }));
        add(70, twoColour(cs, [&](int x, int y) { return shape.inside(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }));

        // Empty foundation: a double-width light outline (the base rank is written inside).
        const Coverage foundation = coverBand(cs, shape, 2);
        add(71, andImage(cs, foundation, foundationLine));
        add(72, orImage(cs, foundation));

        // Plain outline of an empty pile.
        const Coverage plain = coverBand(cs, shape, 1);
        add(75, andImage(cs, plain, plainLine));
        add(76, orImage(cs, plain));

        // Highlighted empty pile: a green arrow pointing down onto a bar.
        const Coverage arrow = cover(cs, shape, [&](QPainter& p) {
            const double shaft = 0.075 * w;
            p.drawRect(QRectF(ctr.x() - shaft, 0.2 * h, 2 * shaft, 0.36 * h));
            QPainterPath head;
            head.moveTo(ctr.x() - 0.25 * w, 0.55 * h);
            head.lineTo(ctr.x() + 0.25 * w, 0.55 * h);
            head.lineTo(ctr.x(), 0.75 * h);
            head.closeSubpath();
            p.drawPath(head);
            p.drawRect(QRectF(ctr.x() - 0.3 * w, 0.79 * h, 0.6 * w, 0.055 * h));
        });
        add(77, andImage(cs, arrow, green));
        add(78, orImage(cs, arrow));

        // Custom back in a white border: black outline, white border line, black inside.
        const int band = backBorder(cs);
        add(79, twoColour(cs, [&](int x, int y) {
                if (!shape.inside(x, y))
                    return qRgb(255, 255, 255);
                if (shape.border(x, y) || !shape.withinBand(x, y, 1 + band))
                    return qRgb(0, 0, 0);
                return qRgb(255, 255, 255);
            }));
        // Custom-back mask: white everywhere but a black outline.
        add(80, twoColour(cs, [&](int x, int y) { return shape.border(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255); }));
    }

    // The one-pixel checkerboard the shadow and overlay images are filled with.
    QImage pattern(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pattern.setPixel(x, y, (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    out.addBmp(true, QStringLiteral("bitmap/10001"), QStringLiteral("normal/bitmap_10001.bmp"), pattern);
}

} // namespace resgen
