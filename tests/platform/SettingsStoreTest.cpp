#include <gtest/gtest.h>

#include "platform/SettingsStore.h"
#include "support/ChildProcess.h"
#include "support/NonRegularFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>


using namespace orv;

namespace {

// The same behaviour is asked of the memory store and the INI store.
class StoreTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        if (GetParam())
            store = openIniSettingsStore(dir.filePath("Kestro Duziz/Duziz.ini"));
        else
            store = std::make_unique<MemorySettingsStore>();
    }
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
};

} // namespace

TEST_P(StoreTest, ScalarsAndBinaryRoundTrip)
{
    SettingsStore& s = *store;
    s.writeString("Duziz", "PlayerName", "Ren\u00e9e, \"the\" @best");
    s.writeInteger("Duziz", "LastGame", -389);
    s.writeBool("Duziz", "Sounds", true);
    s.writeBool("Duziz", "Animate", false);
    const QByteArray blob("\0\x01\xff=;,\n[x]", 10);
    s.writeBinary("Duziz", "GameOptions", blob);
    EXPECT_EQ(s.readString("Duziz", "PlayerName"), "Ren\u00e9e, \"the\" @best");
    EXPECT_EQ(s.readInteger("Duziz", "LastGame", 0), -389);
    EXPECT_TRUE(s.readBool("Duziz", "Sounds", false));
    EXPECT_FALSE(s.readBool("Duziz", "Animate", true));
    EXPECT_EQ(s.readBinary("Duziz", "GameOptions"), std::optional<QByteArray>(blob));
    // Booleans and integers are stored as text.
    EXPECT_EQ(s.rawString("Duziz", "Sounds"), std::optional<QString>("1"));
    EXPECT_EQ(s.rawString("Duziz", "LastGame"), std::optional<QString>("-389"));
    // Types do not mix: binary is not text and text is not binary.
    EXPECT_FALSE(s.rawString("Duziz", "GameOptions"));
    EXPECT_FALSE(s.readBinary("Duziz", "PlayerName"));
}

TEST_P(StoreTest, MissingOrNonNumericValuesGiveTheDefault)
{
    SettingsStore& s = *store;
    s.writeString("Duziz", "Bad", "12a");
    s.writeString("Duziz", "Empty", "");
    s.writeString("Duziz", "Padded", " 7 ");
    EXPECT_EQ(s.readInteger("Duziz", "Bad", 5), 5);
    EXPECT_EQ(s.readInteger("Duziz", "Empty", 5), 5);
    EXPECT_EQ(s.readInteger("Duziz", "Padded", 5), 7);
    EXPECT_EQ(s.readInteger("Duziz", "Missing", -1), -1);
    EXPECT_TRUE(s.readBool("Nowhere", "Missing", true));
    EXPECT_EQ(s.readString("Duziz", "Missing", "def"), "def");
    EXPECT_FALSE(s.readBinary("Duziz", "Missing"));
}

TEST_P(StoreTest, SectionsNestAndEraseWithTheirSubSections)
{
    SettingsStore& s = *store;
    s.writeInteger("Toolbar2", "Left", 1);
    s.writeInteger("Toolbar2\\Buttons", "Count", 3);
    s.writeInteger("Toolbar20", "Left", 2);
    s.writeInteger("Duziz", "Game", 4);
    s.writeInteger("", "RootValue", 9);
    s.writeInteger("Parent\\Child", "X", 1);
    EXPECT_TRUE(s.sectionExists("Toolbar2\\Buttons"));
    EXPECT_TRUE(s.sectionExists("Parent")) << "a section holding only sub-sections exists";
    EXPECT_FALSE(s.sectionExists("Paren"));
    EXPECT_EQ(s.valueNames("Toolbar2"), QStringList{"Left"});
    EXPECT_EQ(s.valueNames(""), QStringList{"RootValue"});

    s.eraseSection("Toolbar2");
    EXPECT_FALSE(s.sectionExists("Toolbar2"));
    EXPECT_FALSE(s.sectionExists("Toolbar2\\Buttons"));
    EXPECT_FALSE(s.valueExists("Toolbar2\\Buttons", "Count"));
    EXPECT_EQ(s.readInteger("Toolbar20", "Left", 0), 2) << "a section with a longer name is another section";
    EXPECT_EQ(s.readInteger("Duziz", "Game", 0), 4);

    s.deleteValue("Duziz", "Game");
    EXPECT_FALSE(s.valueExists("Duziz", "Game"));
    s.deleteValue("Duziz", "Game"); // deleting what is gone is harmless
    EXPECT_TRUE(s.flush());
}

