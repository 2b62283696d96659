#include "session/SessionRecords.h"

#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "session/GameTables.h"
#include "session/SavedGames.h"
#include "session/records/RecordFiles.h"

#include <QDir>
#include <QFileInfo>

namespace orv {

TRecordPaths TRecordPaths::InFolder(const QString& DataFolder) {
  TRecordPaths p;
  p.DataFolder = DataFolder;
  if (!p.DataFolder.isEmpty() && !p.DataFolder.endsWith(QLatin1Char('/'))) p.DataFolder += QLatin1Char('/');
  p.StatisticsFileName = p.DataFolder + QLatin1String(orv::StatisticsFileName);
  p.GroupsFileName = p.DataFolder + QLatin1String(orv::GroupsFileName);
  p.CustomGamesFileName = p.DataFolder + QLatin1String(orv::CustomGamesFileName);
  p.CustomStatsFileName = p.DataFolder + QLatin1String(orv::CustomStatsFileName);
  p.Log = LogFiles::InFolder(p.DataFolder);
  p.AutosaveFileName = p.DataFolder + QStringLiteral("asg.lpg");
  p.GamesFolder = p.DataFolder + QStringLiteral("Games");
  return p;
}

TSessionRecords::TSessionRecords(TRecordPaths P) : Paths(std::move(P)) {}

void TSessionRecords::LoadAll(SettingsStore& Store, const TSettingsEnvironment& Env, double Today) {
  StartupMessages.clear();
  DamagedRecords.clear();
  // What a write killed half-way left beside the record files goes first: only this
  // run writes them now (a second copy on the folder is refused at the start).
  removeScratchLeftovers({Paths.StatisticsFileName, Paths.GroupsFileName, Paths.CustomGamesFileName,
                          Paths.CustomStatsFileName, Paths.Log.LogFileName, Paths.AutosaveFileName,
                          QDir(Paths.GamesFolder).filePath(QStringLiteral("LF.lpg"))});
  removeScratchLeftover(Paths.Log.LogTempFileName);
  if (const std::optional<DamagedCopy> d = Store.damage()) DamagedRecords.push_back(*d);
  S = LoadSettings(Store, Env);
  GameWindowOptions = LoadGameWindowOptions(Store);

  // A kept game's mark is settled against the kept game on disk (PlayerStats.h).
  StatLoad = LoadStatistics(Paths.DataFolder, Store, Today, KeptGameOnDisk(Paths.AutosaveFileName));
  Players = StatLoad.List;
  FirstRun = StatLoad.FirstRun;
  if (Players.Players.empty()) Players.Players.push_back(NewPlayerStats(DefaultPlayerName(1), Today));
  if (Players.Active_Player < 0 || Players.Active_Player >= Players.PlayerCount()) Players.Active_Player = 0;
  saver_ = std::make_unique<TStatisticsSaver>(Paths.StatisticsFileName, &StatLoad);
  if (StatLoad.ReadError) StartupMessages << QStringLiteral("Error:Unable to read statistics.");
  if (StatLoad.ReadError || StatLoad.Damaged)
    DamagedRecords.push_back({Paths.StatisticsFileName, StatLoad.BackupPath, StatLoad.BackupMadeNow, StatLoad.BackupWhy});

  // A stored custom game that is no longer in the list (or a list that could not be
  // read at all) must not be dealt: the check below gives game 1 for it. A built-in
  // game stays as it was even when the custom games file is missing.
  CustomGames.LoadGames(Paths.CustomGamesFileName);
  CustomGames.LoadStats(Paths.CustomStatsFileName, Players.Names());
  S.GameNumber = CheckedGameNumber(S.GameNumber, CustomGames.GameCount());
  // The list keeps these aside itself before it first rewrites them; copied now, the
  // player hears of it at once, and the list's own copy finds this one.
  for (const QString& f : {Paths.CustomGamesFileName, Paths.CustomStatsFileName})
    if (CustomGames.IsDamaged(f) && pathKind(f) != PathKind::Missing) DamagedRecords.push_back(keepDamagedCopy(f));

  const TGroupsLoad groups = LoadGameGroups(Paths.DataFolder, Store, Info, &CustomGames);
  Groups = groups.Groups;
  keepGroupsFile_ = false;
  if (groups.Damaged && groups.Source == GroupsSource::File) {
    DamagedRecords.push_back(keepDamagedCopy(Paths.GroupsFileName));
    keepGroupsFile_ = DamagedRecords.back().copy.isEmpty();
  }

  // A log that ends in part of a record loses that part at its next rewrite or append,
  // and one that does not read as a log at all (a text file, whatever its size) would
  // lose what it holds to a trim: either is kept aside first. One that is no regular
  // file, or a link to a file that does not read as a log, is not read, nor appended
  // to, nor replaced.
  const QString& log = Paths.Log.LogFileName;
  const PathKind logKind = pathKind(log);
  const int maxLog = EffectiveMaxLog(S.MaxLog);
  bool trim = false;
  bool damagedLog = logKind == PathKind::Other;
  if (logKind == PathKind::RegularFile) {
    const QFileInfo info(log);
    // Trimmed only when it holds more records than it keeps; read whole only when it
    // is to be followed through a link or replaced by that trim.
    trim = info.size() / LogRecordSize > maxLog;
    damagedLog = info.size() % LogRecordSize != 0 || ((trim || info.isSymbolicLink()) && !ReadsAsLog(log));
  }
  if (damagedLog) {
    DamagedRecords.push_back(keepDamagedCopy(log));
    trim = trim && !DamagedRecords.back().copy.isEmpty();
  }
  if (trim) TrimLog(Paths.Log, maxLog);

  const QString told = DamagedRecordsMessage(DamagedRecords);
  if (!told.isEmpty()) StartupMessages << told;
}

TStatisticsSaver& TSessionRecords::Saver() {
  if (!saver_) saver_ = std::make_unique<TStatisticsSaver>(Paths.StatisticsFileName, &StatLoad);
  return *saver_;
}

TStatisticsSaver::Outcome TSessionRecords::SaveStatistics(const TStartedGame* Started) {
  const bool withLoss = Started && WritesStartedGame(*Started);
  const TStatisticsSaver::Outcome o = withLoss ? Saver().SaveStartedGame(Players, *Started) : Saver().Save(Players);
  if (o == TStatisticsSaver::Outcome::Written) StartedLossInFile = withLoss;
  return o;
}

QString TSessionRecords::AppendToLog(const LogRecord& Rec) {
  QString why;
  if (AppendLogRecord(Paths.Log, Rec, &why) || logFailureTold_) return QString();
  logFailureTold_ = true;
  return QStringLiteral("Unable to write the game log, so games are not logged while this lasts.\n%1: %2")
      .arg(shownPath(Paths.Log.LogFileName), why);
}

TSaveAllReport TSessionRecords::SaveAll(SettingsStore& Store, const TStartedGame* Started) {
  TSaveAllReport r;
  SaveSettings(Store, S);
  SaveGameWindowOptions(Store, GameWindowOptions);
  QString error;
  if (!CustomGames.SaveGames(Paths.CustomGamesFileName, &error)) {
    r.CustomGamesWritten = false;
    r.Errors << CannotWriteText(Paths.CustomGamesFileName, error);
  }
  error.clear();
  if (!CustomGames.SaveStats(Paths.CustomStatsFileName, &error)) {
    r.CustomStatsWritten = false;
    r.Errors << CannotWriteText(Paths.CustomStatsFileName, error);
  }
  if (!Store.flush()) {
    r.SettingsWritten = false;
    r.Errors << (Store.flushError().isEmpty() ? QStringLiteral("The settings could not be written.") : Store.flushError());
  }
  if (SaveStatistics(Started) != TStatisticsSaver::Outcome::Written) {
    r.StatisticsWritten = false;
    r.Errors << CannotWriteText(Paths.StatisticsFileName, Saver().LastError());
  }
  error.clear();
  if (keepGroupsFile_) {
    r.GroupsWritten = false;
    r.Errors << CannotWriteText(Paths.GroupsFileName,
                                QStringLiteral("It could not be read whole or copied, so it is not replaced."));
  } else if (!SaveGameGroups(Paths.GroupsFileName, Groups, Info, &error)) {
    r.GroupsWritten = false;
    r.Errors << CannotWriteText(Paths.GroupsFileName, error);
  }
  return r;
}

QString TSessionRecords::ActivePlayerName() const {
  const int i = Players.Active_Player;
  if (i < 0 || i >= Players.PlayerCount()) return DefaultPlayerName(1);
  return Players.Players[static_cast<size_t>(i)].Name;
}

GameStatRecord* TSessionRecords::ActiveStatRecord(int Game, double Today) {
  if (IsCustomGameNumber(Game)) {
    const CustomGameRecord* g = CustomGames.GetGamePtr(Game - FirstCustomGameNumber);
    if (!g) return nullptr;
    CustomStatsRecord* cs = CustomGames.FindOrAddStats(g->Name, ActivePlayerName(), Today);
    return cs ? &cs->Stats : nullptr;
  }
  if (!IsBuiltInGame(Game)) return nullptr;
  PlayerStats* p = Players.Active();
  return p ? &p->Records[static_cast<size_t>(Game)] : nullptr;
}

std::vector<const GameStatRecord*> TSessionRecords::AllPlayersStatRecords(int Game, double Today) {
  std::vector<const GameStatRecord*> out;
  if (IsCustomGameNumber(Game)) {
    const CustomGameRecord* g = CustomGames.GetGamePtr(Game - FirstCustomGameNumber);
    if (!g) return out;
    const QString name = g->Name;
    for (const PlayerStats& p : Players.Players)
      if (CustomStatsRecord* cs = CustomGames.FindOrAddStats(name, p.Name, Today)) out.push_back(&cs->Stats);
    return out;
  }
  if (!IsBuiltInGame(Game)) return out;
  for (const PlayerStats& p : Players.Players) out.push_back(&p.Records[static_cast<size_t>(Game)]);
  return out;
}

TGameWindowRec* TSessionRecords::WindowRecord(int Game) {
  if (IsCustomGameNumber(Game)) {
    CustomGameRecord* g = CustomGames.GetGamePtr(Game - FirstCustomGameNumber);
    return g ? &g->Window : nullptr;
  }
  if (Game < 0 || Game >= GameWindowRecCount || !IsBuiltInGame(Game)) return nullptr;
  return &GameWindowOptions[static_cast<size_t>(Game)];
}

const TGameWindowRec* TSessionRecords::WindowRecord(int Game) const {
  return const_cast<TSessionRecords*>(this)->WindowRecord(Game);
}

bool TSessionRecords::IsKnownGame(int Game) const {
  if (IsBuiltInGame(Game)) return true;
  return IsCustomGameNumber(Game) && CustomGames.GetGamePtr(Game - FirstCustomGameNumber) != nullptr;
}

int RenumberedAfterDelete(int Game, int DeletedGame) {
  if (!IsCustomGameNumber(Game) || !IsCustomGameNumber(DeletedGame)) return Game;
  if (Game == DeletedGame) return 1;
  return Game > DeletedGame ? Game - 1 : Game;
}

bool TSessionRecords::DeleteCustomGame(int Index, int* CurrentGame) {
  const CustomGameRecord* g = CustomGames.GetGamePtr(Index);
  if (!g) return false;
  const QString name = g->Name;
  // The list deletes by name: a second game of the same name earlier in the list would
  // be deleted in this one's place.
  if (CustomGames.IndexOfGame(name) != Index) return false;
  const int deleted = FirstCustomGameNumber + Index;
  RenumberRecentGamesAfterDelete(Groups, deleted);
  DeleteLogGame(Paths.Log, deleted);
  CustomGames.DeleteGameStats(name);
  CustomGames.DeleteGame(name);
  S.GameNumber = RenumberedAfterDelete(S.GameNumber, deleted);
  if (CurrentGame) *CurrentGame = RenumberedAfterDelete(*CurrentGame, deleted);
  return true;
}

}  // namespace orv
