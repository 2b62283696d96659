// The statistics dialog's table (rows, views, periods, totals, sorting, the row of the
// game being played), the disabled-statistics text, the pie, the online page, and the
// published statistics text with its publishing form.

#include "RecordDialogsFixture.h"

#include <algorithm>
#include <limits>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QAction>
#include <QPieSeries>
#include <QPieSlice>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QUrl>

#include "dialogs/DialogCommon.h"
#include "dialogs/LogDlg.h"
#include "dialogs/StatFormDlg.h"
#include "dialogs/WebPubDlg.h"
#include "dialogs/WinLossPieDlg.h"
#include "session/GameTables.h"

namespace orv::test {
namespace {

// Game numbers, used as indexes into a player's Records and as arguments to GameName.
constexpr int Canfield = 3;
constexpr int FreeCell = 32;
constexpr int BakersGame = 145;

// Gives Ann a small set of results with known sums and leaves Bob without any. Tests change these
// records before opening a dialog when they need other figures.
class StatFormTest : public RecordDialogsTest {
 protected:
  void SetUp() override {
    RecordDialogsTest::SetUp();
    // Ann must be added before her records are reached through index 0 below; Bob becomes index 1,
    // which the player box uses too.
    AddPlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
    AddCustomGame(QStringLiteral("My Canfield"), Canfield);
    // The dialog takes its starting period and view from these two settings, so zeroing them lets
    // every test begin with the all-time table of all games.
    recs->S.StatPeriod = 0;
    recs->S.StatShow = 0;
    auto& ann = recs->Players.Players[0].Records;
    // Won once, never lost: 100.0%. Won 19 of 200: 9.5%.
    ann[Canfield].Won = 1;
    ann[Canfield].Score = 52;
    ann[Canfield].BestTime = 5 * Minute;
    ann[FreeCell].Won = 19;
    ann[FreeCell].Lost = 181;
    ann[FreeCell].Score = -300;
    ann[FreeCell].BestTime = 60 * Minute;
    ann[FreeCell].TodayWon = 3;
    ann[FreeCell].TodayLost = 1;
    ann[FreeCell].TodayBestTime = 61 * Minute;
    // Today: a best time kept without a count still shows under "Played".
    ann[BakersGame].TodayBestTime = 7 * Minute;
    ann[BakersGame].SessionLost = 2;
    // The custom game's results are kept apart from Records and are found by game and player name.
    // Two wins and two losses give it a ratio of 50.0.
    CustomStatsRecord* custom = recs->CustomGames.FindOrAddStats(QStringLiteral("My Canfield"), QStringLiteral("Ann"), Day);
    custom->Stats.Won = 2;
    custom->Stats.Lost = 2;
    // FreeCell is the game being played, which decides the highlighted row and the row selected on
    // opening.
    numbers.Game = FreeCell;
  }

  // Builds the dialog without showing it. OpenUrl is replaced so that web addresses collect in
  // opened instead of reaching a browser; the lambda holds this, so the dialog must not outlive
  // the fixture.
  std::unique_ptr<TStatForm> open(int StatisticsOn = 1) {
    auto f = std::make_unique<TStatForm>(Context(), StatisticsOn);
    f->OpenUrl = [this](const QUrl& Url) { opened.append(Url.toString()); };
    return f;
  }
  // Finds a row by its game name because row numbers change with sorting and filtering. Gives -1
  // if the name is not in the table.
  static int rowOf(const TStatForm& F, const QString& Name) {
    for (int r = 0; r < F.RowCount(); ++r)
      if (F.Cell(TStatForm::ColGame, r) == Name) return r;
    return -1;
  }
  // Reads one column from top to bottom, so a single comparison checks both which rows are there
  // and their order.
  static QStringList column(const TStatForm& F, int Column) {
    QStringList l;
    for (int r = 0; r < F.RowCount(); ++r) l.append(F.Cell(Column, r));
    return l;
  }

