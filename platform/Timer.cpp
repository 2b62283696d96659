#include "platform/Timer.h"

#include <QPointer>

namespace orv {

TTimer::TTimer(QObject* parent, int intervalMs)
    : QObject(parent), interval_(intervalMs)
{
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!enabled_ || !handler_)
            return;
        // A handler may end the timer's owner (a closing window), and this with it.
        const QPointer<TTimer> alive(this);
        Fire();
        if (alive)
            emit Ticked();
    });
    restart();
}

void TTimer::SetInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

void TTimer::SetEnabled(bool on)
{
    if (on == enabled_)
        return; // enabling an enabled timer keeps its running interval
    enabled_ = on;
    restart();
}

void TTimer::SetOnTimer(Handler h, const void* identity)
{
    handler_ = std::move(h);
    identity_ = identity;
    restart();
}

void TTimer::ClearOnTimer()
{
    handler_ = nullptr;
    identity_ = nullptr;
    restart();
}

void TTimer::Fire()
{
    // A handler often installs the next one (a new deal sets the check handler), which
    // would destroy the running callable under it: call a copy.
    if (const Handler h = handler_)
        h();
}

void TTimer::restart()
{
    timer_.stop();
    if (enabled_ && handler_ && interval_ > 0)
        timer_.start(interval_);
}

} // namespace orv
