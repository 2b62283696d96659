#include <benchmark/benchmark.h>

#include "OrvResources.h"
#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/Jpeg.h"
#include "platform/RasterOps.h"
#include "platform/Resources.h"
#include "platform/Wave.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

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

// The start's clean-up of what writes killed half-way left: a data folder with its
// record files, the Games folder and a few files of the user's, and Arg(0) scratch
// files of the statistics' size planted before each round (not timed).
void BM_RemoveScratchLeftovers(benchmark::State& state)
{
    QTemporaryDir dir;
    const QDir data(dir.path());
    data.mkpath(QStringLiteral("Games"));
    const QByteArray record(33868, 's');
    const QStringList names = {QStringLiteral("orvstat.dat"), QStringLiteral("orvcust.dat"), QStringLiteral("custgame.dat"),
                               QStringLiteral("custstat.dat"), QStringLiteral("orvlog.dat"), QStringLiteral("asg.lpg")};
    QStringList paths;
    for (const QString& n : names) {
        paths << data.filePath(n);
        orv::writeFileAtomically(paths.last(), record);
    }
    paths << data.filePath(QStringLiteral("Games/LF.lpg"));
    for (const char* mine : {"orvstat.dat.bak", "notes.txt", "Games/Klondike_1.orv"})
        orv::writeFileAtomically(data.filePath(QLatin1String(mine)), "the user's");
    const int planted = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < planted; ++k) {
            // What a killed write leaves: the record's name, the scratch word and six
            // base-36 digits.
            QFile f(paths[k % names.size()] + QStringLiteral(".orv-scratch-") +
                    QString::number(k, 36).rightJustified(6, QLatin1Char('0')));
            if (f.open(QIODevice::WriteOnly))
                f.write(record);
        }
        state.ResumeTiming();
        const QStringList removed = orv::removeScratchLeftovers(paths);
        if (removed.size() != planted)
            state.SkipWithError("not every leftover was removed");
    }
}
BENCHMARK(BM_RemoveScratchLeftovers)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
