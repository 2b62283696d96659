#include "platform/SettingsStore.h"

#include <cstdio>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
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

// Puts Bytes in a file of the working folder and reads them back: true only when the
// file holds exactly them. A full or failing file system often takes the write and
// only refuses it when the file is closed, or holds fewer bytes than were written.
bool putWhole(const QString& path, const QByteArray& bytes)
{
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
            return false;
        f.close();
        if (f.error() != QFileDevice::NoError)
            return false;
    }
    QByteArray back;
    return readWholeFile(path, back, bytes.size() + 1) && back == bytes;
}

// Whether the INI reader takes the bytes without an error also when it writes them back
// (it reads the file again then, and some faults show only there, as a failed write).
// Tried on a scratch copy at ScratchPath, which is removed again. Only a fault of the
// text counts: a scratch copy that cannot be made or written back (a full temporary
// folder) tells nothing about the settings, which are then taken as they are.
bool qtWritesBackCleanly(const QString& scratchPath, const QByteArray& bytes)
{
    bool ok = true;
    if (putWhole(scratchPath, bytes)) {
        QSettings trial(scratchPath, QSettings::IniFormat);
        trial.setValue(QStringLiteral("Duziz/~check"), 1);
        trial.sync();
        ok = trial.status() != QSettings::FormatError;
    }
    QFile::remove(scratchPath);
    return ok;
}

// The working copies of a run live in a folder of their own in the temporary folder,
// "ORV Derazaduv Uzozezuzod-XXXXXX", which holds "owner.lock" under the system's file
// lock while the run lasts. A run that was killed leaves its folder behind; the next
// one removes every such folder of this user that no live run holds, and only when it
// holds nothing but the working files.
constexpr char kWorkFolderPrefix[] = "ORV Derazaduv Uzozezuzod-";
constexpr char kWorkLock[] = "owner.lock";
// How long a folder without a lock (made by an older build) must have lain unchanged.
constexpr int kLocklessAgeSeconds = 600;

bool isWorkFileName(const QByteArray& name)
{
    if (name == kWorkLock)
        return true;
    // The INI writer's own scratch copies and lock files start with the working file's
    // name as well.
    for (const char* base : {"settings.ini", "check.ini", "readable.ini", "clean.ini"})
        if (name.startsWith(base))
            return true;
    return false;
}

// The files of an ended run's working folder, or nothing when it holds anything else.
std::optional<QList<QByteArray>> workFilesIn(const QByteArray& folder)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return std::nullopt;
    QList<QByteArray> files;
    bool ours = true;
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st;
        const QByteArray full = folder + '/' + name;
        if (!isWorkFileName(name) || ::lstat(full.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
            ours = false;
            break;
        }
        files << full;
    }
    ::closedir(dir);
    if (!ours)
        return std::nullopt;
    return files;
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
        struct stat st;
        if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        const int lock = ::open((folder + '/' + kWorkLock).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (lock >= 0 ? ::flock(lock, LOCK_EX | LOCK_NB) != 0 : now - st.st_mtime < kLocklessAgeSeconds) {
            if (lock >= 0)
                ::close(lock);
            continue;
        }
        if (const auto files = workFilesIn(folder)) {
            for (const QByteArray& f : *files)
                ::unlink(f.constData());
            ::rmdir(folder.constData());
        }
        if (lock >= 0)
            ::close(lock);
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

// This run's working folder, held for as long as the store lives, in the first of
// the places it is given where one can be made; next() gives it up for the next place.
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

    bool isValid() const { return dir_ && dir_->isValid(); }
    QString filePath(const QString& name) const { return isValid() ? dir_->filePath(name) : QString(); }
    // Gives up this folder for one in the next place; false when no place is left.
    bool next()
    {
        release();
        return makeFrom(at_ + 1);
    }
    // Puts this folder and its lock back where a cleaner of the temporary folder took
    // them, so that no run starting later takes the folder for an ended run's.
    bool restore()
    {
        if (!isValid() || !QDir().mkpath(dir_->path()))
            return false;
        const QByteArray lockPath = QFile::encodeName(dir_->filePath(QLatin1String(kWorkLock)));
        struct stat held, named;
        if (lock_ >= 0 && ::fstat(lock_, &held) == 0 && ::stat(lockPath.constData(), &named) == 0
            && held.st_dev == named.st_dev && held.st_ino == named.st_ino)
            return true;
        const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = fd;
        return true;
    }

private:
    bool makeFrom(qsizetype first)
    {
        for (at_ = first; at_ < bases_.size(); ++at_) {
            dir_.emplace(bases_[at_] + QLatin1Char('/') + QLatin1String(kWorkFolderPrefix) + QStringLiteral("XXXXXX"));
            if (!dir_->isValid())
                continue;
            lock_ = ::open(QFile::encodeName(dir_->filePath(QLatin1String(kWorkLock))).constData(),
                           O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) == 0)
                return true;
            release();
        }
        dir_.reset();
        return false;
    }
    void release()
    {
        dir_.reset();
        if (lock_ >= 0)
            ::close(lock_);
        lock_ = -1;
    }

    QStringList bases_;
    qsizetype at_ = 0;
    std::optional<QTemporaryDir> dir_;
    int lock_ = -1;
};

