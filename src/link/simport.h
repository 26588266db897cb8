#pragma once

#include <QString>

namespace vesk {

// The port name of the built-in simulated device. It names no serial device:
// the serial component never opens it, and the transfer line talks to the
// simulated device instead. It travels through configuration files like any
// port name; any letter case selects the simulator ("SIM", "sim").
inline QString simulatorPortName()
{
    return QStringLiteral("SIM");
}

inline bool isSimulatorPort(const QString &name)
{
    return name.compare(simulatorPortName(), Qt::CaseInsensitive) == 0;
}

} // namespace vesk
