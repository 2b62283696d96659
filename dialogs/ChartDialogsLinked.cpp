// The chart dialogs linked into the executable (the tests and the benchmarks): there is
// no module to open.

#include "dialogs/ChartDialogs.h"

namespace orv {

void PreloadChartDialogs() {}

ChartDialogsState OpenChartDialogs() { return ChartDialogsState::LinkedIn; }

void SetChartModulePath(const QString&) {}

}  // namespace orv
