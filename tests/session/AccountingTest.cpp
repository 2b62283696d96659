// Won and abandoned games through the session's own entry points: what each way of
// ending a game does to the counts in memory, to orvstat.dat and to the log.
#include "SessionRecordsFixture.h"

#include "session/GameTables.h"

#include <functional>

namespace orv::test {
namespace {

class AccountingTest : public SessionRecordsTest {
 public:
  // A new empty data folder and settings store, as a first start.
  void wipe() {
    game.reset();
    records.reset();
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
    store = MemorySettingsStore();
    ui.Messages.clear();
    start();
  }
  std::vector<int> logResults() const {
    std::vector<int> out;
    for (const LogRecord& r : log()) out.push_back(r.Result);
    return out;
  }
  GameStatRecord diskOrNone(int n) { return statFileExists() ? statOnDisk(n) : GameStatRecord{}; }
};

struct Row {
  const char* name;
  std::function<void(AccountingTest&)> play;
  int game;  // the built-in game whose counts are checked
  int lost, won;
  int diskLost, diskWon;  // orvstat.dat after the row (0 when there is no file)
  std::vector<int> log;   // results of the log records, oldest first
};

TEST_F(AccountingTest, EveryWayOfEndingAGameCountsLogsAndWritesAsItShould) {
  const std::vector<Row> rows = {
      {"won", [](AccountingTest& t) {
         t.deal(108);
         t.firstMove();
         t.game->GameWon();
       }, 108, 0, 1, 0, 1, {1}},
      {"abandoned by New Game", [](AccountingTest& t) {
         t.deal(108);
         t.firstMove();
         t.game->NewGame();
       }, 108, 1, 0, 1, 0, {0}},
      {"abandoned by choosing another game", [](AccountingTest& t) {
         t.deal(108);
         t.firstMove();
         t.game->PreviousGameNumber = 108;
         t.game->GameNumber = 109;
         t.game->NewGame();
       }, 108, 1, 0, 1, 0, {0}},
      {"left before its first action", [](AccountingTest& t) {
         t.deal(108);
         t.game->NewGame();
       }, 108, 0, 0, 0, 0, {}},
      {"closed with Save_On_Exit off", [](AccountingTest& t) {
         t.deal(108);
         t.firstMove();
         t.game->CloseForExit(t.store);
       }, 108, 1, 0, 1, 0, {0}},
      {"closed with Save_On_Exit on: kept, not counted", [](AccountingTest& t) {
         t.records->S.Save_On_Exit = true;
         t.deal(108);
         t.firstMove();
         t.game->CloseForExit(t.store);
       }, 108, 0, 0, 0, 0, {}},
      {"closed with Save_On_Exit on but the game cannot be saved", [](AccountingTest& t) {
         t.records->S.Save_On_Exit = true;
         t.deal(108);
         t.firstMove();
         t.game->CanSave = false;
         t.game->CloseForExit(t.store);
       }, 108, 1, 0, 1, 0, {0}},
      {"replayed deal: logged, not counted", [](AccountingTest& t) {
         t.deal(108);
         t.firstMove();
         t.game->Replay1Click();  // the first game is counted here
         t.moves(1);
         t.game->NewGame();
       }, 108, 1, 0, 1, 0, {0, 0}},
      {"statistics off: logged, not counted", [](AccountingTest& t) {
         t.game->Settings.CollectStatistics = 0;
         t.deal(108);
         t.firstMove();
         t.game->GameWon();
         t.deal(108);
         t.firstMove();
         t.game->NewGame();
       }, 108, 0, 0, 0, 0, {1, 0}},
      {"demonstration mode: nothing", [](AccountingTest& t) {
         t.game->Demo = true;
         t.deal(108);
         t.firstMove();
         t.game->NewGame();
         t.game->GameWon();
       }, 108, 0, 0, 0, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    wipe();
    row.play(*this);
    EXPECT_EQ(stat(row.game).Lost, row.lost);
    EXPECT_EQ(stat(row.game).TodayLost, row.lost);
    EXPECT_EQ(stat(row.game).SessionLost, row.lost);
    EXPECT_EQ(stat(row.game).Won, row.won);
    EXPECT_EQ(stat(row.game).SessionWon, row.won);
    EXPECT_EQ(diskOrNone(row.game).Lost, row.diskLost);
    EXPECT_EQ(diskOrNone(row.game).Won, row.diskWon);
    EXPECT_EQ(logResults(), row.log);
    EXPECT_TRUE(ui.Messages.isEmpty()) << ui.Messages.join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(AccountingTest, TheLossIsOnDiskFromTheFirstActionSoAKillKeepsIt) {
  ASSERT_TRUE(deal(108));
  EXPECT_FALSE(statFileExists());  // a deal alone writes nothing
  firstMove();
  EXPECT_EQ(statOnDisk(108).Lost, 1);
  EXPECT_EQ(statOnDisk(108).TodayLost, 1);
  EXPECT_EQ(stat(108).Lost, 0);  // memory counts it when the game ends
  // The program is killed here: the next start reads the loss.
  start();
  EXPECT_EQ(stat(108).Lost, 1);
}

TEST_F(AccountingTest, AbandonedGameLogsItsOwnNumbersScoreMovesAndTime) {
  ASSERT_TRUE(deal(108));
  const std::uint32_t deal1 = game->DealNumber;
  firstMove();
  moves(2);
  game->Board().SetScore(15);
  game->Board().StartTime = QDateTime::currentDateTime().addSecs(-90);
  const int movesMade = game->Board().MoveCount;
  game->PreviousGameNumber = 108;
  game->GameNumber = 109;
  ASSERT_TRUE(game->NewGame());
  const std::vector<LogRecord> l = log();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].GameNumber, 108);
  EXPECT_EQ(l[0].DealNumber, deal1);
  EXPECT_EQ(l[0].Result, 0);
  EXPECT_EQ(l[0].Score, 15);
  EXPECT_EQ(l[0].Moves, movesMade);
  EXPECT_NEAR(l[0].ElapsedTime * 86400, 90, 5);
  EXPECT_EQ(l[0].PlayerName, QStringLiteral("Default"));
  EXPECT_EQ(l[0].RunNumber, records->S.RunCounter);
  EXPECT_EQ(stat(108).Score, 15);
  EXPECT_EQ(stat(108).TodayScore, 15);
  EXPECT_EQ(stat(108).SessionScore, 15);
  EXPECT_EQ(game->GameNumber, 109);
}

TEST_F(AccountingTest, ACustomGameCountsInItsOwnRecordAndWritesNoStatisticsAtItsFirstAction) {
  const int c = addCustomGame(QStringLiteral("Easy Klondike"), 108);
  ASSERT_TRUE(deal(FirstCustomGameNumber + c));
  firstMove();
  EXPECT_FALSE(statFileExists());
  ASSERT_TRUE(game->NewGame());
  CustomStatsRecord* cs =
      records->CustomGames.FindOrAddStats(QStringLiteral("Easy Klondike"), QStringLiteral("Default"), TodayAsDays());
  EXPECT_EQ(cs->Stats.Lost, 1);
  EXPECT_EQ(stat(108).Lost, 0);
  ASSERT_EQ(log().size(), 1u);
  EXPECT_EQ(log()[0].GameNumber, FirstCustomGameNumber + c);
  // A win is counted there too.
  firstMove();
  game->GameWon();
  EXPECT_EQ(cs->Stats.Won, 1);
  EXPECT_EQ(stat(108).Won, 0);
}

TEST_F(AccountingTest, AWinKeepsTheFinishedGameFillsTheBoxAndSetsBestTimes) {
  QDir().mkpath(records->Paths.GamesFolder);
  ASSERT_TRUE(deal(108));
  const std::uint32_t dealt = game->DealNumber;
  firstMove();
  moves(2);
  const std::size_t history = game->Board().UndoList.size();
  game->Board().SetScore(40);
  game->Board().StartTime = QDateTime::currentDateTime().addSecs(-120);
  game->GameWon();

  EXPECT_TRUE(game->Won);
  EXPECT_EQ(game->Board().GameStarted(), 0);
  EXPECT_EQ(game->Board().Score(), -1000);
  EXPECT_FALSE(game->CheckTimer().Enabled());
  // The first win ever of this game: a best time of all players, no earlier best.
  ASSERT_EQ(game->Boxes, 1);
  EXPECT_EQ(game->LastLabels.Won, QStringLiteral(" 1  (100%)"));
  EXPECT_EQ(game->LastLabels.Lost, QStringLiteral(" 0  (0%)"));
  EXPECT_EQ(game->LastLabels.YourBest, NoTimeText);
  EXPECT_EQ(game->LastLabels.BestTime, NoTimeText);
  EXPECT_EQ(game->LastLabels.Notes, (QStringList{BestTimeNote, BestRatioNote}));
  EXPECT_NEAR(stat(108).BestTime * 86400, 120, 5);
  EXPECT_EQ(stat(108).BestTime, stat(108).SessionBestTime);
  EXPECT_EQ(stat(108).Score, 40);
  // The statistics were written before the score was added.
  EXPECT_EQ(statOnDisk(108).Won, 1);
  EXPECT_EQ(statOnDisk(108).Score, 0);
  const std::vector<LogRecord> l = log();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].Result, 1);
  EXPECT_EQ(l[0].Score, 40);
  EXPECT_EQ(l[0].DealNumber, dealt);

