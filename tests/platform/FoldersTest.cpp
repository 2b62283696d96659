#include <gtest/gtest.h>

#include "platform/Folders.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace orv;

TEST(Folders, DataFolderIsCreatedOnDemandAndCanBeMoved)
{
    QTemporaryDir dir;
    const QString wanted = dir.filePath("deep/er/ORV");
    setDataFolderOverride(wanted);
    EXPECT_EQ(dataFolder(), QDir::cleanPath(wanted));
    EXPECT_TRUE(QFileInfo(wanted).isDir());

    // A folder that cannot be made gives an empty answer, not a wrong one.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setDataFolderOverride(dir.filePath("file/sub"));
    EXPECT_TRUE(dataFolder().isEmpty());
    setDataFolderOverride(QString());
}

TEST(Folders, DefaultDataFolderCarriesTheProgramNameAndTheEnvironmentMovesIt)
{
    setDataFolderOverride(QString());
    const QByteArray saved = qgetenv("ORV_DATA_DIR");
    QTemporaryDir dir;
    qputenv("ORV_DATA_DIR", dir.filePath("env").toLocal8Bit());
    EXPECT_EQ(dataFolder(), dir.filePath("env"));
    qunsetenv("ORV_DATA_DIR");

    // Qt's test mode keeps the user's real folders out of it.
    QStandardPaths::setTestModeEnabled(true);
    const QString folder = dataFolder();
    EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + "/ORV Derazaduv Uzozezuzod");
    EXPECT_TRUE(QFileInfo(folder).isDir());
    QDir(folder).removeRecursively();
    EXPECT_FALSE(applicationsFolder().isEmpty());
    QStandardPaths::setTestModeEnabled(false);
    if (!saved.isEmpty())
        qputenv("ORV_DATA_DIR", saved);
}
