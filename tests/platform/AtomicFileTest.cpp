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
