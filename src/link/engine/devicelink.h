#pragma once

#include "link/engine/protocol.h"
#include "link/engine/transferlistener.h"
#include "model/configimage.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>
#include <span>

namespace vesk {

class SimDevice;
class Transfer;
struct PortProbe;

// One device on one port: the line (serial port or the built-in simulated
// device, chosen by the port name), the per-request watchdog and the transfer
// engine, wired once here. The window, the command-line tool, the tests and
// the benchmarks all talk to a device through it; several links may run at
// once in one process, each on its own port and with its own simulated
// device. Everything runs on the thread that owns the link.
class DeviceLink final : public QObject
{
    Q_OBJECT

public:
    // The link holds no image of its caller's: a read hands the device's
    // bytes over with readCompleted(), a program transfer takes a copy of the
    // image it sends. The simulated device behind the port name SIM is the
    // built-in one, or the one given.
    explicit DeviceLink(QObject *parent = nullptr);
    explicit DeviceLink(const SimDevice &simulated, QObject *parent = nullptr);
    ~DeviceLink() override;

    QString port() const;
    // As the serial component's setPort: an open port is reopened under a new
    // name at once; when that fails EComPort is thrown, the new name kept and
    // the port closed.
    void setPort(const QString &name);
    // Closes the line; the next transfer opens it again.
    void closePort();
    bool isOpen() const;

    // The two starts. PortFailed, with nothing changed, when the port does
    // not open; SendFailed when a send fails, which ends the attempt. No
    // finished() follows a start that failed.
    // A read's bytes come with readCompleted(). A program transfer sends
    // `image` as programmed: bytes 60 to 62 forced (asProgrammed).
    TransferStart startRead();
    TransferStart startProgram(const ConfigImage &image);
    bool busy() const; // a transfer runs
    // Ends a running transfer where it stands: finished() with Interrupted.
    void interrupt();

    const Transfer &transfer() const;

    // Whether a device is on the line: the wake-up bytes and read requests of
    // the given bytes, one at a time, never a write, and the line taken for a
    // device only on a read's evidence (Transfer::startProbe). probed()
    // follows, true for a device (probeAnswers() holds the answers in
    // order); false when a request went unanswered in the watchdog time or
    // bytes came that no request asked for (probeResult() says which). An
    // open port is not reopened. False, with nothing sent, while a transfer
    // or a probe runs or when the port does not open. A transfer that starts
    // ends a probe without probed().
    bool startProbe(std::span<const quint8> addresses = protocol::ProbeAddresses);
    bool probing() const;
    QByteArray probeAnswers() const;
    // How the last probe ended: Read (a device), NoAnswer or LineNoise.
    TransferResult probeResult() const;

    // Tries to open the port and closes it again, to learn why a transfer
    // found it shut; an open port is left alone.
    PortProbe probe();

signals:
    // What a transfer reports (TransferListener), as signals.
    void gaugeVisible(bool visible);
    void gaugeProgress(int percent);
    void beep(); // a received byte could not be taken
    void logLine(const QString &line);
    void buttonsEnabled(bool enabled);
    // A transfer began; any start, whoever made it.
    void started();
    // Every complete read, before finished().
    void readCompleted(const vesk::ConfigImage::Bytes &bytes);
    // A transfer that began has ended; the last of its signals.
    void finished(const vesk::TransferResult &result);
    void probed(bool answered);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace vesk
