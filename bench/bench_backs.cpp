#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>

#include "dialogs/BitmapRotation.h"

namespace {

// The card back editor's "Rotate" on a photo-sized picture.
void BM_RotateBitmap1600x1200(benchmark::State& state) {
  QImage source(1600, 1200, QImage::Format_RGB888);
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x) source.setPixel(x, y, qRgb(x & 255, y & 255, 90));
  QImage target(1200, 1600, QImage::Format_RGB888);
  for (auto _ : state) {
    orv::RotateBitmap(1200, 0, source, M_PI / 2, target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RotateBitmap1600x1200)->Unit(benchmark::kMillisecond);

}  // namespace

#include "OrvResources.h"
#include "BenchFiles.h"
#include "cardtable/CardImages.h"
#include "cardtable/CardSetLoader.h"
#include "dialogs/CardSetPreview.h"

namespace {

// The Card Sets page's preview of the built-in set at the large size: every one of the
// 52 faces in the paint, from the bundle the build wrote.
orv::TCardSetPictures LargeBuiltInSet() {
  orvInitResources();
  return orv::TCardSetPictures(orv::CardSetLibrary::Open(orv::FindCardSetFile(orv::bench::ProgramFilesFolder(), 0)), 0,
                               orv::LargeCardSize);
}

void PaintWholePreview(benchmark::State& state, bool FreshSet) {
  auto set = LargeBuiltInSet();
  if (set.CardShapeSize() != QSize(89, 120)) {
    state.SkipWithError("sdeck.rcc with the large size is not in the build's folder");
    return;
  }
  const QRect all(QPoint(0, 0), orv::CardSetPreviewSize(set.CardShapeSize(), {}));
  QImage target(all.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    if (FreshSet) {
      // The first paint after a set is shown decodes its pictures.
      state.PauseTiming();
      set = LargeBuiltInSet();
      state.ResumeTiming();
    }
    orv::PaintCardSetPreview(target, all, set);
    benchmark::DoNotOptimize(target.constBits());
  }
}

void BM_CardSetPreview52LargeFirstPaint(benchmark::State& state) { PaintWholePreview(state, true); }
void BM_CardSetPreview52LargeRepaint(benchmark::State& state) { PaintWholePreview(state, false); }
BENCHMARK(BM_CardSetPreview52LargeFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CardSetPreview52LargeRepaint)->Unit(benchmark::kMillisecond);

}  // namespace
