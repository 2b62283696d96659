#pragma once

#include <QDateTime>

#include <cstdint>

namespace orv {

// Milliseconds and sleeping, behind one seam so that animation pacing and the game
// clock can be driven by a fake in tests.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed point (wraps like the old tick counter).
    virtual std::uint32_t nowMs() = 0;
    virtual void sleepMs(int ms) = 0;
    // Low 32 bits of a high-resolution counter, used to seed the random generator.
    virtual std::uint32_t highResolutionTicks() = 0;

    // The clock in force; the system clock unless a test installed another.
    static Clock& current();
    // Installs c (not owned) as the current clock; nullptr restores the system clock.
    static void install(Clock* c);
};

class SystemClock final : public Clock {
public:
    SystemClock();
    std::uint32_t nowMs() override;
    void sleepMs(int ms) override;
    std::uint32_t highResolutionTicks() override;
};

// The date and time as the program measures game times: the system's wall time when
// the clock in force was first asked, moved on by that clock's milliseconds since. So
// a game's start, end and pauses all move with a test's fake clock, and the time a
// celebration sleeps is time the wall clock sees too.
QDateTime WallNow();

// Time only moves when told to; sleeping advances it.
class FakeClock final : public Clock {
public:
    std::uint32_t nowMs() override { return now_; }
    void sleepMs(int ms) override { if (ms > 0) now_ += static_cast<std::uint32_t>(ms); ++sleeps_; }
    std::uint32_t highResolutionTicks() override { return now_ * 1000u + 7u; }
    void advance(std::uint32_t ms) { now_ += ms; }
    int sleepCount() const { return sleeps_; }
private:
    std::uint32_t now_ = 1000;
    int sleeps_ = 0;
};

// Installs a clock for the lifetime of a scope (tests).
class ScopedClock {
public:
    explicit ScopedClock(Clock& c) { Clock::install(&c); }
    ~ScopedClock() { Clock::install(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace orv
