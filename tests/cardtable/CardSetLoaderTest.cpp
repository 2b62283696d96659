#include "cardtable/CardImages.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/Random.h"

#include "platform/Clock.h"
#include "platform/Resources.h"
#include "OrvResources.h"

#include "CardSetFixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace orv;
using namespace orv::testing;

namespace {

const QSize kSmall(55, 74), kNormal(71, 96), kLarge(89, 120);

class TestHost : public CardSetHost {
public:
    QString folder;
    int back13Calls = 0;
    int shadowCalls = 0;
    int refreshCalls = 0;
    QStringList messages;

    void GiveEveryCardBack13() override { ++back13Calls; }
    void ReapplyShadowStyle() override { ++shadowCalls; }
    void RefreshCardImages() override { ++refreshCalls; }
    void ShowInformation(const QString& caption, const QString& text) override { messages << caption + "|" + text; }
    QString CardSetFolder() const override { return folder; }
};

class CardSetLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvInitResources();
        ASSERT_TRUE(dir.isValid());
        host.folder = dir.path();
        CardImagesStartup();
    }

    // A bundle "cdeck<set>.rcc" with the given sizes, minus the listed resources.
    void makeSet(int set, std::initializer_list<std::pair<int, QSize>> sizes, const std::set<int>& skip = {},
                 const QString& colourBits = QString())
    {
        BundleBuilder b;
        for (const auto& [base, size] : sizes)
            b.addSize(base, size);
        for (int id : skip)
            b.remove(id);
        b.string(6717, QStringLiteral("Set %1").arg(set));
        if (!colourBits.isNull())
            b.string(6721, colourBits);
        ASSERT_TRUE(b.build(dir.filePath(CardSetFileName(set))));
    }

    void expectAllAtCardSize(QSize s)
    {
        EXPECT_EQ(ctx->CardWidth, s.width());
        EXPECT_EQ(ctx->CardHeight, s.height());
        for (int k = 1; k <= 87; ++k) {
            if (k == 66) {
                EXPECT_TRUE(ctx->CardImages[k].isNull());
            } else {
                EXPECT_EQ(ctx->CardImages[k].size(), s) << "entry " << k;
            }
        }
        EXPECT_EQ(ctx->CardPaintBitmap.size(), s);
    }

    void expectBuiltInNormal()
    {
        EXPECT_EQ(host.LoadedCardSet, 0);
        EXPECT_EQ(host.LoadedCardSize, NormalCardSize);
        expectAllAtCardSize(kNormal);
        EXPECT_EQ(host.CardSetSizes, CardSetSizeFlags{});
        EXPECT_TRUE(ctx->ExternalBack13);
        EXPECT_EQ(ctx->CardWidthRatio, 1.0);
        EXPECT_EQ(ctx->CardHeightRatio, 1.0);
        for (int k : {1, 13, 40, 52, 67, 80, 87})
            EXPECT_EQ(tagOf(ctx->CardImages[k]), -1) << k; // no fixture picture is left
    }

    QTemporaryDir dir;
    ScopedEngineContext ctx;
    TestHost host;
};

} // namespace

