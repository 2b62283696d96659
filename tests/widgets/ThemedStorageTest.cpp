/*
 * Drives an INI tree and a sound map through their public calls and checks what can be seen from
 * outside. The storage tests fill a TEnhIniFile, save it in the text, simple or binary form and
 * often read the result into a second object, so that a value has to survive in the file and not
 * just in memory. The sound tests put file names into such a tree, fire events at the map and look
 * at what a recording player received. Their fixture installs that player before a test and
 * removes it afterwards.
 */
#include "widgets/themed/EnhIni.h"
#include "widgets/themed/EnhSndMap.h"

#include "platform/SoundPlayer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Returns the lines without their CR LF, checking on the way that the last line is terminated and
// that no line ends in a bare line feed. For "A=1\r\n" the split gives "A=1\r" and an empty piece;
// the empty piece is dropped and the CR chopped.
QList<QByteArray> fileLines(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_TRUE(all.endsWith("\r\n"));
    QList<QByteArray> lines = all.split('\n');
    lines.removeLast();
    for (QByteArray& l : lines) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    return lines;
}

// Sets the type first, which also makes the value exist, then returns the tree's own entry so that
// the caller can fill the field that fits the type. Callers use the pointer without a null check
// and do not delete it.
TEnhIniEntry* value(TEnhIniFile& ini, const QByteArray& key, const QByteArray& name, TIniValueType type)
{
    ini.SetValueType(key, name, type);
    return ini.GetValueEntry(key, name);
}

} // namespace

TEST(EnhIni, SavesTheTextFormLineByLineAndReadsItBack)
{
    QTemporaryDir dir;
    TEnhIniFile ini;
    ini.SetPath(dir.filePath("tree.ini"));
    value(ini, "\\", "A", ivtInteger)->Integer = 1;
    // "X" has no leading delimiter, so it is taken from the current key. That is the root here,
    // which is why the section is saved as [X].
    ASSERT_TRUE(ini.WriteString("X", "B", "x y"));
    value(ini, "\\X\\Y", "C", ivtBoolean)->Bool = true;
    EXPECT_EQ(ini.CurrentPath(), "\\"); // every call came back to the key it started at
    ASSERT_TRUE(ini.Save());
    EXPECT_FALSE(ini.Modified());
    // Root values come first without a section line. A blank line precedes each section, and its
    // name is the full path without the leading delimiter.
    const QList<QByteArray> expected = {";Automatically generated file. DO NOT MODIFY!!!", "A=1", "", "[X]", "B=x y",
                                        "", "[X\\Y]", "C=true"};
    EXPECT_EQ(fileLines(ini.Path()), expected);

    TEnhIniFile back;
    back.SetPath(ini.Path());
    ASSERT_TRUE(back.Load());
    bool on = false;
    EXPECT_TRUE(back.ReadBool("\\X\\Y", "C", false, on));
    EXPECT_TRUE(on);
    QByteArray text;
    EXPECT_TRUE(back.ReadString("x", " b ", "", text)); // names trimmed, case ignored
    EXPECT_EQ(text, "x y");
    // A was stored as an integer; ReadString hands out its text form.
    EXPECT_TRUE(back.ReadString("\\", "A", "", text));
    EXPECT_EQ(text, "1");
    // A failed read still fills the result, with the default passed in.
    EXPECT_FALSE(back.ReadString("\\Missing", "A", "dflt", text));
    EXPECT_EQ(text, "dflt");
    QList<QByteArray> keys;
    back.EnumSubKeys("\\X", keys);
    EXPECT_EQ(keys, QList<QByteArray>{"Y"});
}