TEST_P(StoreTest, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    SettingsStore& s = *store;
    s.writeInteger("Duziz", "LastGame", 1);
    s.writeInteger("Toolbar1\\Pos", "Top", 2);
    EXPECT_EQ(s.readInteger("DUZIZ", "lastgame", 0), 1);
    EXPECT_EQ(s.readInteger("toolbar1\\POS", "TOP", 0), 2);
    s.writeInteger("duziz", "LASTGAME", 3);
    EXPECT_EQ(s.valueNames("Duziz"), QStringList{"LastGame"});
    EXPECT_EQ(s.readInteger("Duziz", "LastGame", 0), 3);
    EXPECT_TRUE(s.valueExists("duziz", "lastGame"));
    s.deleteValue("DUZIZ", "lastgame");
    EXPECT_FALSE(s.valueExists("Duziz", "LastGame"));
    s.eraseSection("TOOLBAR1");
    EXPECT_FALSE(s.sectionExists("Toolbar1\\Pos"));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ini" : "Memory"; });

TEST(IniSettingsStore, ReopenedFromDiskReadsBackEqual)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Kestro Duziz/Duziz.ini");
    const QByteArray blob(501 * 8, '\x5a');
    {
        auto s = openIniSettingsStore(path);
        s->writeString("Duziz", "PlayerName", "Ana\u00efs");
        s->writeInteger("Duziz", "LastGame", 12);
        s->writeBool("Duziz", "Sounds", true);
        s->writeBinary("Duziz", "GameOptions", blob);
        s->writeInteger("Toolbar1\\Pos", "Top", 30);
        ASSERT_TRUE(s->flush());
    }
    ASSERT_TRUE(QFile::exists(path));
    auto s = openIniSettingsStore(path);
    EXPECT_EQ(s->readString("Duziz", "PlayerName"), "Ana\u00efs");
    EXPECT_EQ(s->readInteger("Duziz", "LastGame", 0), 12);
    EXPECT_TRUE(s->readBool("Duziz", "Sounds", false));
    EXPECT_EQ(s->readBinary("Duziz", "GameOptions"), std::optional<QByteArray>(blob));
    EXPECT_EQ(s->readInteger("Toolbar1\\Pos", "Top", 0), 30);
    QStringList names = s->valueNames("Duziz");
    names.sort();
    EXPECT_EQ(names, (QStringList{"GameOptions", "LastGame", "PlayerName", "Sounds"}));

    // The text format is what a person editing the file would expect.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("[Duziz]"));
    EXPECT_TRUE(text.contains("Sounds=1"));
    EXPECT_TRUE(text.contains("LastGame=12"));
}

