#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>

#include "platform/AtomicFile.h"

namespace orv {

// The registry's model: one root key (the program's "Software\Kestro Duziz"), sections
// below it (sub-keys such as "Duziz" or "Toolbar2"; "" is the root key itself) and
// named values in each. Section and value names ignore case. Scalars are stored as text ("0"/"1" for Booleans, decimal for
// integers); binary values as byte arrays.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<QString> rawString(const QString& section, const QString& name) const = 0;
    virtual void writeString(const QString& section, const QString& name, const QString& value) = 0;
    virtual std::optional<QByteArray> readBinary(const QString& section, const QString& name) const = 0;
    virtual void writeBinary(const QString& section, const QString& name, const QByteArray& value) = 0;
    virtual bool valueExists(const QString& section, const QString& name) const = 0;
    virtual void deleteValue(const QString& section, const QString& name) = 0;
    virtual bool sectionExists(const QString& section) const = 0;
    // Removes the section, its values and every section below it ("A" also removes "A\B").
    virtual void eraseSection(const QString& section) = 0;
    virtual QStringList valueNames(const QString& section) const = 0;
    // Writes pending changes to permanent storage; false when that failed.
    virtual bool flush() = 0;
    // After a failed flush: which file could not be written, and the system's reason.
    virtual QString flushError() const { return QString(); }
    // Set when the stored settings could not be read whole as the store was opened: the
    // file was copied aside (copy empty when even that failed, and then left alone) and
    // written anew from the values that could be read.
    virtual std::optional<DamagedCopy> damage() const { return std::nullopt; }

    // Convenience readers: a missing value, or one that is not a number, gives def.
    QString readString(const QString& section, const QString& name, const QString& def = QString()) const;
    int readInteger(const QString& section, const QString& name, int def) const;
    bool readBool(const QString& section, const QString& name, bool def) const;
    void writeInteger(const QString& section, const QString& name, int value);
    void writeBool(const QString& section, const QString& name, bool value);
};

// Kept in memory only (tests, and "/CLEAR" checks).
class MemorySettingsStore final : public SettingsStore {
public:
    std::optional<QString> rawString(const QString& section, const QString& name) const override;
    void writeString(const QString& section, const QString& name, const QString& value) override;
    std::optional<QByteArray> readBinary(const QString& section, const QString& name) const override;
    void writeBinary(const QString& section, const QString& name, const QByteArray& value) override;
    bool valueExists(const QString& section, const QString& name) const override;
    void deleteValue(const QString& section, const QString& name) override;
    bool sectionExists(const QString& section) const override;
    void eraseSection(const QString& section) override;
    QStringList valueNames(const QString& section) const override;
    bool flush() override { return true; }

private:
    struct Value { bool binary = false; QByteArray bytes; QString text; };
    struct NoCase {
        bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    std::map<QString, std::map<QString, Value, NoCase>, NoCase> sections_;
};

// The user's real settings: an INI file "Kestro Duziz/Duziz.ini" in the user's config
// folder (or at an explicit path). Sections map to INI groups, nested by "\". Only a
// regular file is read or replaced there (through a link, only one that reads as
// settings or is empty); anything else stays as it is, the run then goes on with the
// settings in memory, and writing them is reported as failing. Opening the store is
// the start: the scratch copies a killed write left beside the file go then.
std::unique_ptr<SettingsStore> openIniSettingsStore(const QString& iniPath = QString());
// The default path of that INI file.
QString defaultSettingsPath();

} // namespace orv
