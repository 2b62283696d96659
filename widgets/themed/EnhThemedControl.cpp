/*
 * Packs a hint as 8-bit text followed by its UTF-16 text and a marker, and unpacks the wide half
 * again.
 */
#include "widgets/themed/EnhThemedControl.h"

namespace orv {

QByteArray EncodeWideHint(const QString& hint)
{
    QByteArray out = toAnsi(hint);
    out += '\0';
    for (QChar c : hint) {
        out += char(c.unicode() & 0xFF);
        out += char(c.unicode() >> 8);
    }
    out += QByteArray("\0\0", 2);
    out += QByteArray("\xFE\xFF", 2);
    return out;
}

QString DecodeWideHint(const QByteArray& encoded)
{
    if (encoded.size() < 5 || uint8_t(encoded[encoded.size() - 2]) != 0xFE ||
        uint8_t(encoded[encoded.size() - 1]) != 0xFF)
        return {};
    const qsizetype nul = encoded.indexOf('\0');
    if (nul < 0)
        return {};
    // Leaves out the 8-bit text, its zero and the four closing bytes: "A" encodes to 8 bytes with
    // the zero at 1, so (8 - 1 - 1 - 4) / 2 = 1 unit.
    const qsizetype units = (encoded.size() - nul - 1 - 4) / 2;
    QString out;
    for (qsizetype i = 0; i < units; ++i) {
        const qsizetype at = nul + 1 + 2 * i;
        out += QChar(char16_t(uint8_t(encoded[at]) | (uint8_t(encoded[at + 1]) << 8)));
    }
    return out;
}

} // namespace orv
