#include "platform/SoundPlayer.h"

#include "platform/StartupTrace.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QTimer>

namespace orv {

namespace {

SoundPlayer* g_installedPlayer = nullptr;
constexpr int kFirstSoundDelayMs = 50;

LazySystemPlayer& systemPlayer()
{
    static LazySystemPlayer system;
    return system;
}

} // namespace

SoundPlayer& SoundPlayer::current()
{
    if (g_installedPlayer)
        return *g_installedPlayer;
    return systemPlayer();
}

void SoundPlayer::preloadSystemPlayer()
{
    systemPlayer().preload();
}

void SoundPlayer::install(SoundPlayer* p)
{
    g_installedPlayer = p;
}

QString LazySystemPlayer::ModulePath()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return dir + QStringLiteral("/liborv_audio.so");
}

LazySystemPlayer::~LazySystemPlayer()
{
    if (loading_.valid())
        loading_.wait();
}

void LazySystemPlayer::preload()
{
    if (tried_ || loading_.valid())
        return;
    loading_ = std::async(std::launch::async, [path = ModulePath()] { return QLibrary(path).load(); });
}

void LazySystemPlayer::play(const QByteArray& wav)
{
    if (!asked_) {
        asked_ = true;
        StartupTrace("first-sound-asked");
    }
    if (owner_) {
        real_->play(wav);
        return;
    }
    if (tried_ || !QCoreApplication::instance())
        return; // no module, or no application to own its player: silence
    // The first sound opens the module and the sound server a moment later, so the
    // board it goes with is painted first (at start-up, the kept game); a later sound
    // before then replaces it.
    const bool scheduled = pending_.has_value();
    pending_ = wav;
    if (!scheduled)
        QTimer::singleShot(kFirstSoundDelayMs, QCoreApplication::instance(), [this] { openAndPlay(); });
}

void LazySystemPlayer::openAndPlay()
{
    if (tried_ || !pending_)
        return;
    tried_ = true;
    if (loading_.valid())
        loading_.get(); // already loaded, or as good as: the load below then costs nothing
    // Never unloaded: the player it makes lives until the program ends.
    QLibrary lib(ModulePath());
    if (lib.load())
        if (auto make = reinterpret_cast<MakeAudioPlayerFn>(lib.resolve(kMakeAudioPlayerSymbol))) {
            QObject* object = nullptr;
            real_ = make(QCoreApplication::instance(), &object);
            owner_ = object;
            StartupTrace("audio-ready");
        }
    const QByteArray wav = *pending_;
    pending_.reset();
    if (owner_)
        real_->play(wav);
}

void LazySystemPlayer::stop()
{
    pending_.reset();
    if (owner_)
        real_->stop();
}

} // namespace orv
