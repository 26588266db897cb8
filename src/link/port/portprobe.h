#pragma once

#include "link/port/comport.h"
#include "link/port/ecomport.h"

#include <QString>

namespace vesk {

// What trying to open the chosen port found out.
struct PortProbe
{
    QString name;   // the port name
    QString device; // the device it stands for; empty when it stands for none
    bool simulator = false;
    OpenFailure failure = OpenFailure::None; // None: the port opened, or was open already
    // When access was refused: the group that may open the device, if its
    // members may; empty otherwise.
    QString group;
    // A port that opened: whether the driver passes bytes on at once, and
    // the latency timer of a USB adapter (-1: none known).
    bool lowLatency = false;
    int latencyTimerMs = -1;
};

// "COM1 (/dev/ttyS0)", or the name alone when it is the device's path or
// stands for none.
QString portLabel(const PortProbe &probe);

// Tries to open the port of the serial component and closes it again; a port
// that is open already (a transfer may use it) is left alone. The simulator's
// name is always reachable.
PortProbe probePort(ComPort &port, const QString &sysfsRoot = QStringLiteral("/sys"));

// The group owning the device at path when its members may read and write
// it; empty when there is none or it may not.
QString deviceGroup(const QString &path);

} // namespace vesk
