/*
 * Tests the sorting helpers of the log dialog, then the dialog itself on a real log file. The
 * dialog shows one player's records, last written first, and each row remembers the position of
 * its record in the file, which is how comments and replays reach the right one. Filter and player
 * changes refill the table, header clicks reorder it, and replay hands the game and deal to the
 * shared numbers. Damaged records are left out and reported once per dialog, and the file changes
 * only when a comment is written.
 */
#include "dialogs/LogDlg.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "dialogs/DialogCommon.h"
#include "tests/dialogs/RecordDialogsFixture.h"

namespace orv::test {
namespace {

TEST(SortNumericStrings, OrdersByNumberAndCarriesTheObjects) {
  // As text "10" would come before "9". The objects move with their strings, so the 1 that belongs
  // to "10" ends up last.
  QStringList s{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("9.5")};
  std::vector<int> objects{1, 2, 3};
  SortNumericStrings(s, &objects);
  EXPECT_EQ(s, (QStringList{QStringLiteral("9"), QStringLiteral("9.5"), QStringLiteral("10")}));
  EXPECT_EQ(objects, (std::vector<int>{2, 3, 1}));

  // Blanks around a number are ignored when comparing but kept in the string.
  QStringList negative{QStringLiteral(" 3 "), QStringLiteral("-12.25"), QStringLiteral("0")};
  SortNumericStrings(negative);
  EXPECT_EQ(negative.first(), QStringLiteral("-12.25"));
  EXPECT_EQ(negative.last(), QStringLiteral(" 3 "));

  QStringList bad{QStringLiteral("1"), QStringLiteral("n/a")};
  // Text that is no number raises an error and is not taken as zero.
  EXPECT_THROW(SortNumericStrings(bad), EConvertError);
}

TEST(LogComparators, CompareLikeTheColumnsShowThem) {
  LogRecord a, b;
  a.DealNumber = 5;
  b.DealNumber = 3000000000u;  // above the signed range, still after 5
  EXPECT_LT(LogCompareDeal(a, b), 0);
  a.Score = INT32_MIN;
  b.Score = 1;  // a difference that would overflow
  EXPECT_LT(LogCompareScore(a, b), 0);
  a.Result = 0;
  b.Result = 1;
  EXPECT_LT(LogCompareResult(a, b), 0);
  a.Comment = QStringLiteral("beta");
  b.Comment = QStringLiteral("Alpha");
  EXPECT_GT(LogCompareComment(a, b), 0);
  a.GameNumber = 3;  // Canfield
  b.GameNumber = 32; // FreeCell
  EXPECT_LT(LogCompareGameName(a, b, nullptr), 0);
  // Half a day against a quarter, 12 hours against 6.
  a.ElapsedTime = 0.5;
  b.ElapsedTime = 0.25;
  EXPECT_GT(LogCompareTime(a, b), 0);
}

class LogDlgTest : public RecordDialogsTest {
 protected:
  // Two players, runs 3 and 4, a custom game, a game number the log passes over for
  // the shown player and a damaged one of the other player.
  void SetUp() override {
    // The base class has to come first, since it prepares the records and the log file that the
    // calls below add to. Log returns the position of the new record in the file, counted from 0,
    // so oldAnn is 1, customAnn 4 and midnightAnn 5.
    RecordDialogsTest::SetUp();
    AddPlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
    AddCustomGame(QStringLiteral("My Klondike"), 1);
    Log(QStringLiteral("Bob"), 12, 40, 77, 3);
    oldAnn = Log(QStringLiteral("Ann"), 32, 10, 5, 3, Day - 2);
    Log(QStringLiteral("Bob"), 9000, 0, 1, 4);
    Log(QStringLiteral("Ann"), 500, 0, 1, 4);
    customAnn = Log(QStringLiteral("Ann"), 1000, 25, 3000000000u, 4, Now - 0.2, 5 * Minute, true);
    // Started at 23:50 yesterday, ended at 00:10 today.
    midnightAnn = Log(QStringLiteral("Ann"), 3, -5, 42, 4, Day - 10 * Minute, 20 * Minute);
  }

  // Positions identify records exactly, so comparing them checks both which records are shown and
  // in what order.
  std::vector<int> shownPositions(const TDLog& Dlg) {
    std::vector<int> p;
    for (int r = 0; r < Dlg.RowCount(); ++r) p.push_back(Dlg.RowRecord(r).Position);
    return p;
  }

