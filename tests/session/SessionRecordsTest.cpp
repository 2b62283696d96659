// Start-up and shutdown of the records: defaults on an empty data folder, every file
// written at close and read back equal at the next start, the checked start game, and
// deleting a custom game renumbering everything that names custom games.
#include "SessionRecordsFixture.h"

#include "session/GameTables.h"

namespace orv::test {
namespace {

// The stored values that differ, by their stored names.
QStringList DifferingSettings(const TSettings& A, const TSettings& B) {
  // SettingsValues() gives each stored value a name and a variant of member pointers, so
  // std::visit compares every field in its own type. A failing test then prints the names that
  // differ, where a plain comparison of two TSettings only says they are unequal.
  QStringList out;
  for (const TSettingValue& v : SettingsValues())
    std::visit([&](auto field) { if (A.*field != B.*field) out << v.Name; }, v.Field);
  return out;
}

TEST_F(SessionRecordsTest, FirstStartOnAnEmptyDataFolderGivesEveryDefaultAndFirstRun) {
  // The fixture has already started once on its own empty store. Loading from a second untouched
  // store with the same env() gives the reference, so no default has to be spelled out here.
  MemorySettingsStore empty;
  EXPECT_EQ(records->S, LoadSettings(empty, env()));
  EXPECT_EQ(records->S.GameNumber, 1);
  EXPECT_TRUE(records->FirstRun);
  ASSERT_EQ(records->Players.PlayerCount(), 1);
  EXPECT_EQ(records->Players.Players[0].Name, QStringLiteral("Default"));
  EXPECT_EQ(records->GameWindowOptions, DefaultGameWindowOptions());
  EXPECT_EQ(records->Groups.GroupList, DefaultGameGroups().GroupList);
  EXPECT_TRUE(records->Groups.RecentGames.empty());
  EXPECT_EQ(records->CustomGames.GameCount(), 0);
  EXPECT_TRUE(records->StartupMessages.isEmpty());
  // The session starts with the stored game and the stored switches.
  EXPECT_EQ(game->GameNumber, 1);
  EXPECT_EQ(game->Settings.CollectStatistics, 1);
  // Nothing is written by merely starting.
  EXPECT_FALSE(statFileExists());
  EXPECT_FALSE(QFile::exists(records->Paths.GroupsFileName));
}

TEST_F(SessionRecordsTest, ShutdownWritesEveryRecordAndTheNextStartReadsThemBackEqual) {
  records->S.MaxLog = 500;
  records->S.Save_On_Exit = false;
  records->S.Pattern_Name = QStringLiteral("Paper2");
  records->GameWindowOptions[27].Width = 777;
  records->GameWindowOptions[27].AutoPlayOff = 1;
  records->Players.Players[0].Name = QStringLiteral("Ann");
  records->Players.Players.push_back(NewPlayerStats(QStringLiteral("Bob"), TodayAsDays()));
  // Bob becomes the active player, while stat() indexes player 0, so the value set next lands in
  // Ann's record even though she is not active.
  records->Players.Active_Player = 1;
  stat(108).Won = 3;  // Ann's
  // The first custom game gets index 0, so its game number is FirstCustomGameNumber + 0 = 1000.
  const int custom = addCustomGame(QStringLiteral("Easy Klondike"), 108);
  records->CustomGames.FindOrAddStats(QStringLiteral("Easy Klondike"), QStringLiteral("Bob"), TodayAsDays())
      ->Stats.Lost = 4;
  records->Groups.GroupList.push_back({QStringLiteral("Mine"), 3});
  ASSERT_TRUE(deal(108));
  ASSERT_TRUE(deal(FirstCustomGameNumber + custom));  // recently played: 1000, 108
  // Set after the second deal, so the flag belongs to the custom game now on the table. On closing
  // it must go to that game's own window record and leave the GameWindowOptions table as it was.
  game->AutoPlayOff = 1;

  // These have to be copies: restart() ends in start(), which replaces the whole records object,
  // and references into it would dangle.
  const TSettings s = records->S;
  const TGameWindowOptions w = records->GameWindowOptions;
  const TGameGroups groups = records->Groups;
  const TSaveAllReport report = restart();
  EXPECT_TRUE(report.Ok()) << report.Errors.join(QLatin1Char('\n')).toStdString();
  for (const QString& f : {records->Paths.StatisticsFileName, records->Paths.GroupsFileName,
                           records->Paths.CustomGamesFileName, records->Paths.CustomStatsFileName})
    EXPECT_TRUE(QFile::exists(f)) << f.toStdString();

  EXPECT_FALSE(records->FirstRun);
  TSettings expected = s;
  expected.RunCounter = s.RunCounter + 1;  // the run counter counts this start
  expected.GameNumber = FirstCustomGameNumber + custom;
  // The active player is kept in orvstat.dat, not in the settings.
  EXPECT_EQ(DifferingSettings(records->S, expected), QStringList());
  EXPECT_EQ(records->S, expected);
  EXPECT_EQ(records->GameWindowOptions, w);
  ASSERT_EQ(records->Players.PlayerCount(), 2);
  EXPECT_EQ(records->Players.Names(), (QStringList{QStringLiteral("Ann"), QStringLiteral("Bob")}));
  EXPECT_EQ(records->Players.Active_Player, 1);
  EXPECT_EQ(stat(108).Won, 3);
  ASSERT_EQ(records->CustomGames.GameCount(), 1);
  EXPECT_EQ(records->CustomGames.GetGamePtr(0)->BaseGame, 108);
  // The custom game's own window record keeps its autoplay flag.
  EXPECT_EQ(records->CustomGames.GetGamePtr(0)->Window.AutoPlayOff, 1);
  // FindOrAddStats creates a missing record, so getting a pointer back proves nothing. Only the
  // count of 4 shows that Bob's record came from disk.
  EXPECT_EQ(records->CustomGames
                .FindOrAddStats(QStringLiteral("Easy Klondike"), QStringLiteral("Bob"), TodayAsDays())
                ->Stats.Lost,
            4);
  EXPECT_EQ(records->Groups.GroupList, groups.GroupList);
  EXPECT_EQ(records->Groups.RecentGames, (std::vector<int>{FirstCustomGameNumber, 108}));
  EXPECT_EQ(game->GameNumber, FirstCustomGameNumber + custom);
}

TEST_F(SessionRecordsTest, AStoredGameThatNamesNoGameStartsWithGameOne) {
  addCustomGame(QStringLiteral("One"), 108);
  addCustomGame(QStringLiteral("Two"), 27);
  game->CloseForExit(store);  // writes the two custom games
  const struct {
    int stored;
    int expected;
  } rows[] = {{1001, 1001}, {1002, 1}, {1500, 1}, {-5, 1}, {500, 1}, {389, 389}, {0, 0}};
  // With two custom games the valid custom numbers are 1000 and 1001. 1002 is one past the last
  // and falls back to 1, as do 500 and -5, while 0 is kept as it stands.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    // Written straight to the store and followed by start(), not restart(): closing would store
    // the session's own game number over the row's value.
    store.writeInteger(SettingsSection, QStringLiteral("Game"), row.stored);
    start();
    EXPECT_EQ(records->S.GameNumber, row.expected);
    EXPECT_EQ(game->GameNumber, row.expected);
  }
}

TEST_F(SessionRecordsTest, StartUpTrimsTheLogToMaxLogAndAZeroMaxLogKeepsEverything) {
  for (int i = 0; i < 5; ++i) {
    LogRecord r;
    r.DealNumber = static_cast<std::uint32_t>(i);
    ASSERT_TRUE(AppendLogRecord(records->Paths.Log, r));
  }
  // Zero is tried first because trimming shortens the file itself; after a run with 3 there would
  // be no five records left to keep.
  store.writeInteger(SettingsSection, QStringLiteral("MaxLog"), 0);
  start();
  EXPECT_EQ(log().size(), 5u);
  store.writeInteger(SettingsSection, QStringLiteral("MaxLog"), 3);
  start();
  const std::vector<LogRecord> l = log();
  ASSERT_EQ(l.size(), 3u);
  // Deals 0 to 4 were appended in order, so a limit of 3 drops 0 and 1 and leaves 2 at the front.
  EXPECT_EQ(l.front().DealNumber, 2u);  // the newest are kept
}

TEST_F(SessionRecordsTest, DeletingACustomGameRenumbersGameRecentGamesAndTheLog) {
  for (const char* name : {"A", "B", "C"}) addCustomGame(QString::fromLatin1(name), 108);
  records->Groups.RecentGames = {1002, 1001, 5, 1000};
  for (int g : {1000, 1001, 1002, 1001}) {
    LogRecord r;
    r.GameNumber = g;
    ASSERT_TRUE(AppendLogRecord(records->Paths.Log, r));
  }
  // Gives B a statistics record, so that the loop at the end of the first deletion has something
  // that must be gone.
  records->CustomGames.FindOrAddStats(QStringLiteral("B"), QStringLiteral("Default"), TodayAsDays());
  records->S.GameNumber = 1002;
  int current = 1002;

  // Index 1 is B, game 1001. Entries for 1001 disappear, 1002 moves down to 1001, and 1000 and 5
  // stay. The log 1000, 1001, 1002, 1001 therefore becomes 1000, 1001, where the last is the
  // former 1002.
  ASSERT_TRUE(records->DeleteCustomGame(1, &current));
  EXPECT_EQ(current, 1001);
  EXPECT_EQ(records->S.GameNumber, 1001);
  EXPECT_EQ(records->Groups.RecentGames, (std::vector<int>{1001, 5, 1000}));
  std::vector<int> logged;
  for (const LogRecord& r : log()) logged.push_back(r.GameNumber);
  EXPECT_EQ(logged, (std::vector<int>{1000, 1001}));
  EXPECT_EQ(records->CustomGames.GameCount(), 2);
  EXPECT_EQ(records->CustomGames.IndexOfGame(QStringLiteral("C")), 1);
  // Walks the list instead of asking FindOrAddStats for B, which would add the very record that
  // must not exist.
  for (int i = 0; i < records->CustomGames.StatsCount(); ++i)
    EXPECT_NE(records->CustomGames.StatsAt(i)->GameName, QStringLiteral("B"));

  // The game being played is deleted: game 1 takes its place.
  ASSERT_TRUE(records->DeleteCustomGame(1, &current));
  EXPECT_EQ(current, 1);
  EXPECT_EQ(records->S.GameNumber, 1);
  // Only A is left, at index 0, so index 5 names no game and the call reports false.
  EXPECT_FALSE(records->DeleteCustomGame(5, &current));
}

}  // namespace
}  // namespace orv::test
