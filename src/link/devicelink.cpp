#include "devicelink.h"

#include "comport.h"
#include "ecomport.h"
#include "portprobe.h"
#include "portroute.h"
#include "protocol.h"
#include "simline.h"
#include "timerwatchdog.h"
#include "transfer.h"

#include <QMetaMethod>
#include <QTimer>

#include <array>
#include <optional>
#include <vector>

namespace vesk {

// The line, the watchdog and the engine, wired to each other once; what the
// engine shows goes out as the link's signals.
struct DeviceLink::Parts final : TransferListener
{
    Parts(DeviceLink &link, const SimDevice &simulated)
        : link(link), simLine(simulated), transfer(image, route, watchdog, *this)
    {
        // The window's component names, so a window finds its serial
        // component and watchdog among its children as before.
        serial.setObjectName(QStringLiteral("RS232"));
        timer.setObjectName(QStringLiteral("Timer1"));
        simLine.setObjectName(QStringLiteral("SimLine"));
        for (QObject *part : std::initializer_list<QObject *>{&serial, &timer, &simLine, &route})
            part->setParent(&link);
        QObject::connect(&route, &PortRoute::rxChar, &link, [this] {
            if (probing)
                probeAnswered();
            else
                transfer.byteReceived();
        });
        probeTimer.setSingleShot(true);
        QObject::connect(&probeTimer, &QTimer::timeout, &link, [this] { probeEnded(false); });
        QObject::connect(&timer, &QTimer::timeout, &link, [this] { transfer.watchdogExpired(); });
    }

    void gaugeVisible(bool visible) override { emit link.gaugeVisible(visible); }
    void gaugeProgress(int percent) override { emit link.gaugeProgress(percent); }
    void beep() override { emit link.beep(); }
    void logLine(const QString &line) override { emit link.logLine(line); }
    bool showsLog() const override
    {
        return link.isSignalConnected(QMetaMethod::fromSignal(&DeviceLink::logLine));
    }
    void buttonsEnabled(bool enabled) override { emit link.buttonsEnabled(enabled); }
    void transferStarted() override { emit link.started(); }
    void imageReplaced() override {}
    void readCompleted(const ConfigImage::Bytes &bytes) override { emit link.readCompleted(bytes); }
    void transferEnded(const TransferResult &result) override { emit link.finished(result); }

    // The next request goes out only once the answer to the last one came.
    void probeAnswered()
    {
        try {
            const std::optional<quint8> answer = route.take();
            if (!answer)
                return;
            probeBytes.append(char(*answer));
            if (probeBytes.size() == qsizetype(probeAddresses.size())) {
                probeEnded(true);
                return;
            }
            sendProbeRequest();
        } catch (const EComPort &) {
            // Unanswered: the probe timer ends it.
        }
    }
    void sendProbeRequest()
    {
        const std::array<quint8, 2> request{protocol::ReadCommand,
                                            probeAddresses[probeBytes.size()]};
        route.sendAll(request);
        probeTimer.start(protocol::WatchdogTime);
    }
    // A transfer that starts takes the line over from a probe.
    void endProbe()
    {
        probing = false;
        probeTimer.stop();
    }
    void probeEnded(bool answered)
    {
        endProbe();
        emit link.probed(answered);
    }

    DeviceLink &link;
    // The engine's own image: what a program transfer sends, copied at its
    // start; a read leaves it alone.
    ConfigImage image;
    ComPort serial;
    QTimer timer; // the watchdog of a transfer's request
    SimLine simLine;
    PortRoute route{serial, simLine}; // the serial line or the simulated device
    TimerWatchdog watchdog{timer};
    Transfer transfer;
    QTimer probeTimer; // how long a probe waits for each answer
    bool probing = false;
    std::vector<quint8> probeAddresses; // the bytes a probe asks for
    QByteArray probeBytes;              // their answers so far
};

DeviceLink::DeviceLink(QObject *parent) : DeviceLink(builtInSimDevice(), parent) {}

DeviceLink::DeviceLink(const SimDevice &simulated, QObject *parent)
    : QObject(parent), m_parts(std::make_unique<Parts>(*this, simulated))
{}

DeviceLink::~DeviceLink() = default;

QString DeviceLink::port() const
{
    return m_parts->serial.port();
}

void DeviceLink::setPort(const QString &name)
{
    m_parts->serial.setPort(name);
}

void DeviceLink::closePort()
{
    m_parts->route.close();
}

bool DeviceLink::isOpen() const
{
    return m_parts->route.isOpen();
}

TransferStart DeviceLink::startRead()
{
    m_parts->endProbe();
    return m_parts->transfer.startRead(Transfer::ReadInto::ListenerOnly);
}

TransferStart DeviceLink::startProgram(const ConfigImage &image)
{
    m_parts->endProbe();
    // A program transfer still running sends from its own copy in the engine.
    m_parts->image = image;
    return m_parts->transfer.startProgram();
}

bool DeviceLink::busy() const
{
    return m_parts->transfer.readmode() == 1 || m_parts->transfer.progmode() == 1;
}

void DeviceLink::interrupt()
{
    m_parts->transfer.interrupt();
}

const Transfer &DeviceLink::transfer() const
{
    return m_parts->transfer;
}

bool DeviceLink::startProbe(std::span<const quint8> addresses)
{
    Parts &p = *m_parts;
    if (busy() || p.probing || addresses.empty())
        return false;
    try {
        if (!p.route.isOpen())
            p.route.reopen();
        // A late answer to an earlier probe must not count for this one.
        while (p.route.take()) {
        }
        std::array<quint8, protocol::WakeUpCount> wakeUp;
        wakeUp.fill(protocol::WakeUp);
        p.route.sendAll(wakeUp);
        p.probeAddresses.assign(addresses.begin(), addresses.end());
        p.probeBytes.clear();
        p.sendProbeRequest();
    } catch (const EComPort &) {
        p.probeTimer.stop();
        return false;
    }
    p.probing = true;
    return true;
}

bool DeviceLink::probing() const
{
    return m_parts->probing;
}

QByteArray DeviceLink::probeAnswers() const
{
    return m_parts->probeBytes;
}

PortProbe DeviceLink::probe()
{
    return probePort(m_parts->serial);
}

} // namespace vesk
