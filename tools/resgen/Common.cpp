/*
 * Stores the generator's results under one output folder and supplies the pieces its drawing code
 * shares: the card size table, the rounded card outline, suit and star shapes, and fonts. A drawn
 * card passes through finishCardImage and then addCardImage, which picks its name and target list
 * and hands it down through addBmp, add and write to the disk. Encoding and file errors end in
 * Output::fail, which counts and prints them while the run goes on. The font names are shared
 * state, so loadFonts has to succeed before cardFont is used.
 */
#include "ResGen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QtEndian>

#include <cstdio>
#include <deque>

namespace resgen {

// Writes first and lists second, so a file that could not be written gets no entry. Aliases are
// not checked for duplicates; adding one twice lists it twice.
bool Output::add(bool program, const QString& alias, const QString& relPath, const QByteArray& bytes)
{
    if (!write(relPath, bytes))
        return false;
    (program ? m_program : m_bundle).append({alias, relPath});
    return true;
}

bool Output::write(const QString& relPath, const QByteArray& bytes)
{
    const QString path = m_folder + QLatin1Char('/') + relPath;
    // Creates missing parent folders such as normal/. If that fails, the open below fails too and
    // reports the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Leave an unchanged file alone so its time stamp does not ask for a rebuild.
    QFile old(path);
    bool same = false;
    if (old.open(QIODevice::ReadOnly)) {
        // The size test comes first so that a file of another length is not read at all.
        same = old.size() == bytes.size() && old.readAll() == bytes;
        old.close();
    }
    if (!same) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            fail(QStringLiteral("cannot write %1").arg(path));
            return false;
        }
    }
    return true;
}

