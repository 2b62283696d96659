#include <gtest/gtest.h>

#include "platform/Timer.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <QTest>

using namespace orv;

TEST(TTimer, FiresOnlyWhenEnabledAndGivenAHandler)
{
    TTimer t(nullptr, 20);
    int told = 0;
    QObject::connect(&t, &TTimer::Ticked, [&told] { ++told; });
    QTest::qWait(80); // no handler: nothing to call, nothing breaks
    int ticks = 0;
    t.SetEnabled(false);
    t.SetOnTimer([&] { ++ticks; });
    QTest::qWait(80);
    EXPECT_EQ(ticks, 0);
    t.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 60000));
    EXPECT_EQ(told, ticks) << "each tick of the interval is told once its handler has run";
    t.Fire();
    EXPECT_EQ(told, ticks - 1) << "a tick run by hand is not one of the interval's";
    t.ClearOnTimer();
    const int before = ticks;
    QTest::qWait(80);
    EXPECT_EQ(ticks, before);
    EXPECT_FALSE(t.HasOnTimer());
}

namespace {
// Calls Step every few milliseconds for Span ms and tells the longest pause between two
// calls (the last one to the end included): a busy machine may hold a run up for
// longer than a timer's interval, and such a run proves nothing about the interval.
qint64 RepeatFor(int Span, const std::function<void()>& Step, const std::function<bool()>& Stop = {})
{
    QElapsedTimer since, gap;
    since.start();
    gap.start();
    qint64 longest = 0;
    while (since.elapsed() < Span && !(Stop && Stop())) {
        longest = std::max(longest, gap.restart());
        Step();
        QTest::qWait(20);
    }
    return std::max(longest, gap.elapsed());
}

// Runs Trial on a fresh timer of Interval ms that counts its ticks, up to five times, until
// a run proves something (a run held up longer than the interval proves nothing);
// tells whether one did.
bool ProvedOnAFreshTimer(int Interval, const std::function<bool(TTimer&, const int&)>& Trial)
{
    for (int run = 0; run < 5; ++run) {
        TTimer t(nullptr, Interval);
        int ticks = 0;
        t.SetOnTimer([&] { ++ticks; });
        if (Trial(t, ticks))
            return true;
    }
    return false;
}
} // namespace

// Re-enabling more often than the interval would hold off a restarting timer for ever;
// this one fires within its interval all the same.
TEST(TTimer, EnablingAnEnabledTimerDoesNotRestartIt)
{
    constexpr int Interval = 300;
    EXPECT_TRUE(ProvedOnAFreshTimer(Interval, [](TTimer& t, const int& ticks) {
        const qint64 longest = RepeatFor(10 * Interval, [&] { t.SetEnabled(true); }, [&] { return ticks > 0; });
        return ticks > 0 && longest < Interval;
    })) << "no tick while the timer was re-enabled more often than its interval";
}

TEST(TTimer, DisablingAndEnablingStartsAFreshInterval)
{
    constexpr int Interval = 300;
    EXPECT_TRUE(ProvedOnAFreshTimer(Interval, [](TTimer& t, const int& ticks) {
        const qint64 longest = RepeatFor(2 * Interval + 100, [&] {
            t.SetEnabled(false);
            t.SetEnabled(true);
        });
        if (longest >= Interval)
            return false; // held up longer than an interval: a tick there would be right
        EXPECT_EQ(ticks, 0);
        return true;
    })) << "every run was held up longer than the interval";
}

namespace {
// Flags outside any closure, so they can be read after a closure is gone.
bool g_inHandler = false;
bool g_destroyedWhileRunning = false;
struct Witness {
    ~Witness() { g_destroyedWhileRunning = g_destroyedWhileRunning || g_inHandler; }
};
} // namespace

TEST(TTimer, AHandlerMayInstallTheNextHandler)
{
    TTimer t(nullptr, 10);
    int second = 0;
    int tag1 = 0, tag2 = 0;
    auto witness = std::make_shared<Witness>();
    t.SetOnTimer([witness, &t, &second, &tag2] {
        g_inHandler = true;
        // A new deal installs its check handler from inside the old one.
        t.SetOnTimer([&second] { ++second; }, &tag2);
        g_inHandler = false;
    }, &tag1);
    witness.reset(); // the handler now holds the only reference
    EXPECT_EQ(t.OnTimerIdentity(), &tag1);
    t.Fire();
    EXPECT_FALSE(g_destroyedWhileRunning) << "the running handler was destroyed under itself";
    EXPECT_EQ(t.OnTimerIdentity(), &tag2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second >= 1; }, 60000));
}
