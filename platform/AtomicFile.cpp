#include "platform/AtomicFile.h"

#include "platform/Folders.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QtGlobal>

#include <atomic>
#include <cstdio>

#include <map>
#include <set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

QString systemReason(int code) { return qt_error_string(code); }

QString notRegularReason()
{
    return QStringLiteral("It is not a regular file (a folder, a device, a pipe or a socket).");
}

QString foreignLinkReason()
{
    return QStringLiteral("It is a link to a file that does not read as this record, and nothing is written "
                          "through it.");
}

constexpr qint64 kChunk = 64 * 1024;

// The scratch names of the writer: the record's name, a dot, a word no one gives a file
// of their own, and six base-36 digits (lower case): "orvstat.dat.orv-scratch-k2x09q".
// One width, so whether a scratch name fits the folder's limit never depends on the
// draw. The word is what makes a leftover provably ours: a user's copy named
// "orvstat.dat.00abc" or "Duziz.ini.2026a" is never taken for one.
constexpr char kScratchWord[] = "orv-scratch-";
constexpr int kScratchDigits = 6;
constexpr quint32 kScratchRange = 36u * 36u * 36u * 36u * 36u * 36u;

QByteArray scratchSuffix()
{
    return kScratchWord
        + QByteArray::number(QRandomGenerator::global()->generate() % kScratchRange, 36)
              .rightJustified(kScratchDigits, '0');
}

bool isScratchName(const QByteArray& name, const QByteArray& record)
{
    const QByteArray word(kScratchWord);
    const qsizetype head = record.size() + 1 + word.size();
    if (name.size() != head + kScratchDigits || !name.startsWith(record) || name[record.size()] != '.'
        || name.mid(record.size() + 1, word.size()) != word)
        return false;
    for (char c : name.mid(head))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}

int openFresh(const QByteArray& name, bool ownerOnly)
{
    return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ownerOnly ? 0600 : 0666);
}

