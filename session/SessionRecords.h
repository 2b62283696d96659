#pragma once

// Everything the program remembers between runs, held together and without a window:
// the stored settings, the per-game window records, the players and their statistics,
// the custom games with their statistics, the game groups and the game log. Start-up
// reads them in one fixed order and shutdown writes them in another; the session's
// accounting and the saved games work on this object.

#include "session/records/CustomProc.h"
#include "session/records/LogProc.h"
#include "session/GameInfo.h"
#include "session/Settings.h"
#include "session/records/Groups.h"
#include "session/records/PlayerStats.h"
#include "session/records/WindowRec.h"

#include <memory>
#include <vector>

#include "platform/AtomicFile.h"

#include <QString>
#include <QStringList>

namespace orv {

class SettingsStore;

// The record files of one data folder.
struct TRecordPaths {
  QString DataFolder;  // ends with "/"
  QString StatisticsFileName;
  QString GroupsFileName;
  QString CustomGamesFileName;
  QString CustomStatsFileName;
  LogFiles Log;
  QString AutosaveFileName;  // asg.lpg
  QString GamesFolder;       // the user's saved games, and LF.lpg

  static TRecordPaths InFolder(const QString& DataFolder);
};

// What a shutdown could not write. Play is over by then; the caller may tell the user.
struct TSaveAllReport {
  bool SettingsWritten = true;
  bool CustomGamesWritten = true;
  bool CustomStatsWritten = true;
  bool StatisticsWritten = true;
  bool GroupsWritten = true;
  bool KeptGameWritten = true;  // asg.lpg, when the game was to be kept
  QStringList Errors;
  bool Ok() const {
    return SettingsWritten && CustomGamesWritten && CustomStatsWritten && StatisticsWritten && GroupsWritten &&
           KeptGameWritten;
  }
};

class TSessionRecords {
 public:
  explicit TSessionRecords(TRecordPaths Paths);
  TSessionRecords(const TSessionRecords&) = delete;
  TSessionRecords& operator=(const TSessionRecords&) = delete;

  TRecordPaths Paths;
  TSettings S;
  TGameWindowOptions GameWindowOptions = DefaultGameWindowOptions();
  TPlayerList Players;
  TStatisticsLoad StatLoad;
  TCustomGamesList CustomGames;
  GameInfoTable Info;
  TGameGroups Groups = DefaultGameGroups();
  bool FirstRun = false;
  // Messages start-up wants shown once the window is up ("Error:Unable to read
  // statistics.", the record files that were kept aside).
  QStringList StartupMessages;
  // The record files (settings included) that were not read whole and clean at
  // start-up, each with the copy kept of it before anything replaces it.
  std::vector<DamagedCopy> DamagedRecords;

  // Start-up, in this order: settings, window records, players and statistics, custom
  // games and their statistics, groups, then the log trimmed to "MaxLog". The game to
  // start with is S.GameNumber, checked against the custom games that exist.
  void LoadAll(SettingsStore& Store, const TSettingsEnvironment& Env, double Today);
  // Shutdown, in this order: settings, "GameOptions", custom games and their
  // statistics, statistics, groups. Every write is tried even when one before failed.
  // Given a started game, the statistics file gets its loss as at its first action,
  // the blocks in memory do not.
  TSaveAllReport SaveAll(SettingsStore& Store, const TStartedGame* Started = nullptr);

  // Writes the statistics through the one saver of the run (a failure is reported
  // once: FailedReport the first time, FailedQuiet after). Given a started game, the
  // file gets its loss as at its first action, the blocks in memory do not.
  TStatisticsSaver::Outcome SaveStatistics(const TStartedGame* Started = nullptr);
  TStatisticsSaver& Saver();
  // Whether the statistics file holds the loss of the game in play, as its first action
  // or a write since put it there (a write that fails leaves the file, and this, as
  // they were). Told by every write that goes through here, and by the writes of the
  // first action and of a kept game that goes.
  bool StartedLossInFile = false;

  // Appends a finished game's record to the log. A log that cannot be written is told
  // of once a run: the first failure answers with the message to show, every other
  // call with nothing.
  QString AppendToLog(const LogRecord& Rec);

  QString ActivePlayerName() const;
  PlayerStats* ActivePlayer() { return Players.Active(); }
  // The statistics record of the active player for Game: a built-in game's in the
  // player's block, a custom game's found or added by name; nullptr for numbers that
  // name nothing.
  GameStatRecord* ActiveStatRecord(int Game, double Today);
  // The record of every player for Game (custom: created when missing), for the
  // won-game box's comparison.
  std::vector<const GameStatRecord*> AllPlayersStatRecords(int Game, double Today);

  // The window record of a game: a custom game's lives in its custom record. nullptr
  // for numbers that name nothing.
  TGameWindowRec* WindowRecord(int Game);
  const TGameWindowRec* WindowRecord(int Game) const;
  bool IsKnownGame(int Game) const;

  // Deletes custom game Index (game 1000 + Index) with its statistics, log records and
  // place in the recently played list; the later custom games move down by one and so
  // do "Game" and *CurrentGame; a deleted current game becomes game 1. False when
  // there is no such game.
  bool DeleteCustomGame(int Index, int* CurrentGame = nullptr);

 private:
  std::unique_ptr<TStatisticsSaver> saver_;
  // A damaged groups file no copy could be made of is not replaced in this run.
  bool keepGroupsFile_ = false;
  bool logFailureTold_ = false;
};

// The number of the game after custom game DeletedGame is gone: later custom games
// move down by one; the deleted one itself becomes game 1.
int RenumberedAfterDelete(int Game, int DeletedGame);

}  // namespace orv
