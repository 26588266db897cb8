#pragma once

#include "link/port/portprobe.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace vesk {

class DeviceLink;
class SimDevice;

// What asking a port for its device found. Data, not words.
struct DeviceProbeResult
{
    enum class Kind {
        Answered, // the device gave its firmware version and own address
        Silent,   // the port opened, but no device answered in time
        Talks,    // bytes came that no request asked for: an echo, a line that
                  // talks on its own, noise, answers out of step; no device
        NotAsked, // the port did not open or a transfer holds it: `port` says which
    };

    Kind kind = Kind::NotAsked;
    PortProbe port;        // what opening the port found
    int firmwareMajor = 0; // bytes 126 and 127
    int firmwareMinor = 0;
    int ownAddress = 0; // byte 10, address B

    QString firmwareText() const;
};

// Asks the device on a link's port for its firmware version and its own
// address, with read requests only: the device is never written to, and a
// line is taken for a device only on a read's evidence (DeviceLink's probe).
// The port is first opened and closed on its own, so a port that will not
// open is named as the port check names it; a port that was closed is closed
// again at the end. The simulated device is asked like any other.
class DeviceProbeJob final : public QObject
{
    Q_OBJECT

public:
    // The link must outlive the job.
    explicit DeviceProbeJob(DeviceLink &link, QObject *parent = nullptr);

    // The result at once when the device could not be asked; otherwise
    // finished() follows. A transfer that takes the line from the job ends
    // it without finished().
    std::optional<DeviceProbeResult> start();
    bool running() const;

signals:
    void finished(const vesk::DeviceProbeResult &result);

private:
    void onProbed(bool answered);

    DeviceLink &m_link;
    PortProbe m_port;
    bool m_running = false;
    bool m_closeAfter = false; // the port was closed before the job
};

// Asks the devices on several ports at once, one link each, so that silent
// ports cost one watchdog time together.
class DeviceSearch final : public QObject
{
    Q_OBJECT

public:
    explicit DeviceSearch(QObject *parent = nullptr);
    ~DeviceSearch() override;

    // Asks on every port; finished() follows, also for no ports at all. A
    // search that still runs is dropped first, without finished().
    // simulated, when given, is the device behind the port name SIM.
    void start(const QStringList &ports, const SimDevice *simulated = nullptr);
    bool running() const;

signals:
    // One result for each port, in the order given.
    void finished(const QList<vesk::DeviceProbeResult> &results);

private:
    struct Asking;
    void settle(int index, const DeviceProbeResult &result);

    std::vector<std::unique_ptr<Asking>> m_asking;
    QList<std::optional<DeviceProbeResult>> m_results;
    int m_open = 0;    // ports not answered for yet
    quint64 m_run = 0; // counts the starts and the ends
};

// The ports whose devices answered.
QList<DeviceProbeResult> answeredDevices(const QList<DeviceProbeResult> &results);

} // namespace vesk

Q_DECLARE_METATYPE(vesk::DeviceProbeResult)