TEST(CardSetFiles, NumberParsingAndNames)
{
    const struct {
        const char* name;
        int set;
    } cases[] = {{"cdeck12.rcc", 12},  {"cdeck12", 12},     {"CDECK7.RCC", 7}, {"/x/y/cdeck3.rcc", 3},
                 {"cdeckab.rcc", 0},   {"cdeck1a.rcc", 0},  {"cdeck.rcc", 0},  {"cdeck-4.rcc", 0},
                 {"cdeck5.old.rcc", 5}, {"cdeck99999999999.rcc", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CardSetNumberFromFileName(QString::fromLatin1(c.name)), c.set) << c.name;
    EXPECT_EQ(CardSetFileName(0), QStringLiteral("sdeck.rcc"));
    EXPECT_EQ(CardSetFileName(-2), QStringLiteral("sdeck.rcc"));
    EXPECT_EQ(CardSetFileName(12), QStringLiteral("cdeck12.rcc"));
    EXPECT_EQ(SizeBase(SmallCardSize), 11000);
    EXPECT_EQ(SizeBase(NormalCardSize), 0);
    EXPECT_EQ(SizeBase(LargeCardSize), 12000);
}

TEST(CardSetFiles, ScaleRatios)
{
    // The three sizes of the program are all 1; larger cards scale window sizes up;
    // 33 wide or 45 high would scale them to nothing.
    const struct {
        int size, normal, ratio;
    } cases[] = {{55, 71, 1}, {71, 71, 1}, {89, 71, 1}, {74, 96, 1}, {96, 96, 1}, {120, 96, 1}, {142, 71, 2},
                 {106, 71, 1}, {107, 71, 2}, {33, 71, 0}, {34, 71, 1}, {45, 96, 0}, {46, 96, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CardScaleRatio(c.size, c.normal), c.ratio) << c.size << "/" << c.normal;
}

TEST_F(CardSetLoaderTest, BundleAtEachSize)
{
    makeSet(3, {{11000, kSmall}, {0, kNormal}, {12000, kLarge}});
    const struct {
        int size;
        QSize card;
    } cases[] = {{LargeCardSize, kLarge}, {SmallCardSize, kSmall}, {NormalCardSize, kNormal}};
    int oldSize = -1;
    int oldSet = 0;
    for (const auto& c : cases) {
        EXPECT_TRUE(LoadCardSet(host, oldSet, 3, oldSize, c.size));
        EXPECT_EQ(host.LoadedCardSet, 3);
        EXPECT_EQ(host.LoadedCardSize, c.size);
        expectAllAtCardSize(c.card);
        const int base = SizeBase(c.size);
        for (int k : {1, 14, 39, 52, 67, 68, 78})
            EXPECT_EQ(tagOf(ctx->CardImages[k]), base + k) << k;
        EXPECT_EQ(tagOf(ctx->CardImages[87]), base + 53);
        EXPECT_EQ(ctx->CardImages[70], inverseShape(c.card));
        EXPECT_TRUE(ctx->ExternalBack13);
        EXPECT_TRUE(host.CardSetSizes.Has(SmallCardSize) && host.CardSetSizes.Has(NormalCardSize)
                    && host.CardSetSizes.Has(LargeCardSize));
        EXPECT_EQ(ctx->CardWidthRatio, 1.0);
        oldSet = 3;
        oldSize = c.size;
    }
    // Backs are stretched over a white card and cut by the outline.
    EXPECT_EQ(ctx->CardImages[53].pixel(0, 40), qRgb(0, 0, 0));
    EXPECT_EQ(ctx->CardImages[53].pixel(30, 40), qRgb(40, 120, 200));
}

TEST_F(CardSetLoaderTest, SameSetAndSizeDoesNothing)
{
    makeSet(3, {{0, kNormal}});
    ASSERT_TRUE(LoadCardSet(host, 0, 3, -1, NormalCardSize));
    ctx->CardImages[5].fill(Qt::red);
    host.LoadedCardSize = 2; // would be rewritten by a load
    EXPECT_FALSE(LoadCardSet(host, 3, 3, NormalCardSize, NormalCardSize));
    EXPECT_EQ(ctx->CardImages[5].pixel(3, 3), QColor(Qt::red).rgb());
    EXPECT_EQ(host.LoadedCardSize, 2);
}

TEST_F(CardSetLoaderTest, MissingOrUnusableBundlesGiveTheBuiltInNormalSet)
{
    // Sets 4.. have pictures the table cannot take; set 9 does not exist at all.
    QFile junk(dir.filePath(QStringLiteral("cdeck4.rcc")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a resource bundle");
    junk.close();
    makeSet(5, {}); // no pictures: no card size
    makeSet(6, {{12000, QSize(33, 96)}});
    makeSet(7, {{12000, QSize(71, 45)}});
    {
        BundleBuilder mixed;
        mixed.addSize(12000, kLarge);
        mixed.rcdata(12000 + 17, bmpBytes(taggedPicture(QSize(90, 120), 17)));
        ASSERT_TRUE(mixed.build(dir.filePath(QStringLiteral("cdeck8.rcc"))));
    }
    for (int set : {4, 5, 6, 7, 8, 9}) {
        makeSet(3, {{11000, kSmall}});
        ASSERT_TRUE(LoadCardSet(host, 0, 3, -1, SmallCardSize));
        ASSERT_EQ(host.LoadedCardSet, 3);
        ASSERT_TRUE(host.CardSetSizes.Has(SmallCardSize));
        EXPECT_TRUE(LoadCardSet(host, 3, set, SmallCardSize, LargeCardSize)) << set;
        expectBuiltInNormal();
        EXPECT_EQ(host.back13Calls, 0);
    }
    // The built-in set at another size without "sdeck.rcc" is the normal one too.
    EXPECT_TRUE(LoadCardSet(host, 0, 0, NormalCardSize, SmallCardSize));
    expectBuiltInNormal();
    EXPECT_TRUE(host.BuiltInSizes.Has(NormalCardSize));
    EXPECT_FALSE(host.BuiltInSizes.Has(SmallCardSize));
}

TEST_F(CardSetLoaderTest, IncompleteBundles)
{
    // Without the blank face at the large size: the whole built-in normal set.
    makeSet(3, {{0, kNormal}, {12000, kLarge}}, {12053});
    EXPECT_TRUE(LoadCardSet(host, 0, 3, -1, LargeCardSize));
    expectBuiltInNormal();

    // Without an auxiliary image at the normal size: the set's faces stay, images
    // 67..87 are the built-in ones, and the set stays loaded.
    makeSet(4, {{0, kNormal}}, {72});
    EXPECT_TRUE(LoadCardSet(host, 0, 4, LargeCardSize, NormalCardSize));
    EXPECT_EQ(host.LoadedCardSet, 4);
    EXPECT_EQ(host.LoadedCardSize, NormalCardSize);
    expectAllAtCardSize(kNormal);
    EXPECT_EQ(tagOf(ctx->CardImages[1]), 1);
    EXPECT_EQ(tagOf(ctx->CardImages[67]), -1);
    EXPECT_EQ(tagOf(ctx->CardImages[87]), -1);
    EXPECT_TRUE(host.CardSetSizes.Has(NormalCardSize));
    EXPECT_FALSE(host.CardSetSizes.Has(LargeCardSize));
}

TEST_F(CardSetLoaderTest, MissingFacesKeepTheirPictureAtTheNewSize)
{
    makeSet(3, {{0, kNormal}});
    makeSet(4, {{12000, kLarge}}, {12007, 12066});
    ASSERT_TRUE(LoadCardSet(host, 0, 3, -1, NormalCardSize));
    const QImage seven = ctx->CardImages[7];
    ASSERT_EQ(tagOf(seven), 7);
    ASSERT_TRUE(LoadCardSet(host, 3, 4, NormalCardSize, LargeCardSize));
    expectAllAtCardSize(kLarge);
    EXPECT_EQ(tagOf(ctx->CardImages[8]), 12008);
    EXPECT_EQ(ctx->CardImages[7], seven.scaled(kLarge, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The set has no back 13 of its own: the built-in one stands in.
    EXPECT_FALSE(ctx->ExternalBack13);
}

TEST_F(CardSetLoaderTest, SizeFlagsDescribeTheLoadedSet)
{
    makeSet(3, {{0, kNormal}, {12000, kLarge}});
    ASSERT_TRUE(LoadCardSet(host, 0, 3, -1, NormalCardSize));
    EXPECT_TRUE(host.CardSetSizes.Has(NormalCardSize));
    EXPECT_FALSE(host.CardSetSizes.Has(SmallCardSize));
    EXPECT_TRUE(host.CardSetSizes.Has(LargeCardSize));
    makeSet(4, {{11000, kSmall}});
    ASSERT_TRUE(LoadCardSet(host, 3, 4, NormalCardSize, SmallCardSize));
    EXPECT_TRUE(host.CardSetSizes.Has(SmallCardSize));
    EXPECT_FALSE(host.CardSetSizes.Has(NormalCardSize));
    EXPECT_FALSE(host.CardSetSizes.Has(LargeCardSize));
    ASSERT_TRUE(LoadCardSet(host, 4, 0, SmallCardSize, NormalCardSize));
    EXPECT_EQ(host.CardSetSizes, CardSetSizeFlags{});
}

TEST_F(CardSetLoaderTest, BuiltInSetInBundleSizesAndItsSizeFlags)
{
    // "sdeck.rcc" carries the built-in set at the small and large sizes.
    BundleBuilder b;
    b.addSize(11000, kSmall);
    b.addSize(12000, kLarge);
    ASSERT_TRUE(b.build(dir.filePath(QStringLiteral("sdeck.rcc"))));
    ASSERT_TRUE(LoadCardSet(host, 0, 0, -1, LargeCardSize));
    EXPECT_EQ(host.LoadedCardSet, 0);
    EXPECT_EQ(host.LoadedCardSize, LargeCardSize);
    expectAllAtCardSize(kLarge);
    EXPECT_EQ(tagOf(ctx->CardImages[20]), 12020);
    EXPECT_EQ(host.CardSetSizes, CardSetSizeFlags{});
    EXPECT_TRUE(host.BuiltInSizes.Has(SmallCardSize));
    EXPECT_TRUE(host.BuiltInSizes.Has(NormalCardSize));
    EXPECT_TRUE(host.BuiltInSizes.Has(LargeCardSize));
}

TEST_F(CardSetLoaderTest, BackResetToTheSetsOwnBack)
{
    makeSet(3, {{0, kNormal}});
    makeSet(4, {{0, kNormal}}, {66});
    host.ResetToDefualtBack = true;
    host.Back = 5;

    host.FirstPaintPending = true; // start-up keeps the stored back
    ASSERT_TRUE(LoadCardSet(host, 0, 3, -1, NormalCardSize));
    EXPECT_EQ(host.Back, 5);
    host.FirstPaintPending = false;

    ASSERT_TRUE(LoadCardSet(host, 3, 4, NormalCardSize, NormalCardSize)); // no back 13 of its own
    EXPECT_EQ(host.Back, 5);
    ASSERT_TRUE(LoadCardSet(host, 4, 3, NormalCardSize, NormalCardSize));
    EXPECT_EQ(host.Back, 13);
    EXPECT_EQ(host.back13Calls, 1);

    host.Back = 5; // a change of size only leaves the back alone
    makeSet(3, {{0, kNormal}, {12000, kLarge}});
    ASSERT_TRUE(LoadCardSet(host, 3, 3, NormalCardSize, LargeCardSize));
    EXPECT_EQ(host.Back, 5);
    host.ResetToDefualtBack = false;
    ASSERT_TRUE(LoadCardSet(host, 3, 0, LargeCardSize, NormalCardSize));
    EXPECT_EQ(host.Back, 5);
    EXPECT_EQ(host.back13Calls, 1);
}

TEST_F(CardSetLoaderTest, ShallowDisplaysRefuseDeepSets)
{
    ctx->DisplayColorBits = 8;
    makeSet(3, {{0, kNormal}}, {}, QStringLiteral("24"));
    makeSet(4, {{0, kNormal}}, {}, QStringLiteral("8"));
    makeSet(5, {{0, kNormal}}); // no string: 24
    ASSERT_TRUE(LoadCardSet(host, 0, 4, -1, NormalCardSize));
    EXPECT_EQ(host.LoadedCardSet, 4);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_TRUE(LoadCardSet(host, 4, 3, NormalCardSize, NormalCardSize));
    EXPECT_EQ(host.LoadedCardSet, 0);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0], CardSetColourMessageCaption() + "|" + CardSetColourMessageText());
    EXPECT_TRUE(host.messages[0].contains(QStringLiteral("dislpayed")));
    // Even an unchanged choice is checked first, and is then a change to the built-in set.
    host.LoadedCardSet = 5;
    EXPECT_TRUE(LoadCardSet(host, 5, 5, NormalCardSize, NormalCardSize));
    EXPECT_EQ(host.LoadedCardSet, 0);
    EXPECT_EQ(host.messages.size(), 2);
    // A deep display shows everything.
    ctx->DisplayColorBits = 32;
    EXPECT_TRUE(LoadCardSet(host, 0, 3, NormalCardSize, NormalCardSize));
    EXPECT_EQ(host.LoadedCardSet, 3);
    EXPECT_EQ(host.messages.size(), 2);
}

TEST_F(CardSetLoaderTest, CustomBackFollowsTheCardSize)
{
    makeSet(3, {{0, kNormal}, {12000, kLarge}});
    const QString file = dir.filePath(QStringLiteral("back.png"));
    QImage pic(30, 30, QImage::Format_RGB32);
    pic.fill(Qt::darkGreen);
    ASSERT_TRUE(pic.save(file, "PNG"));
    host.CustBackFile = file;
    ASSERT_TRUE(LoadCardSet(host, 0, 3, -1, NormalCardSize));
    EXPECT_EQ(ctx->CustomBack.size(), kNormal);
    ASSERT_TRUE(LoadCardSet(host, 3, 3, NormalCardSize, LargeCardSize));
    EXPECT_EQ(ctx->CustomBack.size(), kLarge);
    // The picture went away: the back keeps its look at the new size.
    QFile::remove(file);
    ASSERT_TRUE(LoadCardSet(host, 3, 3, LargeCardSize, NormalCardSize));
    EXPECT_EQ(ctx->CustomBack.size(), kNormal);
}

TEST_F(CardSetLoaderTest, LibraryStrings)
{
    BundleBuilder b;
    b.addSize(0, kNormal);
    b.string(6717, QString(300, QLatin1Char('n')));
    b.string(6718, QStringLiteral("one"));
    b.string(6719, QStringLiteral("three"));
    b.string(6721, QStringLiteral("sixteen"));
    ASSERT_TRUE(b.build(dir.filePath(QStringLiteral("cdeck2.rcc"))));
    makeSet(11, {{11000, kSmall}}, {}, QStringLiteral("16"));
    auto lib = CardSetLibrary::Open(dir.filePath(QStringLiteral("cdeck2.rcc")));
    ASSERT_TRUE(lib);
    EXPECT_EQ(lib->DisplayName().size(), 255);
    EXPECT_EQ(lib->InformationLines(), (QStringList{QStringLiteral("one"), QString(), QStringLiteral("three")}));
    EXPECT_EQ(lib->ColourBits(), 24);
    EXPECT_TRUE(lib->HasSize(NormalCardSize));
    EXPECT_FALSE(lib->HasSize(SmallCardSize));
    EXPECT_EQ(CardSetLibrary::Open(dir.filePath(QStringLiteral("cdeck11.rcc")))->ColourBits(), 16);
    EXPECT_FALSE(CardSetLibrary::Open(dir.filePath(QStringLiteral("cdeck12.rcc"))));

    const auto list = ListCardSetLibraries(dir.path());
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].SetNumber, 11);
    EXPECT_EQ(list[0].DisplayName, QStringLiteral("Set 11"));
    EXPECT_EQ(list[1].SetNumber, 2);
    EXPECT_EQ(FindCardSetFile(dir.path(), 11), list[0].Path);
}

TEST_F(CardSetLoaderTest, RandomDrawAmongSetsOfTheLoadedSize)
{
    makeSet(2, {{0, kNormal}});
    makeSet(3, {{11000, kSmall}}); // not at the normal size: never drawn
    FakeClock clock;
    ScopedClock useClock(clock);
    ScopedRandomSeed keepSeed(1); // the draw reseeds the program's generator
    host.LoadedCardSize = NormalCardSize;
    std::set<int> drawn;
    for (int i = 0; i < 40 && drawn.size() < 2; ++i) {
        clock.advance(7919);
        const int before = host.CardDeck;
        const int shadows = host.shadowCalls;
        const int refreshes = host.refreshCalls;
        SelectRandomCardSet(host);
        drawn.insert(host.CardDeck);
        if (host.CardDeck == before) {
            // The current set was drawn: no reload, no shadow rebuild.
            EXPECT_EQ(host.shadowCalls, shadows);
            EXPECT_EQ(host.refreshCalls, refreshes);
        } else {
            EXPECT_EQ(host.LoadedCardSet, host.CardDeck);
            EXPECT_EQ(host.shadowCalls, shadows + 1);
            EXPECT_EQ(host.refreshCalls, refreshes + 1);
        }
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 2}));
}