TEST(EnhIni, ValueTypesComeFromTheTextInOrder)
{
    struct Case {
        QByteArray text;
        TIniValueType type;
    };
    // A number becomes an integer only if writing it again gives the same text: 007 would come
    // back as 7, +5 as 5 and -0 as 0, so they stay strings. 9999999999 is above 2147483647 and
    // stays one too. The halves of a pair follow the same rule, so 1.02 is a string because it
    // would return as 1.2.
    const Case cases[] = {
        {"007", ivtString},  {"7", ivtInteger},     {"1.2", ivtEightBytes}, {"True", ivtBoolean},
        {"-0", ivtString},   {"+5", ivtString},     {"fAlSe", ivtBoolean},  {".5", ivtString},
        {"5.", ivtString},   {"1.02", ivtString},   {"-3.-4", ivtEightBytes}, {"9999999999", ivtString},
        {"454C 3 0A 0B 0C ", ivtBinary}, {"a=b", ivtString},
    };
    for (const Case& c : cases) {
        TEnhIniFile ini;
        ini.LoadFromStrings({"[S]", "N=" + c.text}, 0);
        TEnhIniEntry* e = ini.GetValueEntry("\\S", "N");
        ASSERT_NE(e, nullptr) << c.text.constData();
        EXPECT_EQ(e->ValueType, c.type) << c.text.constData();
        // The text form writes the same text back, Booleans in one spelling.
        const QByteArray written = c.type == ivtBoolean ? c.text.toLower() : c.text;
        EXPECT_EQ(ini.SaveToStrings().last(), "N=" + written) << c.text.constData();
    }
    TEnhIniFile ini;
    // Lines ahead of any section belong to the root, and an empty key name reaches it because the
    // current key has not moved.
    ini.LoadFromStrings({"B=454C 3 0A 0B 0C ", "E=-3.-4"}, 0);
    EXPECT_EQ(ini.GetValueEntry("", "B")->Binary, QByteArray("\x0A\x0B\x0C"));
    QByteArray hex;
    ini.ReadString("", "B", "", hex);
    EXPECT_EQ(hex, "454C 3 0A 0B 0C ");
    // The text before the dot goes to Low and the text after it to High, each with its own sign.
    EXPECT_EQ(ini.GetValueEntry("", "E")->Low, -3);
    EXPECT_EQ(ini.GetValueEntry("", "E")->High, -4);
    EXPECT_FALSE(ini.ReadString("", "E", "", hex)); // EightBytes has no string form to read
}

TEST(EnhIni, BareLinesItemListsCommentsAndBadSections)
{
    TEnhIniFile ini;
    ini.LoadFromStrings({";comment", "[S]", "hello", "list[0]=a", "list[1]=b", "q=\"x;y\" ;tail", "[a\\\\b]",
                         "lost=1", "[T]", "kept=2"},
                        0);
    // A bare line is a value named by its line number and is written back bare.
    TEnhIniEntry* bare = ini.GetValueEntry("\\S", "#3");
    // Counting starts at 1 and includes comment and section lines: ";comment" is 1, "[S]" is 2 and
    // "hello" is 3.
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->String, "hello");
    QByteArray text;
    // The indexed items are read under the name before the bracket, joined in order, with a CR LF
    // after the last one as well.
    EXPECT_TRUE(ini.ReadString("\\S", "list", "", text));
    EXPECT_EQ(text, "a\r\nb\r\n");
    EXPECT_TRUE(ini.ReadString("\\S", "q", "", text));
    EXPECT_EQ(text, "\"x;y\" "); // quotes stay; a comment outside them ends the line
    // A section with an empty name in its path cannot be opened: its lines are skipped.
    EXPECT_EQ(ini.GetValueEntry("\\a", "lost"), nullptr);
    // The next good section header ends the skipping, so a bad section costs only its own lines.
    EXPECT_EQ(ini.GetValueEntry("\\T", "kept")->Integer, 2);
    const QList<QByteArray> saved = ini.SaveToStrings();
    EXPECT_TRUE(saved.contains("hello"));
    EXPECT_TRUE(saved.contains("list[0]=a"));
    EXPECT_TRUE(saved.contains("list[1]=b"));
    EXPECT_FALSE(saved.contains("lost=1"));
}