  QStringList opened;
};

TEST_F(StatFormTest, RowsCellsAndTotalsOfEveryGame) {
  auto f = open();
  // Every built-in game and the custom game, by name.
  ASSERT_EQ(f->RowCount(), GameCount + 1);
  QStringList names = column(*f, TStatForm::ColGame);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                             [](const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; }));
  const int won = rowOf(*f, GameName(Canfield));
  ASSERT_GE(won, 0);
  EXPECT_EQ(f->Cell(TStatForm::ColRatio, won), QStringLiteral("100.0"));
  // Cell gives the plain value and DrawnText the form painted on screen, which adds the percent
  // sign here and the dollar sign for the average below.
  EXPECT_EQ(TStatForm::DrawnText(TStatForm::ColRatio, f->Cell(TStatForm::ColRatio, won)), QStringLiteral("100.0%"));
  EXPECT_EQ(f->Cell(TStatForm::ColAverage, won), QStringLiteral("52.00"));
  EXPECT_EQ(f->Cell(TStatForm::ColBestTime, won), QStringLiteral("00:05:00  "));
  // Game 0 has no results in the fixture: its counts and ratio read as zero, without a division by
  // the 0 games played, while its best time stays blank.
  const int never = rowOf(*f, GameName(0));
  EXPECT_EQ(f->Cell(TStatForm::ColTotal, never), QStringLiteral("0"));
  EXPECT_EQ(TStatForm::DrawnText(TStatForm::ColRatio, f->Cell(TStatForm::ColRatio, never)), QStringLiteral("0.0%"));
  EXPECT_EQ(TStatForm::DrawnText(TStatForm::ColAverage, f->Cell(TStatForm::ColAverage, never)), QStringLiteral("$0.00"));
  EXPECT_EQ(f->Cell(TStatForm::ColBestTime, never), QString());
  const int custom = rowOf(*f, QStringLiteral("My Canfield"));
  ASSERT_GE(custom, 0);
  // Custom games are numbered from 1000, apart from the built-in ones; the same number is handed
  // back when this game is chosen to play.
  EXPECT_EQ(f->RowGame(custom), 1000);
  EXPECT_EQ(f->Cell(TStatForm::ColRatio, custom), QStringLiteral("50.0"));

  // Totals from the summed counts: 23 of 205 won, not the mean of the rows' ratios.
  EXPECT_EQ(f->TotalCell(TStatForm::ColGame), QStringLiteral("Total: %1").arg(GameCount + 1));
  // Canfield adds 1 game, FreeCell 19 + 181 = 200 and the custom game 2 + 2 = 4, which makes 205.
  // The losses are 181 + 2 = 183.
  EXPECT_EQ(f->TotalCell(TStatForm::ColTotal), QStringLiteral("205"));
  EXPECT_EQ(f->TotalCell(TStatForm::ColWon), QStringLiteral("22"));
  EXPECT_EQ(f->TotalCell(TStatForm::ColLost), QStringLiteral("183"));
  EXPECT_EQ(f->TotalCell(TStatForm::ColRatio), QString::number(22 * 100.0 / 205, 'f', 1));
  // 52 from Canfield and -300 from FreeCell; the custom game has no score. The average below
  // divides this sum by all 205 games and comes to -1.21.
  EXPECT_EQ(f->TotalCell(TStatForm::ColScore), QStringLiteral("-248"));
  EXPECT_EQ(f->TotalCell(TStatForm::ColAverage), QString::number(-248.0 / 205, 'f', 2));
  // The total of the best times is the shortest one: 5 minutes for Canfield against 60 for
  // FreeCell.
  EXPECT_EQ(f->TotalCell(TStatForm::ColBestTime), QStringLiteral("00:05:00  "));
  // Each total stands under its column.
  f->show();
  for (int c = 0; c < TStatForm::ColumnCount; ++c) {
    // The totals sit in a separate grid, so both the position and the width of every column have
    // to be kept equal to those of the main table.
    EXPECT_EQ(f->TotalGrid->columnViewportPosition(c), f->Statistics_SG->columnViewportPosition(c)) << c;
    EXPECT_EQ(f->TotalGrid->columnWidth(c), f->Statistics_SG->columnWidth(c)) << c;
  }