TEST(IniSettingsStore, DefaultPathIsInTheUsersConfigFolder)
{
    EXPECT_TRUE(defaultSettingsPath().endsWith("/Kestro Duziz/Duziz.ini"));
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

// One malformed line used to leave the file unwritable for good: every close said the
// settings could not be written until the file was emptied by hand. A file cut short
// lost its last value. Now such a file is copied aside once, the values that could be
// read stay, and the clean file written in its place takes every later write.
TEST(IniSettingsStore, AFileThatCannotBeReadWholeIsCopiedAsideAndWrittenCleanWithWhatWasRead)
{
    const QByteArray before = "[Duziz]\nTip=7\nBoardColor=255\n";
    const QByteArray after = "[Toolbar2]\nTop=30\n";
    const struct {
        const char* what;
        QByteArray bytes;
    } rows[] = {
        {"a key with no equals sign", before + "Broken\n" + after},
        {"an unclosed section", before + "[Duziz\nLost=1\n" + after},
        {"a key holding byte 0x80", before + "K\x80y=1\n" + after},
        {"cut in the middle of a value", before + after + "[Players]\nActive_Player=12"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("Duziz.ini");
        writeBytes(path, row.bytes);
        {
            auto s = openIniSettingsStore(path);
            const std::optional<DamagedCopy> damage = s->damage();
            ASSERT_TRUE(damage.has_value());
            EXPECT_TRUE(damage->made);
            EXPECT_EQ(damage->copy, path + ".bak");
            EXPECT_EQ(fileBytes(path + ".bak"), row.bytes);
            EXPECT_EQ(s->readInteger("Duziz", "Tip", 0), 7);
            EXPECT_EQ(s->readInteger("Duziz", "BoardColor", 0), 255);
            EXPECT_EQ(s->readInteger("Toolbar2", "Top", 0), 30);
            // The value cut short is not taken as a shorter number.
            EXPECT_FALSE(s->valueExists("Players", "Active_Player"));
            s->writeInteger("Duziz", "Tip", 8);
            EXPECT_TRUE(s->flush());
        }
        auto again = openIniSettingsStore(path);
        EXPECT_FALSE(again->damage().has_value());
        EXPECT_EQ(again->readInteger("Duziz", "Tip", 0), 8);
        EXPECT_EQ(again->readInteger("Duziz", "BoardColor", 0), 255);
        EXPECT_FALSE(QFile::exists(path + ".bak2"));
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        left.sort();
        EXPECT_EQ(left, (QStringList{"Duziz.ini", "Duziz.ini.bak"}));
    }
}

// The settings file in the reliability table: a FIFO held the start for ever, and a
// symbolic link to a device had the device replaced, at the first write, by a regular
// file of the device's mode holding the settings text (read back later through any
// other link to that device, a kept game's copy among them).
TEST(IniSettingsStore, ASettingsPathThatIsNoRegularFileIsNeitherReadNorReplaced)
{
    for (const orv::test::NonRegularKind& k : orv::test::NonRegularKinds()) {
        SCOPED_TRACE(k.Name);
        QTemporaryDir dir;
        const QString path = dir.filePath("Duziz.ini");
        ASSERT_TRUE(orv::test::MakeNonRegular(k.Kind, path, dir.filePath("dev")));
        const std::string was = orv::test::Describe(path);
        const std::string device = orv::test::Describe(dir.filePath("dev/null"));
        orv::test::FifoUnblocker unblocker({path});
        {
            auto s = openIniSettingsStore(path);
            const std::optional<DamagedCopy> damage = s->damage();
            ASSERT_TRUE(damage.has_value());
            EXPECT_TRUE(damage->copy.isEmpty());
            EXPECT_FALSE(damage->why.isEmpty());
            // The run goes on with the settings in memory; none of them is written.
            s->writeInteger("Duziz", "Tip", 7);
            EXPECT_EQ(s->readInteger("Duziz", "Tip", 0), 7);
            EXPECT_FALSE(s->flush());
            EXPECT_TRUE(s->flushError().contains(path)) << s->flushError().toStdString();
        }
        EXPECT_EQ(orv::test::Describe(path), was);
        EXPECT_EQ(orv::test::Describe(dir.filePath("dev/null")), device);
        EXPECT_FALSE(unblocker.Unblocked()) << "the settings were read from the FIFO";
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        left.removeAll("dev");
        left.removeAll("Duziz.ini.nowhere");
        EXPECT_EQ(left, QStringList{"Duziz.ini"});
    }
}

TEST(IniSettingsStore, AWriteThatFailsNamesTheFileAndTheReason)
{
    QTemporaryDir dir;
    // A file where the settings folder should be: the folder cannot be made.
    ASSERT_TRUE(QFile(dir.filePath("Kestro Duziz")).open(QIODevice::WriteOnly));
    const QString path = dir.filePath("Kestro Duziz/Duziz.ini");
    auto s = openIniSettingsStore(path);
    s->writeInteger("Duziz", "Tip", 7);
    EXPECT_FALSE(s->flush());
    EXPECT_TRUE(s->flushError().contains(path)) << s->flushError().toStdString();
    EXPECT_TRUE(s->flushError().contains("Not a directory")) << s->flushError().toStdString();
}

// The settings file as a link: to settings kept elsewhere it is written through and
// stays; to a file that does not read as settings (notes, by a slip) it is left as it
// is, with the file it leads to, and the run goes on with its settings in memory. That
// file used to be copied aside and replaced by the settings.
TEST(IniSettingsStore, ALinkIsWrittenThroughOnlyToSettings)
{
    const struct {
        const char* what;
        QByteArray bytes;
        bool written;
    } rows[] = {
        {"settings kept elsewhere", "[Duziz]\nTip=3\n", true},
        {"an empty file", QByteArray(), true},
        {"notes", "Call the plumber on Monday.\nThe key is under the mat.\n", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath("mine.ini");
        {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(row.bytes);
        }
        const QString path = dir.filePath("Duziz.ini");
        ASSERT_TRUE(QFile::link(target, path));
        {
            auto s = openIniSettingsStore(path);
            s->writeInteger("Duziz", "Tip", 7);
            EXPECT_EQ(s->flush(), row.written) << s->flushError().toStdString();
            if (!row.written) {
                ASSERT_TRUE(s->damage().has_value());
                EXPECT_TRUE(s->damage()->copy.isEmpty());
                EXPECT_TRUE(s->damage()->why.contains("link")) << s->damage()->why.toStdString();
            }
        }
        EXPECT_TRUE(QFileInfo(path).isSymLink());
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray now = f.readAll();
        if (row.written)
            EXPECT_EQ(openIniSettingsStore(path)->readInteger("Duziz", "Tip", 0), 7);
        else
            EXPECT_EQ(now, row.bytes);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{"Duziz.ini"});
    }
}

// A write of the settings killed half-way (here by the file size limit, which ends the
// writer at once, as a kill would) left the writer's scratch copy beside the settings
// for good. The next start takes it away, and only it: a copy of the user's own with a
// name alike stays.
TEST(IniSettingsStore, TheNextStartRemovesTheCopyOfAKilledWrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Duziz.ini");
    {
        auto s = openIniSettingsStore(path);
        s->writeInteger("Duziz", "Tip", 5);
        ASSERT_TRUE(s->flush());
    }
    const QByteArray settings = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        QFile mine(path + ".saved");
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write(settings);
    }
    const orv::test::ChildOutcome child = orv::test::RunInChild(
        [](std::string& Why) { return orv::test::LimitFileSize(4096, Why); },
        [&]() -> std::string {
            writeFileAtomically(path, "[Duziz]\nTip=6\n" + QByteArray(64 * 1024, ';') + "\n");
            return "the write was not stopped";
        });
    ASSERT_TRUE(child.Ran) << child.Text;
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    left.removeAll("Duziz.ini");
    left.removeAll("Duziz.ini.saved");
    ASSERT_EQ(left.size(), 1) << "the killed write left its copy: " << left.join(' ').toStdString();
    EXPECT_TRUE(QRegularExpression("^Duziz\\.ini\\.orv-scratch-[0-9a-z]{6}$").match(left.first()).hasMatch())
        << left.first().toStdString();

    auto next = openIniSettingsStore(path);
    EXPECT_EQ(next->readInteger("Duziz", "Tip", 0), 5);
    left = QDir(dir.path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{"Duziz.ini", "Duziz.ini.saved"}));
}

