/*
 * Plays one sound at a time on the default audio output. play() ends the current sound, parses the
 * bytes, fits their format to the device and starts a sink that reads from a QBuffer over
 * samples_. Data that does not parse, a missing device or an unsupported format ends in silence,
 * with nothing reported.
 */
#include "platform/audio/AudioSinkPlayer.h"

#include "platform/Wave.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace orv {

namespace {

QAudioFormat formatOf(const WaveInfo& w)
{
    QAudioFormat f;
    f.setSampleRate(w.sampleRate);
    f.setChannelCount(w.channels);
    f.setSampleFormat(w.bitsPerSample == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    return f;
}

// 8-bit unsigned samples as 16-bit signed, for devices that take only the latter.
QByteArray widenTo16(const QByteArray& samples)
{
    QByteArray out(samples.size() * 2, Qt::Uninitialized);
    auto* d = reinterpret_cast<qint16*>(out.data());
    // Moves the midpoint from 128 to 0 and scales by 256: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (qsizetype i = 0; i < samples.size(); ++i)
        d[i] = static_cast<qint16>((static_cast<unsigned char>(samples[i]) - 128) << 8);
    return out;
}

} // namespace

AudioSinkPlayer::AudioSinkPlayer(QObject* parent) : QObject(parent) {}

AudioSinkPlayer::~AudioSinkPlayer()
{
    stop();
}

void AudioSinkPlayer::stop()
{
    if (sink_) {
        sink_->reset(); // drop what is queued, so stopping never waits for it to play out
        sink_->stop();
    }
    // Closed only after the sink has stopped reading. QBuffer also refuses new data while it is
    // open, so play() depends on this.
    if (buffer_)
        buffer_->close();
}

bool AudioSinkPlayer::isPlaying() const
{
    return sink_ && sink_->state() == QAudio::ActiveState;
}

void AudioSinkPlayer::play(const QByteArray& wav)
{
    stop();
    const auto info = parseWave(wav);
    if (!info || info->dataSize == 0)
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;
    QAudioFormat format = formatOf(*info);
    QByteArray samples = wav.mid(info->dataOffset, info->dataSize);
    if (!device.isFormatSupported(format) && format.sampleFormat() == QAudioFormat::UInt8) {
        format.setSampleFormat(QAudioFormat::Int16);
        samples = widenTo16(samples);
    }
    if (!device.isFormatSupported(format))
        return;
    // A sink is kept while the device and format stay the same: most sounds share one.
    if (!sink_ || sink_->format() != format || device_ != device) {
        // Assigning the new sink destroys the old one while its buffer still exists; only then may
        // the buffer go.
        sink_ = std::make_unique<QAudioSink>(device, format);
        device_ = device;
        buffer_.reset();
    }
    if (!buffer_)
        buffer_ = std::make_unique<QBuffer>();
    samples_ = std::move(samples);
    buffer_->setData(samples_);
    if (!buffer_->open(QIODevice::ReadOnly))
        return;
    sink_->start(buffer_.get());
}

} // namespace orv

extern "C" Q_DECL_EXPORT orv::SoundPlayer* orv_make_audio_player(QObject* parent, QObject** asObject)
{
    // The parent owns the player. Both pointers name the same object, seen through its two base
    // classes.
    auto* player = new orv::AudioSinkPlayer(parent);
    *asObject = player;
    return player;
}