  QFile f(QDir(records->Paths.GamesFolder).filePath(QStringLiteral("LF.lpg")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const std::optional<TSavedGame> kept = DecodeSavedGame(f.readAll());
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->Header.Finished, 1);
  EXPECT_EQ(kept->Header.GameNumber, 108);
  EXPECT_EQ(kept->Header.DealNumber, dealt);
  EXPECT_EQ(kept->Records.size(), history);

  // The box's "New Game" deals the next game once the handler has returned.
  game->WonBoxResult = GameSession::ModalResultNewGame;
  game->RunWonBoxAnswer();
  EXPECT_EQ(game->GameDealt, 1);
  EXPECT_NE(game->Stock, nullptr);
}

TEST_F(AccountingTest, AStatisticsFileThatCannotBeWrittenIsReportedOnceAndPlayGoesOn) {
  // A folder where the file should be: every write fails.
  ASSERT_TRUE(QDir().mkpath(records->Paths.StatisticsFileName));
  ASSERT_TRUE(deal(108));
  firstMove();
  ASSERT_EQ(ui.Messages.size(), 1);
  EXPECT_TRUE(ui.Messages[0].startsWith(QStringLiteral("Error:Unable to write statistics.")));
  ASSERT_TRUE(game->NewGame());
  firstMove();
  game->GameWon();
  EXPECT_EQ(ui.Messages.size(), 1);
  EXPECT_EQ(stat(108).Lost, 1);
  EXPECT_EQ(stat(108).Won, 1);
}

// A log that cannot be appended (here a folder where the file should be, as a data folder
// that may only be read has it) is told of once, naming the file; the games go on.
TEST_F(AccountingTest, ALogThatCannotBeAppendedIsReportedOnceAndPlayGoesOn) {
  ASSERT_TRUE(QDir().mkpath(records->Paths.Log.LogFileName));
  ASSERT_TRUE(deal(108));
  firstMove();
  ASSERT_TRUE(game->NewGame());  // the first game is abandoned: its record cannot go
  ASSERT_EQ(ui.Messages.size(), 1);
  EXPECT_TRUE(ui.Messages[0].contains(QDir::toNativeSeparators(records->Paths.Log.LogFileName)))
      << ui.Messages[0].toStdString();
  firstMove();
  ASSERT_TRUE(game->NewGame());
  firstMove();
  game->GameWon();
  EXPECT_EQ(ui.Messages.size(), 1) << ui.Messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(stat(108).Lost, 2);
  EXPECT_EQ(stat(108).Won, 1);
}

}  // namespace
}  // namespace orv::test