  // The game being played is the lime row, and it is the one selected.
  const int playing = rowOf(*f, GameName(FreeCell));
  EXPECT_TRUE(f->IsPlayingRow(playing));
  EXPECT_FALSE(f->IsPlayingRow(won));
  EXPECT_EQ(f->CurrentRow(), playing);
  EXPECT_TRUE(f->BitBtn1->isEnabled());
  EXPECT_TRUE(f->Button4->isEnabled());
  EXPECT_FALSE(f->Button2->isEnabled()) << "no clearing until its dialog is given";
}

TEST_F(StatFormTest, ABestTimeNoClockCanShowCountsAsNone) {
  // Ordered comparisons with NaN are false, so neither a check for a positive time nor a search
  // for the smallest one can treat it like an ordinary number.
  recs->Players.Players[0].Records[BakersGame].BestTime = std::numeric_limits<double>::quiet_NaN();
  recs->Players.Players[0].Records[BakersGame].Won = 1;
  auto f = open();
  EXPECT_EQ(f->Cell(TStatForm::ColBestTime, rowOf(*f, GameName(BakersGame))), QString());
  EXPECT_EQ(f->TotalCell(TStatForm::ColBestTime), QStringLiteral("00:00:00  "));
}

TEST_F(StatFormTest, SortingByValueAndByTextInBothDirections) {
  auto f = open();
  f->Show_CB->setCurrentIndex(TStatForm::ViewPlayed);
  ASSERT_EQ(f->RowCount(), 3);  // Canfield, FreeCell, My Canfield
  // Opened by name ascending; the first click on "Game" sorts descending.
  EXPECT_EQ(column(*f, TStatForm::ColGame),
            (QStringList{GameName(Canfield), GameName(FreeCell), QStringLiteral("My Canfield")}));
  // The table opens already sorted by this column, so this click counts as a repeat and turns the
  // order round.
  f->HeaderControl1SectionClick(TStatForm::ColGame);
  EXPECT_EQ(column(*f, TStatForm::ColGame),
            (QStringList{QStringLiteral("My Canfield"), GameName(FreeCell), GameName(Canfield)}));
  // A first click elsewhere sorts ascending, by value: 100.0 after 9.5.
  f->HeaderControl1SectionClick(TStatForm::ColRatio);
  EXPECT_EQ(column(*f, TStatForm::ColRatio), (QStringList{QStringLiteral("9.5"), QStringLiteral("50.0"), QStringLiteral("100.0")}));
  // A second click on the same column reverses it. As text, "9.5" would be the largest of the
  // three, so this order also proves the comparison by value.
  f->HeaderControl1SectionClick(TStatForm::ColRatio);
  EXPECT_EQ(column(*f, TStatForm::ColRatio), (QStringList{QStringLiteral("100.0"), QStringLiteral("50.0"), QStringLiteral("9.5")}));
  f->HeaderControl1SectionClick(TStatForm::ColScore);
  EXPECT_EQ(column(*f, TStatForm::ColScore), (QStringList{QStringLiteral("-300"), QStringLiteral("0"), QStringLiteral("52")}));
  // Best times as text: the empty cell first.
  f->HeaderControl1SectionClick(TStatForm::ColBestTime);
  EXPECT_EQ(column(*f, TStatForm::ColBestTime),
            (QStringList{QString(), QStringLiteral("00:05:00  "), QStringLiteral("01:00:00  ")}));
  // Every row stays whole: the cells travel with their game.
  for (int r = 0; r < f->RowCount(); ++r)
    for (int c = 0; c < TStatForm::ColumnCount; ++c)
      EXPECT_EQ(f->Statistics_SG->item(r, c)->data(Qt::UserRole).toInt(), f->RowGame(r));
  // The selected game stays selected through a sort.
  EXPECT_EQ(f->Cell(TStatForm::ColGame, f->CurrentRow()), GameName(FreeCell));
}

