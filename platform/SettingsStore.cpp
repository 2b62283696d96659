/*
 * Turns the text values of a settings store into integers and Booleans, and implements a store
 * held in memory. The typed readers and writers rest on rawString and writeString, so they behave
 * alike whichever store is behind them. The memory store maps sections to named values, both
 * ordered ignoring case, and a flag in each value tells text from bytes.
 */
#include "platform/SettingsStore.h"

namespace orv {

QString SettingsStore::readString(const QString& section, const QString& name, const QString& def) const
{
    auto v = rawString(section, name);
    return v ? *v : def;
}

int SettingsStore::readInteger(const QString& section, const QString& name, int def) const
{
    auto v = rawString(section, name);
    if (!v)
        return def;
    bool ok = false;
    // Blanks around the number are accepted; "0x10", an empty text or a number too large for int
    // fails and gives def.
    const int n = v->trimmed().toInt(&ok, 10);
    return ok ? n : def;
}

bool SettingsStore::readBool(const QString& section, const QString& name, bool def) const
{
    // Any number but 0 is true; the text "true" is no number and gives def.
    return readInteger(section, name, def ? 1 : 0) != 0;
}

void SettingsStore::writeInteger(const QString& section, const QString& name, int value)
{
    writeString(section, name, QString::number(value));
}

void SettingsStore::writeBool(const QString& section, const QString& name, bool value)
{
    writeString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<QString> MemorySettingsStore::rawString(const QString& section, const QString& name) const
{
    auto s = sections_.find(section);
    if (s == sections_.end())
        return std::nullopt;
    auto v = s->second.find(name);
    // A binary value counts as missing here, just as a text value does in readBinary.
    if (v == s->second.end() || v->second.binary)
        return std::nullopt;
    return v->second.text;
}

void MemorySettingsStore::writeString(const QString& section, const QString& name, const QString& value)
{
    Value v;
    v.text = value;
    // The whole value is replaced, so earlier bytes and their flag go too. An existing key keeps
    // the spelling it was first written with.
    sections_[section][name] = v;
}

std::optional<QByteArray> MemorySettingsStore::readBinary(const QString& section, const QString& name) const
{
    auto s = sections_.find(section);
    if (s == sections_.end())
        return std::nullopt;
    auto v = s->second.find(name);
    if (v == s->second.end() || !v->second.binary)
        return std::nullopt;
    return v->second.bytes;
}

void MemorySettingsStore::writeBinary(const QString& section, const QString& name, const QByteArray& value)
{
    Value v;
    v.binary = true;
    v.bytes = value;
    sections_[section][name] = v;
}

bool MemorySettingsStore::valueExists(const QString& section, const QString& name) const
{
    auto s = sections_.find(section);
    return s != sections_.end() && s->second.count(name) != 0;
}

void MemorySettingsStore::deleteValue(const QString& section, const QString& name)
{
    // A section left without values still exists for sectionExists until eraseSection removes it.
    auto s = sections_.find(section);
    if (s != sections_.end())
        s->second.erase(name);
}

bool MemorySettingsStore::sectionExists(const QString& section) const
{
    // As with registry keys, a section that holds only sub-sections exists too.
    if (section.isEmpty() || sections_.count(section) != 0)
        return true;
    const QString prefix = section + QLatin1Char('\\');
    // Keys are sorted, so if any starts with the prefix, this one does. The separator in it keeps
    // "Toolbar2" from counting as a section below "Toolbar".
    auto it = sections_.lower_bound(prefix);
    return it != sections_.end() && it->first.startsWith(prefix, Qt::CaseInsensitive);
}

void MemorySettingsStore::eraseSection(const QString& section)
{
    const QString prefix = section + QLatin1Char('\\');
    // An empty name stands for the root and clears everything. erase returns the next position, as
    // the erased one is no longer valid.
    for (auto it = sections_.begin(); it != sections_.end();) {
        if (section.isEmpty() || it->first.compare(section, Qt::CaseInsensitive) == 0
            || it->first.startsWith(prefix, Qt::CaseInsensitive))
            it = sections_.erase(it);
        else
            ++it;
    }
}

QStringList MemorySettingsStore::valueNames(const QString& section) const
{
    QStringList out;
    auto s = sections_.find(section);
    if (s != sections_.end())
        for (const auto& [k, v] : s->second)
            out << k;
    return out;
}

} // namespace orv
