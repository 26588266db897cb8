#pragma once

#include "link/sim/simdevice.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace vesk {

// The workshop bench of the simulated device: after each program transfer
// that was read back in full, the device is pulled as soon as the next
// exchange begins, stays away for the unplug time, and a fresh built-in
// device answers after that. The production loop sees it go and come as it
// sees a real one.
class SimSocket
{
public:
    explicit SimSocket(std::chrono::milliseconds unplugFor);

    // As SimDevice::receive; nothing while no device is plugged in.
    SimDevice::Answers receive(quint8 byte, SimDevice::Clock::time_point sent);

private:
    std::chrono::milliseconds m_unplugFor;
    std::optional<SimDevice> m_device;
    SimDevice::Clock::time_point m_backAt{};
};

// The bench behind a simulator port name with an unplug time. Every line of
// the process that opens the name shares it, as the links of one real port
// share its device; the bench lasts as long as the process. Nothing for a
// name without an unplug time: each line then has a device of its own.
std::shared_ptr<SimSocket> sharedSimSocket(const QString &portName);

} // namespace vesk
