/*
 * Fills player records through the shared fixture, builds the hi-score form on them and compares
 * its table with its bar chart. The form takes period and kind from the settings in recs->S when
 * it is constructed, so the tests set these first, and it writes the choices back when it closes.
 * Row 0 of the table is the header, so n listed players give n + 1 rows. Players without a game in
 * the chosen period are left out, and those who never won are listed without a best time.
 */
#include "dialogs/HiScoresDlg.h"

#include <QBarSeries>
#include <QBarSet>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include "widgets/themed/EnhPgCtl.h"
#include <QTableWidget>

#include "tests/dialogs/RecordDialogsFixture.h"

namespace orv::test {
namespace {

// Times are stored as fractions of a day, so 100 seconds is 100 / 86400.
constexpr double kSecond = 1.0 / 86400;

class HiScoresTest : public RecordDialogsTest {
 protected:
  void SetUp() override {
    RecordDialogsTest::SetUp();
    numbers.Game = kGame;
  }

  // Twelve players of game 7: P1 .. P12, player i with i wins and 12 - i losses, a
  // score sum of 10 i and a best time of 100 + 7 (12 - i) seconds; P12 never lost.
  void TwelvePlayers() {
    // Everyone plays 12 games, so each kind of score ranks P12 first. P3 comes tenth with 30
    // points, 30 / 12 = 2.50 on average, 3 / 12 = 25% won and 100 + 7 * 9 = 163 seconds, shown as
    // 00:02:43.
    for (int i = 1; i <= 12; ++i) {
      PlayerStats p = NewPlayerStats(QStringLiteral("P%1").arg(i), Day);
      GameStatRecord& r = p.Records[kGame];
      r.Won = std::uint16_t(i);
      r.Lost = std::uint16_t(12 - i);
      r.Score = 10 * i;
      r.BestTime = (100 + 7 * (12 - i)) * kSecond;
      recs->Players.Players.push_back(p);
    }
  }

