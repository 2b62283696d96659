#include "platform/SettingsStore.h"

#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv {

namespace {

// A section "A\B" is the INI group "A/B"; the root section "" is the top level.
QString groupOf(const QString& section)
{
    QString g = section;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (g.endsWith(QLatin1Char('/')))
        g.chop(1);
    return g;
}

QString joinKey(const QString& group, const QString& name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

QString pickNoCase(const QStringList& stored, const QString& wanted)
{
    for (const QString& s : stored)
        if (s.compare(wanted, Qt::CaseInsensitive) == 0)
            return s;
    return wanted;
}

// Whether the INI reader takes the file as it is: every line empty, a comment, a whole
// "[section]" or a "key=value" whose key is plain ASCII (the writer escapes everything
// else), the text valid UTF-8, and the last line finished. The reader itself lets most
// faults pass silently at first (a key of its own making, a value cut short) and only
// reports some of them when it writes, which then counts as a failed write for good.
bool readsClean(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return true;
    if (!bytes.endsWith('\n'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(bytes));
    if (utf8.hasError())
        return false;
    for (const QByteArray& whole : bytes.split('\n')) {
        const QByteArray line = whole.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        QByteArray key = line;
        if (line.startsWith('[')) {
            if (!line.endsWith(']'))
                return false;
        } else {
            const qsizetype eq = line.indexOf('=');
            if (eq < 1)
                return false;
            key = line.left(eq);
        }
        for (char c : key)
            if (static_cast<unsigned char>(c) >= 0x80 || c == '\0')
                return false;
    }
    return true;
}

// The working files are this run's own: opened never through a link, never waiting on
// a pipe, and taken only as regular files of this user with no other name.
constexpr int kOwnFileFlags = O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// A working file as this run last saw it: which file it is, and what it holds.
struct FileState {
    dev_t dev = 0;
    ino_t ino = 0;
    QByteArray bytes;
};

bool sameFile(const FileState& a, const FileState& b)
{
    return a.dev == b.dev && a.ino == b.ino && a.bytes == b.bytes;
}

struct FdCloser {
    int fd;
    ~FdCloser()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The file at Path as it is now, when it is a regular file of this user with no other
// name and at most MaxBytes long; nothing when anything else lies there (a link, a
// folder, a pipe, someone else's file or one with a second name) or it cannot be read.
std::optional<FileState> ownFileState(const QString& path, qint64 maxBytes)
{
    const FdCloser file{::open(QFile::encodeName(path).constData(), O_RDONLY | kOwnFileFlags)};
    struct stat st;
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !isOwnSingleFile(st) || st.st_size > maxBytes)
        return std::nullopt;
    FileState state{st.st_dev, st.st_ino, QByteArray()};
    state.bytes.reserve(qsizetype(st.st_size));
    if (!readAllFrom(file.fd, state.bytes) || state.bytes.size() > maxBytes)
        return std::nullopt;
    return state;
}

// Makes a new file at Path holding Bytes (never one already there, never through a
// link) and reads it back: the file, when it holds exactly them. A full or failing file
// system often takes the write and only refuses it when the file is closed, or holds
// fewer bytes than were written.
std::optional<FileState> putNew(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return std::nullopt;
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | kOwnFileFlags, 0600);
    if (fd < 0)
        return std::nullopt;
    bool ok = writeAll(fd, bytes.constData(), bytes.size());
    ok = ::close(fd) == 0 && ok;
    std::optional<FileState> state = ok ? ownFileState(path, bytes.size()) : std::nullopt;
    if (state && state->bytes == bytes)
        return state;
    ::unlink(name.constData());
    return std::nullopt;
}

// Whether the INI reader takes the bytes without an error also when it writes them back
// (it reads the file again then, and some faults show only there, as a failed write).
// Tried on a scratch copy at ScratchPath, which is removed again. Only a fault of the
// text counts: a scratch copy that cannot be made or written back (a full temporary
// folder) tells nothing about the settings, which are then taken as they are.
bool qtWritesBackCleanly(const QString& scratchPath, const QByteArray& bytes)
{
    bool ok = true;
    if (putNew(scratchPath, bytes)) {
        QSettings trial(scratchPath, QSettings::IniFormat);
        trial.setValue(QStringLiteral("Duziz/~check"), 1);
        trial.sync();
        ok = trial.status() != QSettings::FormatError;
    }
    if (!scratchPath.isEmpty())
        ::unlink(QFile::encodeName(scratchPath).constData());
    return ok;
}

// The working copies of a run live in a folder of their own in the temporary folder,
// "ORV Derazaduv Uzozezuzod-XXXXXX", which holds "owner.lock" under the system's file
// lock while the run lasts. A run that was killed leaves its folder behind; the next
// one removes every such folder of this user that no live run holds, and only when it
// holds nothing but the working files.
constexpr char kWorkFolderPrefix[] = "ORV Derazaduv Uzozezuzod-";
constexpr char kWorkLock[] = "owner.lock";
// The lock's name while it is being taken.
constexpr char kWorkLockUntaken[] = "owner.lock.new";
// How long a folder without a lock (made by an older build) must have lain unchanged.
constexpr int kLocklessAgeSeconds = 600;

// The working files: "settings-<n>.ini" (an older build's "settings.ini"), the trial
// copies "check", "readable" and "clean" alike, an older build's "restored.ini", and
// what the INI writer makes beside each (its lock, its scratch copy), whose names
// start with the file's.
bool isWorkFileName(const QByteArray& name)
{
    for (const char* stem : {"settings", "check", "readable", "clean", "restored"})
        if (name.startsWith(QByteArray(stem) + '-') || name.startsWith(QByteArray(stem) + ".ini"))
            return true;
    return false;
}

// The names in the folder open at Fd.
QList<QByteArray> namesIn(int fd)
{
    QList<QByteArray> names;
    const int own = ::dup(fd);
    DIR* dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    ::rewinddir(dir);
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    return names;
}

// The working files of an ended run's folder (open at Fd), or nothing when it holds
// anything else: a link, a folder, a file of another user or with a second name, or a
// file named otherwise is the user's, and keeps the folder.
std::optional<QList<QByteArray>> workFilesIn(int fd)
{
    QList<QByteArray> files;
    for (const QByteArray& name : namesIn(fd)) {
        struct stat st;
        if ((name != kWorkLock && name != kWorkLockUntaken && !isWorkFileName(name)) || ::fstatat(fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || !isOwnSingleFile(st))
            return std::nullopt;
        files << name;
    }
    return files;
}

// Whether Path leads to the folder open at Fd, and what it found there (Found). A name
// is never followed through a link (Follow false); a handle ("/proc/self/fd/<n>") is a
// link by its nature and is followed.
bool isFolderAt(const QByteArray& path, int fd, bool follow = false, struct stat* found = nullptr)
{
    struct stat at, held;
    const int r = follow ? ::stat(path.constData(), &at) : ::lstat(path.constData(), &at);
    if (r != 0 || ::fstat(fd, &held) != 0 || !S_ISDIR(at.st_mode) || at.st_dev != held.st_dev
        || at.st_ino != held.st_ino)
        return false;
    if (found)
        *found = at;
    return true;
}

void removeEndedRunsWorkFolders(const QString& base)
{
    const QByteArray temp = QFile::encodeName(base);
    DIR* dir = ::opendir(temp.constData());
    if (!dir)
        return;
    const QByteArray prefix(kWorkFolderPrefix);
    QList<QByteArray> candidates;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name.size() == prefix.size() + 6 && name.startsWith(prefix))
            candidates << temp + '/' + name;
    }
    ::closedir(dir);
    const time_t now = ::time(nullptr);
    for (const QByteArray& folder : candidates) {
        // Looked at and emptied through its handle: only this user's folder, whatever
        // takes its name meanwhile.
        const FdCloser held{::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)};
        struct stat st;
        if (held.fd < 0 || ::fstat(held.fd, &st) != 0 || st.st_uid != ::geteuid())
            continue;
        const FdCloser lock{::openat(held.fd, kWorkLock, O_RDONLY | kOwnFileFlags)};
        if (lock.fd >= 0 ? ::flock(lock.fd, LOCK_EX | LOCK_NB) != 0 : now - st.st_mtime < kLocklessAgeSeconds)
            continue;
        if (const auto files = workFilesIn(held.fd)) {
            for (const QByteArray& f : *files)
                ::unlinkat(held.fd, f.constData(), 0);
            if (isFolderAt(folder, held.fd))
                ::rmdir(folder.constData());
        }
    }
}

