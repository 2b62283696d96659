#pragma once

// A light timer for widgets that are not components. The tick logic is separate from
// what drives it; TEnhTimer runs on a hidden utility object of its own while enabled.

#include <functional>

namespace orv {

class TEnhUtilWindow;

class TCustomEnhTimer {
public:
    using TNotifyEvent = std::function<void(TCustomEnhTimer* sender)>;
    virtual ~TCustomEnhTimer() = default;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool on) { enabled_ = on; }
    int Interval() const { return interval_; }
    // Read when the timer is next switched on.
    void SetInterval(int ms) { interval_ = ms; }
    bool OneShot() const { return one_shot_; }
    void SetOneShot(bool on) { one_shot_ = on; }
    TNotifyEvent OnTimer;

    virtual void Tick();

protected:
    virtual void DoTimer();

private:
    bool enabled_ = false;
    int interval_ = 1000;
    bool one_shot_ = false;
};

class TEnhTimer : public TCustomEnhTimer {
public:
    TEnhTimer() = default;
    ~TEnhTimer() override;
    TEnhTimer(const TEnhTimer&) = delete;
    TEnhTimer& operator=(const TEnhTimer&) = delete;

    void SetEnabled(bool on) override;
    TEnhUtilWindow* TimerWindow() const { return window_; }
    int TimerId() const { return timer_id_; }

private:
    TEnhUtilWindow* window_ = nullptr;
    int timer_id_ = 0;
};

} // namespace orv
