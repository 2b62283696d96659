/*
 * Reads, appends, edits and trims the game log, a headerless file of 112-byte records found by
 * index times 112. A new comment or player name is written in place; removals go through
 * rewriteLog, which copies the records to keep and replaces the file in one step. Both kinds pass
 * mayWrite before they write, so a link that leads to something else is refused. No open file or
 * record survives between calls, so record indexes hold only until the next removal. Counts are
 * whole records, and a partial one at the end is left out.
 */
#include "session/records/LogProc.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "session/GameTables.h"
#include "session/records/RecordFiles.h"

namespace orv {

namespace {

// The name takes bytes 36 to 56 (a length byte and 20 characters), the comment 57 to 97, Position
// starts at 98, RunNumber at 102 and the reserved bytes at 106. The offsets are fixed numbers, so
// a larger LogPlayerNameMax would run the name into the comment.
constexpr int kPlayerOffset = 36;
constexpr int kPlayerField = 1 + LogPlayerNameMax;
constexpr int kCommentOffset = 57;
constexpr int kCommentField = 1 + LogCommentMax;
constexpr int kGameOffset = 4;
constexpr int kReservedOffset = 106;

QString playerOf(const char* Rec) { return readShortString(Rec + kPlayerOffset, kPlayerField); }

void clearReserved(char* Rec) { std::memset(Rec + kReservedOffset, 0, 4); }

// Walks the whole records of an open log, oldest first; Visit returns false to stop.
bool forEachRecord(QFile& File, const std::function<bool(qint64 Index, QByteArray& Rec)>& Visit) {
  const qint64 count = File.size() / LogRecordSize;
  QByteArray rec(LogRecordSize, '\0');
  if (!File.seek(0)) return false;
  for (qint64 i = 0; i < count; ++i) {
    if (File.read(rec.data(), LogRecordSize) != LogRecordSize) return false;
    // Stopping early still returns true; false means that a seek or read failed. A caller that
    // stops for a reason of its own has to remember it, as ReadsAsLog does with its flag.
    if (!Visit(i, rec)) break;
  }
  return true;
}

// Whether 112 bytes are a record the program writes: a result of 0 or 1, a game
// number the log can hold, names within their fields and times that are numbers.
bool plausibleRecord(const char* Rec) {
  const int game = getI32(Rec + kGameOffset);
  // The bytes are taken as unsigned, since a plain char may be signed: a length byte of 200 would
  // otherwise read as -56 and pass the upper limit.
  const auto result = static_cast<unsigned char>(Rec[8]);
  const auto nameLength = static_cast<unsigned char>(Rec[kPlayerOffset]);
  const auto commentLength = static_cast<unsigned char>(Rec[kCommentOffset]);
  return game >= 0 && game <= HighestLoggedGame && result <= 1 && nameLength <= LogPlayerNameMax &&
         commentLength <= LogCommentMax && std::isfinite(getF64(Rec + 20)) && std::isfinite(getF64(Rec + 28));
}

// The log through a link is written only while the file the link leads to reads as a
// log: a link to anything else (notes, by a slip) is left as it is.
bool mayWrite(const LogFiles& Files) {
  return !isSymbolicLink(Files.LogFileName) || ReadsAsLog(Files.LogFileName);
}

// Copies the log through Keep (which may change a record) and puts the copy in place
// of the log in one step, by way of orvlog.tmp (made anew, never through a link). Through
// a link, the file the link leads to is replaced and the link stays. The partial tail
// of a damaged log is dropped.
bool rewriteLog(const LogFiles& Files, const std::function<bool(qint64 Index, QByteArray& Rec)>& Keep) {
  if (!mayWrite(Files)) return false;
  QFile log(Files.LogFileName);
  if (!openRegularFile(log, QIODevice::ReadOnly)) return false;
  QByteArray kept;
  kept.reserve(log.size() / LogRecordSize * LogRecordSize);
  // A change made by Keep goes into the buffer and the copy, while the open log stays as it was.
  // If a read fails, ok is false and nothing is written.
  const bool ok = forEachRecord(log, [&](qint64 i, QByteArray& rec) {
    if (Keep(i, rec)) kept += rec;
    return true;
  });
  log.close();
  return ok && writeFileAtomically(Files.LogFileName, kept, nullptr, Files.LogTempFileName);
}

// Qt creates a missing file when it opens one for ReadWrite, so the path is looked at first.
// Without that, a rename or a comment on a missing log would leave an empty one behind instead of
// failing.
bool openExisting(QFile& File, QIODevice::OpenMode Mode) {
  return pathKind(File.fileName()) == PathKind::RegularFile && openRegularFile(File, Mode);
}

}  // namespace

// Starting from zeros settles the bytes that no field fills, such as 9 to 11 after the one-byte
// result and everything from 106 on.
QByteArray EncodeLogRecord(const LogRecord& Rec) {
  QByteArray out(LogRecordSize, '\0');
  char* d = out.data();
  putU32(d + 0, Rec.DealNumber);
  putI32(d + 4, Rec.GameNumber);
  d[8] = static_cast<char>(Rec.Result);
  putI32(d + 12, Rec.Score);
  putI32(d + 16, Rec.Moves);
  putF64(d + 20, Rec.StartTime);
  putF64(d + 28, Rec.ElapsedTime);
  writeShortString(d + kPlayerOffset, kPlayerField, Rec.PlayerName);
  writeShortString(d + kCommentOffset, kCommentField, Rec.Comment);
  putI32(d + 98, Rec.Position);
  putI32(d + 102, Rec.RunNumber);
  return out;
}

LogRecord DecodeLogRecord(const char* In) {
  LogRecord r;
  r.DealNumber = getU32(In + 0);
  r.GameNumber = getI32(In + 4);
  r.Result = static_cast<std::uint8_t>(In[8]);
  r.Score = getI32(In + 12);
  r.Moves = getI32(In + 16);
  r.StartTime = getF64(In + 20);
  r.ElapsedTime = getF64(In + 28);
  r.PlayerName = playerOf(In);
  r.Comment = readShortString(In + kCommentOffset, kCommentField);
  r.Position = getI32(In + 98);
  r.RunNumber = getI32(In + 102);
  return r;
}

int EffectiveMaxLog(int Stored) { return Stored < 1 ? DefaultMaxLog : Stored; }

LogFiles LogFiles::InFolder(const QString& Folder) {
  const QDir dir(Folder);
  return {dir.filePath(QStringLiteral("orvlog.dat")), dir.filePath(QStringLiteral("orvlog.tmp"))};
}

bool ReadsAsLog(const QString& Path) {
  QFile log(Path);
  if (!openRegularFile(log, QIODevice::ReadOnly) || log.size() % LogRecordSize != 0) return false;
  // The walk also returns true when it is stopped, so this flag carries the verdict. An empty file
  // has nothing to visit and keeps it true.
  bool plausible = true;
  const bool read = forEachRecord(log, [&](qint64, QByteArray& rec) {
    plausible = plausibleRecord(rec.constData());
    return plausible;
  });
  return read && plausible;
}

bool AppendLogRecord(const LogFiles& Files, const LogRecord& Rec, QString* Error) {
  auto fail = [Error](const QString& Why) {
    if (Error) *Error = Why;
    return false;
  };
  if (!mayWrite(Files))
    return fail(QStringLiteral("It is a link to a file that does not read as a log, and nothing is written through it."));
  LogRecord copy = Rec;
  copy.Comment.clear();
  QByteArray bytes = EncodeLogRecord(copy);
  clearReserved(bytes.data());

  QFile log(Files.LogFileName);
  QString why;
  if (!openRegularFile(log, QIODevice::ReadWrite, &why)) return fail(why);
  // With 250 bytes on disk, whole is 224: the file is cut to 224 and the record goes to bytes 224
  // to 335. The remains of an append that broke off halfway are cut away like this by the next
  // one.
  const qint64 whole = log.size() / LogRecordSize * LogRecordSize;
  if ((whole != log.size() && !log.resize(whole)) || !log.seek(whole) || log.write(bytes) != LogRecordSize ||
      !log.flush())
    return fail(log.errorString());
  noteRecordWrite(Files.LogFileName);
  return true;
}

std::optional<std::vector<LogRecord>> ReadLogRecords(const LogFiles& Files) {
  QFile log(Files.LogFileName);
  if (!openExisting(log, QIODevice::ReadOnly)) return std::nullopt;
  std::vector<LogRecord> records;
  records.reserve(static_cast<std::size_t>(log.size() / LogRecordSize));
  const bool ok = forEachRecord(log, [&](qint64 i, QByteArray& rec) {
    LogRecord r = DecodeLogRecord(rec.constData());
    // The stored Position is ignored; the index set here is the one SetLogComment expects.
    r.Position = static_cast<std::int32_t>(i);
    records.push_back(std::move(r));
    return true;
  });
  if (!ok) return std::nullopt;
  return records;
}

qint64 LogRecordCount(const LogFiles& Files) {
  const QFileInfo info(Files.LogFileName);
  return info.exists() ? info.size() / LogRecordSize : 0;
}

bool SetLogComment(const LogFiles& Files, int Index, const QString& Comment) {
  if (!mayWrite(Files)) return false;
  QFile log(Files.LogFileName);
  if (!openExisting(log, QIODevice::ReadWrite)) return false;
  if (Index < 0 || Index >= log.size() / LogRecordSize) return false;
  const qint64 at = qint64(Index) * LogRecordSize;
  QByteArray rec(LogRecordSize, '\0');
  if (!log.seek(at) || log.read(rec.data(), LogRecordSize) != LogRecordSize) return false;
  writeShortString(rec.data() + kCommentOffset, kCommentField, Comment);
  // Reading moved the position to the next record, so the write has to seek back first. The whole
  // record is written again with only its comment field changed.
  if (!log.seek(at) || log.write(rec) != LogRecordSize || !log.flush()) return false;
  noteRecordWrite(Files.LogFileName);
  return true;
}

bool DeleteLogRecords(const LogFiles& Files, const QString& Player, int Game) {
  // No log means nothing to remove, which counts as done; rewriteLog would fail on the missing
  // file.
  if (!QFileInfo::exists(Files.LogFileName)) return true;
  return rewriteLog(Files, [&](qint64, QByteArray& rec) {
    const bool matches = playerOf(rec.constData()) == Player && (Game == -1 || getI32(rec.constData() + kGameOffset) == Game);
    return !matches;
  });
}

QString LogRecordsKeptText(const LogFiles& Files, const QString& Player) {
  return QStringLiteral("The log records of player '%1' could not be removed: %2 could not be written.")
      .arg(Player, shownPath(Files.LogFileName));
}

bool TrimLog(const LogFiles& Files, int MaxRecords) {
  const qint64 keep = EffectiveMaxLog(MaxRecords);
  const qint64 count = LogRecordCount(Files);
  if (count <= keep) return true;
  // With 2005 records and MaxRecords 0, keep is 2000 and first is 5: records 0 to 4, the oldest,
  // are left out of the copy.
  const qint64 first = count - keep;
  return rewriteLog(Files, [&](qint64 i, QByteArray&) { return i >= first; });
}

bool RenameLogPlayer(const LogFiles& Files, const QString& OldName, const QString& NewName) {
  if (!mayWrite(Files)) return false;
  QFile log(Files.LogFileName);
  if (!openExisting(log, QIODevice::ReadWrite)) return false;
  const qint64 count = log.size() / LogRecordSize;
  QByteArray rec(LogRecordSize, '\0');
  for (qint64 i = 0; i < count; ++i) {
    const qint64 at = i * LogRecordSize;
    if (!log.seek(at) || log.read(rec.data(), LogRecordSize) != LogRecordSize) return false;
    // Records are changed one at a time, so a failure further on leaves the earlier ones renamed.
    // Another call picks up the rest, since only records still under OldName match.
    if (playerOf(rec.constData()) != OldName) continue;
    writeShortString(rec.data() + kPlayerOffset, kPlayerField, NewName);
    if (!log.seek(at) || log.write(rec) != LogRecordSize) return false;
  }
  if (!log.flush()) return false;
  noteRecordWrite(Files.LogFileName);
  return true;
}

bool DeleteLogGame(const LogFiles& Files, int Game) {
  if (!QFileInfo::exists(Files.LogFileName)) return true;
  return rewriteLog(Files, [&](qint64, QByteArray& rec) {
    const int game = getI32(rec.constData() + kGameOffset);
    if (game == Game) return false;
    // Deleting custom game 1003 turns 1005 into 1004 and leaves 1002 alone. For a built-in Game
    // its records go, but no other number changes.
    if (game > Game && IsCustomGameNumber(Game)) putI32(rec.data() + kGameOffset, game - 1);
    return true;
  });
}

int CountRepeatedDeals(const LogFiles& Files, const QString& Player, int Game) {
  QFile log(Files.LogFileName);
  if (!openExisting(log, QIODevice::ReadOnly)) return 0;
  std::vector<std::uint32_t> deals;
  forEachRecord(log, [&](qint64, QByteArray& rec) {
    const char* r = rec.constData();
    if (r[8] != 0 && getI32(r + kGameOffset) == Game && playerOf(r) == Player) deals.push_back(getU32(r));
    return deals.size() < std::size_t(RepeatedDealsWindow);
  });
  const std::size_t collected = deals.size();
  std::sort(deals.begin(), deals.end());
  // unique needs equal numbers side by side, hence the sort. Deals 5, 7, 5, 5 give 4 collected and
  // 2 distinct, so 2 repeats.
  const std::size_t distinct = static_cast<std::size_t>(std::unique(deals.begin(), deals.end()) - deals.begin());
  return static_cast<int>(collected - distinct);
}

bool ReadLastLogRecord(const LogFiles& Files, LogRecord& Rec) {
  QFile log(Files.LogFileName);
  if (!openExisting(log, QIODevice::ReadOnly)) return false;
  const qint64 count = log.size() / LogRecordSize;
  QByteArray rec(LogRecordSize, '\0');
  // Counting whole records makes this the last complete one even with a partial tail behind it.
  // Rec is not touched unless the read succeeds.
  if (count < 1 || !log.seek((count - 1) * LogRecordSize) || log.read(rec.data(), LogRecordSize) != LogRecordSize)
    return false;
  Rec = DecodeLogRecord(rec.constData());
  return true;
}

bool WriteLastLogRecord(const LogFiles& Files, const LogRecord& Rec) {
  if (!mayWrite(Files)) return false;
  QFile log(Files.LogFileName);
  if (!openExisting(log, QIODevice::ReadWrite)) return false;
  const qint64 count = log.size() / LogRecordSize;
  if (count < 1) return false;
  // Unlike AppendLogRecord this writes Rec's comment too, so a caller that changes one field
  // should start from the record ReadLastLogRecord gave it.
  QByteArray bytes = EncodeLogRecord(Rec);
  clearReserved(bytes.data());
  if (!log.seek((count - 1) * LogRecordSize) || log.write(bytes) != LogRecordSize || !log.flush()) return false;
  noteRecordWrite(Files.LogFileName);
  return true;
}

}  // namespace orv