// The working copy lived in TMPDIR alone: a TMPDIR that was a file, gone, or on a full
// file system had the intact settings read as nothing (a full one even as damaged, and
// the next write left Duziz.ini empty). The stored values are read and a change is
// kept, whatever the temporary folder is; the full one is a 64 KiB tmpfs filled to the
// last byte in a user and mount namespace of the child's own (no root needed).
TEST(IniSettingsStore, ATemporaryFolderThatCannotBeUsedCostsNoSetting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Kestro Duziz/Duziz.ini");
    const QString file = dir.filePath("a-file");
    writeBytes(file, "not a folder\n");
    const QString full = dir.filePath("full");
    ASSERT_TRUE(QDir().mkpath(full));
    // Opens the store with TMPDIR at Tmpdir, reads the stored value, changes another,
    // and says what it saw.
    auto session = [&](const QString& tmpdir) -> std::string {
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmpdir));
        std::string seen;
        {
            auto s = openIniSettingsStore(path);
            seen = "Tip=" + std::to_string(s->readInteger("Duziz", "Tip", -1));
            s->writeInteger("Duziz", "Runs", 7);
            seen += s->flush() ? " flushed" : " not flushed: " + s->flushError().toStdString();
            seen += s->damage() ? " damaged" : "";
        }
        qputenv("TMPDIR", saved);
        return seen;
    };
    auto expectKeptAndUpdated = [&](const std::string& seen) {
        EXPECT_EQ(seen, "Tip=5 flushed");
        const QByteArray after = fileBytes(path);
        EXPECT_TRUE(after.contains("Tip=5\n")) << after.constData();
        EXPECT_TRUE(after.contains("Runs=7\n")) << after.constData();
        EXPECT_FALSE(QFileInfo::exists(path + ".bak"));
    };
    for (const QString& tmpdir : {file, dir.filePath("gone/tmp"), QStringLiteral("/sys")}) {
        SCOPED_TRACE(tmpdir.toStdString());
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeBytes(path, "[Duziz]\nTip=5\n");
        expectKeptAndUpdated(session(tmpdir));
        EXPECT_EQ(fileBytes(file), QByteArray("not a folder\n"));
    }
    writeBytes(path, "[Duziz]\nTip=5\n");
    const orv::test::ChildOutcome child = orv::test::RunInChild(
        [&](std::string& why) {
            if (!orv::test::MountSmallFilesystem(full, 64 * 1024, why))
                return false;
            QFile filler(full + "/filler");
            if (!filler.open(QIODevice::WriteOnly))
                return why = "the small file system could not be filled", false;
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {}
            filler.close();
            return true;
        },
        [&] { return session(full); });
    if (!child.Ran)
        GTEST_SKIP() << "no small file system can be mounted here: " << child.Text;
    expectKeptAndUpdated(child.Text);
}

