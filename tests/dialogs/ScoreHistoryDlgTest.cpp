#include "dialogs/ScoreHistoryDlg.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QValueAxis>
#include <QWindow>

#include "support/WindowPointer.h"
#include "tests/dialogs/RecordDialogsFixture.h"

namespace orv::test {
namespace {

std::vector<double> ys(const QLineSeries* S) {
  std::vector<double> v;
  for (const QPointF& p : S->points()) v.push_back(p.y());
  return v;
}
std::vector<double> xs(const QLineSeries* S) {
  std::vector<double> v;
  for (const QPointF& p : S->points()) v.push_back(p.x());
  return v;
}

TEST(PolyFit, FitsAndRefusesWhatItCannotFit) {
  const std::vector<long double> x{1, 2, 3}, y{1, 5, 2};
  const std::vector<long double> c = PolyFit(x, y, 3, 3);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_NEAR(double(c[0]), -10, 1e-9);
  EXPECT_NEAR(double(c[1]), 14.5, 1e-9);
  EXPECT_NEAR(double(c[2]), -3.5, 1e-9);

  const struct {
    int Terms, Points;
    const char* Text;
  } errors[] = {{0, 3, "PolyFit called with less than one term"}, {3, 1, "PolyFit called with less than two points"}};
  for (const auto& e : errors) {
    try {
      PolyFit(x, y, e.Terms, e.Points);
      ADD_FAILURE() << e.Text;
    } catch (const EMathError& error) {
      EXPECT_STREQ(error.what(), e.Text);
    }
  }
  // A singular system is a math error, never a crash.
  EXPECT_THROW(GaussJordan({{1, 2}, {2, 4}}, {1, 2}), EMathError);
  EXPECT_THROW(GaussJordan({{0, 0}, {0, 0}}, {0, 0}), EMathError);
}

TEST(PolyFit, GaussJordanPivotsOnTheLargestElement) {
  // A zero on the diagonal needs the exchange of rows to be solved at all.
  const std::vector<long double> c = GaussJordan({{0, 2, 1}, {1, 0, 0}, {3, 0, 1}}, {7, 1, 5});
  EXPECT_NEAR(double(c[0]), 1, 1e-12);
  EXPECT_NEAR(double(c[1]), 2.5, 1e-12);
  EXPECT_NEAR(double(c[2]), 2, 1e-12);
}

TEST(PolyFit, AveragesTruncateTowardZero) {
  const struct {
    std::vector<int> Scores;
    int Average;
  } cases[] = {{{1, 2}, 1}, {{-3, 0}, -1}, {{}, 0}, {{7}, 7}, {{-1, -2}, -1}};
  for (const auto& c : cases) EXPECT_EQ(AverageScore(c.Scores), c.Average);
}

class ScoreHistoryTest : public RecordDialogsTest {
 protected:
  void SetUp() override {
    RecordDialogsTest::SetUp();
    AddPlayers({QStringLiteral("Ann"), QStringLiteral("Bob")});
    recs->S.HistoryFiltering = 0;
    numbers.Game = 7;
  }
};

TEST_F(ScoreHistoryTest, ThreeGamesGiveScoresAverageAndTrend) {
  Log(QStringLiteral("Ann"), 7, 1);
  Log(QStringLiteral("ann"), 7, 99);  // another player, by letter case
  Log(QStringLiteral("Ann"), 8, 50);  // another game
  Log(QStringLiteral("Ann"), 7, 5);
  Log(QStringLiteral("Ann"), 7, 2);
  TdgGraph g(Context());
  EXPECT_EQ(g.windowTitle(), QStringLiteral("Score History"));
  EXPECT_EQ(xs(g.Series1), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(ys(g.Series1), (std::vector<double>{1, 5, 2}));
  EXPECT_EQ(g.Series2->points(), (QList<QPointF>{{1, 2}, {3, 2}}));
  const std::vector<double> trend = ys(g.Series3);
  ASSERT_EQ(trend.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(trend[i], ys(g.Series1)[i], 1e-9);
  EXPECT_EQ(g.Series1->name(), QStringLiteral("Score Values"));
  EXPECT_EQ(g.Series2->name(), QStringLiteral("Average Score"));
  EXPECT_EQ(g.Series3->name(), QStringLiteral("Trend Curve    "));
  // More than two points: the left axis spans the values less 5 and plus 10.
  EXPECT_DOUBLE_EQ(g.AxisY->min(), 1 - 5);
  EXPECT_DOUBLE_EQ(g.AxisY->max(), 5 + 10);
  // Only the first average point carries a mark.
  EXPECT_EQ(g.Series2->pointConfiguration(1).value(QXYSeries::PointConfiguration::LabelVisibility).toBool(), false);
}

// The chart drawn whole, and what the screen shows of it after the repaints that
// followed the last change (a mark drawn outside a line's own area needs more than
// that line's repaint).
QImage drawn(TdgGraph& G) {
  QTest::qWait(20);
  return G.ChartView->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
QImage onScreen(TdgGraph& G) {
  QTest::qWait(20);
  const QImage window = G.screen()->grabWindow(G.winId()).toImage();
  return window.copy(QRect(G.ChartView->mapTo(&G, QPoint(0, 0)), G.ChartView->size()))
      .convertToFormat(QImage::Format_RGB32);
}

TEST_F(ScoreHistoryTest, TheValueMarkBoxesPutTheirValuesOnAndOffTheChart) {
  Log(QStringLiteral("Ann"), 7, 1);
  Log(QStringLiteral("Ann"), 7, 50);
  Log(QStringLiteral("Ann"), 7, 20);
  recs->S.ScoreValues = false;
  recs->S.HistoryAverage = true;
  TdgGraph g(Context());
  g.resize(760, 520);
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  const QImage withAverage = drawn(g);
  EXPECT_EQ(onScreen(g), withAverage);
  g.CheckBox2->click();
  ASSERT_FALSE(g.CheckBox2->isChecked());
  const QImage unticked = drawn(g);
  EXPECT_EQ(onScreen(g), unticked);
  g.CheckBox2->click();
  EXPECT_EQ(drawn(g), withAverage);
  EXPECT_EQ(onScreen(g), withAverage);
  g.CheckBox1->click();  // the score values come and go the same way
  EXPECT_NE(drawn(g), withAverage);
  EXPECT_EQ(onScreen(g), drawn(g));
  g.CheckBox1->click();
  EXPECT_EQ(drawn(g), withAverage);
  EXPECT_EQ(onScreen(g), withAverage);
  // A rebuilt chart keeps an unticked box's values off.
  g.CheckBox2->click();
  g.rbAll->click();
  EXPECT_EQ(drawn(g), unticked);
  EXPECT_EQ(onScreen(g), unticked);

  // The same chart with an average line that never had a value mark.
  g.Series2->clearPointsConfiguration();
  g.Series2->setPointLabelsVisible(false);
  const QImage without = drawn(g);
  EXPECT_NE(withAverage, without) << "a ticked box shows the average's value";
  EXPECT_EQ(unticked, without) << "an unticked box leaves no value drawn";
}

TEST_F(ScoreHistoryTest, FewAndEqualScoresAndManyGamesDrawWithoutAnError) {
  Log(QStringLiteral("Ann"), 7, 10);
  {
    TdgGraph g(Context());
    EXPECT_EQ(g.Series1->count(), 1);
    EXPECT_EQ(g.Series2->points(), (QList<QPointF>{{1, 10}, {1, 10}}));
    EXPECT_EQ(g.Series3->count(), 0);
  }
  Log(QStringLiteral("Ann"), 7, 30);
  {
    TdgGraph g(Context());  // two points: a curve through both, or none
    EXPECT_EQ(g.Series1->count(), 2);
    EXPECT_EQ(g.Series2->points(), (QList<QPointF>{{1, 20}, {2, 20}}));
    if (g.Series3->count() == 2) {
      EXPECT_NEAR(g.Series3->at(0).y(), 10, 1e-6);
      EXPECT_NEAR(g.Series3->at(1).y(), 30, 1e-6);
    }
  }
  QFile::remove(recs->Paths.Log.LogFileName);
  for (int i = 0; i < 4; ++i) Log(QStringLiteral("Ann"), 7, 12);
  {
    TdgGraph g(Context());
    EXPECT_EQ(ys(g.Series3), ys(g.Series1));
  }
  QFile::remove(recs->Paths.Log.LogFileName);
  QFile log(recs->Paths.Log.LogFileName);
  ASSERT_TRUE(log.open(QIODevice::WriteOnly));
  LogRecord r;
  r.PlayerName = QStringLiteral("Ann");
  r.GameNumber = 7;
  for (int i = 0; i < 20000; ++i) {
    r.Score = (i * 37) % 200 - 50;
    log.write(EncodeLogRecord(r));
  }
  log.close();
  TdgGraph g(Context());
  EXPECT_EQ(g.Series1->count(), 20000);
  EXPECT_EQ(g.Series3->count(), 20000);
}

TEST_F(ScoreHistoryTest, LastGamesKeepsTheNewest) {
  for (int i = 1; i <= 100; ++i) Log(QStringLiteral("Ann"), 7, i);
  recs->S.HistoryFiltering = 5;
  recs->S.LastGamesAmount = 30;
  TdgGraph g(Context());
  EXPECT_EQ(g.GameLimit(), 30);
  ASSERT_EQ(g.Series1->count(), 30);
  EXPECT_EQ(g.Series1->at(0), QPointF(1, 71));
  EXPECT_EQ(g.Series1->at(29), QPointF(30, 100));

  g.edResCount->setText(QStringLiteral("0"));
  EXPECT_EQ(g.Series1->count(), 0);
  EXPECT_EQ(g.Series2->count(), 0);
  g.edResCount->setText(QString());  // empty: every game
  EXPECT_EQ(g.GameLimit(), 20000);
  EXPECT_EQ(g.Series1->count(), 100);
  // Only digits are typed into the count.
  QTest::keyClicks(g.edResCount, QStringLiteral("4x-5"));
  EXPECT_EQ(g.edResCount->text(), QStringLiteral("45"));
  EXPECT_EQ(g.Series1->count(), 45);
  g.edResCount->setText(QStringLiteral("10"));
  g.rbAll->click();
  EXPECT_EQ(g.Series1->count(), 100);
  EXPECT_FALSE(g.edResCount->isEnabled());
}

TEST_F(ScoreHistoryTest, PeriodsCountTheDayTheGameEnded) {
  Log(QStringLiteral("Ann"), 7, 1, 1, 3, Day - 10 * Minute, 20 * Minute);  // over midnight
  Log(QStringLiteral("Ann"), 7, 2, 1, 3, Day - 7, 0);                      // 7 days ago
  Log(QStringLiteral("Ann"), 7, 3, 1, 3, Day - 8, 0);                      // 8 days ago
  Log(QStringLiteral("Ann"), 7, 4, 1, 4, Now - 0.1);                       // this session
  const struct {
    int Filter;
    std::vector<double> Scores;
  } cases[] = {{0, {1, 2, 3, 4}}, {1, {1, 2, 3, 4}}, {2, {1, 2, 4}}, {3, {1, 4}}, {4, {4}}};
  for (const auto& c : cases) {
    recs->S.HistoryFiltering = c.Filter;
    TdgGraph g(Context());
    EXPECT_EQ(ys(g.Series1), c.Scores) << "filter " << c.Filter;
  }
}

TEST_F(ScoreHistoryTest, HoverShowsTheGameAndClosingWritesTheSettings) {
  Log(QStringLiteral("Ann"), 7, 15, 31337, 4, Now - 0.1, 65.0 / 86400, true, 88);
  Log(QStringLiteral("Ann"), 7, 20);
  recs->S.View3D = false;
  TdgGraph g(Context());
  EXPECT_EQ(g.Series1->pen().width(), 4);
  EXPECT_EQ(g.Series3->pen().width(), 3);
  g.Chart1MouseMove(QPointF(1.2, 15), true);
  const QString info = g.lbGameInfo->text();
  EXPECT_TRUE(info.startsWith(QStringLiteral("Status: Won   Shuffle: 31337   Score: 15   Started: "))) << info.toStdString();
  EXPECT_TRUE(info.endsWith(QStringLiteral("   Time: 00:01:05   Moves: 88"))) << info.toStdString();
  EXPECT_FALSE(g.Series1->lightMarker().isNull());
  g.Chart1MouseMove(QPointF(1.2, 15), false);
  EXPECT_TRUE(g.lbGameInfo->text().isEmpty());
  EXPECT_TRUE(g.Series1->lightMarker().isNull());

  g.cbView3d->click();
  EXPECT_EQ(g.Series1->pen().width(), 1);
  g.cbTrendCurve->click();
  EXPECT_FALSE(g.Series3->isVisible());
  g.CheckBox1->click();
  g.rbToday->click();
  g.done(1);
  EXPECT_TRUE(recs->S.View3D);
  EXPECT_FALSE(recs->S.TrendCurve);
  EXPECT_TRUE(recs->S.ScoreValues);
  EXPECT_EQ(recs->S.HistoryFiltering, 3);
  EXPECT_EQ(recs->S.LastGamesAmount, 30);
}

// Where a score lies in the chart view, and the pointer moved there.
QPoint viewPointOf(const TdgGraph& G, int Index) {
  const QPointF at = G.Chart1->mapToPosition(G.Series1->at(Index), G.Series1);
  return G.ChartView->mapFromScene(G.Chart1->mapToScene(at));
}
void pointAt(TdgGraph& G, QPoint Where) {
  QWidget* view = G.ChartView->viewport();
  QMouseEvent move(QEvent::MouseMove, Where, view->mapToGlobal(Where), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view, &move);
  QCoreApplication::processEvents();  // a layout the new text asks for is done now
}

TEST_F(ScoreHistoryTest, PointingAtAScoreShowsItsGameWhereverTheOtherLinesLie) {
  // Scores clear of the other lines; two games and three (the trend runs through every
  // score); equal scores (trend and average lie on them).
  const std::vector<std::vector<int>> cases = {{1, 9, 2, 8}, {10, 30}, {-100, -98}, {1, 5, 2}, {12, 12, 12}};
  for (const std::vector<int>& scores : cases) {
    SCOPED_TRACE(::testing::PrintToString(scores));
    QFile::remove(recs->Paths.Log.LogFileName);
    for (int s : scores) Log(QStringLiteral("Ann"), 7, s);
    recs->S.TrendCurve = true;
    recs->S.HistoryAverage = true;
    TdgGraph g(Context());
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const QSize size = g.size();
    for (int i = 0; i < int(scores.size()); ++i) {
      const QPoint at = viewPointOf(g, i);
      pointAt(g, at + QPoint(2, -1));
      EXPECT_TRUE(g.lbGameInfo->text().contains(QStringLiteral("   Score: %1   ").arg(scores[std::size_t(i)])))
          << "game " << i + 1 << ": \"" << g.lbGameInfo->text().toStdString() << '"';
      EXPECT_EQ(g.size(), size) << "the details widened the dialog";
      EXPECT_EQ(viewPointOf(g, i), at) << "the score moved away from the pointer";
    }
    // Away from every score (above the chart's plot area) the details go.
    pointAt(g, g.ChartView->mapFromScene(g.Chart1->mapToScene(g.Chart1->plotArea().topLeft())) - QPoint(0, 12));
    EXPECT_TRUE(g.lbGameInfo->text().isEmpty());
  }
}

// The hand over a score and the arrow elsewhere, as the dialog's window shows them to a
// pointer the window system moves; the chart drawn again under a resting pointer (the
// count of games typed meanwhile) leaves no hand behind it once the pointer moves off
// every score.
TEST_F(ScoreHistoryTest, TheHandShowsOnlyOverAScoreWhateverRebuiltTheChart) {
  for (int i = 1; i <= 40; ++i) Log(QStringLiteral("Ann"), 7, i % 2 ? i : -i);
  recs->S.HistoryFiltering = 5;
  recs->S.LastGamesAmount = 30;
  TdgGraph g(Context());
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  // Inside the plot area, at its top, above every score (the legend over the chart shows
  // its own arrow, which would hide a hand left behind).
  const auto offEveryScore = [&] {
    const QRectF area = g.Chart1->plotArea();
    return g.ChartView->mapFromScene(g.Chart1->mapToScene(QPointF(area.center().x(), area.top() + 2)));
  };
  QWindow* window = g.windowHandle();
  // The pointer comes into the window as the window system brings it, the enter first.
  const QPoint in = g.ChartView->viewport()->mapTo(&g, offEveryScore());
  QEnterEvent enter(in, in, window->mapToGlobal(in));
  QCoreApplication::sendEvent(window, &enter);
  const auto move = [&](QPoint InView) {
    const QPoint at = g.ChartView->viewport()->mapTo(&g, InView);
    orv::test::WindowPointer(window).move(at);
  };
  const auto shown = [&] { return window->cursor().shape(); };
  const struct {
    const char* typed;
    int key;
    int games;
  } cases[] = {
      {"nothing typed", 0, 30},
      {"a digit taken off the count", Qt::Key_Backspace, 3},
      {"a digit added", Qt::Key_5, 35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    move(viewPointOf(g, g.Series1->count() - 1) + QPoint(2, -1));
    ASSERT_FALSE(g.lbGameInfo->text().isEmpty()) << "the pointer is on the newest score";
    EXPECT_EQ(shown(), Qt::PointingHandCursor) << "over a score";
    if (c.key) QTest::keyClick(g.edResCount, Qt::Key(c.key));
    ASSERT_EQ(g.Series1->count(), c.games);
    move(offEveryScore());
    EXPECT_TRUE(g.lbGameInfo->text().isEmpty());
    EXPECT_EQ(shown(), Qt::ArrowCursor) << "off every score";
  }
}

// The texts the left axis shows, bottom up.
QStringList leftLabels(const QValueAxis* Axis) {
  QStringList labels;
  const double lo = Axis->min(), hi = Axis->max();
  if (Axis->tickType() == QValueAxis::TicksDynamic) {
    const double step = Axis->tickInterval(), anchor = Axis->tickAnchor();
    for (double v = anchor + std::ceil((lo - anchor) / step) * step; v <= hi + 1e-9; v += step)
      labels << QString::asprintf(Axis->labelFormat().toLatin1().constData(), v);
  } else {
    for (int i = 0; i < Axis->tickCount(); ++i)
      labels << QString::asprintf(Axis->labelFormat().toLatin1().constData(),
                                  lo + i * (hi - lo) / (Axis->tickCount() - 1));
  }
  return labels;
}

TEST_F(ScoreHistoryTest, TheLeftAxisNamesEachValueOnce) {
  const std::vector<std::vector<int>> cases = {{-100, -98}, {-99},      {5, 5}, {0},
                                               {7, 8},      {1, 5, 2}, {-100, -99, -98}, {}};
  for (const std::vector<int>& scores : cases) {
    SCOPED_TRACE(::testing::PrintToString(scores));
    QFile::remove(recs->Paths.Log.LogFileName);
    for (int s : scores) Log(QStringLiteral("Ann"), 7, s);
    TdgGraph g(Context());
    const QStringList labels = leftLabels(g.AxisY);
    EXPECT_GE(labels.size(), 2) << labels.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size())
        << labels.join(QLatin1Char(' ')).toStdString();
    for (int s : scores) {  // inside the chart, not on its edge
      EXPECT_LT(g.AxisY->min(), s);
      EXPECT_GT(g.AxisY->max(), s);
    }
  }
}

}  // namespace
}  // namespace orv::test
