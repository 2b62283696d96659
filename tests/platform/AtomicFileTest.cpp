#include <gtest/gtest.h>

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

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

#include "support/ChildProcess.h"
#include "support/NonRegularFiles.h"

#include <csignal>


#include <sys/stat.h>
#include <unistd.h>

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

// Writing in place into a record with a second name (a backup made with hard links)
// changed the backup too: the name gets a file of its own first, through a symbolic
// link as well, and the other name keeps every byte.
TEST(AtomicFile, WritingInPlaceNeverReachesAFileUnderItsOtherName)
{
    QTemporaryDir dir;
    const QString backup = dir.filePath("backup.dat");
    ASSERT_TRUE(writeFileAtomically(backup, "0123456789"));
    const QString viaLink = dir.filePath("link.dat");
    ASSERT_TRUE(QFile::link(dir.filePath("orvlog.dat"), viaLink));
    for (const QString& name : {dir.filePath("orvlog.dat"), viaLink}) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(dir.filePath("orvlog.dat"));
        ASSERT_EQ(::link(QFile::encodeName(backup).constData(), QFile::encodeName(dir.filePath("orvlog.dat")).constData()), 0);
        QFile f(name);
        ASSERT_TRUE(openRegularFile(f, QIODevice::ReadWrite));
        EXPECT_EQ(f.readAll(), QByteArray("0123456789"));
        ASSERT_TRUE(f.seek(10));
        EXPECT_EQ(f.write("abc"), 3);
        f.close();
        EXPECT_EQ(contentOf(dir.filePath("orvlog.dat")), QByteArray("0123456789abc"));
        EXPECT_EQ(contentOf(backup), QByteArray("0123456789"));
        EXPECT_TRUE(QFileInfo(viaLink).isSymLink());
    }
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

// A link is followed for a copy and a rewrite only to a file that reads as the record
// or is empty: a link to a file with bytes in it that did not read clean (notes, by a
// slip) gets no copy, so the caller leaves it and the file it leads to as they are.
TEST(AtomicFile, ALinkToAFileWithBytesInItGetsNoCopy)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const struct {
        const char* what;
        QByteArray bytes;
        bool copied;
    } rows[] = {
        {"notes", "Shopping: milk, bread.\n", false},
        {"an empty file", QByteArray(), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QString target = elsewhere.filePath(row.what);
        const QString link = dir.filePath(QString("orvstat.dat-") + row.what);
        ASSERT_TRUE(writeFileAtomically(target, row.bytes));
        ASSERT_TRUE(QFile::link(target, link));
        const DamagedCopy copy = keepDamagedCopy(link);
        EXPECT_EQ(!copy.copy.isEmpty(), row.copied);
        if (!row.copied) {
            EXPECT_TRUE(copy.why.contains("link")) << copy.why.toStdString();
        }
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(contentOf(target), row.bytes);
    }
    // A regular file with the same bytes is copied as ever.
    const QString plain = dir.filePath("orvcust.dat");
    ASSERT_TRUE(writeFileAtomically(plain, "Shopping: milk, bread.\n"));
    EXPECT_EQ(keepDamagedCopy(plain).copy, plain + ".bak");
}