// Where a working folder may go, in this order: the temporary folder (TMPDIR), the
// user's runtime folder, the system's shared memory and temporary folders, and last the
// settings folder itself. A temporary folder that is full, gone, a file or may not be
// written must never cost the settings: the next place serves instead.
QStringList workFolderBases(const QString& settingsPath)
{
    QStringList bases{QDir::tempPath()};
    if (const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"); runtime.startsWith('/'))
        bases << QFile::decodeName(runtime);
    bases << QStringLiteral("/dev/shm") << QStringLiteral("/tmp") << QStringLiteral("/var/tmp");
    if (QDir::isAbsolutePath(settingsPath))
        bases << QFileInfo(settingsPath).absolutePath();
    QStringList out;
    for (const QString& b : bases)
        if (!b.isEmpty() && !out.contains(QDir::cleanPath(b)))
            out << QDir::cleanPath(b);
    return out;
}

// This run's working folder, in the first of the places it is given where one can be
// made: always made anew (never a folder that is there already), of this user alone,
// and held open for as long as it serves. Its files are reached through that handle
// ("/proc/self/fd/<n>/..."), so whatever someone puts at the folder's name once a
// cleaner took it away (a folder of another user, with links in it) is never read or
// written: the files of a folder taken away can only be lost, and are made anew.
class WorkFolder {
public:
    explicit WorkFolder(const QStringList& bases) : bases_(bases)
    {
        static std::mutex guard;
        static QStringList swept;
        {
            const std::lock_guard<std::mutex> lock(guard);
            for (const QString& base : bases_)
                if (!swept.contains(base)) {
                    swept << base;
                    removeEndedRunsWorkFolders(base);
                }
        }
        makeFrom(0);
    }
    ~WorkFolder() { release(); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return fd_ >= 0; }
    // A path for a new file in this folder, named as no file before it in this process:
    // the INI reader keeps what it read of a file by its path for the whole process, and
    // would take a new file of the same size and time for the one it knew.
    QString newFilePath(const char* stem) const
    {
        static std::atomic<quint64> made{0};
        if (!isValid())
            return QString();
        return reach_ + QLatin1Char('/') + QLatin1String(stem) + QLatin1Char('-') + QString::number(++made)
            + QStringLiteral(".ini");
    }
    // Whether the folder at its name is still the one made here, and this user's alone.
    bool intact() const
    {
        struct stat st;
        return isValid() && isFolderAt(name_, fd_, false, &st) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
    }
    // Whether its files are reached through its handle rather than by its name.
    bool reachedThroughHandle() const { return reach_ != QFile::decodeName(name_); }
    // Gives up this folder for a new one in the same place, or in a later one.
    bool renew()
    {
        release();
        return makeFrom(at_);
    }
    // Gives up this folder for one in the next place; false when no place is left.
    bool next()
    {
        release();
        return makeFrom(at_ + 1);
    }

private:
    bool makeFrom(qsizetype first)
    {
        for (at_ = first; at_ < bases_.size(); ++at_) {
            QByteArray name = QFile::encodeName(bases_[at_]) + '/' + kWorkFolderPrefix + "XXXXXX";
            if (!::mkdtemp(name.data()))
                continue;
            name_ = name;
            fd_ = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat st;
            if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0) {
                // The lock is taken under a name of its own and only then given its
                // name: a start beside this one that clears ended runs' folders must
                // never find "owner.lock" here before it is held.
                lock_ = ::openat(fd_, kWorkLockUntaken, O_RDWR | O_CREAT | O_EXCL | kOwnFileFlags, 0600);
                if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0
                    && ::renameat(fd_, kWorkLockUntaken, fd_, kWorkLock) == 0) {
                    const QByteArray handle = "/proc/self/fd/" + QByteArray::number(fd_);
                    reach_ = QFile::decodeName(isFolderAt(handle, fd_, true) ? handle : name_);
                    return true;
                }
            }
            release();
        }
        return false;
    }
    // Takes away what this run made in the folder, and the folder when it is still its
    // own at its name; a name of anyone else's (a link put in, a file named otherwise)
    // keeps it.
    void release()
    {
        if (fd_ >= 0) {
            for (const QByteArray& name : namesIn(fd_)) {
                struct stat st;
                if (isWorkFileName(name) && ::fstatat(fd_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                    ::unlinkat(fd_, name.constData(), S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
            }
            if (lock_ >= 0) {
                ::unlinkat(fd_, kWorkLock, 0);
                ::unlinkat(fd_, kWorkLockUntaken, 0);
            }
            if (intact())
                ::rmdir(name_.constData());
            ::close(fd_);
        }
        if (lock_ >= 0)
            ::close(lock_);
        fd_ = lock_ = -1;
        name_.clear();
        reach_.clear();
    }

    QStringList bases_;
    qsizetype at_ = 0;
    QByteArray name_; // as made, by its name
    QString reach_;   // how its files are reached
    int fd_ = -1;
    int lock_ = -1;
};

// The INI reader reads and writes only a private working copy: what it reads is the
// bytes of a regular file at the settings path, and what it writes goes back to that
// path through the atomic writer. Left to itself it would open a FIFO and wait on it,
// read a device, and write through a link to a device by putting a regular file of the
// device's mode in its place (at the next start, the settings text came back through
// any other link to that device).
//
// The working copy is the reader's alone: it syncs only when the settings are flushed,
// and only after the copy was found exactly as this run last wrote it (the same file,
// the same bytes). Anything else there (a link, a file cut short or changed by another
// hand, the copy or its folder gone) counts as taken away: the values the reader holds,
// every one of them, go to a new copy in a new folder, and nothing at the old name is
// read or written.
class IniSettingsStore final : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& path) : path_(path), work_(workFolderBases(path)) { open(); }

    std::optional<DamagedCopy> damage() const override { return damage_; }

    std::optional<QString> rawString(const QString& section, const QString& name) const override
    {
        const QVariant v = settings_->value(keyOf(section, name));
        switch (v.typeId()) {
        case QMetaType::QString:
            return v.toString();
        case QMetaType::QStringList: // a hand-edited value with commas in it
            return v.toStringList().join(QLatin1Char(','));
        default:
            return std::nullopt; // missing, or binary
        }
    }

    void writeString(const QString& section, const QString& name, const QString& value) override
    {
        settings_->setValue(keyOf(section, name), value);
    }

    std::optional<QByteArray> readBinary(const QString& section, const QString& name) const override
    {
        const QVariant v = settings_->value(keyOf(section, name));
        if (v.typeId() != QMetaType::QByteArray)
            return std::nullopt;
        return v.toByteArray();
    }

    void writeBinary(const QString& section, const QString& name, const QByteArray& value) override
    {
        settings_->setValue(keyOf(section, name), value);
    }

    bool valueExists(const QString& section, const QString& name) const override
    {
        return settings_->contains(keyOf(section, name));
    }

    void deleteValue(const QString& section, const QString& name) override
    {
        // remove() would also take a sub-section of the same name; a value only goes.
        if (valueExists(section, name))
            settings_->remove(keyOf(section, name));
    }

    bool sectionExists(const QString& section) const override
    {
        const QString g = actualGroup(section);
        if (g.isEmpty())
            return true;
        settings_->beginGroup(g);
        const bool any = !settings_->allKeys().isEmpty();
        settings_->endGroup();
        return any;
    }

    void eraseSection(const QString& section) override
    {
        const QString g = actualGroup(section);
        if (g.isEmpty())
            settings_->clear();
        else
            settings_->remove(g);
    }

    QStringList valueNames(const QString& section) const override
    {
        return childrenOf(actualGroup(section), false);
    }

    bool flush() override
    {
        flushError_.clear();
        if (!keepReason_.isEmpty())
            return failedWrite(keepReason_);
        if (!copyAsWritten() && !moveWorkingCopy(true))
            return failedWrite(QStringLiteral("No working copy of the settings could be written."));
        settings_->sync();
        // A working copy that can no longer be written (the temporary folder filled up
        // while the program ran) moves with every value to the next place.
        if (settings_->status() == QSettings::AccessError && !moveWorkingCopy(false))
            return failedWrite(QStringLiteral("No working copy of the settings could be written."));
        if (settings_->status() != QSettings::NoError)
            return failedWrite(QStringLiteral("The settings could not be put into the file's form."));
        // What was written is what the next flush must find, and what goes to the file.
        if (!noteWorkingCopy() && !moveWorkingCopy(true))
            return failedWrite(QStringLiteral("The working copy of the settings could not be read."));
        const QByteArray& bytes = written_->bytes;
        if (onDisk_ ? *onDisk_ == bytes : bytes.isEmpty())
            return true;
        QDir().mkpath(QFileInfo(path_).absolutePath());
        QString why;
        if (!writeFileAtomically(path_, bytes, &why))
            return failedWrite(why);
        onDisk_ = bytes;
        return true;
    }

    QString flushError() const override { return flushError_; }

    ~IniSettingsStore() override
    {
        flush();
        dropReader();
    }

private:
    // Names compare without regard to case, as they always have for these settings;
    // an existing spelling is kept when a value is rewritten.
    QStringList childrenOf(const QString& group, bool groups) const
    {
        if (!group.isEmpty())
            settings_->beginGroup(group);
        QStringList out = groups ? settings_->childGroups() : settings_->childKeys();
        if (!group.isEmpty())
            settings_->endGroup();
        return out;
    }

    QString actualGroup(const QString& section) const
    {
        QString path;
        for (const QString& part : groupOf(section).split(QLatin1Char('/'), Qt::SkipEmptyParts))
            path = joinKey(path, pickNoCase(childrenOf(path, true), part));
        return path;
    }

    QString keyOf(const QString& section, const QString& name) const
    {
        const QString group = actualGroup(section);
        return joinKey(group, pickNoCase(childrenOf(group, false), name));
    }

    bool failedWrite(const QString& why)
    {
        flushError_ = QStringLiteral("Cannot write %1: %2").arg(shownPath(path_), why);
        return false;
    }

    // Whether the working copy is still exactly what this run last wrote there, in its
    // own folder. With no working copy (the settings are kept in memory alone) there is
    // nothing to lose.
    bool copyAsWritten() const
    {
        if (workPath_.isEmpty())
            return true;
        if (!written_ || !work_.intact())
            return false;
        const std::optional<FileState> now = ownFileState(workPath_, written_->bytes.size());
        return now && sameFile(*now, *written_);
    }

    // Notes the working copy as it is now, as written by this run; false when it is not
    // a file of this run's own.
    bool noteWorkingCopy()
    {
        written_ = ownFileState(workPath_, kMaxSettingsFileSize);
        return written_.has_value();
    }

    // The reader goes, and its working copy with it. Whatever lies at the copy's name
    // goes first, so that what the reader still has to write (it writes once more as it
    // goes) makes a new file in this run's own folder and follows no link; where the
    // folder itself is gone, that write fails. Without a handle on the folder, a reader
    // whose folder is no longer this run's is never let write: it is left as it is.
    void dropReader()
    {
        written_.reset();
        if (!settings_)
            return;
        if (workPath_.isEmpty()) {
            settings_.reset();
            return;
        }
        if (!work_.reachedThroughHandle() && !work_.intact()) {
            // Its sync still waiting for the event loop would write by the name once
            // the filter that holds it back has gone with this store.
            QCoreApplication::removePostedEvents(settings_.get(), QEvent::UpdateRequest);
            (void)settings_.release();
            return;
        }
        const QByteArray copy = QFile::encodeName(workPath_);
        ::unlink(copy.constData());
        settings_.reset();
        ::unlink(copy.constData());
    }

    // Every value the reader holds, as it holds them.
    QList<std::pair<QString, QVariant>> allValues() const
    {
        QList<std::pair<QString, QVariant>> values;
        for (const QString& key : settings_->allKeys())
            values.append({key, settings_->value(key)});
        return values;
    }

    // The reader starts afresh on a new working copy holding Bytes: in this run's
    // working folder, or in one in the next place where this one cannot hold them.
    // Where no place can, nothing read is trusted and the file is never written.
    void useWorkingCopy(const QByteArray& bytes)
    {
        dropReader();
        for (bool placed = work_.isValid(); placed; placed = work_.next()) {
            workPath_ = work_.newFilePath("settings");
            written_ = putNew(workPath_, bytes);
            if (!written_)
                continue;
            settings_ = makeReader(workPath_);
            // The reader read it as it was put there, or it starts again elsewhere.
            if (copyAsWritten())
                return;
            dropReader();
        }
        workPath_.clear();
        keepReason_ = QStringLiteral("No working copy of the settings could be made.");
        settings_ = makeReader(workPath_);
    }

    // The settings as they stand, every value, go to a new working copy in a new
    // folder: in the same place first when the copy was taken away (SamePlace), else in
    // the next place. False when none is left, or it cannot be written either.
    bool moveWorkingCopy(bool samePlace)
    {
        const QList<std::pair<QString, QVariant>> values = allValues();
        dropReader();
        for (bool placed = samePlace ? work_.renew() : work_.next(); placed; placed = work_.next()) {
            workPath_ = work_.newFilePath("settings");
            if (!putNew(workPath_, QByteArray()))
                continue;
            settings_ = makeReader(workPath_);
            for (const auto& [key, value] : values)
                settings_->setValue(key, value);
            settings_->sync();
            if (settings_->status() == QSettings::NoError && noteWorkingCopy())
                return true;
            dropReader();
        }
        workPath_.clear();
        keepReason_ = QStringLiteral("No working copy of the settings could be written.");
        settings_ = makeReader(workPath_);
        for (const auto& [key, value] : values)
            settings_->setValue(key, value);
        return false;
    }

    std::unique_ptr<QSettings> makeReader(const QString& path)
    {
        auto reader = std::make_unique<QSettings>(path, QSettings::IniFormat);
        reader->installEventFilter(&syncOnFlush_);
        return reader;
    }

    // The reader would sync by itself, from the event loop, some time after each
    // change: it is only let sync in a flush, once the working copy was checked.
    class SyncOnFlush final : public QObject {
    public:
        bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
    };

    // One line the INI reader cannot parse leaves the file in an error state in which
    // nothing is ever written again; a file cut short loses its last value and, most
    // likely, the window records. Such a file is copied aside, and a clean one holding
    // every value that could be read takes its place before the program goes on. A
    // file that cannot be read or copied (or is no regular file) stays as it is.
    void open()
    {
        // A copy of the settings that a write killed half-way left beside them is of
        // no use to anyone: the settings themselves were never replaced by it.
        removeScratchLeftovers({path_});
        const PathKind kind = pathKind(path_);
        QByteArray bytes;
        QString why;
        const bool whole = kind == PathKind::RegularFile && readWholeFile(path_, bytes, kMaxSettingsFileSize, &why);
        useWorkingCopy(bytes);
        if (kind == PathKind::Missing)
            return;
        if (whole)
            onDisk_ = bytes;
        const bool cut = !bytes.isEmpty() && !bytes.endsWith('\n');
        if (whole && settings_->status() != QSettings::FormatError && readsClean(bytes)
            && qtWritesBackCleanly(work_.newFilePath("check"), bytes))
            return;
        damage_ = keepDamagedCopy(path_);
        if (damage_->copy.isEmpty()) {
            keepReason_ = QStringLiteral("It could not be read whole, and no copy of it could be made (%1); it is "
                                         "left as it is.")
                              .arg(damage_->why);
            return;
        }

        // An unfinished last line would give its value cut short: it is left out.
        const QByteArray readable = cut ? bytes.left(bytes.lastIndexOf('\n') + 1) : bytes;
        const QString readPath = work_.newFilePath("readable");
        const QString cleanPath = work_.newFilePath("clean");
        QList<std::pair<QString, QVariant>> values;
        if (putNew(readPath, readable)) {
            QSettings read(readPath, QSettings::IniFormat);
            for (const QString& key : read.allKeys())
                values.append({key, read.value(key)});
        }
        QByteArray clean;
        {
            if (!putNew(cleanPath, QByteArray()))
                return;
            QSettings cleanSettings(cleanPath, QSettings::IniFormat);
            for (const auto& [key, value] : values)
                cleanSettings.setValue(key, value);
            cleanSettings.sync();
            if (cleanSettings.status() != QSettings::NoError)
                return;
        }
        // Nothing could be read: an empty file stands for no settings.
        const std::optional<FileState> cleaned = ownFileState(cleanPath, kMaxSettingsFileSize);
        if (!cleaned)
            return;
        clean = cleaned->bytes;
        for (const QString& scratch : {readPath, cleanPath})
            ::unlink(QFile::encodeName(scratch).constData());
        useWorkingCopy(clean);
        if (writeFileAtomically(path_, clean))
            onDisk_ = clean;
    }

    static constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;

    QString path_;
    WorkFolder work_;
    QString workPath_;
    // What this run last wrote at the working copy: the file and its bytes.
    std::optional<FileState> written_;
    SyncOnFlush syncOnFlush_;
    std::unique_ptr<QSettings> settings_;
    std::optional<DamagedCopy> damage_;
    // What the settings file holds as far as this run knows (nothing: there is none).
    std::optional<QByteArray> onDisk_;
    // Set when the file is never to be written: why.
    QString keepReason_;
    QString flushError_;
};

} // namespace

QString defaultSettingsPath()
{
    const QString base = userFolder("XDG_CONFIG_HOME", "/.config");
    return base.isEmpty() ? QString() : base + QStringLiteral("/Kestro Duziz/Duziz.ini");
}

std::unique_ptr<SettingsStore> openIniSettingsStore(const QString& iniPath)
{
    return std::make_unique<IniSettingsStore>(iniPath.isEmpty() ? defaultSettingsPath() : iniPath);
}

} // namespace orv
