/*
 * Copies what Qt reports about the ports into plain records, and compares port names by the path
 * portDevicePath() derives from their text, so links are not resolved.
 */
#include "portlist.h"

#include "link/port/portname.h"

#include <QSerialPortInfo>

namespace vesk {

QList<FoundPort> foundSerialPorts()
{
    QList<FoundPort> ports;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
        // Names there are "COMn"; the location is the "\\.\COMn" form of it.
        FoundPort port{info.portName(), info.description()};
#else
        FoundPort port{info.systemLocation(), info.description()};
#endif
        // Without this check a port with no USB identifiers would carry 0 instead of an unset
        // value.
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        ports.append(port);
    }
    return ports;
}

bool samePort(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const QString device = portDevicePath(a);
#ifdef Q_OS_WIN
    return !device.isEmpty() && device.compare(portDevicePath(b), Qt::CaseInsensitive) == 0;
#else
    // "COM1" and "ttyS0" both become /dev/ttyS0 and match. Two rejected names both give an empty
    // path, which must not count as a match.
    return !device.isEmpty() && device == portDevicePath(b);
#endif
}

} // namespace vesk
