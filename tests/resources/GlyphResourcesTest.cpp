// The toolbar and menu glyph strips as the toolbar buttons, the menu image lists
// and the dialogs read them: four looks, two cells each, masks that agree with
// their pictures, and a background colour in the corners the readers sample.
#include <gtest/gtest.h>

#include "OrvResources.h"
#include "platform/Resources.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtEndian>

#include <algorithm>

using orv::ResourceModule;

namespace {

struct Look {
    const char* prefix;
    const char* maskPrefix; // nullptr: the look has no masks
    int cell;               // cell width and height
    bool vgaOnly;
};
const Look kLooks[] = {
    {"SXPTB", "MSXPTB", 16, false},
    {"LXPTB", "MLXPTB", 24, false},
    {"TB", nullptr, 16, false},
    {"TD", nullptr, 16, true},
};
constexpr int kCodes = 14;

QString idOf(const char* prefix, int code)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(code, 2, 10, QLatin1Char('0'));
}

int bmpBitCount(const QString& id)
{
    QFile f(ResourceModule::program().path(QStringLiteral("bitmap"), id));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray b = f.read(30);
    return b.size() == 30 && b.startsWith("BM") ? qFromLittleEndian<quint16>(b.constData() + 28) : -1;
}

QRgb rgbAt(const QImage& img, int x, int y) { return img.pixel(x, y) | 0xFF000000u; }

QImage loadRgb(const QString& id) { return ResourceModule::program().bitmap(id).convertToFormat(QImage::Format_RGB32); }

class GlyphResources : public ::testing::Test {
protected:
    void SetUp() override { orvInitResources(); }
};

TEST_F(GlyphResources, EveryCodeHasATwoCellStripInEveryLook)
{
    for (const Look& look : kLooks) {
        for (int code = 1; code <= kCodes; ++code) {
            const QString id = idOf(look.prefix, code);
            SCOPED_TRACE(id.toStdString());
            ASSERT_TRUE(ResourceModule::program().hasBitmap(id));
            const QImage strip = loadRgb(id);
            const int n = look.cell;
            ASSERT_EQ(strip.size(), QSize(2 * n, n));
            EXPECT_EQ(bmpBitCount(id), 24);

            // The transparent colour is sampled at the top-left (dialogs) and the
            // bottom-left (toolbar buttons, menus) of either cell: all four agree.
            const QRgb key = rgbAt(strip, 0, 0);
            for (QPoint corner : {QPoint(0, n - 1), QPoint(n, 0), QPoint(n, n - 1)})
                EXPECT_EQ(rgbAt(strip, corner.x(), corner.y()), key) << corner.x() << "," << corner.y();

            // Both cells show a picture, and the disabled one is not the normal one.
            int drawn[2] = {0, 0};
            bool same = true;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    drawn[0] += rgbAt(strip, x, y) != key;
                    drawn[1] += rgbAt(strip, n + x, y) != key;
                    same = same && rgbAt(strip, x, y) == rgbAt(strip, n + x, y);
                }
            EXPECT_GT(drawn[0], n * n / 8);
            EXPECT_GT(drawn[1], n * n / 10);
            EXPECT_FALSE(same);
        }
    }
}

TEST_F(GlyphResources, MasksAreTwoColourAndWhiteExactlyWhereNothingIsDrawn)
{
    for (const Look& look : kLooks) {
        if (look.maskPrefix == nullptr)
            continue;
        for (int code = 1; code <= kCodes; ++code) {
            const QString id = idOf(look.maskPrefix, code);
            SCOPED_TRACE(id.toStdString());
            ASSERT_TRUE(ResourceModule::program().hasBitmap(id));
            EXPECT_EQ(bmpBitCount(id), 1);
            const QImage mask = loadRgb(id);
            const QImage strip = loadRgb(idOf(look.prefix, code));
            ASSERT_EQ(mask.size(), strip.size());
            const QRgb key = rgbAt(strip, 0, 0);
            int mismatches = 0, other = 0;
            for (int y = 0; y < mask.height(); ++y)
                for (int x = 0; x < mask.width(); ++x) {
                    const QRgb m = rgbAt(mask, x, y);
                    if (m != 0xFFFFFFFFu && m != 0xFF000000u)
                        ++other;
                    mismatches += (m == 0xFFFFFFFFu) != (rgbAt(strip, x, y) == key);
                }
            EXPECT_EQ(other, 0);
            EXPECT_EQ(mismatches, 0);
        }
    }
}

// The old looks carry no mask, so their disabled cell is an engraving in white
// and mid-grey, the two colours a button swaps for the system's own.
TEST_F(GlyphResources, OldLooksKeepToTheirPalettes)
{
    QSet<QRgb> vga;
    for (QRgb c : {0x000000u, 0x800000u, 0x008000u, 0x808000u, 0x000080u, 0x800080u, 0x008080u, 0xC0C0C0u,
                   0x808080u, 0xFF0000u, 0x00FF00u, 0xFFFF00u, 0x0000FFu, 0xFF00FFu, 0x00FFFFu, 0xFFFFFFu})
        vga.insert(c | 0xFF000000u);
    for (const Look& look : kLooks) {
        if (look.maskPrefix != nullptr)
            continue;
        for (int code = 1; code <= kCodes; ++code) {
            const QString id = idOf(look.prefix, code);
            SCOPED_TRACE(id.toStdString());
            const QImage strip = loadRgb(id);
            const int n = strip.height();
            const QRgb key = rgbAt(strip, 0, 0);
            const QSet<QRgb> disabledColours{key, 0xFFFFFFFFu, 0xFF808080u};
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < 2 * n; ++x) {
                    const QRgb c = rgbAt(strip, x, y);
                    if (look.vgaOnly) {
                        ASSERT_TRUE(vga.contains(c)) << x << "," << y << " " << std::hex << c;
                    }
                    if (x >= n) {
                        ASSERT_TRUE(disabledColours.contains(c)) << x << "," << y << " " << std::hex << c;
                    }
                }
        }
    }
}

// The disabled XP pictures are grey: the same shape without its colours.
TEST_F(GlyphResources, XpDisabledCellsAreGreyVersionsOfTheSameShape)
{
    for (const Look& look : kLooks) {
        if (look.maskPrefix == nullptr)
            continue;
        for (int code = 1; code <= kCodes; ++code) {
            SCOPED_TRACE(idOf(look.prefix, code).toStdString());
            const QImage strip = loadRgb(idOf(look.prefix, code));
            const int n = look.cell;
            const QRgb key = rgbAt(strip, 0, 0);
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    ASSERT_EQ(rgbAt(strip, x, y) == key, rgbAt(strip, n + x, y) == key) << x << "," << y;
                    const QRgb c = rgbAt(strip, n + x, y);
                    if (c == key)
                        continue;
                    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
                    const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
                    ASSERT_LE(hi - lo, 12) << x << "," << y;
                }
        }
    }
}

// Each command has a picture of its own in every look.
TEST_F(GlyphResources, NoTwoCommandsShareAPicture)
{
    for (const Look& look : kLooks) {
        QSet<QByteArray> seen;
        for (int code = 1; code <= kCodes; ++code) {
            const QImage strip = loadRgb(idOf(look.prefix, code));
            const QImage cell = strip.copy(0, 0, look.cell, look.cell);
            const QByteArray bytes(reinterpret_cast<const char*>(cell.constBits()), cell.sizeInBytes());
            EXPECT_FALSE(seen.contains(bytes)) << idOf(look.prefix, code).toStdString();
            seen.insert(bytes);
        }
    }
}

} // namespace
