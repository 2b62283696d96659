// The generated art, sounds and textures, checked where the program reads them:
// the normal card size and the raw data compiled into the program, the small and
// large cards in the sdeck bundle beside the executable.
#include <gtest/gtest.h>

#include "OrvResources.h"
#include "platform/Jpeg.h"
#include "platform/Resources.h"
#include "platform/Wave.h"

#include <QFile>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QtEndian>

#include <cmath>
#include <memory>

using orv::ResourceModule;

namespace {

struct SizeCase {
    const char* name;
    int base;
    int width;
    int height;
};
const SizeCase kBundleSizes[] = {{"small", 11000, 55, 74}, {"large", 12000, 89, 120}};

// Every card-sized picture of the image table at the normal size, by program identifier.
QStringList programCardIds()
{
    QStringList ids;
    for (int i = 1; i <= 52; ++i)
        ids << QString::number(i);
    for (int i = 53; i <= 65; ++i)
        ids << QStringLiteral("BST%1").arg(i);
    for (int i = 67; i <= 80; ++i)
        ids << QString::number(i);
    ids << QStringLiteral("87");
    return ids;
}

// The same pictures by their number inside a card-set bundle (SizeBase + k).
QList<int> bundleCardNumbers()
{
    QList<int> ks;
    for (int k = 1; k <= 80; ++k)
        ks << k;
    return ks;
}

// The program identifier of bundle picture k: face, blank face, back or auxiliary image.
QString programIdOf(int k)
{
    if (k == 53)
        return QStringLiteral("87");
    if (k >= 54 && k <= 66)
        return QStringLiteral("BST%1").arg(k - 1);
    return QString::number(k);
}

int bmpBitCount(const QByteArray& bmp)
{
    if (bmp.size() < 30 || !bmp.startsWith("BM"))
        return -1;
    return qFromLittleEndian<quint16>(bmp.constData() + 28);
}

QByteArray programBitmapBytes(const QString& id)
{
    QFile f(ResourceModule::program().path(QStringLiteral("bitmap"), id));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QSet<QRgb> coloursOf(const QImage& img)
{
    QSet<QRgb> set;
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            set.insert(rgb.pixel(x, y) | 0xff000000u);
    return set;
}

QImage rgb32(const QImage& img)
{
    return img.convertToFormat(QImage::Format_RGB32);
}

constexpr QRgb kWhite = 0xffffffffu;
constexpr QRgb kBlack = 0xff000000u;

class GeneratedResources : public ::testing::Test {
protected:
    // The bundle is opened per test and closed after it, as the program does: while a
    // bundle is mapped, Qt also resolves its files under the program's own root.
    void SetUp() override
    {
        orvInitResources();
        bundle = ResourceModule::openBundle(orv::programFolder() + QStringLiteral("/sdeck.rcc"));
    }
    void TearDown() override { bundle.reset(); }

    // All card-sized pictures of one size, keyed by bundle number k (1..80).
    QMap<int, QImage> picturesOfSize(int base) const
    {
        QMap<int, QImage> m;
        for (int k : bundleCardNumbers()) {
            if (base == 0) {
                m[k] = ResourceModule::program().bitmap(programIdOf(k));
            } else {
                QImage img;
                img.loadFromData(bundle->rcData(QString::number(base + k)), "BMP");
                m[k] = img;
            }
        }
        return m;
    }

    std::unique_ptr<ResourceModule> bundle;
};

TEST_F(GeneratedResources, ProgramHoldsTheWholeImageTableAtTheNormalSize)
{
    ResourceModule& prog = ResourceModule::program();
    for (const QString& id : programCardIds()) {
        SCOPED_TRACE(id.toStdString());
        ASSERT_TRUE(prog.hasBitmap(id));
        const QImage img = prog.bitmap(id);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), 71);
        EXPECT_EQ(img.height(), 96);
        // 24-bit files, except the one 1-bit OR image of the no-redeal cross
        EXPECT_EQ(bmpBitCount(programBitmapBytes(id)), id == QLatin1String("74") ? 1 : 24);
    }
    // Entry 66 is never created, and the engine builds 81..86 itself.
    for (int absent : {66, 81, 82, 83, 84, 85, 86})
        EXPECT_FALSE(prog.hasBitmap(QString::number(absent))) << absent;
    EXPECT_FALSE(prog.bitmap(QStringLiteral("WINBMP")).isNull());
    // Names are found whatever their case.
    EXPECT_TRUE(prog.hasBitmap(QStringLiteral("bst53")));
}

