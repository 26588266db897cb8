#include "productionline.h"

#include "link/engine/devicelink.h"
#include "link/port/ecomport.h"

#include <QDateTime>

namespace vesk {

namespace {

// Between two presence checks: often enough that the next device starts
// soon after it is plugged in, seldom enough to leave the line quiet.
constexpr std::chrono::milliseconds ProbeInterval{500};

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

} // namespace

// One device's job, on a link and session of its own: nothing of the
// device before it carries over (on the simulated port, not its simulator).
struct ProductionLine::Transfer : QObject
{
    explicit Transfer(const ConfigImage &image, QObject *parent)
        : QObject(parent), programmed(image)
    {}

    DeviceLink link;
    DeviceSession session{link};
    ConfigImage programmed; // as the device gets it, once the transfer began
    bool ended = false;
};

ProductionLine::ProductionLine(const QString &port, const QList<ProductionItem> &items,
                               ProductionSequence sequence, ProductionLog &log, int &counter,
                               QObject *parent)
    : QObject(parent), m_port(port), m_items(items), m_sequence(sequence), m_log(log),
      m_counter(counter)
{
    qRegisterMetaType<ProductionResult>();
    m_interval.setSingleShot(true);
    m_interval.setInterval(ProbeInterval);
    connect(&m_interval, &QTimer::timeout, this, &ProductionLine::probe);
}

ProductionLine::~ProductionLine() = default;

// Quietly: a line started before its first device is plugged in waits as
// it does between two devices, and records no failed device.
void ProductionLine::start()
{
    waitForNext();
    probe();
}

QStringList ProductionLine::sitesLeft() const
{
    QStringList sites;
    if (m_sequence == ProductionSequence::OneEach)
        for (qsizetype i = m_next; i < m_items.size(); ++i)
            sites.append(m_items[i].site);
    return sites;
}

void ProductionLine::waitForNext()
{
    m_state = State::WaitingNew;
    emit waiting(m_next);
}

void ProductionLine::program()
{
    m_state = State::Programming;
    m_portReported = true;
    dropProbe(); // the port is the job's now
    // A child, so that one handed to deleteLater() never outlives the line.
    m_transfer = std::make_unique<Transfer>(item().image, this);
    Transfer &transfer = *m_transfer;
    if (m_history)
        transfer.session.setHistory(*m_history, m_historyLimit);
    else
        transfer.session.setUsersHistory();
    connect(&transfer.link, &DeviceLink::gaugeProgress, this,
            [this, &transfer](int percent) { emit progress(transfer.session.phase(), percent); });
    connect(&transfer.session, &DeviceSession::phaseStarted, this,
            [this](SessionPhase phase) { emit progress(phase, 0); });
    connect(&transfer.session, &DeviceSession::programStarted, this,
            [&transfer](const ConfigImage &sent) { transfer.programmed = sent; });
    connect(&transfer.session, &DeviceSession::finished, this,
            [this](const SessionResult &result) { onTransferEnded(result.transfer, true); });
    // The port is closed still: setting the name only stores it.
    transfer.link.setPort(m_port);
    const TransferStart started =
        transfer.session.start({SessionJob::Kind::Program, item().image, m_backup, true});
    if (!started) {
        onTransferEnded(*started.failure, true);
        return;
    }
    emit progress(transfer.session.phase(), 0);
}

// atByte: the result's byte is where a transfer stood.
void ProductionLine::onTransferEnded(const TransferResult &transfer, bool atByte)
{
    Transfer &job = *m_transfer;
    if (job.ended)
        return;
    job.ended = true;
    const std::optional<ConfigImage> &device = job.session.device();
    ProductionResult result{++m_counter,
                            m_next,
                            {now(), m_port, ProductionOutcome::Failed,
                             device ? std::optional(device->firmwareText()) : std::nullopt, 0,
                             item().file, item().image, std::nullopt},
                            job.programmed,
                            device,
                            job.session.phase(),
                            transfer,
                            std::nullopt};
    result.historyLost = job.session.result().historyLost();
    ProductionRecord &record = result.record;
    using Kind = TransferResult::Kind;
    // Only a check that ran tells how the device ended: a backup the history
    // did not take ends the job before anything was programmed.
    if (transfer.ok() && device && job.session.phase() == SessionPhase::Check) {
        const QList<Difference> &found = job.session.result().differences;
        record.differences = int(found.size());
        record.outcome = found.isEmpty() ? ProductionOutcome::Ok : ProductionOutcome::Differences;
        if (!found.isEmpty())
            record.failingByte = found.front().field->offset;
    } else {
        if (atByte)
            record.failingByte = stoppedAtByte(transfer);
        if (transfer.kind == Kind::Interrupted) {
            record.outcome = ProductionOutcome::Interrupted;
            m_interruptedTransfer = true;
        } else if (transfer.kind == Kind::PortFailed) {
            // Only now the port check, for the reason: every opening of a
            // port costs the system a lock file.
            result.portProbe = job.link.probe();
        }
    }
    emit deviceDone(result);
    const bool logged = m_log.append(record);
    m_transfer.release()->deleteLater();
    // A plan goes on only from a device programmed and checked; another one
    // takes the place of a device that was not.
    if (m_sequence == ProductionSequence::OneEach && !m_interruptedTransfer) {
        emit unplugWanted();
        if (record.outcome == ProductionOutcome::Ok)
            ++m_next;
    }
    emit recorded(logged);
    if (m_interruptedTransfer || m_finishing || m_next == m_items.size()) {
        stop();
        return;
    }
    m_state = State::WaitingGone;
    m_interval.start();
}

void ProductionLine::probe()
{
    if (m_state != State::WaitingGone && m_state != State::WaitingNew)
        return;
    if (!m_probe) {
        m_probe = std::make_unique<DeviceLink>(this);
        connect(m_probe.get(), &DeviceLink::probed, this, &ProductionLine::onProbed);
        try {
            m_probe->setPort(m_port);
        } catch (const EComPort &) {
        }
    }
    // A port that does not open (the adapter itself was pulled) has no device.
    bool sent = false;
    try {
        sent = m_probe->startProbe();
    } catch (const EComPort &) {
    }
    if (sent)
        return;
    // Before the first device, a port that is not there may be a typing
    // error: said once, and the line waits for it.
    if (!m_portReported) {
        m_portReported = true;
        emit portMissing(m_probe->probe());
    }
    onProbed(false);
}

void ProductionLine::onProbed(bool answered)
{
    // A line that talks is never taken for a device; said once, and the line
    // waits for one.
    if (!answered && !m_talkReported && m_probe &&
        m_probe->probeResult().kind == TransferResult::Kind::LineNoise) {
        m_talkReported = true;
        emit lineTalks();
    }
    if (m_state == State::WaitingGone && !answered) {
        emit deviceGone();
        waitForNext();
    } else if (m_state == State::WaitingNew && answered) {
        program();
        return;
    }
    if (m_state == State::WaitingGone || m_state == State::WaitingNew)
        m_interval.start();
}

void ProductionLine::finish()
{
    if (m_state == State::Programming)
        m_finishing = true;
    else
        interrupt();
}

void ProductionLine::interrupt()
{
    if (m_state == State::Stopped)
        return;
    m_interval.stop();
    if (m_state == State::Programming && m_transfer) {
        // The session's end records it and stops the line; the transfer
        // outlives that (deleteLater) until this returns.
        Transfer *transfer = m_transfer.get();
        transfer->session.interrupt();
        transfer->link.closePort();
        // Between two transfers nothing ran to stop: it ends here.
        if (!transfer->ended)
            onTransferEnded({TransferResult::Kind::Interrupted}, false);
        return;
    }
    stop();
}

void ProductionLine::stop()
{
    m_interval.stop();
    m_state = State::Stopped;
    dropProbe();
    emit stopped();
}

// The probe's link may be the sender of the signal being handled.
void ProductionLine::dropProbe()
{
    if (!m_probe)
        return;
    m_probe->closePort();
    m_probe.release()->deleteLater();
}

} // namespace vesk
