#pragma once

#include "link/engine/byteline.h"
#include "link/port/ecomport.h"

#include <QByteArray>

#include <deque>

namespace vesk {

// The line as the engine sees it: what went out, what waits to be taken.
class FakeLine : public ByteLine
{
public:
    QByteArray sent;
    std::deque<quint8> incoming;
    bool opens = true;
    int failSendAt = -1; // the send with this index (0-based, counting all sends) fails
    bool takeFails = false;

    void reopen() override
    {
        if (!opens)
            throw EComPort(EComPort::Fault::OpenFailed, 2, OpenFailure::NoSuchPort);
        incoming.clear();
    }
    void send(quint8 byte) override
    {
        if (failSendAt == m_sends++)
            throw EComPort(EComPort::Fault::TransmitFailed, 5);
        sent.append(char(byte));
    }
    std::optional<quint8> take() override
    {
        if (takeFails)
            throw EComPort(EComPort::Fault::ReadFailed, 5);
        if (incoming.empty())
            return std::nullopt;
        const quint8 b = incoming.front();
        incoming.pop_front();
        return b;
    }

private:
    int m_sends = 0;
};

} // namespace vesk
