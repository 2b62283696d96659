/*
 * Looks up resources as files in Qt's virtual file system, each under a root, a folder for its
 * kind and its id. Lookups by id go through path(), so a has... check and the matching reader
 * agree on which stored entry an id means. The program's resources and a bundle differ here only
 * in root(). openBundle checks the bytes, registers them with Qt under a fresh root and hands them
 * to an object that holds them until it unregisters them.
 */
#include "platform/Resources.h"

#include "platform/AtomicFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPixmap>
#include <QRegularExpression>
#include <QResource>

#include <algorithm>
#include <atomic>

namespace orv {

namespace {

class ProgramResources final : public ResourceModule {
public:
    QString root() const override { return QStringLiteral(":/orv/"); }
};

// A bundle mapped under a root of its own, unmapped when closed.
class BundleResources final : public ResourceModule {
public:
    BundleResources(QByteArray bytes, QString mapRoot) : bytes_(std::move(bytes)), mapRoot_(std::move(mapRoot)) {}
    // The body runs before bytes_ is destroyed, so Qt lets go of the buffer while it still exists.
    // Address and root have to be the pair given at registration, or Qt finds nothing to remove.
    ~BundleResources() override { QResource::unregisterResource(data(bytes_), mapRoot_); }
    QString root() const override { return QLatin1Char(':') + mapRoot_ + QLatin1Char('/'); }
    static const uchar* data(const QByteArray& b) { return reinterpret_cast<const uchar*>(b.constData()); }

private:
    QByteArray bytes_; // registered with Qt, so they live as long as the registration
    QString mapRoot_;
};

// The name in folder equal to name ignoring case, or empty.
QString entryNoCase(const QString& folder, const QString& name)
{
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return QString();
}

} // namespace

ResourceModule& ResourceModule::program()
{
    static ProgramResources instance;
    return instance;
}

std::unique_ptr<ResourceModule> ResourceModule::openBundle(const QString& path)
{
    static std::atomic<int> next{1};
    QByteArray bytes;
    if (!readWholeFile(path, bytes, kMaxResourceBundleSize) || !CheckResourceBundle(bytes))
        return nullptr;
    // The counter gives each registered bundle a root of its own, so several can be open together
    // without their entries mixing.
    const QString mapRoot = QStringLiteral("/bundle%1").arg(next++);
    if (!QResource::registerResource(BundleResources::data(bytes), mapRoot))
        return nullptr;
    // Moving the byte array hands over its buffer, so the address just registered stays valid and
    // the destructor arrives at the same one.
    return std::make_unique<BundleResources>(std::move(bytes), mapRoot);
}

QString ResourceModule::path(const QString& kind, const QString& id) const
{
    if (id.isEmpty() || kind.isEmpty())
        return QString();
    const QString folder = root() + kind;
    const QString exact = folder + QLatin1Char('/') + id;
    // The exact spelling wins, and saves listing the folder. Qt's resource paths are
    // case-sensitive, so any other spelling needs the search below to find the name as stored.
    if (QFileInfo(exact).isFile())
        return exact;
    const QString found = entryNoCase(folder, id);
    return found.isEmpty() ? QString() : folder + QLatin1Char('/') + found;
}

bool ResourceModule::hasBitmap(const QString& id) const
{
    return !path(QStringLiteral("bitmap"), id).isEmpty();
}

QImage ResourceModule::bitmap(const QString& id) const
{
    const QString p = path(QStringLiteral("bitmap"), id);
    return p.isEmpty() ? QImage() : QImage(p, "BMP");
}

bool ResourceModule::hasRcData(const QString& id) const
{
    return !path(QStringLiteral("rcdata"), id).isEmpty();
}

QByteArray ResourceModule::rcData(const QString& id) const
{
    const QString p = path(QStringLiteral("rcdata"), id);
    if (p.isEmpty())
        return QByteArray();
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList ResourceModule::rcDataNames() const
{
    return QDir(root() + QStringLiteral("rcdata")).entryList(QDir::Files, QDir::Name);
}

std::optional<QString> ResourceModule::string(int id) const
{
    const QString p = path(QStringLiteral("string"), idOf(id));
    QFile f(p);
    if (p.isEmpty() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An entry that exists but is empty gives an empty string, not nullopt.
    return QString::fromUtf8(f.readAll());
}

bool ResourceModule::hasCursor(const QString& id) const
{
    return !path(QStringLiteral("cursor"), id).isEmpty();
}

QCursor ResourceModule::cursor(const QString& id) const
{
    const QString p = path(QStringLiteral("cursor"), id);
    const QImage image = p.isEmpty() ? QImage() : QImage(p);
    if (image.isNull())
        return QCursor(Qt::ArrowCursor);
    // Minus one makes QCursor use the middle of the picture; it stays so when the hot spot file is
    // missing or does not hold exactly two parts.
    int hx = -1;
    int hy = -1;
    QFile hot(p + QStringLiteral(".hotspot"));
    if (hot.open(QIODevice::ReadOnly)) {
        const QStringList parts = QString::fromLatin1(hot.readAll()).simplified().split(QLatin1Char(' '));
        if (parts.size() == 2) {
            // The null check above ensures a width and height of at least 1, so the clamp range is
            // valid. For a picture of 32 by 32, "40 5" gives 31 and 5; a part that is no number
            // counts as 0.
            hx = std::clamp(parts[0].toInt(), 0, image.width() - 1);
            hy = std::clamp(parts[1].toInt(), 0, image.height() - 1);
        }
    }
    return QCursor(QPixmap::fromImage(image), hx, hy);
}

QImage ResourceModule::icon(const QString& id) const
{
    const QString p = path(QStringLiteral("icon"), id);
    return p.isEmpty() ? QImage() : QImage(p);
}

QStringList findFilesNoCase(const QString& folder, const QString& pattern)
{
    // The expression is anchored: the whole name has to match, not just a part of it.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (re.match(name).hasMatch())
            out << dir.absoluteFilePath(name);
    // The paths share one folder, so comparing them orders by name. Names that differ only in case
    // compare equal and may come in either order.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace orv
