/*
 * Checks how a picture file becomes a card back: stretched to the card size, cut by the outline
 * and the corner shape, with a white border added in style 0. The tests write pictures to a
 * temporary folder and fill an engine context through prepare. They then call LoadCustomBack,
 * whose result lands in the context's CustomBack, or LoadCardBackFile, which hands the back to the
 * caller. Card size and images must be set before a load, since the back is built from them.
 */
#include "cardtable/CardBack.h"
#include "cardtable/CardImages.h"

#include "platform/Jpeg.h"
#include "platform/RasterOps.h"

#include "CardSetFixture.h"
#include "support/PixelGap.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::testing;

namespace {

// A context at the given card size with the frame and mask images of a card set.
void prepare(EngineContext& ctx, QSize s)
{
    ctx.CardWidth = s.width();
    ctx.CardHeight = s.height();
    ctx.CardImages[70] = inverseShape(s);
    ctx.CardImages[79] = borderFrame(s);
    ctx.CardImages[80] = outlineMask(s);
}

QString writePicture(const QTemporaryDir& dir, const QString& name, const QImage& img, const char* format)
{
    const QString path = dir.filePath(name);
    // The QFile is local to this block, so its destructor closes it and the bytes are written out
    // before the path is returned.
    if (qstrcmp(format, "JPG") == 0) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(encodeJpeg(img, 90));
    } else {
        img.save(path, format);
    }
    return path;
}

QImage flat(QSize s, QColor c)
{
    QImage img(s, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

TEST(CardBack, AnyPictureSizeBecomesExactlyOneCard)
{
    QTemporaryDir dir;
    const QColor green(30, 160, 60);
    const QString files[] = {
        writePicture(dir, QStringLiteral("tiny.bmp"), flat(QSize(1, 1), green), "BMP"),
        writePicture(dir, QStringLiteral("tall.png"), flat(QSize(10, 300), green), "PNG"),
        writePicture(dir, QStringLiteral("wide.jpg"), flat(QSize(500, 200), green), "JPG"),
        writePicture(dir, QStringLiteral("photo.JPEG"), flat(QSize(71, 96), green), "JPG"),
    };
    for (const QSize s : {QSize(55, 74), QSize(71, 96), QSize(89, 120)}) {
        ScopedEngineContext ctx;
        prepare(*ctx, s);
        for (const QString& f : files) {
            ASSERT_TRUE(LoadCustomBack(f, 1)) << f.toStdString();
            EXPECT_EQ(ctx->CustomBack.size(), s) << f.toStdString();
            // The centre, (35, 48) on a 71 by 96 card, is far from outline and corners and shows
            // the picture's own colour. The slack of 3 allows for JPEG loss.
            const QRgb mid = ctx->CustomBack.pixel(s.width() / 2, s.height() / 2);
            EXPECT_NEAR(qGreen(mid), 160, 3) << f.toStdString();
            EXPECT_NEAR(qRed(mid), 30, 3) << f.toStdString();
        }
    }
}

// A picture far larger than the card is decoded at a fraction of its size; the back
// looks as it did from the whole picture.
TEST(CardBack, AFarLargerPictureGivesTheBackTheWholePictureGave)
{
    QTemporaryDir dir;
    QImage picture(1100, 1500, QImage::Format_RGB32);
    // Red follows x and green follows y, each from 0 to 254, so a shifted or cropped back shows up
    // as a colour gap.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 1100, y * 255 / 1500, 200));
    const QString file = writePicture(dir, QStringLiteral("photo.jpg"), picture, "JPG");
    ScopedEngineContext ctx;
    prepare(*ctx, QSize(71, 96));
    QImage back;
    ASSERT_TRUE(LoadCardBackFile(file, 1, back));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The reference decodes at full size and repeats the style 1 steps by hand. The AND blackens
    // the outline, then the OR whitens the corners; in the other order pixel (0, 0) would end
    // black.
    QImage whole = stretchSmooth(decodeJpeg(f.readAll()), QSize(71, 96));
    AndImage(whole, ctx->CardImages[80]);
    OrImage(whole, ctx->CardImages[70]);
    EXPECT_LE(orv::test::largestChannelGap(back, whole, QRect(0, 0, 71, 96)), 6);
}

TEST(CardBack, StyleChoosesTheFrame)
{
    QTemporaryDir dir;
    const QString file = writePicture(dir, QStringLiteral("b.png"), flat(QSize(40, 40), QColor(30, 160, 60)), "PNG");
    ScopedEngineContext ctx;
    prepare(*ctx, QSize(71, 96));
    QImage edge;
    ASSERT_TRUE(LoadCardBackFile(file, 1, edge));
    QImage border;
    ASSERT_TRUE(LoadCardBackFile(file, 0, border));
    // Style 1: the picture reaches the dark outline; outside the rounded corner is white.
    EXPECT_EQ(edge.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(edge.pixel(0, 50), qRgb(0, 0, 0));
    // Column 2 is just inside the one-pixel outline, so style 1 shows the picture there; in style
    // 0 it is the last column of the 3-pixel border.
    EXPECT_EQ(edge.pixel(2, 50), edge.pixel(35, 50));
    // Style 0: a white border lies inside the outline.
    EXPECT_EQ(border.pixel(2, 50), qRgb(255, 255, 255));
    EXPECT_EQ(border.pixel(35, 50), edge.pixel(35, 50));
}

TEST(CardBack, BadFilesReportFailureAndKeepThePreviousBack)
{
    QTemporaryDir dir;
    const QString good = writePicture(dir, QStringLiteral("good.png"), flat(QSize(20, 20), Qt::blue), "PNG");
    QByteArray jpeg = encodeJpeg(flat(QSize(64, 64), Qt::red), 90);
    // The first entry states its length, 22, because it holds zero bytes: without it the
    // QByteArray would stop after three.
    const struct {
        const char* name;
        QByteArray bytes;
    } bad[] = {
        {"noise.bmp", QByteArray("BM\x10\0\0\0 garbage garbage", 22)},
        {"cut.jpg", jpeg.left(jpeg.size() / 3)},
        {"empty.png", QByteArray()},
        {"text.jpg", QByteArray("not a picture at all")},
    };
    ScopedEngineContext ctx;
    prepare(*ctx, QSize(71, 96));
    ASSERT_TRUE(LoadCustomBack(good, 1));
    const QImage previous = ctx->CustomBack;
    for (const auto& b : bad) {
        const QString path = dir.filePath(QString::fromLatin1(b.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b.bytes);
        f.close();
        QString why;
        EXPECT_FALSE(LoadCustomBack(path, 1, &why)) << b.name;
        EXPECT_FALSE(why.isEmpty()) << b.name;
        // Comparing whole images shows that a failed load leaves CustomBack as it was, neither
        // cleared nor partly drawn.
        EXPECT_EQ(ctx->CustomBack, previous) << b.name;
    }
    EXPECT_FALSE(LoadCustomBack(dir.filePath(QStringLiteral("missing.bmp")), 1));
    EXPECT_FALSE(LoadCustomBack(QString(), 1));
    EXPECT_FALSE(LoadCustomBack(dir.path(), 1)); // a folder
    EXPECT_EQ(ctx->CustomBack, previous);
}