// A cleaner of the temporary folder may take this run's working copy, or its whole
// folder, while the program runs: the settings read and written so far must survive
// the next write, whether it is synced by a flush or by the reader's own timer.
TEST(IniSettingsStore, AWorkingCopyTakenAwayDuringTheRunCostsNoSetting)
{
    enum class Taken { File, Folder };
    enum class Sync { Flush, EventLoop };
    for (const Taken taken : {Taken::File, Taken::Folder})
        for (const Sync sync : {Sync::Flush, Sync::EventLoop}) {
            SCOPED_TRACE(std::string(taken == Taken::File ? "file" : "folder") + " taken, synced by "
                         + (sync == Sync::Flush ? "a flush" : "the event loop"));
            QTemporaryDir dir;
            const QString path = dir.filePath("Kestro Duziz/Duziz.ini");
            const QString tmp = dir.filePath("tmp");
            ASSERT_TRUE(QDir().mkpath(tmp));
            QDir().mkpath(QFileInfo(path).absolutePath());
            writeBytes(path, "[Duziz]\nTip=5\n");
            const QByteArray saved = qgetenv("TMPDIR");
            qputenv("TMPDIR", QFile::encodeName(tmp));
            {
                auto s = openIniSettingsStore(path);
                s->writeInteger("Duziz", "Runs", 7);
                ASSERT_TRUE(s->flush()) << s->flushError().toStdString();
                const QStringList work = QDir(tmp).entryList({"ORV Derazaduv Uzozezuzod-*"}, QDir::Dirs);
                ASSERT_EQ(work.size(), 1) << work.join(' ').toStdString();
                const QString folder = tmp + '/' + work.first();
                const QStringList copies = QDir(folder).entryList({"settings*.ini"}, QDir::Files);
                ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
                if (taken == Taken::File)
                    ASSERT_TRUE(QFile::remove(folder + '/' + copies.first()));
                else
                    ASSERT_TRUE(QDir(folder).removeRecursively());
                s->writeInteger("Duziz", "Games", 3);
                if (sync == Sync::EventLoop)
                    QCoreApplication::processEvents();
                EXPECT_EQ(s->readInteger("Duziz", "Tip", -1), 5);
                EXPECT_EQ(s->readInteger("Duziz", "Runs", -1), 7);
                EXPECT_EQ(s->readInteger("Duziz", "Games", -1), 3);
                EXPECT_TRUE(s->flush()) << s->flushError().toStdString();
            }
            qputenv("TMPDIR", saved);
            const QByteArray after = fileBytes(path);
            for (const char* line : {"Tip=5\n", "Runs=7\n", "Games=3\n"})
                EXPECT_TRUE(after.contains(line)) << line << " missing from:\n" << after.constData();
        }
}

namespace {

// A run of the store with the temporary folder at a scratch folder of the test's own:
// the stored settings are read, a value is changed and flushed (the working copy is
// then as the run wrote it), someone does something to the working copy, and the run
// goes on to its end.
class WorkingCopyRun {
public:
    static constexpr char kStored[] = "[Duziz]\nTip=5\n\n[Keep]\nMine=the player's own value\n";

    WorkingCopyRun() : ini(dir.filePath("config/Kestro Duziz/Duziz.ini")), tmp(dir.filePath("tmp"))
    {
        QDir().mkpath(QFileInfo(ini).absolutePath());
        QDir().mkpath(tmp);
        writeBytes(ini, kStored);
    }
    ~WorkingCopyRun() { restoreTmpdir(); }

