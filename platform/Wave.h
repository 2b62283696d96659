#pragma once

#include <QByteArray>

#include <optional>

namespace orv {

// The facts of a complete RIFF WAVE file held in memory.
struct WaveInfo {
    int formatTag = 0;     // 1 = PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    qsizetype dataOffset = 0; // offset of the sample bytes inside the file
    qsizetype dataSize = 0;   // sample bytes (clamped to what the file really holds)
};

// nullopt for anything that is not a well-formed PCM WAVE file.
std::optional<WaveInfo> parseWave(const QByteArray& bytes);

// A PCM mono WAVE file around the given samples (used by the sound generator).
QByteArray buildWave(int sampleRate, int bitsPerSample, const QByteArray& samples);

} // namespace orv
