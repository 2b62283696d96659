#pragma once

// Small card-set bundles and pictures made on the fly, so the loader can be tried on
// complete, partial and broken sets without the generated art.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLibraryInfo>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <set>

namespace orv::testing {

// A picture whose pixel (0, 0) tells which resource it was: (tag, tag >> 8, 77).
inline QImage taggedPicture(QSize size, int tag)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(40, 120, 200));
    img.setPixel(0, 0, qRgb(tag & 0xFF, (tag >> 8) & 0xFF, 77));
    return img;
}

inline int tagOf(const QImage& img)
{
    const QRgb p = img.pixel(0, 0);
    return qBlue(p) == 77 ? qRed(p) | (qGreen(p) << 8) : -1;
}

// The inverse card shape: black inside a card with 3-pixel cut corners, white outside.
inline QImage inverseShape(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::black);
    const int w = size.width();
    const int h = size.height();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3 - i; ++j) {
            img.setPixel(i, j, 0xFFFFFFFF);
            img.setPixel(w - 1 - i, j, 0xFFFFFFFF);
            img.setPixel(i, h - 1 - j, 0xFFFFFFFF);
            img.setPixel(w - 1 - i, h - 1 - j, 0xFFFFFFFF);
        }
    return img;
}

// The custom-back mask: white inside a black one-pixel outline.
inline QImage outlineMask(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return img;
}

// The style-0 frame: black inside a white border of 3 pixels.
inline QImage borderFrame(QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.fillRect(3, 3, size.width() - 6, size.height() - 6, Qt::black);
    return img;
}

inline QByteArray bmpBytes(const QImage& img)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "BMP");
    return bytes;
}

// Collects resources laid out like a card-set library and compiles them with rcc.
class BundleBuilder {
public:
    void rcdata(int id, const QByteArray& bytes) { files_[QStringLiteral("rcdata/%1").arg(id)] = bytes; }
    void string(int id, const QString& text) { files_[QStringLiteral("string/%1").arg(id)] = text.toUtf8(); }
    void remove(int id) { files_.remove(QStringLiteral("rcdata/%1").arg(id)); }

    // One card size of a set: faces, blank face, 13 backs plus the set's own, auxiliary
    // images. Pictures are tagged with their identifier; 70 and 80 have real shapes.
    void addSize(int sizeBase, QSize card, const std::set<int>& skip = {})
    {
        const auto put = [&](int k, const QImage& img) {
            if (!skip.count(k))
                rcdata(sizeBase + k, bmpBytes(img));
        };
        for (int k = 1; k <= 66; ++k)
            put(k, taggedPicture(k >= 54 ? QSize(30, 40) : card, sizeBase + k));
        for (int k = 67; k <= 80; ++k) {
            QImage img = k == 70 ? inverseShape(card) : k == 80 ? outlineMask(card) : k == 79 ? borderFrame(card)
                                                                                              : taggedPicture(card, sizeBase + k);
            put(k, img);
        }
    }

    // Writes the bundle; false (with the reason printed) when rcc fails.
    bool build(const QString& path)
    {
        QTemporaryDir dir;
        if (!dir.isValid())
            return false;
        QString qrc = QStringLiteral("<RCC><qresource prefix=\"/\">\n");
        for (auto it = files_.cbegin(); it != files_.cend(); ++it) {
            const QString file = dir.filePath(it.key());
            QDir().mkpath(QFileInfo(file).path());
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write(it.value());
            qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(it.key(), file);
        }
        qrc += QStringLiteral("</qresource></RCC>\n");
        QFile q(dir.filePath(QStringLiteral("set.qrc")));
        if (!q.open(QIODevice::WriteOnly))
            return false;
        q.write(qrc.toUtf8());
        q.close();
        const QString rcc = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + QStringLiteral("/rcc");
        QProcess p;
        p.start(rcc, {QStringLiteral("--binary"), QStringLiteral("-o"), path, q.fileName()});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            qWarning("rcc failed: %s", p.readAllStandardError().constData());
            return false;
        }
        return true;
    }

private:
    QMap<QString, QByteArray> files_;
};

} // namespace orv::testing
