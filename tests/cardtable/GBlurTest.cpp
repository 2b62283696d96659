#include "cardtable/GBlur2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

using namespace orv;

TEST(GBlur, KernelIsCutWhereTheTailCannotChangeAByte)
{
    // Radius 1 keeps -2..2: the weight beyond 2 (about 0.009 with +-3) is just above
    // 1/510, what lies beyond 3 alone is below it.
    const struct {
        double radius;
        int size;
    } cases[] = {{0.5, 1}, {1.0, 2}, {2.0, 5}, {3.0, 8}, {5.0, 14}};
    for (const auto& c : cases) {
        TKernel k;
        MakeGaussianKernel(k, c.radius);
        EXPECT_EQ(k.Size, c.size) << "radius " << c.radius;
        float sum = 0;
        for (int j = -k.Size; j <= k.Size; ++j) {
            sum += k.weight(j);
            EXPECT_FLOAT_EQ(k.weight(j), k.weight(-j));
            if (j > 0) {
                EXPECT_LT(k.weight(j), k.weight(j - 1));
            }
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
        EXPECT_EQ(k.weight(k.Size + 1), 0.0f);
    }
}

TEST(GBlur, NonPositiveRadiusLeavesPicturesAlone)
{
    TKernel k;
    MakeGaussianKernel(k, 0.0);
    EXPECT_EQ(k.Size, 0);
    EXPECT_EQ(k.weight(0), 1.0f);
    QImage img(5, 5, QImage::Format_RGB32);
    img.fill(Qt::black);
    img.setPixel(2, 2, qRgb(200, 100, 50));
    const QImage before = img;
    GaussianBlur(img, -1.0);
    EXPECT_EQ(img, before);
}

TEST(GBlur, LineSpreadsAPointByTheKernelAndClampsAtTheEnds)
{
    TKernel k;
    MakeGaussianKernel(k, 1.0);
    std::vector<QRgb> line(9, qRgb(0, 0, 0));
    line[4] = qRgb(255, 0, 100);
    line[8] = qRgb(0, 200, 0); // at the end: the clamped edge repeats it
    std::vector<QRgb> buffer(line.size());
    BlurLine(line.data(), static_cast<int>(line.size()), k, buffer.data());
    for (int i = 2; i <= 6; ++i) {
        EXPECT_EQ(qRed(line[i]), static_cast<int>(std::nearbyint(255 * k.weight(i - 4)))) << i;
        EXPECT_EQ(qBlue(line[i]), static_cast<int>(std::nearbyint(100 * k.weight(i - 4)))) << i;
    }
    EXPECT_EQ(qRed(line[1]), 0);
    EXPECT_EQ(qRed(line[7]), 0);
    // Pixel 8 sees itself at offsets 0, +1, +2 (clamped): three weights of green.
    const float own = k.weight(0) + k.weight(1) + k.weight(2);
    EXPECT_EQ(qGreen(line[8]), static_cast<int>(std::nearbyint(200 * own)));
}

TEST(GBlur, BlurIsSeparableAndKeepsFlatAreas)
{
    QImage img(21, 15, QImage::Format_ARGB32);
    img.fill(QColor(90, 90, 90));
    img.setPixel(10, 7, qRgb(255, 255, 255));
    GaussianBlur(img, 1.0);
    EXPECT_EQ(img.format(), QImage::Format_RGB32);
    // Far from the bright point the grey is untouched.
    EXPECT_EQ(img.pixel(0, 0), qRgb(90, 90, 90));
    EXPECT_EQ(img.pixel(20, 14), qRgb(90, 90, 90));
    // The spread is the same along rows and columns and falls off from the centre.
    EXPECT_EQ(img.pixel(11, 7), img.pixel(10, 8));
    EXPECT_EQ(img.pixel(9, 7), img.pixel(10, 6));
    EXPECT_GT(qRed(img.pixel(10, 7)), qRed(img.pixel(11, 7)));
    EXPECT_GT(qRed(img.pixel(11, 7)), qRed(img.pixel(12, 7)));
    EXPECT_GT(qRed(img.pixel(12, 7)), 90);
    EXPECT_EQ(qRed(img.pixel(13, 7)), 90);
}
