#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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

class IniSettingsStore final : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& path) : settings_(path, QSettings::IniFormat) {}

    std::optional<QString> rawString(const QString& section, const QString& name) const override
    {
        const QVariant v = settings_.value(keyOf(section, name));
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
        settings_.setValue(keyOf(section, name), value);
    }

    std::optional<QByteArray> readBinary(const QString& section, const QString& name) const override
    {
        const QVariant v = settings_.value(keyOf(section, name));
        if (v.typeId() != QMetaType::QByteArray)
            return std::nullopt;
        return v.toByteArray();
    }

    void writeBinary(const QString& section, const QString& name, const QByteArray& value) override
    {
        settings_.setValue(keyOf(section, name), value);
    }

    bool valueExists(const QString& section, const QString& name) const override
    {
        return settings_.contains(keyOf(section, name));
    }

    void deleteValue(const QString& section, const QString& name) override
    {
        // remove() would also take a sub-section of the same name; a value only goes.
        if (valueExists(section, name))
            settings_.remove(keyOf(section, name));
    }

    bool sectionExists(const QString& section) const override
    {
        const QString g = actualGroup(section);
        if (g.isEmpty())
            return true;
        settings_.beginGroup(g);
        const bool any = !settings_.allKeys().isEmpty();
        settings_.endGroup();
        return any;
    }

    void eraseSection(const QString& section) override
    {
        const QString g = actualGroup(section);
        if (g.isEmpty())
            settings_.clear();
        else
            settings_.remove(g);
    }

    QStringList valueNames(const QString& section) const override
    {
        return childrenOf(actualGroup(section), false);
    }

    bool flush() override
    {
        const QString folder = QFileInfo(settings_.fileName()).absolutePath();
        QDir().mkpath(folder);
        settings_.sync();
        return settings_.status() == QSettings::NoError;
    }

    ~IniSettingsStore() override { flush(); }

private:
    // Names compare without regard to case, as they always have for these settings;
    // an existing spelling is kept when a value is rewritten.
    QStringList childrenOf(const QString& group, bool groups) const
    {
        if (!group.isEmpty())
            settings_.beginGroup(group);
        QStringList out = groups ? settings_.childGroups() : settings_.childKeys();
        if (!group.isEmpty())
            settings_.endGroup();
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

    mutable QSettings settings_;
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
