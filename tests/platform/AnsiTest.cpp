/*
 * Pins down the conversion between QString and one-byte ANSI text, and the length-prefixed short
 * strings kept in fixed-size fields, both in a bare buffer and at an offset inside a record.
 */
#include <gtest/gtest.h>

#include "platform/Ansi.h"

#include <cstring>

using namespace orv;

TEST(Ansi, EveryByteValueRoundTrips)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromAnsi(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
    // The code page's own characters and the five undefined positions.
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    // An undefined byte maps to the character of the same number, which keeps the round trip above
    // lossless.
    for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_EQ(text.at(b), QChar(b)) << b;
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeOneQuestionMarkEach)
{
    const QString text = QStringLiteral("a\u0100b") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\u20AC");
    // The emoji is a surrogate pair, two QChars, yet gives one question mark: six units become
    // five bytes.
    EXPECT_EQ(toAnsi(text), QByteArray("a?b?\x80"));
    EXPECT_FALSE(isAnsiRepresentable(text));
    EXPECT_TRUE(isAnsiRepresentable(QStringLiteral("Ren\u00e9e \u2122")));
}

TEST(Ansi, LimitsCountBytes)
{
    // The literal is split so that the "a" is not read as part of the hex escape.
    EXPECT_EQ(toAnsi(QStringLiteral("\u20AC\u20ACabc"), 3), QByteArray("\x80\x80" "a"));
    EXPECT_EQ(toAnsi(QStringLiteral("abc"), 0), QByteArray());
}

TEST(Ansi, ShortStringInAFixedField)
{
    char field[8];
    std::memset(field, 'x', sizeof field);
    writeShortString(field, 8, QStringLiteral("Ma\u00eetre Jo")); // 9 characters, 7 fit
    EXPECT_EQ(field[0], 7);
    EXPECT_EQ(readShortString(field, 8), QStringLiteral("Ma\u00eetre "));

    writeShortString(field, 8, QStringLiteral("ab"));
    EXPECT_EQ(QByteArray(field, 8), QByteArray("\x02" "ab\0\0\0\0\0", 8)); // padding is cleared
    EXPECT_EQ(readShortString(field, 8), QStringLiteral("ab"));

    // A damaged length byte never reads past the field.
    field[0] = char(200);
    // The claimed 200 is cut to the 7 bytes behind the length byte.
    EXPECT_EQ(readShortString(field, 8).size(), 7);
}

TEST(Ansi, ShortStringInARecordChecksBounds)
{
    QByteArray record(20, '\0');
    EXPECT_TRUE(writeShortString(record, 4, 16, QStringLiteral("Player")));
    EXPECT_EQ(readShortString(record, 4, 16), QStringLiteral("Player"));
    // Offset 10 plus 16 ends at 26, past the record's 20 bytes, and is refused; offset 4 above
    // ends exactly at 20.
    EXPECT_FALSE(writeShortString(record, 10, 16, QStringLiteral("x")));
    EXPECT_EQ(record.size(), 20);
    EXPECT_TRUE(readShortString(record, 10, 16).isEmpty());
    EXPECT_TRUE(readShortString(record, -1, 4).isEmpty());
}
