#include <gtest/gtest.h>

#include "platform/Folders.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <dirent.h>
#include <sys/stat.h>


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

// A relative XDG_CONFIG_HOME or XDG_DATA_HOME is no folder by the XDG rules: it was
// taken from the folder the program was started from. It is ignored, here and, once
// removed from the environment at the start, by the toolkit's standard locations. A
// relative ORV_DATA_DIR is the program's own and names a folder under the start folder.
TEST(Folders, RelativeXdgFoldersAreIgnoredAndARelativeDataFolderIsTakenFromTheStart)
{
    setDataFolderOverride(QString());
    const QByteArray saved[] = {qgetenv("XDG_CONFIG_HOME"), qgetenv("XDG_DATA_HOME"), qgetenv("ORV_DATA_DIR"),
                                qgetenv("HOME")};
    QTemporaryDir dir;
    qputenv("HOME", QFile::encodeName(dir.filePath("home")));
    qunsetenv("ORV_DATA_DIR");
    qputenv("XDG_CONFIG_HOME", "config");
    qputenv("XDG_DATA_HOME", "share");
    EXPECT_EQ(defaultSettingsPath(), dir.filePath("home/.config/Kestro Duziz/Duziz.ini"));
    EXPECT_EQ(dataFolderPath(), dir.filePath("home/.local/share/ORV Derazaduv Uzozezuzod"));
    ignoreRelativeXdgFolders();
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("XDG_DATA_HOME"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
    ignoreRelativeXdgFolders();
    EXPECT_EQ(defaultSettingsPath(), dir.filePath("config/Kestro Duziz/Duziz.ini"));
    qputenv("ORV_DATA_DIR", "records");
    EXPECT_EQ(dataFolderPath(), QDir::current().filePath("records"));
    const char* names[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "ORV_DATA_DIR", "HOME"};
    for (int i = 0; i < 4; ++i)
        saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

// A folder that cannot be made says what stands in the way, in words a player can act
// on; one that is there, or only missing, is made.
TEST(Folders, AFolderThatCannotBeMadeSaysWhatStandsInTheWay)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QFile::link(dir.filePath("media/stick"), dir.filePath("unmounted")));
    const struct {
        QString folder;
        bool made;
        QString why;
    } rows[] = {
        {dir.filePath("new/deeper"), true, QString()},
        {dir.path(), true, QString()},
        {dir.filePath("file/sub"), false, dir.filePath("file") + " is not a folder."},
        {dir.filePath("unmounted/ORV"), false,
         dir.filePath("unmounted") + " is a link to " + dir.filePath("media/stick")
             + ", which is not there (is a drive not mounted?)."},
        {dir.filePath(QString(300, 'x')), false, "Its name is longer than the system allows."},
        {QString(), false, "Its name, or the name of the home folder, cannot be read."},
    };
    for (const auto& row : rows) {
        QString why;
        EXPECT_EQ(makeFolder(row.folder, &why), row.made) << row.folder.toStdString();
        EXPECT_EQ(why, row.why) << row.folder.toStdString();
        if (row.made) {
            EXPECT_TRUE(QFileInfo(row.folder).isDir()) << row.folder.toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("media")));
}

// A folder named by bytes that are not valid UTF-8 is reached by those bytes: what is
// made through the path it gives lies in that very folder, not in one beside it.
TEST(Folders, AFolderNamedByBytesThatAreNotTextIsReachedByThem)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    EXPECT_EQ(folderFromSystemBytes(root), dir.path());
    const QByteArray odd = root + "/home-\xff\xfe";
    const QString path = folderFromSystemBytes(odd);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(folderFromSystemBytes(odd), path) << "one handle for the run";
    ASSERT_TRUE(makeFolder(path + "/.config/Kestro Duziz"));
    struct stat st;
    EXPECT_EQ(::stat((odd + "/.config/Kestro Duziz").constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    int entries = 0;
    DIR* d = ::opendir(root.constData());
    ASSERT_NE(d, nullptr);
    while (const dirent* e = ::readdir(d))
        entries += qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0;
    ::closedir(d);
    EXPECT_EQ(entries, 1) << "no folder beside it";
    ASSERT_EQ(::rename(odd.constData(), (root + "/plain").constData()), 0);
}

// A folder reached through its handle is shown to the player by its own name (its bytes
// read as well as they go), never as the handle: in what stands in the way of a folder,
// in a file that cannot be written, and in any path under it.
TEST(Folders, AFolderReachedThroughItsHandleIsShownByItsOwnName)
{
    QTemporaryDir dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const QByteArray odd = root + "/shown-\xff\xfe";
    const QString handle = folderFromSystemBytes(odd);
    ASSERT_TRUE(handle.startsWith(QStringLiteral("/proc/self/fd/")));
    const QString name = dir.path() + QStringLiteral("/shown-\uFFFD\uFFFD");
    EXPECT_EQ(shownPath(handle).toStdString(), name.toStdString());
    EXPECT_EQ(shownPath(handle + "/.config/a.ini").toStdString(), (name + "/.config/a.ini").toStdString());
    // Any other name is shown as it is, another handle whose number begins the same too.
    EXPECT_EQ(shownPath(dir.path() + "/x"), dir.path() + "/x");
    EXPECT_EQ(shownPath(handle + "7/x"), handle + "7/x");

    QFile blocker(handle + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString why;
    EXPECT_FALSE(makeFolder(handle + "/file/sub", &why));
    EXPECT_EQ(why.toStdString(), (name + "/file is not a folder.").toStdString());
    auto store = openIniSettingsStore(handle + "/file/settings.ini");
    store->writeString(QStringLiteral("Duziz"), QStringLiteral("Game"), QStringLiteral("1"));
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(store->flushError().startsWith(QStringLiteral("Cannot write ") + name + "/file/settings.ini: "))
        << store->flushError().toStdString();
    ASSERT_EQ(::rename(odd.constData(), (root + "/plain").constData()), 0);
}
