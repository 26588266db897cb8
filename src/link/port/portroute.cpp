/*
 * Forwards each line call to the serial or the simulated line. The choice is never stored: line(),
 * isOpen() and both signal filters ask toSimulator() afresh, so calls and signals follow the same
 * port name.
 */
#include "portroute.h"

#include "link/sim/simport.h"

namespace vesk {

PortRoute::PortRoute(ComPort &serial, SimLine &simulator, QObject *parent)
    : QObject(parent), m_serial(serial), m_serialLine(serial), m_simulator(simulator)
{
    connect(&m_serial, &ComPort::rxChar, this, [this](int count) {
        if (!toSimulator())
            emit rxChar(count);
    });
    connect(&m_simulator, &SimLine::rxChar, this, [this](int count) {
        if (toSimulator())
            emit rxChar(count);
    });
    // Closes without asking toSimulator(), which answers for the port's current name and not for
    // the one before the change.
    connect(&m_serial, &ComPort::portChanged, this, [this] { m_simulator.close(); });
}

bool PortRoute::toSimulator() const
{
    return isSimulatorPort(m_serial.port());
}

bool PortRoute::isOpen() const
{
    return toSimulator() ? m_simulator.isOpen() : m_serial.isOpen();
}

void PortRoute::close()
{
    // Both are closed whatever the name says now.
    m_serial.close();
    m_simulator.close();
}

ByteLine &PortRoute::line()
{
    if (toSimulator())
        return m_simulator;
    return m_serialLine;
}

void PortRoute::reopen()
{
    // Only one of the two is ever in use.
    if (toSimulator()) {
        m_serial.close();
        // Set before line().reopen() below, so the simulator reopens with the socket for the
        // current name.
        m_simulator.setSocket(sharedSimSocket(m_serial.port()));
    } else {
        m_simulator.close();
    }
    line().reopen();
}

void PortRoute::send(quint8 byte)
{
    line().send(byte);
}

void PortRoute::sendAll(std::span<const quint8> bytes)
{
    line().sendAll(bytes);
}

std::optional<quint8> PortRoute::take()
{
    return line().take();
}

} // namespace vesk
