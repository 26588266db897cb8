#pragma once

#include "model/configimage.h"
#include "pty.h"
#include "simrunner.h"

#include <memory>

#include <poll.h>
#include <unistd.h>

namespace vesk {

// A VESK-01 on the far side of a pseudo-terminal. It can go silent, as an
// unplugged device does, and another device can take its place.
class PtyDevice
{
public:
    explicit PtyDevice(const ConfigImage &image, const SimFaults &faults = {})
    {
        if (m_pty.isValid())
            plugIn(image, faults);
    }

    bool isValid() const { return m_pty.isValid(); }
    QString port() const { return m_pty.slavePath(); }
    ConfigImage image() const { return m_runner->image(); }
    int answered() const { return m_runner ? m_runner->answered() : 0; }
    bool waitUntilAnswered(int count, std::chrono::milliseconds bound) const
    {
        return m_runner && m_runner->waitUntilAnswered(count, bound);
    }
    // What the device plugged in now took off the line.
    QByteArray received() const { return m_runner ? m_runner->received() : QByteArray(); }
    int earlyBytes() const { return m_runner ? m_runner->earlyBytes() : 0; }

    void unplug() { m_runner.reset(); }
    // The adapter itself is pulled: the port's device node goes away.
    void vanish()
    {
        unplug();
        m_pty.closeMaster();
    }
    // What the tool sent while no device listened is lost, as on a real line.
    void plugIn(const ConfigImage &image, const SimFaults &faults = {})
    {
        m_runner.reset();
        drain();
        m_runner = std::make_unique<SimDeviceRunner>(m_pty.masterFd(), SimDevice(image, faults));
    }

    // Whether the tool sent anything since the last drain.
    bool drain()
    {
        bool any = false;
        pollfd waiting{m_pty.masterFd(), POLLIN, 0};
        char bytes[256];
        while (::poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN) &&
               ::read(m_pty.masterFd(), bytes, sizeof bytes) > 0)
            any = true;
        return any;
    }

private:
    PtyPair m_pty;
    std::unique_ptr<SimDeviceRunner> m_runner;
};

} // namespace vesk
