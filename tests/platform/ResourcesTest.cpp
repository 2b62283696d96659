/*
 * Checks how resources are read from bundle files and from the program's own tree, and that
 * damaged bundles are refused. The fixture has Qt's rcc tool build a real bundle in a temporary
 * folder, and the tests open it through ResourceModule, which gives each opened bundle a root of
 * its own. For the structure checks a minimal bundle is put together byte by byte, so that single
 * fields can be spoiled at known offsets.
 */
#include <gtest/gtest.h>

#include "platform/Resources.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace orv;

namespace {

// Makes the parent folder first. Its failure needs no check of its own, as the open then fails; a
// short write counts as failure too.
bool writeResourceFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// BMP keeps the pixels exactly, so a test can compare a colour after the round trip.
QByteArray bmpOf(const QImage& img)
{
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return out;
}

// Builds a small card-set bundle with the rcc tool, laid out like the real ones.
class BundleFixture : public ::testing::Test {
protected:
    // Writes one file per resource as kind/name, lists them all in a .qrc file and compiles that.
    // A file added here must also be added to the list below, or rcc leaves it out of the bundle.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString src = dir.filePath("src");
        QImage face(3, 2, QImage::Format_RGB32);
        face.fill(qRgb(10, 20, 30));
        ASSERT_TRUE(writeResourceFile(src + "/rcdata/11001", "1"));
        ASSERT_TRUE(writeResourceFile(src + "/rcdata/11005", bmpOf(face)));
        ASSERT_TRUE(writeResourceFile(src + "/rcdata/PLYSEL", "RIFF-bytes"));
        ASSERT_TRUE(writeResourceFile(src + "/string/6717", "Tiny cards"));
        ASSERT_TRUE(writeResourceFile(src + "/bitmap/BST53", bmpOf(face)));
        QImage arrow(4, 4, QImage::Format_ARGB32);
        arrow.fill(Qt::black);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        arrow.save(&b, "PNG");
        ASSERT_TRUE(writeResourceFile(src + "/cursor/DRAG", png));
        // The hot spot lies in a file beside the image, as x and y in text; this one is read back
        // as QPoint(2, 3).
        ASSERT_TRUE(writeResourceFile(src + "/cursor/DRAG.hotspot", "2 3\n"));
        QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/\">\n";
        for (const char* f : {"rcdata/11001", "rcdata/11005", "rcdata/PLYSEL", "string/6717", "bitmap/BST53",
                              "cursor/DRAG", "cursor/DRAG.hotspot"})
            qrc += QByteArray("<file>") + f + "</file>\n";
        qrc += "</qresource></RCC>\n";
        ASSERT_TRUE(writeResourceFile(src + "/cdeck7.qrc", qrc));
        bundlePath = dir.filePath("cdeck7.rcc");
        // Taken from the Qt installation in use, so the tool need not be on the PATH.
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc";
        QProcess p;
        // The .qrc file and the names in it are relative to this folder.
        p.setWorkingDirectory(src);
        p.start(rcc, {"--binary", "--output", bundlePath, "cdeck7.qrc"});
        // Also false when rcc could not be started; its path is then shown.
        ASSERT_TRUE(p.waitForFinished(30000)) << rcc.toStdString();
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    QTemporaryDir dir;
    QString bundlePath;
};

} // namespace

TEST_F(BundleFixture, ReadsEveryKindIgnoringTheCaseOfNames)
{
    auto bundle = ResourceModule::openBundle(bundlePath);
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->root().startsWith(":/bundle"));
    EXPECT_TRUE(bundle->hasRcData("11001"));
    EXPECT_EQ(bundle->rcData("plysel"), QByteArray("RIFF-bytes"));
    // A missing entry reads as empty bytes, so hasRcData is what tells it from an entry that is
    // empty.
    EXPECT_TRUE(bundle->rcData("nothing").isEmpty());
    EXPECT_FALSE(bundle->hasRcData("12001"));
    // The order counts here: the names have to come sorted.
    EXPECT_EQ(bundle->rcDataNames(), (QStringList{"11001", "11005", "PLYSEL"}));
    EXPECT_EQ(bundle->string(6717), std::optional<QString>("Tiny cards"));
    EXPECT_FALSE(bundle->string(6718));
    const QImage back = bundle->bitmap("bst53");
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(3, 2));
    EXPECT_EQ(back.pixel(0, 0), qRgb(10, 20, 30));
    EXPECT_TRUE(bundle->bitmap("BST54").isNull());
    EXPECT_TRUE(bundle->hasCursor("drag"));
    EXPECT_EQ(bundle->cursor("DRAG").hotSpot(), QPoint(2, 3));
    // An unknown name gives the plain arrow, not an error.
    EXPECT_EQ(bundle->cursor("none").shape(), Qt::ArrowCursor);
}

