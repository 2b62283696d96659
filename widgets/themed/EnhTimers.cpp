/*
 * Drives the tick callback from Qt timer events on a utility window held only while the timer is
 * enabled. Enabling allocates the window and starts the timer; disabling undoes both, and a
 * one-shot tick disables itself after the callback.
 */
#include "widgets/themed/EnhTimers.h"

#include "widgets/themed/EnhTools.h"

#include <QTimerEvent>

namespace orv {

void TCustomEnhTimer::Tick()
{
    DoTimer();
    if (one_shot_)
        SetEnabled(false);
}

void TCustomEnhTimer::DoTimer()
{
    if (OnTimer)
        OnTimer(this);
}

TEnhTimer::~TEnhTimer()
{
    SetEnabled(false);
}

void TEnhTimer::SetEnabled(bool on)
{
    if (on == Enabled())
        return;
    if (on) {
        if (!window_) {
            window_ = AllocateUtilWindow(nullptr, [this](QEvent* e) {
                if (e->type() == QEvent::Timer && static_cast<QTimerEvent*>(e)->timerId() == timer_id_) {
                    Tick();
                    return true;
                }
                return false;
            });
        }
        timer_id_ = window_->startTimer(Interval());
    } else {
        if (window_) {
            if (timer_id_)
                window_->killTimer(timer_id_);
            // Deletion is deferred because a one-shot tick or the callback can get here from
            // inside this window's own event.
            DeallocateUtilWindow(window_);
        }
        window_ = nullptr;
        timer_id_ = 0;
    }
    TCustomEnhTimer::SetEnabled(on);
}

} // namespace orv

