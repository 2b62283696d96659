/*
 * Loads the players' win, loss, score and time records from the statistics file or an older
 * players file, brings them up to date and writes them back whole. LoadStatistics picks the source
 * and ends in finishList, so its list has a player and a valid active index. The encode and decode
 * functions share fixed byte offsets and have to agree. A record's reserved bytes can carry the
 * mark of a kept game, whose loss may be held out until a load settles it or GiveBackHeldLoss
 * returns it. TStatisticsSaver needs the load's result to know whether the old file may be
 * replaced.
 */
#include "session/records/PlayerStats.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include <QDir>
#include <QFile>

#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"
#include "session/GameTables.h"
#include "session/records/RecordFiles.h"

namespace orv {

namespace {

const char kStatHeader[4] = {3, 'v', '5', '0'};

// The records of the older players.dat forms.
constexpr int kOldestRecordSize = 24;
constexpr int kOldestRecordCount = 201;
constexpr int kV28RecordSize = 48;
constexpr int kV32BlockSize = StatRecordsPerPlayer * kV28RecordSize + 7 * PlayerStatsStringSize;  // 25,840

// V33 and V41 hold the player count and active index after their header, while for the others both
// come from the settings. V32 and V33 share one block layout; a V41 block has the layout of the
// current file.
enum class LegacyForm { Oldest, V28, V32, V33, V41 };

// Stops at 65535, as one more loss would otherwise wrap the 16-bit counter to 0.
void bump(std::uint16_t& counter) {
  if (counter < std::numeric_limits<std::uint16_t>::max()) ++counter;
}

// The all-time block (and with WithToday the Today block) of an older record.
GameStatRecord decodeOlderRecord(const char* In, bool WithToday) {
  GameStatRecord r;
  r.Lost = getU16(In + 0);
  r.Won = getU16(In + 2);
  r.Score = getI32(In + 4);
  r.BestTime = getF64(In + 8);
  // This part reads up to byte 39, past the end of a 24-byte record, so the oldest form has to
  // pass false.
  if (WithToday) {
    r.TodayStamp = getF64(In + 16);
    r.TodayLost = getU16(In + 24);
    r.TodayWon = getU16(In + 26);
    r.TodayScore = getI32(In + 28);
    r.TodayBestTime = getF64(In + 32);
  }
  return r;
}

QString stringAt(const char* Block, int Offset) { return readShortString(Block + Offset, PlayerStatsStringSize); }

// The seven strings that follow a player's records, from At on: the name, the three
// publish fields and the three spares.
void readPlayerStrings(const char* Block, int At, PlayerStats& p) {
  // The order here must match the strings array in EncodePlayerStats; a swap on one side would
  // exchange fields at the next load.
  p.Name = stringAt(Block, At);
  p.PublishName = stringAt(Block, At + PlayerStatsStringSize);
  p.PublishPlace = stringAt(Block, At + 2 * PlayerStatsStringSize);
  p.PublishEmail = stringAt(Block, At + 3 * PlayerStatsStringSize);
  for (int k = 0; k < 3; ++k) p.Spare[k] = stringAt(Block, At + (4 + k) * PlayerStatsStringSize);
}

// The number of blocks to read: a count below 1 reads none (one "Default" player is
// made), a count beyond any real installation is replaced by what the file holds.
int boundedCount(int Count, qint64 BytesLeft, int BlockSize) {
  if (Count < 1) return 0;
  // A count within the limit is kept even when the file is too short for it: a count of 3 with two
  // blocks on disk still gives three players, the last one new. Only above MaxStatPlayerCount does
  // the size decide.
  if (Count <= MaxStatPlayerCount) return Count;
  return static_cast<int>(std::max<qint64>(BytesLeft, 0) / BlockSize);
}

bool readExactly(QFile& File, char* Out, qint64 Size) {
  return File.read(Out, Size) == Size;
}

// The mark's bytes: three that no earlier program writes together, what the kept game
// counts, the token.
constexpr char kMarkTag[3] = {'k', 'g', 'M'};
// What the kept game counts: nothing when reopened (a replay), its loss held out of the
// file, or a count when reopened with no loss held out (kept while the statistics were
// off). Marks written before the last of these existed hold 0 or 1.
constexpr std::uint8_t kMarkReplay = 0;
constexpr std::uint8_t kMarkHeldOut = 1;
constexpr std::uint8_t kMarkCountsUnheld = 2;

// A mark read at a start: one of a kept game that is not on disk under its token gives
// its loss back, on the record as the file held it (so a loss held out on another day
// goes to that day's block, which the start then clears), and goes. Beside a kept game
// of a program that ignores marks it goes alone (TKeptGameMark).
void settleKeptGameMark(GameStatRecord& Rec, const std::optional<TKeptGameOnDisk>& Kept) {
  // Without word about the disk no mark is judged. Otherwise, say Lost is 4 with a loss held out
  // under token 7: a kept game with token 7 leaves the mark standing; no kept game, or a tagged
  // one with another token, makes Lost 5; an untagged one with another token only removes the
  // mark.
  if (!Kept) return;
  const std::optional<TKeptGameMark> mark = KeptGameMarkOf(Rec);
  if (!mark || (Kept->Game && mark->Token == Kept->Token)) return;
  if (mark->LossHeldOut && !(Kept->Game && !Kept->Tagged)) {
    bump(Rec.Lost);
    bump(Rec.TodayLost);
  }
  ClearKeptGameMark(Rec);
}

void finishList(TPlayerList& List, double Today) {
  // The player is added first, so index 0 exists when Active_Player falls back to it: 3 players
  // with an active index of 3 end up with 0.
  if (List.Players.empty()) List.Players.push_back(NewPlayerStats(DefaultPlayerName(1), Today));
  if (List.Active_Player < 0 || List.Active_Player > List.PlayerCount() - 1) List.Active_Player = 0;
}

// orvstat.dat. False when the file is not a statistics file at all; Clean tells
// whether it was read whole, every block the count promised and nothing beyond.
bool readStatisticsFile(const QString& Path, TPlayerList& List, double Today, bool& Clean,
                        const std::optional<TKeptGameOnDisk>& KeptGame) {
  QFile file(Path);
  if (!openRegularFile(file, QIODevice::ReadOnly)) return false;
  char header[4];
  if (!readExactly(file, header, 4) || std::memcmp(header, kStatHeader, 4) != 0) return false;

  int count = 1;
  char counts[8];
  Clean = readExactly(file, counts, 8);
  if (Clean) {
    count = getI32(counts);
    List.Active_Player = getI32(counts + 4);
  } else {
    List.Active_Player = 0;
  }
  // Judged on the count as read, before boundedCount may replace it, so an impossible count is
  // still reported as damage. The product is 64-bit because such a count would overflow an int.
  Clean = Clean && count >= 1 && file.size() == StatFileHeaderSize + qint64(count) * PlayerStatsSize;
  count = boundedCount(count, file.size() - StatFileHeaderSize, PlayerStatsSize);

  QByteArray block(PlayerStatsSize, '\0');
  for (int n = 1; n <= count; ++n) {
    if (readExactly(file, block.data(), PlayerStatsSize)) {
      PlayerStats p = DecodePlayerStats(block.constData());
      for (GameStatRecord& r : p.Records) {
        // Settling has to come before the Today update; the other way round, a loss held out
        // yesterday would be counted today.
        settleKeptGameMark(r, KeptGame);
        BringTodayUpToDate(r, Today);
        ClearSessionBlock(r);
      }
      List.Players.push_back(std::move(p));
    } else {
      // A cut block still takes its place in the list, so the number of players stays as the file
      // gave it; a missing third player is named Default2.
      List.Players.push_back(NewPlayerStats(DefaultPlayerName(n), Today));
    }
  }
  return true;
}

LegacyForm legacyFormOf(QFile& File) {
  char header[4];
  if (!readExactly(File, header, 4)) return LegacyForm::V33;
  if (header[0] == 3 && header[1] == 'v') {
    const std::string_view v(header + 2, 2);
    if (v == "28") return LegacyForm::V28;
    if (v == "32") return LegacyForm::V32;
    if (v == "33") return LegacyForm::V33;
    if (v == "41") return LegacyForm::V41;
  }
  File.seek(0);  // no header: the first bytes are data
  return LegacyForm::Oldest;
}

PlayerStats playerFromV32Block(const char* In, double Today) {
  PlayerStats p = NewPlayerStats(QString(), Today);
  for (int i = 0; i < StatRecordsPerPlayer; ++i) p.Records[i] = decodeOlderRecord(In + i * kV28RecordSize, true);
  const int s = StatRecordsPerPlayer * kV28RecordSize;
  readPlayerStrings(In, s, p);
  return p;
}

bool convertPlayersDat(const QString& Path, const SettingsStore& Store, int RegistryPlayers, TPlayerList& List,
                       double Today) {
  const QString players = QStringLiteral("Players");
  const QString duziz = QStringLiteral("Duziz");
  QFile file(Path);
  if (!openRegularFile(file, QIODevice::ReadOnly)) return false;
  const LegacyForm form = legacyFormOf(file);

  // The settings' count serves the forms without one of their own; V33 and V41 replace it below,
  // and with unreadable counts they yield a single player.
  int count = RegistryPlayers;
  List.Active_Player = Store.readInteger(players, QStringLiteral("Active_Player"), 0);
  if (form == LegacyForm::V33 || form == LegacyForm::V41) {
    char counts[8];
    if (readExactly(file, counts, 8)) {
      count = getI32(counts);
      List.Active_Player = getI32(counts + 4);
    } else {
      count = 1;
      List.Active_Player = 0;
    }
  }
  const int blockSize = form == LegacyForm::Oldest ? kOldestRecordCount * kOldestRecordSize
                        : form == LegacyForm::V28  ? StatRecordsPerPlayer * kV28RecordSize
                        : form == LegacyForm::V41  ? PlayerStatsSize
                                                   : kV32BlockSize;
  count = boundedCount(count, file.size() - file.pos(), blockSize);

  QByteArray block(blockSize, '\0');
  for (int n = 1; n <= count; ++n) {
    const bool ok = readExactly(file, block.data(), blockSize);
    if (form == LegacyForm::Oldest || form == LegacyForm::V28) {
      // Names and publishing details of these forms live in the settings.
      PlayerStats p = NewPlayerStats(Store.readString(players, QStringLiteral("U%1").arg(n), QStringLiteral("Default")),
                                     Today);
      p.PublishName = Store.readString(duziz, QStringLiteral("PName"));
      p.PublishPlace = Store.readString(duziz, QStringLiteral("PCountry"));
      p.PublishEmail = Store.readString(duziz, QStringLiteral("PEmail"));
      // A block that cannot be read still gives a player with the name and publishing details from
      // the settings, and empty records. The oldest form fills just the first 201 games; the later
      // ones stay as NewPlayerStats made them.
      if (ok) {
        const bool oldest = form == LegacyForm::Oldest;
        const int records = oldest ? kOldestRecordCount : StatRecordsPerPlayer;
        const int size = oldest ? kOldestRecordSize : kV28RecordSize;
        for (int i = 0; i < records; ++i) {
          GameStatRecord r = decodeOlderRecord(block.constData() + i * size, !oldest);
          if (oldest) r.TodayStamp = Today;
          p.Records[i] = r;
        }
      }
      List.Players.push_back(std::move(p));
    } else if (!ok) {
      List.Players.push_back(NewPlayerStats(DefaultPlayerName(n), Today));
    } else if (form == LegacyForm::V41) {
      List.Players.push_back(DecodePlayerStats(block.constData()));
    } else {
      List.Players.push_back(playerFromV32Block(block.constData(), Today));
    }
  }
  // Every converted player starts with a current Today block and an empty session.
  for (PlayerStats& p : List.Players)
    for (GameStatRecord& r : p.Records) {
      BringTodayUpToDate(r, Today);
      ClearSessionBlock(r);
    }
  return true;
}

}  // namespace

// Bytes 0 to 15 are the all-time figures, 16 to 39 today's, 40 to 55 the session's and 56 to 63
// the reserved ones. The first 40 match the older 48-byte record, which is why
// DecodeGameStatRecord can start with decodeOlderRecord.
void EncodeGameStatRecord(const GameStatRecord& Rec, char* Out) {
  putU16(Out + 0, Rec.Lost);
  putU16(Out + 2, Rec.Won);
  putI32(Out + 4, Rec.Score);
  putF64(Out + 8, Rec.BestTime);
  putF64(Out + 16, Rec.TodayStamp);
  putU16(Out + 24, Rec.TodayLost);
  putU16(Out + 26, Rec.TodayWon);
  putI32(Out + 28, Rec.TodayScore);
  putF64(Out + 32, Rec.TodayBestTime);
  putU16(Out + 40, Rec.SessionLost);
  putU16(Out + 42, Rec.SessionWon);
  putI32(Out + 44, Rec.SessionScore);
  putF64(Out + 48, Rec.SessionBestTime);
  std::memcpy(Out + 56, Rec.Reserved.data(), 8);
}

GameStatRecord DecodeGameStatRecord(const char* In) {
  GameStatRecord r = decodeOlderRecord(In, true);
  r.SessionLost = getU16(In + 40);
  r.SessionWon = getU16(In + 42);
  r.SessionScore = getI32(In + 44);
  r.SessionBestTime = getF64(In + 48);
  std::memcpy(r.Reserved.data(), In + 56, 8);
  return r;
}

std::optional<TKeptGameMark> KeptGameMarkOf(const GameStatRecord& Rec) {
  const auto& b = Rec.Reserved;
  // A foreign tag, a fourth byte above 2 or a token of 0 all mean no mark. A fourth byte of 1 sets
  // both flags, 2 sets only CountsWhenReopened and 0 sets neither.
  if (std::memcmp(b.data(), kMarkTag, 3) != 0 || b[3] > kMarkCountsUnheld) return std::nullopt;
  TKeptGameMark m;
  m.LossHeldOut = b[3] == kMarkHeldOut;
  m.CountsWhenReopened = b[3] != kMarkReplay;
  m.Token = getU32(reinterpret_cast<const char*>(b.data()) + 4);
  if (m.Token == 0) return std::nullopt;
  return m;
}

void SetKeptGameMark(GameStatRecord& Rec, const TKeptGameMark& Mark) {
  auto& b = Rec.Reserved;
  std::memcpy(b.data(), kMarkTag, 3);
  // LossHeldOut wins: a mark with it set and CountsWhenReopened off reads back with both on. The
  // token must not be 0, or KeptGameMarkOf will not see the mark.
  b[3] = Mark.LossHeldOut ? kMarkHeldOut : Mark.CountsWhenReopened ? kMarkCountsUnheld : kMarkReplay;
  putU32(reinterpret_cast<char*>(b.data()) + 4, Mark.Token);
}

void ClearKeptGameMark(GameStatRecord& Rec) { Rec.Reserved.fill(0); }

void ResetStatRecord(GameStatRecord& Rec, double Today) {
  // The reserved bytes may hold a kept game's mark, which a statistics reset must not wipe: with
  // it would go the token and the knowledge that a loss is held out.
  const auto reserved = Rec.Reserved;
  Rec = GameStatRecord{};
  Rec.Reserved = reserved;
  Rec.TodayStamp = Today;
}

void BringTodayUpToDate(GameStatRecord& Rec, double Today) {
  // The comparison is exact, so Today has to be the same number all day; a time of day in it would
  // clear the block again and again. An earlier date clears it too, as after the clock is set
  // back.
  if (Rec.TodayStamp == Today) return;
  Rec.TodayStamp = Today;
  Rec.TodayLost = 0;
  Rec.TodayWon = 0;
  Rec.TodayScore = 0;
  Rec.TodayBestTime = 0;
}

void ClearSessionBlock(GameStatRecord& Rec) {
  Rec.SessionLost = 0;
  Rec.SessionWon = 0;
  Rec.SessionScore = 0;
  Rec.SessionBestTime = 0;
}

QString DefaultPlayerName(int N) {
  // 1 gives Default, 2 gives Default1 and 3 gives Default2; 0 and below count as 1.
  return N <= 1 ? QStringLiteral("Default") : QStringLiteral("Default%1").arg(N - 1);
}

PlayerStats NewPlayerStats(const QString& Name, double Today) {
  PlayerStats p;
  ResetStatRecords(p, 0, StatRecordsPerPlayer - 1, Today);
  p.Name = Name;
  return p;
}

void ResetStatRecords(PlayerStats& Block, int First, int Last, double Today) {
  // Both ends are included and clamped: -5 to 3 resets 0 to 3, and a First beyond Last resets
  // nothing.
  First = std::max(First, 0);
  Last = std::min(Last, StatRecordsPerPlayer - 1);
  for (int i = First; i <= Last; ++i) ResetStatRecord(Block.Records[i], Today);
}

QByteArray EncodePlayerStats(const PlayerStats& Block) {
  QByteArray out(PlayerStatsSize, '\0');
  char* d = out.data();
  for (int i = 0; i < StatRecordsPerPlayer; ++i) EncodeGameStatRecord(Block.Records[i], d + i * GameStatRecordSize);
  const QString* strings[7] = {&Block.Name,     &Block.PublishName, &Block.PublishPlace, &Block.PublishEmail,
                               &Block.Spare[0], &Block.Spare[1],    &Block.Spare[2]};
  for (int k = 0; k < 7; ++k)
    writeShortString(d + PlayerStatsNameOffset + k * PlayerStatsStringSize, PlayerStatsStringSize, *strings[k]);
  return out;
}

PlayerStats DecodePlayerStats(const char* In) {
  PlayerStats p;
  for (int i = 0; i < StatRecordsPerPlayer; ++i) p.Records[i] = DecodeGameStatRecord(In + i * GameStatRecordSize);
  readPlayerStrings(In, PlayerStatsNameOffset, p);
  return p;
}

QStringList TPlayerList::Names() const {
  QStringList names;
  for (const PlayerStats& p : Players) names << p.Name;
  return names;
}

PlayerStats* TPlayerList::Active() {
  if (Active_Player < 0 || Active_Player >= PlayerCount()) return nullptr;
  // The pointer leads into the vector, so adding or removing players may leave it dangling.
  return &Players[static_cast<std::size_t>(Active_Player)];
}

std::optional<TKeptGameMarkAt> FindKeptGameMark(const TPlayerList& List) {
  for (int p = 0; p < List.PlayerCount(); ++p)
    for (int g = 0; g < StatRecordsPerPlayer; ++g)
      if (const std::optional<TKeptGameMark> m = KeptGameMarkOf(List.Players[std::size_t(p)].Records[std::size_t(g)]))
        return TKeptGameMarkAt{p, g, *m};
  return std::nullopt;
}

std::optional<TKeptGameMarkAt> TakeKeptGameMark(TPlayerList& List) {
  std::optional<TKeptGameMarkAt> first;
  // Each pass clears the mark it found, which ends the loop once none is left. Only the first, by
  // player and then by game, is returned for GiveBackHeldLoss; further marks are just cleared.
  while (const std::optional<TKeptGameMarkAt> at = FindKeptGameMark(List)) {
    ClearKeptGameMark(List.Players[std::size_t(at->Player)].Records[std::size_t(at->Game)]);
    if (!first) first = at;
  }
  return first;
}

void GiveBackHeldLoss(TPlayerList& List, const TKeptGameMarkAt& Taken) {
  if (!Taken.Mark.LossHeldOut || Taken.Player < 0 || Taken.Player >= List.PlayerCount() || Taken.Game < 0 ||
      Taken.Game >= StatRecordsPerPlayer)
    return;
  GameStatRecord& r = List.Players[std::size_t(Taken.Player)].Records[std::size_t(Taken.Game)];
  bump(r.Lost);
  bump(r.TodayLost);
}

TStatisticsLoad LoadStatistics(const QString& Folder, const SettingsStore& Store, double Today,
                               std::optional<TKeptGameOnDisk> KeptGame) {
  TStatisticsLoad result;
  const QDir dir(Folder);
  const QString statPath = dir.filePath(QString::fromLatin1(StatisticsFileName));
  const QString legacyPath = dir.filePath(QString::fromLatin1(LegacyPlayersFileName));
  const int registryPlayers = Store.readInteger(QStringLiteral("Players"), QStringLiteral("Players"), 0);

  // Whatever stands at this path rules out the conversion, even if it cannot be opened: such a
  // file is reported as a read error, not passed over for the old players file.
  if (pathKind(statPath) != PathKind::Missing) {
    bool clean = false;
    if (!readStatisticsFile(statPath, result.List, Today, clean, KeptGame)) {
      // Not a statistics file (or not readable at all): keep a copy before the next
      // save replaces it with the "Default" player.
      result.ReadError = true;
      result.List = TPlayerList{};
    } else if (!clean) {
      // Players lost to a wrong count or a cut block would be gone with the next save.
      result.Damaged = true;
    }
    if (result.ReadError || result.Damaged) {
      const DamagedCopy copy = keepDamagedCopy(statPath);
      // An empty path here, together with ReadError or Damaged, makes TStatisticsSaver refuse to
      // write over the original.
      result.BackupPath = copy.copy;
      result.BackupMadeNow = copy.made;
      result.BackupWhy = copy.why;
    }
  } else if (registryPlayers > 0 && QFile::exists(legacyPath) &&
             convertPlayersDat(legacyPath, Store, registryPlayers, result.List, Today)) {
    result.ConvertedFromPlayersDat = true;
  } else {
    result.List = TPlayerList{};
    result.FirstRun = true;
  }
  finishList(result.List, Today);
  return result;
}

QByteArray EncodeStatisticsFile(const TPlayerList& List) {
  QByteArray out;
  out.reserve(StatFileHeaderSize + qsizetype(List.Players.size()) * PlayerStatsSize);
  // The four header bytes, the count and the active index make 12 bytes; the player blocks follow
  // without gaps, and SaveStatisticsWithLoss relies on that to find a record.
  out.append(kStatHeader, 4);
  appendI32(out, List.PlayerCount());
  appendI32(out, List.Active_Player);
  for (const PlayerStats& p : List.Players) out.append(EncodePlayerStats(p));
  return out;
}

bool SaveStatistics(const QString& Path, const TPlayerList& List, QString* Error) {
  return writeFileAtomically(Path, EncodeStatisticsFile(List), Error);
}

bool WritesStartedGame(const TStartedGame& Game) {
  return IsBuiltInGame(Game.CountedGame) && Game.GameCounts && Game.StatisticsOn == 1 &&
         !Game.DemoMode;
}

bool SaveStatisticsForStartedGame(const QString& Path, const TPlayerList& List, const TStartedGame& Game,
                                  QString* Error) {
  if (!WritesStartedGame(Game)) return true;
  return SaveStatisticsWithLoss(Path, List, List.Active_Player, Game.CountedGame, Error);
}

bool SaveStatisticsWithLoss(const QString& Path, const TPlayerList& List, int Player, int Game, QString* Error) {
  QByteArray bytes = EncodeStatisticsFile(List);
  if (Player >= 0 && Player < List.PlayerCount() && Game >= 0 && Game < StatRecordsPerPlayer) {
    // The file gets the loss; the blocks in memory do not.
    const qsizetype at =
        StatFileHeaderSize + qsizetype(Player) * PlayerStatsSize + qsizetype(Game) * GameStatRecordSize;
    // The loss goes into the encoded bytes alone, so a later SaveStatistics of the same list
    // writes the file without it. For player 1 and game 2, the offset is the header plus one
    // player block plus two records.
    GameStatRecord r = DecodeGameStatRecord(bytes.constData() + at);
    bump(r.Lost);
    bump(r.TodayLost);
    bump(r.SessionLost);
    EncodeGameStatRecord(r, bytes.data() + at);
  }
  return writeFileAtomically(Path, bytes, Error);
}

// Writing is held back when the load was bad and no copy exists; a null Load counts as a good one.
TStatisticsSaver::TStatisticsSaver(QString Path, const TStatisticsLoad* Load)
    : FilePath(std::move(Path)),
      KeepUnreadableFile(Load && (Load->ReadError || Load->Damaged) && Load->BackupPath.isEmpty()) {}

TStatisticsSaver::Outcome TStatisticsSaver::outcome(bool Ok) {
  if (Ok) return Outcome::Written;
  // The first failure is to be reported and later ones stay quiet, even with a good save in
  // between, since success does not reset FailureReported.
  if (FailureReported) return Outcome::FailedQuiet;
  FailureReported = true;
  return Outcome::FailedReport;
}

TStatisticsSaver::Outcome TStatisticsSaver::Save(const TPlayerList& List) {
  if (KeepUnreadableFile) {
    Error = QStringLiteral("It could not be read whole or copied, so it is not replaced.");
    return outcome(false);
  }
  return outcome(SaveStatistics(FilePath, List, &Error));
}

TStatisticsSaver::Outcome TStatisticsSaver::SaveStartedGame(const TPlayerList& List, const TStartedGame& Game) {
  // Asked before the refusal below: a game that writes nothing cannot fail, and must not use up
  // the one report.
  if (!WritesStartedGame(Game)) return Outcome::Written;
  if (KeepUnreadableFile) return Save(List);
  return outcome(SaveStatisticsForStartedGame(FilePath, List, Game, &Error));
}

TStatisticsSaver::Outcome TStatisticsSaver::SaveWithLoss(const TPlayerList& List, int Player, int Game) {
  // Save is called here only for its refusal: with KeepUnreadableFile set it writes nothing and
  // sets the error text.
  if (KeepUnreadableFile) return Save(List);
  return outcome(SaveStatisticsWithLoss(FilePath, List, Player, Game, &Error));
}

}  // namespace orv
