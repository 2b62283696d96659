// The five sounds, synthesised: placing a card, turning one, a won game, a shuffle
// and picking a card up. Each is a PCM mono WAVE file in the format the program
// expects for it; every sound fades in and out so it starts and ends without a click.
#include "ResGen.h"

#include "platform/Wave.h"

#include <algorithm>
#include <cmath>

namespace resgen {
namespace {

using Signal = std::vector<double>;

Signal silence(int rate, double seconds)
{
    return Signal(size_t(std::lround(rate * seconds)), 0.0);
}

// One-pole low-pass filter with a cut-off in Hz.
struct LowPass {
    double a, y = 0;
    LowPass(int rate, double cutoff) : a(1.0 - std::exp(-2.0 * M_PI * cutoff / rate)) {}
    double operator()(double x) { return y += a * (x - y); }
};

void fadeEdges(Signal& s, int rate, double fadeIn, double fadeOut)
{
    const size_t in = size_t(rate * fadeIn), out = size_t(rate * fadeOut);
    for (size_t i = 0; i < s.size(); ++i) {
        double g = 1.0;
        if (i < in)
            g *= double(i) / in;
        if (i + out >= s.size())
            g *= double(s.size() - 1 - i) / out;
        s[i] *= g;
    }
}

void normalise(Signal& s, double peak)
{
    double m = 0;
    for (double v : s)
        m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : s)
            v *= peak / m;
}

QByteArray encode(const Signal& s, int rate, int bits)
{
    QByteArray samples;
    if (bits == 8) {
        samples.resize(qsizetype(s.size()));
        for (size_t i = 0; i < s.size(); ++i)
            samples[qsizetype(i)] = char(uint8_t(std::clamp<long>(std::lround(128.0 + s[i] * 127.0), 0, 255)));
    } else {
        samples.resize(qsizetype(s.size() * 2));
        for (size_t i = 0; i < s.size(); ++i) {
            const int16_t v = int16_t(std::clamp<long>(std::lround(s[i] * 32767.0), -32768, 32767));
            samples[qsizetype(2 * i)] = char(v & 0xff);
            samples[qsizetype(2 * i + 1)] = char((v >> 8) & 0xff);
        }
    }
    return orv::buildWave(rate, bits, samples);
}

// A card laid down: a short muffled tap over a soft low thump.
Signal cardPlaced(int rate)
{
    Signal s = silence(rate, 0.075);
    Rng rng(101);
    LowPass lp(rate, 2200);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        const double tap = lp(rng.symmetric()) * std::exp(-t / 0.007);
        const double thump = 0.45 * std::sin(2 * M_PI * 170.0 * t) * std::exp(-t / 0.018);
        s[i] = tap * 1.6 + thump;
    }
    normalise(s, 0.7);
    fadeEdges(s, rate, 0.0008, 0.02);
    return s;
}

// A card turned over: a bright flick with a short falling tone.
Signal cardTurned(int rate)
{
    Signal s = silence(rate, 0.09);
    Rng rng(202);
    LowPass low(rate, 3000), lower(rate, 600);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        const double n = rng.symmetric();
        const double band = low(n) - lower(n);
        const double env = (1.0 - std::exp(-t / 0.004)) * std::exp(-t / 0.02);
        phase += 2 * M_PI * (1300.0 - 6000.0 * t) / rate;
        s[i] = band * env * 2.0 + 0.15 * std::sin(phase) * env;
    }
    normalise(s, 0.75);
    fadeEdges(s, rate, 0.002, 0.02);
    return s;
}

// A won game: a rising major arpeggio ending on a held octave.
Signal gameWon(int rate)
{
    Signal s = silence(rate, 0.95);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    const double onset[] = {0.0, 0.11, 0.22, 0.33};
    for (int k = 0; k < 4; ++k) {
        const double decay = k == 3 ? 0.28 : 0.16;
        for (size_t i = size_t(onset[k] * rate); i < s.size(); ++i) {
            const double t = double(i) / rate - onset[k];
            const double env = std::min(1.0, t / 0.006) * std::exp(-t / decay);
            const double f = notes[k];
            s[i] += env * (std::sin(2 * M_PI * f * t) + 0.3 * std::sin(4 * M_PI * f * t) + 0.12 * std::sin(6 * M_PI * f * t));
        }
    }
    normalise(s, 0.8);
    fadeEdges(s, rate, 0.003, 0.08);
    return s;
}

// A riffle shuffle: a quickening run of small paper ticks over a soft rustle.
Signal shuffle(int rate)
{
    Signal s = silence(rate, 0.7);
    Rng rng(303);
    LowPass bed(rate, 1500);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        s[i] = 0.18 * bed(rng.symmetric()) * std::sin(M_PI * t / 0.7);
    }
    double t = 0.03;
    double gap = 0.03;
    while (t < 0.62) {
        const size_t start = size_t(t * rate);
        LowPass lp(rate, 3500);
        const double amp = 0.6 + 0.4 * rng.unit();
        for (size_t i = start; i < s.size() && i < start + size_t(0.012 * rate); ++i) {
            const double u = double(i - start) / rate;
            s[i] += amp * lp(rng.symmetric()) * std::exp(-u / 0.0025);
        }
        t += gap * (0.75 + 0.5 * rng.unit());
        gap = std::max(0.012, gap * 0.95);
    }
    normalise(s, 0.75);
    fadeEdges(s, rate, 0.005, 0.05);
    return s;
}

// A card picked up: a soft whoosh closing on a light snap.
Signal cardDragged(int rate)
{
    const double length = 0.16;
    Signal s = silence(rate, length);
    Rng rng(404);
    LowPass lp(rate, 800);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / rate;
        // the air brightens as the card speeds up
        lp.a = 1.0 - std::exp(-2.0 * M_PI * (500.0 + 4000.0 * t / length) / rate);
        const double env = std::sin(M_PI * std::min(1.0, t / (length * 0.8)));
        s[i] = 0.5 * lp(rng.symmetric()) * env;
        const double snapAt = length * 0.78;
        if (t >= snapAt)
            s[i] += 0.35 * rng.symmetric() * std::exp(-(t - snapAt) / 0.0015);
    }
    normalise(s, 0.6);
    fadeEdges(s, rate, 0.004, 0.01);
    return s;
}

} // namespace

void generateSounds(Output& out)
{
    struct Sound {
        const char* name;
        int rate;
        int bits;
        Signal (*make)(int);
    };
    const Sound sounds[] = {
        {"PLYSEL", 22050, 16, cardPlaced},
        {"TURN", 11025, 8, cardTurned},
        {"PLYWIN", 11025, 8, gameWon},
        {"SHUFFLE", 11025, 8, shuffle},
        {"CARDDRAG", 48000, 16, cardDragged},
    };
    for (const Sound& snd : sounds) {
        const QByteArray wav = encode(snd.make(snd.rate), snd.rate, snd.bits);
        out.add(true, QStringLiteral("rcdata/") + QLatin1String(snd.name),
                QStringLiteral("program/rcdata_%1.wav").arg(QLatin1String(snd.name)), wav);
    }
}

} // namespace resgen
