/*
 * Finds out which ports have a device by sending read requests and turning the outcome into a
 * DeviceProbeResult. A job first opens and closes the port on its own, then starts the link's
 * probe, whose probed() signal leads to finished(). A search gives each port its own link and job,
 * collects the results by index and reports once no port is left open.
 */
#include "deviceprobe.h"

#include "link/engine/devicelink.h"
#include "link/engine/protocol.h"
#include "link/port/ecomport.h"

#include <QTimer>

namespace vesk {

QString DeviceProbeResult::firmwareText() const
{
    // No padding: 2 and 5 give "2.5".
    return QStringLiteral("%1.%2").arg(firmwareMajor).arg(firmwareMinor);
}

DeviceProbeJob::DeviceProbeJob(DeviceLink &link, QObject *parent) : QObject(parent), m_link(link)
{
    connect(&m_link, &DeviceLink::probed, this, &DeviceProbeJob::onProbed);
    // Once a transfer has taken the line, a later probed() no longer belongs to this job.
    connect(&m_link, &DeviceLink::started, this, [this] { m_running = false; });
}

std::optional<DeviceProbeResult> DeviceProbeJob::start()
{
    m_running = false;
    m_port = m_link.probe();
    if (m_port.failure != OpenFailure::None)
        return DeviceProbeResult{DeviceProbeResult::Kind::NotAsked, m_port};
    // Taken before startProbe(), which opens a closed port and would make it look open from the
    // start.
    m_closeAfter = !m_link.isOpen();
    bool asking = false;
    try {
        asking = m_link.startProbe(protocol::ProbeAddresses);
    } catch (const EComPort &) {
    }
    if (!asking) {
        // A transfer holds the port, or it shut between the two openings.
        m_port = m_link.probe();
        return DeviceProbeResult{DeviceProbeResult::Kind::NotAsked, m_port};
    }
    m_running = true;
    return std::nullopt;
}

bool DeviceProbeJob::running() const
{
    return m_running;
}

void DeviceProbeJob::onProbed(bool answered)
{
    if (!m_running)
        return;
    m_running = false;
    if (m_closeAfter)
        m_link.closePort();
    DeviceProbeResult result{DeviceProbeResult::Kind::Silent, m_port};
    if (m_link.probeResult().kind == TransferResult::Kind::LineNoise)
        result.kind = DeviceProbeResult::Kind::Talks;
    if (answered) {
        // In the order of protocol::ProbeAddresses.
        const QByteArray bytes = m_link.probeAnswers();
        result.kind = DeviceProbeResult::Kind::Answered;
        // char may be signed: without quint8 a byte of 200 would come out as -56.
        result.firmwareMajor = quint8(bytes.at(0));
        result.firmwareMinor = quint8(bytes.at(1));
        result.ownAddress = quint8(bytes.at(2));
    }
    emit finished(result);
}

// One port of a search: its own link and job.
struct DeviceSearch::Asking
{
    std::unique_ptr<DeviceLink> link;
    // Declared after the link and so destroyed before it, since the job holds a reference to the
    // link.
    std::unique_ptr<DeviceProbeJob> job;
};

DeviceSearch::DeviceSearch(QObject *parent) : QObject(parent) {}

DeviceSearch::~DeviceSearch() = default;

void DeviceSearch::start(const QStringList &ports, const SimDevice *simulated)
{
    ++m_run; // a search still running ends here, without finished()
    m_asking.clear();
    m_results = QList<std::optional<DeviceProbeResult>>(ports.size());
    m_open = int(ports.size());
    for (int i = 0; i < ports.size(); ++i) {
        auto asking = std::make_unique<Asking>();
        asking->link =
            simulated ? std::make_unique<DeviceLink>(*simulated) : std::make_unique<DeviceLink>();
        asking->job = std::make_unique<DeviceProbeJob>(*asking->link);
        connect(asking->job.get(), &DeviceProbeJob::finished, this,
                [this, i](const DeviceProbeResult &result) { settle(i, result); });
        m_asking.push_back(std::move(asking));
    }
    // start() can settle a port at once, so m_open already holds the full count: with three ports,
    // a first one that does not open leaves 2 and the search goes on.
    for (int i = 0; i < ports.size(); ++i) {
        Asking &asking = *m_asking[i];
        try {
            asking.link->setPort(ports.at(i));
        } catch (const EComPort &) {
        }
        if (const std::optional<DeviceProbeResult> result = asking.job->start())
            settle(i, *result);
    }
    // Index -1 stores nothing; with m_open at 0 the call only schedules the end.
    if (ports.isEmpty())
        settle(-1, {});
}

bool DeviceSearch::running() const
{
    return !m_asking.empty();
}

// The end goes out from the event loop: the links are gone by then (their
// ports closed), and whoever hears of it may start anew.
void DeviceSearch::settle(int index, const DeviceProbeResult &result)
{
    if (index >= 0) {
        m_results[index] = result;
        --m_open;
    }
    if (m_open > 0)
        return;
    // A first search has m_run 1 and its end takes 2; a start() before the timer fires makes it 3,
    // and the old end does nothing.
    QTimer::singleShot(0, this, [this, run = ++m_run] {
        if (run != m_run)
            return;
        m_asking.clear();
        QList<DeviceProbeResult> results;
        // Each slot is filled by now: m_open reaches 0 only after one settle() per port.
        for (const auto &each : std::as_const(m_results))
            results.append(*each);
        emit finished(results);
    });
}

QList<DeviceProbeResult> answeredDevices(const QList<DeviceProbeResult> &results)
{
    QList<DeviceProbeResult> answered;
    for (const DeviceProbeResult &result : results)
        if (result.kind == DeviceProbeResult::Kind::Answered)
            answered.append(result);
    return answered;
}

} // namespace vesk
