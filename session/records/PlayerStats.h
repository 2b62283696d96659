#pragma once

// Players and their statistics: the 64-byte record per game, the 33,856-byte block
// per player, the statistics file orvstat.dat and the older players.dat forms it
// replaces.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace orv {

class SettingsStore;

struct GameStatRecord {
  std::uint16_t Lost = 0;
  std::uint16_t Won = 0;
  std::int32_t Score = 0;
  double BestTime = 0;  // days; 0 = none
  double TodayStamp = 0;
  std::uint16_t TodayLost = 0;
  std::uint16_t TodayWon = 0;
  std::int32_t TodayScore = 0;
  double TodayBestTime = 0;
  std::uint16_t SessionLost = 0;
  std::uint16_t SessionWon = 0;
  std::int32_t SessionScore = 0;
  double SessionBestTime = 0;
  std::array<std::uint8_t, 8> Reserved{};

  bool operator==(const GameStatRecord&) const = default;
};

inline constexpr int GameStatRecordSize = 64;
inline constexpr int StatRecordsPerPlayer = 501;  // by game number; built-in games use 0..389
inline constexpr int PlayerStatsSize = 33856;
inline constexpr int PlayerStatsNameOffset = 32064;
inline constexpr int PlayerStatsStringSize = 256;  // short strings of at most 255 bytes
inline constexpr int StatFileHeaderSize = 12;      // "v50", player count, active player
inline constexpr int MaxStatPlayerCount = 1000;    // a larger count is taken from the file size

void EncodeGameStatRecord(const GameStatRecord& Rec, char* Out);
GameStatRecord DecodeGameStatRecord(const char* In);

// A game kept for the next start (asg.lpg) whose first action counted it leaves the
// statistics file without its loss: the start that reopens it counts it again. So that
// a stop between two writes (a kill, a power cut) cannot leave the file and the kept
// game disagreeing, the file says so itself: the record of the kept game, in the block
// of the player it was kept for, carries a mark in its unused bytes that names the kept
// game by a token written into that file's header. The mark is written with the
// statistics before the kept game is, and taken out with the write that counts the
// game again. At a start, a mark whose kept game is not on disk under its token gives
// its loss back (the game is gone: never written, or taken away since), and a kept game
// whose mark is gone has its loss in the file already (the start that reopened it wrote
// the file and was stopped before taking the game away), so it is reopened without
// being counted again. A kept game that carries no token was kept by a program that
// ignores marks, which reopened the mark's game itself: beside a mark it is read as the
// mark's game when its game and deal give the mark's token (it was reopened and kept
// again, its count taken back by the keeping), and otherwise the mark goes without its
// loss (that program counted the mark's game, or replaced it unopened) and the kept
// game counts when it is reopened, as such a program's kept games always have. Files
// without marks read and behave as ever.
struct TKeptGameMark {
  std::uint32_t Token = 0;   // never 0
  bool LossHeldOut = false;  // the kept game counts: its loss is what the file leaves out
  // The start that reopens the kept game counts it: set with LossHeldOut, and for a game
  // that counts kept while the statistics were off. Off for a replay (a restarted deal,
  // a kept game reopened after its count), which counts nothing when reopened either.
  bool CountsWhenReopened = false;
  bool operator==(const TKeptGameMark&) const = default;
};
std::optional<TKeptGameMark> KeptGameMarkOf(const GameStatRecord& Rec);
// Writing a mark replaces whatever the unused bytes held; taking it leaves them zero. A
// mark with its loss held out counts when reopened, whatever CountsWhenReopened says.
void SetKeptGameMark(GameStatRecord& Rec, const TKeptGameMark& Mark);
void ClearKeptGameMark(GameStatRecord& Rec);

// Counts nothing, no best times, the Today block dated Today.
void ResetStatRecord(GameStatRecord& Rec, double Today);
// A new day starts the Today block afresh; the all-time block is kept.
void BringTodayUpToDate(GameStatRecord& Rec, double Today);
void ClearSessionBlock(GameStatRecord& Rec);

struct PlayerStats {
  std::array<GameStatRecord, StatRecordsPerPlayer> Records{};
  QString Name;
  QString PublishName;
  QString PublishPlace;
  QString PublishEmail;
  std::array<QString, 3> Spare;  // kept and written back as read

  bool operator==(const PlayerStats&) const = default;
};

// "Default" for the first player (n = 1), "Default" + (n - 1) after it.
QString DefaultPlayerName(int N);
// A block with every record reset (Today stamp = Today) and empty publishing strings.
PlayerStats NewPlayerStats(const QString& Name, double Today);
void ResetStatRecords(PlayerStats& Block, int First, int Last, double Today);

QByteArray EncodePlayerStats(const PlayerStats& Block);  // 33,856 bytes
PlayerStats DecodePlayerStats(const char* In);           // reads 33,856 bytes

// The players in memory: the names are the blocks' names, in display order.
struct TPlayerList {
  std::vector<PlayerStats> Players;
  int Active_Player = 0;

