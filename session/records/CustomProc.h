#pragma once

// Custom games: built-in variations played under changed rules, numbered 1000 + their
// place in the list, with statistics of their own per player. Stored in custgame.dat
// and custstat.dat, both framed as 10, 2, then 21 <record> 31 per record, then 99.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "cardtable/EngineTypes.h"
#include "session/GameInfo.h"
#include "session/GameTables.h"
#include "session/records/Groups.h"
#include "session/records/PlayerStats.h"
#include "session/records/WindowRec.h"

namespace orv {

struct CustomGameRecord {
  std::int32_t BaseGame = 0;
  QString Name;               // at most 29 bytes
  TGameWindowRec Window;      // AutoPlayOff here is the game's AutoPlay setting
  std::int32_t Redeals = 0;   // -1 none, 1..8, -2 unlimited; 0 no choice
  std::int32_t DealCount = 0; // cards per stock click: 1 or 3; 0 no choice
  std::int32_t TableauBuild = 0;     // a BuildRuleCode
  std::int32_t EmptyTableau = 0;     // 0, 1, 2
  std::int32_t GroupMove = 0;        // 8 single card, 9 any group, 0..4 a method
  std::int32_t FoundationBuild = 0;  // a BuildRuleCode
  TShortString8 Categories;

  bool operator==(const CustomGameRecord&) const = default;
};

struct CustomStatsRecord {
  QString GameName;    // at most 29 bytes
  QString PlayerName;  // at most 255 bytes
  GameStatRecord Stats;

  bool operator==(const CustomStatsRecord&) const = default;
};

inline constexpr int CustomGameRecordSize = 92;
inline constexpr int CustomStatsRecordSize = 352;
inline constexpr int CustomStatsOffset = 288;
inline constexpr const char* CustomGamesFileName = "custgame.dat";
inline constexpr const char* CustomStatsFileName = "custstat.dat";

QByteArray EncodeCustomGameRecord(const CustomGameRecord& Rec);
CustomGameRecord DecodeCustomGameRecord(const char* In);
QByteArray EncodeCustomStatsRecord(const CustomStatsRecord& Rec);
CustomStatsRecord DecodeCustomStatsRecord(const char* In);

// The rules a custom game plays with: its base game's row, with the record's value in
// place of each value the base game lets the user change. Nothing for a base number
// that names no variation.
std::optional<TGameRulesRec> RulesForCustomGame(const CustomGameRecord& Rec);

// Direction (0 up, 32 down, 64 up or down) plus method (0..4).
constexpr int BuildRuleCode(int Direction, int Method) { return Direction + Method; }
// The engine's rule predicate for a building-rule code; nullptr for codes without one.
TCardRule RuleProcForCode(int Code);

// How a load went: the file may be missing, not ours (wrong header), read whole, or
// read up to a damaged record (the records before it are kept).
enum class CustomLoadResult { Missing, BadHeader, Loaded, Damaged };

class TCustomGamesList final : public TCustomGameSource, public TCustomCategorySource {
 public:
  TCustomGamesList();
  ~TCustomGamesList() override;
  TCustomGamesList(const TCustomGamesList&) = delete;
  TCustomGamesList& operator=(const TCustomGamesList&) = delete;

  // Games, indexed by custom game number - 1000.
  int AddGame(const CustomGameRecord& Rec);
  // Copies game Index into Rec; Rec keeps what it held for an index past either end.
  void GetGame(int Index, CustomGameRecord& Rec) const;
  // The stored record (callers change it in place); nullptr past either end.
  CustomGameRecord* GetGamePtr(int Index);
  const CustomGameRecord* GetGamePtr(int Index) const;
  int IndexOfGame(const QString& Name) const;  // exact; -1 when none
  void DeleteGame(const QString& Name);
  int GameCount() const { return static_cast<int>(Games.size()); }

  // Statistics, tied to games and players by name.
  int AddStats(const CustomStatsRecord& Rec);
  static void ClearStats(CustomStatsRecord& Rec, double Today);
  CustomStatsRecord* FindOrAddStats(const QString& GameName, const QString& PlayerName, double Today);
  void AddStatsForAllPlayers(const QString& GameName, const QStringList& Players, double Today);
  void AddStatsForAllGames(const QString& PlayerName, double Today);
  void DeleteGameStats(const QString& GameName);
  void DeletePlayerStats(const QString& PlayerName);
  void RenamePlayer(const QString& OldName, const QString& NewName);
  int StatsCount() const { return static_cast<int>(Stats.size()); }
  CustomStatsRecord* StatsAt(int Index);

  // Appends the games of the file (the list is not emptied first).
  CustomLoadResult LoadGames(const QString& FileName);
  // Appends the records of players in Players (letter case ignored); others are dropped.
  CustomLoadResult LoadStats(const QString& FileName, const QStringList& Players);
  // Replace the file atomically. A file that was found damaged when it was loaded is
  // first copied aside, and is not replaced when that copy fails. False (with the
  // reason) when nothing was written.
  bool SaveGames(const QString& FileName, QString* Error = nullptr);
  bool SaveStats(const QString& FileName, QString* Error = nullptr);
  // Where damaged files were copied to by the saves (for the caller to mention).
  const QStringList& Backups() const { return BackupPaths; }
  // A file loaded here that was not read whole and clean (a damaged or foreign file, or
  // records dropped), and is not yet replaced by a sound one.
  bool IsDamaged(const QString& FileName) const { return DamagedFiles.contains(FileName); }

  // TCustomGameSource
  int CustomGameCount() const override { return GameCount(); }
  QString CustomGameName(int Index) const override;
  int CustomGameBase(int Index) const override;
  // TCustomCategorySource
  TShortString8* CustomGameCategories(int Index) override;

 private:
  bool saveFramed(const QString& FileName, const QByteArray& Body, QString* Error);

  std::vector<std::unique_ptr<CustomGameRecord>> Games;
  std::vector<std::unique_ptr<CustomStatsRecord>> Stats;
  QStringList DamagedFiles;  // loaded in part; backed up before their first rewrite
  QStringList BackupPaths;
};

}  // namespace orv
