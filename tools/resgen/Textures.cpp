// The fifteen table textures: cloth, kaleidoscope, marble, paper and wood.
//
// The board tiles them edge to edge, so each is built from functions that repeat
// exactly over the tile: value noise on a lattice that wraps round (a torus) and
// cosines with a whole number of periods across the tile.
#include "ResGen.h"

#include "platform/Jpeg.h"

#include <algorithm>
#include <cmath>

namespace resgen {
namespace {

constexpr int kTile = 256;

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }
double mix(double a, double b, double t) { return a + (b - a) * t; }
double fract(double v) { return v - std::floor(v); }

// Value noise whose lattice wraps: cellsX x cellsY cells across one tile.
class TileNoise {
public:
    TileNoise(int cellsX, int cellsY, uint32_t seed) : m_cx(cellsX), m_cy(cellsY), m_v(size_t(cellsX) * cellsY)
    {
        Rng rng(seed);
        for (double& v : m_v)
            v = rng.symmetric();
    }
    // x, y in tile pixels; the result lies in [-1, 1].
    double at(double x, double y) const
    {
        const double gx = x * m_cx / kTile, gy = y * m_cy / kTile;
        const double fx = std::floor(gx), fy = std::floor(gy);
        const int ix = int(fx), iy = int(fy);
        const double tx = smooth(gx - fx), ty = smooth(gy - fy);
        const double a = cell(ix, iy), b = cell(ix + 1, iy), c = cell(ix, iy + 1), d = cell(ix + 1, iy + 1);
        return mix(mix(a, b, tx), mix(c, d, tx), ty);
    }

private:
    double cell(int x, int y) const
    {
        x = ((x % m_cx) + m_cx) % m_cx;
        y = ((y % m_cy) + m_cy) % m_cy;
        return m_v[size_t(y) * m_cx + x];
    }
    int m_cx, m_cy;
    std::vector<double> m_v;
};

// Several octaves of wrapping noise, each twice as fine and half as strong.
class Fbm {
public:
    Fbm(int baseX, int baseY, int octaves, uint32_t seed)
    {
        for (int o = 0; o < octaves; ++o)
            m_layers.emplace_back(baseX << o, baseY << o, seed * 7919u + uint32_t(o) * 104729u + 1u);
    }
    double at(double x, double y) const
    {
        double sum = 0, amp = 1, norm = 0;
        for (const TileNoise& n : m_layers) {
            sum += amp * n.at(x, y);
            norm += amp;
            amp *= 0.5;
        }
        return sum / norm;
    }

private:
    std::vector<TileNoise> m_layers;
};

struct Rgb {
    double r, g, b;
};
Rgb lerp(const Rgb& a, const Rgb& b, double t)
{
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}
QRgb toRgb(const Rgb& c)
{
    auto ch = [](double v) { return int(std::clamp(std::lround(v), 0L, 255L)); };
    return qRgb(ch(c.r), ch(c.g), ch(c.b));
}

template <typename Fn>
QImage render(Fn pixel)
{
    QImage img(kTile, kTile, QImage::Format_RGB32);
    for (int y = 0; y < kTile; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kTile; ++x)
            line[x] = toRgb(pixel(double(x), double(y)));
    }
    return img;
}

// Woven felt: threads four pixels wide passing over and under, with soft mottling.
QImage cloth(Rgb base, uint32_t seed)
{
    const Fbm mottle(4, 4, 4, seed);
    const TileNoise fibre(128, 128, seed + 1);
    return render([&](double x, double y) {
        const int cx = int(x) / 4, cy = int(y) / 4;
        const bool warpOnTop = (cx + cy) % 2 == 0;
        const double across = 0.5 + 0.5 * std::cos(2 * M_PI * (y + 0.5) / 4.0);
        const double along = 0.5 + 0.5 * std::cos(2 * M_PI * (x + 0.5) / 4.0);
        const double thread = warpOnTop ? along : across;
        const double k = 1.0 + 0.10 * (thread - 0.5) + 0.10 * mottle.at(x, y) + 0.05 * fibre.at(x, y);
        return Rgb{base.r * k, base.g * k, base.b * k};
    });
}

// Colour fields with the symmetry of a square: unchanged by mirroring and by swapping the axes.
QImage kaleidoscope(const int (*terms)[2], int count, double phase, double spread)
{
    return render([&](double x, double y) {
        const double u = 2 * M_PI * (x + 0.5) / kTile, v = 2 * M_PI * (y + 0.5) / kTile;
        double f = 0, g = 0;
        for (int i = 0; i < count; ++i) {
            const int m = terms[i][0], n = terms[i][1];
            const double t = std::cos(m * u) * std::cos(n * v) + std::cos(n * u) * std::cos(m * v);
            f += t / (i + 1);
            g += t * ((i % 2) ? -1.0 : 1.0);
        }
        const double h = fract(f * spread + phase);
        const double light = 0.72 + 0.22 * std::cos(3.0 * g);
        // softened towards grey so cards stay readable over it
        auto channel = [&](double shift) { return 255 * light * (0.62 + 0.32 * std::cos(2 * M_PI * (h - shift))); };
        return Rgb{channel(0), channel(1.0 / 3), channel(2.0 / 3)};
    });
}