TEST_F(CardSetLoaderTest, ProgramCardsAtAllThreeSizes)
{
    // The generated art: the normal size in the program, the others in "sdeck.rcc".
    const QString folder = programFolder();
    if (!ResourceModule::program().hasBitmap(QStringLiteral("1")) || FindCardSetFile(folder, 0).isEmpty())
        GTEST_SKIP() << "generated card art not built";
    host.folder = folder;
    const struct {
        int size;
        QSize card;
    } cases[] = {{SmallCardSize, kSmall}, {LargeCardSize, kLarge}, {NormalCardSize, kNormal}};
    int old = -1;
    for (const auto& c : cases) {
        ASSERT_TRUE(LoadCardSet(host, 0, 0, old, c.size));
        old = c.size;
        EXPECT_EQ(host.LoadedCardSet, 0);
        EXPECT_EQ(host.LoadedCardSize, c.size);
        expectAllAtCardSize(c.card);
        EXPECT_TRUE(ctx->ExternalBack13);
        EXPECT_EQ(host.CardSetSizes, CardSetSizeFlags{});
        EXPECT_TRUE(host.BuiltInSizes.Has(SmallCardSize) && host.BuiltInSizes.Has(LargeCardSize));
        // The card shape and its inverse are exact complements.
        const QImage& mask = ctx->CardImages[69];
        const QImage& inverse = ctx->CardImages[70];
        for (int y = 0; y < c.card.height(); y += 7)
            for (int x = 0; x < c.card.width(); x += 5)
                ASSERT_EQ((mask.pixel(x, y) ^ inverse.pixel(x, y)) & 0xFFFFFF, 0xFFFFFFu) << x << "," << y;
    }
}

