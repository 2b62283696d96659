#pragma once

// The game log orvlog.dat: one 112-byte record per finished or abandoned game, oldest
// first, no header. Rewrites go through orvlog.tmp, which replaces the log in one
// step; single-record changes are made in place. A log that is a symbolic link is
// written (in the file it leads to, the link kept) only while that file reads as a log.

#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace orv {

struct LogRecord {
  std::uint32_t DealNumber = 0;
  std::int32_t GameNumber = 0;
  std::uint8_t Result = 0;  // 1 won, 0 lost or abandoned
  std::int32_t Score = 0;   // 0 when the game keeps no score
  std::int32_t Moves = 0;
  double StartTime = 0;    // days since 30 December 1899
  double ElapsedTime = 0;  // days
  QString PlayerName;      // at most 20 bytes
  QString Comment;         // at most 40 bytes
  std::int32_t Position = 0;  // only meaningful in memory (the record's place in the file)
  std::int32_t RunNumber = 0;

  bool operator==(const LogRecord&) const = default;
};

inline constexpr int LogRecordSize = 112;
inline constexpr int LogPlayerNameMax = 20;
inline constexpr int LogCommentMax = 40;
inline constexpr int DefaultMaxLog = 2000;
inline constexpr int RepeatedDealsWindow = 200;
// The highest game number a record can carry: custom games go up to it.
inline constexpr int HighestLoggedGame = 8000;

// The score a record carries: a game that keeps no score (board score -1000) logs 0.
constexpr std::int32_t LoggedScore(int BoardScore) { return BoardScore == -1000 ? 0 : BoardScore; }

QByteArray EncodeLogRecord(const LogRecord& Rec);  // 112 bytes, unused bytes zero
LogRecord DecodeLogRecord(const char* In);          // reads 112 bytes

// "MaxLog" as it is used: a stored value below 1 takes the default, so a damaged or
// zero setting never empties the log.
int EffectiveMaxLog(int Stored);

// The full paths of the log and its scratch file.
struct LogFiles {
  QString LogFileName;
  QString LogTempFileName;
  static LogFiles InFolder(const QString& Folder);  // orvlog.dat and orvlog.tmp
};

// Whether the file reads as a log: whole records only, each with a result of 0 or 1,
// a game number from 0 to HighestLoggedGame, names within their fields and times that
// are numbers. An empty file does; a text file does not, whatever its size.
bool ReadsAsLog(const QString& Path);

// Appends one record (comment emptied, reserved bytes zero), creating the log when
// missing. A log whose length is not a whole number of records first loses its
// partial tail, so the new record lands on a record boundary. False, with the reason in
// Error when given, when the record could not be appended.
bool AppendLogRecord(const LogFiles& Files, const LogRecord& Rec, QString* Error = nullptr);

// The records of the log, oldest first, with Position set; empty when there is none.
// A partial record at the end is not read.
std::optional<std::vector<LogRecord>> ReadLogRecords(const LogFiles& Files);
qint64 LogRecordCount(const LogFiles& Files);

// The comment of record Index (0-based), cut to 40 bytes. False when the log or the
// record is missing or the write failed.
bool SetLogComment(const LogFiles& Files, int Index, const QString& Comment);

// Removes the records of Player (exact name) for Game, or for every game when Game is
// -1. False only when a rewrite was due and failed; the old log then stays.
bool DeleteLogRecords(const LogFiles& Files, const QString& Player, int Game);
// What a player is told when DeleteLogRecords failed: the records stay in the log.
QString LogRecordsKeptText(const LogFiles& Files, const QString& Player);

// Keeps the last MaxRecords records (MaxRecords below 1 counts as the default). A log
// of that many records or fewer is left alone.
bool TrimLog(const LogFiles& Files, int MaxRecords);

// Renames Player in place (exact matches only; the new name cut to 20 bytes). False
// when there is no log or it could not be rewritten.
bool RenameLogPlayer(const LogFiles& Files, const QString& OldName, const QString& NewName);

// Removes the records of custom game Game and moves the later custom games down by
// one, as deleting the game renumbers them. Built-in numbers never change.
bool DeleteLogGame(const LogFiles& Files, int Game);

// Among the first 200 won records of Player for Game: how many repeat a deal number
// that came earlier among them.
int CountRepeatedDeals(const LogFiles& Files, const QString& Player, int Game);

// The last whole record; false when there is none.
bool ReadLastLogRecord(const LogFiles& Files, LogRecord& Rec);
// Writes Rec over the last whole record (reserved bytes zero); false when there is none.
bool WriteLastLogRecord(const LogFiles& Files, const LogRecord& Rec);

}  // namespace orv