TEST_F(StatFormTest, PeriodsViewsAndPlayers) {
  auto f = open();
  f->Show_CB->setCurrentIndex(TStatForm::ViewPlayed);
  f->TabControl1->setCurrentIndex(TStatForm::PeriodToday);
  // Today: FreeCell played, Baker's Game only has a best time, and that keeps it.
  EXPECT_EQ(column(*f, TStatForm::ColGame), (QStringList{GameName(BakersGame), GameName(FreeCell)}));
  // Row 1 is FreeCell, since the rows are in name order. Its 3 wins and 1 loss today make 4 games
  // and a ratio of 75.0.
  EXPECT_EQ(f->Cell(TStatForm::ColTotal, 1), QStringLiteral("4"));
  EXPECT_EQ(f->Cell(TStatForm::ColRatio, 1), QStringLiteral("75.0"));
  // The time of Baker's Game counts here although it has no games today: 7 minutes beats
  // FreeCell's 61.
  EXPECT_EQ(f->TotalCell(TStatForm::ColBestTime), QStringLiteral("00:07:00  "));
  f->TabControl1->setCurrentIndex(TStatForm::PeriodSession);
  // The session holds just the two losses at Baker's Game, so it passes the played and not-won
  // views, and the won view is left with its single blank row.
  EXPECT_EQ(column(*f, TStatForm::ColGame), QStringList{GameName(BakersGame)});
  f->Show_CB->setCurrentIndex(TStatForm::ViewNotWon);
  EXPECT_EQ(column(*f, TStatForm::ColGame), QStringList{GameName(BakersGame)});
  f->Show_CB->setCurrentIndex(TStatForm::ViewWon);
  EXPECT_EQ(column(*f, TStatForm::ColGame), QStringList{QString()});
  // All time every game played was won at least once.
  f->TabControl1->setCurrentIndex(TStatForm::PeriodTotal);
  f->Show_CB->setCurrentIndex(TStatForm::ViewNotWon);
  EXPECT_EQ(column(*f, TStatForm::ColGame), QStringList{QString()});
  f->Show_CB->setCurrentIndex(TStatForm::ViewWon);
  // Canfield, FreeCell and the custom game each have at least one win. Taking these three from all
  // the games gives the count for the not-played view below.
  EXPECT_EQ(f->RowCount(), 3);
  f->Show_CB->setCurrentIndex(TStatForm::ViewNotPlayed);
  EXPECT_EQ(f->RowCount(), GameCount + 1 - 3);
  // Closing keeps the period and view.
  f->done(ModalResult::Cancel);
  EXPECT_EQ(recs->S.StatPeriod, TStatForm::PeriodTotal);
  EXPECT_EQ(recs->S.StatShow, TStatForm::ViewNotPlayed);

  // Bob has played nothing: a view keeping nothing shows one empty row.
  auto g = open();
  g->Player_CB->setCurrentIndex(1);
  EXPECT_EQ(g->windowTitle(), QStringLiteral("Statistics for player 'Bob'"));
  g->Show_CB->setCurrentIndex(TStatForm::ViewWon);
  ASSERT_EQ(g->RowCount(), 1);
  EXPECT_EQ(g->Cell(TStatForm::ColGame, 0), QString());
  // -1 marks the blank placeholder row as having no game. It is counted by RowCount but not by the
  // "Total: 0" caption.
  EXPECT_EQ(g->RowGame(0), -1);
  EXPECT_EQ(g->TotalCell(TStatForm::ColGame), QStringLiteral("Total: 0"));
  EXPECT_EQ(g->TotalCell(TStatForm::ColTotal), QStringLiteral("0"));
  EXPECT_EQ(g->TotalCell(TStatForm::ColRatio), QStringLiteral("0.0"));
  EXPECT_EQ(g->TotalCell(TStatForm::ColAverage), QStringLiteral("0.00"));
  EXPECT_EQ(g->TotalCell(TStatForm::ColBestTime), QString());
  EXPECT_FALSE(g->BitBtn1->isEnabled());
  EXPECT_FALSE(g->Button4->isEnabled());
  EXPECT_FALSE(g->PrepareGraphMenu(0)) << "no graph on the empty row";
  // A double click would normally choose the game and close the dialog. On the blank row it must
  // leave the result and both game numbers as they were.
  g->Statistics_SGDblClick();
  EXPECT_EQ(g->result(), 0);
  EXPECT_EQ(numbers.Game, FreeCell);
  EXPECT_EQ(numbers.Previous, -1);
}

