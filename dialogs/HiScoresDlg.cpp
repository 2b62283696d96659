/*
 * Ranks the players for one game and shows the result as a table and as a bar chart. A change of
 * game, period or kind leads through ComboBox1Change to BuildRanking, which collects one
 * statistics record for each player, lets RankPlayers turn them into at most ten rows, and has
 * fillTable and fillChart draw from those same rows. Values travel as locale-formatted text, and
 * the chart gets its numbers by reading that text back. The chosen period, kind and page come from
 * the session's settings when the dialog opens and return there when it is finished.
 */
#include "dialogs/HiScoresDlg.h"

#include <algorithm>
#include <cmath>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCollator>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include "widgets/themed/EnhPgCtl.h"
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "dialogs/DialogCommon.h"
#include "dialogs/LogDlg.h"
#include "session/GameTables.h"
#include "session/SessionRecords.h"
#include "session/WinLabels.h"
#include "session/records/PlayerStats.h"

namespace orv {

namespace {

// The figures of one period of a statistics record.
struct TPeriodFigures {
  int Lost = 0, Won = 0;
  long long Score = 0;
  // Zero stands for no win in the period; RankPlayers turns it into NeverWonTime.
  double Best = 0;
  int Played() const { return Lost + Won; }
};

// The braces fill TPeriodFigures by position, so their order must stay lost, won, score, best. A
// period other than today or session falls through to the totals.
TPeriodFigures figuresOf(const GameStatRecord& R, int Period) {
  switch (Period) {
    case HiToday: return {R.TodayLost, R.TodayWon, R.TodayScore, R.TodayBestTime};
    case HiSession: return {R.SessionLost, R.SessionWon, R.SessionScore, R.SessionBestTime};
    default: return {R.Lost, R.Won, R.Score, R.BestTime};
  }
}

// "hh:nn:ss" (two blanks may follow) back to seconds.
double secondsOf(const QString& Time) {
  // "01:02:03  " gives 3600 + 120 + 3 = 3723. Text that does not split into three parts counts as
  // 0.
  const QStringList parts = Time.trimmed().split(QLatin1Char(':'));
  if (parts.size() != 3) return 0;
  return parts[0].toDouble() * 3600 + parts[1].toDouble() * 60 + parts[2].toDouble();
}

// "#,##0.###": group separators, at most three decimals, no trailing zeros.
QString maskedNumber(double Value) {
  QString text = QLocale().toString(Value, 'f', 3);
  const QChar point = QLocale().decimalPoint().at(0);
  // Zeros are stripped only behind a decimal point, so a whole number keeps its own. With English
  // separators 1000 goes from "1,000.000" to "1,000." and then "1,000", and 2.5 ends as "2.5".
  if (text.contains(point)) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(point)) text.chop(1);
  }
  return text;
}

QString clockText(double Seconds) {
  // Rounds to whole seconds and treats negative input as 0. Hours are not reduced to a day: 90000
  // seconds read "25:00:00".
  const long long s = std::llround(std::max(0.0, Seconds));
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// A step for an axis over Span: 1, 2 or 5 times a power of ten, or for times the
// steps a clock face reads well.
double axisStep(double Span, bool Times) {
  // Aims at about eight steps and takes the next round size up. A score span of 100 gives raw 12.5
  // and power 10, so 10 is too small and 20 is chosen; a time span of 400 seconds gives raw 50 and
  // the step 60.
  const double raw = Span / 8;
  if (Times) {
    for (double s : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0, 900.0, 1800.0, 3600.0, 7200.0, 18000.0})
      if (s >= raw) return s;
    // Past five hours a step the list ends, and the step is rounded up to whole hours.
    return std::ceil(raw / 3600) * 3600;
  }
  // The logarithm below needs a positive number; written this way the test also catches NaN.
  if (!(raw > 0)) return 1;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  return 10 * power;
}

// One colour for each place in the ranking; fillChart indexes this by row.
const QColor kBarColours[HiScoreRows] = {
    QColor(220, 40, 40),  QColor(40, 160, 40),  QColor(230, 200, 20), QColor(40, 80, 220),  QColor(160, 60, 200),
    QColor(0, 160, 170),  QColor(240, 130, 20), QColor(120, 120, 120), QColor(150, 90, 40), QColor(230, 100, 170),
};

