/*
 * Reads and writes RIFF WAVE data held in memory. parseWave walks the chunks in file order, lets
 * readFormat check the format chunk and answers at the first data chunk, so the format has to come
 * before the samples. buildWave lays out the same structure behind a fixed 44-byte header. The
 * little-endian readers check no bounds themselves; their callers make sure of the length first.
 */
#include "platform/Wave.h"

#include <QtEndian>

#include <algorithm>

namespace orv {

namespace {

quint32 le32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

bool tagAt(const QByteArray& b, qsizetype at, const char (&tag)[5])
{
    return b.size() >= at + 4 && std::equal(tag, tag + 4, b.constData() + at);
}

constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

// Reads the "fmt " chunk body; false when it is not plain PCM we can play.
bool readFormat(const QByteArray& b, qsizetype at, quint32 size, WaveInfo& info)
{
    // The caller has already checked that the body lies inside the file, so 16 bytes are enough
    // for the reads below, the last of which ends at offset 16.
    if (size < 16)
        return false;
    info.formatTag = le16(b, at);
    info.channels = le16(b, at + 2);
    // Clamped before the cast, so a huge rate cannot turn negative; it then fails the kMaxRate
    // test.
    info.sampleRate = static_cast<int>(std::min<quint32>(le32(b, at + 4), 0x7fffffff));
    const int blockAlign = le16(b, at + 12);
    info.bitsPerSample = le16(b, at + 14);
    return info.formatTag == 1 && (info.channels == 1 || info.channels == 2)
        && (info.bitsPerSample == 8 || info.bitsPerSample == 16)
        && info.sampleRate >= kMinRate && info.sampleRate <= kMaxRate
        && blockAlign == info.channels * info.bitsPerSample / 8;
}

} // namespace

std::optional<WaveInfo> parseWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE"))
        return std::nullopt;
    // The RIFF size is not trusted beyond what the array really holds.
    const qsizetype end = std::min<qsizetype>(bytes.size(), qsizetype(le32(bytes, 4)) + 8);
    WaveInfo info;
    bool haveFormat = false;
    qsizetype at = 12;
    // Eight bytes must remain for a chunk's tag and size. A RIFF size of 0 gives an end of 8, so
    // the loop does not run and the answer is nullopt.
    while (at + 8 <= end) {
        const quint32 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (tagAt(bytes, at, "fmt ")) {
            if (haveFormat || body + qsizetype(size) > end || !readFormat(bytes, body, size, info))
                return std::nullopt;
            haveFormat = true;
        } else if (tagAt(bytes, at, "data")) {
            if (!haveFormat)
                return std::nullopt;
            const int block = info.channels * info.bitsPerSample / 8;
            const qsizetype held = std::min<qsizetype>(qsizetype(size), end - body);
            info.dataOffset = body;
            // A cut-off last frame is dropped: 7 bytes held with 4-byte frames give 4.
            info.dataSize = held - held % block;
            return info;
        }
        // Chunks are padded to an even length.
        at = body + qsizetype(size) + (size & 1u);
    }
    return std::nullopt;
}

QByteArray buildWave(int sampleRate, int bitsPerSample, const QByteArray& samples)
{
    const int channels = 1;
    const int block = channels * bitsPerSample / 8;
    const quint32 dataSize = static_cast<quint32>(samples.size());
    const quint32 pad = dataSize & 1u;
    QByteArray out(44, '\0');
    char* p = out.data();
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, p + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, p + at); };
    std::copy_n("RIFF", 4, p);
    // The RIFF size leaves out its own first 8 bytes but counts the padding: 5 sample bytes give
    // 42 in a file of 50.
    put32(4, 36 + dataSize + pad);
    std::copy_n("WAVEfmt ", 8, p + 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, channels);
    put32(24, static_cast<quint32>(sampleRate));
    put32(28, static_cast<quint32>(sampleRate * block));
    put16(32, static_cast<quint16>(block));
    put16(34, static_cast<quint16>(bitsPerSample));
    std::copy_n("data", 4, p + 36);
    put32(40, dataSize);
    out.append(samples);
    if (pad)
        out.append('\0');
    return out;
}

} // namespace orv
