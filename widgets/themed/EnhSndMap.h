#pragma once

// Named event sounds kept in a tree: each application has a key under "Schemes\Apps\",
// each event a key under it, and each scheme (normally ".current") a key under the event
// whose unnamed value is the sound file. The tree lives in a TEnhIniFile; without one
// the map reads its own storage, which starts empty here (the old system's registry tree
// is not carried over), so nothing plays until a storage is given.

#include "widgets/themed/EnhIni.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <stdexcept>

namespace orv {

class EEnhSoundMapError : public std::runtime_error {
public:
    explicit EEnhSoundMapError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Every character at least a blank, no "*" and no "?"; the empty name is valid.
bool ValidRegistryName(const QByteArray& name);

class TEnhSoundMap : public QObject {
public:
    explicit TEnhSoundMap(QObject* owner = nullptr);

    bool Mute() const { return mute_; }
    void SetMute(bool on) { mute_ = on; }
    QByteArray ApplicationName() const { return application_name_; }
    // Also written as the unnamed value of the application's key.
    void SetApplicationName(const QByteArray& name);
    QByteArray ApplicationKey() const { return application_key_; }
    // Raises "Key name contains invalid characters" and keeps the old key.
    void SetApplicationKey(const QByteArray& key);
    QByteArray Scheme() const { return scheme_; }
    // Raises "Scheme name contains invalid characters" and keeps the old scheme.
    void SetScheme(const QByteArray& scheme);
    QByteArray StoragePath() const { return storage_path_; }
    // Kept only while a Storage is set.
    void SetStoragePath(const QByteArray& path);
    TEnhIniFile* Storage() const { return storage_; }
    void SetStorage(TEnhIniFile* storage);
    // The storage read: Storage, or the map's own.
    TEnhIniFile* StorageInUse() const { return storage_ ? storage_.data() : &internal_; }

    // Plays the event's sound without waiting; silence when muted, disabled or unset.
    virtual void PlayEvent(const QByteArray& eventName);
    QByteArray SoundFileFor(const QByteArray& eventName) const;
    bool EventEnabled(const QByteArray& eventName) const;

private:
    QByteArray appPath() const;

    QPointer<TEnhIniFile> storage_;
    QByteArray storage_path_;
    QByteArray scheme_ = ".current";
    QByteArray application_key_;
    QByteArray application_name_;
    mutable TEnhIniFile internal_;
    bool mute_ = false;
};

} // namespace orv
