// Costs of the card pictures: a change of card set or size, the drag-shadow tables
// that a change of shadow style rebuilds, and the board gradient.

#include "cardtable/CardImages.h"
#include "cardtable/CardSetLoader.h"
#include "cardtable/Gradient.h"
#include "cardtable/ShadowTables.h"
#include "OrvResources.h"
#include "BenchFiles.h"
#include "platform/Resources.h"

#include <QFile>

#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>

using namespace orv;

namespace {

// The built-in set, from the program and the "sdeck" bundle the build wrote.
struct LoadedTable {
    ScopedEngineContext ctx;
    bench::BenchCardSetHost host;
    explicit LoadedTable(int size)
    {
        orvInitResources();
        CardImagesStartup();
        LoadCardSet(host, 0, 0, -1, size);
    }
};

void BM_LoadCardSetSizeChange(benchmark::State& state)
{
    LoadedTable t(NormalCardSize);
    // The large size must load, or every change would load the normal cards again.
    LoadCardSet(t.host, 0, 0, NormalCardSize, LargeCardSize);
    if (const std::string missed = bench::MissedCardSize(t.host, LargeCardSize); !missed.empty()) {
        state.SkipWithError(missed.c_str());
        return;
    }
    int size = LargeCardSize;
    for (auto _ : state) {
        const int next = size == NormalCardSize ? LargeCardSize : NormalCardSize;
        LoadCardSet(t.host, 0, 0, size, next);
        size = next;
    }
}
BENCHMARK(BM_LoadCardSetSizeChange)->Unit(benchmark::kMillisecond);

// The structure check every bundle passes before it is registered, on the built-in
// "sdeck" bundle (all three sizes' pictures): it runs at every set load, next to the
// decoding of the pictures measured above.
QByteArray builtInBundle()
{
    QFile f(bench::BuiltInSizesBundle());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_CheckResourceBundle(benchmark::State& state)
{
    const QByteArray bytes = builtInBundle();
    if (!CheckResourceBundle(bytes)) {
        state.SkipWithError("sdeck.rcc missing or refused");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckResourceBundle(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_CheckResourceBundle)->Unit(benchmark::kMicrosecond);

// Opening the bundle as a set load does: read, check, register, close.
void BM_OpenBundle(benchmark::State& state)
{
    const QString path = bench::BuiltInSizesBundle();
    if (!ResourceModule::openBundle(path)) {
        state.SkipWithError("sdeck.rcc missing or refused");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ResourceModule::openBundle(path));
}
BENCHMARK(BM_OpenBundle)->Unit(benchmark::kMicrosecond);

void BM_ShadowTablesLargeCards(benchmark::State& state)
{
    LoadedTable t(LargeCardSize);
    if (const std::string missed = bench::MissedCardSize(t.host, LargeCardSize); !missed.empty()) {
        state.SkipWithError(missed.c_str());
        return;
    }
    t.ctx->ActiveShadowStyle = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BuildShadowTable();
        BuildVStackShadowTable();
        BuildHStackShadowTable();
        benchmark::DoNotOptimize(t.ctx->ShadowTable.bytes.data());
    }
}
BENCHMARK(BM_ShadowTablesLargeCards)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_GradientBoard(benchmark::State& state)
{
    QImage board(1024, 768, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&board);
        GradientFillRect(p, board.rect(), QColor(0, 128, 0), Qt::black, 0, 160);
    }
}
BENCHMARK(BM_GradientBoard)->Unit(benchmark::kMicrosecond);

void BM_GradientCardBackground(benchmark::State& state)
{
    QImage card(89, 120, QImage::Format_RGB32);
    const QRect frame(0, 0, 1024, 2000);
    for (auto _ : state) {
        QPainter p(&card);
        p.translate(-400, -1300);
        GradientFillRectInFrame(p, QRect(400, 1300, 89, 120), frame, QColor(0, 128, 0), Qt::black, 0, 160);
    }
}
BENCHMARK(BM_GradientCardBackground)->Unit(benchmark::kMicrosecond);

} // namespace
