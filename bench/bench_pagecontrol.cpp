// Costs of the page control's tab strip: laying out 30 tabs in one scrolling row and in
// rows (the pure arrangement), and a whole relayout with measuring plus a classic paint.

#include "platform/ThemeProvider.h"
#include "widgets/themed/EnhPgCtl.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

using namespace orv;

namespace {

// Builds the same input for both arrangement benchmarks, which differ only in the multiline flag.
TabLayoutInput thirtyTabs(bool multiline)
{
    TabLayoutInput in;
    // Widths run from 40 to 89 without repeating: tab 7 gets 40 + 49 = 89, tab 8 gets 40 + 56 % 50
    // = 46. Thirty of them need at least 1200 pixels, so they cannot fit side by side in the
    // 400-pixel control.
    for (int i = 0; i < 30; ++i)
        in.Tabs.push_back({true, QSize(40 + (i * 7) % 50, 18)});
    in.Control = QSize(400, 300);
    in.FirstTab = 0;
    in.Active = 3;
    in.Multiline = multiline;
    // The active tab grows by 2 pixels left, right and upwards; its bottom edge stays put.
    in.GrowTabRect = [](bool active, TRect& r) {
        if (active)
            r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom};
    };
    return in;
}

void BM_ArrangeThirtyTabsOneRow(benchmark::State& state)
{
    // Built before the loop, so only the arrangement is timed.
    const TabLayoutInput in = thirtyTabs(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ArrangeTabs(in));
}
BENCHMARK(BM_ArrangeThirtyTabsOneRow);

void BM_ArrangeThirtyTabsInRows(benchmark::State& state)
{
    const TabLayoutInput in = thirtyTabs(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(ArrangeTabs(in));
}
BENCHMARK(BM_ArrangeThirtyTabsInRows);

void BM_PageControlMeasureAndPaintThirtyTabs(benchmark::State& state)
{
    NullThemeProvider classic;
    // Declared after the provider, so it is destroyed before it.
    ScopedThemeProvider scope(classic);
    TEnhPageControl pc;
    pc.resize(400, 300);
    // Argument 0 gives one row, 1 several.
    pc.SetMultiline(state.range(0) != 0);
    for (int i = 0; i < 30; ++i) {
        auto* p = new TEnhTabSheet;
        p->SetCaption(QStringLiteral("Page %1").arg(i));
        p->SetPageControl(&pc);
    }
    QImage img(pc.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        pc.UpdateTabs(false);
        // The painter ends with each iteration, since an image takes only one active painter at a
        // time.
        QPainter p(&img);
        pc.PaintFrame(p);
    }
}
BENCHMARK(BM_PageControlMeasureAndPaintThirtyTabs)->Arg(0)->Arg(1);

} // namespace