// The INI reader reads and writes only a private working copy: what it reads is the
// bytes of a regular file at the settings path, and what it writes goes back to that
// path through the atomic writer. Left to itself it would open a FIFO and wait on it,
// read a device, and write through a link to a device by putting a regular file of the
// device's mode in its place (at the next start, the settings text came back through
// any other link to that device).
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
        if (!keepWorkingCopy() && !moveWorkingCopy())
            return failedWrite(QStringLiteral("No working copy of the settings could be written."));
        settings_->sync();
        // A working copy that can no longer be written (the temporary folder filled up
        // while the program ran) moves with every value to the next place.
        if (settings_->status() == QSettings::AccessError && !moveWorkingCopy())
            return failedWrite(QStringLiteral("No working copy of the settings could be written."));
        if (settings_->status() != QSettings::NoError)
            return failedWrite(QStringLiteral("The settings could not be put into the file's form."));
        QByteArray bytes;
        if (pathKind(workPath_) == PathKind::RegularFile && !readWholeFile(workPath_, bytes, kMaxSettingsFileSize))
            return failedWrite(QStringLiteral("The working copy of the settings could not be read."));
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

    ~IniSettingsStore() override { flush(); }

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

    // The reader starts afresh on the working copy, which holds Bytes: in this run's
    // working folder, or in one in the next place where this one cannot hold them.
    // Where no place can, nothing read is trusted and the file is never written.
    void useWorkingCopy(const QByteArray& bytes)
    {
        settings_.reset();
        for (bool placed = work_.isValid(); placed; placed = work_.next()) {
            workPath_ = work_.filePath(QStringLiteral("settings.ini"));
            QFile::remove(workPath_);
            if (bytes.isEmpty() || putWhole(workPath_, bytes)) {
                settings_ = makeReader(workPath_);
                return;
            }
        }
        workPath_.clear();
        keepReason_ = QStringLiteral("No working copy of the settings could be made.");
        settings_ = makeReader(workPath_);
    }

    // The settings as they stand, every value, go to a new working copy in the next
    // place; false when none is left, or it cannot be written either.
    bool moveWorkingCopy()
    {
        QList<std::pair<QString, QVariant>> values;
        for (const QString& key : settings_->allKeys())
            values.append({key, settings_->value(key)});
        settings_.reset();
        while (work_.next()) {
            workPath_ = work_.filePath(QStringLiteral("settings.ini"));
            settings_ = makeReader(workPath_);
            for (const auto& [key, value] : values)
                settings_->setValue(key, value);
            settings_->sync();
            if (settings_->status() == QSettings::NoError)
                return true;
        }
        workPath_.clear();
        keepReason_ = QStringLiteral("No working copy of the settings could be written.");
        settings_ = makeReader(workPath_);
        for (const auto& [key, value] : values)
            settings_->setValue(key, value);
        return false;
    }

    // A cleaner of the temporary folder may take the working copy, or its whole
    // folder, while the program runs. The reader would then sync with an empty file
    // and keep only what changed since; so before each sync, its own or ours, the
    // settings as they stand are put back at the working copy's path. False when they
    // could not be: the reader must not sync then.
    bool keepWorkingCopy()
    {
        if (workPath_.isEmpty() || pathKind(workPath_) == PathKind::RegularFile || settings_->allKeys().isEmpty())
            return true;
        if (!work_.restore())
            return false;
        // Written aside and renamed into place: the reader never meets half a file.
        const QString aside = work_.filePath(QStringLiteral("restored.ini"));
        QFile::remove(aside);
        {
            QSettings out(aside, QSettings::IniFormat);
            for (const QString& key : settings_->allKeys())
                out.setValue(key, settings_->value(key));
            out.sync();
            if (out.status() != QSettings::NoError) {
                QFile::remove(aside);
                return false;
            }
        }
        return ::rename(QFile::encodeName(aside).constData(), QFile::encodeName(workPath_).constData()) == 0;
    }

    // The reader syncs by itself, from the event loop, some time after each change.
    std::unique_ptr<QSettings> makeReader(const QString& path)
    {
        auto reader = std::make_unique<QSettings>(path, QSettings::IniFormat);
        reader->installEventFilter(&beforeSync_);
        return reader;
    }

    class BeforeSync final : public QObject {
    public:
        explicit BeforeSync(IniSettingsStore& store) : store_(store) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Where the settings cannot be put back, the reader keeps them unsynced for
            // the next flush, which moves them to the next place.
            return event->type() == QEvent::UpdateRequest && !store_.keepWorkingCopy();
        }

    private:
        IniSettingsStore& store_;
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
            && qtWritesBackCleanly(work_.filePath(QStringLiteral("check.ini")), bytes))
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
        const QString readPath = work_.filePath(QStringLiteral("readable.ini"));
        const QString cleanPath = work_.filePath(QStringLiteral("clean.ini"));
        QList<std::pair<QString, QVariant>> values;
        {
            QFile r(readPath);
            if (r.open(QIODevice::WriteOnly | QIODevice::Truncate) && r.write(readable) == readable.size()) {
                r.close();
                QSettings read(readPath, QSettings::IniFormat);
                for (const QString& key : read.allKeys())
                    values.append({key, read.value(key)});
            }
        }
        QByteArray clean;
        {
            QSettings cleanSettings(cleanPath, QSettings::IniFormat);
            for (const auto& [key, value] : values)
                cleanSettings.setValue(key, value);
            cleanSettings.sync();
            if (cleanSettings.status() != QSettings::NoError)
                return;
        }
        // Nothing could be read: an empty file stands for no settings.
        if (pathKind(cleanPath) == PathKind::RegularFile && !readWholeFile(cleanPath, clean, kMaxSettingsFileSize))
            return;
        useWorkingCopy(clean);
        if (writeFileAtomically(path_, clean))
            onDisk_ = clean;
    }

    static constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;

    QString path_;
    WorkFolder work_;
    QString workPath_;
    BeforeSync beforeSync_{*this};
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