// Opening one file twice has to give two independent registrations, or closing the first would
// take the resources from under the second.
TEST_F(BundleFixture, BundlesOpenUnderTheirOwnRootsAndCloseAfterUse)
{
    auto first = ResourceModule::openBundle(bundlePath);
    auto second = ResourceModule::openBundle(bundlePath);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->root(), second->root());
    // Copied now, because the module is gone when the path is looked up again.
    const QString firstRoot = first->root();
    EXPECT_TRUE(QFile::exists(firstRoot + "rcdata/PLYSEL"));
    first.reset();
    EXPECT_FALSE(QFile::exists(firstRoot + "rcdata/PLYSEL"));
    EXPECT_EQ(second->rcData("PLYSEL"), QByteArray("RIFF-bytes"));
}

TEST_F(BundleFixture, MissingOrForeignFilesAreNotBundles)
{
    EXPECT_FALSE(ResourceModule::openBundle(dir.filePath("missing.rcc")));
    const QString foreign = dir.filePath("cdeck8.rcc");
    ASSERT_TRUE(writeResourceFile(foreign, "MZ this is a library of another kind"));
    EXPECT_FALSE(ResourceModule::openBundle(foreign));
}

TEST_F(BundleFixture, FindsFilesByPatternIgnoringCase)
{
    ASSERT_TRUE(writeResourceFile(dir.filePath("CDECK2.RCC"), "x"));
    ASSERT_TRUE(writeResourceFile(dir.filePath("cdeck.txt"), "x"));
    ASSERT_TRUE(writeResourceFile(dir.filePath("xcdeck3.rcc"), "x"));
    // The pattern has to match the whole name: "xcdeck3.rcc" fails at its start and "cdeck.txt" at
    // its end. The bundle made by SetUp is the second match.
    const QStringList found = findFilesNoCase(dir.path(), "cdeck*.rcc");
    EXPECT_EQ(found, (QStringList{dir.filePath("CDECK2.RCC"), dir.filePath("cdeck7.rcc")}));
    EXPECT_TRUE(findFilesNoCase(dir.filePath("nowhere"), "*").isEmpty());
}

TEST(ProgramResources, RootIsTheCompiledTree)
{
    EXPECT_EQ(ResourceModule::program().root(), ":/orv/");
    EXPECT_FALSE(ResourceModule::program().hasRcData("NO-SUCH-RESOURCE"));
    EXPECT_FALSE(programFolder().isEmpty());
}

namespace {

// Writes the highest byte first, as the bundle format wants it: 0x10000000 becomes 10 00 00 00.
// The array must already reach at + 4.
void put32(QByteArray& b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char(v >> (24 - 8 * i));
}

// A bundle written byte by byte (version 2): a root folder holding one file "a" whose
// data block is the payload, with the file node's flags as given.
//   0 header (20)   20 root node (22)   42 file node (22)   64 data   then the name
QByteArray handBundle(quint16 fileFlags, const QByteArray& payload)
{
    // Header and both nodes, 20 + 22 + 22 bytes. What is not set below stays zero, among it the
    // file node's data offset at 52, which makes its data the first block.
    QByteArray b(64, '\0');
    b.replace(0, 4, "qres");
    put32(b, 4, 2);
    put32(b, 8, 20);                      // tree
    put32(b, 12, 64);                     // data
    // The names follow the 4-byte size and the payload: for "abc" they start at 64 + 4 + 3 = 71.
    put32(b, 16, 64 + 4 + payload.size()); // names
    b[25] = 0x02;                         // root: a folder
    put32(b, 26, 1);                      // one child
    put32(b, 30, 1);                      // at index 1
    // A node starts with a 4-byte name offset, so the flags of the one at 42 lie at 46 and 47.
    b[46] = char(fileFlags >> 8);
    b[47] = char(fileFlags & 0xFF);
    b[51] = 1;                            // language C: not localised
    QByteArray size(4, '\0');
    put32(size, 0, quint32(payload.size()));
    b += size + payload;
    // The length is given because the literal holds zero bytes, at the first of which it would
    // otherwise end.
    b += QByteArray("\0\x01\0\0\0\x61\0\x61", 8); // length 1, hash 0x61, "a"
    return b;
}

} // namespace