TEST(EnhIni, KeysOpenRelativeAbsoluteAndRefuseEmptyComponents)
{
    TEnhIniFile ini;
    // The missing keys are created on the way, and the trailing delimiter does not count as an
    // empty component.
    EXPECT_TRUE(ini.OpenKey("\\One\\Two\\", true));
    EXPECT_EQ(ini.CurrentPath(), "\\One\\Two");
    EXPECT_TRUE(ini.OpenKey("Three", true));
    EXPECT_EQ(ini.CurrentPath(), "\\One\\Two\\Three");
    EXPECT_EQ(ini.FullKey("Four\\"), "\\One\\Two\\Three\\Four");
    EXPECT_FALSE(ini.OpenKey("\\One\\\\Two", true));
    EXPECT_FALSE(ini.OpenKey("\\One\\Nope", false));
    EXPECT_EQ(ini.CurrentPath(), "\\One"); // the walk stops at the last key reached
    // Puts the current key inside the subtree deleted next, so Delete has to move it: from
    // \One\Two\Three up to \One.
    ASSERT_TRUE(ini.OpenKey("\\One\\Two\\Three", false));
    // An empty value name makes Delete remove the key itself together with what lies below it.
    EXPECT_TRUE(ini.Delete("\\One\\Two", ""));
    EXPECT_EQ(ini.CurrentPath(), "\\One"); // the deleted key's parent takes over
    EXPECT_FALSE(ini.KeyExists("\\One\\Two"));
    ini.WriteString("\\One", "v", "1");
    // A new name with the delimiter in it would read as a path, so it is refused and the value
    // keeps its old name, which the next call relies on.
    EXPECT_FALSE(ini.RenameValue("\\One", "v", "a\\b"));
    EXPECT_TRUE(ini.RenameValue("\\One", "v", "w"));
    EXPECT_TRUE(ini.ClearKey("\\One"));
    QList<QByteArray> names;
    ini.EnumValues("\\One", names);
    EXPECT_TRUE(names.isEmpty());
}

TEST(EnhIni, SimpleFormWritesBooleansAsDigitsAndReadsThemBackAsIntegers)
{
    QTemporaryDir dir;
    TEnhIniFile ini;
    ini.SetPath(dir.filePath("simple.ini"));
    value(ini, "\\Sec", "On", ivtBoolean)->Bool = true;
    ini.SetSimple(true);
    EXPECT_TRUE(ini.SaveToStrings().contains("On=1"));
    ASSERT_TRUE(ini.Save());

    TEnhIniFile back;
    // The reader is put into the simple form before Load, matching the form the file was written
    // in.
    back.SetSimple(true);
    back.SetPath(ini.Path());
    ASSERT_TRUE(back.Load());
    TEnhIniEntry* e = back.GetValueEntry("Sec", "On");
    ASSERT_NE(e, nullptr);
    // "On=1" says nothing about a Boolean, so the type is taken from the text and becomes integer.
    // ReadBool still accepts it and answers true for 1.
    EXPECT_EQ(e->ValueType, ivtInteger);
    bool on = false;
    EXPECT_TRUE(back.ReadBool("Sec", "On", false, on));
    EXPECT_TRUE(on);
    // One level of sections: a name with the delimiter in it is one section.
    EXPECT_TRUE(back.OpenKey("\\a\\b", true));
    // The leading delimiter is dropped and the rest stays one name, found directly below the root.
    EXPECT_EQ(back.Root()->Find("a\\b")->IsKey, true);
}

