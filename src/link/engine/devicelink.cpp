#include "devicelink.h"

#include "link/engine/protocol.h"
#include "link/engine/timerwatchdog.h"
#include "link/engine/transfer.h"
#include "link/port/comport.h"
#include "link/port/ecomport.h"
#include "link/port/portprobe.h"
#include "link/port/portroute.h"
#include "link/sim/simline.h"

#include <QMetaMethod>
#include <QTimer>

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
        QObject::connect(&route, &PortRoute::rxChar, &link, [this] { transfer.byteReceived(); });
        QObject::connect(&timer, &QTimer::timeout, &link, [this] {
            if (watchdog.due())
                transfer.watchdogExpired();
        });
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
    void probeEnded(const TransferResult &result) override
    {
        probeResult = result;
        emit link.probed(result.kind == TransferResult::Kind::Read);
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
    TransferResult probeResult{TransferResult::Kind::NoAnswer};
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
    return m_parts->transfer.startRead(Transfer::ReadInto::ListenerOnly);
}

TransferStart DeviceLink::startProgram(const ConfigImage &image)
{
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
    if (busy() || p.transfer.probing())
        return false;
    try {
        if (!p.route.isOpen())
            p.route.reopen();
    } catch (const EComPort &) {
        return false;
    }
    return p.transfer.startProbe(addresses);
}

bool DeviceLink::probing() const
{
    return m_parts->transfer.probing();
}

QByteArray DeviceLink::probeAnswers() const
{
    return m_parts->transfer.probeAnswers();
}

TransferResult DeviceLink::probeResult() const
{
    return m_parts->probeResult;
}

PortProbe DeviceLink::probe()
{
    return probePort(m_parts->serial);
}

} // namespace vesk
