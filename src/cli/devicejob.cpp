/*
 * Runs one port's transfer through a device session and turns its end into one outcome and one
 * failure line. start() hands the session a job; the signals connected in the constructor bring
 * back progress and the result. A failed start, a finished session and an interrupt all lead to
 * finish(), which settles the outcome once and emits done().
 */
#include "devicejob.h"

#include "files/history.h"
#include "portproblem.h"
#include "shownname.h"
#include "transferlines.h"

namespace vesk::cli {

QString historyLostLine(const QString &port)
{
    return QStringLiteral("%1: history cannot be written to %2")
        .arg(shownName(port), shownFile(History::defaultFolder()));
}

// The read back wins over the task: a Program job in its check phase reports "verify", the word
// Compare uses too.
QString phaseName(DeviceJob::Task task, bool readBack)
{
    if (readBack)
        return QStringLiteral("verify");
    switch (task) {
    case DeviceJob::Task::Read:
        return QStringLiteral("read");
    case DeviceJob::Task::Program:
        return QStringLiteral("program");
    case DeviceJob::Task::Backup:
        return QStringLiteral("backup");
    case DeviceJob::Task::Compare:
        break;
    }
    return QStringLiteral("verify");
}

DeviceJob::DeviceJob(const QString &port, Task task, const ConfigImage &image, bool verify,
                     QObject *parent)
    : QObject(parent), m_port(port), m_task(task), m_image(image), m_verify(verify)
{
    m_session.setUsersHistory();
    connect(&m_link, &DeviceLink::gaugeProgress, this,
            [this](int percent) { emit progress(phaseName(m_task, readBack()), percent); });
    connect(&m_session, &DeviceSession::phaseStarted, this,
            [this] { emit progress(phaseName(m_task, readBack()), 0); });
    // From here image() returns what was really sent, not what the caller passed in.
    connect(&m_session, &DeviceSession::programStarted, this,
            [this](const ConfigImage &sent) { m_image = sent; });
    connect(&m_session, &DeviceSession::finished, this, &DeviceJob::onFinished);
}

// Asks the session's current phase, so fail() depends on it still being Check when a failed read
// back is reported.
bool DeviceJob::readBack() const
{
    return m_session.phase() == SessionPhase::Check;
}

void DeviceJob::start()
{
    m_clock.start();
    // The port is closed still: setting the name only stores it.
    m_link.setPort(m_port);
    SessionJob job;
    switch (m_task) {
    case Task::Read:
        job.kind = SessionJob::Kind::Read;
        break;
    case Task::Program:
        job = {SessionJob::Kind::Program, m_image, false, m_verify};
        break;
    // A backup runs as a compare does; only its phase name differs.
    case Task::Compare:
    case Task::Backup:
        job.kind = SessionJob::Kind::Compare;
        break;
    }
    const TransferStart started = m_session.start(job);
    if (!started) {
        // done() is then emitted before start() returns, so connect to it first.
        fail(*started.failure);
        return;
    }
    emit progress(phaseName(m_task, false), 0);
}

void DeviceJob::onFinished(const SessionResult &result)
{
    if (result.ok())
        finish(Outcome::Done);
    else
        fail(result.transfer);
}

void DeviceJob::fail(const TransferResult &result)
{
    // Checked here as well as in finish(), since building the line may probe the port.
    if (m_outcome != Outcome::Running)
        return;
    using Kind = TransferResult::Kind;
    finish(result.kind == Kind::Interrupted ? Outcome::Interrupted : Outcome::Failed,
           jobFailureLine(m_port, phaseName(m_task, readBack()), readBack(), result,
                          [this] { return m_link.probe(); }));
}

QString jobFailureLine(const QString &port, const QString &phase, bool readBack,
                       const TransferResult &result, const std::function<PortProbe()> &portCheck)
{
    if (result.kind != TransferResult::Kind::PortFailed)
        return transferFailureLine(port, phase, result);
    // Only now the port check, for the reason: every opening of a port costs
    // the system a lock file, and the other ports wait meanwhile.
    const PortProbe probe = portCheck();
    if (readBack) {
        // The device holds the file now, but nothing checked that it does.
        QString finding = portFinding(probe);
        if (finding.isEmpty())
            finding = QStringLiteral("cannot be opened");
        return QStringLiteral("%1: verify could not start: %2; programmed without a check")
            .arg(shownName(port), finding);
    }
    const QString problem = portProblem(probe);
    // An empty problem means the check found no fault with the port, so the transfer's own failure
    // is told.
    return problem.isEmpty() ? transferFailureLine(port, phase, result) : problem;
}

void DeviceJob::interrupt()
{
    if (m_outcome != Outcome::Running)
        return;
    // This may already end the job through onFinished(), hence the second look at the outcome
    // below.
    m_session.interrupt();
    m_link.closePort();
    if (m_outcome == Outcome::Running) // between two transfers: nothing ran to stop
        fail({TransferResult::Kind::Interrupted});
}

void DeviceJob::finish(Outcome outcome, const QString &failure)
{
    // The first outcome stands; later calls neither change it nor emit done() again.
    if (m_outcome != Outcome::Running)
        return;
    m_outcome = outcome;
    m_failure = failure;
    // The clock is invalid when the job is interrupted before start(); the time is then 0.
    m_elapsedMs = m_clock.isValid() ? m_clock.elapsed() : 0;
    emit done();
}

} // namespace vesk::cli
