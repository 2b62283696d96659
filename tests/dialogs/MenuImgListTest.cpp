// The menu image list: disabled items drawn from the second list, that list
// forgotten when it goes away, changes passed on, and the lists filled from the
// generated toolbar glyphs.
#include <gtest/gtest.h>

#include "OrvResources.h"
#include "dialogs/MenuImgList.h"
#include "platform/Resources.h"

#include <QPainter>
#include <QSignalSpy>

#include <memory>

using namespace orv;

namespace {

constexpr QRgb kRed = 0xFFE02020u;
constexpr QRgb kBlue = 0xFF2040E0u;
constexpr QRgb kPaper = 0xFFF0F0F0u;

QImage solid(QRgb c, int w = 16, int h = 16)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// What a list draws for item `index` on a plain background.
QImage drawn(const TImageList& list, int index, bool enabled)
{
    QImage canvas = solid(kPaper, 20, 20);
    QPainter p(&canvas);
    list.Draw(p, 2, 2, index, enabled);
    p.end();
    return canvas;
}

QRgb centre(const QImage& img) { return img.pixel(10, 10) | 0xFF000000u; }

TEST(MenuImgList, DisabledItemsAreDrawnFromTheDisabledList)
{
    TMenuImgList images(16, 16);
    TImageList disabled(16, 16);
    images.Add(solid(kRed));
    images.Add(solid(kRed));
    disabled.Add(solid(kBlue));
    images.SetDisabledImages(&disabled);

    EXPECT_EQ(centre(drawn(images, 0, true)), kRed);
    EXPECT_EQ(centre(drawn(images, 0, false)), kBlue);
    // Item 1 has no disabled picture: the generated look, neither blank nor blue.
    const QRgb fallback = centre(drawn(images, 1, false));
    EXPECT_NE(fallback, kBlue);
    EXPECT_NE(fallback, kPaper);
    EXPECT_NE(fallback, kRed);
    // A bad index draws nothing at all.
    EXPECT_EQ(centre(drawn(images, 5, false)), kPaper);

    // The icon the menus use carries both pictures.
    const QIcon icon = images.Icon(0);
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Normal).toImage().pixel(8, 8) | 0xFF000000u, kRed);
    EXPECT_EQ(icon.pixmap(16, 16, QIcon::Disabled).toImage().pixel(8, 8) | 0xFF000000u, kBlue);
    EXPECT_TRUE(images.Icon(7).isNull());
}

TEST(MenuImgList, FreeingTheDisabledListLeavesNoneAndRepaints)
{
    TMenuImgList images(16, 16);
    images.Add(solid(kRed));
    auto disabled = std::make_unique<TImageList>(16, 16);
    disabled->Add(solid(kBlue));
    images.SetDisabledImages(disabled.get());
    ASSERT_EQ(images.DisabledImages(), disabled.get());

    QSignalSpy changed(&images, &TImageList::Changed);
    disabled.reset();
    EXPECT_EQ(images.DisabledImages(), nullptr);
    EXPECT_EQ(changed.count(), 1);
    // Disabled items are now drawn the platform's way, and the icon lets Qt grey it.
    const QRgb greyed = centre(drawn(images, 0, false));
    EXPECT_NE(greyed, kBlue);
    EXPECT_NE(greyed, kRed);
    EXPECT_FALSE(images.Icon(0).isNull());
}

TEST(MenuImgList, ChangesOfTheCurrentDisabledListOnlyAreReported)
{
    TMenuImgList images(16, 16);
    TImageList first(16, 16), second(16, 16);
    images.SetDisabledImages(&first);
    QSignalSpy changed(&images, &TImageList::Changed);

    first.Add(solid(kBlue));
    EXPECT_EQ(changed.count(), 1);
    first.Replace(0, solid(kRed));
    EXPECT_EQ(changed.count(), 2);

    images.SetDisabledImages(&second); // a new set of disabled pictures is a change too
    EXPECT_EQ(changed.count(), 3);
    first.Add(solid(kBlue));
    EXPECT_EQ(changed.count(), 3);
    second.Add(solid(kBlue));
    EXPECT_EQ(changed.count(), 4);

    // A list as its own disabled list would feed its notification back into itself.
    images.SetDisabledImages(&images);
    EXPECT_EQ(images.DisabledImages(), nullptr);
    images.Add(solid(kRed));
    EXPECT_EQ(changed.count(), 6); // the reset, then the add: once each
}