namespace {
// A 1-bit BMP file written by hand: the image library's writer leaves the row
// padding uninitialised, which would make the output differ from run to run.
QByteArray monoBmp(const QImage& mono)
{
    const int w = mono.width(), h = mono.height();
    // BMP rows are padded to a multiple of four bytes. A width of 71 gives (71 + 31) / 32 = 3
    // words, so 12 bytes.
    const int stride = ((w + 31) / 32) * 4;
    // File header, info header and two palette entries of four bytes: the pixels start at byte 62.
    const quint32 offset = 14 + 40 + 8;
    const quint32 size = offset + quint32(stride) * h;
    // Zero filling settles the row padding and each header field not set below, which keeps the
    // bytes the same on every run.
    QByteArray b(qsizetype(size), '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, offset);
    put32(14, 40);
    put32(18, quint32(w));
    // A positive height means the rows are stored from the bottom up, which is why the pixel loop
    // writes row y at h - 1 - y.
    put32(22, quint32(h));
    put16(26, 1);
    put16(28, 1);
    put32(34, quint32(stride) * h);
    put32(38, 3780); // 96 dpi
    put32(42, 3780);
    put32(46, 2);
    // palette: index 0 black, index 1 white (blue, green, red, reserved)
    for (int i = 0; i < 2; ++i) {
        // Read from the image's own colour table, so the caller must pass an image with two
        // entries; addBmp checks this.
        const QRgb c = mono.color(i);
        b[54 + 4 * i] = char(qBlue(c));
        b[55 + 4 * i] = char(qGreen(c));
        b[56 + 4 * i] = char(qRed(c));
    }
    for (int y = 0; y < h; ++y) {
        char* row = b.data() + offset + size_t(h - 1 - y) * stride;
        // The leftmost pixel is the highest bit of its byte. For x = 10 the byte is 1 and the mask
        // is 0x80 >> 2 = 0x20.
        for (int x = 0; x < w; ++x)
            if (mono.pixelIndex(x, y))
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
    }
    return b;
}
} // namespace

// Two-colour mono images take the hand-written path and everything else goes through Qt's writer.
// A null image ends up in the second path, where it is reported and nothing is written.
bool Output::addBmp(bool program, const QString& alias, const QString& relPath, const QImage& image)
{
    if (image.format() == QImage::Format_Mono && image.colorCount() == 2)
        return add(program, alias, relPath, monoBmp(image));

    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // The BMP writer stores 32-bit images as 24-bit files and mono images as 1-bit.
    const QImage img = image.format() == QImage::Format_Mono ? image : image.convertToFormat(QImage::Format_RGB32);
    if (img.isNull() || !img.save(&buf, "BMP")) {
        fail(QStringLiteral("cannot encode %1").arg(alias));
        return false;
    }
    return add(program, alias, relPath, bytes);
}

namespace {

// Shared by addPng, which also lists the file, and writePng, which only stores it. Returns false
// for a null image and leaves the error message to the caller.
bool pngBytes(const QImage& image, QByteArray& bytes)
{
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    return !image.isNull() && image.save(&buf, "PNG");
}

} // namespace

bool Output::addPng(bool program, const QString& alias, const QString& relPath, const QImage& image)
{
    QByteArray bytes;
    if (!pngBytes(image, bytes)) {
        fail(QStringLiteral("cannot encode %1").arg(alias));
        return false;
    }
    return add(program, alias, relPath, bytes);
}

bool Output::writePng(const QString& relPath, const QImage& image)
{
    QByteArray bytes;
    if (!pngBytes(image, bytes)) {
        fail(QStringLiteral("cannot encode %1").arg(relPath));
        return false;
    }
    return write(relPath, bytes);
}

// Only counts and prints; it does not stop the program. Callers return false themselves after
// calling it.
void Output::fail(const QString& why)
{
    ++m_failures;
    std::fprintf(stderr, "orv_resgen: %s\n", qPrintable(why));
}

// The column named base decides where a size goes: 0 sends it to the program, another value is the
// number its bundle entries count from. The last five columns place the corner index in real
// pixels and are not scaled. The table is static, so the reference stays valid.
const std::vector<CardSize>& cardSizes()
{
    static const std::vector<CardSize> sizes = {
        //  name      w   h    base   r  font cx   top pip pipY
        {"small", 55, 74, 11000, 4, 11, 6.5, 2, 7, 18},
        {"normal", 71, 96, 0, 5, 13, 8, 3, 9, 22},
        {"large", 89, 120, 12000, 6, 16, 10, 4, 11, 28},
    };
    return sizes;
}

// Only one of the two numbers is used per call. With programId "5" and bundleNumber 5, the normal
// size becomes bitmap/5 in the program, while the small size becomes rcdata/11005 in the bundle,
// since 11000 + 5 = 11005.
bool addCardImage(Output& out, const CardSize& size, const QString& programId, int bundleNumber, const QImage& image)
{
    if (size.sizeBase == 0)
        return out.addBmp(true, QStringLiteral("bitmap/") + programId,
                          QStringLiteral("normal/bitmap_%1.bmp").arg(programId), image);
    const int id = size.sizeBase + bundleNumber;
    return out.addBmp(false, QStringLiteral("rcdata/%1").arg(id),
                      QStringLiteral("%1/rcdata_%2.bmp").arg(QLatin1String(size.name)).arg(id), image);
}

// ---- card outline ----

CardShape::CardShape(int width, int height, int radius)
    : m_w(width), m_h(height), m_r(radius), m_depth(size_t(width) * height, 0)
{
    // Tests the pixel's centre, and only pixels in a corner square are measured against the
    // circle. With radius 5, pixel (0, 0) lies 4.5 from the centre both ways, 40.5 > 25, so it is
    // outside; pixel (1, 1) gives 24.5 and is inside.
    auto rawInside = [this](int x, int y) {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return false;
        const double px = x + 0.5, py = y + 0.5;
        // -1 means "not in a corner strip". Real centres are not negative, so the test below can
        // tell them apart.
        double cx = -1, cy = -1;
        if (x < m_r)
            cx = m_r;
        else if (x >= m_w - m_r)
            cx = m_w - m_r;
        if (y < m_r)
            cy = m_r;
        else if (y >= m_h - m_r)
            cy = m_h - m_r;
        if (cx < 0 || cy < 0)
            return true;
        const double dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= double(m_r) * m_r;
    };
    // Breadth-first distance from the outside (the image edge counts as outside).
    std::deque<int> queue;
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            if (!rawInside(x, y))
                continue;
            // Only the four direct neighbours count, so the border may step diagonally round a
            // corner.
            const bool edge = !rawInside(x - 1, y) || !rawInside(x + 1, y) || !rawInside(x, y - 1) || !rawInside(x, y + 1);
            if (edge) {
                m_depth[size_t(y) * m_w + x] = 1;
                queue.push_back(y * m_w + x);
            } else {
                m_depth[size_t(y) * m_w + x] = -1; // inside, not yet measured
            }
        }
    // Pixels leave the queue in order of depth, so the first visit gives the shortest distance and
    // replaces the -1 for good. Each inside pixel is reached, which leaves 0 outside and 1 or more
    // inside.
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        const int x = i % m_w, y = i / m_w;
        const int d = m_depth[size_t(i)];
        const int nx[4] = {x - 1, x + 1, x, x};
        const int ny[4] = {y, y, y - 1, y + 1};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= m_w || ny[k] >= m_h)
                continue;
            int& nd = m_depth[size_t(ny[k]) * m_w + nx[k]];
            if (nd == -1) {
                nd = d + 1;
                queue.push_back(ny[k] * m_w + nx[k]);
            }
        }
    }
}