// Qt trusts a bundle's offsets: a 46-byte file claiming a folder of 2^28 children crashed
// every start, and a packed entry claiming 4 GiB had that much allocated. The structure
// is checked before a bundle is registered; a sound one still opens.
TEST_F(BundleFixture, DamagedAndCraftedBundlesAreRefusedBeforeQtSeesThem)
{
    // The untouched bundle has to pass first; otherwise the rows below could be refused for a
    // fault they all share.
    const QByteArray good = handBundle(0, "abc");
    ASSERT_TRUE(CheckResourceBundle(good));
    {
        ASSERT_TRUE(writeResourceFile(dir.filePath("hand.rcc"), good));
        auto hand = ResourceModule::openBundle(dir.filePath("hand.rcc"));
        ASSERT_TRUE(hand);
        // Reading the payload back through Qt proves that the layout written by hand is a real
        // one.
        QFile a(hand->root() + "a");
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        EXPECT_EQ(a.readAll(), QByteArray("abc"));
    }
    QFile real(bundlePath);
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray built = real.readAll();
    EXPECT_TRUE(CheckResourceBundle(built));

    // Takes the bundle by value, so each row spoils one field of a fresh copy and good stays
    // whole.
    auto with = [](QByteArray b, int at, quint32 v) { put32(b, at, v); return b; };
    // Offsets used: 4 version, 8 tree, 26 child count, 30 first child, 42 the file's name, 52 its
    // data, 64 the data's size. The good bundle is 64 + 7 + 8 = 79 bytes long, so 100 and 1000
    // point past its end.
    const struct {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"the 46-byte crasher",
         QByteArray::fromHex("717265730000000300000018000000180000001800000000000000000002"
                             "10000000000000010000000000000000")},
        {"a folder of 2^28 children", with(good, 26, 0x10000000)},
        {"children past the tree", with(good, 30, 2)},
        {"the root as its own child", with(good, 30, 0)},
        {"an unknown version", with(good, 4, 4)},
        {"the tree past the end", with(good, 8, quint32(good.size()))},
        {"a name past the end", with(good, 42, 1000)},
        {"a data offset past the end", with(good, 52, 1000)},
        {"a data size past the end", with(good, 64, 100)},
        {"zlib data claiming 4 GiB", handBundle(0x01, QByteArray("\xff\xff\xff\xff\x78\x9c\x03\0\0\0\0\x01", 12))},
        {"zlib data claiming more than it can hold", handBundle(0x01, QByteArray("\0\x10\0\0\x78\x9c\x03\0", 8))},
        {"zstd data claiming 2^40 bytes",
         handBundle(0x04, QByteArray("\x28\xb5\x2f\xfd\xe0\0\0\0\0\0\x01\0\0\0\0", 15))},
        {"zstd data with a damaged frame", handBundle(0x04, QByteArray("\x28\xb5\x2f\xfd\x08", 5))},
        {"unknown node flags", handBundle(0x10, "abc")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QString why;
        EXPECT_FALSE(CheckResourceBundle(row.bytes, &why));
        // A refusal has to come with a reason.
        EXPECT_FALSE(why.isEmpty());
        ASSERT_TRUE(writeResourceFile(dir.filePath("crafted.rcc"), row.bytes));
        // Opening must refuse the same bytes, which shows that the check is part of opening and
        // not only a function to call.
        EXPECT_FALSE(ResourceModule::openBundle(dir.filePath("crafted.rcc")));
    }
    // Every cut of a real bundle is refused (the last node's data is needed whole).
    for (qsizetype n = 0; n < built.size(); ++n)
        ASSERT_FALSE(CheckResourceBundle(built.left(n))) << n;
}