TEST_F(StatFormTest, PlaySelectedGameAndTheOnlinePage) {
  auto f = open();
  f->SelectRow(rowOf(*f, GameName(BakersGame)));
  // The tests call the dialog's handlers directly, so no mouse event or visible window is needed.
  f->Statistics_SGClick();
  ASSERT_TRUE(f->Button5->isEnabled());
  f->Button5Click();
  // The page name is the game's name in lower case, with the apostrophe and the blank turned into
  // underscores.
  EXPECT_EQ(opened, QStringList{QLatin1String(WebSiteHost) + QStringLiteral("/stat/baker_s_game.htm?source=orvapp")});
  // Not for a custom game.
  f->SelectRow(rowOf(*f, QStringLiteral("My Canfield")));
  f->Statistics_SGClick();
  EXPECT_FALSE(f->Button5->isEnabled());
  // The handler is called although its button is disabled, to show that it refuses a custom game
  // by itself; the count stays at the one page opened before.
  f->Button5Click();
  EXPECT_EQ(opened.size(), 1);
  // The chosen game is handed back with the one left.
  f->Statistics_SGDblClick();
  EXPECT_EQ(f->result(), ModalResult::PlayChosen);
  EXPECT_EQ(numbers.Game, 1000);
  EXPECT_EQ(numbers.Previous, FreeCell);
}

TEST_F(StatFormTest, StatisticsOffShowsTheReasonAndNoTable) {
  // 0 means collecting is switched off, while 2 and 3 both lead to the text about the toolbar
  // button.
  for (const int on : {0, 2, 3}) {
    auto f = open(on);
    // isVisibleTo tells whether a widget would appear if the dialog were shown, so it works here
    // without showing the dialog; isVisible would be false for everything.
    EXPECT_FALSE(f->Statistics_SG->isVisibleTo(f.get()));
    EXPECT_FALSE(f->Panel2->isVisibleTo(f.get()));
    EXPECT_TRUE(f->Label3->isVisibleTo(f.get()));
    EXPECT_EQ(f->Label3->text(),
              on == 0 ? QStringLiteral("Statistics disabled. Check \"Collect Statistics\" option on Miscellaneous tab of "
                                       "Options dialog to enable statistics.")
                      : QStringLiteral("You have \"Show Next Move\" button included in the toolbar. It disables your "
                                       "statistics. Remove this button from the toolbar to enable statistics again."));
    EXPECT_FALSE(f->Button4->isEnabled());
    EXPECT_FALSE(f->BitBtn1->isEnabled());
    EXPECT_FALSE(f->Button5->isEnabled());
  }
}

TEST_F(StatFormTest, TheTodayPieAddsUpToAHundred) {
  auto f = open();
  f->TabControl1->setCurrentIndex(TStatForm::PeriodToday);
  const int row = rowOf(*f, GameName(FreeCell));
  ASSERT_TRUE(f->PrepareGraphMenu(row));
  EXPECT_TRUE(f->ShowGraph1->isEnabled());
  // A game never played has no graph to show.
  f->TabControl1->setCurrentIndex(TStatForm::PeriodTotal);
  // The return value and the menu item answer different questions: true means the row holds a
  // game, while the item is enabled only if that game has results to draw.
  ASSERT_TRUE(f->PrepareGraphMenu(rowOf(*f, GameName(0))));
  EXPECT_FALSE(f->ShowGraph1->isEnabled());

  QStringList labels;
  QString caption, title;
  TRecordDialogContext c = Context();
  // Exec takes the place of running a dialog modally: the lambda inspects the finished dialog and
  // returns its result code. Any dialog other than the graph is answered with 2.
  c.Exec = [&](QDialog& D) {
    auto* graph = qobject_cast<TstatGraph*>(&D);
    if (!graph) return 2;
    caption = graph->windowTitle();
    title = graph->GroupBox1->title();
    for (QPieSlice* s : graph->Series1->slices()) labels.append(s->label());
    return 1;
  };
  TStatForm h(c, 1);
  h.TabControl1->setCurrentIndex(TStatForm::PeriodToday);
  // ShowGraph1Click takes no row, so the row is given here first, as a right click on the table
  // would do.
  ASSERT_TRUE(h.PrepareGraphMenu(rowOf(h, GameName(FreeCell))));
  h.ShowGraph1Click();
  EXPECT_EQ(caption, GameName(FreeCell));
  EXPECT_EQ(title, QStringLiteral("Win/Loss graph for ") + GameName(FreeCell));
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Won - 75.0%"), QStringLiteral("Lost - 25.0%")}));
  double sum = 0;
  static const QRegularExpression number(QStringLiteral("([0-9.]+)%"));
  // Adds up the figures as printed in the labels, not the counts behind them, so an error in
  // rounding would show: 75.0 + 25.0 is exactly 100.
  for (const QString& l : labels) sum += number.match(l).captured(1).toDouble();
  EXPECT_DOUBLE_EQ(sum, 100.0);
}

