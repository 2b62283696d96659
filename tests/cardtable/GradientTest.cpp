#include "cardtable/Gradient.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <vector>

using namespace orv;

namespace {

const QColor kFrom(200, 40, 10);
const QColor kTo(0, 0, 255);

QImage paint(QSize size, int direction, int bands, const QColor& from = kFrom, const QColor& to = kTo)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    GradientFillRect(p, QRect(QPoint(0, 0), size), from, to, direction, bands);
    return img;
}

// The colours along the gradient (down a column or along a row).
std::vector<QRgb> profile(const QImage& img, bool alongX)
{
    std::vector<QRgb> out;
    const int n = alongX ? img.width() : img.height();
    for (int i = 0; i < n; ++i)
        out.push_back(alongX ? img.pixel(i, img.height() - 1) : img.pixel(img.width() - 1, i));
    return out;
}

// Runs of equal colour: (length, colour).
std::vector<std::pair<int, QRgb>> runs(const std::vector<QRgb>& p)
{
    std::vector<std::pair<int, QRgb>> out;
    for (QRgb c : p) {
        if (!out.empty() && out.back().second == c)
            ++out.back().first;
        else
            out.push_back({1, c});
    }
    return out;
}

} // namespace

TEST(Gradient, MoreBandsThanPixelsGivesOneBandPerPixel)
{
    const QImage img = paint(QSize(7, 100), 0, 160);
    const auto r = runs(profile(img, false));
    ASSERT_EQ(r.size(), 100u);
    for (const auto& run : r)
        EXPECT_EQ(run.first, 1);
    EXPECT_EQ(r.front().second, kFrom.rgb());
    EXPECT_EQ(r.back().second, kTo.rgb());
    // Band i: start + MulDiv(i, end - start, n - 1), rounded half away from zero.
    EXPECT_EQ(img.pixel(0, 1), qRgb(198, 40, 12)); // 200 - 2.02, 40 - 0.40, 10 + 2.47
    EXPECT_EQ(img.pixel(0, 50), qRgb(99, 20, 134)); // 200 - 101.01, 40 - 20.2, 10 + 126.26
    // Every row is one colour across the whole width.
    for (int y = 0; y < 100; ++y)
        EXPECT_EQ(img.pixel(0, y), img.pixel(6, y));
}

TEST(Gradient, LeftoverPixelsTakeTheEndColour)
{
    const QImage img = paint(QSize(3, 500), 0, 160);
    const auto p = profile(img, false);
    // 160 bands of 3 pixels, then 20 pixels of the end colour, which the last band
    // already has: the last run is 3 + 20 long.
    const auto r = runs(p);
    ASSERT_EQ(r.size(), 160u);
    for (std::size_t i = 0; i + 1 < r.size(); ++i)
        EXPECT_EQ(r[i].first, 3) << i;
    EXPECT_EQ(r.back().first, 23);
    for (int y = 480; y < 500; ++y)
        EXPECT_EQ(p[static_cast<std::size_t>(y)], kTo.rgb());
    EXPECT_NE(p[476], kTo.rgb());
}

TEST(Gradient, DirectionsAndSingleBand)
{
    // 1 is 0 with the colours exchanged; 2 and 3 run across.
    EXPECT_EQ(paint(QSize(5, 60), 1, 20), paint(QSize(5, 60), 0, 20, kTo, kFrom));
    EXPECT_EQ(paint(QSize(60, 5), 3, 20), paint(QSize(60, 5), 2, 20, kTo, kFrom));
    const QImage across = paint(QSize(60, 5), 2, 20);
    EXPECT_EQ(profile(across, true), profile(paint(QSize(5, 60), 0, 20), false));
    EXPECT_EQ(across.pixel(0, 0), kFrom.rgb());
    EXPECT_EQ(across.pixel(59, 0), kTo.rgb());

    const QImage one = paint(QSize(30, 40), 0, 1);
    for (int y = 0; y < 40; ++y)
        EXPECT_EQ(one.pixel(15, y), kFrom.rgb());
    const QImage oneSwapped = paint(QSize(30, 40), 3, 1);
    EXPECT_EQ(oneSwapped.pixel(29, 39), kTo.rgb());
    // Zero bands count as one.
    EXPECT_EQ(paint(QSize(30, 40), 0, 0), one);
}

TEST(Gradient, EmptyRectDrawsNothingAndColoursLoseTheirAlpha)
{
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    {
        QPainter p(&img);
        GradientFillRect(p, QRect(2, 2, 0, 5), kFrom, kTo, 0, 160);
    }
    EXPECT_EQ(img.pixel(2, 2), QColor(Qt::magenta).rgb());
    const QImage half = paint(QSize(4, 4), 0, 1, QColor(10, 20, 30, 0), kTo);
    EXPECT_EQ(half.pixel(1, 1), qRgb(10, 20, 30));
}

TEST(Gradient, ColourAtAnOffsetMatchesThePaintedGradient)
{
    for (int direction = 0; direction < 4; ++direction) {
        const bool across = direction >= 2;
        const QSize size = across ? QSize(500, 2) : QSize(2, 500);
        const auto p = profile(paint(size, direction, 160), across);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(GradientColorAt(i, 500, kFrom, kTo, direction, 160).rgb(), p[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(GradientColorAt(-5, 500, kFrom, kTo, direction, 160).rgb(), p.front());
        EXPECT_EQ(GradientColorAt(900, 500, kFrom, kTo, direction, 160).rgb(), p.back());
    }
}

TEST(Gradient, CardBackgroundMatchesTheBoardAnywhereInItsFrame)
{
    // The board's gradient spans a tall layout; a card lying low in it (and one reaching
    // past its end) must get exactly the board's pixels, without any strip copy.
    const QRect frame(0, 0, 40, 700);
    QImage board(frame.size(), QImage::Format_RGB32);
    {
        QPainter p(&board);
        GradientFillRect(p, frame, kFrom, kTo, 0, 160);
    }
    for (const QRect card : {QRect(5, 613, 20, 71), QRect(3, 0, 10, 9), QRect(0, 250, 40, 13)}) {
        QImage img(card.size(), QImage::Format_RGB32);
        {
            QPainter p(&img);
            p.translate(-card.topLeft());
            GradientFillRectInFrame(p, card, frame, kFrom, kTo, 0, 160);
        }
        EXPECT_EQ(img, board.copy(card)) << card.y();
    }
    // Past the frame the end colours continue.
    QImage below(4, 30, QImage::Format_RGB32);
    {
        QPainter p(&below);
        p.translate(0, -690);
        GradientFillRectInFrame(p, QRect(0, 690, 4, 30), frame, kFrom, kTo, 0, 160);
    }
    EXPECT_EQ(below.pixel(0, 0), board.pixel(0, 690));
    EXPECT_EQ(below.pixel(0, 29), kTo.rgb());
    // And with the columns running across, in a frame that is not at the origin.
    const QRect wide(100, 0, 300, 4);
    QImage strip(wide.size(), QImage::Format_RGB32);
    {
        QPainter p(&strip);
        GradientFillRect(p, QRect(QPoint(0, 0), wide.size()), kFrom, kTo, 3, 160);
    }
    QImage part(50, 4, QImage::Format_RGB32);
    {
        QPainter p(&part);
        p.translate(-220, 0);
        GradientFillRectInFrame(p, QRect(220, 0, 50, 4), wide, kFrom, kTo, 3, 160);
    }
    EXPECT_EQ(part, strip.copy(120, 0, 50, 4));
}
