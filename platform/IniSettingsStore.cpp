#include "platform/SettingsStore.h"

#include <cstdio>

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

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

// Whether the INI reader takes the bytes without an error also when it writes them back
// (it reads the file again then, and some faults show only there, as a failed write).
// Tried on a scratch copy at ScratchPath, which is removed again.
bool qtWritesBackCleanly(const QString& scratchPath, const QByteArray& bytes)
{
    bool ok = false;
    {
        QFile scratch(scratchPath);
        if (!scratch.open(QIODevice::WriteOnly | QIODevice::Truncate) || scratch.write(bytes) != bytes.size())
            return true; // cannot tell: taken as it is
    }
    {
        QSettings trial(scratchPath, QSettings::IniFormat);
        trial.setValue(QStringLiteral("Duziz/~check"), 1);
        trial.sync();
        ok = trial.status() == QSettings::NoError;
    }
    QFile::remove(scratchPath);
    return ok;
}

// The INI reader reads and writes only a private working copy: what it reads is the
// bytes of a regular file at the settings path, and what it writes goes back to that
// path through the atomic writer. Left to itself it would open a FIFO and wait on it,
// read a device, and write through a link to a device by putting a regular file of the
// device's mode in its place (at the next start, the settings text came back through
// any other link to that device).
class IniSettingsStore final : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& path) : path_(path)
    {
        if (work_.isValid())
            workPath_ = work_.filePath(QStringLiteral("settings.ini"));
        open();
    }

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
        settings_->sync();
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
        flushError_ = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path_), why);
        return false;
    }

    // The reader starts afresh on the working copy, which holds Bytes.
    void useWorkingCopy(const QByteArray& bytes)
    {
        settings_.reset();
        if (!workPath_.isEmpty()) {
            QFile::remove(workPath_);
            if (!bytes.isEmpty()) {
                QFile f(workPath_);
                if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                    keepReason_ = QStringLiteral("No working copy of the settings could be made.");
            }
        } else {
            keepReason_ = QStringLiteral("No working copy of the settings could be made.");
        }
        settings_ = std::make_unique<QSettings>(workPath_, QSettings::IniFormat);
    }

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
        if (whole && settings_->status() == QSettings::NoError && readsClean(bytes)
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
    QTemporaryDir work_;
    QString workPath_;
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
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Kestro Duziz/Duziz.ini");
}

std::unique_ptr<SettingsStore> openIniSettingsStore(const QString& iniPath)
{
    return std::make_unique<IniSettingsStore>(iniPath.isEmpty() ? defaultSettingsPath() : iniPath);
}

} // namespace orv
