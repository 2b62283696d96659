/*
 * Supplies time through one replaceable clock: WallNow and users of Clock::current() follow
 * whichever clock is installed, with a system clock as the fallback.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>

#include <chrono>

namespace orv {

namespace {
Clock* g_installedClock = nullptr;
}

Clock& Clock::current()
{
    static SystemClock system;
    return g_installedClock ? *g_installedClock : system;
}

void Clock::install(Clock* c)
{
    // The pointer is kept, not owned: the clock must outlive its installation. Null brings the
    // system clock back.
    g_installedClock = c;
}

QDateTime WallNow()
{
    static Clock* anchorClock = nullptr;
    static QDateTime anchorTime;
    static std::uint32_t anchorMs = 0;
    Clock& c = Clock::current();
    // A clock installed later (a test's fake) starts its own reckoning from the wall
    // time of that moment.
    if (anchorClock != &c || !anchorTime.isValid()) {
        anchorClock = &c;
        anchorTime = QDateTime::currentDateTime();
        anchorMs = c.nowMs();
    }
    // Unsigned subtraction survives a counter wrap: from 4294967290 to 4 gives 10.
    const std::uint32_t since = c.nowMs() - anchorMs; // wraps like the tick counter
    return anchorTime.addMSecs(static_cast<qint64>(since));
}

SystemClock::SystemClock() = default;

std::uint32_t SystemClock::nowMs()
{
    // Counting starts at the first call, which therefore returns about 0.
    static QElapsedTimer since = [] { QElapsedTimer t; t.start(); return t; }();
    return static_cast<std::uint32_t>(since.elapsed());
}

void SystemClock::sleepMs(int ms)
{
    // A negative value would turn into a huge unsigned wait.
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

std::uint32_t SystemClock::highResolutionTicks()
{
    const auto ns = std::chrono::steady_clock::now().time_since_epoch();
    // Units of 100 ns; the 32-bit count wraps after about 429 seconds, so just short differences
    // mean anything.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(ns).count() / 100);
}

} // namespace orv
