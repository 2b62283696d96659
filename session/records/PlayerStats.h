#pragma once

// Players and their statistics: the 64-byte record per game, the 33,856-byte block
// per player, the statistics file orvstat.dat and the older players.dat forms it
// replaces.

#include <array>
#include <cstdint>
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

// Reads orvstat.dat from Folder; without it converts players.dat (the older forms
// take counts, names and publishing details from Store, sections "Players" and
// "Duziz"); without either, a first run with one "Default" player.
TStatisticsLoad LoadStatistics(const QString& Folder, const SettingsStore& Store, double Today);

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
