/*
 * Checks the table of card images and the bitmaps that go with it: valid indices, the state
 * start-up leaves, the dotted overlays 81 to 86, the sizes of the work bitmaps, and reading and
 * fitting pictures. Start-up, overlays and work bitmaps use the engine context, so those tests
 * open a ScopedEngineContext first; the overlays also need the card size and image 70 in place.
 * Reading and fitting work on images passed in and are tested without a context.
 */
#include "cardtable/CardImages.h"

#include "platform/Resources.h"
#include "OrvResources.h"

#include "CardSetFixture.h"

#include <gtest/gtest.h>

using namespace orv;
using namespace orv::testing;

namespace {

// The mask drops the alpha byte, which is 0xFF in an RGB32 pixel, so opaque black 0xFF000000
// compares as 0.
bool isBlack(QRgb p) { return (p & 0xFFFFFFu) == 0; }
bool isWhite(QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }

} // namespace

TEST(CardImages, IndexRangeLeavesOut66)
{
    EXPECT_FALSE(IsCardImageIndex(0));
    EXPECT_TRUE(IsCardImageIndex(1));
    EXPECT_TRUE(IsCardImageIndex(65));
    EXPECT_FALSE(IsCardImageIndex(66));
    EXPECT_TRUE(IsCardImageIndex(67));
    EXPECT_TRUE(IsCardImageIndex(87));
    EXPECT_FALSE(IsCardImageIndex(88));
}

TEST(CardImages, StartupStateAndSounds)
{
    orvInitResources();
    ScopedEngineContext ctx;
    // Wrong values are planted first, so the checks below prove that start-up resets these fields.
    ctx->CardWidth = 10;
    ctx->CustomBack = QImage(3, 3, QImage::Format_RGB32);
    ctx->CustomBackStyle = 1;
    CardImagesStartup();
    EXPECT_EQ(ctx->CardWidth, 71);
    EXPECT_EQ(ctx->CardHeight, 96);
    EXPECT_EQ(ctx->CardWidthRatio, 1.0);
    EXPECT_TRUE(ctx->CustomBack.isNull());
    EXPECT_EQ(ctx->CustomBackStyle, 0);
    EXPECT_TRUE(ctx->ShadowTable.isNull());
    EXPECT_EQ(ctx->CardPaintBitmap.size(), QSize(71, 96));
    const ResourceModule& program = ResourceModule::program();
    const std::pair<const QByteArray*, const char*> sounds[] = {{&ctx->CardMoveSound, "PLYSEL"},
                                                                {&ctx->TurnSound, "TURN"},
                                                                {&ctx->WinSound, "PLYWIN"},
                                                                {&ctx->ShuffleSound, "SHUFFLE"},
                                                                {&ctx->CardDragSound, "CARDDRAG"}};
    for (const auto& [sound, name] : sounds) {
        EXPECT_EQ(*sound, program.rcData(QString::fromLatin1(name))) << name;
        // The RIFF tag that opens a wave file is asked for only where the program carries the
        // sound; otherwise the field need only match what rcData gives.
        if (program.hasRcData(QString::fromLatin1(name))) {
            EXPECT_TRUE(sound->startsWith("RIFF")) << name;
        }
    }
}

