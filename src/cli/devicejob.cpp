#include "devicejob.h"

#include "link/ecomport.h"
#include "portproblem.h"

#include <QTimer>

namespace vesk::cli {

QString phaseName(DeviceJob::Task task, bool readBack)
{
    if (readBack)
        return QStringLiteral("verify");
    switch (task) {
    case DeviceJob::Task::Read:
        return QStringLiteral("read");
    case DeviceJob::Task::Program:
        return QStringLiteral("program");
    case DeviceJob::Task::Compare:
        break;
    }
    return QStringLiteral("verify");
}

DeviceJob::DeviceJob(const QString &port, Task task, const ConfigImage &image, bool verify,
                     QObject *parent)
    : QObject(parent), m_port(port), m_task(task), m_verify(verify), m_image(image), m_link(m_image)
{
    connect(&m_link, &DeviceLink::gaugeProgress, this, [this](int percent) {
        emit progress(phaseName(m_task, m_phase == Phase::ReadBack), percent);
    });
    connect(&m_link, &DeviceLink::info, this, [this](const QString &text, InfoColour colour) {
        if (colour == InfoColour::Red)
            m_lastRed = text;
    });
    connect(&m_link, &DeviceLink::readCompleted, this, [this](const ConfigImage::Bytes &bytes) {
        ConfigImage device;
        device.EDATA = bytes;
        m_device = device;
    });
    connect(&m_link, &DeviceLink::finished, this, &DeviceJob::onFinished);
}

void DeviceJob::start()
{
    m_clock.start();
    // The port is closed still: setting the name only stores it.
    m_link.setPort(m_port);
    m_phase = m_task == Task::Program ? Phase::Program : Phase::Read;
    startPhase();
}

void DeviceJob::startPhase()
{
    if (m_outcome != Outcome::Running)
        return;
    const QString phase = phaseName(m_task, m_phase == Phase::ReadBack);
    bool started = false;
    try {
        switch (m_phase) {
        case Phase::Read:
            started = m_task == Task::Read ? m_link.startRead() : m_link.startCompareRead();
            break;
        case Phase::Program:
            started = m_link.startProgram();
            break;
        case Phase::ReadBack:
            started = m_link.startCompareRead();
            break;
        }
    } catch (const EComPort &error) {
        finish(Outcome::Failed,
               QStringLiteral("%1: %2 failed: %3").arg(m_port, phase, error.message()));
        return;
    }
    if (started) {
        emit progress(phase, 0);
        return;
    }
    // Only now the port check, for the reason: every opening of a port costs
    // the system a lock file, and the other ports wait meanwhile.
    const PortProbe probe = m_link.probe();
    if (m_phase == Phase::ReadBack) {
        // The device holds the file now, but nothing checked that it does.
        QString finding = portFinding(probe);
        if (finding.isEmpty())
            finding = QStringLiteral("cannot be opened");
        finish(Outcome::Failed,
               QStringLiteral("%1: verify could not start: %2; programmed without a check")
                   .arg(m_port, finding));
        return;
    }
    QString problem = portProblem(probe);
    if (problem.isEmpty())
        problem = QStringLiteral("%1: cannot be opened").arg(m_port);
    finish(Outcome::Failed, problem);
}

void DeviceJob::onFinished(bool ok)
{
    if (m_outcome != Outcome::Running)
        return;
    const QString phase = phaseName(m_task, m_phase == Phase::ReadBack);
    if (!ok) {
        // The window's red texts name the byte: "Übertragungsfehler bei Byte n"
        // is the watchdog's, "Leitungsstörung bei Byte n" the line noise's.
        const QString byte = m_lastRed.section(QLatin1Char(' '), 3, 3);
        QString failure = QStringLiteral("%1: %2 failed: %3").arg(m_port, phase, m_lastRed);
        if (m_lastRed.startsWith(QStringLiteral("Übertragungsfehler bei Byte ")))
            failure =
                QStringLiteral("%1: %2 failed at byte %3: no answer within 1000 ms (watchdog)")
                    .arg(m_port, phase, byte);
        else if (m_lastRed.startsWith(QStringLiteral("Leitungsstörung bei Byte ")))
            failure = QStringLiteral("%1: %2 failed at byte %3: noise on the line")
                          .arg(m_port, phase, byte);
        finish(Outcome::Failed, failure);
        return;
    }
    if (m_phase == Phase::Program && m_verify) {
        m_phase = Phase::ReadBack;
        // Not from inside the link's own signal: the next start reopens its line.
        QTimer::singleShot(0, this, &DeviceJob::startPhase);
        return;
    }
    finish(Outcome::Done);
}

void DeviceJob::interrupt()
{
    if (m_outcome != Outcome::Running)
        return;
    m_link.closePort();
    finish(Outcome::Interrupted, QStringLiteral("%1: %2 interrupted")
                                     .arg(m_port, phaseName(m_task, m_phase == Phase::ReadBack)));
}

void DeviceJob::finish(Outcome outcome, const QString &failure)
{
    m_outcome = outcome;
    m_failure = failure;
    m_elapsedMs = m_clock.isValid() ? m_clock.elapsed() : 0;
    emit done();
}

} // namespace vesk::cli
