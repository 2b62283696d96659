// The entry of liborv_charts.so, the module that holds the dialogs that chart (built
// from their sources where they are, beside the rest of the dialogs).

#include "dialogs/ChartDialogs.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const orv::ChartDialogEntries* orv_chart_dialog_entries() {
  static const orv::ChartDialogEntries entries{orv::kChartDialogEntriesVersion, &orv::ShowHiScores,
                                               &orv::ShowScoreHistory, &orv::ShowWinLossPie};
  return &entries;
}