TEST_F(GeneratedResources, CheckerboardPatternIsBlackWhereXPlusYIsEven)
{
    const QImage pat = rgb32(ResourceModule::program().bitmap(QStringLiteral("10001")));
    ASSERT_EQ(pat.size(), QSize(8, 8));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(pat.pixel(x, y) | 0xff000000u, (x + y) % 2 == 0 ? kBlack : kWhite) << x << "," << y;
}

TEST_F(GeneratedResources, BundleIsACardSetLibraryWithSmallAndLargeSizes)
{
    ASSERT_NE(bundle, nullptr) << "sdeck.rcc missing beside the test program";
    // Presence markers: small and large only; the normal size lives in the program.
    EXPECT_TRUE(bundle->hasRcData(QStringLiteral("11001")));
    EXPECT_TRUE(bundle->hasRcData(QStringLiteral("12001")));
    EXPECT_FALSE(bundle->hasRcData(QStringLiteral("1")));
    for (const SizeCase& sc : kBundleSizes) {
        for (int k : bundleCardNumbers()) {
            const QString id = QString::number(sc.base + k);
            SCOPED_TRACE(std::string(sc.name) + " " + id.toStdString());
            const QByteArray bytes = bundle->rcData(id);
            ASSERT_FALSE(bytes.isEmpty());
            EXPECT_EQ(bmpBitCount(bytes), k == 74 ? 1 : 24);
            QImage img;
            ASSERT_TRUE(img.loadFromData(bytes, "BMP"));
            EXPECT_EQ(img.width(), sc.width);
            EXPECT_EQ(img.height(), sc.height);
        }
        for (int never : {81, 82, 86})
            EXPECT_FALSE(bundle->hasRcData(QString::number(sc.base + never)));
    }
    for (int s : {6717, 6718, 6719, 6722})
        EXPECT_FALSE(bundle->string(s).value_or(QString()).isEmpty()) << s;
    bool ok = false;
    EXPECT_EQ(bundle->string(6721).value_or(QString()).toInt(&ok), 24);
    EXPECT_TRUE(ok);
}

// The masks are combined bit by bit with the pictures, so they may hold black and
// white only, and every picture has to agree with them on the card outline.
TEST_F(GeneratedResources, MasksAndPicturesAgreeOnTheCardShapeAtEverySize)
{
    ASSERT_NE(bundle, nullptr);
    for (int base : {11000, 0, 12000}) {
        SCOPED_TRACE(base);
        const QMap<int, QImage> pics = picturesOfSize(base);
        const QImage shape = rgb32(pics[69]), inverse = rgb32(pics[70]), frame = rgb32(pics[79]), mask = rgb32(pics[80]);
        for (int k : {69, 70, 79, 80})
            EXPECT_EQ(coloursOf(pics[k]), (QSet<QRgb>{kBlack, kWhite})) << k;
        const int w = shape.width(), h = shape.height();

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool in = (shape.pixel(x, y) | 0xff000000u) == kWhite;
                ASSERT_EQ(inverse.pixel(x, y) | 0xff000000u, in ? kBlack : kWhite);
                // The rounded corners stay within the four rows and columns a covered card repaints.
                if ((x >= 4 && x < w - 4) || (y >= 4 && y < h - 4)) {
                    ASSERT_TRUE(in) << x << "," << y;
                }
                if (!in) {
                    ASSERT_EQ(mask.pixel(x, y) | 0xff000000u, kWhite);
                    ASSERT_EQ(frame.pixel(x, y) | 0xff000000u, kWhite);
                }
            }
        EXPECT_FALSE((shape.pixel(0, 0) | 0xff000000u) == kWhite);
        EXPECT_EQ(mask.pixel(w / 2, h / 2) | 0xff000000u, kWhite);
        EXPECT_EQ(mask.pixel(w / 2, 0) | 0xff000000u, kBlack);
        EXPECT_EQ(frame.pixel(w / 2, h / 2) | 0xff000000u, kBlack);

        // Faces, blank face and backs: white outside the shape, and unchanged by the
        // AND with mask 80 the loader applies (their outline is already dark).
        for (int k = 1; k <= 66; ++k) {
            SCOPED_TRACE(k);
            const QImage pic = rgb32(pics[k]);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const QRgb p = pic.pixel(x, y) | 0xff000000u;
                    if ((shape.pixel(x, y) | 0xff000000u) != kWhite) {
                        ASSERT_EQ(p, kWhite) << x << "," << y;
                    }
                    ASSERT_EQ(p & (mask.pixel(x, y) | 0xff000000u), p) << x << "," << y;
                }
        }
    }
}