// A damaged bundle beside the program crashed every start inside the resource reader
// (reached through the set's name and picture look-ups). It is now an unusable set:
// the built-in set is loaded and the player is told once.
TEST_F(CardSetLoaderTest, ADamagedBundleIsAnUnusableSetToldOnce)
{
    const QByteArray crasher = QByteArray::fromHex(
        "71726573000000030000001800000018000000180000000000000000000210000000000000010000000000000000");
    ASSERT_EQ(crasher.size(), 46);
    QFile f(dir.filePath(QStringLiteral("cdeck7.rcc")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(crasher);
    f.close();
    EXPECT_TRUE(LoadCardSet(host, 0, 7, -1, LargeCardSize));
    expectBuiltInNormal();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages[0].contains(QStringLiteral("cdeck7.rcc is damaged")));
    // The size command and the card-set list go through the same check, quietly now.
    EXPECT_TRUE(LoadCardSet(host, 7, 7, NormalCardSize, SmallCardSize));
    expectBuiltInNormal();
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(ListCardSetLibraries(dir.path()).isEmpty());
    SelectRandomCardSet(host);
    EXPECT_EQ(host.LoadedCardSet, 0);
}

// The start reads its set ahead on a worker thread: what is loaded from that reading is
// what loading the set then would give (pictures, card size, flags, the damaged-set
// message), and a reading of another set or size is not taken.
TEST_F(CardSetLoaderTest, ASetReadAheadLoadsAsReadingItThen)
{
    makeSet(3, {{11000, kSmall}, {12000, kLarge}});
    makeSet(4, {{12000, kLarge}}, {12053}); // no blank face: the built-in set instead
    QFile damaged(dir.filePath(QStringLiteral("cdeck7.rcc")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("qres not really");
    damaged.close();
    struct Load {
        int set, size;
    };
    const struct {
        Load ahead, load;
    } cases[] = {{{3, LargeCardSize}, {3, LargeCardSize}}, {{0, NormalCardSize}, {0, NormalCardSize}},
                 {{4, LargeCardSize}, {4, LargeCardSize}}, {{7, SmallCardSize}, {7, SmallCardSize}},
                 {{3, LargeCardSize}, {3, SmallCardSize}}, {{-2, 9}, {0, NormalCardSize}}};
    for (const auto& c : cases) {
        const auto loaded = [&](CardSetAhead* ahead) {
            CardImagesStartup();
            TestHost h;
            h.folder = dir.path();
            EXPECT_TRUE(LoadCardSet(h, 0, c.load.set, -1, c.load.size, ahead));
            std::vector<QImage> images(ctx->CardImages.begin(), ctx->CardImages.end());
            return std::make_tuple(images, ctx->CardWidth, ctx->CardHeight, ctx->ExternalBack13, h.LoadedCardSet,
                                   h.LoadedCardSize, h.CardSetSizes, h.BuiltInSizes, h.messages);
        };
        const auto direct = loaded(nullptr);
        CardSetAhead ahead = CardSetAhead::Start(dir.path(), c.ahead.set, c.ahead.size);
        EXPECT_EQ(loaded(&ahead), direct) << c.load.set << "/" << c.load.size;
        // Taken once: a second load reads the file itself.
        EXPECT_EQ(loaded(&ahead), direct) << c.load.set << "/" << c.load.size;
    }
}

// What a start makes of the set and size the settings hold: what can be had is kept,
// anything else becomes what will be shown, and the player is told what changed.
TEST_F(CardSetLoaderTest, StoredSetAndSizeThatCannotBeHadAreChangedAndSaidSo)
{
    makeSet(3, {{0, kNormal}});
    makeSet(4, {{11000, kSmall}, {12000, kLarge}});
    {
        QFile damaged(dir.filePath(CardSetFileName(6)));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a bundle");
    }
    struct Case {
        int set, size;
        int wantSet, wantSize;
        const char* told; // a part of the message; empty: none
    };
    const Case cases[] = {
        {3, NormalCardSize, 3, NormalCardSize, ""},
        {4, SmallCardSize, 4, SmallCardSize, ""},
        {0, LargeCardSize, 0, LargeCardSize, ""}, // the built-in set's sizes are the loader's
        {3, LargeCardSize, 3, NormalCardSize, "Card set 'Set 3' has no large cards; its normal cards are shown."},
        {4, NormalCardSize, 4, LargeCardSize, "Card set 'Set 4' has no normal cards; its large cards are shown."},
        {5, NormalCardSize, 0, NormalCardSize, "Card set file cdeck5.rcc is not there any more"},
        {6, NormalCardSize, 6, NormalCardSize, ""}, // damaged: the loader says so as it loads
        {-2, NormalCardSize, 0, NormalCardSize, "The card set in the settings (-2) does not exist"},
        {3, 7, 3, NormalCardSize, "The card size in the settings (7) is not one the program knows"},
        {4, -1, 4, LargeCardSize, "its large cards are shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "set " << c.set << " size " << c.size);
        const StoredCardSet got = CheckStoredCardSet(dir.path(), c.set, c.size);
        EXPECT_EQ(got.Set, c.wantSet);
        EXPECT_EQ(got.Size, c.wantSize);
        if (*c.told)
            EXPECT_TRUE(got.Problem.contains(QLatin1String(c.told))) << got.Problem.toStdString();
        else
            EXPECT_TRUE(got.Problem.isEmpty()) << got.Problem.toStdString();
        // What the check gives is what loads: no silent fall-back to the built-in set.
        if (c.wantSet != 6) {
            TestHost h;
            h.folder = dir.path();
            LoadCardSet(h, 0, got.Set, -1, got.Size);
            EXPECT_EQ(h.LoadedCardSet, got.Set);
            EXPECT_EQ(h.LoadedCardSize, got.Set == 0 ? NormalCardSize : got.Size);
        }
    }
}
