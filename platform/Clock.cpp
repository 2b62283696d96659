#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>

#include <chrono>

namespace orv {

namespace {
Clock* g_installed = nullptr;
}

Clock& Clock::current()
{
    static SystemClock system;
    return g_installed ? *g_installed : system;
}

void Clock::install(Clock* c)
{
    g_installed = c;
}

SystemClock::SystemClock() = default;

std::uint32_t SystemClock::nowMs()
{
    static QElapsedTimer since = [] { QElapsedTimer t; t.start(); return t; }();
    return static_cast<std::uint32_t>(since.elapsed());
}

void SystemClock::sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

std::uint32_t SystemClock::highResolutionTicks()
{
    const auto ns = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(ns).count() / 100);
}

} // namespace orv
