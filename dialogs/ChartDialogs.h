#pragma once

// The dialogs that chart: the hi-scores, the score history and the win/loss pie. In
// the program they are a module beside it, liborv_charts.so, so that Qt Charts and the
// OpenGL libraries it brings are mapped when the module opens, not at every start: the
// program opens it on a worker thread once its start-up is over, and the first chart
// asked for before then waits for it. The module's code calls back into the program's
// own (records, themed widgets), which the program exports for it. Tests and the
// benchmarks link the dialogs in instead (orv_chartdialogs), and these calls reach
// them directly.

#include <QString>

class QWidget;

namespace orv {

struct TRecordDialogContext;

// Also declared beside the dialogs (HiScoresDlg.h, ScoreHistoryDlg.h).
void ShowHiScores(const TRecordDialogContext& Context, int GameNumber, QWidget* Parent);
void ShowScoreHistory(const TRecordDialogContext& Context, QWidget* Parent);
// The statistics dialog's win/loss graph of one game.
void ShowWinLossPie(const TRecordDialogContext& Context, const QString& GameName, int Won, int Lost,
                    QWidget* Parent);

// Starts opening the module on a worker thread, once; nothing when the dialogs are
// linked in.
void PreloadChartDialogs();

enum class ChartDialogsState { LinkedIn, Opened, Failed };
// Opens the module now if it is not open yet (waiting for a preload under way) and
// answers how the dialogs are reached.
ChartDialogsState OpenChartDialogs();

// The module's one entry: the table of its dialogs.
struct ChartDialogEntries {
  int Version;
  void (*HiScores)(const TRecordDialogContext& Context, int GameNumber, QWidget* Parent);
  void (*ScoreHistory)(const TRecordDialogContext& Context, QWidget* Parent);
  void (*WinLossPie)(const TRecordDialogContext& Context, const QString& GameName, int Won, int Lost,
                     QWidget* Parent);
};
// A module built from other sources than the program is refused.
inline constexpr int kChartDialogEntriesVersion = 1;
using ChartDialogEntriesFn = const ChartDialogEntries* (*)();
inline constexpr const char* kChartDialogEntriesSymbol = "orv_chart_dialog_entries";

// Where the module is looked for; empty: beside the program. A new place is opened at
// the next chart (tests).
void SetChartModulePath(const QString& Path);

}  // namespace orv
