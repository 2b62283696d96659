/*
 * Checks that buildWave and parseWave agree on the byte layout of a mono PCM wave. Most tests
 * build a good file, alter bytes at fixed offsets in its 44-byte header and parse the result.
 * Those offsets hold only while buildWave writes a 16-byte "fmt " chunk directly followed by
 * "data".
 */
#include <gtest/gtest.h>

#include "platform/Wave.h"

#include <QtEndian>

using namespace orv;

namespace {
// Neighbouring bytes differ, so a data offset wrong by even one byte fails the comparison; values
// wrap after 256.
QByteArray ramp(int n)
{
    QByteArray s;
    for (int i = 0; i < n; ++i)
        s.append(char(i));
    return s;
}
} // namespace

TEST(Wave, BuildThenParseTheSoundFormats)
{
    struct Case { int rate; int bits; int bytes; };
    // The odd 101 bytes force a pad byte: 44 + 101 + 1 = 146, while dataSize must still be 101.
    for (const Case c : {Case{11025, 8, 101}, Case{22050, 16, 200}, Case{48000, 16, 4800}}) {
        const QByteArray samples = ramp(c.bytes);
        const QByteArray wav = buildWave(c.rate, c.bits, samples);
        EXPECT_EQ(wav.size() % 2, 0) << "RIFF chunks are padded to an even length";
        const auto info = parseWave(wav);
        ASSERT_TRUE(info) << c.rate;
        EXPECT_EQ(info->formatTag, 1);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->sampleRate, c.rate);
        EXPECT_EQ(info->bitsPerSample, c.bits);
        EXPECT_EQ(wav.mid(info->dataOffset, info->dataSize), samples);
    }
}

TEST(Wave, SkipsUnknownChunks)
{
    QByteArray wav = buildWave(22050, 16, ramp(10));
    // Put a 3-byte "LIST" chunk (padded to 4) between "fmt " and "data".
    const QByteArray list = QByteArray("LIST\x03\0\0\0abc\0", 12);
    wav.insert(36, list);
    // The RIFF size leaves out its own first 8 bytes: 44 + 10 + 12 = 66 gives 58.
    qToLittleEndian<quint32>(quint32(wav.size() - 8), wav.data() + 4);
    const auto info = parseWave(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(wav.mid(info->dataOffset, info->dataSize), ramp(10));
}

TEST(Wave, ClampsDataThatEndsEarlyToWholeSamples)
{
    // The header still declares 100 bytes but 31 remain; the half sample is dropped, leaving 30.
    const QByteArray wav = buildWave(22050, 16, ramp(100)).left(44 + 31);
    const auto info = parseWave(wav);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->dataSize, 30);
}

TEST(Wave, RejectsWhatIsNotPlainPcm)
{
    const QByteArray good = buildWave(11025, 8, ramp(20));
    auto patched16 = [&](int at, quint16 v) { QByteArray b = good; qToLittleEndian<quint16>(v, b.data() + at); return b; };
    auto patched32 = [&](int at, quint32 v) { QByteArray b = good; qToLittleEndian<quint32>(v, b.data() + at); return b; };
    const struct { const char* what; QByteArray bytes; } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("this is not a sound at all, not even close")},
        {"header only", good.left(12)},
        {"cut inside fmt", good.left(30)},
        {"no data chunk", good.left(36)},
        {"compressed", patched16(20, 2)},
        {"24-bit", patched16(34, 24)},
        {"no channels", patched16(22, 0)},
        {"zero rate", patched32(24, 0)},
        {"absurd rate", patched32(24, 0x7fffffff)},
        {"fmt larger than the file", patched32(16, 0xfffffff0)},
        {"not WAVE", QByteArray(good).replace(8, 4, "AVI ")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(parseWave(c.bytes)) << c.what;
}

TEST(Wave, HugeChunkSizesDoNotOverflow)
{
    QByteArray wav = buildWave(11025, 8, ramp(20));
    // Padded to even, this size wraps to 0 in 32 bits, which would lead straight to the real
    // "data" chunk.
    wav.insert(36, QByteArray("junk\xff\xff\xff\xff", 8));
    EXPECT_FALSE(parseWave(wav));
    qToLittleEndian<quint32>(0xffffffffu, wav.data() + 4);
    EXPECT_FALSE(parseWave(wav));
}
