#pragma once

#include "link/engine/byteline.h"

#include <QTimer>

namespace vesk {

// The watchdog on a QTimer owned by the window (Timer1), whose timeout the
// window forwards to Transfer::watchdogExpired() when due() says so.
class TimerWatchdog final : public Watchdog
{
public:
    explicit TimerWatchdog(QTimer &timer) : m_timer(timer)
    {
        // A coarse timer may fire up to 5 % late; the device's budget is 1000 ms.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(true);
    }

    void restart(std::chrono::microseconds interval) override
    {
        m_deadline = Clock::now() + interval;
        arm();
    }
    void stop() override { m_timer.stop(); }

    // Whether the time has run out, on a timeout of the timer. A QTimer counts
    // whole milliseconds: it is armed for the whole milliseconds left, and the
    // rest, less than one, passes in zero-time rounds of the event loop, which
    // handle any other event meanwhile.
    bool due()
    {
        if (Clock::now() >= m_deadline)
            return true;
        arm();
        return false;
    }

private:
    using Clock = std::chrono::steady_clock;

    void arm()
    {
        m_timer.start(std::chrono::floor<std::chrono::milliseconds>(
            std::max(m_deadline - Clock::now(), Clock::duration(0))));
    }

    QTimer &m_timer;
    Clock::time_point m_deadline{};
};

} // namespace vesk