TEST_F(StatFormTest, ClearingSavesAndRebuildsAndTheLogFollowsThePlayerShown) {
  TRecordDialogContext c = Context();
  QString logPlayer, logCaption;
  // Notes the player and caption of the log dialog as it would open, then answers 2 without
  // running it.
  c.Exec = [&](QDialog& D) {
    if (auto* log = qobject_cast<TDLog*>(&D)) {
      logPlayer = log->PlayerName;
      logCaption = log->windowTitle();
    }
    return 2;
  };
  TStatForm f(c, 1);
  f.Show_CB->setCurrentIndex(TStatForm::ViewPlayed);
  int saves = 0;
  f.SaveStatistics = [&] { ++saves; };
  int answer = 2;
  QList<int> players;
  // Plays the part of the clearing dialog. With an answer of 1 it wipes the FreeCell record and
  // reports the change; with 2 it touches nothing.
  f.SetClearCommand([&](int Player) {
    players << Player;
    if (answer == 1) recs->Players.Players[std::size_t(Player)].Records[FreeCell] = GameStatRecord{};
    return answer;
  });
  // Giving the dialog a clear command is what enables this button; without one it stays disabled.
  ASSERT_TRUE(f.Button2->isEnabled());
  f.Button2Click();
  EXPECT_EQ(saves, 0) << "nothing cleared, nothing written";
  EXPECT_EQ(f.RowCount(), 3);
  answer = 1;
  f.Button2Click();
  // The command ran on both clicks, each time for player 0, but the save followed only the second,
  // where the answer was 1.
  EXPECT_EQ(players, (QList<int>{0, 0}));
  EXPECT_EQ(saves, 1);
  // FreeCell has no results left and drops out of the played view, which shows that the rows were
  // rebuilt from the changed records.
  EXPECT_EQ(column(f, TStatForm::ColGame), (QStringList{GameName(Canfield), QStringLiteral("My Canfield")}));

  f.Player_CB->setCurrentIndex(1);
  f.LogBtnClick();
  EXPECT_EQ(logPlayer, QStringLiteral("Bob"));
  EXPECT_EQ(logCaption, QStringLiteral("Log for player 'Bob'"));
}

// --- the published text ---

QString disguised(QString Text) {
  // Replaces digits through the table and leaves separators alone, so expected texts can be
  // written with readable numbers. The text must contain only ASCII digits, because the index is
  // the distance from '0'.
  for (QChar& c : Text)
    if (c.isDigit()) c = QLatin1Char(PublishDigitTable[std::size_t(c.unicode() - '0')]);
  return Text;
}

TEST(PublishDigits, TheTableIsAFixedPermutation) {
  // The array has no closing null character, so its length of 10 has to be passed along.
  EXPECT_EQ(QString::fromLatin1(PublishDigitTable.data(), 10), QStringLiteral("7390581624"));
  // Sorting a copy and finding every digit once proves that no two digits share a replacement, so
  // the numbers can be recovered from the text.
  std::array<char, 10> sorted = PublishDigitTable;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(QString::fromLatin1(sorted.data(), 10), QStringLiteral("0123456789"));
}

