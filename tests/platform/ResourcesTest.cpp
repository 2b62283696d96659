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

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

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
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const QString src = dir.filePath("src");
        QImage face(3, 2, QImage::Format_RGB32);
        face.fill(qRgb(10, 20, 30));
        ASSERT_TRUE(writeFile(src + "/rcdata/11001", "1"));
        ASSERT_TRUE(writeFile(src + "/rcdata/11005", bmpOf(face)));
        ASSERT_TRUE(writeFile(src + "/rcdata/PLYSEL", "RIFF-bytes"));
        ASSERT_TRUE(writeFile(src + "/string/6717", "Tiny cards"));
        ASSERT_TRUE(writeFile(src + "/bitmap/BST53", bmpOf(face)));
        QImage arrow(4, 4, QImage::Format_ARGB32);
        arrow.fill(Qt::black);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        arrow.save(&b, "PNG");
        ASSERT_TRUE(writeFile(src + "/cursor/DRAG", png));
        ASSERT_TRUE(writeFile(src + "/cursor/DRAG.hotspot", "2 3\n"));
        QByteArray qrc = "<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/\">\n";
        for (const char* f : {"rcdata/11001", "rcdata/11005", "rcdata/PLYSEL", "string/6717", "bitmap/BST53",
                              "cursor/DRAG", "cursor/DRAG.hotspot"})
            qrc += QByteArray("<file>") + f + "</file>\n";
        qrc += "</qresource></RCC>\n";
        ASSERT_TRUE(writeFile(src + "/cdeck7.qrc", qrc));
        bundlePath = dir.filePath("cdeck7.rcc");
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/rcc";
        QProcess p;
        p.setWorkingDirectory(src);
        p.start(rcc, {"--binary", "--output", bundlePath, "cdeck7.qrc"});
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
    EXPECT_TRUE(bundle->rcData("nothing").isEmpty());
    EXPECT_FALSE(bundle->hasRcData("12001"));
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
    EXPECT_EQ(bundle->cursor("none").shape(), Qt::ArrowCursor);
}

TEST_F(BundleFixture, BundlesOpenUnderTheirOwnRootsAndCloseAfterUse)
{
    auto first = ResourceModule::openBundle(bundlePath);
    auto second = ResourceModule::openBundle(bundlePath);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->root(), second->root());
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
    ASSERT_TRUE(writeFile(foreign, "MZ this is a library of another kind"));
    EXPECT_FALSE(ResourceModule::openBundle(foreign));
}

TEST_F(BundleFixture, FindsFilesByPatternIgnoringCase)
{
    ASSERT_TRUE(writeFile(dir.filePath("CDECK2.RCC"), "x"));
    ASSERT_TRUE(writeFile(dir.filePath("cdeck.txt"), "x"));
    ASSERT_TRUE(writeFile(dir.filePath("xcdeck3.rcc"), "x"));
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
