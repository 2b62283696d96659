/*
 * Checks the pixel routines: combining a source with a destination, filling a rectangle,
 * stretching smoothly and reporting the display's colour depth. The images are tiny with known
 * pixels, so that the expected values can be worked out by hand. An operation clipped away
 * entirely still counts as success; false is expected for images of the wrong format.
 */
#include <gtest/gtest.h>

#include "platform/RasterOps.h"

using namespace orv;

namespace {
// The fill is needed because a new QImage of a given size holds uninitialised pixels.
QImage filled(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}
} // namespace

TEST(RasterOps, CombinesPixelsByOperation)
{
    // Worked per channel, red to blue: And gives 0F & 33 = 03, 0F & 55 = 05, 33 & F0 = 30; Xor
    // gives 3C, 5A, C3. A plain Xor of the top bytes would give 00.
    const QRgb d = 0xFF0F0F33, s = 0xFF3355F0;
    const struct { RasterOp op; QRgb expected; } cases[] = {
        {RasterOp::Copy, s},
        {RasterOp::And, 0xFF030530},
        {RasterOp::Or, 0xFF3F5FF3},
        {RasterOp::Xor, 0xFF3C5AC3}, // the unused byte of RGB32 stays 0xFF
    };
    for (const auto& c : cases) {
        QImage dst = filled(4, 4, d);
        ASSERT_TRUE(blit(dst, QPoint(1, 1), filled(2, 2, s), RasterOp(c.op)));
        EXPECT_EQ(dst.pixel(1, 1), c.expected) << int(c.op);
        EXPECT_EQ(dst.pixel(2, 2), c.expected) << int(c.op);
        EXPECT_EQ(dst.pixel(0, 0), d) << "outside the target";
        EXPECT_EQ(dst.pixel(3, 3), d) << "outside the target";
    }
}

TEST(RasterOps, ClipsSourceAndDestination)
{
    QImage src(4, 4, QImage::Format_RGB32);
    // Each source pixel carries its own position, red for x and green for y, so a wrong offset
    // shows in the colour.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.setPixel(x, y, qRgb(x * 10, y * 10, 0));
    QImage dst = filled(3, 3, qRgb(1, 1, 1));
    // Source rect hanging off the source's top-left, destination off the dest's right.
    ASSERT_TRUE(blit(dst, QPoint(1, 0), src, QRect(-1, -1, 4, 4), RasterOp::Copy));
    // Source (0,0) lands at dst (1 + 1, 0 + 1).
    EXPECT_EQ(dst.pixel(2, 1), qRgb(0, 0, 0));
    EXPECT_EQ(dst.pixel(2, 2), qRgb(0, 10, 0));
    // These two would take source column -1 and row -1, which do not exist, so they keep the old
    // colour.
    EXPECT_EQ(dst.pixel(1, 1), qRgb(1, 1, 1));
    EXPECT_EQ(dst.pixel(2, 0), qRgb(1, 1, 1));
    // Entirely outside: nothing happens, nothing breaks.
    EXPECT_TRUE(blit(dst, QPoint(50, 50), src, RasterOp::Copy));
    EXPECT_TRUE(blit(dst, QPoint(-10, 0), src, RasterOp::Copy));
}

TEST(RasterOps, OverlappingCopyWithinOneImageReadsOldPixels)
{
    QImage img(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        img.setPixel(x, 0, qRgb(x, 0, 0));
    // Copying left to right in place would spread pixel 0 over the whole row; the row has to
    // become 0, 0, 1, 2.
    ASSERT_TRUE(blit(img, QPoint(1, 0), img, QRect(0, 0, 3, 1), RasterOp::Copy));
    for (int x = 1; x < 4; ++x)
        EXPECT_EQ(qRed(img.pixel(x, 0)), x - 1);
}

// The format is checked on the source of a blit and on the target of a fill.
TEST(RasterOps, RefusesImagesThatAreNot32Bit)
{
    QImage dst = filled(2, 2, 0xFF000000);
    QImage mono(2, 2, QImage::Format_Mono);
    EXPECT_FALSE(blit(dst, QPoint(), mono, RasterOp::And));
    EXPECT_FALSE(fillRect(mono, QRect(0, 0, 1, 1), 0xFFFFFFFF));
}

TEST(RasterOps, FillRectIsClipped)
{
    QImage dst = filled(3, 3, qRgb(0, 0, 0));
    ASSERT_TRUE(fillRect(dst, QRect(1, 1, 10, 10), qRgb(9, 9, 9)));
    EXPECT_EQ(dst.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(dst.pixel(2, 2), qRgb(9, 9, 9));
}

TEST(RasterOps, SmoothStretchAveragesWhenShrinking)
{
    // A one-pixel checkerboard halved becomes an even grey, not black or white.
    QImage checker(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage half = stretchSmooth(checker, QSize(4, 4));
    ASSERT_EQ(half.size(), QSize(4, 4));
    EXPECT_EQ(half.format(), QImage::Format_RGB32);
    // Each 2 x 2 block holds two black and two white pixels, 127.5 on average; picking single
    // pixels would give 0 or 255. The margin leaves room for the filter's weights.
    EXPECT_NEAR(qRed(half.pixel(1, 1)), 128, 20);
    EXPECT_EQ(stretchSmooth(checker, QSize(10, 3)).size(), QSize(10, 3));
    EXPECT_TRUE(stretchSmooth(checker, QSize(0, 3)).isNull());
    EXPECT_TRUE(stretchSmooth(QImage(), QSize(3, 3)).isNull());
}

TEST(RasterOps, DisplayDepthCanBeSetForTests)
{
    setDisplayColorDepth(8);
    EXPECT_EQ(displayColorDepth(), 8);
    // Zero takes the set depth away again, which also keeps the 8 from reaching later tests in the
    // same process.
    setDisplayColorDepth(0);
    EXPECT_GE(displayColorDepth(), 16);
}
