#pragma once

#include <QAudioDevice>
#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>

class QAudioSink;
class QBuffer;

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

// The real player on the default audio output.
class AudioSinkPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit AudioSinkPlayer(QObject* parent = nullptr);
    ~AudioSinkPlayer() override;
    void play(const QByteArray& wav) override;
    void stop() override;
    // True while a sound is being played (tests; the player never waits for this).
    bool isPlaying() const;

private:
    // Declared so that the sink goes before the buffer it reads and the bytes under it.
    QAudioDevice device_;
    QByteArray samples_;
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QAudioSink> sink_;
};

// Installs a player for the lifetime of a scope (tests).
class ScopedSoundPlayer {
public:
    explicit ScopedSoundPlayer(SoundPlayer& p) { SoundPlayer::install(&p); }
    ~ScopedSoundPlayer() { SoundPlayer::install(nullptr); }
    ScopedSoundPlayer(const ScopedSoundPlayer&) = delete;
    ScopedSoundPlayer& operator=(const ScopedSoundPlayer&) = delete;
};

} // namespace orv
