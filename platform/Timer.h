#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace orv {

// A timer with the semantics the game code was written against: an interval, an
// Enabled switch and one assignable handler. Enabling a timer that is already
// enabled does not restart its interval; a timer fires only while it is enabled
// and has a handler.
class TTimer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void()>;

    explicit TTimer(QObject* parent = nullptr, int intervalMs = 1000);

    int Interval() const { return interval_; }
    void SetInterval(int ms);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // The handler and an identity for it, so code can ask which routine is installed.
    void SetOnTimer(Handler h, const void* identity = nullptr);
    void ClearOnTimer();
    bool HasOnTimer() const { return static_cast<bool>(handler_); }
    const void* OnTimerIdentity() const { return identity_; }

    // Runs the handler once as if the interval had elapsed (tests, synchronous ticks).
    void Fire();

signals:
    // A tick of the interval has run its handler (Fire() alone does not tell): what
    // waits for the work a timer does (automatic play, a test) counts these, not time.
    void Ticked();

private:
    void restart();

    QTimer timer_;
    Handler handler_;
    const void* identity_ = nullptr;
    int interval_ = 1000;
    bool enabled_ = true;
};

} // namespace orv
