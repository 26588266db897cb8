#include "production.h"

#include "commands.h"
#include "console.h"
#include "exitcode.h"
#include "interrupt.h"
#include "link/devicelink.h"
#include "link/ecomport.h"
#include "portproblem.h"
#include "report.h"
#include "windowfile.h"

#include <QDateTime>
#include <QEventLoop>

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vesk::cli {

namespace {

// Between two presence checks: often enough that the next device starts
// soon after it is plugged in, seldom enough to leave the line quiet.
constexpr std::chrono::milliseconds ProbeInterval{500};

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

} // namespace

bool ProductionLog::open(const QString &path)
{
    if (path.isEmpty())
        return true;
#ifdef Q_OS_UNIX
    // Without waiting: opening a pipe for writing waits for a reader, before
    // the first device; non-blocking, it fails at once instead when nobody
    // reads. Once open, the writes may wait again, for a reader that is slow.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        m_problem = errno == ENXIO ? QStringLiteral("it is a pipe that no program reads")
                                   : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Appending is the descriptor's own (O_APPEND): QFile's Append would
    // seek to the end, which fails on a pipe.
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        m_problem = m_file.errorString();
        return false;
    }
#else
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        m_problem = m_file.errorString();
        return false;
    }
#endif
    return m_file.size() != 0 || write("time,port,result,firmware,differences\n");
}

bool ProductionLog::append(const QString &port, const QString &result, const QString &firmware,
                           int differences)
{
    if (!m_file.isOpen())
        return true;
    const QStringList fields{now(), csvField(port), result, firmware, QString::number(differences)};
    return write((fields.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
}

// Unbuffered, so a short write shows here (Qt's buffered flush can drop its
// error) and nothing waits in memory for a flush. The rest of a short write
// is tried again: that attempt says why.
bool ProductionLog::write(const QByteArray &line)
{
    for (qsizetype done = 0; done < line.size();) {
        const qint64 written = m_file.write(line.constData() + done, line.size() - done);
        if (written <= 0) {
            m_problem = m_file.errorString();
            return false;
        }
        done += written;
    }
    return true;
}

ProductionLine::ProductionLine(const QString &port, const ConfigImage &image, ProductionLog &log,
                               int &counter, QObject *parent)
    : QObject(parent), m_port(port), m_image(image), m_log(log), m_counter(counter)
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
    m_state = State::WaitingNew;
    probe();
}

void ProductionLine::program()
{
    m_state = State::Programming;
    m_portReported = true;
    dropProbe(); // the port is the job's now
    // Children, so that one handed to deleteLater() never outlives the line.
    m_job = std::make_unique<DeviceJob>(m_port, DeviceJob::Task::Program, m_image, true, this);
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
    QString result;
    int differences = 0;
    const QString firmware = job.device() ? job.device()->firmwareText() : QStringLiteral("-");
    QString detail;
    switch (job.outcome()) {
    case DeviceJob::Outcome::Done: {
        const QStringList found = deviceDifferences(job.image(), *job.device());
        differences = int(found.size());
        result = found.isEmpty() ? QStringLiteral("ok") : QStringLiteral("differences");
        detail = found.join(QStringLiteral("; "));
        break;
    }
    case DeviceJob::Outcome::Interrupted:
        result = QStringLiteral("interrupted");
        m_interruptedTransfer = true;
        break;
    default:
        result = QStringLiteral("failed");
        detail = job.failure();
        break;
    }
    const int number = ++m_counter;
    QString line = QStringLiteral("%1 %2 %3 %4 firmware %5")
                       .arg(number, 4)
                       .arg(now(), m_port, result, firmware);
    if (!detail.isEmpty())
        line += QStringLiteral(" (%1)").arg(detail);
    console.out(line);
    const bool logged = m_log.append(m_port, result, firmware, differences);
    m_job.release()->deleteLater();
    if (!logged || console.outputLost())
        emit recordLost(); // the loop finishes every line, this one included
    if (m_interruptedTransfer || m_finishing) {
        m_state = State::Stopped;
        emit stopped();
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
        m_probe = std::make_unique<DeviceLink>(m_probeImage, this);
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
                QStringLiteral("%1: %2; waiting for a device").arg(m_port, finding));
    }
    onProbed(false);
}

void ProductionLine::onProbed(bool answered)
{
    if (m_state == State::WaitingGone && !answered) {
        m_state = State::WaitingNew;
        Console::instance().error(
            QStringLiteral("%1: the device is gone; waiting for the next one").arg(m_port));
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

int productionLoop(const Invocation &call, const ConfigImage &image)
{
    ProductionLog log;
    Console &console = Console::instance();
    const auto reportLog = [&] {
        console.error(QStringLiteral("%1: cannot be written: %2").arg(call.log, log.problem()));
    };
    if (!log.open(call.log)) {
        reportLog();
        return FileFailed;
    }
    int counter = 0;
    std::vector<std::unique_ptr<ProductionLine>> lines;
    QEventLoop loop;
    int running = int(call.ports.size());
    bool recordLost = false;
    for (const QString &port : call.ports) {
        lines.push_back(std::make_unique<ProductionLine>(port, image, log, counter));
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
    for (const auto &line : lines)
        if (line->interruptedTransfer())
            status = TransferFailed;
    return recordLost ? graver(status, FileFailed) : status;
}

} // namespace vesk::cli
