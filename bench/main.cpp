#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Jpeg.h"

namespace {

// "orv_bench --write-jpeg PATH WIDTH HEIGHT" writes a smooth picture of that size, like
// a photograph, with the program's own JPEG writer (the large background of the
// start-up measurement) and ends.
int writeTestJpeg(const char* Path, int Width, int Height)
{
    const QByteArray jpeg = orv::encodeJpegRows(QSize(Width, Height), [&](int y, QRgb* row) {
        for (int x = 0; x < Width; ++x) {
            const double wave = std::sin(x / 97.0) * std::cos(y / 131.0);
            row[x] = qRgb(x * 255 / Width, y * 255 / Height, int(128 + 90 * wave));
        }
    }, 85);
    QFile f(QString::fromLocal8Bit(Path));
    if (jpeg.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size())
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--write-jpeg") == 0)
        return writeTestJpeg(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