// Indexed by Kind(), so the order must follow HiScoreKind.
const char* kKindTitles[] = {"Best Time", "Total Score", "Average Score", "W/L Ratio"};

}  // namespace

std::vector<THiScoreRow> RankPlayers(const QStringList& Names, const std::vector<const GameStatRecord*>& Stats,
                                     int Period, int Kind) {
  // The value texts and the owners are built side by side, entry for entry, so that a sorted value
  // can be traced back to its player. Players without a record or without a game in the period
  // never enter the lists, which also keeps the divisions below from dividing by zero.
  QStringList names, values;
  std::vector<int> owners;  // 1-based positions in the player list, paired with the values
  const QLocale locale;
  for (int p = 0; p < Names.size() && std::size_t(p) < Stats.size(); ++p) {
    if (!Stats[std::size_t(p)]) continue;
    const TPeriodFigures f = figuresOf(*Stats[std::size_t(p)], Period);
    if (f.Played() <= 0) continue;
    names.append(Names[p]);
    owners.push_back(p + 1);
    switch (Kind) {
      case ByBestTime: values.append(f.Best == 0 ? NeverWonTime : FormatGameTime(f.Best)); break;
      case ByTotalScore: values.append(QString::number(f.Score)); break;
      // Ranking works on the rounded text, so averages that differ only past the second decimal
      // count as equal. A score of 25 in 2 games gives 12.50; 2 wins in 3 games give a ratio of
      // 66.7.
      case ByAverageScore: values.append(locale.toString(double(f.Score) / f.Played(), 'f', 2)); break;
      default: values.append(locale.toString(f.Won * 100.0 / f.Played(), 'f', 1)); break;
    }
  }
  std::vector<THiScoreRow> rows;
  const int n = int(values.size());
  const int shown = std::min(n, HiScoreRows);
  auto nameOf = [&](int Owner) { return Names[Owner - 1]; };
  if (Kind == ByBestTime) {
    // As text the times come in order, and "99:59:59" after every real time.
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) order[std::size_t(i)] = i;
    // Sorts positions rather than the texts, since a text moved alone would lose its owner. Being
    // stable, the sort leaves players with equal times in the order of the player list.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return values[a].compare(values[b], Qt::CaseInsensitive) < 0; });
    for (int r = 0; r < shown; ++r) {
      const int i = order[std::size_t(r)];
      const bool won = values[i] != NeverWonTime;
      rows.push_back({nameOf(owners[std::size_t(i)]), values[i], won, won ? secondsOf(values[i]) : 0});
    }
  } else {
    // This sort is ascending and moves the owners along with the values, so the best stand at the
    // end and the rows are read backwards: of 12 values, positions 11 down to 2 are shown.
    SortNumericStrings(values, &owners);
    for (int r = 1; r <= shown; ++r) {
      const int i = n - r;
      rows.push_back({nameOf(owners[std::size_t(i)]), values[i], true, locale.toDouble(values[i])});
    }
  }
  return rows;
}

// The sign is put in front of the finished text, so a score of -52 reads "$-52". The rows keep the
// bare value, which the comparison with NeverWonTime relies on.
QString HiScoreCellText(const QString& Value, int Kind) {
  switch (Kind) {
    case ByBestTime: return Value == NeverWonTime ? QString() : Value;
    case ByTotalScore:
    case ByAverageScore: return QStringLiteral("$") + Value;
    default: return Value + QStringLiteral("%");
  }
}