// A name beside Target that nothing has yet, created and opened for writing only. The
// file starts owner-only when it is to take an existing file's place (its mode comes
// later), else with the umask's mode. -1 with errno set when none could be made.
int createBeside(const QByteArray& target, bool ownerOnly, QByteArray& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + '.' + scratchSuffix();
        const int fd = openFresh(name, ownerOnly);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The scratch file of a fixed name, made anew: a leftover of ours or a link at the
// name goes first (a link's target is not touched); anything else there is left and
// the scratch file cannot be made (errno EEXIST).
int createAt(const QByteArray& name, bool ownerOnly)
{
    for (int attempt = 0;; ++attempt) {
        const int fd = openFresh(name, ownerOnly);
        if (fd >= 0 || errno != EEXIST || attempt > 0)
            return fd;
        struct stat st;
        if (::lstat(name.constData(), &st) != 0)
            continue; // gone meanwhile
        if (!S_ISLNK(st.st_mode) && !isOwnSingleFile(st)) {
            errno = EEXIST;
            return -1;
        }
        if (::unlink(name.constData()) != 0 && errno != ENOENT)
            return -1;
    }
}

// Ends the writing of a new file: flushed to disk, then closed. Code is the error met so
// far (0: none); the first error met is answered.
int syncAndClose(int fd, int code)
{
    if (code == 0 && ::fsync(fd) != 0)
        code = errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    return code;
}

// Gives the finished scratch file Scratch the name Name, which nothing may have: a
// second name made and the first dropped; where a file system has no second names, a
// rename. False with errno set when Name is taken or nothing worked.
bool giveName(const QByteArray& scratch, const QByteArray& name)
{
    if (::link(scratch.constData(), name.constData()) == 0) {
        ::unlink(scratch.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    struct stat st;
    if (::lstat(name.constData(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(scratch.constData(), name.constData()) == 0;
}

// What lies at Name, a link followed to its end. St receives what was found there (what
// a link leads to), IsLink whether Name is a symbolic link.
PathKind kindOf(const QByteArray& name, struct stat& st, bool& isLink)
{
    isLink = false;
    if (::lstat(name.constData(), &st) != 0)
        return PathKind::Missing;
    if (S_ISLNK(st.st_mode)) {
        isLink = true;
        if (::stat(name.constData(), &st) != 0)
            return PathKind::Other; // a link that leads nowhere (or round in a circle)
    }
    return S_ISREG(st.st_mode) ? PathKind::RegularFile : PathKind::Other;
}

bool existsOrDangles(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

// Whether two open files hold the same bytes.
bool sameBytes(QFile& a, QFile& b)
{
    if (a.size() != b.size())
        return false;
    for (;;) {
        const QByteArray x = a.read(kChunk);
        const QByteArray y = b.read(kChunk);
        if (x != y || a.error() != QFileDevice::NoError || b.error() != QFileDevice::NoError)
            return false;
        if (x.isEmpty())
            return true;
    }
}

} // namespace

PathKind pathKind(const QString& path)
{
    struct stat st;
    bool isLink = false;
    return kindOf(QFile::encodeName(path), st, isLink);
}

bool openRegularFile(QFile& file, QIODevice::OpenMode mode, QString* error)
{
    file.close();
    const QByteArray name = QFile::encodeName(file.fileName());
    const bool write = mode.testFlag(QIODevice::WriteOnly);
    int fd = -1;
    struct stat st;
    for (int attempt = 0;; ++attempt) {
        // Looked at before it is opened: opening some devices already does something.
        if (pathKind(file.fileName()) == PathKind::Other)
            return fail(error, notRegularReason());
        // Non-blocking, so that a FIFO put there in the meantime cannot hold the open.
        fd = ::open(name.constData(), (write ? O_RDWR | O_CREAT : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0)
            return fail(error, systemReason(errno));
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return fail(error, notRegularReason());
        }
        if (!write || st.st_nlink == 1)
            break;
        // A file with a second name is someone else's as well (a backup made with hard
        // links): it is never written into. The name gets a file of its own with the
        // same bytes, and the writing goes there.
        QByteArray bytes;
        const bool read = readAllFrom(fd, bytes);
        const int code = errno;
        ::close(fd);
        if (!read)
            return fail(error, systemReason(code));
        QString why;
        if (attempt > 0 || !writeFileAtomically(file.fileName(), bytes, &why))
            return fail(error, why.isEmpty() ? QStringLiteral("It has another name, and no file of its own could be made.")
                                             : why);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, write ? QIODevice::ReadWrite : QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, file.errorString());
    }
    return true;
}

bool isSymbolicLink(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error, const QString& scratchPath)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat old;
    bool isLink = false;
    const PathKind kind = kindOf(name, old, isLink);
    if (kind == PathKind::Other)
        return fail(error, notRegularReason());
    const bool replacing = kind == PathKind::RegularFile;
    // Through a link, the file it leads to is replaced and the link stays.
    const QByteArray targetName = isLink ? resolvedName(name) : name;

    QByteArray tempName;
    int fd = -1;
    if (!scratchPath.isEmpty() && !isLink) {
        tempName = QFile::encodeName(scratchPath);
        fd = createAt(tempName, replacing);
    } else {
        fd = createBeside(targetName, replacing, tempName);
    }
    if (fd < 0)
        return fail(error, systemReason(errno));
    int code = 0;
    if (!writeAll(fd, data.constData(), data.size()) || (replacing && ::fchmod(fd, old.st_mode & 07777) != 0))
        code = errno;
    code = syncAndClose(fd, code);
    if (code != 0) {
        ::unlink(tempName.constData());
        return fail(error, systemReason(code));
    }
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        code = errno;
        ::unlink(tempName.constData());
        return fail(error, systemReason(code));
    }
    noteRecordWrite(path);
    return true;
}

namespace {

// The folder From as it stands copied to To: its folders and regular files (a socket or
// a pipe holds no record), each file's permissions kept.
void copyFolder(const QString& From, const QString& To)
{
    QDir().mkpath(To);
    QDirIterator it(From, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = To + f.mid(From.size());
        if (info.isSymLink())
            continue;
        if (info.isDir()) {
            QDir().mkpath(target);
        } else if (info.isFile()) {
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(f, target);
        }
    }
}

} // namespace

void noteRecordWrite(const QString& path)
{
    static const int endAfter = qEnvironmentVariableIntValue("ORV_END_AFTER_WRITE");
    static const bool trace = qEnvironmentVariableIntValue("ORV_TRACE_WRITES") != 0;
    static const QStringList copy = qEnvironmentVariable("ORV_COPY_AFTER_WRITE").split(QLatin1Char('|'));
    static std::atomic<int> written{0};
    const int n = ++written;
    if (trace) {
        std::fprintf(stderr, "orv-write %d %s\n", n, QFile::encodeName(path).constData());
        std::fflush(stderr);
    }
    if (copy.size() == 2)
        copyFolder(copy[0], copy[1] + QLatin1Char('/') + QString::number(n));
    if (n == endAfter)
        ::_exit(86);
}

bool removeRecordFile(const QString& path)
{
    if (!QFile::remove(path))
        return false;
    noteRecordWrite(path);
    return true;
}

bool readWholeFile(const QString& path, QByteArray& data, qint64 maxBytes, QString* error)
{
    data.clear();
    QFile file(path);
    if (!openRegularFile(file, QIODevice::ReadOnly, error))
        return false;
    if (file.size() > maxBytes)
        return fail(error, QStringLiteral("The file is too large."));
    // Read up to what it holds, never asking for the whole limit at once: some files
    // (those of /proc) say they hold nothing and still have bytes to give.
    QByteArray bytes;
    bytes.reserve(file.size() + 1);
    for (;;) {
        const QByteArray chunk = file.read(std::min<qint64>(kChunk, maxBytes + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError)
            return fail(error, file.errorString());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > maxBytes) // a file that grew while it was read
            return fail(error, QStringLiteral("The file is too large."));
    }
    data = std::move(bytes);
    return true;
}

DamagedCopy keepDamagedCopy(const QString& path)
{
    DamagedCopy out;
    out.file = path;
    QFile source(path);
    if (!openRegularFile(source, QIODevice::ReadOnly, &out.why))
        return out;
    if (source.size() > 0 && isSymbolicLink(path)) {
        out.why = foreignLinkReason();
        return out;
    }
    QString newest;
    QString next = path + QStringLiteral(".bak");
    for (int n = 2; existsOrDangles(next); ++n) {
        if (n > 999) {
            out.why = QStringLiteral("Every name for a copy is taken.");
            return out;
        }
        newest = next;
        next = path + QStringLiteral(".bak") + QString::number(n);
    }
    if (!newest.isEmpty()) {
        QFile kept(newest);
        if (openRegularFile(kept, QIODevice::ReadOnly) && sameBytes(source, kept)) {
            out.copy = newest;
            return out;
        }
        if (!source.seek(0)) {
            out.why = source.errorString();
            return out;
        }
    }
    // Made anew from the bytes read here (never through a link that stands in the way),
    // for the owner's eyes only, as the file itself may have been. The bytes go to a
    // scratch file first and take the copy's name once they are all there, so a copy
    // is never half made; a run killed meanwhile leaves a scratch file, which the next
    // start removes.
    const QByteArray copyName = QFile::encodeName(next);
    QByteArray scratchName;
    const int fd = createBeside(QFile::encodeName(path), true, scratchName);
    if (fd < 0) {
        out.why = systemReason(errno);
        return out;
    }
    bool ok = true;
    int code = 0;
    for (;;) {
        const QByteArray chunk = source.read(kChunk);
        if (source.error() != QFileDevice::NoError) {
            out.why = source.errorString();
            ok = false;
            break;
        }
        if (chunk.isEmpty())
            break;
        if (!writeAll(fd, chunk.constData(), chunk.size())) {
            code = errno;
            ok = false;
            break;
        }
    }
    if (ok) {
        code = syncAndClose(fd, 0);
        ok = code == 0;
    } else {
        ::close(fd);
    }
    if (ok && !giveName(scratchName, copyName)) {
        code = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(scratchName.constData());
        if (code)
            out.why = systemReason(code);
        return out;
    }
    out.copy = next;
    out.made = true;
    noteRecordWrite(next);
    return out;
}

QStringList removeScratchLeftovers(const QStringList& paths)
{
    // One look at each folder, for every record name that lies there.
    std::map<QByteArray, std::set<QByteArray>> wanted;
    auto want = [&](const QByteArray& file) {
        const qsizetype slash = file.lastIndexOf('/');
        wanted[slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : file.left(slash)].insert(file.mid(slash + 1));
    };
    for (const QString& p : paths) {
        if (p.isEmpty())
            continue;
        want(QFile::encodeName(QFileInfo(p).absoluteFilePath()));
        if (isSymbolicLink(p)) {
            const QByteArray target = resolvedName(QFile::encodeName(p));
            if (!target.isEmpty())
                want(target);
        }
    }
    QStringList removed;
    for (const auto& [folder, records] : wanted) {
        DIR* dir = ::opendir(folder.constData());
        if (!dir)
            continue;
        std::vector<QByteArray> found;
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            for (const QByteArray& record : records)
                if (isScratchName(name, record))
                    found.push_back(name);
        }
        ::closedir(dir);
        for (const QByteArray& name : found) {
            const QByteArray full = folder + '/' + name;
            struct stat st;
            if (::lstat(full.constData(), &st) == 0 && isOwnSingleFile(st) && ::unlink(full.constData()) == 0)
                removed << QFile::decodeName(full);
        }
    }
    return removed;
}

bool removeScratchLeftover(const QString& scratchPath)
{
    const QByteArray name = QFile::encodeName(scratchPath);
    struct stat st;
    return ::lstat(name.constData(), &st) == 0 && isOwnSingleFile(st) && ::unlink(name.constData()) == 0;
}

bool isScratchNameOf(const QString& name, const QString& recordName)
{
    return isScratchName(QFile::encodeName(name), QFile::encodeName(recordName));
}

bool writeAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min(size, kChunk)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

bool isOwnSingleFile(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
}

bool readAllFrom(int fd, QByteArray& bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            bytes.append(buffer, n);
    }
}

} // namespace orv
