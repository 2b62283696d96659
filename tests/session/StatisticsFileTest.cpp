/*
 * Checks how the players' statistics are kept in orvstat.dat and brought back at the next start.
 * The tests build files byte by byte, let LoadStatistics read them from a temporary folder and
 * compare players, records and flags, or save a list and look at the bytes. An older players.dat
 * is converted if the settings name players, and with nothing to read a single "Default" player is
 * made. Loading also empties the session numbers and drops Today numbers of an earlier day, which
 * is why the day is passed in. The last tests cover the date and file name helpers that record
 * files share.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/SettingsStore.h"
#include "session/records/PlayerStats.h"
#include "session/records/RecordFiles.h"
#include "support/HandBytes.h"

using namespace orv;
using namespace orv::test;

namespace {

// Counted in days from 30 December 1899, the scale the helper tests at the end pin down.
constexpr double kFixedToday = 46000;  // a fixed day keeps the Today rules deterministic

// The one 16-bit field these files carry; the rest come from support/HandBytes.h.
void setU16(QByteArray& b, int at, quint16 v) {
  // Low byte first: 300, which is 0x012C, is stored as 2C 01.
  b[at] = char(v & 0xFF);
  b[at + 1] = char(v >> 8);
}

// Twelve bytes: a length byte of 3 with the tag "v50", the player count at 4 and the active player
// at 8. Neither number is checked here, so tests can put in impossible ones. Other versions are
// made by taking mid(4) of the result, the two counts, and putting another tag in front.
QByteArray statHeader(qint32 count, qint32 active) {
  QByteArray b("\x03v50", 4);
  b.append(QByteArray(8, '\0'));
  setI32(b, 4, count);
  setI32(b, 8, active);
  return b;
}

// A block with one recognisable record (game 389) and the seven strings.
QByteArray handBlock(const QByteArray& name) {
  // 501 records of 64 bytes make 32064, and seven strings of 256 bytes add 1792, together 33856.
  // The strings therefore start at 32064.
  QByteArray b(33856, '\0');
  // Game 389 starts at byte 24896. A high number makes an error in the record size show up as a
  // wrong position.
  const int r = 389 * 64;
  setU16(b, r + 0, 11);
  setU16(b, r + 2, 22);
  setI32(b, r + 4, -333);
  setF64(b, r + 8, 0.25);
  setF64(b, r + 16, kFixedToday);
  setU16(b, r + 24, 3);
  setU16(b, r + 26, 4);
  setI32(b, r + 28, 55);
  setF64(b, r + 32, 0.125);
  setU16(b, r + 40, 7);
  setU16(b, r + 42, 8);
  setI32(b, r + 44, 99);
  setF64(b, r + 48, 0.5);
  // The first of the 8 unused bytes that end a record, from 56 to 63. It is set to show that they
  // survive reading and writing.
  b[r + 56] = char(0xAB);
  setStr(b, 32064, name);
  setStr(b, 32320, "Pub");
  setStr(b, 32576, "Place");
  setStr(b, 32832, "a@b.c");
  setStr(b, 33088, "s1");
  setStr(b, 33344, "s2");
  setStr(b, 33600, "s3");
  return b;
}

// Folder and settings store belong together, so a test can make several independent program
// folders. load() names no kept game, and marks are then read as they stand.
struct StatFolder {
  QTemporaryDir dir;
  MemorySettingsStore store;
  QString path(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
  TStatisticsLoad load() { return LoadStatistics(dir.path(), store, kFixedToday); }
};

}  // namespace

TEST(StatisticsLayout, GameStatRecordAndPlayerBlockFieldsSitAtTheirOffsets) {
  const QByteArray block = handBlock("Ann");
  // The decoder gets a bare pointer and no length, so the caller must hold a whole block of 33856
  // bytes.
  const PlayerStats p = DecodePlayerStats(block.constData());
  const GameStatRecord& r = p.Records[389];
  EXPECT_EQ(r.Lost, 11);
  EXPECT_EQ(r.Won, 22);
  EXPECT_EQ(r.Score, -333);
  EXPECT_EQ(r.BestTime, 0.25);
  EXPECT_EQ(r.TodayStamp, kFixedToday);
  EXPECT_EQ(r.TodayLost, 3);
  EXPECT_EQ(r.TodayWon, 4);
  EXPECT_EQ(r.TodayScore, 55);
  EXPECT_EQ(r.TodayBestTime, 0.125);
  EXPECT_EQ(r.SessionLost, 7);
  EXPECT_EQ(r.SessionWon, 8);
  EXPECT_EQ(r.SessionScore, 99);
  EXPECT_EQ(r.SessionBestTime, 0.5);
  EXPECT_EQ(r.Reserved[0], 0xAB);
  // The neighbouring record must still be empty, which shows that nothing was read across the
  // border between two records.
  EXPECT_EQ(p.Records[388], GameStatRecord{});
  EXPECT_EQ(p.Name, "Ann");
  EXPECT_EQ(p.PublishName, "Pub");
  EXPECT_EQ(p.PublishPlace, "Place");
  EXPECT_EQ(p.PublishEmail, "a@b.c");
  EXPECT_EQ(p.Spare[0], "s1");
  EXPECT_EQ(p.Spare[2], "s3");
  // Writing it back gives the same bytes.
  EXPECT_EQ(EncodePlayerStats(p), block);
}

TEST(StatisticsLayout, PlayerNamesAreWindows1252InTheFile) {
  PlayerStats p = NewPlayerStats(QString::fromUtf8("Zoë €"), kFixedToday);
  const QByteArray bytes = EncodePlayerStats(p);
  // Five characters give a length byte of 5 and one byte each: EB for the e with two dots and 80
  // for the euro sign. In UTF-8 the same name would take eight bytes.
  EXPECT_EQ(bytes.mid(32064, 6), QByteArray("\x05Zo\xEB \x80", 6));
  EXPECT_EQ(DecodePlayerStats(bytes.constData()).Name, p.Name);
}

TEST(StatisticsFile, WritesHeaderCountsAndBlocksInListOrder) {
  StatFolder f;
  TPlayerList list;
  list.Players = {NewPlayerStats("Ann", kFixedToday), NewPlayerStats("Bob", kFixedToday)};
  list.Active_Player = 1;
  ASSERT_TRUE(SaveStatistics(f.path("orvstat.dat"), list));
  const QByteArray bytes = readFile(f.path("orvstat.dat"));
  ASSERT_EQ(bytes.size(), 12 + 2 * 33856);
  EXPECT_EQ(bytes.left(4), QByteArray("\x03\x76\x35\x30", 4));
  EXPECT_EQ(i32At(bytes, 4), 2);
  EXPECT_EQ(i32At(bytes, 8), 1);
  // The literal is split because A is a hexadecimal digit: written in one piece, "\x03Ann" would
  // begin with the single character 3A. The same holds for the B of "Bob".
  EXPECT_EQ(bytes.mid(12 + 32064, 4), QByteArray("\x03" "Ann", 4));
  // The second block follows the first without a gap, so its name is at 12 + 33856 + 32064 =
  // 65932.
  EXPECT_EQ(bytes.mid(12 + 33856 + 32064, 4), QByteArray("\x03" "Bob", 4));
}

TEST(StatisticsFile, ReadBackStartsANewSessionAndANewDay) {
  StatFolder f;
  TPlayerList list;
  list.Players = {NewPlayerStats("Ann", kFixedToday), NewPlayerStats("Bob", kFixedToday)};
  list.Active_Player = 1;
  GameStatRecord& stale = list.Players[0].Records[5];
  stale.Lost = 4;
  // Only this date makes the record stale. The record for game 6 below keeps the stamp
  // NewPlayerStats was given, so its Today numbers must survive.
  stale.TodayStamp = kFixedToday - 1;
  stale.TodayLost = 2;
  stale.TodayWon = 1;
  stale.TodayScore = 30;
  stale.TodayBestTime = 0.1;
  stale.SessionLost = 2;
  GameStatRecord& current = list.Players[0].Records[6];
  current.TodayLost = 3;
  current.SessionWon = 9;
  ASSERT_TRUE(SaveStatistics(f.path("orvstat.dat"), list));

  const TStatisticsLoad got = f.load();
  EXPECT_FALSE(got.FirstRun);
  EXPECT_FALSE(got.ReadError);
  ASSERT_EQ(got.List.Names(), QStringList({"Ann", "Bob"}));
  EXPECT_EQ(got.List.Active_Player, 1);
  const GameStatRecord& s = got.List.Players[0].Records[5];
  EXPECT_EQ(s.Lost, 4);  // all time kept
  EXPECT_EQ(s.TodayStamp, kFixedToday);
  EXPECT_EQ(s.TodayLost + s.TodayWon + s.TodayScore, 0);
  EXPECT_EQ(s.TodayBestTime, 0);
  EXPECT_EQ(s.SessionLost, 0);
  const GameStatRecord& c = got.List.Players[0].Records[6];
  EXPECT_EQ(c.TodayLost, 3);  // today's block stays
  // The two resets are independent: a session ends with every load, even on the same day.
  EXPECT_EQ(c.SessionWon, 0);
}

TEST(StatisticsFile, DamagedCountsAndShortFilesGiveBoundedDefaultPlayers) {
  const QByteArray ann = handBlock("Ann");
  struct Case {
    const char* what;
    QByteArray bytes;
    QStringList names;
    int active;
  };
  const std::vector<Case> cases = {
      {"12 bytes, counts 2 and 1", statHeader(2, 1), {"Default", "Default1"}, 1},
      {"count 0", statHeader(0, 0) + ann, {"Default"}, 0},
      {"negative count", statHeader(-5, 0) + ann, {"Default"}, 0},
      {"absurd count, one block held", statHeader(2000000000, 0) + ann, {"Ann"}, 0},
      {"absurd count, no block held", statHeader(1001, 0), {"Default"}, 0},
      {"third block cut short", statHeader(3, 2) + ann + ann.left(100), {"Ann", "Default1", "Default2"}, 2},
      {"header only", QByteArray("\x03v50", 4), {"Default"}, 0},
      {"negative active player", statHeader(1, -3) + ann, {"Ann"}, 0},
      {"active player past the last", statHeader(2, 2) + ann + ann, {"Ann", "Ann"}, 0},
  };
  // The count in the file is not taken at its word. With 2000000000 and one whole block there is
  // one player, Ann. With 3 and one whole block plus 100 bytes, the missing two become Default1
  // and Default2, numbered by their place in the list, and the active player 2 is still valid. An
  // active number below 0 or past the last player becomes 0. None of this counts as a read error,
  // because the tag is right.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatFolder f;
    writeFile(f.path("orvstat.dat"), c.bytes);
    const TStatisticsLoad got = f.load();
    EXPECT_FALSE(got.ReadError);
    EXPECT_FALSE(got.FirstRun);
    EXPECT_EQ(got.List.Names(), c.names);
    EXPECT_EQ(got.List.Active_Player, c.active);
    for (const PlayerStats& p : got.List.Players)
      if (p.Name.startsWith("Default")) {
        // The blocks built above hold 22 wins for game 389, so a 0 here shows that a filled-in
        // player took nothing from a neighbour or from a block cut short.
        EXPECT_EQ(p.Records[389].Won, 0);
        EXPECT_EQ(p.Records[389].TodayStamp, kFixedToday);
        EXPECT_TRUE(p.PublishName.isEmpty());
      }
  }
}

TEST(StatisticsFile, WrongHeaderIsKeptAsBackupBeforeDefaultReplacesIt) {
  StatFolder f;
  // Apart from the tag this is a complete file, so the tag alone decides that it is not read.
  const QByteArray foreign = QByteArray("\x03v41", 4) + statHeader(1, 0).mid(4) + handBlock("Ann");
  writeFile(f.path("orvstat.dat"), foreign);

  TStatisticsLoad got = f.load();
  EXPECT_TRUE(got.ReadError);
  EXPECT_EQ(got.List.Names(), QStringList({"Default"}));
  ASSERT_FALSE(got.BackupPath.isEmpty());
  EXPECT_EQ(readFile(got.BackupPath), foreign);

  // A second damaged file does not overwrite the first backup.
  writeFile(f.path("orvstat.dat"), QByteArray("junk"));
  const TStatisticsLoad again = f.load();
  // The backup needs a free name each time. With a fixed one the junk would replace the copy of
  // the first file, the one that still holds Ann.
  EXPECT_NE(again.BackupPath, got.BackupPath);
  EXPECT_EQ(readFile(got.BackupPath), foreign);
  EXPECT_EQ(readFile(again.BackupPath), QByteArray("junk"));
}

TEST(StatisticsFile, FirstRunWhenNothingCanBeRead) {
  StatFolder f;
  TStatisticsLoad got = f.load();
  EXPECT_TRUE(got.FirstRun);
  EXPECT_EQ(got.List.Names(), QStringList({"Default"}));

  // A players.dat is ignored while the settings name no players.
  writeFile(f.path("players.dat"), QByteArray("\x03v41", 4) + statHeader(1, 0).mid(4) + handBlock("Ann"));
  got = f.load();
  EXPECT_TRUE(got.FirstRun);
  EXPECT_FALSE(got.ConvertedFromPlayersDat);
  EXPECT_EQ(got.List.Names(), QStringList({"Default"}));

  // Nor can a players.dat that cannot be opened be converted.
  StatFolder g;
  // The settings now name a player, so the conversion is tried. It fails because players.dat is a
  // folder and cannot be opened as a file.
  g.store.writeInteger("Players", "Players", 1);
  ASSERT_TRUE(QDir(g.dir.path()).mkdir("players.dat"));
  got = g.load();
  EXPECT_TRUE(got.FirstRun);
  EXPECT_EQ(got.List.Names(), QStringList({"Default"}));
}

TEST(StatisticsFile, FailedSaveIsReportedAndLeavesNoFile) {
  StatFolder f;
  writeFile(f.path("notafolder"), QByteArray("x"));
  TPlayerList list;
  list.Players = {NewPlayerStats("Ann", kFixedToday)};
  QString error;
  // The parent in this path is a regular file, so nothing can be created below it, whatever rights
  // the test runs with.
  EXPECT_FALSE(SaveStatistics(f.path("notafolder") + "/orvstat.dat", list, &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(StatisticsFile, StartedGameIsInTheFileAsLostButNotInMemory) {
  StatFolder f;
  TPlayerList list;
  list.Players = {NewPlayerStats("Ann", kFixedToday), NewPlayerStats("Bob", kFixedToday)};
  list.Active_Player = 1;
  list.Players[1].Records[17].Lost = 2;
  // A full copy, to show that the loss goes into the file while the list passed in stays as it
  // was.
  const TPlayerList before = list;

  // The values are the game number, whether the deal is new, the statistics setting and whether it
  // is a demonstration. Game 17 has 2 losses in memory and the file gets 3, so a program that is
  // killed during the game has already counted it.
  ASSERT_TRUE(SaveStatisticsForStartedGame(f.path("orvstat.dat"), list, {17, true, 1, false}));
  EXPECT_EQ(list.Players, before.Players);
  // As after a kill: the next start reads one more loss, all time and today.
  const TStatisticsLoad got = f.load();
  const GameStatRecord& r = got.List.Players[1].Records[17];
  EXPECT_EQ(r.Lost, 3);
  EXPECT_EQ(r.TodayLost, 1);
  EXPECT_EQ(got.List.Players[0].Records[17].Lost, 0);

  struct NoWrite {
    const char* what;
    TStartedGame game;
  };
  for (const NoWrite& c : {NoWrite{"custom game", {1000, true, 1, false}},
                           NoWrite{"replayed deal", {17, false, 1, false}},
                           NoWrite{"statistics off", {17, true, 0, false}},
                           NoWrite{"next-move button", {17, true, 3, false}},
                           NoWrite{"demonstration", {17, true, 1, true}},
                           NoWrite{"no game", {-1, true, 1, false}}}) {
    SCOPED_TRACE(c.what);
    StatFolder g;
    // Having nothing to write is a success, so the result is true and the missing file is what
    // tells the two apart.
    EXPECT_TRUE(SaveStatisticsForStartedGame(g.path("orvstat.dat"), list, c.game));
    EXPECT_FALSE(QFile::exists(g.path("orvstat.dat")));
  }
}

// A kept game's mark in the statistics is settled at the start against the kept game
// on disk: kept under its token, the mark stays (the start that reopens it counts it or
// not, as the mark says), also where a program that ignores marks kept the mark's game
// without a token; beside another game kept so, the mark goes alone (that program
// counted the mark's game, or replaced it unopened); otherwise its loss held out goes
// back to the record and the mark goes. Unused bytes
// that hold no mark (files of earlier versions may hold anything there) are left as
// they are, and a start that names no kept game reads the marks as they stand.
TEST(StatisticsFile, AKeptGamesMarkIsSettledAgainstTheKeptGameOnDisk) {
  constexpr std::uint32_t Token = 0x5EED0001u;
  // After the token, the first flag says that a loss was held out of the record, and the second is
  // false just for the replay. In the kept game on disk the flags say that there is one and that
  // it carries a token. The number behind them tells whose game it is even when it carries none.
  const TKeptGameMark held{Token, true, true}, replay{Token, false, false}, unheld{Token, false, true};
  const TKeptGameOnDisk none{}, keptUnderToken{true, true, Token}, keptUnderAnother{true, true, Token + 1},
      itsGameUntagged{true, false, Token}, anotherUntagged{true, false, Token + 1};
  struct Case {
    const char* what;
    std::optional<TKeptGameMark> mark;
    std::array<std::uint8_t, 8> otherBytes;  // the unused bytes where no mark is set
    std::optional<TKeptGameOnDisk> keptOnDisk;
    int lost;                                // after the start; 4 were in the file
    bool markStays;
  };
  const std::array<std::uint8_t, 8> zero{};
  // In the first pattern the letters of a mark stand one byte too late, and in the second they are
  // in place but followed by a kind that is not known. Neither may be read as a mark or changed.
  const std::array<std::uint8_t, 8> stray{0xAB, 'k', 'g', 'M', 1, 0, 0, 0};
  const std::array<std::uint8_t, 8> unknownKind{'k', 'g', 'M', 3, 1, 0, 0, 0};
  for (const Case& c : {
           Case{"kept under its token", held, zero, keptUnderToken, 4, true},
           Case{"a replay kept under its token", replay, zero, keptUnderToken, 4, true},
           Case{"kept under its token while the statistics were off", unheld, zero, keptUnderToken, 4, true},
           Case{"no kept game", held, zero, none, 5, false},
           Case{"another kept game", held, zero, keptUnderAnother, 5, false},
           Case{"its game kept without a token", held, zero, itsGameUntagged, 4, true},
           Case{"a replay kept again without a token", replay, zero, itsGameUntagged, 4, true},
           Case{"another game kept without a token", held, zero, anotherUntagged, 4, false},
           Case{"a replay beside another game kept without a token", replay, zero, anotherUntagged, 4, false},
           Case{"a replay with no kept game", replay, zero, none, 4, false},
           Case{"no loss held out, no kept game", unheld, zero, none, 4, false},
           Case{"no kept game named", held, zero, std::nullopt, 4, true},
           Case{"an earlier file", std::nullopt, zero, none, 4, false},
           Case{"stray bytes", std::nullopt, stray, none, 4, false},
           Case{"a kind of mark no program writes", std::nullopt, unknownKind, none, 4, false},
       }) {
    SCOPED_TRACE(c.what);
    StatFolder f;
    TPlayerList list;
    list.Players = {NewPlayerStats("Ann", kFixedToday), NewPlayerStats("Bob", kFixedToday)};
    GameStatRecord& r = list.Players[1].Records[17];
    r.Lost = 4;
    r.TodayLost = 1;
    // The unused bytes go in first, because SetKeptGameMark stores the mark in the same place.
    r.Reserved = c.otherBytes;
    if (c.mark) SetKeptGameMark(r, *c.mark);
    ASSERT_TRUE(SaveStatistics(f.path("orvstat.dat"), list));

    const TStatisticsLoad got = LoadStatistics(f.dir.path(), f.store, kFixedToday, c.keptOnDisk);
    const GameStatRecord& back = got.List.Players[1].Records[17];
    EXPECT_EQ(back.Lost, c.lost);
    // The file holds 4 losses in all and 1 today, a difference of 3. A loss that goes back raises
    // both, to 5 and 2, and otherwise they stay 4 and 1.
    EXPECT_EQ(back.TodayLost, c.lost - 3);
    EXPECT_EQ(back.Won, 0);
    EXPECT_EQ(KeptGameMarkOf(back).has_value(), c.markStays);
    if (c.markStays) {
      EXPECT_EQ(KeptGameMarkOf(back), c.mark) << "the mark reads back as written";
    }
    if (!c.mark) {
      // Bytes that are no mark must come through the load unchanged, whatever they hold.
      EXPECT_EQ(back.Reserved, c.otherBytes);
    }
    // The same game of the other player must not be touched when a mark is settled.
    EXPECT_EQ(got.List.Players[0].Records[17].Lost, 0);
  }
}

TEST(StatisticsFile, SaverReportsAFailureOnceAndNeverReplacesAnUnsavedBadFile) {
  StatFolder f;
  TPlayerList list;
  list.Players = {NewPlayerStats("Ann", kFixedToday)};
  writeFile(f.path("blocker"), "x");
  TStatisticsSaver failing(f.path("blocker") + "/orvstat.dat");
  EXPECT_EQ(failing.Save(list), TStatisticsSaver::Outcome::FailedReport);
  // One report covers both ways of saving: after the failed Save, a failed SaveStartedGame stays
  // quiet as well. A new saver starts over, as the last part of this test shows.
  EXPECT_EQ(failing.SaveStartedGame(list, {3, true, 1, false}), TStatisticsSaver::Outcome::FailedQuiet);
  EXPECT_EQ(failing.Save(list), TStatisticsSaver::Outcome::FailedQuiet);
  EXPECT_FALSE(failing.LastError().isEmpty());

  TStatisticsSaver fine(f.path("orvstat.dat"));
  EXPECT_EQ(fine.Save(list), TStatisticsSaver::Outcome::Written);
  EXPECT_EQ(fine.SaveStartedGame(list, {3, true, 1, false}), TStatisticsSaver::Outcome::Written);
  EXPECT_EQ(f.load().List.Players[0].Records[3].Lost, 1);

  // An unreadable file that could not be copied aside stays as it is.
  writeFile(f.path("orvstat.dat"), QByteArray("precious"));
  TStatisticsLoad load;
  // With ReadError set and BackupPath left empty, the old content exists in that file alone. The
  // saver therefore refuses every write and reports the refusal like a failed save.
  load.ReadError = true;
  TStatisticsSaver keeping(f.path("orvstat.dat"), &load);
  EXPECT_TRUE(keeping.Refused());
  EXPECT_EQ(keeping.Save(list), TStatisticsSaver::Outcome::FailedReport);
  EXPECT_EQ(readFile(f.path("orvstat.dat")), QByteArray("precious"));
}

TEST(StatisticsFile, UnreadableFileIsTreatedAsAWrongHeader) {
  StatFolder f;
  ASSERT_TRUE(QDir(f.dir.path()).mkdir("orvstat.dat"));  // exists, cannot be read as a file
  const TStatisticsLoad got = f.load();
  EXPECT_TRUE(got.ReadError);
  // A folder cannot be copied aside as a file, so there is no backup, and the saver made from this
  // load must refuse to write.
  EXPECT_TRUE(got.BackupPath.isEmpty());
  EXPECT_EQ(got.List.Names(), QStringList({"Default"}));
  EXPECT_TRUE(TStatisticsSaver(f.path("orvstat.dat"), &got).Refused());
}

// The older players.dat forms -------------------------------------------------

namespace {

// The first 16 bytes are laid out as in today's record: lost, won, score and best time. The other
// 8 stay zero, and there is no Today block.
QByteArray oldRecord24(quint16 lost, quint16 won, qint32 score, double best) {
  QByteArray r(24, '\0');
  setU16(r, 0, lost);
  setU16(r, 2, won);
  setI32(r, 4, score);
  setF64(r, 8, best);
  return r;
}

// 501 records of 48 bytes with game 7 set, all-time and Today blocks.
QByteArray records48(quint16 lost, double stamp, quint16 todayLost) {
  // Up to byte 32 the fields sit where the 64-byte record has them. Byte 40 is where that record
  // begins its session block, so a plain copy of the longer piece would turn the 77 into lost
  // games.
  QByteArray b(501 * 48, '\0');
  const int r = 7 * 48;
  setU16(b, r, lost);
  setU16(b, r + 2, 1);
  setI32(b, r + 4, 40);
  setF64(b, r + 8, 0.2);
  setF64(b, r + 16, stamp);
  setU16(b, r + 24, todayLost);
  setI32(b, r + 28, 5);
  setI32(b, r + 40, 77);  // the unused tail is not a session block
  return b;
}

// The same seven strings in the same order as at the end of a current block, with the last two
// left empty.
QByteArray strings7(const QByteArray& name) {
  QByteArray b(7 * 256, '\0');
  setStr(b, 0, name);
  setStr(b, 256, "PubName");
  setStr(b, 512, "Town");
  setStr(b, 768, "m@x.y");
  setStr(b, 1024, "r1");
  return b;
}

}  // namespace

TEST(StatisticsConversion, OldestFormTakesNamesAndDetailsFromTheSettings) {
  StatFolder f;
  // This form has no header, so the number of players, the active one and their names come from
  // the settings. There is no "U2", so the second player is called "Default".
  f.store.writeInteger("Players", "Players", 2);
  f.store.writeInteger("Players", "Active_Player", 1);
  f.store.writeString("Players", "U1", "Ann");
  f.store.writeString("Duziz", "PName", "Annie");
  f.store.writeString("Duziz", "PCountry", "Here");
  f.store.writeString("Duziz", "PEmail", "ann@here");
  // Each player has 201 records of 24 bytes, so the second one starts at byte 4824. Game 200 is
  // the last that fits, and it checks the end of the range.
  QByteArray p1(201 * 24, '\0'), p2(201 * 24, '\0');
  p1.replace(5 * 24, 24, oldRecord24(3, 4, 100, 0.01));
  p2.replace(200 * 24, 24, oldRecord24(9, 0, -7, 0));
  writeFile(f.path("players.dat"), p1 + p2);

  const TStatisticsLoad got = f.load();
  EXPECT_TRUE(got.ConvertedFromPlayersDat);
  EXPECT_FALSE(got.FirstRun);
  ASSERT_EQ(got.List.Names(), QStringList({"Ann", "Default"}));
  EXPECT_EQ(got.List.Active_Player, 1);
  const PlayerStats& ann = got.List.Players[0];
  EXPECT_EQ(ann.PublishName, "Annie");
  EXPECT_EQ(ann.PublishPlace, "Here");
  EXPECT_EQ(ann.PublishEmail, "ann@here");
  EXPECT_EQ(ann.Records[5].Lost, 3);
  EXPECT_EQ(ann.Records[5].Won, 4);
  EXPECT_EQ(ann.Records[5].Score, 100);
  EXPECT_EQ(ann.Records[5].BestTime, 0.01);
  EXPECT_EQ(ann.Records[5].TodayStamp, kFixedToday);
  // The old file ends at game 200. Later games get empty records, but these need today's stamp as
  // well.
  EXPECT_EQ(ann.Records[300].TodayStamp, kFixedToday);
  EXPECT_EQ(got.List.Players[1].Records[200].Lost, 9);
  EXPECT_EQ(got.List.Players[1].Records[200].Score, -7);
}

TEST(StatisticsConversion, HeaderFormsV28V32V33V41) {
  struct Case {
    const char* what;
    int registryPlayers;
    QByteArray file;
    QStringList names;
    int active;
  };
  const QByteArray v32Ann = records48(6, kFixedToday, 2) + strings7("Ann");
  const QByteArray v32Bob = records48(1, kFixedToday - 3, 4) + strings7("Bob");
  QByteArray v41 = handBlock("Cy");
  // The forms differ in where the count and the names come from. v28 has no strings, so its player
  // is "Default". v32 has names but no count and needs the 2 from the settings. v33 brings its own
  // count, which wins over the 1 in the settings, and its second block of 9 bytes becomes
  // Default1. v41 already has the current blocks behind an older tag.
  const std::vector<Case> cases = {
      {"v28", 1, QByteArray("\x03v28", 4) + records48(6, kFixedToday, 2), {"Default"}, 0},
      {"v32", 2, QByteArray("\x03v32", 4) + v32Ann + v32Bob, {"Ann", "Bob"}, 0},
      {"v33 with a short second block", 1, QByteArray("\x03v33", 4) + statHeader(2, 1).mid(4) + v32Ann + v32Bob.left(9),
       {"Ann", "Default1"}, 1},
      {"v41", 1, QByteArray("\x03v41", 4) + statHeader(1, 0).mid(4) + v41, {"Cy"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StatFolder f;
    f.store.writeInteger("Players", "Players", c.registryPlayers);
    writeFile(f.path("players.dat"), c.file);
    const TStatisticsLoad got = f.load();
    EXPECT_TRUE(got.ConvertedFromPlayersDat);
    EXPECT_EQ(got.List.Names(), c.names);
    EXPECT_EQ(got.List.Active_Player, c.active);
    const PlayerStats& p = got.List.Players[0];
    // Holds for each form: v41 brings session numbers that must be dropped, and the 48-byte
    // records carry the 77 in their tail.
    for (const GameStatRecord& r : p.Records) EXPECT_EQ(r.SessionLost + r.SessionWon + r.SessionScore, 0);
    if (QString(c.what) == "v41") {
      EXPECT_EQ(p.Records[389].Lost, 11);
      EXPECT_EQ(p.Records[389].TodayLost, 3);
      EXPECT_EQ(p.Spare[1], "s2");
    } else {
      EXPECT_EQ(p.Records[7].Lost, 6);
      EXPECT_EQ(p.Records[7].Score, 40);
      EXPECT_EQ(p.Records[7].BestTime, 0.2);
      EXPECT_EQ(p.Records[7].TodayLost, 2);  // today's stamp: kept
      EXPECT_EQ(p.Records[7].TodayScore, 5);
    }
    if (QString(c.what) == "v32") {
      EXPECT_EQ(p.PublishName, "PubName");
      EXPECT_EQ(p.PublishEmail, "m@x.y");
      EXPECT_EQ(p.Spare[0], "r1");
      // An older day's Today block starts afresh for every converted player.
      EXPECT_EQ(got.List.Players[1].Records[7].TodayLost, 0);
      EXPECT_EQ(got.List.Players[1].Records[7].TodayStamp, kFixedToday);
      EXPECT_EQ(got.List.Players[1].Records[7].Lost, 1);
    }
  }
}

// Shared record-file helpers ---------------------------------------------------

TEST(StatRecordHelpers, DaysCountFromTheEndOf1899) {
  EXPECT_EQ(DateToDays(QDate(1899, 12, 30)), 0);
  EXPECT_EQ(DateToDays(QDate(1900, 1, 1)), 2);
  EXPECT_EQ(DateToDays(QDate(2000, 1, 1)), 36526);
  // The fraction is the time of day, here 18:00, and is dropped, not rounded up to the next day.
  EXPECT_EQ(DaysToDate(36526.75), QDate(2000, 1, 1));
  const QDateTime noon(QDate(2000, 1, 1), QTime(12, 0));
  EXPECT_DOUBLE_EQ(DateTimeToDays(noon), 36526.5);
  EXPECT_EQ(DaysToDateTime(36526.5), noon);
  // Neither value can be turned into a day number, so the result is an invalid date that callers
  // can test for. A damaged record file could hold such bytes.
  EXPECT_FALSE(DaysToDate(std::nan("")).isValid());
  EXPECT_FALSE(DaysToDate(1e300).isValid());
}

TEST(StatRecordHelpers, NamesForFileNamesLoseSeparatorsAndControls) {
  const struct {
    QString in, out;
  } cases[] = {
      {"Klondike", "Klondike"},
      {"a/b\\c", "a_b_c"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"..", "__"},
      {QString("tab\there\nnl") + QChar(0x7F), "tab_here_nl_"},
      {"x:y*z?\"<>|", "x_y_z_____"},
      {QString::fromUtf8("Zoë"), QString::fromUtf8("Zoë")},
  };
  // Each separator, control character or one of : * ? " < > | becomes exactly one underscore, so
  // the length stays the same. Dots stay within a longer name, but a name that is just ".." would
  // mean the parent folder and becomes "__". Letters outside ASCII are kept.
  for (const auto& c : cases) EXPECT_EQ(SafeFileNamePart(c.in), c.out) << c.in.toStdString();
}