THiscoreForm::THiscoreForm(TRecordDialogContext Context, int GameNumber, QWidget* Parent)
    : QDialog(Parent), Ctx(std::move(Context)) {
  // Building stays true while the controls are created and filled, which makes BuildRanking return
  // at once. The signals are connected only at the end, so setting the stored choices does not
  // start a rebuild either.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  TSessionRecords& r = *Ctx.Records;

  PageControl1 = new orv::TEnhPageControl(this);
  tsTable = new orv::TEnhTabSheet;
  tsTable->SetCaption(QStringLiteral("Table"));
  tsTable->SetPageControl(PageControl1);
  tsGraph = new orv::TEnhTabSheet;
  tsGraph->SetCaption(QStringLiteral("Graph"));
  tsGraph->SetUseTabColor(true);
  tsGraph->SetPageControl(PageControl1);
  StringGrid1 = new QTableWidget(0, 3, tsTable);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
  StringGrid1->setFocusPolicy(Qt::NoFocus);
  StringGrid1->setMinimumSize(420, 300);
  auto* tableLayout = new QVBoxLayout(tsTable);
  tableLayout->setContentsMargins(4, 4, 4, 4);
  tableLayout->addWidget(StringGrid1);

  Chart1 = new QChart;
  Chart1->setBackgroundRoundness(0);
  Chart1->legend()->setAlignment(Qt::AlignRight);
  Chart1->setMargins(QMargins(2, 2, 2, 2));
  Series1 = new QBarSeries;
  Chart1->addSeries(Series1);
  // The bottom axis has a single blank category: each player is a bar set of one value, which
  // places all bars side by side and leaves the naming to the legend.
  auto* bottom = new QBarCategoryAxis;
  bottom->append(QStringLiteral(" "));
  bottom->setLabelsVisible(false);
  Chart1->addAxis(bottom, Qt::AlignBottom);
  Series1->attachAxis(bottom);
  ChartView = new QChartView(Chart1, tsGraph);
  ChartView->setRenderHint(QPainter::Antialiasing);
  ChartView->setMinimumSize(560, 360);
  auto* graphLayout = new QVBoxLayout(tsGraph);
  graphLayout->setContentsMargins(0, 0, 0, 0);
  graphLayout->addWidget(ChartView);

  Button1 = new QPushButton(QStringLiteral("&OK"), this);
  Button1->setDefault(true);
  Label1 = new QLabel(QStringLiteral("Game"), this);
  ComboBox1 = new QComboBox(this);
  KeepRecordComboNarrow(*ComboBox1);
  ComboBox1->setMaxVisibleItems(25);
  Label1->setBuddy(ComboBox1);
  Label2 = new QLabel(QStringLiteral("Period"), this);
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems({QStringLiteral("Total"), QStringLiteral("Today"), QStringLiteral("Current Session")});
  Label2->setBuddy(ComboBox2);
  RadioGroup1 = new TEnhRadioGroup(this);
  for (const char* kind : {"By Best Time", "By Total Score", "By Average Score", "By W/L Ratio"})
    RadioGroup1->Items().Add(QString::fromLatin1(kind));
  RadioGroup1->setMinimumSize(140, 100);

  auto* right = new QVBoxLayout;
  right->addWidget(Button1);
  right->addSpacing(10);
  right->addWidget(Label1);
  right->addWidget(ComboBox1);
  right->addWidget(Label2);
  right->addWidget(ComboBox2);
  right->addSpacing(6);
  right->addWidget(RadioGroup1);
  right->addStretch(1);
  auto* all = new QHBoxLayout(this);
  all->addWidget(PageControl1, 1);
  all->addSpacing(4);
  all->addLayout(right);

  FillGameCombo(*ComboBox1, &r.CustomGames, GameNumber);
  // Stored settings may lie outside the lists; clamping turns a period of 7 into 2 and a negative
  // one into 0.
  ComboBox2->setCurrentIndex(std::clamp(r.S.HiPeriod, 0, 2));
  RadioGroup1->SetItemIndex(std::clamp(r.S.HiScoresKind, 0, 3));
  setWindowTitle(QStringLiteral("Hi-Scores for game '") + GameName(GameNumber, &r.CustomGames) + QStringLiteral("'"));
  // Must come before the first BuildRanking, which does nothing while the flag is set.
  Building = false;
  BuildRanking();
  // The page control's tab strip needs no scrolling with two tabs.
  PageControl1->SetActivePage(r.S.HiScoresPage == 1 ? tsGraph : tsTable);
  PageControl1->ScrollTabsTo(tsTable);

  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  RadioGroup1->OnClick = [this](QObject*) { ComboBox1Change(); };
  connect(Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
}

THiscoreForm::~THiscoreForm() = default;

int THiscoreForm::ChosenGame() const {
  const QVariant v = ComboBox1->currentData();
  return v.isValid() ? v.toInt() : -1;
}
// With nothing selected the index is -1; it then counts as 0, the total period here and the best
// time in Kind.
int THiscoreForm::Period() const { return std::max(ComboBox2->currentIndex(), 0); }
int THiscoreForm::Kind() const { return std::max(RadioGroup1->ItemIndex(), 0); }

// Gives exactly one entry for each player, in list order, because RankPlayers pairs records and
// names by position. A player without a usable record therefore gets a null pointer and is not
// left out. The pointers lead into the session's records; BuildRanking uses them within one call
// and keeps none.
std::vector<const GameStatRecord*> THiscoreForm::statsOfPlayers(int Game) {
  TSessionRecords& r = *Ctx.Records;
  std::vector<const GameStatRecord*> stats;
  for (const PlayerStats& p : r.Players.Players) {
    if (IsBuiltInGame(Game)) {
      stats.push_back(&p.Records[std::size_t(Game)]);
    } else if (IsCustomGameNumber(Game) && Game - FirstCustomGameNumber < r.CustomGames.GameCount()) {
      // A player without a record of this custom game gets a cleared one.
      CustomStatsRecord* rec =
          r.CustomGames.FindOrAddStats(GameName(Game, &r.CustomGames), p.Name, std::floor(Ctx.NowDays()));
      stats.push_back(rec ? &rec->Stats : nullptr);
    } else {
      stats.push_back(nullptr);
    }
  }
  return stats;
}

void THiscoreForm::ComboBox1Change() {
  setWindowTitle(QStringLiteral("Hi-Scores for game '") + ComboBox1->currentText() + QStringLiteral("'"));
  BuildRanking();
}

void THiscoreForm::BuildRanking() {
  if (Building) return;
  Rows = RankPlayers(Ctx.Records->Players.Names(), statsOfPlayers(ChosenGame()), Period(), Kind());
  fillTable();
  fillChart();
}

void THiscoreForm::fillTable() {
  const int kind = Kind();
  StringGrid1->clearContents();
  // Row 0 carries the headings, as the grid's own headers are hidden. Ranking entry r - 1
  // therefore sits in table row r.
  StringGrid1->setRowCount(int(Rows.size()) + 1);
  const QFontMetrics fm = StringGrid1->fontMetrics();
  StringGrid1->verticalHeader()->setDefaultSectionSize(fm.boundingRect(QStringLiteral("T")).height() + 4 + 4);
  StringGrid1->setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("10LL")) + 4);
  StringGrid1->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("Wwwwwwwwwwwwwwwwwwwww")));
  StringGrid1->horizontalHeader()->setStretchLastSection(true);
  const QColor face = palette().color(QPalette::Button);
  auto put = [&](int Row, int Col, const QString& Text) {
    // The grid takes ownership of the item and replaces what stood in that cell.
    auto* item = new QTableWidgetItem(Text);
    item->setBackground(Row == 0 ? face : QColor(Qt::white));
    item->setForeground(QColor(Qt::black));
    StringGrid1->setItem(Row, Col, item);
  };
  put(0, 0, QString());
  put(0, 1, QStringLiteral("Player"));
  put(0, 2, QString::fromLatin1(kKindTitles[kind]));
  for (int r = 1; r <= int(Rows.size()); ++r) {
    const THiScoreRow& row = Rows[std::size_t(r - 1)];
    put(r, 0, QString::number(r));
    put(r, 1, row.Player);
    put(r, 2, HiScoreCellText(row.Value, kind));
  }
}

