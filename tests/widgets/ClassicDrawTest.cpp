/*
 * Checks classic drawing routines by painting into small images and reading single pixels back,
 * along with the rounding integer helper MulDiv. Every image starts out magenta, so a pixel that a
 * routine left alone can be told from one it painted.
 */
#include "platform/ClassicDraw.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace orv;

TEST(ClassicDraw, MulDivRoundsHalfAwayFromZero)
{
    struct Case {
        int a, b, c, expected;
    };
    // Ties move away from zero: 49 * 14 = 686, and 686 / 28 = 24.5 gives 25. A zero divisor and a
    // result too large for int both give -1, which is also a valid quotient, so the value alone
    // does not prove failure.
    const Case cases[] = {
        {32, 10, 100, 3},   // 3.2
        {119, 10, 100, 12}, // 11.9
        {49, 14, 28, 25},   // 24.5
        {-49, 14, 28, -25}, // -24.5
        {49, -14, 28, -25},
        {7, 3, -2, -11},    // -10.5
        {0, 5, 3, 0},
        {5, 3, 0, -1},      // no divisor
        {2000000000, 1000, 4000, 500000000},          // 64-bit intermediate
        {2000000000, 2000000000, 1, -1},               // result out of range
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
}

namespace {

QImage drawn(const std::function<void(QPainter&)>& paint, QSize size = {10, 8})
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    paint(p);
    // Painting is finished before the image is handed back.
    p.end();
    return img;
}

} // namespace

TEST(ClassicDraw, RaisedEdgeRingsAndTheirCorners)
{
    QRect inside;
    const QImage img = drawn([&](QPainter& p) { inside = DrawEdge(p, QRect(0, 0, 10, 8), EDGE_RAISED, BF_RECT | BF_MIDDLE); });
    // Two rings, each one pixel wide, take 2 from every side: 10 - 4 = 6 wide and 8 - 4 = 4 high.
    EXPECT_EQ(inside, QRect(2, 2, 6, 4));
    // Outer ring: light top-left, dark shadow bottom-right, which owns the two odd corners.
    EXPECT_EQ(img.pixelColor(0, 0), cl3DLight());
    EXPECT_EQ(img.pixelColor(9, 0), cl3DDkShadow());
    EXPECT_EQ(img.pixelColor(0, 7), cl3DDkShadow());
    EXPECT_EQ(img.pixelColor(9, 7), cl3DDkShadow());
    // Inner ring: highlight and shadow.
    EXPECT_EQ(img.pixelColor(1, 1), clBtnHighlight());
    // The inner ring spans x 1 to 8 and y 1 to 6, and its odd corners go to the bottom-right
    // colour too.
    EXPECT_EQ(img.pixelColor(8, 1), clBtnShadow());
    EXPECT_EQ(img.pixelColor(1, 6), clBtnShadow());
    EXPECT_EQ(img.pixelColor(5, 4), clBtnFace());

    // Only the chosen sides are drawn, and the rest stays untouched.
    const QImage half = drawn([](QPainter& p) { DrawEdge(p, QRect(0, 0, 10, 8), BDR_SUNKENOUTER, BF_TOPLEFT); });
    // A single outer ring with no middle fill: only column 0 and row 0 change.
    EXPECT_EQ(half.pixelColor(0, 3), clBtnShadow());
    EXPECT_EQ(half.pixelColor(4, 0), clBtnShadow());
    EXPECT_EQ(half.pixelColor(9, 3), QColor(Qt::magenta));
    EXPECT_EQ(half.pixelColor(4, 7), QColor(Qt::magenta));
}

TEST(ClassicDraw, CloseButtonCrossMovesWhenPushed)
{
    auto crossPixels = [](bool pushed) {
        const QImage img = drawn([&](QPainter& p) { DrawCaptionCloseButton(p, QRect(0, 0, 12, 12), pushed); }, {12, 12});
        std::vector<QPoint> dark;
        // Starts at 2 and stops before 10 to keep the button's edge out of the scan, as its pixels
        // could be taken for the cross.
        for (int y = 2; y < 10; ++y)
            for (int x = 2; x < 10; ++x)
                if (img.pixelColor(x, y) == clBtnText())
                    dark.push_back({x, y});
        return dark;
    };
    const auto up = crossPixels(false);
    const auto down = crossPixels(true);
    // Guards against a pass on empty lists; the equal sizes checked next keep down[i] in range.
    ASSERT_GE(up.size(), 8u);
    ASSERT_EQ(up.size(), down.size());
    // Both lists were gathered row by row, and a shift by (1, 1) keeps that order, so equal
    // indexes name the same point of the cross.
    for (size_t i = 0; i < up.size(); ++i)
        EXPECT_EQ(down[i], up[i] + QPoint(1, 1));
    // The cross is symmetric: a pixel on one diagonal has its mirror on the other.
    for (const QPoint& p : up)
        EXPECT_NE(std::find_if(up.begin(), up.end(), [&](const QPoint& q) { return q.y() == p.y() && q.x() != p.x(); }), up.end());
}

TEST(ClassicDraw, FocusRectangleDotsAlternate)
{
    const QImage img = drawn([](QPainter& p) {
        // On black, the dots come out white and the gaps between them stay black.
        p.fillRect(QRect(0, 0, 10, 8), Qt::black);
        DrawFocusRect(p, QRect(1, 1, 8, 6));
    });
    // The first dot falls on the rectangle's own corner, then every second pixel along the edge: x
    // = 1 and 3, not 2.
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(2, 1), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(3, 1), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(4, 4), QColor(Qt::black)) << "the inside is untouched";
}
