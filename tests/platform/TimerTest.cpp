#include <gtest/gtest.h>

#include "platform/Timer.h"

#include <QElapsedTimer>
#include <memory>
#include <QTest>

using namespace orv;

TEST(TTimer, FiresOnlyWhenEnabledAndGivenAHandler)
{
    TTimer t(nullptr, 20);
    QTest::qWait(80); // no handler: nothing to call, nothing breaks
    int ticks = 0;
    t.SetEnabled(false);
    t.SetOnTimer([&] { ++ticks; });
    QTest::qWait(80);
    EXPECT_EQ(ticks, 0);
    t.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    t.ClearOnTimer();
    const int before = ticks;
    QTest::qWait(80);
    EXPECT_EQ(ticks, before);
    EXPECT_FALSE(t.HasOnTimer());
}

TEST(TTimer, EnablingAnEnabledTimerDoesNotRestartIt)
{
    TTimer t(nullptr, 150);
    int ticks = 0;
    t.SetOnTimer([&] { ++ticks; });
    QElapsedTimer since;
    since.start();
    // Re-enabling every 50 ms would hold off a restarting timer for ever.
    while (ticks == 0 && since.elapsed() < 1000) {
        t.SetEnabled(true);
        QTest::qWait(50);
    }
    EXPECT_GE(ticks, 1);
    EXPECT_LT(since.elapsed(), 900);
}

TEST(TTimer, DisablingAndEnablingStartsAFreshInterval)
{
    TTimer t(nullptr, 300);
    int ticks = 0;
    t.SetOnTimer([&] { ++ticks; });
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < 700) {
        t.SetEnabled(false);
        t.SetEnabled(true);
        QTest::qWait(30);
    }
    EXPECT_EQ(ticks, 0);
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
    EXPECT_TRUE(QTest::qWaitFor([&] { return second >= 1; }, 2000));
}
