/*
 * Tests the box shown after a won game, from the plain functions up to the dialog. Ratios, times
 * and the records from before the win are worked out first, WinLabelTexts turns them into strings,
 * and SetLabels puts those on the dialog. The dialog tests then check which rows are visible,
 * which result number closes the box, and how Alt+M edits the comment of the win's record in the
 * log. The log tests use real log files in a temporary folder.
 */
#include "dialogs/WonDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "session/records/PlayerStats.h"

using namespace orv;

namespace {

// Times are fractions of a day, so one second is 1/86400.
constexpr double kSecond = 1.0 / 86400.0;

}  // namespace

// The ratio is the share of games won in percent. 1 of 8 is 12.5 and goes down to 12, 3 of 8 is
// 37.5 and goes up to 38; likewise 0.5 gives 0 and 1.5 gives 2. With no games at all the answer is
// 0.
TEST(WonDlg, RatiosRoundHalvesToEven) {
  struct Case {
    int won, lost, ratio;
  };
  const Case cases[] = {{0, 0, 0}, {1, 0, 100}, {0, 3, 0}, {2, 1, 67}, {1, 2, 33}, {1, 7, 12},
                        {3, 5, 38}, {1, 1, 50}, {1, 199, 0}, {3, 197, 2}, {65535, 65535, 50}};
  for (const Case& c : cases) EXPECT_EQ(RoundedWinRatio(c.won, c.lost), c.ratio) << c.won << "/" << c.lost;
}

TEST(WonDlg, GameTimes) {
  struct Case {
    double days;
    const char* text;
  };
  // The two blanks at the end belong to the text. Parts of a second below one half are dropped, as
  // 59.4 shows, and a negative time counts as zero.
  const Case cases[] = {
      {0, "00:00:00  "},
      {65 * kSecond, "00:01:05  "},
      {59.4 * kSecond, "00:00:59  "},
      {(3600 * 2 + 60 * 3 + 4) * kSecond, "02:03:04  "},
      {1.5, "36:00:00  "},  // past a day the hours go on
      {-1, "00:00:00  "},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatGameTime(c.days), QString::fromLatin1(c.text)) << c.days;
}

TEST(WonDlg, RecordsOfAllPlayersBeforeTheWin) {
  GameStatRecord none, fast, slow, loser;
  fast.BestTime = 100 * kSecond;
  fast.Won = 1;
  fast.Lost = 2;  // 33
  slow.BestTime = 300 * kSecond;
  slow.Won = 3;
  slow.Lost = 1;  // 75
  loser.Lost = 9;
  // Players without a win must not set the best time, and a null entry is passed over. The best
  // time and the best ratio may come from different players: here 100 seconds from fast and 75
  // from slow.
  const TWinRecordsBefore r = ScanRecordsBefore({&none, &slow, &fast, &loser, nullptr});
  EXPECT_DOUBLE_EQ(r.BestAll, 100 * kSecond);
  EXPECT_EQ(r.MaxRatio, 75);
  const TWinRecordsBefore empty = ScanRecordsBefore({&none, &loser});
  // 99.99 days means that nobody has a best time yet; WinLabelTexts shows it as ##:##:##.
  EXPECT_DOUBLE_EQ(empty.BestAll, 99.99);
  EXPECT_EQ(empty.MaxRatio, 0);
}

