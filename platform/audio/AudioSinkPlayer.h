#pragma once

// The player on the default audio output, built as a module of its own so that the
// multimedia libraries load on the first sound, not at start-up.

#include "platform/SoundPlayer.h"

#include <QAudioDevice>
#include <QObject>

#include <memory>

class QAudioSink;
class QBuffer;

namespace orv {

class Q_DECL_EXPORT AudioSinkPlayer final : public QObject, public SoundPlayer {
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

} // namespace orv
