#pragma once

// Text routines of the themed widgets. Wide texts are UTF-16 code units compared unit
// by unit: no case folding, no locale, surrogate pairs are two units. Eight-bit strings
// are byte arrays. Positions are 1-based where the routine says so.

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace orv {

using WideChar = char16_t;

// A text that is not a number ("'%s' is not a valid integer value").
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- zero-terminated wide texts ---------------------------------------------------------
int WideStrLen(const WideChar* p);
WideChar* WideStrEnd(WideChar* p);
WideChar* WideStrCopy(WideChar* dest, const WideChar* source);
WideChar* WideStrCat(WideChar* dest, const WideChar* source);
WideChar* WideStrLCopy(WideChar* dest, const WideChar* source, int maxLen);
void WideMove(const WideChar* source, WideChar* dest, int count);
void WideFillChar(WideChar* dest, int count, WideChar c);
const WideChar* WideStrScan(const WideChar* p, WideChar c);
const WideChar* WideStrRScan(const WideChar* p, WideChar c);
const WideChar* WideStrPos(const WideChar* p, const WideChar* sub);
int WideStrComp(const WideChar* a, const WideChar* b);

// ---- wide strings -----------------------------------------------------------------------
int WideCompareStr(const QString& a, const QString& b);
int WideCompareOrdinal(const QString& a, const QString& b);
QString WideStrToString(const WideChar* p);
void WideSetString(QString& s, const WideChar* buffer, int length);
QString WideStringOfChar(QChar c, int count);
int WidePos(const QString& sub, const QString& s);
int WideLastPos(const QString& sub, const QString& s);
QString WideCopy(const QString& s, int index, int count);
void WideDelete(QString& s, int index, int count);
QString WideCutLeft(QString& s, int index, int count);

// ---- eight-bit strings ------------------------------------------------------------------
bool ReplaceFirst(QByteArray& s, const QByteArray& oldText, const QByteArray& newText);
int LastPos(const QByteArray& sub, const QByteArray& s);
QByteArray CutLeft(QByteArray& s, int index, int count);
bool StartsWithAt(const QByteArray& s, int index, const QByteArray& sub);

// "$ff", "FF", " ff " are 255; "-10" is -16. Anything else raises EConvertError.
int HexToInt(const QByteArray& text);
int HexToIntDef(const QByteArray& text, int defaultValue);

// Binary data as text: "454C", the size in hexadecimal, then each byte as two digits,
// every field followed by a blank.
QByteArray DataToHexText(const void* data, int size);
// Reads that text back. Size is -1 and buffer empty unless the size field could be read;
// a size below 0 or larger than the rest of the text can hold answers false at once. The
// buffer keeps what was read when the text ends early (the answer is then false).
bool HexTextToData(const QByteArray& text, QByteArray& buffer, int& size);

} // namespace orv