bool CardShape::inside(int x, int y) const
{
    // The range tests must come before the lookup, as they guard the index for border and
    // withinBand as well.
    return x >= 0 && y >= 0 && x < m_w && y < m_h && m_depth[size_t(y) * m_w + x] > 0;
}

bool CardShape::border(int x, int y) const
{
    return inside(x, y) && m_depth[size_t(y) * m_w + x] == 1;
}

// Takes in the outermost rings: depth 3 matches pixels of depth 1, 2 and 3, and a depth of 0
// matches nothing.
bool CardShape::withinBand(int x, int y, int depth) const
{
    return inside(x, y) && m_depth[size_t(y) * m_w + x] <= depth;
}

void finishCardImage(QImage& image, const CardShape& shape, QRgb outline)
{
    // The loop below treats each scan line as 32-bit pixels, so any other format has to be
    // converted first.
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!shape.inside(x, y))
                line[x] = qRgb(255, 255, 255);
            else if (shape.border(x, y))
                line[x] = outline;
            else
                line[x] |= 0xff000000u;
        }
    }
}

// ---- stars and suit symbols ----

QPainterPath starPath(QPointF centre, double outer, double inner, int points, double turn)
{
    QPainterPath s;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = turn + i * M_PI / points;
        const double r = (i % 2) ? inner : outer;
        const QPointF pt(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            s.moveTo(pt);
        else
            s.lineTo(pt);
    }
    s.closeSubpath();
    return s;
}