  int PlayerCount() const { return static_cast<int>(Players.size()); }
  QStringList Names() const;
  PlayerStats* Active();
};

// The record that carries a kept game's mark (there is one kept game at most).
struct TKeptGameMarkAt {
  int Player = 0;
  int Game = 0;
  TKeptGameMark Mark;
};
std::optional<TKeptGameMarkAt> FindKeptGameMark(const TPlayerList& List);
// Takes every mark out of the blocks; answers the mark there was.
std::optional<TKeptGameMarkAt> TakeKeptGameMark(TPlayerList& List);
// The loss a mark taken out held out, back in its record, as a start gives it back when
// the mark's kept game is gone (all time and Today).
void GiveBackHeldLoss(TPlayerList& List, const TKeptGameMarkAt& Taken);

// What reading the statistics at start-up gives.
struct TStatisticsLoad {
  TPlayerList List;
  bool FirstRun = false;  // no orvstat.dat and no players.dat that could be converted
  bool ConvertedFromPlayersDat = false;
  // The file could not be read as statistics: the caller shows
  // "Error:Unable to read statistics.". The file was copied to BackupPath first
  // (empty when even that failed).
  bool ReadError = false;
  // The file was read, but not whole and clean: a player count that does not match the
  // blocks the file holds, or a block cut short. The players were kept as the reading
  // rules say; the file was copied to BackupPath before anything replaces it.
  bool Damaged = false;
  QString BackupPath;
  bool BackupMadeNow = false;  // the copy was made in this run (the player is told)
  QString BackupWhy;           // when no copy could be made: the reason
};

inline constexpr const char* StatisticsFileName = "orvstat.dat";
inline constexpr const char* LegacyPlayersFileName = "players.dat";

// What a start finds of the kept game (asg.lpg) beside the statistics.
struct TKeptGameOnDisk {
  bool Game = false;        // a file that reads as a saved game
  bool Tagged = false;      // its writer set a token
  std::uint32_t Token = 0;  // that token; untagged, the one its game and deal give
};

// Reads orvstat.dat from Folder; without it converts players.dat (the older forms
// take counts, names and publishing details from Store, sections "Players" and
// "Duziz"); without either, a first run with one "Default" player. Given the kept game
// on disk, a mark of any other kept game is settled as the start settles it: taken
// out, its loss given back to the day it was held out on, unless a kept game without a
// token lies there (TKeptGameMark); without it the marks are read as the file holds
// them.
TStatisticsLoad LoadStatistics(const QString& Folder, const SettingsStore& Store, double Today,
                               std::optional<TKeptGameOnDisk> KeptGame = std::nullopt);

// The bytes of orvstat.dat for the list.
QByteArray EncodeStatisticsFile(const TPlayerList& List);
// Rewrites the file atomically; false (with the reason) when it could not be written,
// in which case the old file is as it was. Play goes on either way.
bool SaveStatistics(const QString& Path, const TPlayerList& List, QString* Error = nullptr);

// The rule for the first action of a game: a built-in game that counts is written to
// the file as lost already, so a crash or a kill keeps the loss; memory keeps the
// counts as they were. CountedGame is PreviousGameNumber, or GameNumber when that is
// -1. Returns false only when a write was due and failed; nothing is written for a
// custom game, a deal that does not count, statistics off or demonstration mode.
struct TStartedGame {
  int CountedGame = -1;
  bool GameCounts = false;
  int StatisticsOn = 0;
  bool DemoMode = false;
};
bool WritesStartedGame(const TStartedGame& Game);
bool SaveStatisticsForStartedGame(const QString& Path, const TPlayerList& List, const TStartedGame& Game,
                                  QString* Error = nullptr);
// The file with a loss of Game counted in Player's block, the blocks in memory as they
// are: a game in play whose loss is to stay in the file.
bool SaveStatisticsWithLoss(const QString& Path, const TPlayerList& List, int Player, int Game,
                            QString* Error = nullptr);

// Every write of the statistics during a run goes through one saver, so that a file
// that cannot be written is reported once and play goes on. A file that could not be
// read and could not be copied aside either is never replaced in this run: the
// "Default" player must not overwrite the only copy of the user's statistics.
class TStatisticsSaver {
 public:
  enum class Outcome { Written, FailedReport, FailedQuiet };

  explicit TStatisticsSaver(QString Path, const TStatisticsLoad* Load = nullptr);
  Outcome Save(const TPlayerList& List);
  Outcome SaveStartedGame(const TPlayerList& List, const TStartedGame& Game);
  Outcome SaveWithLoss(const TPlayerList& List, int Player, int Game);
  const QString& Path() const { return FilePath; }
  const QString& LastError() const { return Error; }
  bool Refused() const { return KeepUnreadableFile; }

 private:
  Outcome outcome(bool Ok);

  QString FilePath;
  QString Error;
  bool KeepUnreadableFile = false;
  bool FailureReported = false;
};

}  // namespace orv
