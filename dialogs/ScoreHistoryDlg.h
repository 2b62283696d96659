#pragma once

// "Score History": the scores of one player's games of one variation, read from the
// log, as a line over the game sequence, with the average as a flat line and a
// quadratic trend curve fitted by least squares. Filters choose all games, the last
// 30 or 7 days, today, this session or the last N games; pointing at a score shows
// that game's details.

#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include <QDialog>

#include "dialogs/RecordDialogs.h"
#include "session/records/LogProc.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QChart;
class QChartView;
class QLineSeries;
class QValueAxis;

#include "dialogs/ThemedMembers.h"

namespace orv {

// A failed calculation of the trend.
class EMathError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Least squares polynomial of Terms coefficients (c0 + c1 x + c2 x^2 ...) through
// Points points. Throws EMathError for fewer than one term or two points, and when the
// normal equations have no solution.
std::vector<long double> PolyFit(std::span<const long double> X, std::span<const long double> Y, int Terms, int Points);

// Solves A c = B by Gauss-Jordan elimination with full pivoting. GaussJordan2
// eliminates in place: B becomes the solution, A the inverse with its columns still
// exchanged, and Rows/Columns record each step's pivot; GaussJordan undoes the column
// exchanges and answers the solution. Both throw EMathError for a singular matrix.
using TMatrix = std::vector<std::vector<long double>>;
void GaussJordan2(TMatrix& A, std::vector<long double>& B, std::vector<int>& Rows, std::vector<int>& Columns);
std::vector<long double> GaussJordan(TMatrix A, std::vector<long double> B);

// The average score: the integer sum divided by the count, truncated toward zero; 0
// without games.
int AverageScore(std::span<const int> Scores);

// The limit of games when no "Last" limit applies.
inline constexpr int AllGamesLimit = 20000;

class TdgGraph : public QDialog {
  Q_OBJECT
 public:
  explicit TdgGraph(TRecordDialogContext Context, QWidget* Parent = nullptr);
  ~TdgGraph() override;

  // Reads the chosen player's records of the chosen game that pass the filter.
  void ReadRecords();
  // Empties the series, reads the records, keeps the last N, and draws scores,
  // average and trend; a trend that cannot be computed is left out.
  void RebuildChart();

  // The handlers.
  void Player_CBChange();
  void Game_CBChange();  // also the period radio buttons
  void cbShowResClick();
  void edResCountChange();
  void CheckBox1Click();
  void CheckBox2Click();
  void cbTrendCurveClick();
  void cbView3dClick();
  // The pointer over a score (State true) or leaving it.
  void Chart1MouseMove(const QPointF& Point, bool State);
  // The score (x = game, y = score) under a point of the chart view, if any.
  std::optional<QPointF> ScoreAt(const QPoint& ViewPoint) const;
  // Writes the six settings.
  void FormClose();

  int GameLimit() const { return Limit; }
  int ChosenGame() const;
  const QString& ChosenPlayer() const { return Player; }
  const std::vector<LogRecord>& Records() const { return Recs; }
  // The period radio button checked: 0 All .. 5 Last N games; -1 none.
  int CheckedFilter() const;

  QComboBox* Player_CB = nullptr;
  QComboBox* Game_CB = nullptr;
  TEnhGroupBox* EnhGroupBox1 = nullptr;
  TEnhRadioButton* rbAll = nullptr;
  TEnhRadioButton* rb30days = nullptr;
  TEnhRadioButton* rb7Days = nullptr;
  TEnhRadioButton* rbToday = nullptr;
  TEnhRadioButton* rbSession = nullptr;
  TEnhRadioButton* rbGames = nullptr;
  QLineEdit* edResCount = nullptr;
  class TUpDown* UpDown1 = nullptr;
  QLabel* lbGames = nullptr;
  TEnhCheckBox* CheckBox1 = nullptr;
  TEnhCheckBox* CheckBox2 = nullptr;
  TEnhCheckBox* cbTrendCurve = nullptr;
  TEnhCheckBox* cbView3d = nullptr;
  QLabel* lbGameInfo = nullptr;
  TEnhGraphicButton* sbFirstPage = nullptr;
  TEnhGraphicButton* sbPrevPage = nullptr;
  TEnhGraphicButton* sbNextPage = nullptr;
  TEnhGraphicButton* sbLastPage = nullptr;
  QPushButton* Button1 = nullptr;
  QChartView* ChartView = nullptr;
  QChart* Chart1 = nullptr;
  QLineSeries* Series1 = nullptr;  // "Score Values"
  QLineSeries* Series2 = nullptr;  // "Average Score"
  QLineSeries* Series3 = nullptr;  // "Trend Curve    "
  QValueAxis* AxisX = nullptr;
  QValueAxis* AxisY = nullptr;

 public slots:
  void done(int Result) override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void setLimitFromText();
  void updateDepth();
  void scaleAxes();

  TRecordDialogContext Ctx;
  std::vector<LogRecord> Recs;
  QString Player;
  int Limit = AllGamesLimit;
  bool Rebuilding = false;
  bool Building = true;
  int Hovered = -1;  // the game whose details show, 0-based
  QLineSeries* Depth[3] = {};  // the darker copies that give the lines their depth
};

// An up-down control bound to an edit: its position follows the number typed (kept in
// Min..Max) and its buttons step it by Increment and write it into the edit.
class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(QLineEdit* Associate, int Min, int Max, int Increment, QWidget* Parent = nullptr);
  int Position() const;
  void SetPosition(int Value);
  void Step(int Steps);

 private:
  QLineEdit* Edit;
  int Lo, Hi, Inc;
  int Pos = 0;
};

// The Score History command, the log's "Score &History..." and the statistics dialog.
void ShowScoreHistory(const TRecordDialogContext& Context, QWidget* Parent);

}  // namespace orv
