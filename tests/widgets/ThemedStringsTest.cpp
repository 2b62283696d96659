/*
 * Checks the text, number, stream and file-name helpers, the wide string list and the playing of
 * sound files. Most tests run a table of inputs through one routine and compare the result, or the
 * exact error text, with the row. Where a routine reports failure by its return value, the tests
 * also look at what it leaves in its output arguments. The list is taken through text, files,
 * sorting and its binary property form, with byte arrays spelled out so that a change in the
 * stored format shows up.
 */
#include "platform/SoundPlayer.h"
#include "widgets/themed/EnhStrUtils.h"
#include "widgets/themed/EnhTools.h"
#include "widgets/themed/EnhUnicodeStrings.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orv;

TEST(ThemedStrings, HexToIntReadsOnlyHexadecimal)
{
    struct Case {
        const char* text;
        int value;
        const char* error; // nullptr: no error
    };
    // Blanks around the number and a $ are accepted, but a blank inside, a bare sign and 0x are
    // not. The sign applies after conversion, so -10 is -(16). Eight digits fill 32 bits, so
    // FFFFFFFF reads as -1.
    const Case cases[] = {
        {"$ff", 255, nullptr},
        {"FF", 255, nullptr},
        {" ff ", 255, nullptr},
        {"-10", -16, nullptr},
        {"+1A", 26, nullptr},
        {"FFFFFFFF", -1, nullptr},
        {"0x10", 0, "'0x10' is not a valid integer value"},
        {"", 0, "'' is not a valid integer value"},
        {"-", 0, "'-' is not a valid integer value"},
        {"$", 0, "'$' is not a valid integer value"},
        {"1 2", 0, "'1 2' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        if (c.error) {
            try {
                HexToInt(c.text);
                ADD_FAILURE() << c.text << " was read";
            } catch (const EConvertError& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            // 77 is not the value of any row, so it can only be the default coming back.
            EXPECT_EQ(HexToIntDef(c.text, 77), 77) << c.text;
        } else {
            EXPECT_EQ(HexToInt(c.text), c.value) << c.text;
        }
    }
}

TEST(ThemedStrings, HexTextRoundTripAndRefusedSizes)
{
    const unsigned char three[] = {0x0A, 0x0B, 0x0C};
    // The text is a fixed tag, the count and the bytes in hex, with a space after each part, the
    // last one included.
    EXPECT_EQ(DataToHexText(three, 3), QByteArray("454C 3 0A 0B 0C "));
    EXPECT_EQ(DataToHexText(nullptr, 0), QByteArray("454C 0 "));

    QByteArray buf;
    int size = 0;
    ASSERT_TRUE(HexTextToData("454C 3 0A 0B 0C ", buf, size));
    EXPECT_EQ(size, 3);
    EXPECT_EQ(buf, QByteArray("\x0A\x0B\x0C", 3));

    // A text that ends early answers false but keeps what was read.
    EXPECT_FALSE(HexTextToData("454C 3 0A 0B", buf, size));
    // The size is the promised 3 although only two bytes were read, so the result has to be
    // checked before the buffer is used.
    EXPECT_EQ(size, 3);
    EXPECT_EQ(buf.left(2), QByteArray("\x0A\x0B", 2));

    // Sizes the text cannot hold are refused before anything is allocated.
    for (const char* text : {"454C FFFFFFFF", "454C -1", "454C 7FFFFFFF 01 ", "454C 5 01 02"}) {
        // The old contents make it visible that a refusal clears the buffer, and not just that
        // nothing was added.
        buf = "old";
        EXPECT_FALSE(HexTextToData(text, buf, size)) << text;
        EXPECT_EQ(size, -1) << text;
        EXPECT_TRUE(buf.isEmpty()) << text;
    }
    EXPECT_FALSE(HexTextToData("ABCD 1 00 ", buf, size));
    EXPECT_FALSE(HexTextToData("454C 1 zz ", buf, size));
}

TEST(ThemedStrings, WideRoutinesCompareByCodeUnit)
{
    // Positions count from 1 and 0 means not found, so an empty search text is never found.
    EXPECT_EQ(WideLastPos("ab", "abcab"), 4);
    EXPECT_EQ(WideLastPos("", "abc"), 0);
    EXPECT_EQ(WidePos("ca", "abcab"), 3);
    // B is 0x42 and a is 0x61, so the order follows the code values and not the alphabet.
    EXPECT_LT(WideCompareOrdinal("B", "a"), 0); // upper case first
    EXPECT_LT(WideCompareOrdinal("ab", "abc"), 0);
    EXPECT_EQ(WideCompareOrdinal("x", "x"), 0);
    QString s = "abcdef";
    // Cuts three characters starting at position 2 out of the string itself and returns them.
    EXPECT_EQ(WideCutLeft(s, 2, 3), "bcd");
    EXPECT_EQ(s, "aef");

    // The array leaves room for the append below: 5 + 4 characters and the terminator need 10 of
    // the 16 units.
    char16_t buf[16] = u"hello";
    EXPECT_EQ(WideStrLen(buf), 5);
    WideStrCat(buf, u" you");
    EXPECT_EQ(WideStrToString(buf), "hello you");
    // Pointer differences count from 0, unlike the positions above.
    EXPECT_EQ(WideStrPos(buf, u"you") - buf, 6);
    EXPECT_EQ(WideStrRScan(buf, u'o') - buf, 7);
    EXPECT_EQ(WideStrScan(buf, 0) - buf, 9); // the terminator can be found
    // The limit of 3 does not include the terminator, so the target needs four units.
    char16_t dst[4];
    WideStrLCopy(dst, buf, 3);
    EXPECT_EQ(WideStrToString(dst), "hel");
    // Source and target overlap by four units. Copying from the front one unit at a time would
    // spread the first h over the whole target.
    WideMove(buf, buf + 1, 5); // overlapping, forwards
    EXPECT_EQ(QString::fromUtf16(buf, 6), "hhello");
    EXPECT_LT(WideStrComp(u"Ab", u"ab"), 0);

    QByteArray b = "one two one";
    EXPECT_TRUE(ReplaceFirst(b, "one", "1"));
    EXPECT_EQ(b, "1 two one");
    EXPECT_EQ(LastPos("one", b), 7);
    EXPECT_TRUE(StartsWithAt(b, 3, "two"));
    // Position 0 lies before the first character and gives false even though the text does start
    // with 1.
    EXPECT_FALSE(StartsWithAt(b, 0, "1"));
}

TEST(ThemedStrings, ToolsRoutines)
{
    // Starts at a value that is neither success nor an expected error, so the 0 must come from the
    // call.
    int code = 99;
    TEnhIntPair pair = ParseIntPair("12.34", code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(pair.A, 12);
    EXPECT_EQ(pair.B, 34);
    struct Case {
        const char* text;
        int code;
    };
    // The code is the position, counted from 1, where reading failed: the dot if a half is empty,
    // otherwise the wrong character, as in 1a.3 with 2. Without a dot it is -1.
    for (const Case& c : {Case{".5", 1}, Case{"5.", 2}, Case{"12", -1}, Case{"1a.3", 2}, Case{"1.3b", 4}}) {
        ParseIntPair(c.text, code);
        EXPECT_EQ(code, c.code) << c.text;
    }
    EXPECT_EQ(FormatIntPair(-3, 7), "-3.7");
    EXPECT_EQ(SwapBytes32(0x11223344u), 0x44332211u);

    // An empty path stays empty; adding a slash would turn it into the root directory.
    EXPECT_EQ(IncludeTrailingSlash(""), "");
    EXPECT_EQ(IncludeTrailingSlash("/a/b/"), "/a/b/");
    EXPECT_EQ(IncludeTrailingSlash("/a/b"), "/a/b/");

    // Only the generated part is lower-cased: the folder keeps its case.
    const QString name = MakeUniqueFileName("/Tmp/MixedCase/");
    EXPECT_TRUE(name.startsWith("/Tmp/MixedCase/")) << qPrintable(name);
    // The folder /Tmp/MixedCase/ is 15 characters long, so the generated part starts at index 15.
    EXPECT_EQ(name.mid(15), name.mid(15).toLower());
    EXPECT_EQ(name.size(), 15 + 36);
    EXPECT_TRUE(MakeUniqueFileName().startsWith(QDir::tempPath() + "/"));
    EXPECT_NE(MakeUniqueFileName("/x/"), MakeUniqueFileName("/x/"));

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    WriteTextLine(out, "abc");
    WriteTextLine(out, "def\r\n");
    WriteTextLine(out, "\n");
    // A line end is added unless the text already has CR LF. A lone line feed does not count as
    // one, so the last call writes both.
    EXPECT_EQ(out.data(), QByteArray("abc\r\ndef\r\n\n\r\n"));
}

TEST(ThemedStrings, StreamStringsNeverTrustTheLength)
{
    QBuffer buf;
    buf.open(QIODevice::ReadWrite);
    ASSERT_TRUE(WriteStringToStream(buf, "hello"));
    // The length takes four bytes, lowest first, and the text follows without a terminator.
    EXPECT_EQ(buf.data(), QByteArray("\x05\0\0\0hello", 9));
    buf.seek(0);
    QByteArray text;
    ASSERT_TRUE(ReadStringFromStream(buf, text));
    EXPECT_EQ(text, "hello");

    struct Case {
        QByteArray bytes;
        bool ok;
    };
    // The literal is split before abc because a hex escape would otherwise take those letters as
    // further digits. A length of zero is valid and gives an empty string.
    const Case cases[] = {
        {QByteArray("\xFF\xFF\xFF\xFF", 4), false},        // -1
        {QByteArray("\xFF\xFF\xFF\x7F" "abc", 7), false},  // 2 GB promised, 3 bytes there
        {QByteArray("\x04\0\0\0" "abc", 7), false},        // one short
        {QByteArray("\x00\0\0\0", 4), true},
        {QByteArray("\x01\0", 2), false},                  // no whole header
    };
    for (const Case& c : cases) {
        QBuffer in;
        in.setData(c.bytes);
        in.open(QIODevice::ReadOnly);
        QByteArray t = "x";
        EXPECT_EQ(ReadStringFromStream(in, t), c.ok) << c.bytes.toHex().constData();
    }
}

TEST(ThemedStrings, WideListTextAndFiles)
{
    TEnhWideStringList list;
    // CR LF, a lone CR and a lone LF each end a line; Text writes them all as CR LF.
    list.SetText("one\r\ntwo\rthree\nfour\r\n");
    ASSERT_EQ(list.Count(), 4); // the final CR LF adds no item
    EXPECT_EQ(list[2], "three");
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\nthree\r\nfour\r\n");
    list.Add("Name=Value");
    EXPECT_EQ(list.IndexOfName("Name"), 4);
    EXPECT_EQ(list.Values("Name"), "Value");
    EXPECT_EQ(list.IndexOf("ONE"), -1); // case-sensitive
    EXPECT_EQ(list.IndexOf("one"), 0);

    int a = 1, b = 2;
    list.PutObject(0, &a);
    list.PutObject(1, &b);
    // The qualified call bypasses any override and runs the base version.
    list.TEnhWideStrings::Exchange(0, 1); // the base moves objects with their strings
    EXPECT_EQ(list[0], "two");
    EXPECT_EQ(list.GetObject(0), &b);
    EXPECT_EQ(list.GetObject(1), &a);

    // A big-endian file is read and saved back little-endian.
    QTemporaryDir dir;
    const QString path = dir.filePath("be.txt");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The mark FE FF announces the high byte first. The length is explicit because the text
        // contains zero bytes.
        f.write(QByteArray("\xFE\xFF\0A\0\r\0\n\x20\xAC", 10));
    }
    TEnhWideStringList wide;
    ASSERT_TRUE(wide.LoadFromFile(path));
    ASSERT_EQ(wide.Count(), 2);
    EXPECT_EQ(wide[0], "A");
    EXPECT_EQ(wide[1], QString(QChar(0x20AC)));
    EXPECT_TRUE(wide.SaveUnicode());
    ASSERT_TRUE(wide.SaveToFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last line had no line end in the source file and gets one on saving.
    EXPECT_EQ(f.readAll(), QByteArray("\xFF\xFE" "A\0\r\0\n\0\xAC\x20\r\0\n\0", 14));

    // 8-bit files are the system code page.
    QBuffer ansi;
    ansi.setData(QByteArray("caf\xE9\r\n"));
    ansi.open(QIODevice::ReadOnly);
    wide.LoadFromStream(ansi);
    // Loading 8-bit text turns off the Unicode flag left by the file before.
    EXPECT_FALSE(wide.SaveUnicode());
    EXPECT_EQ(wide[0], QString::fromUtf8("café"));
}

TEST(ThemedStrings, SortedListsDuplicatesAndErrors)
{
    TEnhWideStringList list;
    int changes = 0;
    list.OnChange = [&](TEnhWideStringList*) { ++changes; };
    list.SetSorted(true);
    list.Add("b");
    list.Add("a");
    list.Add("B");
    EXPECT_EQ(list.Text(), "B\r\na\r\nb\r\n");
    // Clears the notifications of the first three adds, so that only the duplicate is measured.
    changes = 0;
    EXPECT_EQ(list.Add("a"), 1); // dupIgnore answers the index
    EXPECT_EQ(changes, 0);       // and changes nothing
    EXPECT_EQ(list.Count(), 3);

    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // The list holds three items, so index 3 is the first one out of range. The last row changes
    // the duplicate rule for good and therefore stands at the end.
    const Case cases[] = {
        {[&] { list.Get(3); }, "List index out of bounds (3)"},
        {[&] { list.Insert(0, "x"); }, "Operation not allowed on sorted list"},
        {[&] {
             list.SetDuplicates(dupError);
             list.Add("a");
         },
         "String list does not allow duplicates"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.message;
        } catch (const EStringListError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // None of the refused calls left an item behind.
    EXPECT_EQ(list.Count(), 3);

    TEnhWideStringList unsorted;
    unsorted.SetText("d\nB\nc\na\n");
    unsorted.Sort();
    EXPECT_EQ(unsorted.Text(), "B\r\na\r\nc\r\nd\r\n");
}

TEST(ThemedStrings, StringsPropertyValues)
{
    TEnhWideStringList list;
    list.SetText(QString::fromUtf8("ä\nbc\n"));
    const QByteArray data = list.WriteStringsData();
    // A one-byte list start is followed by the items and a zero byte. An item is its kind, a
    // four-byte count of characters and two bytes per character, so "bc" has count 2 and four
    // bytes: 1 + 7 + 9 + 1 = 18.
    EXPECT_EQ(data, QByteArray("\x01\x12\x01\0\0\0\xE4\0\x12\x02\0\0\0b\0c\0\x00", 18));
    // With no list to compare against the strings are written; with an equal one they can be left
    // out.
    EXPECT_TRUE(list.ShouldWriteStrings(nullptr));
    const QStringList same{QString::fromUtf8("ä"), "bc"};
    EXPECT_FALSE(list.ShouldWriteStrings(&same));

    // Wide (18), long (12) and short (6) 8-bit values all read.
    TEnhWideStringList read;
    // The short kind has a one-byte length, the other two have four bytes.
    read.ReadStringsData(QByteArray("\x01\x12\x01\0\0\0A\0\x0C\x02\0\0\0\xE9x\x06\x01z\x00", 19));
    ASSERT_EQ(read.Count(), 3);
    EXPECT_EQ(read[0], "A");
    EXPECT_EQ(read[1], QString::fromUtf8("éx"));
    EXPECT_EQ(read[2], "z");

    // The rows hold an item of a kind that is not a string, a count of 9 with one character
    // present, and data without the list start.
    for (const QByteArray& bad : {QByteArray("\x01\x02\x05\x00", 4), QByteArray("\x01\x12\x09\0\0\0A\0", 8),
                                  QByteArray("\x00", 1)}) {
        try {
            read.ReadStringsData(bad);
            ADD_FAILURE() << bad.toHex().constData();
        } catch (const EReadError& e) {
            EXPECT_STREQ(e.what(), "Error while reading wide strings list");
        }
    }
}

TEST(ThemedStrings, SoundFilesPlayThroughTheProgramsPlayer)
{
    RecordingSoundPlayer player;
    SoundPlayer::install(&player);
    QTemporaryDir dir;
    const QString path = dir.filePath("click.wav");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF-bytes");
    }
    EXPECT_TRUE(PlaySoundFile(path));
    EXPECT_FALSE(PlaySoundFile(dir.filePath("missing.wav")));
    EXPECT_FALSE(PlaySoundFile(""));
    // Uninstalled before the local player goes out of scope.
    SoundPlayer::install(nullptr);
    // The two refused calls recorded nothing.
    EXPECT_EQ(player.played, QList<QByteArray>{"RIFF-bytes"});
}
