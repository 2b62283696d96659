/*
 * Turns the card shape into byte tables of shadow strength, one for a single card and one for each
 * of the two stacked shapes. The shape is drawn black on white, recoloured to grey, optionally
 * blurred, then stored as 255 minus the red channel. EnsureShadowTables builds all three from the
 * current engine context when they are marked pending, and clears the mark.
 */
#include "cardtable/ShadowTables.h"

#include "cardtable/EngineContext.h"
#include "cardtable/GBlur2.h"

#include <QPainter>

#include <algorithm>

namespace orv {

namespace {

constexpr QRgb kShadowGrey = 0xFF5A5A5Au; // (90, 90, 90): darkens by 255 - 90 = 165

// The ranges are half open and clipped to the image, so a rectangle that lies outside it or is
// empty writes nothing.
void fillBlack(QImage& img, int x0, int y0, int x1, int y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img.width());
    y1 = std::min(y1, img.height());
    for (int y = y0; y < y1; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = x0; x < x1; ++x)
            line[x] = 0xFF000000u;
    }
}

ShadowTableData buildFor(ShadowShape shape)
{
    const EngineContext& ctx = EngineContext::current();
    return ComputeShadowTable(ctx.CardImages[70], ctx.CardWidth, ctx.CardHeight, shape,
                              ctx.ActiveShadowStyle == 0);
}

} // namespace

ShadowTableData ComputeShadowTable(const QImage& inverseShape, int cardWidth, int cardHeight,
                                   ShadowShape shape, bool blur)
{
    ShadowTableData table;
    if (cardWidth <= 0 || cardHeight <= 0)
        return table;
    const int m = kShadowTableMargin;
    const int w = cardWidth + 2 * m;
    const int h = cardHeight + 2 * m;

    // The card shape in black inside a white margin.
    QImage sprite(w, h, QImage::Format_RGB32);
    // Without a shape image the sprite stays white here, so a single card's table comes out all
    // zeros.
    sprite.fill(Qt::white);
    if (!inverseShape.isNull()) {
        QPainter p(&sprite);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(m, m, inverseShape.convertToFormat(QImage::Format_RGB32), 0, 0, cardWidth, cardHeight);
    }
    // Where the next card of a spread group covers this one, the shadow runs on under
    // it: that half is shaded fully, without the rounded corners.
    if (shape == ShadowShape::VStack)
        fillBlack(sprite, m, 0, cardWidth + m, h / 2);
    else if (shape == ShadowShape::HStack)
        fillBlack(sprite, 0, m, w / 2, cardHeight + m);

    // Must run before the blur, which would mix edge pixels so that they are no longer exactly 0.
    // Only red 0 is recoloured; white stays white and gives no shadow.
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(sprite.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (qRed(line[x]) == 0)
                line[x] = kShadowGrey;
    }
    if (blur)
        GaussianBlur(sprite, 1.0);

    table.width = w;
    table.height = h;
    // Bytes run down each column in turn: with h = 100, pixel (2, 5) is at 2 * 100 + 5 = 205.
    table.stride = h;
    table.bytes.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sprite.constScanLine(y));
        for (int x = 0; x < w; ++x)
            table.bytes[static_cast<std::size_t>(x) * static_cast<std::size_t>(h) + static_cast<std::size_t>(y)] =
                static_cast<std::uint8_t>(255 - qRed(line[x]));
    }
    return table;
}

void BuildShadowTable()
{
    EngineContext::current().ShadowTable = buildFor(ShadowShape::Single);
}

void BuildVStackShadowTable()
{
    EngineContext::current().VStackShadowTable = buildFor(ShadowShape::VStack);
}

void BuildHStackShadowTable()
{
    EngineContext::current().HStackShadowTable = buildFor(ShadowShape::HStack);
}

void EnsureShadowTables()
{
    EngineContext& ctx = EngineContext::current();
    // Only this function tests the flag; the three build functions rebuild their table whenever
    // they are called.
    if (!ctx.ShadowTablesPending)
        return;
    ctx.ShadowTablesPending = false;
    BuildShadowTable();
    BuildVStackShadowTable();
    BuildHStackShadowTable();
}

} // namespace orv
