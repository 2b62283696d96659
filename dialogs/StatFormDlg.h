#pragma once

// "Statistics for player '...'": one player's results for every game over one period
// (all time, today, this session) as a table with a totals row beneath it, filtered by
// a view and sorted by any column. From here the player opens the hi-scores, the log,
// the score history, the clearing of statistics, the publishing of results, a win/loss
// pie of one game and the game's page on the web, or plays the selected game (result
// 6, after the game numbers were set through TGameNumbers). A deal replayed from the
// log closes it with 4.
//
// Also here: the published statistics text (the player's counts in the form the web
// site reads back, its digits disguised by a fixed table).

#include <array>
#include <functional>
#include <vector>

#include <QDialog>
#include <QString>
#include <QStringList>

#include "dialogs/RecordDialogs.h"

class QComboBox;
class QFrame;
class QHeaderView;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QTabBar;
class QTableWidget;
class QUrl;

#include "dialogs/ThemedMembers.h"

namespace orv {

struct GameStatRecord;
struct LogFiles;
struct PlayerStats;

// The page of a game on the statistics site: blanks and apostrophes become "_".
QString StatPageName(const QString& GameName);
// The whole address: host + "/stat/" + page name, lower-cased, + ".htm?source=orvapp".
QString OnlineStatisticsUrl(const QString& GameName);

// The digit each digit of the published data becomes; one digit in, one out.
inline constexpr std::array<char, 10> PublishDigitTable = {'7', '3', '9', '0', '5', '8', '1', '6', '2', '4'};

// "ORV5.4," + player + "~~", then "g:lost,won." for every built-in game with games,
// then "~played.lost.won:repeats~e"; the digits of everything after the header go
// through PublishDigitTable. Repeats count the repeated won deals in the log of every
// game won more than ten times.
QString BuildPublishText(const PlayerStats& Stats, const QString& PlayerName, const LogFiles& Log);

class TStatForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int ColumnCount = 8;
  enum Column { ColGame, ColTotal, ColWon, ColLost, ColRatio, ColScore, ColAverage, ColBestTime };
  enum Period { PeriodTotal = 0, PeriodToday = 1, PeriodSession = 2 };
  enum View { ViewAll = 0, ViewPlayed = 1, ViewNotPlayed = 2, ViewWon = 3, ViewNotWon = 4 };

  // Opens on the active player with the stored period and view. StatisticsOn is the
  // setting in force for the deal on the board (only 1 shows the table).
  TStatForm(TRecordDialogContext Context, int StatisticsOn, QWidget* Parent = nullptr);
  ~TStatForm() override;

  // Builds the lists and the grid afresh from the chosen player, period and view.
  void RebuildGrid();
  // The handlers.
  void HeaderControl1SectionClick(int Column);
  void Player_CBChange();  // also the view
  void Group_SBClick();    // the period tabs
  void Statistics_SGSelectCell(int Row);
  void Statistics_SGClick();
  void Statistics_SGDblClick();  // also "Play selected game"
  // A right click on Row: the graph's game and its menu item; true when the menu opens.
  bool PrepareGraphMenu(int Row);
  void ShowGraph1Click();
  void Button2Click();  // "&Clear..."
  void Button3Click();  // "&Hi-Scores..."
  void Button4Click();  // "Publish to Web"
  void Button5Click();  // "Online statistics"
  void LogBtnClick();
  void btnHistoryClick();
  void FormClose();  // writes period and view

  // The text published for the shown player.
  QString BuildPublishText() const;

  // The grid as shown: rows top to bottom, cell texts before drawing.
  int RowCount() const;
  QString Cell(int Column, int Row) const;
  int RowGame(int Row) const;  // -1 for the empty row
  int CurrentRow() const;
  void SelectRow(int Row);
  QString TotalCell(int Column) const;
  // The texts as drawn (with "%" and "$").
  static QString DrawnText(int Column, const QString& Cell);
  bool IsPlayingRow(int Row) const;

  // The lists behind the grid, one per column; Games holds each entry's game number.
  std::array<QStringList, ColumnCount> ColumnLists;
  std::array<std::vector<int>, ColumnCount> ColumnGames;
  std::array<int, ColumnCount> SortDirections{};
  QString SelectedGameName;
  int GraphGame = -1;

  // "&Clear...": the clear-statistics dialog, answering its result (1: cleared).
  // Disabled until set.
  void SetClearCommand(std::function<int(int Player)> Command);
  // How a web page is opened; the desktop's browser unless a test answers.
  std::function<void(const QUrl&)> OpenUrl;
  // The statistics file is written after clearing; the records' saver unless set.
  std::function<void()> SaveStatistics;

  QTabBar* TabControl1 = nullptr;
  QLabel* Label2 = nullptr;  // "Player"
  QComboBox* Player_CB = nullptr;
  QLabel* Label4 = nullptr;  // "Show"
  QComboBox* Show_CB = nullptr;
  QFrame* Panel1 = nullptr;  // the table
  QTableWidget* Statistics_SG = nullptr;
  QHeaderView* HeaderControl1 = nullptr;
  QFrame* Panel2 = nullptr;  // the totals
  QTableWidget* TotalGrid = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QMenu* sgPopupMenu = nullptr;
  QAction* ShowGraph1 = nullptr;
  QPushButton* Button1 = nullptr;     // "Close"
  QPushButton* Button3 = nullptr;     // "&Hi-Scores..."
  QPushButton* LogBtn = nullptr;      // "&Log..."
  QPushButton* btnHistory = nullptr;  // "&Score History..."
  TEnhPopupButton* Button2 = nullptr;  // "&Clear..."
  TEnhPopupButton* Button4 = nullptr;  // "Publish to Web"
  QPushButton* BitBtn1 = nullptr;     // "Play selected game"
  QPushButton* Button5 = nullptr;     // "Online statistics"

 public slots:
  void done(int Result) override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  struct Totals;
  void AddGameRow(int Game, Totals& Sum);
  const GameStatRecord* RecordOf(int Game);
  const PlayerStats* ShownPlayerStats() const;
  QString ShownPlayerName() const;
  void layOut();
  void fillGrid(const std::vector<int>& Order);
  void selectPlayingRow();
  void selectGameName(const QString& Name);
  QString playingName() const;
  int periodOf() const;

  TRecordDialogContext Ctx;
  int StatisticsOn;
  std::function<int(int)> Clear;
  bool Filling = false;
  bool AnyPlayed = false;
};

// The Statistics command, the selection dialog and the won box: the caption names the
// player; 6 plays the chosen game and 4 replays the deal chosen in the log (the game
// numbers are set). Clear, when given, runs the clear-statistics dialog.
int ShowStatistics(const TRecordDialogContext& Context, int StatisticsOn, QWidget* Parent,
                   std::function<int(int Player)> Clear = {});

}  // namespace orv
