#pragma once

// "Log for player '...'": one player's game log as a table, newest first. The player
// filters it (all, today, this session, lost, won), switches to another player's log,
// sorts it by any column, writes a comment on a game, opens the score history, or
// asks to play a logged deal again (result 4, after the game numbers were set through
// TGameNumbers).
//
// Also here: the numeric sort of string lists the statistics and hi-scores dialogs
// use, and the comparators of the log's columns.

#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

#include <QDialog>
#include <QStringList>

#include "dialogs/RecordDialogs.h"
#include "session/records/LogProc.h"

class QComboBox;
class QFrame;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

#include "widgets/themed/EnhStrUtils.h"

namespace orv {

class TCustomGameSource;
class TLogGridModel;

// A text that should have held a number: EConvertError, shared with the widgets' number reading.

// Orders Strings ascending by the numbers they hold (read in the user's number format,
// blanks around them ignored), exchanging the entries of Objects alongside when given.
// Each entry is compared with every later one and exchanged when the later one is
// smaller, so equal numbers are never exchanged with each other directly. A text that
// is no number throws EConvertError and leaves the lists as far as they got.
void SortNumericStrings(QStringList& Strings, std::vector<int>* Objects = nullptr);

// The comparators of the columns: negative when A comes first.
int LogCompareComment(const LogRecord& A, const LogRecord& B);
int LogCompareDeal(const LogRecord& A, const LogRecord& B);
int LogCompareGameName(const LogRecord& A, const LogRecord& B, const TCustomGameSource* Custom);
int LogCompareResult(const LogRecord& A, const LogRecord& B);
int LogCompareScore(const LogRecord& A, const LogRecord& B);
int LogCompareMoves(const LogRecord& A, const LogRecord& B);
int LogCompareStart(const LogRecord& A, const LogRecord& B);
int LogCompareTime(const LogRecord& A, const LogRecord& B);

// The name a log shows for a game number; a custom game that no longer exists (a
// damaged custom games file) gets a placeholder, and cannot be replayed.
QString LoggedGameName(int GameNumber, const TCustomGameSource* Custom);
bool LoggedGameExists(int GameNumber, const TCustomGameSource* Custom);

// The settings value "Filter" as a period, with the won/lost choices beside it.
enum LogFilter { FilterAll = 0, FilterToday = 1, FilterSession = 2, FilterLost = 3, FilterWon = 4,
                 FilterLast30Days = 20, FilterLast7Days = 21 };

class TDLog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int ColumnCount = 9;
  enum Column { ColComment, ColDeal, ColGame, ColStatus, ColScore, ColMoves, ColStarted, ColTime, ColPlayer };

  // Shows the active player's log with the stored filter.
  explicit TDLog(TRecordDialogContext Context, QWidget* Parent = nullptr);
  ~TDLog() override;

  // Fills the table afresh (directions reset, records read again).
  void ShowRecords();
  // Reads the shown player's records that pass the filter, newest first. Records whose
  // game number no game can have are left out, and the user is told once.
  void LoadRecords();

  // The handlers.
  void HeaderControl1SectionClick(int Section);
  void sgLogSelectCell(int Row);
  void edCommentExit();
  void Player_CBChange();
  void cbRecordsChange();
  void bnReplayClick();
  void btnGraphClick();

  // The table as shown: rows top to bottom, the cell texts before drawing.
  int RowCount() const;
  QString Cell(int Column, int Row) const;
  const LogRecord& RowRecord(int Row) const;
  int CurrentRow() const;
  void SelectRow(int Row);
  const std::vector<LogRecord>& Records() const { return Recs; }

  QString PlayerName;
  std::array<int, ColumnCount> SortDirections{};

  // "Score &History...": the chart; empty: TdgGraph over the same context.
  std::function<void()> ShowScoreHistory;

  QLabel* Label1 = nullptr;
  QFrame* Panel1 = nullptr;
  QHeaderView* HeaderControl1 = nullptr;
  QTableView* sgLog = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* Player_CB = nullptr;
  QLabel* lbFilter = nullptr;
  QComboBox* cbRecords = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* btnGraph = nullptr;
  QPushButton* bnReplay = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* lbComment = nullptr;
  QLineEdit* edComment = nullptr;
  QFrame* Bevel3 = nullptr;

 public slots:
  void done(int Result) override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void layOutGrid();
  void showCommentOf(int Row);
  LogRecord* recordAt(int Position);

  TRecordDialogContext Ctx;
  std::vector<LogRecord> Recs;
  TLogGridModel* Model = nullptr;
  int CommentPosition = -1;  // the file position of the record whose comment the edit shows
  bool DamageReported = false;
  bool Filling = false;
};

// The Log command and the statistics dialog's Log button: the caption names the active
// player; 4 means the game numbers were set for a replay.
int ShowLogDialog(const TRecordDialogContext& Context, QWidget* Parent);

}  // namespace orv
