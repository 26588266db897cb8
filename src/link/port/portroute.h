#pragma once

#include "link/engine/byteline.h"
#include "link/port/comport.h"
#include "link/port/comportline.h"
#include "link/sim/simline.h"

#include <QObject>

namespace vesk {

// The transfer's line: the serial component, or the built-in simulated device
// while the port name is the simulator's. The choice follows the name of the
// serial component at every call, so a port change, wherever it comes from,
// moves the line; a change drops whatever the simulated device still had on
// its way, as closing a serial port does.
class PortRoute final : public QObject, public ByteLine
{
    Q_OBJECT

public:
    PortRoute(ComPort &serial, SimLine &simulator, QObject *parent = nullptr);

    bool toSimulator() const;
    bool isOpen() const;
    // Closes both lines.
    void close();

    void reopen() override;
    void send(quint8 byte) override;
    void sendAll(std::span<const quint8> bytes) override;
    std::optional<quint8> take() override;

signals:
    // The received-byte event of the line in use (ComPort::rxChar, SimLine::rxChar).
    void rxChar(int count);

private:
    ByteLine &line();

    ComPort &m_serial;
    ComPortLine m_serialLine;
    SimLine &m_simulator;
};

} // namespace vesk