    // Runs the store to the point where the working copy is as this run wrote it.
    void start()
    {
        savedTmpdir_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp));
        store = openIniSettingsStore(ini);
        store->writeInteger("Duziz", "Runs", 7);
        ASSERT_TRUE(store->flush()) << store->flushError().toStdString();
        const QStringList work = QDir(tmp).entryList({"ORV Derazaduv Uzozezuzod-*"}, QDir::Dirs);
        ASSERT_EQ(work.size(), 1) << work.join(' ').toStdString();
        folder = tmp + '/' + work.first();
        const QStringList copies = QDir(folder).entryList({"settings*.ini"}, QDir::Files);
        ASSERT_EQ(copies.size(), 1) << copies.join(' ').toStdString();
        copy = folder + '/' + copies.first();
    }
    // The rest of the run: another change, synced by the event loop and by the flush
    // at Exit; the store then goes.
    void finish()
    {
        store->writeInteger("Duziz", "Games", 3);
        QCoreApplication::processEvents();
        EXPECT_EQ(store->readInteger("Duziz", "Tip", -1), 5);
        EXPECT_EQ(store->readInteger("Duziz", "Runs", -1), 7);
        EXPECT_EQ(store->readInteger("Duziz", "Games", -1), 3);
        EXPECT_FALSE(store->valueExists("Duziz", "Foreign"));
        EXPECT_TRUE(store->flush()) << store->flushError().toStdString();
        store.reset();
        restoreTmpdir();
    }
    // The same, with the event loop not reached before the store goes: the change waits
    // for it still when the flush at Exit finds the copy taken away.
    void finishBeforeTheEventLoop()
    {
        store->writeInteger("Duziz", "Games", 3);
        EXPECT_TRUE(store->flush()) << store->flushError().toStdString();
        store.reset();
        QCoreApplication::processEvents();
        restoreTmpdir();
    }
    // Every value of the run is in the settings file, and nothing of anyone else's.
    void expectEveryValueKept() const
    {
        const QByteArray after = fileBytes(ini);
        for (const char* line : {"Tip=5\n", "Mine=the player's own value\n", "Runs=7\n", "Games=3\n"})
            EXPECT_TRUE(after.contains(line)) << line << " missing from:\n" << after.constData();
        EXPECT_FALSE(after.contains("Foreign")) << after.constData();
        EXPECT_FALSE(QFileInfo::exists(ini + ".bak"));
    }

    QTemporaryDir dir;
    const QString ini;
    const QString tmp;
    QString folder; // the run's working folder
    QString copy;   // the working copy in it
    std::unique_ptr<SettingsStore> store;

private:
    void restoreTmpdir()
    {
        if (savedTmpdir_.isNull())
            return;
        qputenv("TMPDIR", savedTmpdir_);
        savedTmpdir_.clear();
    }
    QByteArray savedTmpdir_;
};

// 3,040 bytes of a text file of the player's, nothing like settings.
QByteArray playersNotes()
{
    QByteArray notes;
    while (notes.size() < 3040)
        notes += "Call the plumber on Monday; the key is under the mat.\n";
    return notes.left(3039) + '\n';
}

} // namespace