TEST(EnhIni, BinaryFormRoundTripsEveryType)
{
    QTemporaryDir dir;
    TEnhIniFile ini;
    ini.SetBinaryMode(true);
    ini.SetPath(dir.filePath("tree.bin"));
    value(ini, "\\K", "b", ivtBoolean)->Bool = true;
    value(ini, "\\K", "i", ivtInteger)->Integer = -123456;
    // The last byte lies outside ASCII and must return unchanged.
    ini.WriteString("\\K\\Sub", "s", "text \xE9");
    // The empty middle line checks that an empty item is neither dropped nor taken for the end of
    // the list.
    value(ini, "\\K", "m", ivtMultiString)->Lines = {"one", "", "three"};
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    value(ini, "\\K", "bin", ivtBinary)->Binary = QByteArray("\x00\x01\xFF", 3);
    TEnhIniEntry* eight = value(ini, "\\", "e", ivtEightBytes);
    eight->Low = -1;
    eight->High = 0x7FFFFFFF;
    ASSERT_TRUE(ini.Save());

    TEnhIniFile back;
    back.SetBinaryMode(true);
    back.SetPath(ini.Path());
    ASSERT_TRUE(back.Load());
    EXPECT_TRUE(back.GetValueEntry("\\K", "b")->Bool);
    EXPECT_EQ(back.GetValueEntry("\\K", "i")->Integer, -123456);
    EXPECT_EQ(back.GetValueEntry("\\K\\Sub", "s")->String, "text \xE9");
    EXPECT_EQ(back.GetValueEntry("\\K", "m")->Lines, (QList<QByteArray>{"one", "", "three"}));
    EXPECT_EQ(back.GetValueEntry("\\K", "bin")->Binary, QByteArray("\x00\x01\xFF", 3));
    EXPECT_EQ(back.GetValueEntry("\\", "e")->Low, -1);
    EXPECT_EQ(back.GetValueEntry("\\", "e")->High, 0x7FFFFFFF);
    // Comparing the text forms of both trees also covers names, key order and anything the single
    // checks above leave out.
    EXPECT_EQ(back.SaveToStrings(), ini.SaveToStrings());
}

TEST(EnhIni, BinaryLengthBeyondTheFileStopsTheLoadAndKeepsWhatWasRead)
{
    TEnhIniFile ini;
    ini.WriteString("\\K", "first", "kept");
    ini.WriteString("\\K", "second", "lost");
    QByteArray data;
    {
        // The inner scope ends the buffer's hold on data before the bytes are changed below.
        QBuffer out(&data);
        out.open(QIODevice::WriteOnly);
        ini.SaveToBinaryStream(out);
    }
    // The last string's length now claims far more than the file holds.
    const qsizetype at = data.lastIndexOf("lost") - 4;
    // The four bytes ahead of the text are its length, lowest byte first. Setting the highest one
    // turns 4 into 0x40000004, which is huge but still positive, so it is the size check and not
    // the sign check that has to stop it.
    data[at + 3] = char(0x40);
    // The second variant keeps the false length and also loses the last two bytes of the text.
    for (const QByteArray& damaged : {data, data.left(data.size() - 2)}) {
        TEnhIniFile back;
        // QBuffer wants a non-const array; opened for reading only, it does not change the bytes.
        QBuffer in(const_cast<QByteArray*>(&damaged));
        in.open(QIODevice::ReadOnly);
        EXPECT_THROW(back.LoadFromBinaryStream(in), EEnhIniError);
        // The exception does not empty the tree: the value read before the damage can still be
        // used.
        ASSERT_NE(back.GetValueEntry("\\K", "first"), nullptr);
        EXPECT_EQ(back.GetValueEntry("\\K", "first")->String, "kept");
    }
    // A negative length is its own error.
    QByteArray negative("\x01\xFF\xFF\xFF\xFF", 5);
    QBuffer in(&negative);
    in.open(QIODevice::ReadOnly);
    TEnhIniFile back;
    try {
        back.LoadFromBinaryStream(in);
        // Reached only when the load did not throw.
        FAIL();
    } catch (const EEnhIniError& e) {
        EXPECT_EQ(e.message(), "Invalid string header read from the stream");
    }
}

