#include <benchmark/benchmark.h>

#include "OrvResources.h"
#include "platform/Ansi.h"
#include "platform/Jpeg.h"
#include "platform/RasterOps.h"
#include "platform/Resources.h"
#include "platform/Wave.h"

#include <QImage>
#include <QRandomGenerator>

namespace {

// A table texture: the program's own "PAPER4" when the resources hold it, otherwise a
// 256x256 noisy picture of the same kind made here.
QByteArray textureJpeg()
{
    orvInitResources();
    const QByteArray own = orv::ResourceModule::program().rcData(QStringLiteral("PAPER4"));
    if (!own.isEmpty())
        return own;
    QImage img(256, 256, QImage::Format_RGB32);
    QRandomGenerator rng(4);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(rng.bounded(24));
            img.setPixel(x, y, qRgb(200 + n, 190 + n, 160 + n));
        }
    return orv::encodeJpeg(img, 85);
}

void BM_DecodeJpegTexture(benchmark::State& state)
{
    const QByteArray jpeg = textureJpeg();
    for (auto _ : state) {
        QImage img = orv::decodeJpeg(jpeg);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * jpeg.size());
}
BENCHMARK(BM_DecodeJpegTexture)->Unit(benchmark::kMicrosecond);

// A background picture far larger than the screen (10000 x 10000, a smooth picture as
// the start-up measurement uses): what is kept of it, decoded from the JPEG data.
// Arg 0: the part a 1280 x 1024 screen shows (the board); 1: shrunk to cover that
// screen (the card back editor); 2: the whole picture, as it was taken before.
void BM_DecodeHugeJpeg(benchmark::State& state)
{
    static const QByteArray jpeg = orv::encodeJpegRows(QSize(10000, 10000), [](int y, QRgb* row) {
        for (int x = 0; x < 10000; ++x)
            row[x] = qRgb(x * 255 / 10000, y * 255 / 10000, 128 + (((x / 97) ^ (y / 131)) & 63));
    }, 85);
    const QSize screen(1280, 1024);
    const orv::PictureCut cuts[] = {orv::PictureCut::TopLeft(screen), orv::PictureCut::ShrunkToCover(screen),
                                    orv::PictureCut{}};
    const orv::PictureCut cut = cuts[state.range(0)];
    for (auto _ : state) {
        QImage img = orv::decodeJpeg(jpeg, cut);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * jpeg.size());
}
BENCHMARK(BM_DecodeHugeJpeg)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ParseWave(benchmark::State& state)
{
    // One second of 22,050 Hz 16-bit sound behind a chunk to skip, like the move sound.
    QByteArray wav = orv::buildWave(22050, 16, QByteArray(44100, '\x10'));
    wav.insert(36, QByteArray("LIST\x04\0\0\0abcd", 12));
    for (auto _ : state) {
        auto info = orv::parseWave(wav);
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_ParseWave);

void BM_MaskCard(benchmark::State& state)
{
    // AND a mask, then OR the face: how a card with rounded corners goes onto the table.
    QImage table(800, 600, QImage::Format_RGB32);
    table.fill(qRgb(0, 128, 0));
    QImage mask(71, 96, QImage::Format_RGB32);
    mask.fill(qRgb(0, 0, 0));
    QImage face(71, 96, QImage::Format_RGB32);
    face.fill(qRgb(255, 255, 255));
    for (auto _ : state) {
        orv::blit(table, QPoint(100, 100), mask, orv::RasterOp::And);
        orv::blit(table, QPoint(100, 100), face, orv::RasterOp::Or);
        benchmark::DoNotOptimize(table.constBits());
    }
}
BENCHMARK(BM_MaskCard);

void BM_ShortStringRoundTrip(benchmark::State& state)
{
    char field[33];
    const QString name = QStringLiteral("Ren\u00e9e's \u20AC game");
    for (auto _ : state) {
        orv::writeShortString(field, sizeof field, name);
        QString back = orv::readShortString(field, sizeof field);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_ShortStringRoundTrip);

} // namespace
