#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace vesk {

// The port name of the built-in simulated device. It names no serial device:
// the serial component never opens it, and the transfer line talks to the
// simulated device instead. It travels through configuration files like any
// port name; any letter case selects the simulator ("SIM", "sim").
inline QString simulatorPortName()
{
    return QStringLiteral("SIM");
}

// "SIM", or "SIM?" with the simulated device's options after it. A name of
// the second form is the simulator's too, well-formed or not, so that it can
// never reach the opening of a serial device.
bool isSimulatorPort(const QString &name);

// What the options of a simulator port name ask for.
struct SimPortOptions
{
    // After each program transfer that was read back in full, the device
    // goes silent for this long, then a fresh one answers: "unplug=2s".
    // Zero: it stays.
    std::chrono::milliseconds unplug{0};
};

// The options of a simulator port name; nothing for a name that is no
// simulator's or whose options are not understood.
std::optional<SimPortOptions> simulatorOptions(const QString &name);

// Why a simulator port name is refused, as one English line; empty for a
// name that is fine or no simulator's.
QString simulatorPortProblem(const QString &name);

} // namespace vesk