TEST(WonDlg, LabelTextsFromResults) {
  struct Case {
    const char* what;
    // In order: the time of this win, the player's own best before it, the best of all players
    // before it, games won and lost, and the highest ratio before it. An own best of 0 means none
    // yet.
    TWinFacts facts;
    QString time, yourBest, best, won, lost, total, bestWL;
    // "Best Time" takes the place of "Your Best Time" when both are beaten. The ratio note needs a
    // strictly higher ratio: 67 beats 60 but not 80, and 50 against 50 gives no note. A first win
    // that is slower than another player's best gets no note either.
    QStringList notes;
  };
  const Case cases[] = {
      {"first win ever", {65 * kSecond, 0, 99.99, 1, 0, 0},
       " 00:01:05  ", " ##:##:##", " ##:##:##", " 1  (100%)", " 0  (0%)", " 1", " 0%",
       {"Best Time", "Best W/L Ratio"}},
      {"two wins one loss", {200 * kSecond, 150 * kSecond, 120 * kSecond, 2, 1, 80},
       " 00:03:20  ", " 00:02:30  ", " 00:02:00  ", " 2  (67%)", " 1  (33%)", " 3", " 80%", {}},
      {"own best only", {130 * kSecond, 150 * kSecond, 120 * kSecond, 2, 1, 80},
       " 00:02:10  ", " 00:02:30  ", " 00:02:00  ", " 2  (67%)", " 1  (33%)", " 3", " 80%", {"Your Best Time"}},
      {"beats both", {100 * kSecond, 150 * kSecond, 120 * kSecond, 2, 1, 60},
       " 00:01:40  ", " 00:02:30  ", " 00:02:00  ", " 2  (67%)", " 1  (33%)", " 3", " 60%",
       {"Best Time", "Best W/L Ratio"}},
      {"player's first win of a game others won", {500 * kSecond, 0, 120 * kSecond, 1, 1, 50},
       " 00:08:20  ", " ##:##:##", " 00:02:00  ", " 1  (50%)", " 1  (50%)", " 2", " 50%", {}},
      {"statistics off, nothing counted yet", {90 * kSecond, 0, 99.99, 0, 0, 0},
       " 00:01:30  ", " ##:##:##", " ##:##:##", " 0", " 0", " 0", " 0%", {"Best Time"}},
  };
  for (const Case& c : cases) {
    const TWinLabels l = WinLabelTexts(c.facts);
    EXPECT_EQ(l.Time, c.time) << c.what;
    EXPECT_EQ(l.YourBest, c.yourBest) << c.what;
    EXPECT_EQ(l.BestTime, c.best) << c.what;
    EXPECT_EQ(l.Won, c.won) << c.what;
    EXPECT_EQ(l.Lost, c.lost) << c.what;
    EXPECT_EQ(l.Total, c.total) << c.what;
    EXPECT_EQ(l.BestWL, c.bestWL) << c.what;
    EXPECT_EQ(l.Notes, c.notes) << c.what;
  }
}

TEST(WonDlg, ShowsTheLabelsAndTheStatisticsRowsOnlyWhenCounting) {
  // Default options count statistics, so the rows with the counts show.
  TWinDlg on(TWinDlgOptions{});
  on.SetGameName(QStringLiteral("Klondike"));
  on.SetLabels(WinLabelTexts({100 * kSecond, 150 * kSecond, 120 * kSecond, 2, 1, 60}));
  on.show();
  EXPECT_EQ(on.windowTitle(), QStringLiteral("Klondike"));
  EXPECT_EQ(on.Label1->text(), QStringLiteral("Congratulations!!!"));
  EXPECT_EQ(on.TimeLabel2->text(), QStringLiteral(" 00:01:40  "));
  EXPECT_EQ(on.WonLabel->text(), QStringLiteral(" 2  (67%)"));
  EXPECT_EQ(on.lbBest1->text(), QStringLiteral("Best Time"));
  EXPECT_EQ(on.lbBest2->text(), QStringLiteral("Best W/L Ratio"));
  // Notes fill the labels from the first one on; two notes leave the third empty.
  EXPECT_EQ(on.lbBest3->text(), QString());
  // isVisible() is true only once the window itself is shown, so show() has to come before these
  // checks.
  EXPECT_TRUE(on.WonLabel->isVisible());
  EXPECT_TRUE(on.BestWLLabel->isVisible());
  EXPECT_FALSE(on.StatDisabledLabel->isVisible());

  TWinDlgOptions opts;
  // Without statistics the counts give way to the notice and its button, while the time of the
  // game stays.
  opts.StatisticsOn = 0;
  TWinDlg off(opts);
  off.show();
  EXPECT_FALSE(off.WonLabel->isVisible());
  EXPECT_FALSE(off.StaticText4->isVisible());
  EXPECT_TRUE(off.StatDisabledLabel->isVisible());
  EXPECT_EQ(off.StatDisabledLabel->text(), QStringLiteral("Statistics disabled"));
  EXPECT_EQ(off.StatDisabledButton->text(), QStringLiteral("More information..."));
  EXPECT_TRUE(off.TimeLabel2->isVisible());
}

TEST(WonDlg, Results) {
  {
    TWinDlg box(TWinDlgOptions{});
    box.show();
    box.NewGameBtn->click();
    EXPECT_EQ(box.result(), 6);
  }
  // The plus turns each lambda into a plain function pointer. Two lambdas have different types,
  // and the list needs one common type.
  for (auto close : {+[](TWinDlg& b) { b.CancelBtn->click(); },
                     +[](TWinDlg& b) { QTest::keyClick(&b, Qt::Key_Escape); }}) {
    TWinDlg box(TWinDlgOptions{});
    box.show();
    close(box);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), 2);
  }
  {
    TWinDlg box(TWinDlgOptions{});
    // These buttons stay disabled until their command is supplied. click() does nothing on a
    // disabled button, so the count of 1 below also shows that setting the command enabled it.
    EXPECT_FALSE(box.BitBtn2->isEnabled());
    EXPECT_FALSE(box.StatBtn->isEnabled());
    EXPECT_FALSE(box.BitBtn1->isEnabled());
    int selected = 0;
    box.SetSelectGameCommand([&] { ++selected; });
    box.show();
    box.BitBtn2->click();
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(box.result(), 2);
  }
  // The statistics dialog's replay (4) and play (6) close the box with the same result.
  for (int answer : {2, 4, 6}) {
    TWinDlg box(TWinDlgOptions{});
    box.SetStatisticsCommand([answer] { return answer; });
    box.show();
    box.StatBtn->click();
    // Answer 2 means the statistics were just closed, so the box stays open and has no result to
    // check yet.
    EXPECT_EQ(box.isVisible(), answer == 2) << answer;
    if (answer != 2) {
      EXPECT_EQ(box.result(), answer);
    }
  }
}

