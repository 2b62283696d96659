#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include <fcntl.h>

#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

QString& overrideFolder()
{
    static QString folder;
    return folder;
}

// The folders named through a handle, by their own bytes, each with the handle's path.
struct HeldFolders {
    std::mutex guard;
    std::map<QByteArray, QString> byBytes;
};

HeldFolders& heldFolders()
{
    static HeldFolders held;
    return held;
}

constexpr const char* kHandlePrefix = "/proc/self/fd/";

bool readsAsText(const QByteArray& bytes)
{
    return QFile::encodeName(QFile::decodeName(bytes)) == bytes;
}

// The folder the program was started from, in the file system's own bytes, as it was
// at the first ask (a relative ORV_DATA_DIR stays with it for the whole run).
QByteArray startFolder()
{
    static const QByteArray folder = [] {
        char* here = ::getcwd(nullptr, 0);
        const QByteArray out = here ? QByteArray(here) : QByteArray();
        ::free(here);
        return out;
    }();
    return folder;
}

QString defaultDataFolder()
{
    QByteArray fromEnv = qgetenv("ORV_DATA_DIR");
    if (!fromEnv.isEmpty() && !fromEnv.startsWith('/')) {
        if (startFolder().isEmpty())
            return QString();
        fromEnv = startFolder() + '/' + fromEnv;
    }
    if (!fromEnv.isEmpty())
        return folderFromSystemBytes(fromEnv);
    const QString base = userFolder("XDG_DATA_HOME", "/.local/share");
    return base.isEmpty() ? QString() : base + QLatin1Char('/') + QLatin1String(kDataFolderName);
}

} // namespace

QString dataFolderPath()
{
    return QDir::cleanPath(overrideFolder().isEmpty() ? defaultDataFolder() : overrideFolder());
}

QString dataFolder()
{
    const QString folder = dataFolderPath();
    return makeFolder(folder) ? folder : QString();
}

namespace {

// Makes the folder named by bytes and every folder above it that is missing; the bytes
// are the file system's own, so a name that is not valid UTF-8 is made as it is.
bool makeFolderBytes(const QByteArray& path, QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    // Each step from the top: the first one that is missing is made, and the first one
    // that cannot be a folder names the fault.
    qsizetype end = path.startsWith('/') ? 1 : 0;
    while (end < path.size()) {
        qsizetype next = path.indexOf('/', end);
        if (next < 0)
            next = path.size();
        const QByteArray step = path.left(next);
        end = next + 1;
        if (step.isEmpty() || step.endsWith('/'))
            continue;
        struct stat st;
        if (::lstat(step.constData(), &st) != 0) {
            if (errno == ENAMETOOLONG)
                return fail(QStringLiteral("Its name is longer than the system allows."));
            if (errno != ENOENT)
                return fail(QStringLiteral("%1: %2").arg(shownPath(QFile::decodeName(step)), qt_error_string(errno)));
            if (::mkdir(step.constData(), 0777) == 0 || errno == EEXIST)
                continue;
            if (errno == ENAMETOOLONG)
                return fail(QStringLiteral("Its name is longer than the system allows."));
            return fail(QStringLiteral("%1 cannot be made: %2").arg(shownPath(QFile::decodeName(step)), qt_error_string(errno)));
        }
        if (S_ISLNK(st.st_mode) && ::stat(step.constData(), &st) != 0) {
            const QString target = QFile::symLinkTarget(QFile::decodeName(step));
            return fail(QStringLiteral("%1 is a link to %2, which is not there (is a drive not mounted?).")
                            .arg(shownPath(QFile::decodeName(step)),
                                 target.isEmpty() ? QStringLiteral("nothing") : shownPath(target)));
        }
        if (!S_ISDIR(st.st_mode))
            return fail(QStringLiteral("%1 is not a folder.").arg(shownPath(QFile::decodeName(step))));
    }
    return true;
}

} // namespace

bool makeFolder(const QString& folder, QString* why)
{
    if (folder.isEmpty()) {
        if (why)
            *why = QStringLiteral("Its name, or the name of the home folder, cannot be read.");
        return false;
    }
    return makeFolderBytes(QFile::encodeName(QDir::cleanPath(folder)), why);
}

void setDataFolderOverride(const QString& folder)
{
    overrideFolder() = folder;
}

QString folderFromSystemBytes(const QByteArray& bytes)
{
    if (readsAsText(bytes))
        return QFile::decodeName(bytes);
    const std::lock_guard<std::mutex> lock(heldFolders().guard);
    std::map<QByteArray, QString>& held = heldFolders().byBytes;
    if (const auto it = held.find(bytes); it != held.end())
        return it->second;
    makeFolderBytes(bytes, nullptr);
    // Kept open for the run on purpose: the name below lives as long as the handle.
    const int fd = ::open(bytes.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return QString();
    const QString path = QLatin1String(kHandlePrefix) + QString::number(fd);
    struct stat viaHandle, direct;
    if (::stat(QFile::encodeName(path).constData(), &viaHandle) != 0 || ::fstat(fd, &direct) != 0
        || viaHandle.st_ino != direct.st_ino || viaHandle.st_dev != direct.st_dev) {
        ::close(fd);
        return QString();
    }
    held.emplace(bytes, path);
    return path;
}

QByteArray resolvedName(const QByteArray& name)
{
    char* real = ::realpath(name.constData(), nullptr);
    if (!real)
        return QByteArray();
    const QByteArray out(real);
    ::free(real);
    return out;
}

QString shownPath(const QString& path)
{
    QString shown = path;
    if (path.startsWith(QLatin1String(kHandlePrefix))) {
        const std::lock_guard<std::mutex> lock(heldFolders().guard);
        for (const auto& [bytes, handle] : heldFolders().byBytes)
            if (path == handle || path.startsWith(handle + QLatin1Char('/'))) {
                shown = QString::fromLocal8Bit(bytes) + path.mid(handle.size());
                break;
            }
    }
    return QDir::toNativeSeparators(shown);
}

QString userFolder(const char* xdgVariable, const char* under)
{
    const QByteArray xdg = qgetenv(xdgVariable);
    if (xdg.startsWith('/') && !readsAsText(xdg))
        return folderFromSystemBytes(xdg);
    const QByteArray home = qgetenv("HOME");
    if (!xdg.startsWith('/') && !home.isEmpty() && !readsAsText(home)) {
        const QString base = folderFromSystemBytes(home);
        return base.isEmpty() ? QString() : base + QLatin1String(under);
    }
    // A relative value is no folder by the XDG rules and is ignored; the standard
    // locations would take it from wherever the program was started.
    if (!xdg.isEmpty() && !xdg.startsWith('/'))
        return QDir::homePath() + QLatin1String(under);
    const QStandardPaths::StandardLocation kind = qstrcmp(xdgVariable, "XDG_CONFIG_HOME") == 0
                                                      ? QStandardPaths::GenericConfigLocation
                                                      : QStandardPaths::GenericDataLocation;
    const QString base = QStandardPaths::writableLocation(kind);
    return base.isEmpty() ? QDir::homePath() + QLatin1String(under) : base;
}

void ignoreRelativeXdgFolders()
{
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty() && !value.startsWith('/'))
            qunsetenv(name);
    }
    (void)startFolder();
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString applicationsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

} // namespace orv
