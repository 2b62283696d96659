#pragma once

// What every record file shares: little-endian fields at fixed offsets,
// the day numbers the files store dates in, keeping a damaged file aside before it
// is replaced, and names made safe for use in file names.

#include <cstdint>
#include <cstring>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtEndian>

#include <vector>

#include "platform/AtomicFile.h"

namespace orv {

// Fixed-offset little-endian access to a record held in bytes. The callers have
// checked the record's size once, so these do not check again.
inline std::int16_t getI16(const char* p) { return qFromLittleEndian<std::int16_t>(p); }
inline std::uint16_t getU16(const char* p) { return qFromLittleEndian<std::uint16_t>(p); }
inline std::int32_t getI32(const char* p) { return qFromLittleEndian<std::int32_t>(p); }
inline std::uint32_t getU32(const char* p) { return qFromLittleEndian<std::uint32_t>(p); }
inline double getF64(const char* p) {
  const std::uint64_t bits = qFromLittleEndian<std::uint64_t>(p);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}
inline void putI16(char* p, std::int16_t v) { qToLittleEndian(v, p); }
inline void putU16(char* p, std::uint16_t v) { qToLittleEndian(v, p); }
inline void putI32(char* p, std::int32_t v) { qToLittleEndian(v, p); }
inline void putU32(char* p, std::uint32_t v) { qToLittleEndian(v, p); }
inline void putF64(char* p, double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  qToLittleEndian(bits, p);
}
inline void appendI32(QByteArray& out, std::int32_t v) {
  char b[4];
  putI32(b, v);
  out.append(b, 4);
}

// Dates are stored as days since 30 December 1899, the time of day as the fraction.
QDate RecordEpoch();
double DateToDays(const QDate& Date);
double DateTimeToDays(const QDateTime& When);  // local time
// The whole days of a stored date-time; an invalid date for values no date can have.
QDate DaysToDate(double Days);
QDateTime DaysToDateTime(double Days);  // local time; invalid when out of range
// Today's date as a day number (no time part).
double TodayAsDays();
// A stored date-time the program can show: finite, from 1 January 1 to 31 December 9999.
bool IsShowableDateTime(double Days);

// Copies a file the program is about to replace because it could not read it, so the
// user's data is not lost: "<path>.bak", or "<path>.bak2", ".bak3"... when an older
// backup is already there (one that holds these very bytes is used again). Returns the
// backup's path, empty when the copy failed.
QString BackupDamagedFile(const QString& Path);

// What the player is told, once, about record files that could not be read whole:
// each file copied aside in this run with where its original lies, and each that could
// not even be copied (and is therefore left as it is). Empty when there is nothing new.
QString DamagedRecordsMessage(const std::vector<DamagedCopy>& Files);

// What the player is told of a record file that could not be written: the file, with
// its folder, and the system's reason.
QString CannotWriteText(const QString& Path, const QString& Why);

// A name (a game or player name) made fit to be part of a file name: path separators,
// control characters and the characters some file systems refuse are replaced by "_",
// and a name of dots only cannot climb out of its folder.
QString SafeFileNamePart(const QString& Name);

}  // namespace orv