// Each empty-pile mark is its OR image ORed onto the board, then its AND image ANDed:
// off the mark the board must come through untouched, on it the mark's colour shows.
TEST_F(GeneratedResources, EmptyPileMarksLeaveTheBoardAloneOffTheMark)
{
    ASSERT_NE(bundle, nullptr);
    const struct {
        int orId, andId;
    } pairs[] = {{74, 67}, {73, 68}, {72, 71}, {76, 75}, {78, 77}};
    const QRgb board[] = {qRgb(0, 128, 0), qRgb(200, 170, 120), qRgb(10, 10, 10)};
    for (int base : {11000, 0, 12000}) {
        const QMap<int, QImage> pics = picturesOfSize(base);
        for (const auto& pr : pairs) {
            SCOPED_TRACE(QStringLiteral("size %1 mark %2/%3").arg(base).arg(pr.orId).arg(pr.andId).toStdString());
            const QImage orImg = rgb32(pics[pr.orId]), andImg = rgb32(pics[pr.andId]);
            EXPECT_EQ(coloursOf(orImg), (QSet<QRgb>{kBlack, kWhite}));
            int markPixels = 0;
            for (int y = 0; y < orImg.height(); ++y)
                for (int x = 0; x < orImg.width(); ++x) {
                    const QRgb o = orImg.pixel(x, y) | 0xff000000u, a = andImg.pixel(x, y) | 0xff000000u;
                    const bool onMark = o == kWhite;
                    markPixels += onMark;
                    for (QRgb bg : board) {
                        const QRgb result = (bg | o) & a;
                        ASSERT_EQ(result, onMark ? a : bg) << x << "," << y;
                    }
                }
            EXPECT_GT(markPixels, orImg.width()); // something is drawn
        }
    }
}

TEST_F(GeneratedResources, FacesAreDistinctAndCarryTheirSuitColour)
{
    ASSERT_NE(bundle, nullptr);
    for (int base : {11000, 0, 12000}) {
        SCOPED_TRACE(base);
        const QMap<int, QImage> pics = picturesOfSize(base);
        QSet<QByteArray> seen;
        for (int k = 1; k <= 66; ++k) {
            const QImage img = rgb32(pics[k]);
            seen.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes()));
        }
        EXPECT_EQ(seen.size(), 66); // 52 faces, blank face, 13 backs: no two alike
        for (int suit = 1; suit <= 4; ++suit)
            for (int rank = 1; rank <= 10; ++rank) {
                const QImage img = rgb32(pics[(suit - 1) * 13 + rank]);
                int red = 0;
                for (int y = 0; y < img.height(); ++y)
                    for (int x = 0; x < img.width(); ++x) {
                        const QRgb p = img.pixel(x, y);
                        red += qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90;
                    }
                const bool redSuit = suit == 2 || suit == 3;
                if (redSuit)
                    EXPECT_GT(red, 20) << suit << "/" << rank;
                else
                    EXPECT_EQ(red, 0) << suit << "/" << rank;
            }
    }
}