void THiscoreForm::fillChart() {
  const int kind = Kind();
  Series1->clear();
  if (LeftAxis) {
    // removeAxis hands ownership back to the caller, so the old axis has to be deleted here. A new
    // one is built each time because its labels depend on the kind and the range.
    Chart1->removeAxis(LeftAxis);
    delete LeftAxis;
    LeftAxis = nullptr;
  }
  // Both limits start at 0, so the axis includes the zero line, and negative scores extend it
  // downwards.
  double lo = 0, hi = 0;
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const THiScoreRow& row = Rows[i];
    // The index still counts a row without a bar, so each remaining bar keeps the colour of its
    // rank.
    if (!row.HasBar) continue;
    // BarValue holds seconds while FormatGameTime takes days, hence the division by the 86400
    // seconds of a day.
    const QString legend = kind == ByBestTime ? row.Player + QStringLiteral(" ") + FormatGameTime(row.BarValue / 86400.0)
                                              : row.Player;
    auto* set = new QBarSet(legend);
    set->append(row.BarValue);
    set->setColor(kBarColours[i % HiScoreRows]);
    set->setBorderColor(kBarColours[i % HiScoreRows].darker(150));
    set->setLabelColor(QColor(Qt::black));
    Series1->append(set);
    lo = std::min(lo, row.BarValue);
    hi = std::max(hi, row.BarValue);
  }
  // Marks over the bars; a best time in seconds would only mislead, the legend shows it.
  Series1->setLabelsVisible(kind != ByBestTime);
  Series1->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
  Series1->setLabelsAngle(-90);  // ten narrow bars side by side
  Series1->setLabelsFormat(kind == ByWinRatio ? QStringLiteral("@value%") : QStringLiteral("@value"));
  Series1->setLabelsPrecision(6);

  // The left axis: "hh:nn:ss" for times, "#,##0.###" (with "%" for ratios) otherwise.
  const bool times = kind == ByBestTime;
  // The limits are equal only when both are 0, with no bars or nothing but zero values. A made-up
  // span of a minute or of 10 then gives the axis a length.
  if (hi == lo) hi = lo + (times ? 60 : 10);
  const double step = axisStep(hi - lo, times);
  // Both ends are pushed out to whole steps, with 8 percent of room above the highest bar. Scores
  // from -52 to 100 give a step of 20 and an axis from -60 to 120.
  const double first = std::floor(lo / step) * step;
  const double last = std::ceil(hi * 1.08 / step) * step;
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  axis->setStartValue(first);
  // Adding the step repeatedly gathers rounding errors; the extra half step keeps the last mark
  // from being lost to them.
  for (double v = first; v <= last + step / 2; v += step)
    axis->append(times ? clockText(v) : maskedNumber(v) + (kind == ByWinRatio ? QStringLiteral("%") : QStringLiteral(" ")), v);
  axis->setRange(first, last);
  // The axis must belong to the chart before the series can be attached to it.
  Chart1->addAxis(axis, Qt::AlignLeft);
  Series1->attachAxis(axis);
  LeftAxis = axis;
}