// A scratch file of a fixed name is made anew whatever lies at its name: a link there
// is never written through (what it leads to keeps its bytes), a leftover of an
// interrupted write goes, and anything else stops the write with the old file kept.
TEST(AtomicFile, AFixedScratchNameIsNeverOpenedThroughWhatLiesThere)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath("victim.txt");
    const QByteArray precious = "keep every byte\n";
    ASSERT_TRUE(writeFileAtomically(victim, precious));
    const QString path = dir.filePath("orvlog.dat");
    const QString scratch = dir.filePath("orvlog.tmp");
    const struct {
        const char* what;
        std::function<bool()> plant;
        bool written;
    } rows[] = {
        {"nothing", [] { return true; }, true},
        {"a link", [&] { return QFile::link(victim, scratch); }, true},
        {"a link that leads nowhere", [&] { return QFile::link(elsewhere.filePath("none/x"), scratch); }, true},
        {"a leftover", [&] { return writeFileAtomically(scratch, "half a log"); }, true},
        {"a folder", [&] { return QDir().mkdir(scratch); }, false},
        {"a file with a second name",
         [&] {
             return writeFileAtomically(scratch, "mine")
                 && ::link(QFile::encodeName(scratch).constData(),
                           QFile::encodeName(elsewhere.filePath("second")).constData()) == 0;
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QFile::remove(scratch);
        QDir().rmdir(scratch);
        QFile::remove(elsewhere.filePath("second"));
        ASSERT_TRUE(writeFileAtomically(path, "old log"));
        ASSERT_TRUE(row.plant());
        QString error;
        EXPECT_EQ(writeFileAtomically(path, "new log", &error, scratch), row.written) << error.toStdString();
        EXPECT_EQ(contentOf(path), QByteArray(row.written ? "new log" : "old log"));
        EXPECT_EQ(contentOf(victim), precious);
        if (row.written) {
            EXPECT_FALSE(QFileInfo::exists(scratch) || QFileInfo(scratch).isSymLink());
        }
    }
    EXPECT_EQ(contentOf(elsewhere.filePath("second")), QByteArray("mine"));
}

// Only the names the writer makes are taken for its leftovers, and only regular files
// of this user with no second name; through a link, those beside the file it leads to.
TEST(AtomicFile, OnlyTheWritersOwnLeftoversAreRemoved)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const struct {
        const char* name;
        bool leftover;
    } names[] = {
        {"Duziz.ini.orv-scratch-0abcde", true},
        {"Duziz.ini.orv-scratch-000000", true},
        {"Duziz.ini.orv-scratch-zzzzzz", true},
        // A user's copies, whatever they look like: a counter, a date, the digits
        // older builds gave their scratch files.
        {"Duziz.ini.12345", false},
        {"Duziz.ini.2026a", false},
        {"Duziz.ini.0abcd", false},
        {"Duziz.ini.notes", false},
        {"Duziz.ini.saved", false},
        {"Duziz.ini.orv-scratch-0ABCDE", false},
        {"Duziz.ini.orv-scratch-0abcd", false},
        {"Duziz.ini.orv-scratch-0abcdef", false},
        {"Duziz.ini.orv-scratch-0ab-de", false},
        {"Duziz.ini.orv-scratch0abcde", false},
        {"Duziz.ini", false},
        {"Duziz.ini.bak", false},
        {"Duzizxini.orv-scratch-0abcde", false},
        {"Other.ini.orv-scratch-0abcde", false},
        {"Duziz.ini.orv-scratch-0abcde.txt", false},
    };
    for (const auto& n : names) {
        ASSERT_TRUE(writeFileAtomically(dir.filePath(n.name), n.name));
        EXPECT_EQ(isScratchNameOf(n.name, "Duziz.ini"), n.leftover) << n.name;
    }
    const QString victim = elsewhere.filePath("victim");
    ASSERT_TRUE(writeFileAtomically(victim, "untouched"));
    ASSERT_TRUE(QFile::link(victim, dir.filePath("Duziz.ini.orv-scratch-0linkk")));
    ASSERT_TRUE(QDir().mkdir(dir.filePath("Duziz.ini.orv-scratch-0foldd")));
    ASSERT_TRUE(writeFileAtomically(dir.filePath("Duziz.ini.orv-scratch-0twooo"), "two names"));
    ASSERT_EQ(::link(QFile::encodeName(dir.filePath("Duziz.ini.orv-scratch-0twooo")).constData(),
                     QFile::encodeName(elsewhere.filePath("second")).constData()),
              0);
    // A record kept elsewhere through a link: its writer's leftovers lie there.
    ASSERT_TRUE(writeFileAtomically(elsewhere.filePath("stats.dat"), "records"));
    ASSERT_TRUE(writeFileAtomically(elsewhere.filePath("stats.dat.orv-scratch-0other"), "half"));
    ASSERT_TRUE(QFile::link(elsewhere.filePath("stats.dat"), dir.filePath("orvstat.dat")));

    const QStringList removed = removeScratchLeftovers({dir.filePath("Duziz.ini"), dir.filePath("orvstat.dat")});
    EXPECT_EQ(removed.size(), 4) << removed.join(' ').toStdString();
    for (const auto& n : names)
        EXPECT_EQ(QFileInfo::exists(dir.filePath(n.name)), !n.leftover) << n.name;
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("stats.dat.orv-scratch-0other")));
    EXPECT_EQ(contentOf(elsewhere.filePath("stats.dat")), QByteArray("records"));
    EXPECT_TRUE(QFileInfo(dir.filePath("Duziz.ini.orv-scratch-0linkk")).isSymLink());
    EXPECT_EQ(contentOf(victim), QByteArray("untouched"));
    EXPECT_TRUE(QFileInfo(dir.filePath("Duziz.ini.orv-scratch-0foldd")).isDir());
    EXPECT_EQ(contentOf(dir.filePath("Duziz.ini.orv-scratch-0twooo")), QByteArray("two names"));
}

// A copy aside killed half-way (here by the file size limit, which ends the program at
// once, as a kill would) left a ".bak" holding part of the file, taken at the next run
// for the user's copy. The copy takes its name only once it is whole; what the kill
// leaves is a scratch file of the writer's, which the next start removes.
TEST(AtomicFile, ACopyKilledHalfWayIsNeverTakenForTheCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("orvstat.dat");
    const QByteArray bytes(64 * 1024, 'd');
    ASSERT_TRUE(writeFileAtomically(path, bytes));
    const orv::test::ChildOutcome child = orv::test::RunInChild(
        [](std::string& Why) { return orv::test::LimitFileSize(4096, Why); },
        [&]() -> std::string {
            keepDamagedCopy(path);
            return "the copy was not stopped";
        });
    ASSERT_TRUE(child.Ran) << child.Text;
    EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
    EXPECT_EQ(removeScratchLeftovers({path}).size(), 1);
    const DamagedCopy copy = keepDamagedCopy(path);
    EXPECT_EQ(copy.copy, path + ".bak");
    EXPECT_EQ(contentOf(copy.copy), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}
