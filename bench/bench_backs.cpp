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
