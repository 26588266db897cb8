#include "devicesession.h"

#include "files/jobchoices.h"
#include "link/engine/devicelink.h"
#include "model/configdocument.h"

#include <algorithm>
#include <utility>

namespace vesk {

namespace {

// The name of a device whose firmware no read of the job told.
const QString unknownFirmware = QStringLiteral("-");

} // namespace

bool SessionResult::historyLost() const
{
    return std::any_of(records.begin(), records.end(),
                       [](const SessionRecord &record) { return !record.path; });
}

std::optional<QString> SessionResult::deviceFirmware() const
{
    if (!device)
        return std::nullopt;
    return device->firmwareText();
}

std::optional<QString> firmwareMismatch(const ConfigImage &image, const QString &deviceFirmware)
{
    const bool stamped =
        image.at(offset::FirmwareMajor) != 0 || image.at(offset::FirmwareMinor) != 0;
    if (deviceFirmware.isEmpty() || !stamped || image.firmwareText() == deviceFirmware)
        return std::nullopt;
    return deviceFirmware;
}

std::optional<int> stoppedAtByte(const TransferResult &result)
{
    using Kind = TransferResult::Kind;
    if (result.kind == Kind::NoAnswer || result.kind == Kind::LineNoise ||
        result.kind == Kind::Interrupted)
        return result.byte;
    return std::nullopt;
}

DeviceSession::DeviceSession(DeviceLink &link, QObject *parent) : QObject(parent), m_link(link) {}

void DeviceSession::setHistory(const History &history, int limit)
{
    m_history = history;
    m_limit = limit;
}

void DeviceSession::setUsersHistory()
{
    setHistory(History(History::defaultFolder()), JobChoices::load().historyLimit);
}

TransferStart DeviceSession::start(const SessionJob &job)
{
    // A run still going ends here; the new first transfer takes the line
    // over from its transfer as any start does.
    if (m_running)
        finish({TransferResult::Kind::Interrupted});
    m_job = job;
    m_result = {};
    m_programEnd.reset();
    // Connected only while running, so whoever else listens to the link
    // hears of a transfer's end first.
    connect(&m_link, &DeviceLink::started, this, &DeviceSession::onStarted);
    connect(&m_link, &DeviceLink::readCompleted, this, &DeviceSession::onReadCompleted);
    connect(&m_link, &DeviceLink::finished, this, &DeviceSession::onFinished);
    m_running = true;
    const SessionPhase first = job.kind != SessionJob::Kind::Program ? SessionPhase::Read
                               : job.backup                          ? SessionPhase::Backup
                                                                     : SessionPhase::Program;
    const TransferStart started = startPhase(first);
    if (!started) {
        m_running = false;
        m_link.disconnect(this);
    }
    return started;
}

TransferStart DeviceSession::startPhase(SessionPhase phase)
{
    m_phase = phase;
    m_starting = true;
    const TransferStart started =
        phase == SessionPhase::Program ? m_link.startProgram(m_job.image) : m_link.startRead();
    m_starting = false;
    if (started && phase == SessionPhase::Program)
        emit programStarted(asProgrammed(m_job.image));
    return started;
}

// Not from inside the link's own signal: the next transfer reopens its line.
// A run that ends meanwhile takes its next phase along.
void DeviceSession::next(SessionPhase phase)
{
    m_phase = phase; // the job stands between the two transfers, in the next one
    QMetaObject::invokeMethod(
        this,
        [this, phase, run = m_run] {
            if (run != m_run || !m_running)
                return;
            // The device may have gone since its last answer.
            const TransferStart started = startPhase(phase);
            if (!started) {
                finish(*started.failure);
                return;
            }
            emit phaseStarted(phase);
        },
        Qt::QueuedConnection);
}

void DeviceSession::interrupt()
{
    if (!m_running)
        return;
    if (m_link.busy())
        m_link.interrupt(); // its finished() ends the job
    else
        finish({TransferResult::Kind::Interrupted});
}

void DeviceSession::onStarted()
{
    if (!m_starting)
        finish({TransferResult::Kind::Interrupted});
}

void DeviceSession::onReadCompleted(const ConfigImage::Bytes &bytes)
{
    ConfigImage device;
    device.EDATA = bytes;
    m_result.device = device;
}

void DeviceSession::onFinished(const TransferResult &result)
{
    SessionStep step{m_phase, result, false};
    switch (m_phase) {
    case SessionPhase::Backup:
        step.historyLost = result.ok() && !record(HistoryEvent::Read, *m_result.device);
        emit phaseEnded(step);
        if (result.ok() && !step.historyLost) {
            next(SessionPhase::Program);
            return;
        }
        break;
    case SessionPhase::Program:
        m_programEnd = result;
        m_programEndTime = QDateTime::currentDateTimeUtc();
        if (m_job.check && result.ok()) {
            emit phaseEnded(step);
            next(SessionPhase::Check);
            return;
        }
        recordProgram();
        step.historyLost = m_result.historyLost();
        emit phaseEnded(step);
        break;
    case SessionPhase::Check:
        if (result.ok()) {
            record(HistoryEvent::Read, *m_result.device);
            m_result.differences = compareImages(asProgrammed(m_job.image), *m_result.device);
        }
        recordProgram();
        step.historyLost = m_result.historyLost();
        emit phaseEnded(step);
        break;
    case SessionPhase::Read:
        // A read the face takes over is kept as the face holds it: the file
        // "Speichern" writes next.
        if (result.ok())
            step.historyLost = !record(HistoryEvent::Read, m_job.kind == SessionJob::Kind::Read
                                                               ? shownImage(*m_result.device)
                                                               : *m_result.device);
        emit phaseEnded(step);
        break;
    }
    finish(result);
}

bool DeviceSession::record(HistoryEvent event, const ConfigImage &image, int failedByte,
                           const QDateTime &time, const QString &firmware)
{
    if (!m_history)
        return true;
    // The job's earlier events stay too, whatever the clock says of them.
    QStringList earlier = m_kept;
    for (const SessionRecord &record : m_result.records) {
        if (record.path)
            earlier.append(*record.path);
    }
    const std::optional<QString> path =
        m_history->write(event, image, m_link.port(), failedByte, time, m_limit, firmware, earlier);
    m_result.records.append({event, path});
    return path.has_value();
}

// The image as it went out, whether whole or stopped part-way; its event
// names the device's firmware, as the job's reads found it.
void DeviceSession::recordProgram()
{
    const std::optional<TransferResult> end = std::exchange(m_programEnd, std::nullopt);
    if (!end)
        return;
    const QString firmware = m_result.deviceFirmware().value_or(unknownFirmware);
    const ConfigImage sent = asProgrammed(m_job.image);
    if (end->ok())
        record(HistoryEvent::Programmed, sent, -1, m_programEndTime, firmware);
    else
        record(HistoryEvent::ProgramFailed, sent, end->byte, m_programEndTime, firmware);
}

void DeviceSession::finish(const TransferResult &transfer)
{
    if (!m_running)
        return;
    m_running = false;
    ++m_run;
    m_link.disconnect(this);
    recordProgram();
    m_result.phase = m_phase;
    m_result.transfer = transfer;
    emit finished(m_result);
}

} // namespace vesk