TEST(EnhIni, FailedSaveKeepsTheOldFileAndRaises)
{
    QTemporaryDir dir;
    // A name so long that no temporary file can be made beside it.
    const QString path = dir.filePath(QString(250, u'k'));
    {
        // The scope closes the file, so its contents are on disk before Save runs.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents\r\n");
    }
    TEnhIniFile ini;
    ini.SetPath(path);
    int afterSave = 0;
    ini.OnAfterSave = [&](TEnhIniFile*) { ++afterSave; };
    ini.WriteString("\\K", "v", "new");
    EXPECT_THROW(ini.Save(), EEnhIniError);
    // The event fires once although the save failed, so a handler cannot take it as a sign of
    // success.
    EXPECT_EQ(afterSave, 1);
    // The change still counts as unsaved, since nothing reached the disk.
    EXPECT_TRUE(ini.Modified());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "old contents\r\n");
    // A missing file escapes Load as an error, after the event.
    TEnhIniFile missing;
    int afterLoad = 0;
    missing.OnAfterLoad = [&](TEnhIniFile*) { ++afterLoad; };
    missing.SetPath(dir.filePath("none.ini"));
    EXPECT_THROW(missing.Load(), EEnhIniError);
    EXPECT_EQ(afterLoad, 1);
    // No expectation is needed: an exception that escaped here would itself fail the test.
    missing.Loaded(); // after set-up the error is swallowed
}

// ---- sound map -----------------------------------------------------------------------------

namespace {

// Counts the entry lookups that arrive through the virtual call, which lets a test show that the
// map did not touch the storage at all.
class CountingIni final : public TEnhIniFile {
public:
    // Set-up raises this too, because setSound looks up an entry; reset it just before the calls
    // to be measured.
    int reads = 0;
    TEnhIniEntry* GetValueEntry(const QByteArray& key, const QByteArray& name) override
    {
        ++reads;
        // The qualified name reaches the base version; an unqualified call would recurse without
        // end.
        return TEnhIniFile::GetValueEntry(key, name);
    }
};

// Supplies a small sound file, a recording player and a counting storage. A test creates its map
// as a local, so the map is gone before the storage it points to.
class SoundMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::install(&player);
        wav = dir.filePath("ding.wav");
        QFile f(wav);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF-fake-sound");
    }
    // The player is a member of the fixture and must be uninstalled before the fixture is
    // destroyed, or the program would keep a pointer to a dead object.
    void TearDown() override { SoundPlayer::install(nullptr); }
    // The scheme key's unnamed value is the key's own entry.
    void setSound(const QByteArray& path, const QByteArray& file)
    {
        // Creates the whole path. A failed ASSERT leaves only this helper, not the test that
        // called it.
        ASSERT_TRUE(ini.OpenKey(path, true));
        // Goes back to the root, so that later relative paths and the CurrentPath check start from
        // there.
        ini.OpenKey("\\", false);
        TEnhIniEntry* e = ini.GetValueEntry(path, "");
        e->ValueType = ivtString;
        e->String = file;
    }
    QTemporaryDir dir;
    QString wav;
    RecordingSoundPlayer player;
    CountingIni ini;
};

} // namespace

TEST_F(SoundMapTest, PlaysTheSchemeFileOfTheEventUnderTheStoragePath)
{
    TEnhSoundMap map;
    map.SetStorage(&ini);
    map.SetStoragePath("\\Sounds");
    map.SetApplicationKey("K");
    // The path is built from the storage path, Schemes\Apps, the application key, the event and
    // the scheme, here the default .current. The spaces and the tab around the file name must be
    // trimmed before the file is opened.
    setSound("\\Sounds\\Schemes\\Apps\\K\\E\\.current", "  " + wav.toLocal8Bit() + "\t");
    map.PlayEvent("E");
    ASSERT_EQ(player.played.size(), 1);
    // The player records the contents of the file, not its name.
    EXPECT_EQ(player.played[0], "RIFF-fake-sound");
    // Looking up the sound leaves the storage's current key where it was.
    EXPECT_EQ(ini.CurrentPath(), "\\");

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case silent[] = {
        {"disabled", [&] { value(ini, "\\Sounds\\Schemes\\Apps\\K\\E", "Disabled", ivtBoolean)->Bool = true; }},
        {"blank file", [&] { setSound("\\Sounds\\Schemes\\Apps\\K\\E\\.current", "   "); }},
        {"other scheme", [&] { map.SetScheme("Quiet"); }},
        {"unknown event", [&] { map.SetScheme(".current"); }},
    };
    for (const Case& c : silent) {
        c.change();
        // The last row differs in the event fired, so it is picked by its label. The std::string
        // makes this a comparison of text and not of addresses.
        map.PlayEvent(std::string(c.what) == "unknown event" ? "Nothing" : "E");
        // The count stays at the one sound played before the loop.
        EXPECT_EQ(player.played.size(), 1) << c.what;
    }
    // Without a storage the map reads its own, empty one.
    map.SetStorage(nullptr);
    // Changing the storage also clears the path that belonged to the old one.
    EXPECT_TRUE(map.StoragePath().isEmpty());
    map.PlayEvent("E");
    EXPECT_EQ(player.played.size(), 1);
}

