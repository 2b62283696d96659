#include "dialogs/ScoreHistoryDlg.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include "dialogs/DialogCommon.h"
#include "dialogs/RecordTextField.h"
#include "session/SessionRecords.h"
#include "session/records/RecordFiles.h"

namespace orv {

namespace {

const QColor kScoreColour(0, 128, 0);     // dark green
const QColor kAverageColour(0, 0, 160);
const QColor kTrendColour(128, 0, 0);     // maroon
constexpr int kDepthPixels = 6;            // how deep the lines are drawn in 3-D

// The period radio buttons in the order of "HistoryFiltering".
enum HistoryFilter { HistAll, Hist30Days, Hist7Days, HistToday, HistSession, HistLastGames };

// A step of 1, 2 or 5 times a power of ten that cuts Span into at most MaxTicks parts.
double niceStep(double Span, int MaxTicks) {
  if (!(Span > 0)) return 1;
  const double raw = Span / MaxTicks;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

// The details of one game, as the line under the chart shows them.
QString GameInfoText(const LogRecord& Rec) {
  const QDateTime start = DaysToDateTime(Rec.StartTime);
  const QLocale l;
  const QString started = start.isValid() ? l.toString(start.date(), QLocale::ShortFormat) + QStringLiteral("   ") +
                                                l.toString(start.time(), QLocale::ShortFormat)
                                          : QString();
  const QString gap = QStringLiteral("   ");
  return QStringLiteral("Status: ") + (Rec.Result != 0 ? QStringLiteral("Won") : QStringLiteral("Lost")) + gap +
         QStringLiteral("Shuffle: ") + QString::number(Rec.DealNumber) + gap + QStringLiteral("Score: ") +
         QString::number(Rec.Score) + gap + QStringLiteral("Started: ") + started + gap + QStringLiteral("Time: ") +
         FormatElapsed(Rec.ElapsedTime) + gap + QStringLiteral("Moves: ") + QString::number(Rec.Moves);
}

// The width the details of a game take at most, in practice: the line under the chart
// is this wide from the start, so the first details shown do not widen the dialog and
// move the chart away from the pointer.
int GameInfoWidth(const QFontMetrics& Metrics) {
  LogRecord widest;
  widest.DealNumber = 4294967295u;
  widest.Score = -99999;
  widest.Moves = 99999;
  widest.StartTime = DateTimeToDays(QDateTime(QDate(2000, 12, 28), QTime(23, 59)));
  widest.ElapsedTime = (23 * 3600 + 59 * 60 + 59) / 86400.0;
  return Metrics.horizontalAdvance(GameInfoText(widest)) + 8;
}

// How close, in pixels, the pointer must come to a score to be over it: its pointer
// (three pixels each side) and a little more.
constexpr double kHoverPixels = 5;

QImage squarePointer(const QColor& Colour) {
  QImage img(7, 7, QImage::Format_ARGB32);
  img.fill(Colour);
  return img;
}

}  // namespace

// --- the trend ---

void GaussJordan2(TMatrix& A, std::vector<long double>& B, std::vector<int>& Rows, std::vector<int>& Columns) {
  const int n = int(A.size());
  std::vector<int> used(std::size_t(n), 0);
  Rows.assign(std::size_t(n), 0);
  Columns.assign(std::size_t(n), 0);
  const auto singular = [] { throw EMathError("Error in GaussJordan2: matrix is singular"); };
  for (int step = 0; step < n; ++step) {
    // The largest element among the rows and columns not pivoted yet; the first found
    // on equal values.
    long double big = 0;
    int row = -1, col = -1;
    for (int j = 0; j < n; ++j) {
      if (used[std::size_t(j)] == 1) continue;
      for (int k = 0; k < n; ++k) {
        if (used[std::size_t(k)] != 0) continue;
        const long double v = std::fabs(A[std::size_t(j)][std::size_t(k)]);
        if (v > big) {
          big = v;
          row = j;
          col = k;
        }
      }
    }
    if (row < 0) singular();
    ++used[std::size_t(col)];
    if (row != col) {
      std::swap(A[std::size_t(row)], A[std::size_t(col)]);
      std::swap(B[std::size_t(row)], B[std::size_t(col)]);
    }
    Rows[std::size_t(step)] = row;
    Columns[std::size_t(step)] = col;
    std::vector<long double>& pivotRow = A[std::size_t(col)];
    const long double inverse = 1.0L / pivotRow[std::size_t(col)];
    if (!std::isfinite(inverse)) singular();
    pivotRow[std::size_t(col)] = 1.0L;
    for (long double& v : pivotRow) v *= inverse;
    B[std::size_t(col)] *= inverse;
    for (int r = 0; r < n; ++r) {
      if (r == col) continue;
      std::vector<long double>& other = A[std::size_t(r)];
      const long double factor = other[std::size_t(col)];
      other[std::size_t(col)] = 0;
      for (int k = 0; k < n; ++k) other[std::size_t(k)] -= pivotRow[std::size_t(k)] * factor;
      B[std::size_t(r)] -= B[std::size_t(col)] * factor;
    }
  }
}

std::vector<long double> GaussJordan(TMatrix A, std::vector<long double> B) {
  std::vector<int> rows, cols;
  GaussJordan2(A, B, rows, cols);
  const int n = int(A.size());
  // Every column must have been a pivot once.
  std::vector<int> pivoted(std::size_t(n), 0);
  for (int c : cols) ++pivoted[std::size_t(c)];
  for (int p : pivoted)
    if (p != 1) throw EMathError("Error in GaussJordan: matrix is singular");
  for (int step = n - 1; step >= 0; --step)
    if (rows[std::size_t(step)] != cols[std::size_t(step)])
      for (auto& line : A) std::swap(line[std::size_t(rows[std::size_t(step)])], line[std::size_t(cols[std::size_t(step)])]);
  for (long double c : B)
    if (!std::isfinite(c)) throw EMathError("Error in GaussJordan: matrix is singular");
  return B;
}

std::vector<long double> PolyFit(std::span<const long double> X, std::span<const long double> Y, int Terms, int Points) {
  if (Terms < 1) throw EMathError("PolyFit called with less than one term");
  if (Points < 2) throw EMathError("PolyFit called with less than two points");
  const std::size_t terms = std::size_t(Terms);
  const std::size_t points = std::min<std::size_t>(std::size_t(Points), std::min(X.size(), Y.size()));
  TMatrix A(terms, std::vector<long double>(terms, 0.0L));
  std::vector<long double> b(terms, 0.0L);
  std::vector<long double> row(terms);
  for (std::size_t k = 0; k < points; ++k) {
    row[0] = 1.0L;
    for (std::size_t j = 1; j < terms; ++j) row[j] = row[j - 1] * X[k];
    for (std::size_t i = 0; i < terms; ++i) {
      for (std::size_t j = i; j < terms; ++j) A[i][j] += row[i] * row[j];
      b[i] += Y[k] * row[i];
    }
  }
  for (std::size_t i = 0; i < terms; ++i)
    for (std::size_t j = 0; j < i; ++j) A[i][j] = A[j][i];
  return GaussJordan(std::move(A), std::move(b));
}

int AverageScore(std::span<const int> Scores) {
  if (Scores.empty()) return 0;
  const long long sum = std::accumulate(Scores.begin(), Scores.end(), 0LL);
  return int(sum / (long long)Scores.size());
}

// --- the up-down control ---

TUpDown::TUpDown(QLineEdit* Associate, int Min, int Max, int Increment, QWidget* Parent)
    : QWidget(Parent), Edit(Associate), Lo(Min), Hi(Max), Inc(Increment) {
  auto* up = new QToolButton(this);
  up->setArrowType(Qt::UpArrow);
  auto* down = new QToolButton(this);
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {up, down}) {
    b->setAutoRepeat(true);
    b->setFixedSize(16, 11);
  }
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(up);
  l->addWidget(down);
  connect(up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

int TUpDown::Position() const {
  bool ok = false;
  const int typed = Edit->text().toInt(&ok);
  return ok ? std::clamp(typed, Lo, Hi) : Pos;
}

void TUpDown::SetPosition(int Value) {
  Pos = std::clamp(Value, Lo, Hi);
  Edit->setText(QString::number(Pos));
}

void TUpDown::Step(int Steps) { SetPosition(Position() + Steps * Inc); }

// --- the dialog ---

TdgGraph::TdgGraph(TRecordDialogContext Context, QWidget* Parent) : QDialog(Parent), Ctx(std::move(Context)) {
  setWindowTitle(QStringLiteral("Score History"));
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  TSessionRecords& r = *Ctx.Records;

  auto* playerLabel = new QLabel(QStringLiteral("Player"), this);
  Player_CB = new QComboBox(this);
  KeepRecordComboNarrow(*Player_CB);
  playerLabel->setBuddy(Player_CB);
  auto* gameLabel = new QLabel(QStringLiteral("Game"), this);
  Game_CB = new QComboBox(this);
  KeepRecordComboNarrow(*Game_CB);
  Game_CB->setMaxVisibleItems(25);
  gameLabel->setBuddy(Game_CB);

  EnhGroupBox1 = new TEnhGroupBox(this);
  EnhGroupBox1->SetCaption(QStringLiteral("Filter log records"));
  rbAll = ThemedRadioButton(QStringLiteral("All"), EnhGroupBox1);
  rb30days = ThemedRadioButton(QStringLiteral("Last 30 days"), EnhGroupBox1);
  rb7Days = ThemedRadioButton(QStringLiteral("Last 7 days"), EnhGroupBox1);
  rbToday = ThemedRadioButton(QStringLiteral("Today"), EnhGroupBox1);
  rbSession = ThemedRadioButton(QStringLiteral("Current session"), EnhGroupBox1);
  rbGames = ThemedRadioButton(QStringLiteral("Last"), EnhGroupBox1);
  edResCount = new QLineEdit(QStringLiteral("30"), EnhGroupBox1);
  MakeNumberField(edResCount, 0);
  edResCount->setFixedWidth(edResCount->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10);
  UpDown1 = new TUpDown(edResCount, 0, 5000, 10, EnhGroupBox1);
  lbGames = new QLabel(QStringLiteral("games"), EnhGroupBox1);
  auto* lastRow = new QHBoxLayout;
  lastRow->setSpacing(2);
  lastRow->addWidget(rbGames);
  lastRow->addWidget(edResCount);
  lastRow->addWidget(UpDown1);
  lastRow->addSpacing(4);
  lastRow->addWidget(lbGames);
  lastRow->addStretch(1);
  auto* groupLayout = new QVBoxLayout(EnhGroupBox1);
  groupLayout->setContentsMargins(8, 18, 8, 6);
  for (TEnhRadioButton* rb : {rbAll, rb30days, rb7Days, rbToday, rbSession}) groupLayout->addWidget(rb);
  groupLayout->addLayout(lastRow);

  CheckBox1 = ThemedCheckBox(QStringLiteral("&Show score values"), this);
  CheckBox2 = ThemedCheckBox(QStringLiteral("Show &average score value"), this);
  cbTrendCurve = ThemedCheckBox(QStringLiteral("Show &Trend Curve"), this);
  cbView3d = ThemedCheckBox(QStringLiteral("3D"), this);
  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setDefault(true);

  // The chart: three lines over the game sequence, the legend on top.
  Chart1 = new QChart;
  Chart1->legend()->setAlignment(Qt::AlignTop);
  Chart1->setBackgroundRoundness(0);
  Chart1->setBackgroundBrush(palette().color(QPalette::Window));
  Chart1->setMargins(QMargins(4, 4, 4, 4));
  AxisX = new QValueAxis;
  AxisX->setLabelFormat(QStringLiteral("%.0f"));
  AxisY = new QValueAxis;
  AxisY->setLabelFormat(QStringLiteral("%.0f"));
  Chart1->addAxis(AxisX, Qt::AlignBottom);
  Chart1->addAxis(AxisY, Qt::AlignLeft);
  Series1 = new QLineSeries;
  Series2 = new QLineSeries;
  Series3 = new QLineSeries;
  const QColor colours[3] = {kScoreColour, kAverageColour, kTrendColour};
  QLineSeries* lines[3] = {Series1, Series2, Series3};
  // The back copies go in first, so the lines are drawn over them.
  for (int i = 0; i < 3; ++i) {
    Depth[i] = new QLineSeries;
    QColor back = colours[i].lighter(140);
    back.setAlpha(150);
    Depth[i]->setPen(QPen(back, kDepthPixels, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    Chart1->addSeries(Depth[i]);
  }
  for (int i = 0; i < 3; ++i) {
    lines[i]->setPen(QPen(colours[i], 1));
    lines[i]->setPointLabelsFormat(QStringLiteral("@yPoint"));
    lines[i]->setPointLabelsClipping(false);
    Chart1->addSeries(lines[i]);
  }
  for (QLineSeries* s : {Depth[0], Depth[1], Depth[2], Series1, Series2, Series3}) {
    s->attachAxis(AxisX);
    s->attachAxis(AxisY);
  }
  for (QLineSeries* s : Depth)
    for (QLegendMarker* m : Chart1->legend()->markers(s)) m->setVisible(false);
  // Square pointers, three pixels each side of the point.
  Series1->setMarkerSize(7);
  Series1->setName(QStringLiteral("Score Values"));
  Series2->setName(QStringLiteral("Average Score"));
  Series3->setName(QStringLiteral("Trend Curve    "));
  ChartView = new QChartView(Chart1, this);
  ChartView->setRenderHint(QPainter::Antialiasing);
  // Value marks reach beyond their line's own area (the first average mark lies over
  // the left axis): a change repaints the whole chart, so no mark is left half drawn
  // or behind.
  ChartView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  ChartView->setMinimumSize(520, 340);
  lbGameInfo = new QLabel(this);
  lbGameInfo->setAlignment(Qt::AlignCenter);
  lbGameInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

  // The chart keeps its points on one page, so the page buttons never show.
  auto* pages = new QHBoxLayout;
  // Their glyphs: an arrow, with a bar at the end for the first and last page.
  const std::pair<TEnhGraphicButton**, std::pair<int, int>> pageButtons[] = {
      {&sbFirstPage, {0, 1}}, {&sbPrevPage, {0, 0}}, {&sbNextPage, {2, 0}}, {&sbLastPage, {2, 2}}};
  for (const auto& [b, look] : pageButtons) {
    *b = new TEnhGraphicButton(this);
    QImage glyph(12, 10, QImage::Format_RGB32);
    glyph.fill(Qt::magenta);
    {
      QPainter p(&glyph);
      DrawArrow(p, look.first, TRect{2, 0, 10, 10}, Qt::black, true);
      if (look.second) p.fillRect(look.second == 1 ? QRect(1, 1, 1, 8) : QRect(10, 1, 1, 8), Qt::black);
    }
    (*b)->SetGlyph(glyph, QColor(Qt::magenta));
    (*b)->setVisible(false);
    pages->addWidget(*b);
  }

  auto* top = new QHBoxLayout;
  top->addWidget(playerLabel);
  top->addWidget(Player_CB, 1);
  top->addSpacing(12);
  top->addWidget(gameLabel);
  top->addWidget(Game_CB, 2);
  // Lists kept narrow leave the rest of the row empty, not between a label and its list.
  top->addStretch(1);
  auto* left = new QVBoxLayout;
  left->addLayout(top);
  left->addWidget(ChartView, 1);
  left->addWidget(lbGameInfo);
  left->addLayout(pages);
  auto* right = new QVBoxLayout;
  right->addWidget(EnhGroupBox1);
  right->addSpacing(6);
  for (TEnhCheckBox* c : {CheckBox1, CheckBox2, cbTrendCurve, cbView3d}) right->addWidget(c);
  right->addStretch(1);
  right->addWidget(Button1);
  auto* all = new QHBoxLayout(this);
  all->addLayout(left, 1);
  all->addLayout(right);

  // The stored choices.
  TEnhRadioButton* filters[] = {rbAll, rb30days, rb7Days, rbToday, rbSession, rbGames};
  const int stored = r.S.HistoryFiltering;
  if (stored >= 0 && stored < 6) filters[stored]->setChecked(true);
  cbView3d->setChecked(r.S.View3D);
  cbTrendCurve->setChecked(r.S.TrendCurve);
  CheckBox2->setChecked(r.S.HistoryAverage);
  CheckBox1->setChecked(r.S.ScoreValues);
  UpDown1->SetPosition(r.S.LastGamesAmount);
  Limit = UpDown1->Position();
  Player_CB->addItems(r.Players.Names());
  Player_CB->setCurrentIndex(r.Players.Active_Player);
  Player = Player_CB->currentText();
  FillGameCombo(*Game_CB, &r.CustomGames, Ctx.Numbers ? Ctx.Numbers->GameNumber() : -1);
  // On a small screen the details of a game take two lines rather than widen the
  // dialog past the screen.
  const int infoWidth = GameInfoWidth(lbGameInfo->fontMetrics());
  FitWidthToScreen(*this, infoWidth, infoWidth / 2, [this, infoWidth](int Width) {
    const int lines = Width < infoWidth ? 2 : 1;
    lbGameInfo->setMinimumWidth(Width);
    lbGameInfo->setWordWrap(lines > 1);
    lbGameInfo->setFixedHeight(lines * lbGameInfo->fontMetrics().height() + 4);
  });

  connect(Player_CB, &QComboBox::currentIndexChanged, this, [this] { Player_CBChange(); });
  connect(Game_CB, &QComboBox::currentIndexChanged, this, [this] { Game_CBChange(); });
  for (TEnhRadioButton* rb : {rbAll, rb30days, rb7Days, rbToday, rbSession})
    connect(rb, &QRadioButton::clicked, this, [this] { Game_CBChange(); });
  connect(rbGames, &QRadioButton::clicked, this, [this] { cbShowResClick(); });
  connect(edResCount, &QLineEdit::textChanged, this, [this] { edResCountChange(); });
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  connect(cbTrendCurve, &QCheckBox::clicked, this, [this] { cbTrendCurveClick(); });
  connect(cbView3d, &QCheckBox::clicked, this, [this] { cbView3dClick(); });
  // The pointer is followed on the view itself: a line drawn over the scores (the
  // trend through two games, the average of equal scores) would take the series' own
  // hover events.
  ChartView->viewport()->setMouseTracking(true);
  ChartView->viewport()->installEventFilter(this);
  connect(Chart1, &QChart::plotAreaChanged, this, [this] { updateDepth(); });
  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });

  Building = false;
  CheckBox1Click();
  CheckBox2Click();
  cbTrendCurveClick();
  cbView3dClick();
  cbShowResClick();  // rebuilds
}

TdgGraph::~TdgGraph() = default;

int TdgGraph::ChosenGame() const {
  const QVariant v = Game_CB->currentData();
  return v.isValid() ? v.toInt() : -1;
}

int TdgGraph::CheckedFilter() const {
  const TEnhRadioButton* filters[] = {rbAll, rb30days, rb7Days, rbToday, rbSession, rbGames};
  for (int i = 0; i < 6; ++i)
    if (filters[i]->isChecked()) return i;
  return -1;
}

void TdgGraph::ReadRecords() {
  Recs.clear();
  const TSessionRecords& r = *Ctx.Records;
  const std::optional<std::vector<LogRecord>> all = ReadLogRecords(r.Paths.Log);
  if (!all) return;
  LogPeriod period = LogPeriod::All;
  switch (CheckedFilter()) {
    case Hist30Days: period = LogPeriod::Last30Days; break;
    case Hist7Days: period = LogPeriod::Last7Days; break;
    case HistToday: period = LogPeriod::Today; break;
    case HistSession: period = LogPeriod::CurrentSession; break;
    default: break;
  }
  const int game = ChosenGame();
  const double now = Ctx.NowDays();
  for (const LogRecord& rec : *all)
    if (rec.GameNumber == game && rec.PlayerName == Player && InLogPeriod(rec, period, now, r.S.RunCounter))
      Recs.push_back(rec);
}

void TdgGraph::RebuildChart() {
  if (Building) return;
  THourglass wait;
  Rebuilding = true;
  Series1->clear();
  Series2->clear();
  Series3->clear();
  Series1->setLightMarker(QImage());
  lbGameInfo->clear();
  // The score under the pointer goes with its hand: a move off every score would find
  // nothing hovered to unset it from.
  Hovered = -1;
  ChartView->unsetCursor();
  ReadRecords();
  const std::size_t keep = std::size_t(std::max(Limit, 0));
  if (Recs.size() > keep) Recs.erase(Recs.begin(), Recs.end() - std::ptrdiff_t(keep));

  const int n = int(Recs.size());
  std::vector<int> scores;
  scores.reserve(std::size_t(n));
  QList<QPointF> points;
  points.reserve(n);
  for (int i = 0; i < n; ++i) {
    scores.push_back(Recs[std::size_t(i)].Score);
    points.append(QPointF(i + 1, Recs[std::size_t(i)].Score));
  }
  Series1->replace(points);
  const int average = AverageScore(scores);

  if (n > 1) {
    const bool allEqual = std::all_of(scores.begin(), scores.end(), [&](int s) { return s == scores.front(); });
    if (allEqual) {
      Series3->replace(points);
    } else {
      std::vector<long double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) {
        x[std::size_t(i)] = i + 1;
        y[std::size_t(i)] = scores[std::size_t(i)];
      }
      try {
        const std::vector<long double> c = PolyFit(x, y, 3, n);
        QList<QPointF> curve;
        curve.reserve(n);
        for (int i = 1; i <= n; ++i) {
          long double value = c[0], power = 1;
          for (std::size_t t = 1; t < c.size(); ++t) {
            power *= i;
            value += c[t] * power;
          }
          curve.append(QPointF(i, double(value)));
        }
        Series3->replace(curve);
      } catch (const EMathError&) {
        // No trend can be computed from these scores: the chart shows none.
      }
    }
  }
  if (n > 0) {
    Series2->replace({QPointF(1, average), QPointF(n, average)});
    // Only the second point's mark is hidden for good; the first follows "Show
    // average score value" (a point's own setting would override the box).
    Series2->clearPointsConfiguration();
    Series2->setPointConfiguration(1, QXYSeries::PointConfiguration::LabelVisibility, false);
  }
  scaleAxes();
  updateDepth();
  Rebuilding = false;
}

void TdgGraph::scaleAxes() {
  const int n = int(Series1->count());
  if (n >= 2)
    AxisX->setRange(1, n);
  else
    AxisX->setRange(0, n == 1 ? 2 : 1);
  AxisX->setTickType(QValueAxis::TicksDynamic);
  AxisX->setTickAnchor(0);
  AxisX->setTickInterval(std::max(1.0, niceStep(AxisX->max() - AxisX->min(), 10)));

  double lo = 0, hi = 0;
  bool any = false;
  for (QLineSeries* s : {Series1, Series2, Series3}) {
    if (!s->isVisible()) continue;
    for (const QPointF& p : s->points()) {
      lo = any ? std::min(lo, p.y()) : p.y();
      hi = any ? std::max(hi, p.y()) : p.y();
      any = true;
    }
  }
  // Scores are whole numbers: labels stand on round whole values, a step of at least
  // 1, so no two of them read alike.
  double step = 1;
  if (n > 2) {
    AxisY->setRange(lo - 5, hi + 10);
    step = std::max(1.0, niceStep(hi + 10 - (lo - 5), 8));
  } else {
    // Few scores: the axis spans them out to whole steps, and a step more each side,
    // so no score lies on the edge of the chart.
    if (!any) lo = 0, hi = 1;
    if (lo == hi) lo -= 1, hi += 1;
    step = std::max(1.0, niceStep(hi - lo, 8));
    AxisY->setRange(std::floor(lo / step) * step - step, std::ceil(hi / step) * step + step);
  }
  AxisY->setTickType(QValueAxis::TicksDynamic);
  AxisY->setTickAnchor(0);
  AxisY->setTickInterval(step);
}

void TdgGraph::updateDepth() {
  const QRectF area = Chart1->plotArea();
  const bool show = cbView3d->isChecked() && area.width() > 0 && area.height() > 0;
  // A band as wide as the depth, lying behind the line towards the upper right: the
  // line is its front edge.
  const double half = kDepthPixels / 2.0;
  const double dx = show ? half * (AxisX->max() - AxisX->min()) / area.width() : 0;
  const double dy = show ? half * (AxisY->max() - AxisY->min()) / area.height() : 0;
  QLineSeries* lines[3] = {Series1, Series2, Series3};
  for (int i = 0; i < 3; ++i) {
    // The copies stay in the chart (hiding a series brings its legend line back);
    // without depth they are empty.
    QList<QPointF> back;
    if (show && lines[i]->isVisible()) {
      back = lines[i]->points();
      for (QPointF& p : back) p += QPointF(dx, dy);
    }
    Depth[i]->replace(back);
  }
}

void TdgGraph::setLimitFromText() {
  bool ok = false;
  const int typed = edResCount->text().toInt(&ok);
  Limit = ok ? typed : AllGamesLimit;
}

void TdgGraph::Player_CBChange() {
  const QStringList names = Ctx.Records->Players.Names();
  const int index = Player_CB->currentIndex();
  if (index >= 0 && index < names.size()) Player = names[index];
  RebuildChart();
}

void TdgGraph::Game_CBChange() {
  const bool last = rbGames->isChecked();
  edResCount->setEnabled(last);
  if (!last) Limit = AllGamesLimit;
  RebuildChart();
}

void TdgGraph::cbShowResClick() {
  const bool last = rbGames->isChecked();
  edResCount->setEnabled(last);
  if (last)
    setLimitFromText();
  else
    Limit = AllGamesLimit;
  RebuildChart();
}

void TdgGraph::edResCountChange() {
  if (!rbGames->isChecked()) return;
  setLimitFromText();
  RebuildChart();
}

void TdgGraph::CheckBox1Click() { Series1->setPointLabelsVisible(CheckBox1->isChecked()); }
void TdgGraph::CheckBox2Click() { Series2->setPointLabelsVisible(CheckBox2->isChecked()); }

void TdgGraph::cbTrendCurveClick() {
  Series3->setVisible(cbTrendCurve->isChecked());
  updateDepth();
}

void TdgGraph::cbView3dClick() {
  const bool depth = cbView3d->isChecked();
  const int widths[3] = {depth ? 1 : 4, depth ? 1 : 3, depth ? 1 : 3};
  QLineSeries* lines[3] = {Series1, Series2, Series3};
  for (int i = 0; i < 3; ++i) {
    QPen pen = lines[i]->pen();
    pen.setWidth(widths[i]);
    lines[i]->setPen(pen);
  }
  updateDepth();
}

void TdgGraph::Chart1MouseMove(const QPointF& Point, bool State) {
  if (Rebuilding) return;
  int index = State ? int(std::lround(Point.x())) - 1 : -1;
  if (Series1->count() <= 1 || index >= int(Recs.size())) index = -1;
  if (index == Hovered) return;
  Hovered = index;
  if (index < 0) {
    Series1->setLightMarker(QImage());
    ChartView->unsetCursor();
    lbGameInfo->clear();
    return;
  }
  Series1->setLightMarker(squarePointer(kScoreColour));
  ChartView->setCursor(Qt::PointingHandCursor);
  lbGameInfo->setText(GameInfoText(Recs[std::size_t(index)]));
}

std::optional<QPointF> TdgGraph::ScoreAt(const QPoint& ViewPoint) const {
  const int n = int(Series1->count());
  const QRectF area = Chart1->plotArea();
  if (n == 0 || area.width() <= 0 || AxisX->max() <= AxisX->min()) return std::nullopt;
  const QPointF scene = ChartView->mapToScene(ViewPoint);
  const QPointF pointer = Chart1->mapFromScene(scene);
  // Only the scores a few pixels either side of the pointer can be under it.
  const double perGame = area.width() / (AxisX->max() - AxisX->min());
  const double x = Chart1->mapToValue(pointer, Series1).x();
  const double reach = kHoverPixels / perGame + 1;
  const int first = std::max(0, int(std::floor(x - reach)) - 1);
  const int last = std::min(n - 1, int(std::ceil(x + reach)) - 1);
  std::optional<QPointF> best;
  double bestDistance = kHoverPixels;
  for (int i = first; i <= last; ++i) {
    const QPointF at = Chart1->mapToPosition(Series1->at(i), Series1);
    const double distance = std::max(std::abs(at.x() - pointer.x()), std::abs(at.y() - pointer.y()));
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = Series1->at(i);
    }
  }
  return best;
}

void TdgGraph::FormClose() {
  TSettings& s = Ctx.Records->S;
  s.View3D = cbView3d->isChecked();
  s.TrendCurve = cbTrendCurve->isChecked();
  s.HistoryAverage = CheckBox2->isChecked();
  s.ScoreValues = CheckBox1->isChecked();
  s.LastGamesAmount = UpDown1->Position();
  const int filter = CheckedFilter();
  if (filter >= 0) s.HistoryFiltering = filter;
}

void TdgGraph::done(int Result) {
  FormClose();
  QDialog::done(Result);
}

bool TdgGraph::eventFilter(QObject* Watched, QEvent* Event) {
  if (ChartView && Watched == ChartView->viewport()) {
    if (Event->type() == QEvent::MouseMove) {
      const std::optional<QPointF> score = ScoreAt(static_cast<QMouseEvent*>(Event)->position().toPoint());
      Chart1MouseMove(score.value_or(QPointF()), score.has_value());
    } else if (Event->type() == QEvent::Leave) {
      Chart1MouseMove(QPointF(), false);
    }
  }
  return QDialog::eventFilter(Watched, Event);
}

void ShowScoreHistory(const TRecordDialogContext& Context, QWidget* Parent) {
  TdgGraph dlg(Context, Parent);
  Context.RunModal(dlg);
}

}  // namespace orv
