/*
 * Runs the record files and the settings store through a first start, a session of changes, a
 * shutdown and a second start, and expects the second start to find what the first one left.
 * Records stands for the program's state: its constructor loads everything in a fixed order, and
 * Save writes it back to the same folder and store. The second test deletes a custom game and
 * checks that the game list, the log and the recent games still agree on the numbers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "session/records/CustomProc.h"
#include "session/records/LogProc.h"
#include "platform/SettingsStore.h"
#include "session/records/Groups.h"
#include "session/records/PlayerStats.h"
#include "session/records/WindowRec.h"

using namespace orv;

namespace {

constexpr double kRoundTripToday = 46000;

// Everything the record files hold, read the way start-up reads it.
struct Records {
  TStatisticsLoad Stats;
  TCustomGamesList Custom;
  GameInfoTable Info;
  TGroupsLoad Groups;
  TGameWindowOptions Windows;
  CustomLoadResult GamesLoad = CustomLoadResult::Missing;
  CustomLoadResult StatsLoad = CustomLoadResult::Missing;

  // The order matters: LoadStats keeps only players named in the statistics, so these are loaded
  // first, and the groups are given the custom games, so they come last.
  Records(const QString& Folder, SettingsStore& Store) {
    const QDir dir(Folder);
    Windows = LoadGameWindowOptions(Store);
    Stats = LoadStatistics(Folder, Store, kRoundTripToday);
    GamesLoad = Custom.LoadGames(dir.filePath("custgame.dat"));
    StatsLoad = Custom.LoadStats(dir.filePath("custstat.dat"), Stats.List.Names());
    Groups = LoadGameGroups(Folder, Store, Info, &Custom);
  }

  // The ASSERT macros return from here at the first failure, so the files after it are not
  // written.
  void Save(const QString& Folder, SettingsStore& Store) {
    const QDir dir(Folder);
    SaveGameWindowOptions(Store, Windows);
    ASSERT_TRUE(Custom.SaveGames(dir.filePath("custgame.dat")));
    ASSERT_TRUE(Custom.SaveStats(dir.filePath("custstat.dat")));
    ASSERT_TRUE(SaveStatistics(dir.filePath("orvstat.dat"), Stats.List));
    ASSERT_TRUE(SaveGameGroups(dir.filePath("orvcust.dat"), Groups.Groups, Info));
  }
};

}  // namespace

TEST(CustomRecordsRoundTrip, FirstStartThenShutdownThenTheSameAgain) {
  QTemporaryDir dir;
  MemorySettingsStore store;
  Records first(dir.path(), store);
  EXPECT_TRUE(first.Stats.FirstRun);
  EXPECT_EQ(first.Stats.List.Names(), QStringList({"Default"}));
  EXPECT_EQ(first.GamesLoad, CustomLoadResult::Missing);
  EXPECT_EQ(first.Custom.GameCount(), 0);
  EXPECT_EQ(first.Groups.Source, GroupsSource::Defaults);
  EXPECT_EQ(first.Windows, DefaultGameWindowOptions());

  // A session's worth of changes.
  first.Stats.List.Players.push_back(NewPlayerStats("Bob", kRoundTripToday));
  // Index 1 is Bob, as the first start has already made the player "Default" at index 0.
  first.Stats.List.Active_Player = 1;
  // Built-in game 12 counts 3 wins and the custom game based on it 2, so a mix-up of the two
  // tallies would show.
  first.Stats.List.Players[1].Records[12].Won = 3;
  CustomGameRecord g;
  g.BaseGame = 12;
  g.Name = "Easy Twelve";
  g.Redeals = -2;
  g.Window.AutoPlayOff = 1;
  first.Custom.AddGame(g);
  // This record comes back only because Bob is saved as a player too; otherwise the next LoadStats
  // would drop it.
  first.Custom.FindOrAddStats("Easy Twelve", "Bob", kRoundTripToday)->Stats.Won = 2;
  AddToRecentGames(first.Groups.Groups, 12, first.Info, &first.Custom);
  AddToRecentGames(first.Groups.Groups, 1000, first.Info, &first.Custom);
  first.Groups.Groups.GroupList.push_back({"Evenings", 3});
  // Game 1000 keeps its letters in its own record and so in custgame.dat, while those of game 77
  // travel through Info and orvcust.dat.
  MarkGame(1000, 'I', first.Info, &first.Custom);
  MarkGame(77, 'I', first.Info, &first.Custom);
  first.Windows[12] = {30, 40, 500, 700, 1};
  first.Save(dir.path(), store);

  Records second(dir.path(), store);
  EXPECT_FALSE(second.Stats.FirstRun);
  EXPECT_EQ(second.Stats.List.Players, first.Stats.List.Players);
  EXPECT_EQ(second.Stats.List.Active_Player, 1);
  EXPECT_EQ(second.GamesLoad, CustomLoadResult::Loaded);
  EXPECT_EQ(second.StatsLoad, CustomLoadResult::Loaded);
  ASSERT_EQ(second.Custom.GameCount(), 1);
  EXPECT_EQ(*second.Custom.GetGamePtr(0), *first.Custom.GetGamePtr(0));
  EXPECT_EQ(second.Custom.GetGamePtr(0)->Categories.view(), "HI");
  EXPECT_EQ(second.Custom.FindOrAddStats("Easy Twelve", "Bob", kRoundTripToday)->Stats.Won, 2);
  // FindOrAddStats would have added a missing record, so the count of 1 confirms that the line
  // above found the loaded one.
  EXPECT_EQ(second.Custom.StatsCount(), 1);
  EXPECT_FALSE(second.Groups.Damaged);
  EXPECT_EQ(second.Groups.Groups.GroupList, first.Groups.Groups.GroupList);
  // The newest comes first: 1000 was added after 12.
  EXPECT_EQ(second.Groups.Groups.RecentGames, (std::vector<int>{1000, 12}));
  for (int game = 0; game < GameCount; ++game)
    ASSERT_EQ(second.Info.Row(game)->Categories, first.Info.Row(game)->Categories) << game;
  EXPECT_EQ(second.Windows, first.Windows);
}

TEST(CustomRecordsRoundTrip, DeletingACustomGameRenumbersLogAndRecentGamesAlike) {
  QTemporaryDir dir;
  const LogFiles log = LogFiles::InFolder(dir.path());
  TCustomGamesList custom;
  GameInfoTable info;
  TGameGroups groups = DefaultGameGroups();
  for (const char* n : {"A", "B", "C"}) {
    CustomGameRecord g;
    g.Name = n;
    custom.AddGame(g);
  }
  for (int game : {1000, 1001, 1002}) {
    LogRecord r;
    r.GameNumber = game;
    r.PlayerName = "Ann";
    ASSERT_TRUE(AppendLogRecord(log, r));
    AddToRecentGames(groups, game, info, &custom);
  }
  // Moves C from 1002 to 1001. The log and the recent games know only numbers and are not passed
  // in, so each needs its own call with the deleted number, or their 1002 would point past the
  // list.
  custom.DeleteGame("B");
  ASSERT_TRUE(DeleteLogGame(log, 1001));
  RenumberRecentGamesAfterDelete(groups, 1001);

  // A log that cannot be read becomes an empty list and fails the comparison below.
  const std::vector<LogRecord> records = ReadLogRecords(log).value_or(std::vector<LogRecord>{});
  std::vector<int> logged;
  for (const LogRecord& r : records) logged.push_back(r.GameNumber);
  EXPECT_EQ(logged, (std::vector<int>{1000, 1001}));
  // The recent games were 1002, 1001, 1000: the deleted 1001 goes and 1002 becomes 1001. The log
  // has the same numbers in the order of writing.
  EXPECT_EQ(groups.RecentGames, (std::vector<int>{1001, 1000}));
  EXPECT_EQ(GameName(1001, &custom), "C");
}