  int oldAnn = -1, customAnn = -1, midnightAnn = -1;
};

TEST_F(LogDlgTest, ShowsTheShownPlayersRecordsNewestFirstByFilter) {
  struct Case {
    int Filter;
    std::vector<int> Rows;
  };
  // midnightAnn started before customAnn but is listed first, because the order is that of the
  // file read backwards. It counts as today's because it ended today, and the session filter keeps
  // run 4 only. Ann's game 500 appears under no filter.
  const Case cases[] = {
      {FilterAll, {midnightAnn, customAnn, oldAnn}},
      {FilterSession, {midnightAnn, customAnn}},
      {FilterToday, {midnightAnn, customAnn}},
      {FilterWon, {customAnn}},
      {FilterLost, {midnightAnn, oldAnn}},
      {FilterLast7Days, {midnightAnn, customAnn, oldAnn}},
  };
  for (const Case& c : cases) {
    recs->S.Filter = c.Filter;
    TDLog dlg(Context());
    EXPECT_EQ(shownPositions(dlg), c.Rows) << "filter " << c.Filter;
  }
  // Game 500 is passed over without a message, and Bob's damaged record is not reported while
  // Ann's log is shown.
  EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('|')).toStdString();

  TDLog dlg(Context());
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Log for player 'Ann'"));
  EXPECT_EQ(dlg.Cell(TDLog::ColDeal, 1), QStringLiteral("3000000000"));
  EXPECT_EQ(dlg.Cell(TDLog::ColGame, 1), QStringLiteral("My Klondike"));
  EXPECT_EQ(dlg.Cell(TDLog::ColStatus, 1), QStringLiteral("Won"));
  EXPECT_EQ(dlg.Cell(TDLog::ColScore, 0), QStringLiteral("-5"));
  EXPECT_EQ(dlg.Cell(TDLog::ColTime, 0), QStringLiteral("00:20:00"));
  EXPECT_EQ(dlg.Cell(TDLog::ColPlayer, 0), QStringLiteral("Ann"));
}

TEST_F(LogDlgTest, ChangingPlayerAndFilter) {
  TDLog dlg(Context());
  dlg.Player_CB->setCurrentIndex(1);
  EXPECT_EQ(dlg.PlayerName, QStringLiteral("Bob"));
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Log for player 'Bob'"));
  EXPECT_EQ(dlg.RowCount(), 1);  // the damaged 9000 is left out...
  EXPECT_EQ(errors.size(), 1);   // ...and said once
  // Looking at another player's log does not change who is playing.
  EXPECT_EQ(recs->Players.Active_Player, 0);
  dlg.cbRecords->setCurrentIndex(FilterSession);
  EXPECT_EQ(recs->S.Filter, FilterSession);
  // Bob's one readable record belongs to run 3, not to the current run 4.
  EXPECT_EQ(dlg.RowCount(), 0);
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(LogDlgTest, CommentLandsInItsOwnRecord) {
  TDLog dlg(Context());
  // Row 2 belongs to file position 1, so a comment written by row number would land in a record of
  // Bob's.
  dlg.SelectRow(2);  // the oldest, after a record of Bob's in the file
  ASSERT_EQ(dlg.RowRecord(2).Position, oldAnn);
  dlg.edComment->setText(QStringLiteral("a comment far longer than forty characters, cut"));
  dlg.edCommentExit();
  // Read back from the file, to check what was stored and not just what the table shows.
  const auto all = ReadLogRecords(recs->Paths.Log);
  ASSERT_TRUE(all);
  EXPECT_EQ((*all)[std::size_t(oldAnn)].Comment, QStringLiteral("a comment far longer than forty characte"));
  EXPECT_TRUE((*all)[0].Comment.isEmpty());
  EXPECT_EQ(dlg.Cell(TDLog::ColComment, 2), (*all)[std::size_t(oldAnn)].Comment);

  // OK while the edit has the focus writes the comment too.
  dlg.show();
  dlg.activateWindow();
  // Without an active window the edit would not get the focus, and the case tested here would not
  // arise.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  dlg.SelectRow(0);
  dlg.edComment->setFocus();
  ASSERT_TRUE(dlg.edComment->hasFocus());
  dlg.edComment->setText(QStringLiteral("late night"));
  dlg.done(ModalResult::Ok);
  EXPECT_EQ((*ReadLogRecords(recs->Paths.Log))[std::size_t(midnightAnn)].Comment, QStringLiteral("late night"));
}

TEST_F(LogDlgTest, HeaderClicksSortAscendingThenDescending) {
  TDLog dlg(Context());
  // The deals are 5, 42 and 3000000000. Compared as text, or as signed 32-bit numbers, the last
  // one would come first.
  dlg.HeaderControl1SectionClick(TDLog::ColDeal);
  EXPECT_EQ(dlg.Cell(TDLog::ColDeal, 0), QStringLiteral("5"));
  EXPECT_EQ(dlg.Cell(TDLog::ColDeal, 2), QStringLiteral("3000000000"));
  dlg.HeaderControl1SectionClick(TDLog::ColDeal);
  EXPECT_EQ(dlg.Cell(TDLog::ColDeal, 0), QStringLiteral("3000000000"));
  // A click on another column starts ascending, although the deal column was just sorted
  // descending.
  dlg.HeaderControl1SectionClick(TDLog::ColScore);
  EXPECT_EQ(dlg.Cell(TDLog::ColScore, 0), QStringLiteral("-5"));
  // A new fill starts every column ascending again.
  dlg.cbRecords->setCurrentIndex(FilterAll);
  // Called directly because setCurrentIndex sends no signal when the filter is already the current
  // one, and then nothing would be refilled.
  dlg.ShowRecords();
  for (int d : dlg.SortDirections) EXPECT_EQ(d, -1);
}

TEST_F(LogDlgTest, ReplayOfACustomRecordSetsTheNumbers) {
  TDLog dlg(Context());
  dlg.SelectRow(1);
  ASSERT_EQ(dlg.RowRecord(1).Position, customAnn);
  dlg.bnReplayClick();
  EXPECT_EQ(dlg.result(), ModalResult::Replay);
  // The game that was current before the replay, 7, moves to Previous.
  EXPECT_EQ(numbers.Previous, 7);
  EXPECT_EQ(numbers.Game, 1000);
  EXPECT_EQ(numbers.Deal, 3000000000u);
}

TEST_F(LogDlgTest, AMissingCustomGameIsShownButNotReplayed) {
  // Only custom game 1000 exists. A number in the custom range is still shown, while 500 is passed
  // over and 9000 counts as damaged.
  Log(QStringLiteral("Ann"), 1004, 0, 9);
  TDLog dlg(Context());
  ASSERT_EQ(dlg.RowRecord(0).GameNumber, 1004);
  EXPECT_EQ(dlg.Cell(TDLog::ColGame, 0), QStringLiteral("(unknown game 1004)"));
  EXPECT_FALSE(dlg.bnReplay->isEnabled());
  // Called directly, past the disabled button, to show that the handler itself refuses: the result
  // stays 0 and the current game stays 7.
  dlg.bnReplayClick();
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_EQ(numbers.Game, 7);
  dlg.SelectRow(1);
  EXPECT_TRUE(dlg.bnReplay->isEnabled());
}

TEST_F(LogDlgTest, ADamagedRecordOfTheShownPlayerNeverEmptiesTheLog) {
  Log(QStringLiteral("Ann"), 9000);
  Log(QStringLiteral("Ann"), -3);
  const qint64 size = QFileInfo(recs->Paths.Log.LogFileName).size();
  TDLog dlg(Context());
  // Opening the dialog neither rewrites nor shortens the file.
  EXPECT_EQ(QFileInfo(recs->Paths.Log.LogFileName).size(), size);
  EXPECT_EQ(shownPositions(dlg), (std::vector<int>{midnightAnn, customAnn, oldAnn}));
  // Two damaged records, one message; changing the filter below does not repeat it.
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0], QStringLiteral("Some records of the log are damaged; they are not shown."));
  dlg.cbRecords->setCurrentIndex(FilterLost);
  EXPECT_EQ(errors.size(), 1);
}