namespace {

// A log in a temporary folder. Dir must stay declared before Files, because members are
// initialised in that order and Files is built from Dir's path.
struct CommentLog {
  QTemporaryDir Dir;
  LogFiles Files = LogFiles::InFolder(Dir.path());

  // ASSERT leaves only this function, not the test that called it. The comment is set in a second
  // step at index count - 1, the zero-based place of the record just appended.
  void append(int game, std::uint32_t deal, int result, const QString& comment) {
    LogRecord r;
    r.GameNumber = game;
    r.DealNumber = deal;
    r.Result = static_cast<std::uint8_t>(result);
    ASSERT_TRUE(AppendLogRecord(Files, r));
    if (!comment.isEmpty()) {
      ASSERT_TRUE(SetLogComment(Files, int(LogRecordCount(Files) - 1), comment));
    }
  }
  // The marker keeps a failed read apart from a record whose comment is empty.
  QString lastComment() {
    LogRecord r;
    return ReadLastLogRecord(Files, r) ? r.Comment : QStringLiteral("<none>");
  }
  // The dialog gets the log together with the game and deal number by which it recognises its own
  // record.
  TWinDlgOptions options(int game, std::uint32_t deal) {
    TWinDlgOptions o;
    o.Log = Files;
    o.GameNumber = game;
    o.DealNumber = deal;
    return o;
  }
};

}  // namespace

TEST(WonDlg, AltMCommentsThisGamesLogRecord) {
  CommentLog log;
  log.append(3, 11, 0, {});
  log.append(7, 42, 1, QStringLiteral("earlier note"));
  TWinDlg box(log.options(7, 42));
  QStringList offered;
  // The lambda captures this by reference, so changing it between key presses changes the next
  // answer: a text is stored, an empty optional means Cancel.
  std::optional<QString> answer = QStringLiteral("a long comment that goes well past forty characters");
  box.AskComment = [&](const QString& current) {
    offered << current;
    return answer;
  };
  box.show();

  // Ctrl+M must do nothing. The keys go to a button in the box, so the shortcut has to work while
  // a child widget receives them.
  QTest::keyClick(box.NewGameBtn, Qt::Key_M, Qt::ControlModifier);
  EXPECT_TRUE(offered.isEmpty());
  EXPECT_TRUE(box.isVisible());

  QTest::keyClick(box.NewGameBtn, Qt::Key_M, Qt::AltModifier);
  ASSERT_EQ(offered, QStringList{QStringLiteral("earlier note")});
  // Cut after 40 characters, which is exactly the end of "forty".
  EXPECT_EQ(log.lastComment(), QStringLiteral("a long comment that goes well past forty"));

  // Cancel keeps the comment.
  answer.reset();
  QTest::keyClick(box.NewGameBtn, Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(offered.size(), 2);
  EXPECT_EQ(log.lastComment(), QStringLiteral("a long comment that goes well past forty"));
  // An empty text is an answer, unlike Cancel, and clears the comment.
  answer = QString();
  QTest::keyClick(box.NewGameBtn, Qt::Key_M, Qt::AltModifier);
  EXPECT_EQ(log.lastComment(), QString());
  EXPECT_TRUE(box.isVisible());
}

TEST(WonDlg, CommentNeverLandsOnAnotherGamesRecord) {
  CommentLog log;
  log.append(3, 11, 1, QStringLiteral("someone else's"));
  TWinDlg box(log.options(7, 42));  // this win's record was never appended
  int asked = 0;
  box.AskComment = [&](const QString&) {
    ++asked;
    return std::optional<QString>(QStringLiteral("mine"));
  };
  // The last record is game 3, deal 11, while the box stands for game 7, deal 42. The mismatch is
  // found before the question is asked, so nobody types a comment that can't be stored.
  box.EditComment();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(log.lastComment(), QStringLiteral("someone else's"));

  // Default options name no log, and again nothing is asked.
  TWinDlg noLog(TWinDlgOptions{});
  noLog.AskComment = box.AskComment;
  noLog.EditComment();
  EXPECT_EQ(asked, 0);
}
