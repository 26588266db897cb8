#include "production.h"

#include "commands.h"
#include "console.h"
#include "exitcode.h"
#include "interrupt.h"
#include "link/devicelink.h"
#include "link/ecomport.h"
#include "report.h"
#include "windowfile.h"

#include <QDateTime>
#include <QEventLoop>

#include <vector>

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
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return false;
    if (m_file.size() == 0)
        m_file.write("time,port,result,firmware,differences\n");
    m_file.flush();
    return true;
}

void ProductionLog::append(const QString &port, const QString &result, const QString &firmware,
                           int differences)
{
    if (!m_file.isOpen())
        return;
    const QStringList fields{now(), csvField(port), result, firmware, QString::number(differences)};
    m_file.write((fields.join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8());
    m_file.flush();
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

void ProductionLine::start()
{
    program();
}

void ProductionLine::program()
{
    m_state = State::Programming;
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
    m_log.append(m_port, result, firmware, differences);
    m_job.release()->deleteLater();
    if (m_interruptedTransfer) {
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
    if (!sent)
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
    if (!log.open(call.log)) {
        Console::instance().error(QStringLiteral("%1: cannot be written").arg(call.log));
        return FileFailed;
    }
    int counter = 0;
    std::vector<std::unique_ptr<ProductionLine>> lines;
    QEventLoop loop;
    int running = int(call.ports.size());
    for (const QString &port : call.ports) {
        lines.push_back(std::make_unique<ProductionLine>(port, image, log, counter));
        QObject::connect(lines.back().get(), &ProductionLine::stopped, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
    }
    QObject::connect(&Interrupt::instance(), &Interrupt::interrupted, &loop, [&lines] {
        for (const auto &line : lines)
            line->interrupt();
    });
    for (const auto &line : lines)
        line->start();
    loop.exec();
    for (const auto &line : lines)
        if (line->interruptedTransfer())
            return TransferFailed;
    return Success;
}

} // namespace vesk::cli
