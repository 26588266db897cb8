#pragma once

#include "byteline.h"

#include <QTimer>

namespace vesk {

// The watchdog on a QTimer owned by the window (Timer1), whose timeout the
// window forwards to Transfer::watchdogExpired().
class TimerWatchdog final : public Watchdog
{
public:
    explicit TimerWatchdog(QTimer &timer) : m_timer(timer)
    {
        // A coarse timer may fire up to 5 % late; the device's budget is 1000 ms.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(true);
    }

    void restart(std::chrono::milliseconds interval) override { m_timer.start(interval); }
    void stop() override { m_timer.stop(); }

private:
    QTimer &m_timer;
};

} // namespace vesk
