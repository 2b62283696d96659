#include <gtest/gtest.h>

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace orv;

namespace {
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
} // namespace

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("orvstat.dat");
    ASSERT_TRUE(writeFileAtomically(path, "old"));
    QString error;
    ASSERT_TRUE(writeFileAtomically(path, "new contents", &error)) << error.toStdString();
    EXPECT_EQ(contentOf(path), QByteArray("new contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"orvstat.dat"});
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    // Tests may run as root, so permissions cannot make a write fail: use paths that
    // cannot be files at all.
    const QString blocker = dir.filePath("plain");
    ASSERT_TRUE(writeFileAtomically(blocker, "keep me"));
    const QString underAFile = blocker + "/child.dat";
    QDir(dir.path()).mkdir("folder");
    const QString isAFolder = dir.filePath("folder");

    for (const QString& target : {underAFile, isAFolder}) {
        QString error;
        EXPECT_FALSE(writeFileAtomically(target, "data", &error)) << target.toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(contentOf(blocker), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(isAFolder).isDir());
}

TEST(AtomicFile, ReadWholeFileRefusesWhatIsTooLarge)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    ASSERT_TRUE(writeFileAtomically(path, QByteArray(100, 'a')));
    QByteArray data;
    EXPECT_TRUE(readWholeFile(path, data, 100));
    EXPECT_EQ(data.size(), 100);
    QString error;
    EXPECT_FALSE(readWholeFile(path, data, 99, &error));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readWholeFile(dir.filePath("missing"), data, 100));
}

#include "support/NonRegularFiles.h"

#include <sys/stat.h>

namespace {

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

} // namespace

// A device, a FIFO or a socket where a record file belongs is never read (a FIFO would
// hold the reader for ever, a device could give endless or foreign bytes), never copied
// aside (a copy of a device used to take the device's mode, 666) and never replaced (a
// write through a link to a device put a regular file in the device's place).
TEST(AtomicFile, NothingButARegularFileIsReadCopiedOrReplaced)
{
    for (const orv::test::NonRegularKind& k : orv::test::NonRegularKinds()) {
        SCOPED_TRACE(k.Name);
        QTemporaryDir dir;
        const QString path = dir.filePath("orvstat.dat");
        ASSERT_TRUE(orv::test::MakeNonRegular(k.Kind, path, dir.filePath("dev")));
        const std::string was = orv::test::Describe(path);
        orv::test::FifoUnblocker unblocker({path});

        QByteArray data("left over");
        QString why;
        EXPECT_FALSE(readWholeFile(path, data, 1000, &why));
        EXPECT_TRUE(data.isEmpty());
        EXPECT_FALSE(why.isEmpty());

        const DamagedCopy copy = keepDamagedCopy(path);
        EXPECT_TRUE(copy.copy.isEmpty());
        EXPECT_FALSE(copy.made);
        EXPECT_FALSE(QFileInfo::exists(path + ".bak") || QFileInfo(path + ".bak").isSymLink());

        why.clear();
        EXPECT_FALSE(writeFileAtomically(path, "statistics", &why));
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(orv::test::Describe(path), was);
        EXPECT_FALSE(unblocker.Unblocked()) << "a reader waited on the FIFO";
    }
}

TEST(AtomicFile, OpeningForReadingOrWritingTakesOnlyARegularFile)
{
    QTemporaryDir dir;
    for (const orv::test::NonRegularKind& k : orv::test::NonRegularKinds()) {
        SCOPED_TRACE(k.Name);
        const QString path = dir.filePath(QString::fromLatin1(k.Name).replace(' ', '_'));
        ASSERT_TRUE(orv::test::MakeNonRegular(k.Kind, path, dir.filePath("dev")));
        const std::string was = orv::test::Describe(path);
        orv::test::FifoUnblocker unblocker({path});
        for (const QIODevice::OpenMode mode : {QIODevice::ReadOnly, QIODevice::ReadWrite}) {
            QFile f(path);
            QString why;
            EXPECT_FALSE(openRegularFile(f, mode, &why));
            EXPECT_FALSE(f.isOpen());
            EXPECT_FALSE(why.isEmpty());
        }
        EXPECT_EQ(orv::test::Describe(path), was);
        EXPECT_FALSE(unblocker.Unblocked());
    }
    // A regular file, also through a link; ReadWrite makes a missing one.
    const QString real = dir.filePath("orvlog.dat");
    ASSERT_TRUE(writeFileAtomically(real, "0123456789"));
    ASSERT_TRUE(QFile::link(real, dir.filePath("link.dat")));
    QFile viaLink(dir.filePath("link.dat"));
    ASSERT_TRUE(openRegularFile(viaLink, QIODevice::ReadOnly));
    EXPECT_EQ(viaLink.size(), 10);
    EXPECT_EQ(viaLink.readAll(), QByteArray("0123456789"));
    QFile fresh(dir.filePath("new.dat"));
    ASSERT_TRUE(openRegularFile(fresh, QIODevice::ReadWrite));
    EXPECT_EQ(fresh.write("abc"), 3);
    fresh.close();
    EXPECT_EQ(contentOf(dir.filePath("new.dat")), QByteArray("abc"));
    EXPECT_EQ(modeOf(dir.filePath("new.dat")), orv::test::UmaskMode());
}

TEST(AtomicFile, ACopyAsideHoldsExactlyTheBytesForItsOwnerOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("asg.lpg");
    QByteArray bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += char(i * 7 + i / 251);
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);

    const DamagedCopy first = keepDamagedCopy(path);
    ASSERT_EQ(first.copy, path + ".bak");
    EXPECT_TRUE(first.made);
    EXPECT_EQ(contentOf(first.copy), bytes);
    EXPECT_EQ(modeOf(first.copy), mode_t(0600));
    // The same bytes again: the copy there is used; other bytes get a copy of their own.
    const DamagedCopy again = keepDamagedCopy(path);
    EXPECT_EQ(again.copy, first.copy);
    EXPECT_FALSE(again.made);
    bytes[100000] = char(bytes[100000] + 1);
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    const DamagedCopy second = keepDamagedCopy(path);
    EXPECT_EQ(second.copy, path + ".bak2");
    EXPECT_EQ(contentOf(second.copy), bytes);
    // A link standing where a copy would go is not written through.
    ASSERT_TRUE(writeFileAtomically(path, "third"));
    const QString victim = dir.filePath("victim");
    ASSERT_TRUE(writeFileAtomically(victim, "untouched"));
    ASSERT_TRUE(QFile::link(victim, path + ".bak3"));
    const DamagedCopy blocked = keepDamagedCopy(path);
    EXPECT_NE(blocked.copy, path + ".bak3");
    EXPECT_EQ(contentOf(victim), QByteArray("untouched"));
}

TEST(AtomicFile, ANewFileTakesTheUmaskModeAReplacedOneKeepsItsOwnAndALinkStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("orvcust.dat");
    ASSERT_TRUE(writeFileAtomically(path, "one"));
    EXPECT_EQ(modeOf(path), orv::test::UmaskMode());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    ASSERT_TRUE(writeFileAtomically(path, "two"));
    EXPECT_EQ(modeOf(path), mode_t(0600));

    const QString link = dir.filePath("custgame.dat");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(writeFileAtomically(link, "three"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(path), QByteArray("three"));
    QByteArray data;
    ASSERT_TRUE(readWholeFile(link, data, 100));
    EXPECT_EQ(data, QByteArray("three"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList{"custgame.dat", "orvcust.dat"}));
}
