#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace vesk {

// A serial port that the system reports on this machine.
struct FoundPort
{
    QString name;        // the port name to use: the device path, "COMn" on Windows
    QString description; // what the driver says it is, possibly empty
    // The USB adapter's vendor and product, where the port is one.
    std::optional<quint16> vendorId{};
    std::optional<quint16> productId{};
};

// The serial ports present now (Qt's QSerialPortInfo), in the system's order.
QList<FoundPort> foundSerialPorts();

// Whether two port names lead to the same device ("ttyUSB0", "/dev/ttyUSB0").
bool samePort(const QString &a, const QString &b);

} // namespace vesk