void THiscoreForm::showEvent(QShowEvent* Event) {
  // The chart lies on the sheet's own face: the theme's tab pane when the page control
  // is themed, the sheet's colour otherwise.
  Chart1->setBackgroundBrush(tsGraph->Color());
  if (tsGraph->PageThemed() && ChartView) {
    orv::ThemeProvider& theme = orv::ThemeProvider::current();
    // At least one pixel each way, since a painter cannot work on an empty image.
    const QRect area(QPoint(0, 0), ChartView->size().expandedTo(QSize(1, 1)));
    const QRect content = theme.GetThemeBackgroundContentRect(tsGraph->PageThemeHandle(), 9, 0, area);
    QImage pane(area.size(), QImage::Format_RGB32);
    pane.fill(tsGraph->Color());
    {
      // The inner block ends the painter before the pane is copied from.
      QPainter p(&pane);
      theme.DrawThemeBackground(tsGraph->PageThemeHandle(), p, 9, 0, area, nullptr);
    }
    Chart1->setBackgroundBrush(QBrush(pane.copy(content.isEmpty() ? area : content)));
  }
  QDialog::showEvent(Event);
}

void THiscoreForm::FormClose() {
  TSettings& s = Ctx.Records->S;
  s.HiScoresPage = PageControl1->ActivePage() == tsGraph ? 1 : 0;
  s.HiPeriod = Period();
  s.HiScoresKind = Kind();
}

// Accepting and rejecting a QDialog both pass through done, so the choices are stored whichever
// way the dialog is left.
void THiscoreForm::done(int Result) {
  FormClose();
  QDialog::done(Result);
}

void ShowHiScores(const TRecordDialogContext& Context, int GameNumber, QWidget* Parent) {
  THiscoreForm dlg(Context, GameNumber, Parent);
  Context.RunModal(dlg);
}

}  // namespace orv