TEST(CardImages, OverlaysAreTheCheckerboardInsideTheShapeWithShadedHalves)
{
    const QImage pattern = CheckerPattern();
    ASSERT_EQ(pattern.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(isBlack(pattern.pixel(x, y)), (x + y) % 2 == 0) << x << "," << y;

    for (const QSize s : {QSize(55, 74), QSize(71, 96), QSize(89, 120)}) {
        ScopedEngineContext ctx;
        ctx->CardWidth = s.width();
        ctx->CardHeight = s.height();
        // Image 70 is black inside the card and white outside, and so decides where overlay 81 is
        // dotted and where it stays white.
        ctx->CardImages[70] = inverseShape(s);
        BuildOverlayImages();
        for (int k = 81; k <= 86; ++k)
            ASSERT_EQ(ctx->CardImages[k].size(), s) << k;
        EXPECT_EQ(ctx->CardImages[81], ctx->CardImages[82]);

        const int w = s.width();
        const int h = s.height();
        // Dotted means pure black or white, and black exactly where x + y + phase is even. On a 71
        // by 96 card (5, 90) sums to 95: white in phase 0, black in phase 1.
        const auto dotted = [](const QImage& img, int x, int y, int phase) {
            return isBlack(img.pixel(x, y)) == ((x + y + phase) % 2 == 0) && (isBlack(img.pixel(x, y)) || isWhite(img.pixel(x, y)));
        };
        // Inside the card every overlay is dotted; 84 and 86 one pixel out of phase.
        for (const QPoint p : {QPoint(w / 2, h / 2), QPoint(w / 2 + 1, h / 2), QPoint(5, h - 6), QPoint(w - 6, 5)}) {
            EXPECT_TRUE(dotted(ctx->CardImages[81], p.x(), p.y(), 0));
            EXPECT_TRUE(dotted(ctx->CardImages[83], p.x(), p.y(), 0));
            EXPECT_TRUE(dotted(ctx->CardImages[84], p.x(), p.y(), 1));
            EXPECT_TRUE(dotted(ctx->CardImages[85], p.x(), p.y(), 0));
            EXPECT_TRUE(dotted(ctx->CardImages[86], p.x(), p.y(), 1));
        }
        // Outside the rounded corners 81 is white; 83/84 dot the whole upper half
        // (height div 2 rows), 85/86 the whole left half (width div 2 columns).
        const QPoint topLeft(0, 0), topRight(w - 1, 0), bottomLeft(0, h - 1), bottomRight(w - 1, h - 1);
        for (const QPoint c : {topLeft, topRight, bottomLeft, bottomRight})
            EXPECT_TRUE(isWhite(ctx->CardImages[81].pixel(c)));
        EXPECT_TRUE(dotted(ctx->CardImages[83], 0, 0, 0));
        EXPECT_TRUE(dotted(ctx->CardImages[83], w - 1, 0, 0));
        EXPECT_TRUE(isWhite(ctx->CardImages[83].pixel(bottomLeft)));
        EXPECT_TRUE(dotted(ctx->CardImages[84], w - 1, 0, 1));
        EXPECT_TRUE(dotted(ctx->CardImages[85], 0, 0, 0));
        EXPECT_TRUE(dotted(ctx->CardImages[85], 0, h - 1, 0));
        EXPECT_TRUE(isWhite(ctx->CardImages[85].pixel(topRight)));
        // With h = 96 the sum is 0 + 95 + 1 = 96, so 86 is black at a corner where 81 is white.
        EXPECT_TRUE(dotted(ctx->CardImages[86], 0, h - 1, 1));
        // The half boundary: row h/2 - 1 is shaded everywhere, row h/2 follows the shape.
        EXPECT_TRUE(dotted(ctx->CardImages[83], 1, h / 2 - 1, 0));
        EXPECT_EQ(ctx->CardImages[83].copy(0, h / 2, w, h - h / 2), ctx->CardImages[81].copy(0, h / 2, w, h - h / 2));
        // Division rounds down: for w = 71 the shaded half is columns 0 to 34, and the 36 columns
        // from 35 on must equal 81.
        EXPECT_EQ(ctx->CardImages[85].copy(w / 2, 0, w - w / 2, h), ctx->CardImages[81].copy(w / 2, 0, w - w / 2, h));
    }
}

TEST(CardImages, WorkBitmapsFollowCardSizeAndShadowMargin)
{
    ScopedEngineContext ctx;
    ctx->CardWidth = 89;
    ctx->CardHeight = 120;
    const struct {
        bool on;
        int style;
        int margin;
    } cases[] = {{true, 0, 2}, {true, 1, 2}, {true, 2, 0}, {true, -1, 0}, {false, 0, 0}};
    // One context serves the cases in turn, so the buffers must also shrink: 93 by 124 with margin
    // 2, then 89 by 120 from the third case on. The last case shows that switching shadows off
    // overrides style 0.
    for (const auto& c : cases) {
        ctx->ShadowsOn = c.on;
        ctx->ActiveShadowStyle = c.style;
        ResizeWorkBitmaps();
        EXPECT_EQ(ctx->ShadowMargin, c.margin);
        EXPECT_EQ(ctx->ShadowBuffer1.size(), QSize(89 + 2 * c.margin, 120 + 2 * c.margin));
        EXPECT_EQ(ctx->ShadowBuffer2.size(), ctx->ShadowBuffer1.size());
        for (const QImage* img : {&ctx->CardPaintBitmap, &ctx->CardCaptureBitmap, &ctx->UnderCardBitmap, &ctx->SlideCardBitmap})
            EXPECT_EQ(img->size(), QSize(89, 120));
    }
}

TEST(CardImages, ResourceBitmapsDecodeOrLeaveTheTargetAlone)
{
    QTemporaryDir dir;
    BundleBuilder b;
    b.rcdata(5, bmpBytes(taggedPicture(QSize(12, 9), 5)));
    b.rcdata(6, QByteArray("BM this is not a bitmap"));
    // Forty bytes end inside the 54 bytes of BMP headers, so no pixel data is left.
    b.rcdata(7, bmpBytes(taggedPicture(QSize(12, 9), 7)).left(40)); // cut short
    const QString path = dir.filePath(QStringLiteral("b.rcc"));
    ASSERT_TRUE(b.build(path));
    auto module = ResourceModule::openBundle(path);
    ASSERT_TRUE(module);

    QImage target(3, 3, QImage::Format_RGB32);
    target.fill(Qt::red);
    const QImage before = target;
    EXPECT_TRUE(LoadResourceBitmap(*module, QStringLiteral("5"), target));
    EXPECT_EQ(target.size(), QSize(12, 9));
    EXPECT_EQ(tagOf(target), 5);
    // Loading 5 replaced the target, so the red picture is put back. Of the identifiers below, 8
    // was never added to the bundle and tests a missing resource.
    target = before;
    for (const char* id : {"6", "7", "8"}) {
        EXPECT_FALSE(LoadResourceBitmap(*module, QString::fromLatin1(id), target)) << id;
        EXPECT_EQ(target, before) << id;
    }
}

TEST(CardImages, FittingKeepsEveryEntryAtTheCardSize)
{
    QImage entry;
    // A null entry becomes a blank white card of the asked size, whereas FitToCardSize below gives
    // a null picture back as null.
    KeepAtCardSize(entry, 55, 74);
    EXPECT_EQ(entry.size(), QSize(55, 74));
    EXPECT_TRUE(isWhite(entry.pixel(10, 10)));
    QImage big(89, 120, QImage::Format_RGB32);
    big.fill(QColor(10, 20, 30));
    KeepAtCardSize(big, 55, 74);
    EXPECT_EQ(big.size(), QSize(55, 74));
    EXPECT_EQ(big.pixel(20, 20), qRgb(10, 20, 30)); // smooth scaling keeps a flat colour
    const QImage same = taggedPicture(QSize(71, 96), 9);
    EXPECT_EQ(FitToCardSize(same, 71, 96), same);
    EXPECT_EQ(FitToCardSize(same, 89, 120).size(), QSize(89, 120));
    EXPECT_TRUE(FitToCardSize(QImage(), 71, 96).isNull());
}