TEST(MenuImgList, PicturesTakeTheirTransparencyFromMaskOrKeyColour)
{
    TImageList list(16, 16);
    // A 32 x 16 strip: only the left cell is taken.
    QImage strip = solid(kRed, 32, 16);
    QImage mask = solid(0xFFFFFFFFu, 32, 16);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            mask.setPixel(x, y, 0xFF000000u);
    ASSERT_EQ(list.Add(strip, mask), 0);
    QImage keyed = solid(kBlue);
    keyed.fill(0xFFFF00FFu);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x)
            keyed.setPixel(x, y, kBlue);
    ASSERT_EQ(list.AddMasked(keyed, 0xFFFF00FFu), 1);
    EXPECT_EQ(list.Add(solid(kRed, 8, 8)), -1); // smaller than the list: refused
    EXPECT_EQ(list.Count(), 2);

    const QImage a = list.Image(0), b = list.Image(1);
    EXPECT_EQ(a.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(a.pixel(0, 0)), 0);
    EXPECT_EQ(a.pixel(8, 8), kRed);
    EXPECT_EQ(qAlpha(b.pixel(2, 2)), 0);
    EXPECT_EQ(b.pixel(7, 7), kBlue);
}

class MenuGlyphs : public ::testing::Test {
protected:
    void SetUp() override { orvInitResources(); }
};

TEST_F(MenuGlyphs, ListsFillFromTheGlyphStripsInEveryStyle)
{
    const struct {
        bool oldStyle;
        int bits;
        int count;
        const char* prefix;
    } cases[] = {{false, 32, 14, "SXPTB"}, {true, 32, 13, "TB"}, {false, 8, 13, "TD"}, {true, 4, 13, "TD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        TMenuImgList images(16, 16);
        TImageList disabled(16, 16);
        images.SetDisabledImages(&disabled);
        EXPECT_EQ(LoadMenuGlyphs(images, disabled, c.oldStyle, c.bits, ResourceModule::program()), 0);
        ASSERT_EQ(images.Count(), c.count);
        ASSERT_EQ(disabled.Count(), c.count);
        for (int i = 0; i < c.count; ++i) {
            const QImage strip = ResourceModule::program()
                                     .bitmap(QStringLiteral("%1%2").arg(QLatin1String(c.prefix)).arg(i + 1, 2, 10, QLatin1Char('0')))
                                     .convertToFormat(QImage::Format_RGB32);
            const QRgb key = strip.pixel(0, 0);
            const QImage normal = images.Image(i), dis = disabled.Image(i);
            // Background clear, picture opaque and as in the strip's cells.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    ASSERT_EQ(qAlpha(normal.pixel(x, y)) == 0, strip.pixel(x, y) == key) << i << " " << x << "," << y;
                    ASSERT_EQ(qAlpha(dis.pixel(x, y)) == 0, strip.pixel(16 + x, y) == key) << i << " " << x << "," << y;
                    if (qAlpha(dis.pixel(x, y)) != 0) {
                        ASSERT_EQ(dis.pixel(x, y), strip.pixel(16 + x, y));
                    }
                }
        }
    }
}

// A resource tree without the glyphs: the lists stay aligned with the commands.
class EmptyModule : public ResourceModule {
public:
    QString root() const override { return QStringLiteral(":/no-such-tree/"); }
};

TEST_F(MenuGlyphs, MissingGlyphsKeepTheIndexesAligned)
{
    TMenuImgList images(16, 16);
    TImageList disabled(16, 16);
    images.Add(solid(kRed)); // cleared first
    EmptyModule none;
    EXPECT_EQ(LoadMenuGlyphs(images, disabled, false, 32, none), 14);
    EXPECT_EQ(images.Count(), 14);
    EXPECT_EQ(disabled.Count(), 14);
    EXPECT_EQ(qAlpha(images.Image(0).pixel(8, 8)), 0);
}

} // namespace
