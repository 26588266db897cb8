#include "simline.h"

#include <algorithm>

namespace vesk {

namespace {

using Clock = SimDevice::Clock;

} // namespace

SimLine::SimLine(const SimDevice &device, QObject *parent) : QObject(parent), m_device(device)
{
    m_arrival.setSingleShot(true);
    // A coarse timer may be 5 % late; answers should keep the line's pace.
    m_arrival.setTimerType(Qt::PreciseTimer);
    connect(&m_arrival, &QTimer::timeout, this, &SimLine::deliverDue);
}

// An answer that the device is still sending arrives on the reopened line,
// as on a serial one.
void SimLine::reopen()
{
    if (!m_open)
        close();
    m_waiting.clear();
    m_open = true;
}

void SimLine::close()
{
    m_open = false;
    m_arrival.stop();
    m_onTheWay.clear();
    m_waiting.clear();
}

void SimLine::send(quint8 byte)
{
    const SimDevice::Answers answers =
        m_socket ? m_socket->receive(byte, Clock::now()) : m_device.receive(byte, Clock::now());
    if (answers.isEmpty())
        return;
    // One request at a time, each answer behind the last on the wire: they
    // arrive in the order they are given.
    m_onTheWay.insert(m_onTheWay.end(), answers.begin(), answers.end());
    scheduleNext();
}

std::optional<quint8> SimLine::take()
{
    if (m_waiting.isEmpty())
        return std::nullopt;
    const auto byte = quint8(m_waiting.at(0));
    m_waiting.remove(0, 1);
    return byte;
}

void SimLine::scheduleNext()
{
    if (m_onTheWay.empty())
        return;
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(m_onTheWay.front().due - Clock::now());
    m_arrival.start(std::max(wait, std::chrono::milliseconds(0)));
}

void SimLine::deliverDue()
{
    const Clock::time_point now = Clock::now();
    while (!m_onTheWay.empty() && m_onTheWay.front().due <= now) {
        m_waiting.append(char(m_onTheWay.front().byte));
        m_onTheWay.pop_front();
    }
    // As on the serial line: one event per waiting byte, for as long as the
    // handler takes one. The handler's next request schedules the next answer.
    qsizetype waiting = m_waiting.size();
    while (waiting > 0) {
        emit rxChar(int(waiting));
        if (m_waiting.size() >= waiting)
            break;
        waiting = m_waiting.size();
    }
    scheduleNext();
}

} // namespace vesk
