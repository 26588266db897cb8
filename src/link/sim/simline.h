#pragma once

#include "link/engine/byteline.h"
#include "link/sim/simdevice.h"
#include "link/sim/simsocket.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <deque>
#include <memory>

namespace vesk {

// A transfer line to a simulated device in the same process, on the
// user-interface thread. Answers arrive later, each at its due time, as
// received-byte events like those of the serial component; never from
// inside send(). The device keeps its image for as long as the line lives.
class SimLine final : public QObject, public ByteLine
{
    Q_OBJECT

public:
    explicit SimLine(const SimDevice &device, QObject *parent = nullptr);

    // Drops the bytes waiting, as reopening a serial port drops its queues;
    // answers on their way still come. Never fails.
    void reopen() override;
    // Drops the answers on their way too.
    void close();
    // Between a reopen() and the next close().
    bool isOpen() const { return m_open; }
    void send(quint8 byte) override;
    std::optional<quint8> take() override;

    const SimDevice &device() const { return m_device; }
    // Talks to the bench's device instead of its own from now on; null goes
    // back to its own.
    void setSocket(std::shared_ptr<SimSocket> socket) { m_socket = std::move(socket); }

signals:
    // One emission per waiting byte, in order; count is the number waiting.
    // A handler that takes nothing ends the series until more bytes arrive.
    void rxChar(int count);

private:
    void deliverDue();
    void scheduleNext();

    SimDevice m_device;
    std::shared_ptr<SimSocket> m_socket;
    std::deque<SimDevice::Answer> m_onTheWay; // in order of arrival
    QByteArray m_waiting;
    QTimer m_arrival;
    bool m_open = false;
};

} // namespace vesk
