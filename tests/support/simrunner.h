#pragma once

#include "link/sim/simdevice.h"

#include <QByteArray>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vesk {

// Runs a SimDevice on a file descriptor (the master side of a PtyPair, for
// instance) on a thread of its own, sending each answer when it is due.
// The descriptor stays the caller's; it must outlive the runner or stop().
class SimDeviceRunner
{
public:
    // A real device is a machine of its own, never held back by the load on
    // this one. Where the system grants it (root), the device thread gets a
    // real-time priority to come close to that; benchmarks that compare with
    // the normal scheduler's round trips keep the normal one.
    enum class Scheduling { RealTimeWhereGranted, Normal };

    SimDeviceRunner(int fd, const SimDevice &device,
                    Scheduling scheduling = Scheduling::RealTimeWhereGranted);
    ~SimDeviceRunner();
    SimDeviceRunner(const SimDeviceRunner &) = delete;
    SimDeviceRunner &operator=(const SimDeviceRunner &) = delete;

    bool isRunning() const { return m_thread.joinable(); }
    // Ends the thread; the device answers nothing more.
    void stop();

    // The device's image and answer count, safe while it runs.
    ConfigImage image() const;
    int answered() const;
    // Waits until the device has answered `count` requests; false when the
    // bound passed first.
    bool waitUntilAnswered(int count, std::chrono::milliseconds bound) const;
    // Every byte the device took off the line, in order, safe while it runs.
    QByteArray received() const;
    // Bytes that came while an answer was still to be sent: a tool that did
    // not wait for its answer (with faults that send one answer per request).
    int earlyBytes() const;

private:
    void run();

    const int m_fd;
    const Scheduling m_scheduling;
    int m_wake[2] = {-1, -1};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_answeredMore;
    SimDevice m_device;
    QByteArray m_received;
    int m_early = 0;
    std::thread m_thread;
};

} // namespace vesk
