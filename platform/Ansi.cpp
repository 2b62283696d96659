/*
 * Converts between QString and Windows-1252, and reads and writes length-prefixed text fields on
 * top of that. Decoding goes through unicodeOf, while encoding and the representability test share
 * forEachCodePoint and byteOf; one table serves both directions, so they agree. The record
 * overloads check the range and then pass a pointer to the field versions.
 */
#include "platform/Ansi.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orv {

namespace {

// 0x80..0x9F; the undefined positions (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their byte value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t unicodeOf(unsigned char b)
{
    return (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
}

// The byte for a code point, or -1 when the code page has none.
int byteOf(char32_t cp)
{
    // Code points 0x80 to 0x9F are left to the table: U+0081 is found at index 1 and gives 0x81,
    // but U+0080 is not there and gives -1. U+2122, at index 25, gives 0x99.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp)
            return 0x80 + i;
    return -1;
}

// Hands each code point to sink until it returns false. A surrogate pair arrives as one code
// point, so it becomes a single "?"; a lone surrogate is passed as it is.
template <typename Sink>
void forEachCodePoint(const QString& text, Sink sink)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            if (!sink(QChar::surrogateToUcs4(c, text.at(i + 1))))
                return;
            ++i;
        } else if (!sink(char32_t(c.unicode()))) {
            return;
        }
    }
}

} // namespace

QString fromAnsi(const char* bytes, qsizetype length)
{
    QString out;
    out.resize(std::max<qsizetype>(length, 0));
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(unicodeOf(static_cast<unsigned char>(bytes[i])));
    return out;
}

QString fromAnsi(const QByteArray& bytes)
{
    return fromAnsi(bytes.constData(), bytes.size());
}

QByteArray toAnsi(const QString& text, qsizetype maxBytes)
{
    QByteArray out;
    out.reserve(std::min(text.size(), std::max<qsizetype>(maxBytes, 0)));
    forEachCodePoint(text, [&](char32_t cp) {
        // Tested before appending, so a zero or negative limit gives an empty result.
        if (out.size() >= maxBytes)
            return false;
        const int b = byteOf(cp);
        out.append(b < 0 ? '?' : char(b));
        return true;
    });
    return out;
}

QByteArray toAnsi(const QString& text)
{
    // Each code point yields one byte and takes at least one UTF-16 unit, so this limit never
    // cuts.
    return toAnsi(text, text.size());
}

bool isAnsiRepresentable(const QString& text)
{
    bool ok = true;
    forEachCodePoint(text, [&](char32_t cp) { ok = byteOf(cp) >= 0; return ok; });
    return ok;
}

QString readShortString(const char* field, int fieldSize)
{
    if (!field || fieldSize <= 0)
        return QString();
    // The cast keeps lengths above 127 from turning negative where char is signed. A length byte
    // of 200 in a field of 21 gives 20.
    const int len = std::min<int>(static_cast<unsigned char>(field[0]), fieldSize - 1);
    return fromAnsi(field + 1, len);
}

void writeShortString(char* field, int fieldSize, const QString& text)
{
    if (!field || fieldSize <= 0)
        return;
    const QByteArray bytes = toAnsi(text, std::min(fieldSize - 1, 255));
    // Clearing first keeps the tail of a longer earlier text out of the padding.
    std::memset(field, 0, static_cast<size_t>(fieldSize));
    field[0] = static_cast<char>(bytes.size());
    std::memcpy(field + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString readShortString(const QByteArray& record, qsizetype offset, int fieldSize)
{
    // A field may end exactly at the record's end: in 100 bytes, offset 80 with size 20 passes and
    // size 21 does not.
    if (offset < 0 || fieldSize <= 0 || offset + fieldSize > record.size())
        return QString();
    return readShortString(record.constData() + offset, fieldSize);
}

bool writeShortString(QByteArray& record, qsizetype offset, int fieldSize, const QString& text)
{
    if (offset < 0 || fieldSize <= 0 || offset + fieldSize > record.size())
        return false;
    // The non-const data() detaches a shared array, so other copies of the record keep their
    // bytes.
    writeShortString(record.data() + offset, fieldSize, text);
    return true;
}

} // namespace orv