  QString cell(const THiscoreForm& F, int Row, int Col) { return F.StringGrid1->item(Row, Col)->text(); }
  static constexpr int kGame = 7;
};

TEST_F(HiScoresTest, TenBestOfTwelveInTableAndChart) {
  TwelvePlayers();
  const struct {
    int Kind;
    const char* Title;
    const char* First;
    const char* Tenth;
    double FirstBar;
  } cases[] = {
      {ByTotalScore, "Total Score", "$120", "$30", 120},
      {ByAverageScore, "Average Score", "$10.00", "$2.50", 10},
      {ByWinRatio, "W/L Ratio", "100.0%", "25.0%", 100},
      {ByBestTime, "Best Time", "00:01:40  ", "00:02:43  ", 100},
  };
  for (const auto& c : cases) {
    recs->S.HiScoresKind = c.Kind;
    THiscoreForm f(Context(), kGame);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Hi-Scores for game '%1'").arg(GameName(kGame)));
    // The header and ten players; P2 and P1 drop out.
    ASSERT_EQ(f.StringGrid1->rowCount(), 11) << c.Title;
    EXPECT_EQ(cell(f, 0, 1), QStringLiteral("Player"));
    EXPECT_EQ(cell(f, 0, 2), QString::fromLatin1(c.Title));
    EXPECT_EQ(cell(f, 1, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(f, 1, 1), QStringLiteral("P12"));
    EXPECT_EQ(cell(f, 1, 2), QString::fromLatin1(c.First));
    EXPECT_EQ(cell(f, 10, 0), QStringLiteral("10"));
    EXPECT_EQ(cell(f, 10, 1), QStringLiteral("P3"));
    EXPECT_EQ(cell(f, 10, 2), QString::fromLatin1(c.Tenth));
    const QList<QBarSet*> bars = f.Series1->barSets();
    ASSERT_EQ(bars.size(), 10);
    // The bar holds the plain number behind the formatted cell: percent for the ratio, seconds for
    // the best time.
    EXPECT_DOUBLE_EQ(bars[0]->at(0), c.FirstBar);
    EXPECT_TRUE(bars[0]->label().startsWith(QStringLiteral("P12")));
  }
  recs->S.HiScoresKind = ByBestTime;
  THiscoreForm f(Context(), kGame);
  EXPECT_EQ(f.Series1->barSets()[0]->label(), QStringLiteral("P12 00:01:40  "));
}

TEST_F(HiScoresTest, NeverWonIsLastWithoutTimeOrBar) {
  // Q0 has two losses and no win, Q1 a best time of 200 seconds and Q2 one of 100. Q0 is added
  // first, so its last place cannot come from the order of adding.
  for (int i = 0; i < 3; ++i) {
    PlayerStats p = NewPlayerStats(QStringLiteral("Q%1").arg(i), Day);
    p.Records[kGame].Lost = 2;
    if (i != 0) {
      p.Records[kGame].Won = 1;
      p.Records[kGame].BestTime = (300 - 100 * i) * kSecond;
    }
    recs->Players.Players.push_back(p);
  }
  recs->S.HiScoresKind = ByBestTime;
  THiscoreForm f(Context(), kGame);
  ASSERT_EQ(f.StringGrid1->rowCount(), 4);
  EXPECT_EQ(cell(f, 1, 1), QStringLiteral("Q2"));
  EXPECT_EQ(cell(f, 3, 1), QStringLiteral("Q0"));
  EXPECT_TRUE(cell(f, 3, 2).isEmpty());
  // Three players are listed, but Q0 has no time to draw.
  EXPECT_EQ(f.Series1->barSets().size(), 2);
}

TEST_F(HiScoresTest, AnEmptyPeriodGivesTheHeaderOnly) {
  TwelvePlayers();
  // TwelvePlayers fills the total records only, so the session period has nothing to list.
  recs->S.HiPeriod = HiSession;
  recs->S.HiScoresKind = ByTotalScore;
  THiscoreForm f(Context(), kGame);
  EXPECT_EQ(f.StringGrid1->rowCount(), 1);
  EXPECT_TRUE(f.Series1->barSets().isEmpty());
  // The period, kind and page chosen are kept at closing.
  f.ComboBox2->setCurrentIndex(HiTotal);
  EXPECT_EQ(f.StringGrid1->rowCount(), 11);
  f.RadioGroup1->Button(ByWinRatio)->click();
  EXPECT_EQ(cell(f, 0, 2), QStringLiteral("W/L Ratio"));
  f.PageControl1->SetActivePageIndex(1);
  f.done(1);
  EXPECT_EQ(recs->S.HiPeriod, HiTotal);
  EXPECT_EQ(recs->S.HiScoresKind, ByWinRatio);
  EXPECT_EQ(recs->S.HiScoresPage, 1);
}

TEST_F(HiScoresTest, ACustomGameGetsClearedRecordsAndFollowsTheCaption) {
  AddPlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
  AddCustomGame(QStringLiteral("Slow Klondike"), 1);
  CustomStatsRecord* ann = recs->CustomGames.FindOrAddStats(QStringLiteral("Slow Klondike"), QStringLiteral("Ann"), Day);
  ann->Stats.Won = 2;
  ann->Stats.Score = 80;
  recs->S.HiScoresKind = ByTotalScore;
  THiscoreForm f(Context(), 1000);
  EXPECT_EQ(recs->CustomGames.StatsCount(), 2);  // Bob's cleared record was added
  // Bob's new record holds no games, so he is not listed, unlike Q0 above, who had lost games.
  EXPECT_EQ(f.StringGrid1->rowCount(), 2);
  EXPECT_EQ(cell(f, 1, 2), QStringLiteral("$80"));
  // The entries carry the game number as their data, so the game is found by number and not by its
  // position in the list.
  f.ComboBox1->setCurrentIndex(f.ComboBox1->findData(3));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Hi-Scores for game '%1'").arg(GameName(3)));
  EXPECT_EQ(f.StringGrid1->rowCount(), 1);
}

}  // namespace
}  // namespace orv::test