// Veined stone: thin lines where a turbulent wave crosses zero.
QImage marble(Rgb stone, Rgb shade, Rgb vein, int waves, uint32_t seed)
{
    const Fbm turb(4, 4, 5, seed);
    const Fbm cloud(2, 2, 4, seed + 9);
    return render([&](double x, double y) {
        const double wave = std::sin(2 * M_PI * (waves * x + waves * y) / kTile + 7.0 * turb.at(x, y));
        const double veinAmount = std::exp(-wave * wave / 0.012);
        const Rgb body = lerp(stone, shade, 0.5 + 0.5 * cloud.at(x, y));
        return lerp(body, vein, 0.85 * veinAmount);
    });
}

// Light paper with fibres.
QImage paper(uint32_t seed)
{
    const Fbm cloud(4, 4, 5, seed);
    const TileNoise fibresH(16, 256, seed + 3), fibresV(256, 16, seed + 5);
    Rng grain(seed);
    std::vector<double> speck(size_t(kTile) * kTile);
    for (double& s : speck)
        s = grain.symmetric();
    return render([&](double x, double y) {
        const double k = 1.0 + 0.04 * cloud.at(x, y) + 0.03 * fibresH.at(x, y) + 0.03 * fibresV.at(x, y)
                         + 0.02 * speck[size_t(y) * kTile + size_t(x)];
        return Rgb{238 * k, 230 * k, 210 * k};
    });
}

// Wood: bands of growth rings across the tile, bent by slow noise, with fine grain along them.
QImage wood(Rgb light, Rgb dark, int rings, uint32_t seed)
{
    const Fbm bend(2, 4, 3, seed);
    const TileNoise grain(8, 256, seed + 2);
    const TileNoise grain2(16, 256, seed + 4);
    return render([&](double x, double y) {
        const double r = rings * (y + 0.5) / kTile + 0.9 * bend.at(x, y) + 0.35 * std::sin(2 * M_PI * x / kTile);
        const double ring = fract(r);
        const double band = std::pow(ring, 2.5) * 0.8 + 0.15 * (0.5 + 0.5 * grain.at(x, y));
        const Rgb c = lerp(light, dark, std::clamp(band, 0.0, 1.0));
        const double k = 1.0 + 0.05 * grain2.at(x, y);
        return Rgb{c.r * k, c.g * k, c.b * k};
    });
}

} // namespace

void generateTextures(Output& out)
{
    static const int k1[][2] = {{1, 2}, {3, 1}, {2, 5}, {4, 4}};
    static const int k2[][2] = {{2, 0}, {1, 3}, {5, 2}, {6, 1}, {3, 3}};
    static const int k3[][2] = {{4, 1}, {2, 2}, {1, 6}, {8, 3}};
    static const int k4[][2] = {{1, 1}, {3, 0}, {2, 4}, {5, 5}, {7, 2}};

    struct Texture {
        const char* name;
        QImage image;
    };
    const Texture textures[] = {
        {"CLOTH1", cloth({34, 112, 52}, 11)},
        {"CLOTH2", cloth({30, 62, 132}, 12)},
        {"CLOTH3", cloth({132, 26, 36}, 13)},
        {"KALEIDOSCOPE01", kaleidoscope(k1, 4, 0.0, 0.35)},
        {"KALEIDOSCOPE02", kaleidoscope(k2, 5, 0.4, 0.3)},
        {"KALEIDOSCOPE03", kaleidoscope(k3, 4, 0.7, 0.25)},
        {"KALEIDOSCOPE04", kaleidoscope(k4, 5, 0.2, 0.4)},
        {"MARBLE1", marble({236, 234, 230}, {208, 206, 204}, {96, 96, 108}, 2, 21)},
        {"MARBLE2", marble({38, 104, 76}, {20, 70, 50}, {214, 238, 222}, 3, 22)},
        {"MARBLE3", marble({214, 176, 164}, {186, 142, 132}, {112, 54, 52}, 2, 23)},
        {"PAPER4", paper(31)},
        {"WOOD1", wood({226, 188, 128}, {176, 124, 66}, 9, 41)},
        {"WOOD2", wood({194, 142, 84}, {128, 84, 40}, 12, 42)},
        {"WOOD3", wood({118, 76, 44}, {58, 34, 18}, 10, 43)},
        {"WOOD4", wood({176, 86, 54}, {108, 40, 24}, 8, 44)},
    };
    for (const Texture& t : textures) {
        const QByteArray jpeg = orv::encodeJpeg(t.image, 90);
        if (jpeg.isEmpty()) {
            out.fail(QStringLiteral("cannot encode texture %1").arg(QLatin1String(t.name)));
            continue;
        }
        out.add(true, QStringLiteral("rcdata/") + QLatin1String(t.name),
                QStringLiteral("program/rcdata_%1.jpg").arg(QLatin1String(t.name)), jpeg);
    }
}

} // namespace resgen