TEST_F(StatFormTest, PublishedTextOfNoGamesAndOfRepeatedDeals) {
  PlayerStats empty = NewPlayerStats(QStringLiteral("Bob2"), Day);
  // The header keeps the name's digits; the closing block is four disguised zeros.
  EXPECT_EQ(BuildPublishText(empty, QStringLiteral("Bob2"), recs->Paths.Log), QStringLiteral("ORV5.4,Bob2~~~7.7.7:7~e"));

  // The expected block lists game:lost,won, so "32:4,11" is FreeCell. The closing part holds 26
  // games, 5 lost and 21 won, and then the number of repeated deals.
  PlayerStats p = NewPlayerStats(QStringLiteral("Ann"), Day);
  p.Records[Canfield].Won = 10;
  // 10 and 11 wins lie on either side of the limit for repeated deals, while both games get the
  // same log entries.
  p.Records[FreeCell].Won = 11;
  p.Records[FreeCell].Lost = 4;
  p.Records[400].Lost = 1;  // beyond the built-in games, still in the block
  for (const int game : {Canfield, FreeCell}) {
    // Deal 5 is logged twice and deal 6 once, which makes one repeated deal for the game.
    Log(QStringLiteral("Ann"), game, 0, 5, 4, Now, Minute, true);
    Log(QStringLiteral("Ann"), game, 0, 5, 4, Now, Minute, true);
    Log(QStringLiteral("Ann"), game, 0, 6, 4, Now, Minute, true);
  }
  // Only the game won more than ten times counts its repeated deal.
  EXPECT_EQ(BuildPublishText(p, QStringLiteral("Ann"), recs->Paths.Log),
            QStringLiteral("ORV5.4,Ann~~") + disguised(QStringLiteral("3:0,10.32:4,11.400:1,0.~26.5.21:1~e")));
}

TEST_F(StatFormTest, PublishingKeepsTheStringsInTheBlock) {
  recs->Players.Players[0].PublishName = QStringLiteral("Ann A");
  auto f = open();
  QString statistics;
  TRecordDialogContext c = Context();
  c.Exec = [&](QDialog& D) {
    auto* pub = qobject_cast<TWebPubForm*>(&D);
    if (!pub) return 2;
    EXPECT_EQ(pub->Edit1->text(), QStringLiteral("Ann A"));
    statistics = pub->StatisticsText;
    // 300 characters go in and 255 are expected in the player's record, so the place is cut to
    // that length when it is stored.
    pub->Edit2->setText(QString(300, QLatin1Char('x')));
    pub->Edit3->setText(QStringLiteral("ann@example.org"));
    return 1;
  };
  TStatForm g(c, 1);
  g.Button4Click();
  EXPECT_EQ(statistics, g.BuildPublishText());
  // The header carries the player's name, "Ann", and not the publishing name "Ann A", which is
  // kept separately in the record.
  EXPECT_TRUE(statistics.startsWith(QStringLiteral("ORV5.4,Ann~~")));
  const PlayerStats& ann = recs->Players.Players[0];
  EXPECT_EQ(ann.PublishName, QStringLiteral("Ann A"));
  EXPECT_EQ(ann.PublishPlace, QString(255, QLatin1Char('x')));
  EXPECT_EQ(ann.PublishEmail, QStringLiteral("ann@example.org"));
}

