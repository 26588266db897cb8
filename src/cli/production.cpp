#include "production.h"

#include "commands.h"
#include "console.h"
#include "exitcode.h"
#include "interrupt.h"
#include "link/devicelink.h"
#include "link/ecomport.h"
#include "model/imagecompare.h"
#include "portproblem.h"
#include "report.h"
#include "shownname.h"
#include "windowfile.h"

#include <QDateTime>
#include <QEventLoop>

#include <vector>

namespace vesk::cli {

namespace {

// Between two presence checks: often enough that the next device starts
// soon after it is plugged in, seldom enough to leave the line quiet.
constexpr std::chrono::milliseconds ProbeInterval{500};

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

// The first byte where the device differs from the image as programmed.
std::optional<int> firstDifferingByte(const ConfigImage &image, const ConfigImage &device)
{
    const QList<Difference> found = compareImages(asProgrammed(image), device);
    if (found.isEmpty())
        return std::nullopt;
    return found.front().field->offset;
}

} // namespace

ProductionLine::ProductionLine(const QString &port, const QList<ProductionItem> &items,
                               Sequence sequence, ProductionLog &log, int &counter, QObject *parent)
    : QObject(parent), m_port(port), m_items(items), m_sequence(sequence), m_log(log),
      m_counter(counter)
{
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
    if (m_sequence == Sequence::OneEach)
        for (qsizetype i = m_next; i < m_items.size(); ++i)
            sites.append(m_items[i].site);
    return sites;
}

// The operator's prompts are German, as the window is.
void ProductionLine::waitForNext()
{
    m_state = State::WaitingNew;
    if (m_sequence == Sequence::OneEach)
        Console::instance().error(
            QStringLiteral("Gerät für %1 anschließen").arg(shownName(item().site)));
}

void ProductionLine::program()
{
    m_state = State::Programming;
    m_portReported = true;
    dropProbe(); // the port is the job's now
    // Children, so that one handed to deleteLater() never outlives the line.
    m_job = std::make_unique<DeviceJob>(m_port, DeviceJob::Task::Program, item().image, true, this);
    Console &console = Console::instance();
    connect(m_job.get(), &DeviceJob::progress, this,
            [this, &console](const QString &phase, int percent) {
                console.progress(m_port, phase, percent);
            });
    connect(m_job.get(), &DeviceJob::done, this, &ProductionLine::onProgrammed);
    m_job->start();
}

void ProductionLine::onProgrammed()
{
    Console &console = Console::instance();
    console.progressDone(m_port);
    const DeviceJob &job = *m_job;
    ProductionRecord record{now(),
                            m_port,
                            {},
                            job.device() ? job.device()->firmwareText() : QStringLiteral("-"),
                            0,
                            item().file,
                            item().image,
                            job.failedAt()};
    QString detail;
    bool checked = false; // programmed, and the device holds what was sent
    switch (job.outcome()) {
    case DeviceJob::Outcome::Done: {
        const QStringList found = deviceDifferences(job.image(), *job.device());
        checked = found.isEmpty();
        record.differences = int(found.size());
        record.result = checked ? QStringLiteral("ok") : QStringLiteral("differences");
        record.failingByte = firstDifferingByte(job.image(), *job.device());
        detail = found.join(QStringLiteral("; "));
        break;
    }
    case DeviceJob::Outcome::Interrupted:
        record.result = QStringLiteral("interrupted");
        m_interruptedTransfer = true;
        break;
    default:
        record.result = QStringLiteral("failed");
        detail = job.failure();
        break;
    }
    const int number = ++m_counter;
    const QString where = m_sequence == Sequence::OneEach
                              ? shownName(m_port) + QLatin1Char(' ') + shownName(item().site)
                              : shownName(m_port);
    QString line = QStringLiteral("%1 %2 %3 %4 firmware %5")
                       .arg(number, 4)
                       .arg(record.time, where, record.result, record.firmware);
    if (!detail.isEmpty())
        line += QStringLiteral(" (%1)").arg(detail);
    console.out(line);
    const bool logged = m_log.append(record);
    m_job.release()->deleteLater();
    // A plan goes on only from a device programmed and checked; another one
    // takes the place of a device that was not.
    if (m_sequence == Sequence::OneEach && !m_interruptedTransfer) {
        console.error(QStringLiteral("Gerät abziehen"));
        if (checked)
            ++m_next;
    }
    if (!logged || console.outputLost())
        emit recordLost(); // the loop finishes every line, this one included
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
        QString finding = portFinding(m_probe->probe());
        if (!finding.isEmpty())
            Console::instance().error(
                QStringLiteral("%1: %2; waiting for a device").arg(shownName(m_port), finding));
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
        Console::instance().error(
            QStringLiteral("%1: %2; waiting for a device").arg(m_port, lineTalksLine()));
    }
    if (m_state == State::WaitingGone && !answered) {
        if (m_sequence == Sequence::Repeat)
            Console::instance().error(
                QStringLiteral("%1: the device is gone; waiting for the next one")
                    .arg(shownName(m_port)));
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
    if (m_state == State::Programming && m_job) {
        m_job->interrupt(); // onProgrammed records it and stops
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

int productionLoop(const QStringList &ports, const QString &logPath,
                   const QList<ProductionItem> &items, Sequence sequence)
{
    ProductionLog log;
    Console &console = Console::instance();
    const auto reportLog = [&] {
        console.error(
            QStringLiteral("%1: cannot be written: %2").arg(shownFile(logPath), log.problem()));
    };
    if (!log.open(logPath)) {
        reportLog();
        return FileFailed;
    }
    int counter = 0;
    std::vector<std::unique_ptr<ProductionLine>> lines;
    QEventLoop loop;
    int running = int(ports.size());
    bool recordLost = false;
    for (const QString &port : ports) {
        lines.push_back(std::make_unique<ProductionLine>(port, items, sequence, log, counter));
        QObject::connect(lines.back().get(), &ProductionLine::stopped, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
        // A device without its record is not produced: no further device
        // starts, and those in transfer end theirs.
        QObject::connect(lines.back().get(), &ProductionLine::recordLost, &loop, [&] {
            if (!recordLost && !log.problem().isEmpty())
                reportLog();
            recordLost = true;
            for (const auto &line : lines)
                line->finish();
        });
    }
    QObject::connect(&Interrupt::instance(), &Interrupt::interrupted, &loop, [&lines] {
        for (const auto &line : lines)
            line->interrupt();
    });
    for (const auto &line : lines)
        line->start();
    loop.exec();
    int status = Success;
    for (const auto &line : lines) {
        if (line->interruptedTransfer())
            status = TransferFailed;
        // A plan left unfinished is a workshop job not done.
        if (const QStringList left = line->sitesLeft(); !left.isEmpty()) {
            console.error(
                QStringLiteral("%1: not programmed: %2")
                    .arg(shownName(line->port()), shownName(left.join(QStringLiteral(", ")))));
            status = graver(status, TransferFailed);
        }
    }
    return recordLost ? graver(status, FileFailed) : status;
}

} // namespace vesk::cli
