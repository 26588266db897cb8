/*
 * Forwards calls straight to the serial port and catches nothing, so its EComPort exceptions reach
 * the caller.
 */
#pragma once

#include "link/engine/byteline.h"
#include "link/port/comport.h"

namespace vesk {

// The transfer's byte line on the serial component.
class ComPortLine final : public ByteLine
{
public:
    explicit ComPortLine(ComPort &port) : m_port(port) {}

    void reopen() override
    {
        // open() does nothing on an open port, so without this close stale input would survive.
        m_port.close();
        m_port.open();
    }
    void send(quint8 byte) override { m_port.transmitChar(byte); }
    void sendAll(std::span<const quint8> bytes) override { m_port.transmitBytes(bytes); }
    std::optional<quint8> take() override
    {
        QByteArray str;
        // Nothing waiting gives nullopt; a closed port throws instead.
        if (m_port.readStr(str, 1) < 1)
            return std::nullopt;
        return quint8(str.at(0));
    }

private:
    ComPort &m_port;
};

} // namespace vesk