TEST(ProgramResources, RawDataHoldsExactlyTheSoundsAndTextures)
{
    orvInitResources();
    QStringList names = ResourceModule::program().rcDataNames();
    names.sort();
    QStringList expected = {"CARDDRAG", "CLOTH1", "CLOTH2", "CLOTH3", "KALEIDOSCOPE01", "KALEIDOSCOPE02",
                            "KALEIDOSCOPE03", "KALEIDOSCOPE04", "MARBLE1", "MARBLE2", "MARBLE3", "PAPER4",
                            "PLYSEL", "PLYWIN", "SHUFFLE", "TURN", "WOOD1", "WOOD2", "WOOD3", "WOOD4"};
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(GeneratedResources, SoundsHaveTheirWaveFormatsAndStartAndEndQuietly)
{
    const struct {
        const char* name;
        int rate, bits;
    } sounds[] = {{"PLYSEL", 22050, 16}, {"TURN", 11025, 8}, {"PLYWIN", 11025, 8}, {"SHUFFLE", 11025, 8}, {"CARDDRAG", 48000, 16}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        const QByteArray wav = ResourceModule::program().rcData(QLatin1String(s.name));
        const auto info = orv::parseWave(wav);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->formatTag, 1);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->sampleRate, s.rate);
        EXPECT_EQ(info->bitsPerSample, s.bits);
        const int bytesPer = s.bits / 8;
        const qsizetype count = info->dataSize / bytesPer;
        // between 30 ms and 2 s long
        EXPECT_GE(count, s.rate * 3 / 100);
        EXPECT_LE(count, s.rate * 2);
        auto sample = [&](qsizetype i) {
            const char* p = wav.constData() + info->dataOffset + i * bytesPer;
            return s.bits == 8 ? (int(uchar(*p)) - 128) / 128.0 : qFromLittleEndian<qint16>(p) / 32768.0;
        };
        double peak = 0;
        for (qsizetype i = 0; i < count; ++i)
            peak = std::max(peak, std::abs(sample(i)));
        EXPECT_GT(peak, 0.3); // audible
        EXPECT_LT(std::abs(sample(0)), 0.02);
        EXPECT_LT(std::abs(sample(count - 1)), 0.02);
    }
}

// Average colour difference between two pixel columns (or rows when vertical).
double lineDifference(const QImage& img, int a, int b, bool columns)
{
    const int n = columns ? img.height() : img.width();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const QRgb p = columns ? img.pixel(a, i) : img.pixel(i, a);
        const QRgb q = columns ? img.pixel(b, i) : img.pixel(i, b);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / (3.0 * n);
}

TEST_F(GeneratedResources, TexturesDecodeAndTileWithoutSeams)
{
    for (const char* name : {"CLOTH1", "CLOTH2", "CLOTH3", "KALEIDOSCOPE01", "KALEIDOSCOPE02", "KALEIDOSCOPE03",
                             "KALEIDOSCOPE04", "MARBLE1", "MARBLE2", "MARBLE3", "PAPER4", "WOOD1", "WOOD2", "WOOD3", "WOOD4"}) {
        SCOPED_TRACE(name);
        QString error;
        const QImage img = orv::decodeJpeg(ResourceModule::program().rcData(QLatin1String(name)), &error);
        ASSERT_FALSE(img.isNull()) << error.toStdString();
        ASSERT_GE(img.width(), 128);
        ASSERT_GE(img.height(), 128);
        const int w = img.width(), h = img.height();
        for (bool columns : {true, false}) {
            const int last = columns ? w - 1 : h - 1;
            // the seam between tiles must look like any other pair of neighbouring lines
            double typical = 0;
            for (int i = 1; i < last; i += 7)
                typical = std::max(typical, lineDifference(img, i, i + 1, columns));
            EXPECT_LE(lineDifference(img, last, 0, columns), typical * 1.25 + 2.0) << (columns ? "columns" : "rows");
        }
        // not a flat colour
        EXPECT_GT(coloursOf(img).size(), 16);
    }
}

TEST_F(GeneratedResources, IconAndDropCursorArePresent)
{
    ResourceModule& prog = ResourceModule::program();
    const QImage icon(prog.path(QStringLiteral("icon"), QStringLiteral("MAINICON")));
    EXPECT_FALSE(icon.isNull());
    ASSERT_TRUE(prog.hasCursor(QStringLiteral("DOWNARROW")));
    const QImage cursor(prog.path(QStringLiteral("cursor"), QStringLiteral("DOWNARROW")));
    ASSERT_EQ(cursor.size(), QSize(32, 32));
    QFile hot(prog.path(QStringLiteral("cursor"), QStringLiteral("DOWNARROW.hotspot")));
    ASSERT_TRUE(hot.open(QIODevice::ReadOnly));
    const QStringList xy = QString::fromUtf8(hot.readAll()).split(QLatin1Char(' '));
    ASSERT_EQ(xy.size(), 2);
    const int x = xy[0].toInt(), y = xy[1].toInt();
    EXPECT_TRUE(QRect(0, 0, 32, 32).contains(x, y));
    // the hot spot is the arrow's tip, which is drawn
    EXPECT_GT(qAlpha(cursor.pixel(x, y - 1)), 0);
}

} // namespace
