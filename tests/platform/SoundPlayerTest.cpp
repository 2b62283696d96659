#include <gtest/gtest.h>

#include "platform/SoundPlayer.h"
#include "platform/audio/AudioSinkPlayer.h"
#include "platform/Wave.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaDevices>
#include <QTest>
#include <QtMath>

using namespace orv;

namespace {
QByteArray tone16(int rate, int ms)
{
    QByteArray s;
    const int n = rate * ms / 1000;
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<qint16>(8000 * qSin(i * 2 * M_PI * 440 / rate));
        s.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    return buildWave(rate, 16, s);
}

// Longer than any call may take on a slow machine: a call that lasts as long as the
// sound waited for it to play out.
constexpr int LongSoundMs = 10000;

// The time spent in the calls it runs, waits between them left out.
struct CallClock {
    qint64 Spent = 0;
    template <typename F>
    void operator()(F&& Call)
    {
        QElapsedTimer c;
        c.start();
        Call();
        Spent += c.elapsed();
    }
};
} // namespace

TEST(SoundPlayer, RecordingFakeStandsInForTheSystemPlayer)
{
    RecordingSoundPlayer fake;
    {
        ScopedSoundPlayer scope(fake);
        SoundPlayer::current().play("one");
        SoundPlayer::current().play("two");
        SoundPlayer::current().stop();
    }
    EXPECT_EQ(fake.played, (QList<QByteArray>{"one", "two"}));
    EXPECT_EQ(fake.stops, 1);
    EXPECT_NE(&SoundPlayer::current(), &fake);
}

TEST(SoundPlayer, RealPlayerReturnsPromptlyWhateverItIsGiven)
{
    AudioSinkPlayer player;
    QByteArray eightBit(1000, '\x80');
    const QList<QByteArray> inputs = {
        QByteArray(),
        QByteArray("garbage that is not a wave file"),
        buildWave(11025, 8, QByteArray()),
        buildWave(11025, 8, eightBit),
        tone16(22050, LongSoundMs),
        tone16(48000, 50),
    };
    QElapsedTimer clock;
    clock.start();
    for (const QByteArray& wav : inputs)
        player.play(wav); // each cuts the one before; no device means silence
    player.stop();
    EXPECT_LT(clock.elapsed(), LongSoundMs) << "a call waited for a sound to play out";
    EXPECT_FALSE(player.isPlaying());
}

// Only meaningful where an audio output exists (a developer's desktop, or a test sound
// server); elsewhere the test says it was skipped rather than passing vacuously.
TEST(SoundPlayer, ANewSoundCutsTheOneThatPlays)
{
    if (QMediaDevices::defaultAudioOutput().isNull())
        GTEST_SKIP() << "no audio output on this machine";
    AudioSinkPlayer player;
    CallClock calls;
    calls([&] { player.play(tone16(22050, LongSoundMs)); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 60000));
    calls([&] { player.play(buildWave(11025, 8, QByteArray(11025, '\x90'))); }); // one second, 8-bit
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.isPlaying(); }, 60000));
    calls([&] { player.play(QByteArray("not a sound")); }); // cuts, and plays nothing
    EXPECT_FALSE(player.isPlaying());
    calls([&] {
        player.play(tone16(48000, LongSoundMs));
        player.stop();
    });
    EXPECT_FALSE(player.isPlaying());
    EXPECT_LT(calls.Spent, LongSoundMs) << "cutting a sound must not wait for it to play out";
}

// The system player loads the audio module on its first sound, not before, and then
// plays through it (silently without a device); stopping before any sound loads nothing.
TEST(SoundPlayer, SystemPlayerLoadsTheAudioModuleOnTheFirstSound)
{
    ASSERT_TRUE(QFileInfo::exists(LazySystemPlayer::ModulePath())) << LazySystemPlayer::ModulePath().toStdString();
    LazySystemPlayer player;
    player.stop();
    EXPECT_FALSE(player.Tried());
    CallClock calls;
    calls([&] {
        player.play(tone16(22050, LongSoundMs));
        player.play(tone16(22050, 60)); // replaces the first while the module opens
    });
    EXPECT_TRUE(player.Pending());
    EXPECT_FALSE(player.Tried()) << "the module opens a moment later";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !player.Pending(); }, 60000));
    EXPECT_TRUE(player.Tried());
    EXPECT_TRUE(player.Loaded());
    calls([&] {
        player.play(tone16(22050, LongSoundMs));
        player.play(QByteArray("not a sound"));
        player.stop();
    });
    EXPECT_LT(calls.Spent, LongSoundMs) << "a call waited for a sound to play out";
}