TEST_F(LogDlgTest, ACommentThatCannotBeWrittenIsReported) {
  TDLog dlg(Context());
  // The file goes away after the dialog has read it, so the rows are still there but the write has
  // to fail. The failure is reported, and no new file is created in its place.
  ASSERT_TRUE(QFile::remove(recs->Paths.Log.LogFileName));
  dlg.edComment->setText(QStringLiteral("lost?"));
  dlg.edCommentExit();
  EXPECT_EQ(errors, QStringList{QStringLiteral("The comment could not be written to the log.")});
  EXPECT_FALSE(QFileInfo::exists(recs->Paths.Log.LogFileName));
}

TEST_F(LogDlgTest, NoLogShowsAnEmptyTable) {
  QFile::remove(recs->Paths.Log.LogFileName);
  TDLog dlg(Context());
  EXPECT_EQ(dlg.RowCount(), 0);
  EXPECT_FALSE(dlg.bnReplay->isEnabled());
  EXPECT_FALSE(dlg.edComment->isEnabled());
  // With no row there is no record to write to, so leaving the edit does nothing and creates no
  // file.
  dlg.edCommentExit();
  EXPECT_FALSE(QFileInfo::exists(recs->Paths.Log.LogFileName));
}

}  // namespace
}  // namespace orv::test
