/*
 * Text routines for three kinds of text: zero-terminated UTF-16 buffers, QString and byte arrays,
 * with a hexadecimal parser and a text form for binary data on top. The buffer routines check no
 * capacity, so the caller provides the room. The position searches on strings answer 1-based
 * positions, with 0 for not found. HexToInt reports bad text by throwing; HexToIntDef turns that
 * into a default and HexTextToData into false.
 */
#include "widgets/themed/EnhStrUtils.h"

#include <cstring>

namespace orv {

int WideStrLen(const WideChar* p)
{
    int n = 0;
    while (p[n])
        ++n;
    return n;
}

WideChar* WideStrEnd(WideChar* p)
{
    while (*p)
        ++p;
    return p;
}

WideChar* WideStrCopy(WideChar* dest, const WideChar* source)
{
    // The extra unit carries the terminator along. WideMove uses memmove, so the two texts may
    // overlap.
    WideMove(source, dest, WideStrLen(source) + 1);
    return dest;
}

WideChar* WideStrCat(WideChar* dest, const WideChar* source)
{
    WideStrCopy(WideStrEnd(dest), source);
    return dest;
}

// maxLen does not count the terminator, so dest needs room for maxLen + 1 units: "hello" with 3
// gives "hel" and a zero. A maxLen of 0 or less writes just the zero.
WideChar* WideStrLCopy(WideChar* dest, const WideChar* source, int maxLen)
{
    int i = 0;
    for (; i < maxLen && source[i]; ++i)
        dest[i] = source[i];
    dest[i] = 0;
    return dest;
}

void WideMove(const WideChar* source, WideChar* dest, int count)
{
    if (count > 0)
        std::memmove(dest, source, size_t(count) * sizeof(WideChar));
}

void WideFillChar(WideChar* dest, int count, WideChar c)
{
    for (int i = 0; i < count; ++i)
        dest[i] = c;
}

const WideChar* WideStrScan(const WideChar* p, WideChar c)
{
    for (;; ++p) {
        // The match is tested before the end, so looking for the zero unit finds the terminator
        // instead of answering null.
        if (*p == c)
            return p;
        if (!*p)
            return nullptr;
    }
}

const WideChar* WideStrRScan(const WideChar* p, WideChar c)
{
    const WideChar* found = nullptr;
    for (;; ++p) {
        if (*p == c)
            found = p;
        if (!*p)
            return found;
    }
}

const WideChar* WideStrPos(const WideChar* p, const WideChar* sub)
{
    if (!p || !sub || !*sub)
        return nullptr;
    // When sub is the longer text the loop does not run at all, so memcmp stays inside p.
    const int n = WideStrLen(p), m = WideStrLen(sub);
    for (int i = 0; i + m <= n; ++i)
        if (std::memcmp(p + i, sub, size_t(m) * sizeof(WideChar)) == 0)
            return p + i;
    return nullptr;
}

int WideStrComp(const WideChar* a, const WideChar* b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return int(*a) - int(*b);
}

// The result is the difference of the first unequal units. When one text is the beginning of the
// other, it is the longer text's next unit, signed: "ab" against "abc" gives -99, the code of "c".
int WideCompareStr(const QString& a, const QString& b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return int(a[i].unicode()) - int(b[i].unicode());
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -int(b[n].unicode()) : int(a[n].unicode());
}

// The same walk as WideCompareStr, with the answer reduced to -1, 0 or 1.
int WideCompareOrdinal(const QString& a, const QString& b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i].unicode() < b[i].unicode() ? -1 : 1;
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

QString WideStrToString(const WideChar* p)
{
    if (!p)
        return {};
    return QString::fromUtf16(p, WideStrLen(p));
}

void WideSetString(QString& s, const WideChar* buffer, int length)
{
    if (length <= 0) {
        s.clear();
        return;
    }
    if (buffer)
        s = QString::fromUtf16(buffer, length);
    else
        s = QString(length, QChar(0));
}

QString WideStringOfChar(QChar c, int count)
{
    return count > 0 ? QString(count, c) : QString();
}

int WidePos(const QString& sub, const QString& s)
{
    // indexOf would find an empty text at 0, which would come out as position 1. A failed search
    // gives -1, and adding 1 turns that into 0.
    if (sub.isEmpty())
        return 0;
    return int(s.indexOf(sub, 0, Qt::CaseSensitive)) + 1;
}

int WideLastPos(const QString& sub, const QString& s)
{
    if (sub.isEmpty() || s.isEmpty())
        return 0;
    return int(s.lastIndexOf(sub, -1, Qt::CaseSensitive)) + 1;
}

QString WideCopy(const QString& s, int index, int count)
{
    // The class library's copy: a start below 1 counts from 1, a count past the end stops there.
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return {};
    return s.mid(index - 1, count);
}

void WideDelete(QString& s, int index, int count)
{
    // A start below 1 removes nothing here, whereas WideCopy moves it up to 1.
    if (index < 1 || index > s.size() || count <= 0)
        return;
    s.remove(index - 1, count);
}

QString WideCutLeft(QString& s, int index, int count)
{
    const QString part = WideCopy(s, index, count);
    WideDelete(s, index, count);
    return part;
}

bool ReplaceFirst(QByteArray& s, const QByteArray& oldText, const QByteArray& newText)
{
    // An empty oldText would match at the start and insert newText there; -1 makes it count as not
    // found.
    const qsizetype at = oldText.isEmpty() ? -1 : s.indexOf(oldText);
    if (at < 0)
        return false;
    s.replace(at, oldText.size(), newText);
    return true;
}

int LastPos(const QByteArray& sub, const QByteArray& s)
{
    if (sub.isEmpty() || s.isEmpty())
        return 0;
    return int(s.lastIndexOf(sub)) + 1;
}

QByteArray CutLeft(QByteArray& s, int index, int count)
{
    // The start is corrected once, ahead of both the copy and the removal, so the part answered is
    // exactly the part taken out: "abcdef" with 0 and 2 answers "ab" and leaves "cdef".
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return {};
    const QByteArray part = s.mid(index - 1, count);
    s.remove(index - 1, part.size());
    return part;
}

bool StartsWithAt(const QByteArray& s, int index, const QByteArray& sub)
{
    // The size test makes a position past the last byte answer false, even for an empty sub.
    return index >= 1 && s.size() >= index && s.mid(index - 1).startsWith(sub);
}

int HexToInt(const QByteArray& text)
{
    const auto fail = [&]() -> int {
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text)).toStdString());
    };
    QByteArray t = text;
    // The dollar sign goes before the blanks do: "$ ff" is read as 255, but " $ff" keeps its sign
    // character and fails as a bad digit.
    if (t.startsWith('$'))
        t.remove(0, 1);
    t = t.trimmed();
    if (t.isEmpty())
        return fail();
    bool negative = false;
    if (t[0] == '-' || t[0] == '+') {
        negative = t[0] == '-';
        t.remove(0, 1);
        if (t.isEmpty())
            return fail();
    }
    // Unsigned arithmetic lets long input wrap without undefined behaviour. More than eight digits
    // keep the low 32 bits, and "FFFFFFFF" becomes -1.
    uint32_t value = 0;
    for (char c : t) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return fail();
        value = value * 16u + uint32_t(d);
    }
    const int32_t v = int32_t(value);
    // Negating as unsigned covers the lowest value, which has no positive counterpart: "-80000000"
    // stays -2147483648.
    return negative ? int32_t(0u - uint32_t(v)) : v;
}