TEST_F(SoundMapTest, InvalidNamesAreRefusedAndMuteNeverReads)
{
    TEnhSoundMap map;
    map.SetStorage(&ini);
    map.SetApplicationKey("K");
    // No storage path is set in this test, so the scheme tree starts at the root.
    setSound("\\Schemes\\Apps\\K\\E\\.current", wav.toLocal8Bit());
    const struct {
        std::function<void()> set;
        const char* message;
    } refused[] = {
        {[&] { map.SetScheme("a*b"); }, "Scheme name contains invalid characters"},
        {[&] { map.SetScheme("why?"); }, "Scheme name contains invalid characters"},
        {[&] { map.SetApplicationKey("K\tL"); }, "Key name contains invalid characters"},
    };
    for (const auto& r : refused) {
        try {
            r.set();
            ADD_FAILURE() << r.message;
        } catch (const EEnhSoundMapError& e) {
            EXPECT_EQ(e.message(), r.message);
        }
    }
    // A refused name leaves the earlier one in force.
    EXPECT_EQ(map.Scheme(), ".current");
    EXPECT_EQ(map.ApplicationKey(), "K");
    // The check is about forbidden characters, so an empty name passes.
    EXPECT_TRUE(ValidRegistryName(""));

    map.SetMute(true);
    ini.reads = 0;
    map.PlayEvent("E");
    EXPECT_EQ(ini.reads, 0);
    EXPECT_TRUE(player.played.isEmpty());
    map.SetMute(false);
    // The same event now reads and plays, which shows that the silence above came from the mute
    // and not from a wrong path.
    map.PlayEvent("E");
    EXPECT_GT(ini.reads, 0);
    EXPECT_EQ(player.played.size(), 1);

    // The application's name goes into its key.
    map.SetApplicationName("Patience");
    // The entry behind an empty value name is the key's own, so it carries the key's name.
    EXPECT_EQ(ini.GetValueEntry("\\Schemes\\Apps\\K", "")->Name, "K");
    QList<QByteArray> values;
    ini.EnumValues("\\Schemes\\Apps\\K", values);
    // The unnamed value is listed under an empty name.
    EXPECT_TRUE(values.contains(""));
}

TEST(EnhIni, EagerStorageSavesEveryWriteAndLazyStorageAtTheEnd)
{
    QTemporaryDir dir;
    const QString eagerPath = dir.filePath("eager.ini");
    const QString lazyPath = dir.filePath("lazy.ini");
    {
        TEnhIniFile eager;
        eager.SetLazyWrite(false);
        eager.SetPath(eagerPath);
        // With lazy writing off, the write itself saves the file and leaves nothing modified.
        eager.WriteString("\\K", "v", "1");
        EXPECT_TRUE(QFile::exists(eagerPath));
        EXPECT_FALSE(eager.Modified());

        // Lazy writing is the default: the write only marks the tree, and the file appears when
        // the object is destroyed at the end of this scope.
        TEnhIniFile lazy;
        lazy.SetPath(lazyPath);
        lazy.WriteString("\\K", "v", "2");
        EXPECT_FALSE(QFile::exists(lazyPath));
        EXPECT_TRUE(lazy.Modified());
    }
    TEnhIniFile back;
    back.SetPath(lazyPath);
    ASSERT_TRUE(back.Load());
    // Written as a string, the value gets its type anew from the text "2" on loading and is now an
    // integer.
    EXPECT_EQ(back.GetValueEntry("\\K", "v")->Integer, 2);
}
