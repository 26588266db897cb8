#pragma once

#include <QList>
#include <QString>

namespace vesk {

// A serial port that the system reports on this machine.
struct FoundPort
{
    QString name;        // the port name to use: the device path, "COMn" on Windows
    QString description; // what the driver says it is, possibly empty
};

// The serial ports present now (Qt's QSerialPortInfo), in the system's order.
QList<FoundPort> foundSerialPorts();

// Whether two port names lead to the same device ("ttyUSB0", "/dev/ttyUSB0").
bool samePort(const QString &a, const QString &b);

} // namespace vesk