int HexToIntDef(const QByteArray& text, int defaultValue)
{
    try {
        return HexToInt(text);
    } catch (const EConvertError&) {
        return defaultValue;
    }
}

// Two bytes 1 and 255 become "454C 2 01 FF ", with a blank at the end.
QByteArray DataToHexText(const void* data, int size)
{
    QByteArray out = "454C " + QByteArray::number(size, 16).toUpper() + ' ';
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) {
        out += QByteArray::number(bytes[i], 16).toUpper().rightJustified(2, '0');
        out += ' ';
    }
    return out;
}

bool HexTextToData(const QByteArray& text, QByteArray& buffer, int& size)
{
    size = -1;
    buffer.clear();
    if (!text.startsWith("454C"))
        return false;
    // Five characters skip the tag and its blank. "454C 2 01 FF " leaves "2 01 FF ", which splits
    // into the size field "2" and the bytes "01 FF ".
    QByteArray rest = text.mid(5);
    const qsizetype blank = rest.indexOf(' ');
    const QByteArray sizeField = blank < 0 ? rest : rest.left(blank);
    rest = blank < 0 ? QByteArray() : rest.mid(blank + 1);
    int n;
    try {
        n = HexToInt(sizeField);
    } catch (const EConvertError&) {
        return false;
    }
    // Every byte takes at least one digit and a blank between: a size the rest cannot
    // hold is refused before anything is allocated.
    if (n < 0 || qint64(n) > (qint64(rest.size()) + 1) / 2)
        return false;
    size = n;
    // Filled with zeros first, so after an early failure the bytes not yet read are zero while
    // size already holds the full count.
    buffer = QByteArray(n, '\0');
    qsizetype pos = 0;
    for (int i = 0; i < n; ++i) {
        if (pos >= rest.size())
            return false;
        // Two blanks in a row give an empty field, which HexToInt refuses, so exactly one blank
        // may separate the bytes.
        const qsizetype next = rest.indexOf(' ', pos);
        const QByteArray field = next < 0 ? rest.mid(pos) : rest.mid(pos, next - pos);
        pos = next < 0 ? rest.size() : next + 1;
        try {
            // A field with more than two digits is accepted and keeps its low byte: "1FF" stores
            // 255.
            buffer[i] = char(HexToInt(field) & 0xFF);
        } catch (const EConvertError&) {
            return false;
        }
    }
    return true;
}

} // namespace orv
