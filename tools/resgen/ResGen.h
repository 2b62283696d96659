#pragma once

// Shared pieces of the resource generator: where files go, the three card sizes,
// the card outline every picture and mask agrees on, and the fonts.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <QVector>

#include <cmath>

#include <cstdint>
#include <vector>

namespace resgen {

// One generated file and the resource path it answers to.
struct QrcEntry {
    QString alias;    // e.g. "bitmap/1"
    QString relPath;  // relative to the output folder, e.g. "normal/bitmap_1.bmp"
};

// Collects every written file for the two resource collections.
class Output {
public:
    explicit Output(QString folder) : m_folder(std::move(folder)) {}

    // Writes bytes under relPath and lists them under alias in the program's
    // collection (program == true) or in the card bundle. False on a write error.
    bool add(bool program, const QString& alias, const QString& relPath, const QByteArray& bytes);
    bool addBmp(bool program, const QString& alias, const QString& relPath, const QImage& image);
    bool addPng(bool program, const QString& alias, const QString& relPath, const QImage& image);
    // Writes a file under relPath that no collection lists (what is installed beside
    // the program rather than compiled into it). False on a write error.
    bool write(const QString& relPath, const QByteArray& bytes);
    bool writePng(const QString& relPath, const QImage& image);

    const QString& folder() const { return m_folder; }
    const QVector<QrcEntry>& programEntries() const { return m_program; }
    const QVector<QrcEntry>& bundleEntries() const { return m_bundle; }
    int failures() const { return m_failures; }
    void fail(const QString& why);

private:
    QString m_folder;
    QVector<QrcEntry> m_program;
    QVector<QrcEntry> m_bundle;
    int m_failures = 0;
};

// The three built-in card sizes, with what differs between them beyond scale.
struct CardSize {
    const char* name; // folder name: small, normal, large
    int width;
    int height;
    int sizeBase;    // identifier base inside a card-set bundle
    int radius;      // corner radius of the card outline
    int indexFontPx; // rank letters in the corners
    double indexCenterX;
    int indexTop;
    int indexPip;    // height of the small suit symbol under the rank
    int indexPipY;   // its centre
    double scale() const { return width / 71.0; }
};

const std::vector<CardSize>& cardSizes();

// The card outline shared by faces, backs, masks and frames: a rounded rectangle
// decided per pixel, so all images agree exactly (the masks are combined with
// the pictures bit by bit).
class CardShape {
public:
    CardShape(int width, int height, int radius);
    bool inside(int x, int y) const;
    // Inside pixels that touch the outside (or the image edge) on one of four sides.
    bool border(int x, int y) const;
    // Inside pixels whose distance (in four-neighbour steps) from the outside is below depth.
    bool withinBand(int x, int y, int depth) const;
    int width() const { return m_w; }
    int height() const { return m_h; }

private:
    int m_w, m_h, m_r;
    std::vector<int> m_depth; // 0 outside, 1 border, 2 next ring ...
};

// Forces the pixels outside the shape white and its border to the outline colour.
void finishCardImage(QImage& image, const CardShape& shape, QRgb outline = qRgb(0, 0, 0));

// Suit symbols as vector paths in a box of height 1 centred at the origin
// (suit 1 Clubs, 2 Diamonds, 3 Hearts, 4 Spades).
QPainterPath suitPath(int suit);
QColor suitColor(int suit);

// A star of the given number of points around centre, its first point at angle turn
// (the default: straight up), the corners between the points at radius inner.
QPainterPath starPath(QPointF centre, double outer, double inner, int points = 5, double turn = -M_PI / 2);

// Fonts loaded from files only; families resolved once.
bool loadFonts();
enum class FontKind { Sans, SansBold, CondensedBold };
// A font of the loaded files at a pixel size, with the weight of that file, so
// matching never falls back to another face.
QFont cardFont(FontKind kind, int pixelSize);

// A small deterministic random generator (the same numbers on every machine).
class Rng {
public:
    explicit Rng(uint32_t seed) : m_s(seed ? seed : 0x9e3779b9u) {}
    uint32_t next()
    {
        // xorshift32
        m_s ^= m_s << 13;
        m_s ^= m_s >> 17;
        m_s ^= m_s << 5;
        return m_s;
    }
    double unit() { return (next() >> 8) * (1.0 / 16777216.0); } // [0, 1)
    double symmetric() { return unit() * 2.0 - 1.0; }             // [-1, 1)

private:
    uint32_t m_s;
};

// Width of the white border inside the outline of a back (and of the custom-back frame).
int backBorder(const CardSize& size);

// Generators, one per kind of resource. Each reports its failures through Output.
void generateFaces(Output& out);
void generateBacks(Output& out);
void generateMarks(Output& out);
void generateSounds(Output& out);
void generateTextures(Output& out);
void generateIcons(Output& out);
void generateGlyphs(Output& out); // toolbar and menu glyph strips and their masks
void generateBundleStrings(Output& out);
// The program's icon at the sizes of the desktop's icon theme, as installed:
// hicolor/<n>x<n>/apps/<name>.png.
void generateThemeIcons(Output& out, const QString& name);

// prefix: "/orv" for the program's own collection, so that a card-set bundle mapped
// under its own root can never shadow or add to the program's resources.
bool writeQrc(const QString& path, const QVector<QrcEntry>& entries, const QString& prefix);

// Where a card-sized picture of entry id goes for a given size: the program
// (normal size) under its own name, or the bundle under SizeBase + number.
bool addCardImage(Output& out, const CardSize& size, const QString& programId, int bundleNumber, const QImage& image);

} // namespace resgen
