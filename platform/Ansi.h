#pragma once

#include <QByteArray>
#include <QString>

namespace orv {

// Eight-bit strings in our record files are Windows-1252. Every byte value maps to one
// character and back (the five bytes the code page leaves undefined keep their C1
// control code points), so reading and rewriting a file never changes a name. A
// character the code page cannot hold is written as "?".
QString fromAnsi(const char* bytes, qsizetype length);
QString fromAnsi(const QByteArray& bytes);
QByteArray toAnsi(const QString& text);
// As toAnsi, cut to at most maxBytes bytes (limits are counted in bytes of the encoding).
QByteArray toAnsi(const QString& text, qsizetype maxBytes);
// True when text survives toAnsi unchanged.
bool isAnsiRepresentable(const QString& text);

// A length-prefixed short string in a fixed field of fieldSize bytes: one length byte,
// then up to fieldSize - 1 characters; the rest of the field is padding. A length byte
// larger than the field allows is clamped to the field.
QString readShortString(const char* field, int fieldSize);
// Writes text (cut to fieldSize - 1 bytes, and to 255) and zero-fills the rest of the field.
void writeShortString(char* field, int fieldSize, const QString& text);

// The same over a whole record held in a byte array. Reading outside the array gives an
// empty string; writing outside it changes nothing and returns false.
QString readShortString(const QByteArray& record, qsizetype offset, int fieldSize);
bool writeShortString(QByteArray& record, qsizetype offset, int fieldSize, const QString& text);

} // namespace orv
