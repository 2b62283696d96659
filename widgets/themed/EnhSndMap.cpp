/*
 * Finds the sound file of a named event in a tree of keys and plays it. The setters hold the
 * pieces of the path, appPath joins the storage path and the application key, and the lookups
 * append the event and, for the file, the scheme. PlayEvent asks for the file first and for the
 * event's Disabled flag after it. Both lookups move the storage's current key and then reopen the
 * one they found there.
 */
#include "widgets/themed/EnhSndMap.h"

#include "platform/Ansi.h"
#include "widgets/themed/EnhTools.h"

namespace orv {

bool ValidRegistryName(const QByteArray& name)
{
    // The cast matters where char is signed: bytes from 128 up would be negative and be refused as
    // control characters. A backslash passes, so a name may span several key levels.
    for (char c : name)
        if (uint8_t(c) < 32 || c == '*' || c == '?')
            return false;
    return true;
}

TEnhSoundMap::TEnhSoundMap(QObject* owner) : QObject(owner) {}

QByteArray TEnhSoundMap::appPath() const
{
    return storage_path_ + StorageInUse()->Delimiter() + "Schemes\\Apps\\" + application_key_;
}

void TEnhSoundMap::SetApplicationName(const QByteArray& name)
{
    if (name == application_name_)
        return;
    application_name_ = name;
    // The name goes under the key in force now; a later SetApplicationKey does not write it again.
    StorageInUse()->WriteString(appPath(), {}, name);
}

void TEnhSoundMap::SetApplicationKey(const QByteArray& key)
{
    if (key == application_key_)
        return;
    if (!ValidRegistryName(key))
        throw EEnhSoundMapError(QStringLiteral("Key name contains invalid characters"));
    application_key_ = key;
}

void TEnhSoundMap::SetScheme(const QByteArray& scheme)
{
    if (scheme == scheme_)
        return;
    if (!ValidRegistryName(scheme))
        throw EEnhSoundMapError(QStringLiteral("Scheme name contains invalid characters"));
    scheme_ = scheme;
}

void TEnhSoundMap::SetStoragePath(const QByteArray& path)
{
    // Without a storage the path is dropped, so SetStorage has to come before this call.
    storage_path_ = storage_ ? path : QByteArray();
}

void TEnhSoundMap::SetStorage(TEnhIniFile* storage)
{
    storage_ = storage;
    if (!storage)
        storage_path_.clear();
}

QByteArray TEnhSoundMap::SoundFileFor(const QByteArray& eventName) const
{
    TEnhIniFile* ini = StorageInUse();
    const QByteArray remembered = ini->CurrentPath();
    QByteArray file;
    // The key's unnamed value. A failed walk would leave the storage elsewhere, so the
    // remembered key comes back either way.
    if (ini->OpenKey(appPath() + '\\' + eventName + '\\' + scheme_, false))
        ini->ReadString({}, {}, {}, file);
    ini->OpenKey(remembered, false);
    return file;
}

bool TEnhSoundMap::EventEnabled(const QByteArray& eventName) const
{
    TEnhIniFile* ini = StorageInUse();
    const QByteArray remembered = ini->CurrentPath();
    // An event key that cannot be opened leaves this false, so the event counts as enabled.
    bool disabled = false;
    if (ini->OpenKey(appPath() + '\\' + eventName, false))
        ini->ReadBool({}, "Disabled", false, disabled);
    ini->OpenKey(remembered, false);
    return !disabled;
}

void TEnhSoundMap::PlayEvent(const QByteArray& eventName)
{
    if (mute_)
        return;
    QByteArray file = SoundFileFor(eventName);
    // Blanks and control characters around the name are not part of it.
    qsizetype from = 0, to = file.size();
    while (from < to && uint8_t(file[from]) <= 32)
        ++from;
    while (to > from && uint8_t(file[to - 1]) <= 32)
        --to;
    file = file.mid(from, to - from);
    if (!file.isEmpty() && EventEnabled(eventName))
        PlaySoundFile(fromAnsi(file));
}

} // namespace orv
