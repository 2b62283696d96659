/*
 * These tests check the game log, a plain sequence of 112-byte records, by comparing what the log
 * functions do with bytes written by hand. Each file test builds a log in a temporary folder of
 * its own, calls one or more functions on it, then reads it back both raw and decoded. Bytes after
 * the last whole record, names and comments that are too long, and a log that does not exist come
 * up repeatedly. Functions that rewrite the log go through a second, temporary file, while renames
 * and comments are written in place.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "session/records/LogProc.h"
#include "support/HandBytes.h"

using namespace orv;
using namespace orv::test;

namespace {

// A record written by hand, with junk in the bytes that carry nothing.
QByteArray handRecord(quint32 deal, qint32 game, bool won, const QByteArray& player, qint32 run = 3) {
  // The buffer starts zeroed, so bytes not set below, such as 10 and 11, are 0.
  QByteArray b(112, '\0');
  setI32(b, 0, qint32(deal));
  setI32(b, 4, game);
  b[8] = won ? 1 : 0;
  b[9] = char(0xEE);
  setI32(b, 12, 250);
  setI32(b, 16, 88);
  setF64(b, 20, 45000.5);
  setF64(b, 28, 0.01);
  // A string is a length byte followed by its text. The name takes 21 bytes, 36 to 56, and the
  // comment 41 bytes, 57 to 97, which leaves room for 20 and 40 characters.
  setStr(b, 36, player);
  setStr(b, 57, "nice");
  setI32(b, 98, 1234);
  setI32(b, 102, run);
  // Nonzero junk in the reserved bytes shows whether a function copies a record raw or decodes and
  // encodes it again, which would clear them.
  setI32(b, 106, 0x0BADBEEF);
  b[110] = char(0xDD);
  b[111] = char(0xCC);
  return b;
}

// files is built from dir's path, so dir must stay declared before it. The folder and its log
// vanish with the object, so no test sees another's records.
struct LogFolder {
  QTemporaryDir dir;
  LogFiles files = LogFiles::InFolder(dir.path());
  // ASSERT_TRUE needs a function that returns void, and on failure it leaves only write(), not the
  // test that called it.
  void write(const QByteArray& bytes) {
    QFile f(files.LogFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  // A log that cannot be opened gives an empty array, the same as an empty log. Tests that care
  // about the difference ask whether the file exists.
  QByteArray bytes() const {
    QFile f(files.LogFileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::vector<int> games() const {
    std::vector<int> g;
    for (const LogRecord& r : ReadLogRecords(files).value_or(std::vector<LogRecord>{})) g.push_back(r.GameNumber);
    return g;
  }
  std::vector<quint32> deals() const {
    std::vector<quint32> d;
    for (const LogRecord& r : ReadLogRecords(files).value_or(std::vector<LogRecord>{})) d.push_back(r.DealNumber);
    return d;
  }
};

// The records differ only in their deal numbers, which count up from firstDeal, so the numbers
// left after a trim or an append tell which records survived.
QByteArray numberedLog(int n, int firstDeal = 0) {
  QByteArray b;
  for (int i = 0; i < n; ++i) b += handRecord(quint32(firstDeal + i), 5, false, "Ann");
  return b;
}

}  // namespace

TEST(LogRecordLayout, FieldsAtTheirOffsets) {
  // 4000000000 is above 2147483647, the largest signed 32-bit number, so a deal number read as
  // signed would come back wrong.
  const QByteArray raw = handRecord(4000000000u, 1002, true, "Ann");
  const LogRecord r = DecodeLogRecord(raw.constData());
  EXPECT_EQ(r.DealNumber, 4000000000u);
  EXPECT_EQ(r.GameNumber, 1002);
  EXPECT_EQ(r.Result, 1);
  EXPECT_EQ(r.Score, 250);
  EXPECT_EQ(r.Moves, 88);
  EXPECT_EQ(r.StartTime, 45000.5);
  EXPECT_EQ(r.ElapsedTime, 0.01);
  EXPECT_EQ(r.PlayerName, "Ann");
  EXPECT_EQ(r.Comment, "nice");
  EXPECT_EQ(r.Position, 1234);
  EXPECT_EQ(r.RunNumber, 3);
  EXPECT_EQ(LoggedScore(-1000), 0);
  EXPECT_EQ(LoggedScore(-52), -52);

  const QByteArray back = EncodeLogRecord(r);
  ASSERT_EQ(back.size(), 112);
  // Everything that carries a value comes back; the undefined bytes are zero.
  for (int i : {9, 10, 11, 106, 107, 108, 109, 110, 111}) EXPECT_EQ(back[i], '\0') << i;
  // The input carries junk in these nine bytes and the output has zeros. Clearing them in a copy
  // of the input lets the remaining bytes be compared in one step.
  QByteArray masked = raw;
  for (int i : {9, 10, 11, 106, 107, 108, 109, 110, 111}) masked[i] = '\0';
  EXPECT_EQ(back, masked);
}

TEST(LogFile, AppendClearsCommentAndReservedBytesAndCreatesTheLog) {
  LogFolder f;
  LogRecord r = DecodeLogRecord(handRecord(7, 12, true, "Ann").constData());
  r.PlayerName = "A name well over twenty bytes";
  ASSERT_TRUE(AppendLogRecord(f.files, r));
  // The second append must land right behind the first, so the checks below look at offset 112 and
  // beyond.
  ASSERT_TRUE(AppendLogRecord(f.files, r));
  const QByteArray b = f.bytes();
  ASSERT_EQ(b.size(), 224);
  EXPECT_EQ(b[112 + 57], '\0');                   // comment empty
  EXPECT_EQ(i32At(b, 112 + 106), 0);              // reserved zero
  // 0x14 is the length 20. The literal is split because the A after it is a hex digit and would
  // otherwise be read as part of the escape.
  EXPECT_EQ(b.mid(36, 21), QByteArray("\x14" "A name well over twe"));  // cut to 20
  EXPECT_EQ(i32At(b, 112 + 4), 12);
}

TEST(LogFile, AppendAfterAPartialTailStaysAligned) {
  LogFolder f;
  // Two records and 50 stray bytes make 274 bytes. The new record must start at 224, over the
  // stray bytes, for a size of 336; added at the very end it would be out of step with the
  // 112-byte grid.
  f.write(numberedLog(2) + QByteArray(50, 'x'));
  ASSERT_TRUE(AppendLogRecord(f.files, DecodeLogRecord(handRecord(99, 7, false, "Bob").constData())));
  EXPECT_EQ(f.bytes().size(), 3 * 112);
  EXPECT_EQ(f.deals(), (std::vector<quint32>{0, 1, 99}));
}

TEST(LogFile, TrimKeepsTheNewestRecords) {
  const struct {
    const char* what;
    int records;
    int max;
    int expectCount;
    quint32 expectFirst;
  } cases[] = {
      {"exactly at the limit", 2000, 2000, 2000, 0},
      {"one over", 2001, 2000, 2000, 1},
      {"small limit", 5, 2, 2, 3},
      {"0 takes the default", 5, 0, 5, 0},
      {"negative takes the default", 2005, -3, 2000, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogFolder f;
    // The 30 stray bytes must not count as a record, or the log exactly at the limit would lose
    // its oldest one.
    f.write(numberedLog(c.records) + QByteArray(30, 'x'));
    ASSERT_TRUE(TrimLog(f.files, c.max));
    const std::vector<quint32> d = f.deals();
    ASSERT_EQ(int(d.size()), c.expectCount);
    // The oldest records go first: 2005 records cut to 2000 leave deal 5 in front.
    EXPECT_EQ(d.front(), c.expectFirst);
    // The size is checked only where records were cut, since only then must the log have been
    // rewritten without its tail.
    if (c.expectCount < c.records) {
      EXPECT_EQ(f.bytes().size(), 112 * c.expectCount);  // tail dropped
    }
    EXPECT_FALSE(QFile::exists(f.files.LogTempFileName));
  }
  EXPECT_EQ(EffectiveMaxLog(0), 2000);
  EXPECT_EQ(EffectiveMaxLog(-1), 2000);
  EXPECT_EQ(EffectiveMaxLog(1), 1);
}

TEST(LogFile, DeleteRecordsMatchesPlayerExactlyAndGameOrAll) {
  LogFolder f;
  // The third record differs from the first in the case of the name, the second in the game and
  // the fourth in the player, so just the first may go.
  const QByteArray log = handRecord(1, 5, true, "Ann") + handRecord(2, 6, false, "Ann") +
                         handRecord(3, 5, true, "ann") + handRecord(4, 5, false, "Bob");
  f.write(log);
  ASSERT_TRUE(DeleteLogRecords(f.files, "Ann", 5));
  EXPECT_EQ(f.deals(), (std::vector<quint32>{2, 3, 4}));
  // Copied records keep every byte.
  EXPECT_EQ(f.bytes().left(112), log.mid(112, 112));
  // -1 stands for every game, so Ann's game 6 goes now, while "ann" still counts as someone else.
  ASSERT_TRUE(DeleteLogRecords(f.files, "Ann", -1));
  EXPECT_EQ(f.deals(), (std::vector<quint32>{3, 4}));
}

TEST(LogFile, DeleteCustomGameRenumbersTheLaterOnes) {
  LogFolder f;
  f.write(handRecord(1, 1001, true, "A") + handRecord(2, 1002, true, "A") + handRecord(3, 1003, true, "A") +
          handRecord(4, 5, true, "A") + handRecord(5, 1004, true, "A") + handRecord(6, 389, true, "A"));
  // With 1002 gone, 1003 becomes 1002 and 1004 becomes 1003, so the log keeps pointing at the
  // right custom games. 1001 lies below the gap, and 5 and 389 are built-in games.
  ASSERT_TRUE(DeleteLogGame(f.files, 1002));
  EXPECT_EQ(f.games(), (std::vector<int>{1001, 1002, 5, 1003, 389}));
  ASSERT_TRUE(DeleteLogGame(f.files, 5));  // built-in numbers never move
  EXPECT_EQ(f.games(), (std::vector<int>{1001, 1002, 1003, 389}));
}

TEST(LogFile, AFailedRewriteKeepsTheOldLog) {
  LogFolder f;
  const QByteArray log = numberedLog(4);
  f.write(log);
  // A regular file stands where the path needs a folder, so creating the temporary file fails
  // whatever rights the user running the test has.
  QFile blocker(QDir(f.dir.path()).filePath("blocker"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  f.files.LogTempFileName = blocker.fileName() + "/orvlog.tmp";  // cannot be created
  // Each of the three calls has records to remove, so each needs the rewrite and must report that
  // it failed.
  EXPECT_FALSE(DeleteLogRecords(f.files, "Ann", -1));
  EXPECT_FALSE(TrimLog(f.files, 1));
  EXPECT_FALSE(DeleteLogGame(f.files, 5));
  EXPECT_EQ(f.bytes(), log);
}

TEST(LogFile, RenamePlayerInPlaceExactMatchesOnly) {
  LogFolder f;
  const QByteArray log = handRecord(1, 5, true, "Ann") + handRecord(2, 5, true, "ANN") + handRecord(3, 5, true, "Ann");
  f.write(log + QByteArray(7, 'z'));
  // The new name has 22 characters and is cut to the 20 that fit.
  ASSERT_TRUE(RenameLogPlayer(f.files, "Ann", "Annabel Lee of the Sea"));
  const QByteArray b = f.bytes();
  ASSERT_EQ(b.size(), log.size() + 7);  // in place: the tail is not touched
  const auto recs = *ReadLogRecords(f.files);
  EXPECT_EQ(recs[0].PlayerName, "Annabel Lee of the S");
  EXPECT_EQ(recs[1].PlayerName, "ANN");
  EXPECT_EQ(recs[2].PlayerName, "Annabel Lee of the S");
  // Only the name field changed.
  EXPECT_EQ(b.left(36), log.left(36));
  // The 55 bytes from 57 to 111 are the rest of the first record, junk included.
  EXPECT_EQ(b.mid(57, 55), log.mid(57, 55));

  // Without a log there is nothing to rename, and the attempt must not leave an empty file behind.
  LogFolder none;
  EXPECT_FALSE(RenameLogPlayer(none.files, "Ann", "Bob"));
  EXPECT_FALSE(QFile::exists(none.files.LogFileName));
}

TEST(LogFile, RepeatedDeals) {
  LogFolder f;
  QByteArray log;
  for (quint32 d : {5u, 7u, 5u, 5u, 9u, 7u}) log += handRecord(d, 12, true, "Ann");
  log += handRecord(5, 12, false, "Ann");  // lost: not counted
  log += handRecord(5, 12, true, "Bob");   // another player
  log += handRecord(5, 13, true, "Ann");   // another game
  f.write(log);
  // Deal 5 was won three times, which makes two repeats, and deal 7 twice, which makes one: 3 in
  // all.
  EXPECT_EQ(CountRepeatedDeals(f.files, "Ann", 12), 3);
  EXPECT_EQ(CountRepeatedDeals(f.files, "Bob", 12), 0);

  // Only the first 200 won records count.
  LogFolder w;
  QByteArray many;
  for (int i = 0; i < 200; ++i) many += handRecord(quint32(i), 12, true, "Ann");
  // This is the 201st win and repeats deal 0. It would make the count 1 if it were looked at.
  many += handRecord(0, 12, true, "Ann");
  w.write(many);
  EXPECT_EQ(CountRepeatedDeals(w.files, "Ann", 12), 0);

  LogFolder none;
  EXPECT_EQ(CountRepeatedDeals(none.files, "Ann", 12), 0);
}

TEST(LogFile, CommentsAndTheLastRecord) {
  LogFolder f;
  f.write(numberedLog(3) + QByteArray(20, 'x'));
  ASSERT_TRUE(SetLogComment(f.files, 1, QString(50, 'c')));
  EXPECT_EQ((*ReadLogRecords(f.files))[1].Comment, QString(40, 'c'));
  // Records are numbered from 0, so with three of them 3 is the first number out of range.
  EXPECT_FALSE(SetLogComment(f.files, 3, "x"));
  EXPECT_FALSE(SetLogComment(f.files, -1, "x"));

  LogRecord last;
  ASSERT_TRUE(ReadLastLogRecord(f.files, last));
  EXPECT_EQ(last.DealNumber, 2u);  // the partial tail is not a record
  last.Comment = "great game";
  // The record is written back over bytes 224 to 335, and the 20 stray bytes behind it stay.
  ASSERT_TRUE(WriteLastLogRecord(f.files, last));
  const QByteArray b = f.bytes();
  EXPECT_EQ(b.size(), 3 * 112 + 20);
  EXPECT_EQ(i32At(b, 2 * 112 + 106), 0);
  EXPECT_EQ((*ReadLogRecords(f.files))[2].Comment, "great game");

  LogFolder none;
  LogRecord untouched;
  // The 42 is a marker: a failed read must leave the caller's record as it was.
  untouched.Moves = 42;
  EXPECT_FALSE(ReadLastLogRecord(none.files, untouched));
  EXPECT_EQ(untouched.Moves, 42);
  EXPECT_FALSE(WriteLastLogRecord(none.files, untouched));
  EXPECT_FALSE(QFile::exists(none.files.LogFileName));
  // A missing log gives no value at all, which sets it apart from a log without records.
  EXPECT_FALSE(ReadLogRecords(none.files).has_value());
}
