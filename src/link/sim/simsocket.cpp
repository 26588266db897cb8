#include "simsocket.h"

#include "link/engine/protocol.h"
#include "link/sim/simport.h"

#include <QHash>

namespace vesk {

SimSocket::SimSocket(std::chrono::milliseconds unplugFor) : m_unplugFor(unplugFor) {}

SimDevice::Answers SimSocket::receive(quint8 byte, SimDevice::Clock::time_point sent)
{
    if (!m_device) {
        if (sent < m_backAt)
            return {};
        m_device = builtInSimDevice();
    }
    // Only a wake-up byte that begins an exchange: within a request a 0 is
    // an address or a value.
    if (byte == protocol::WakeUp && m_device->betweenRequests() && m_device->readBackSinceWrite()) {
        m_device.reset();
        m_backAt = sent + m_unplugFor;
        return {};
    }
    return m_device->receive(byte, sent);
}

std::shared_ptr<SimSocket> sharedSimSocket(const QString &portName)
{
    const std::optional<SimPortOptions> options = simulatorOptions(portName);
    if (!options || options->unplug == std::chrono::milliseconds::zero())
        return nullptr;
    // Links live on the user-interface thread, and so does the bench.
    static QHash<QString, std::shared_ptr<SimSocket>> benches;
    std::shared_ptr<SimSocket> &bench = benches[portName.toLower()];
    if (!bench)
        bench = std::make_shared<SimSocket>(options->unplug);
    return bench;
}

} // namespace vesk
