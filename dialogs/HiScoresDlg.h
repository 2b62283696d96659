#pragma once

// "Hi-Scores for game '...'": the players of this installation ranked for one game by
// best time, total score, average score or win ratio, over all time, today or this
// session; the ten best as a table and as a bar chart on two pages.

#include <vector>

#include <QDialog>
#include <QString>
#include <QStringList>

#include "dialogs/RecordDialogs.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
#include "dialogs/ThemedMembers.h"
namespace orv { class TEnhPageControl; class TEnhTabSheet; }
class QTableWidget;
class QChart;
class QChartView;
class QBarSeries;
class QAbstractAxis;

namespace orv {

struct GameStatRecord;

enum HiScoreKind { ByBestTime = 0, ByTotalScore = 1, ByAverageScore = 2, ByWinRatio = 3 };
enum HiScorePeriod { HiTotal = 0, HiToday = 1, HiSession = 2 };

// The value text of a player who played but never won, ranked last by best time.
inline const QString NeverWonTime = QStringLiteral("99:59:59");
inline constexpr int HiScoreRows = 10;

// One line of the ranking, best first.
struct THiScoreRow {
  QString Player;
  QString Value;         // as ranked: "hh:nn:ss  ", "99:59:59", a score, "12.50", "66.7"
  bool HasBar = false;   // a never-won player gets no bar
  double BarValue = 0;   // seconds for best times, else the value
};

// Ranks the players who played in Period (Stats[i] belongs to Names[i]) and answers
// the ten best, best first.
std::vector<THiScoreRow> RankPlayers(const QStringList& Names, const std::vector<const GameStatRecord*>& Stats,
                                     int Period, int Kind);

// A value as the table draws it: "$" before scores and averages, "%" after ratios, a
// never-won time empty.
QString HiScoreCellText(const QString& Value, int Kind);

class THiscoreForm : public QDialog {
  Q_OBJECT
 public:
  // Opens on GameNumber with the stored period, kind and page.
  THiscoreForm(TRecordDialogContext Context, int GameNumber, QWidget* Parent = nullptr);
  ~THiscoreForm() override;

  // Rebuilds the table and the chart.
  void BuildRanking();
  void ComboBox1Change();  // also the period and the kind
  void FormClose();        // writes period, kind and page

  int ChosenGame() const;
  int Period() const;
  int Kind() const;
  const std::vector<THiScoreRow>& Ranking() const { return Rows; }

  QLabel* Label1 = nullptr;  // "Game"
  QLabel* Label2 = nullptr;  // "Period"
  QComboBox* ComboBox1 = nullptr;
  QComboBox* ComboBox2 = nullptr;
  TEnhRadioGroup* RadioGroup1 = nullptr;
  orv::TEnhPageControl* PageControl1 = nullptr;
  orv::TEnhTabSheet* tsTable = nullptr;
  orv::TEnhTabSheet* tsGraph = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QChartView* ChartView = nullptr;
  QChart* Chart1 = nullptr;
  QBarSeries* Series1 = nullptr;
  QAbstractAxis* LeftAxis = nullptr;
  QPushButton* Button1 = nullptr;

 public slots:
  void done(int Result) override;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  std::vector<const GameStatRecord*> statsOfPlayers(int Game);
  void fillTable();
  void fillChart();

  TRecordDialogContext Ctx;
  std::vector<THiScoreRow> Rows;
  bool Building = true;
};

// The Hi-Scores command, the won-game box and the statistics dialog: the caption
// names the game.
void ShowHiScores(const TRecordDialogContext& Context, int GameNumber, QWidget* Parent);

}  // namespace orv