// Shapes are centred on the origin and about one unit high, with y growing downwards, so a caller
// gets the wanted height by scaling with it. Any number other than 1, 2 or 3 yields spades.
QPainterPath suitPath(int suit)
{
    QPainterPath p;
    switch (suit) {
    case 1: { // Clubs: three leaves and a flared stem
        QPainterPath stem;
        stem.moveTo(-0.035, 0.0);
        stem.lineTo(0.035, 0.0);
        stem.quadTo(0.05, 0.38, 0.19, 0.5);
        stem.lineTo(-0.19, 0.5);
        stem.quadTo(-0.05, 0.38, -0.035, 0.0);
        stem.closeSubpath();
        QPainterPath a, b, c, d;
        a.addEllipse(QPointF(0, -0.25), 0.23, 0.23);
        b.addEllipse(QPointF(-0.25, 0.07), 0.23, 0.23);
        c.addEllipse(QPointF(0.25, 0.07), 0.23, 0.23);
        d.addEllipse(QPointF(0, 0.0), 0.13, 0.13);
        // United into one outline because overlapping subpaths would leave holes under the path's
        // default odd-even fill. The small disc d closes the gap at the origin, which is 0.25 or
        // more from each leaf's centre while the leaves reach only 0.23.
        p = a.united(b).united(c).united(d).united(stem);
        break;
    }
    case 2: // Diamonds: a rhombus with gently hollow sides
        p.moveTo(0, -0.5);
        p.quadTo(0.15, -0.2, 0.39, 0);
        p.quadTo(0.15, 0.2, 0, 0.5);
        p.quadTo(-0.15, 0.2, -0.39, 0);
        p.quadTo(-0.15, -0.2, 0, -0.5);
        p.closeSubpath();
        break;
    case 3: // Hearts
        p.moveTo(0, 0.5);
        p.cubicTo(-0.14, 0.32, -0.46, 0.08, -0.46, -0.2);
        p.cubicTo(-0.46, -0.4, -0.33, -0.5, -0.22, -0.5);
        p.cubicTo(-0.1, -0.5, -0.02, -0.42, 0, -0.3);
        p.cubicTo(0.02, -0.42, 0.1, -0.5, 0.22, -0.5);
        p.cubicTo(0.33, -0.5, 0.46, -0.4, 0.46, -0.2);
        p.cubicTo(0.46, 0.08, 0.14, 0.32, 0, 0.5);
        p.closeSubpath();
        break;
    default: { // Spades: an upturned heart on a flared stem
        p.moveTo(0, -0.5);
        p.cubicTo(0.14, -0.3, 0.47, -0.1, 0.47, 0.13);
        p.cubicTo(0.47, 0.29, 0.36, 0.36, 0.25, 0.36);
        p.cubicTo(0.14, 0.36, 0.06, 0.31, 0.03, 0.24);
        p.quadTo(0.06, 0.42, 0.19, 0.5);
        p.lineTo(-0.19, 0.5);
        p.quadTo(-0.06, 0.42, -0.03, 0.24);
        p.cubicTo(-0.06, 0.31, -0.14, 0.36, -0.25, 0.36);
        p.cubicTo(-0.36, 0.36, -0.47, 0.29, -0.47, 0.13);
        p.cubicTo(-0.47, -0.1, -0.14, -0.3, 0, -0.5);
        p.closeSubpath();
        break;
    }
    }
    return p;
}

QColor suitColor(int suit)
{
    return (suit == 2 || suit == 3) ? QColor(208, 16, 24) : QColor(0, 0, 0);
}

// ---- fonts ----

namespace {
// Family names, empty until loadFonts fills them; cardFont reads them.
QString g_sans, g_sansBold, g_condensedBold;

// Returns an empty name if the file cannot be loaded, which loadFonts turns into its false result.
QString loadOne(const char* file)
{
    const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QLatin1String(file);
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return {};
    // A file may register under its typographic family and its own legacy family
    // ("DejaVu Sans" and "DejaVu Sans Condensed"); the longest name is the file's own.
    QString best;
    for (const QString& f : QFontDatabase::applicationFontFamilies(id))
        if (f.size() > best.size())
            best = f;
    return best;
}
} // namespace

// Tries all three files even if one fails, and succeeds only when each gave a family name.
bool loadFonts()
{
    g_sans = loadOne("DejaVuSans.ttf");
    g_sansBold = loadOne("DejaVuSans-Bold.ttf");
    g_condensedBold = loadOne("DejaVuSansCondensed-Bold.ttf");
    return !g_sans.isEmpty() && !g_sansBold.isEmpty() && !g_condensedBold.isEmpty();
}

QFont cardFont(FontKind kind, int pixelSize)
{
    QFont f(kind == FontKind::Sans ? g_sans : kind == FontKind::SansBold ? g_sansBold : g_condensedBold);
    // The regular and bold files may register under the same family name, so the weight is what
    // selects the right one.
    f.setWeight(kind == FontKind::Sans ? QFont::Normal : QFont::Bold);
    f.setPixelSize(pixelSize);
    f.setHintingPreference(QFont::PreferFullHinting);
    // Keeps Qt from borrowing missing glyphs from other installed fonts, which would make the
    // output depend on the machine.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

} // namespace resgen
