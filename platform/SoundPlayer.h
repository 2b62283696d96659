#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <future>
#include <optional>

namespace orv {

// Plays complete WAVE files held in memory, without waiting for them. A new sound cuts
// the one playing. A sound that cannot be played (no audio device, a damaged or empty
// file, a format the device refuses) is silence: never an error, never a wait.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const QByteArray& wav) = 0;
    virtual void stop() = 0;

    // The player in force: the system's unless another was installed (tests).
    static SoundPlayer& current();
    // Installs p (not owned); nullptr restores the system player.
    static void install(SoundPlayer* p);
    // Starts loading the system player's audio library on a worker thread, so the first
    // sound finds it loaded and the start-up does not wait for it.
    static void preloadSystemPlayer();
};

// Remembers what it was asked to play, for tests.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void play(const QByteArray& wav) override { played.append(wav); }
    void stop() override { ++stops; }
    QList<QByteArray> played;
    int stops = 0;
};

// Plays nothing (sounds switched off, or no audio at all).
class SilentSoundPlayer final : public SoundPlayer {
public:
    void play(const QByteArray&) override {}
    void stop() override {}
};

// The system player: the audio library (Qt Multimedia and the sound server's client
// libraries) is loaded on the first sound rather than at start-up, from the module beside
// the program. Without the module, or without a device, it is silent.
class LazySystemPlayer final : public SoundPlayer {
public:
    ~LazySystemPlayer() override;
    void play(const QByteArray& wav) override;
    void stop() override;
    // Loads the module's library on a worker thread (once).
    void preload();
    // Whether a first sound waits for the module to open (tests).
    bool Pending() const { return pending_.has_value(); }
    // The module's path, and whether loading it was tried and worked (tests).
    static QString ModulePath();
    bool Loaded() const { return owner_ != nullptr; }
    bool Tried() const { return tried_; }

private:
    // The module's player belongs to the application object, so it goes before Qt does;
    // owner_ tells whether it still exists.
    void openAndPlay();
    SoundPlayer* real_ = nullptr;
    QPointer<QObject> owner_;
    bool tried_ = false;
    bool asked_ = false;
    std::future<bool> loading_;
    std::optional<QByteArray> pending_;
};

// The module's one entry: a new player on the default output, a child of parent; the same
// object as a QObject through asObject.
using MakeAudioPlayerFn = SoundPlayer* (*)(QObject* parent, QObject** asObject);
inline constexpr const char* kMakeAudioPlayerSymbol = "orv_make_audio_player";

// Installs a player for the lifetime of a scope (tests).
class ScopedSoundPlayer {
public:
    explicit ScopedSoundPlayer(SoundPlayer& p) { SoundPlayer::install(&p); }
    ~ScopedSoundPlayer() { SoundPlayer::install(nullptr); }
    ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
    ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;
};

} // namespace orv