// The working copy was used through whatever lay at its name: a link to a file of the
// player's had that file replaced by the settings (and the settings file was then
// refused as not in the file's form); a link to another settings file had it replaced
// too and its values taken into Duziz.ini; a copy cut to nothing or rewritten by
// another hand had every value that was not written again lost. Now anything but the
// copy as this run wrote it counts as taken away: every value goes to a new copy in a
// new folder, and nothing at the old name is read or written.
TEST(IniSettingsStore, AWorkingCopyThatIsNotAsTheRunWroteItIsPutBackWithEveryValue)
{
    const QByteArray foreignIni = "[Duziz]\nForeign=1\nTip=9\n";
    const struct {
        const char* what;
        // Does it to the run's working copy, with the player's notes and another
        // settings file at hand; false when it could not be done.
        std::function<bool(WorkingCopyRun& run, const QString& notes, const QString& other)> tamper;
    } rows[] = {
        {"a link to a text file of the player's",
         [](WorkingCopyRun& run, const QString& notes, const QString&) {
             return QFile::remove(run.copy) && QFile::link(notes, run.copy);
         }},
        {"a link to another settings file",
         [](WorkingCopyRun& run, const QString&, const QString& other) {
             return QFile::remove(run.copy) && QFile::link(other, run.copy);
         }},
        {"a second name of another settings file",
         [](WorkingCopyRun& run, const QString&, const QString& other) {
             return QFile::remove(run.copy)
                 && ::link(QFile::encodeName(other).constData(), QFile::encodeName(run.copy).constData()) == 0;
         }},
        {"cut to nothing",
         [](WorkingCopyRun& run, const QString&, const QString&) { return QFile::resize(run.copy, 0); }},
        {"rewritten by another hand",
         [](WorkingCopyRun& run, const QString&, const QString&) {
             QFile f(run.copy);
             return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write("[Duziz]\nTip=6\nForeign=1\n") > 0;
         }},
        {"its folder taken away and made again with a link in it",
         [](WorkingCopyRun& run, const QString& notes, const QString&) {
             return QDir(run.folder).removeRecursively() && QDir().mkdir(run.folder) && QFile::link(notes, run.copy);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        WorkingCopyRun run;
        const QString notes = run.dir.filePath("home/notes.txt");
        const QString other = run.dir.filePath("home/other.ini");
        QDir().mkpath(run.dir.filePath("home"));
        writeBytes(notes, playersNotes());
        writeBytes(other, foreignIni);
        run.start();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(row.tamper(run, notes, other));
        run.finish();
        run.expectEveryValueKept();
        EXPECT_EQ(fileBytes(notes), playersNotes()) << "written through the link";
        EXPECT_EQ(fileBytes(other), foreignIni) << "written through the link";
        // What the run made in the temporary folder went with it; what someone else
        // made there stays.
        QStringList left = QDir(run.tmp).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        if (QFileInfo(run.folder).isDir() && QFileInfo(run.copy).isSymLink())
            left.removeAll(QFileInfo(run.folder).fileName());
        EXPECT_EQ(left, QStringList()) << left.join(' ').toStdString();
    }
}

// The temporary folder fills up, or the working folder becomes read-only, while the
// program runs: the working copy, intact where it was, can no longer be written, and
// moves with every value to the next place. The stored values, those changed before and
// those changed after, the last of them at Exit only, all reach Duziz.ini. The child
// that runs the store does it to itself, as root would be stopped too: the full one is
// a 64 KiB tmpfs filled to the last byte in a user and mount namespace of its own, the
// read-only one its working folder made mode 0500 in a user namespace where the real
// user's files answer with their permission bits alone.
TEST(IniSettingsStore, AWorkingCopyThatCanNoLongerBeWrittenMovesWithEveryValue)
{
    enum class Fault { Full, ReadOnly };
    for (const Fault fault : {Fault::Full, Fault::ReadOnly}) {
        SCOPED_TRACE(fault == Fault::Full ? "the temporary folder filled up" : "the working folder made read-only");
        WorkingCopyRun run;
        const orv::test::ChildOutcome child = orv::test::RunInChild(
            [&](std::string& why) {
                return fault == Fault::Full ? orv::test::MountSmallFilesystem(run.tmp, 64 * 1024, why)
                                            : orv::test::LoseRootOverride(why);
            },
            [&]() -> std::string {
                qputenv("TMPDIR", QFile::encodeName(run.tmp));
                auto s = openIniSettingsStore(run.ini);
                s->writeInteger("Duziz", "Runs", 7);
                if (!s->flush())
                    return "the first flush failed: " + s->flushError().toStdString();
                const QStringList work = QDir(run.tmp).entryList({"ORV Derazaduv Uzozezuzod-*"}, QDir::Dirs);
                if (work.size() != 1)
                    return "no working folder in the temporary folder";
                const QString folder = run.tmp + '/' + work.first();
                if (fault == Fault::Full) {
                    QFile filler(run.tmp + "/filler");
                    if (!filler.open(QIODevice::WriteOnly))
                        return "the temporary folder could not be filled";
                    const QByteArray block(4096, 'x');
                    while (filler.write(block) == block.size() && filler.flush()) {}
                } else if (::chmod(QFile::encodeName(folder).constData(), 0500) != 0) {
                    return std::string("the working folder could not be made read-only: ") + std::strerror(errno);
                }
                if (QFile probe(folder + "/probe"); probe.open(QIODevice::WriteOnly) && probe.write("x") == 1 && probe.flush())
                    return "the working folder still takes a write";
                s->writeInteger("Duziz", "Games", 3);
                QCoreApplication::processEvents();
                std::string seen = s->flush() ? "flushed" : "not flushed: " + s->flushError().toStdString();
                for (const char* name : {"Tip", "Runs", "Games"})
                    seen += std::string(" ") + name + "=" + std::to_string(s->readInteger("Duziz", name, -1));
                s->writeInteger("Duziz", "Last", 9);
                s.reset();
                // What is left of the folder goes with the test's own.
                ::chmod(QFile::encodeName(folder).constData(), 0700);
                return seen;
            });
        if (!child.Ran)
            GTEST_SKIP() << "the child cannot set itself up here: " << child.Text;
        EXPECT_EQ(child.Text, "flushed Tip=5 Runs=7 Games=3");
        const QByteArray after = fileBytes(run.ini);
        for (const char* line : {"Tip=5\n", "Mine=the player's own value\n", "Runs=7\n", "Games=3\n", "Last=9\n"})
            EXPECT_TRUE(after.contains(line)) << line << " missing from:\n" << after.constData();
        EXPECT_FALSE(QFileInfo::exists(run.ini + ".bak"));
    }
}

// The player's TMPDIR is a shared sticky folder, as /tmp is. A cleaner takes the run's
// working folder away, and another user makes one of the same name, open to all, with
// a link at the working copy's name to a file of the player's. The folder used to be
// made again by its name and taken as it was: at the next flush the player's file was
// replaced by the settings. Now the run never goes back to a folder by its name. The
// folder was reached by its name all the same, and the reader of the copy taken away
// was kept alive then, unwritten: a change of its still waiting for the event loop was
// written by that name once the store had gone.
TEST(IniSettingsStore, AFolderOfAnotherUserAtTheWorkingFoldersNameIsNeverUsed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a folder of another user needs root here";
    constexpr uid_t kNobody = 65534;
    for (const bool eventLoopFirst : {true, false}) {
        SCOPED_TRACE(eventLoopFirst ? "the event loop runs before the end" : "the event loop runs after the end");
        WorkingCopyRun run;
        ASSERT_EQ(::chmod(QFile::encodeName(run.tmp).constData(), 01777), 0);
        const QString notes = run.dir.filePath("home/notes.txt");
        QDir().mkpath(run.dir.filePath("home"));
        writeBytes(notes, playersNotes());
        run.start();
        if (HasFatalFailure())
            return;
        const QByteArray folder = QFile::encodeName(run.folder);
        const QByteArray copy = QFile::encodeName(run.copy);
        ASSERT_TRUE(QDir(run.folder).removeRecursively());
        ASSERT_EQ(::mkdir(folder.constData(), 0777), 0);
        ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(notes).constData(), copy.constData()), 0);
        ASSERT_EQ(::lchown(copy.constData(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(folder.constData(), kNobody, kNobody), 0);

        if (eventLoopFirst)
            run.finish();
        else
            run.finishBeforeTheEventLoop();
        run.expectEveryValueKept();
        EXPECT_EQ(fileBytes(notes), playersNotes()) << "written through the other user's link";
        EXPECT_EQ(QDir(run.folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(run.copy).fileName()})
            << "the other user's folder was written in";
        struct stat st;
        ASSERT_EQ(::lstat(folder.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody);
    }
}

// A folder of an ended run is looked at by the next start. Its lock file's name
// holding a pipe held every later start for ever.
TEST(IniSettingsStore, AnEndedRunsFolderWithAPipeAtTheLocksNameHoldsNoStart)
{
    QTemporaryDir dir;
    const QString tmp = dir.filePath("tmp");
    const QString ended = tmp + "/ORV Derazaduv Uzozezuzod-ab12cd";
    ASSERT_TRUE(QDir().mkpath(ended));
    const QString pipe = ended + "/owner.lock";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString ini = dir.filePath("Duziz.ini");
    writeBytes(ini, "[Duziz]\nTip=5\n");
    const QByteArray saved = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp));
    {
        orv::test::FifoUnblocker unblocker({pipe});
        auto s = openIniSettingsStore(ini);
        EXPECT_EQ(s->readInteger("Duziz", "Tip", 0), 5);
        EXPECT_FALSE(unblocker.Unblocked()) << "the start waited on the pipe";
    }
    qputenv("TMPDIR", saved);
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the pipe is the user's and stays";
}