TEST(WebPubForm, LinesOf63Characters) {
  const QString block63(63, QLatin1Char('a'));
  // A full line of 63 gets its line break even when nothing follows, whereas a shorter last line
  // gets none.
  EXPECT_EQ(WrapPublishBlock(block63), block63 + QStringLiteral("\r\n"));
  const QString block64 = block63 + QLatin1Char('b');
  EXPECT_EQ(WrapPublishBlock(block64), block63 + QStringLiteral("\r\nb"));
  EXPECT_EQ(WrapPublishBlock(QString()), QString());
  // "ORVT~(a|b|c@d)" is 14 characters: 49 more make one full line.
  const QString memo = PublishMemoText(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c@d"), QString(49, QLatin1Char('9')));
  EXPECT_EQ(memo, QStringLiteral("ORVT~(a|b|c@d)") + QString(49, QLatin1Char('9')) + QStringLiteral("\r\n"));
}

TEST(WebPubForm, ChecksInOrderThenFillsTheMemo) {
  TWebPubForm f;
  QStringList told;
  f.ShowWarning = [&](const QString& Caption, const QString& Text) { told << Caption + QLatin1Char('/') + Text; };
  f.StatisticsText = QStringLiteral("ORV5.4,Ann~~~7.7.7:7~e");
  struct Case {
    const char *Name, *Place, *Email, *Told;
  };
  // Each case passes the checks before its own: name first, then place, then e-mail. The last one
  // shows that an address without "@" is refused with the same message as an empty one.
  const Case cases[] = {
      {"", "", "", "Warning/You have to enter your name"},
      {"Ann", "", "a@b", "Warning/You have to enter your city, state, country"},
      {"Ann", "Oslo", "", "You have to enter your email address/You have to enter your email address"},
      {"Ann", "Oslo", "ann.example.org", "You have to enter your email address/You have to enter your email address"},
  };
  for (const Case& c : cases) {
    told.clear();
    f.SetPublishStrings(QString::fromLatin1(c.Name), QString::fromLatin1(c.Place), QString::fromLatin1(c.Email));
    // A refusal returns false after a single message and leaves the memo empty and disabled, so
    // there is nothing to copy by mistake.
    EXPECT_FALSE(f.Button2Click());
    EXPECT_EQ(told, QStringList{QString::fromLatin1(c.Told)});
    EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
    EXPECT_FALSE(f.Memo1->isEnabled());
  }
  told.clear();
  f.SetPublishStrings(QStringLiteral("Ann"), QStringLiteral("Oslo"), QStringLiteral("ann@example.org"));
  EXPECT_TRUE(f.Button2Click());
  EXPECT_TRUE(told.isEmpty());
  // The opening part has 31 characters and the statistics 22; together 53, which is below 63, so
  // no line break appears.
  EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("ORVT~(Ann|Oslo|ann@example.org)ORV5.4,Ann~~~7.7.7:7~e"));
  EXPECT_TRUE(f.Memo1->isEnabled());
  // The whole memo is left selected, ready to be copied.
  EXPECT_EQ(f.Memo1->textCursor().selectedText().size(), f.Memo1->toPlainText().size());
}

TEST(WebPubForm, TypingAids) {
  TWebPubForm f;
  // The leading blank is dropped, and a letter is made a capital at the start or after a blank.
  QTest::keyClicks(f.Edit2, QStringLiteral(" new york, usa"));
  EXPECT_EQ(f.Edit2->text(), QStringLiteral("New York, Usa"));
  QTest::keyClicks(f.Edit1, QStringLiteral("ann b2"));
  EXPECT_EQ(f.Edit1->text(), QStringLiteral("Ann B2"));
  // The e-mail keeps its letters; only a leading blank is dropped.
  QTest::keyClicks(f.Edit3, QStringLiteral(" ann b@x"));
  EXPECT_EQ(f.Edit3->text(), QStringLiteral("ann b@x"));
  // Only the character before the caret counts.
  EXPECT_EQ(PublishTypedChar(QStringLiteral("ab"), 1, QLatin1Char('x'), true), QLatin1Char('x'));
  // The caret stands behind the comma, so the letter becomes a capital; in the case above it
  // stands behind an "a" and the letter stays small.
  EXPECT_EQ(PublishTypedChar(QStringLiteral("a,b"), 2, QLatin1Char('x'), true), QLatin1Char('X'));
  // A blank after other text is kept; it is dropped only at the start of the field.
  EXPECT_EQ(PublishTypedChar(QStringLiteral("a"), 1, QLatin1Char(' '), true), QLatin1Char(' '));
}

}  // namespace
}  // namespace orv::test

