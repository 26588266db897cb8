/*
 * Runs the commands and returns their exit status; reading, programming and verifying are done
 * here, the rest mostly by functions declared in the header. The device commands share one path:
 * makeJobs creates a DeviceJob for each port, run() works through them, and afterwards the command
 * takes outcome, device and image from each job. The Jobs vector owns the jobs and must live until
 * that is done. With several ports, a failure on one is reported and merged into the status
 * through graver, while the results of the others are still handled.
 */
#include "commands.h"

#include "console.h"
#include "devicejob.h"
#include "exitcode.h"
#include "files/history.h"
#include "files/rt1codec.h"
#include "files/rt1io.h"
#include "interrupt.h"
#include "jobrunner.h"
#include "link/port/portlist.h"
#include "link/sim/simport.h"
#include "model/configdocument.h"
#include "portproblem.h"
#include "production.h"
#include "report.h"
#include "shownname.h"
#include "windowfile.h"

#include <QHash>

#include <memory>
#include <vector>

namespace vesk::cli {

namespace {

using Jobs = std::vector<std::unique_ptr<DeviceJob>>;

// The jobs stand in the order of the ports, which is also the order of messages and summary rows.
// Only programming passes an image and verify; the other tasks leave the defaults.
Jobs makeJobs(const QStringList &ports, DeviceJob::Task task, const ConfigImage &image = {},
              bool verify = true)
{
    Jobs jobs;
    for (const QString &port : ports)
        jobs.push_back(std::make_unique<DeviceJob>(port, task, image, verify));
    return jobs;
}

// The list holds bare pointers while ownership stays with jobs. Callers read the outcomes as soon
// as this returns, so runJobs must have finished with every job by then.
void run(const Jobs &jobs)
{
    QList<DeviceJob *> list;
    for (const auto &job : jobs)
        list.append(job.get());
    runJobs(list);
    // A backup the history did not take is the backup's failure: backUp() says it.
    for (const auto &job : jobs) {
        if (job->historyLost() && job->task() != DeviceJob::Task::Backup)
            Console::instance().error(historyLostLine(job->port()));
    }
}

// A job that failed early may have no device, and its summary row then shows "-".
QString firmwareOf(const DeviceJob &job)
{
    return job.device() ? job.device()->firmwareText() : QStringLiteral("-");
}

// The two words differ only in the table: the commands here give an interrupted job the same
// status as a failed one, TransferFailed.
QString failedResult(const DeviceJob &job)
{
    return job.outcome() == DeviceJob::Outcome::Interrupted ? QStringLiteral("interrupted")
                                                            : QStringLiteral("failed");
}

// One row makes no table; programCommand prints a line of its own for a single port.
void printSummary(const QList<SummaryRow> &rows)
{
    if (rows.size() < 2)
        return;
    for (const QString &line : summaryTable(rows))
        Console::instance().out(line);
}

// The file's image as the window holds it after loading, or the exit
// status of a file that does not load.
std::variant<ConfigImage, int> loadForDevice(const QString &path)
{
    const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
    // The problem is printed here, so a caller that finds an int in the variant has only to return
    // it.
    if (!file) {
        Console::instance().error(fileProblem(path, file.error()));
        return FileFailed;
    }
    return shownImage(file->image);
}

int portsCommand(const Invocation &call)
{
    if (call.probe)
        return probePortsCommand(call);
    Console &console = Console::instance();
    for (const FoundPort &port : foundSerialPorts()) {
        QString line = shownName(port.name);
        if (!port.description.isEmpty())
            line += QLatin1Char('\t') + shownName(port.description);
        // The USB numbers appear only when both are known, each as hexadecimal padded to four
        // digits: 0x403 is shown as 0403.
        if (port.vendorId && port.productId)
            line += QStringLiteral("\tUSB %1:%2")
                        .arg(*port.vendorId, 4, 16, QLatin1Char('0'))
                        .arg(*port.productId, 4, 16, QLatin1Char('0'));
        console.out(line);
    }
    // The simulator's line follows the real ports, so the list has an entry even on a computer
    // without serial ports.
    console.out(simulatorPortName() + QLatin1Char('\t') + simulatedDeviceLine());
    return Success;
}

int readCommand(const Invocation &call)
{
    // All output paths are tested before the first device is read, so a path that cannot be
    // written ends the command before any transfer.
    for (const QString &port : call.ports)
        if (!call.output.isEmpty() && !writableOutput(outputFor(call.output, port)))
            return FileFailed;
    const Jobs jobs = makeJobs(call.ports, DeviceJob::Task::Read);
    run(jobs);
    Console &console = Console::instance();
    int status = Success;
    QList<SummaryRow> rows;
    for (const auto &job : jobs) {
        QString result = QStringLiteral("ok");
        if (job->outcome() != DeviceJob::Outcome::Done) {
            console.error(job->failure());
            status = graver(status, TransferFailed);
            result = failedResult(*job);
        } else {
            // The device is dereferenced only in this branch, after the outcome is known to be
            // Done.
            const QStringList lines = windowFile(*job->device(), job->port());
            if (call.output.isEmpty()) {
                // Only a single port gets here, because parseArguments demands {port} in -o for
                // several; two files can therefore not run together on standard output.
                console.outBytes(rt1::encode(lines).value_or(QByteArray()));
            } else {
                // The same call as in the test at the top, so the path written is the path that
                // was tested.
                const QString path = outputFor(call.output, job->port());
                if (!rt1::save(path, lines)) {
                    console.error(notWritten(path));
                    status = graver(status, FileFailed);
                    result = QStringLiteral("not saved");
                }
            }
        }
        // Failed ports get a row as well, so the table accounts for each port given.
        rows.append({job->port(), result, firmwareOf(*job), job->elapsedMs()});
    }
    printSummary(rows);
    return status;
}

// Reads each device into the history; the ports whose image was kept go
// on to be programmed, the others get their summary row and status here.
// `firmware` learns each device's firmware, `backups` each backup's file.
QStringList backUp(const QStringList &ports, int &status, QList<SummaryRow> &rows,
                   QHash<QString, QString> &firmware, QHash<QString, QString> &backups)
{
    // All backups are finished before this function returns, so no device is written while another
    // is still being backed up.
    const Jobs jobs = makeJobs(ports, DeviceJob::Task::Backup);
    run(jobs);
    Console &console = Console::instance();
    QStringList kept;
    for (const auto &job : jobs) {
        // The device's image went into the history as the session read it.
        const std::optional<QString> path =
            job->records().isEmpty() ? std::nullopt : job->records().front().path;
        // The outcome is looked at before the path, so a failed read counts as TransferFailed
        // whether or not a record exists. FileFailed is left for a good read that has no file.
        if (job->outcome() != DeviceJob::Outcome::Done) {
            console.error(job->failure());
            console.error(QStringLiteral("%1: not programmed").arg(shownName(job->port())));
            status = graver(status, TransferFailed);
        } else if (!path) {
            console.error(QStringLiteral("%1: backup cannot be written to %2; not programmed")
                              .arg(shownName(job->port()), shownFile(History::defaultFolder())));
            status = graver(status, FileFailed);
        } else {
            // Both maps are keyed by port, which is how programCommand finds a backup's data again
            // for its own, separate jobs.
            firmware.insert(job->port(), job->device()->firmwareText());
            backups.insert(job->port(), *path);
            console.out(
                QStringLiteral("%1: backup in %2").arg(shownName(job->port()), shownFile(*path)));
            // Interrupted while others still read: no write begins now.
            if (!Interrupt::instance().happened()) {
                kept.append(job->port());
                // Skips the "not programmed" row below. A port that goes on gets its row from
                // programCommand, so each job leads to one row in the end.
                continue;
            }
            // The backup itself succeeded, but the device was not programmed, so the status must
            // not stay Success.
            status = graver(status, TransferFailed);
        }
        rows.append(
            {job->port(), QStringLiteral("not programmed"), firmwareOf(*job), job->elapsedMs()});
    }
    // The list may be empty. programCommand then has no jobs and ends with the rows and the status
    // set here.
    return kept;
}

int programCommand(const Invocation &call)
{
    // This has to come before the load: with --plan, parseArguments leaves call.file empty.
    if (!call.plan.isEmpty())
        return programPlanCommand(call);
    // The file is loaded before any port is used, so one that does not load ends the command with
    // the devices untouched.
    const auto image = loadForDevice(call.file);
    if (const int *status = std::get_if<int>(&image))
        return *status;
    if (call.each)
        return productionLoop(call.ports, call.log, {{call.file, {}, std::get<ConfigImage>(image)}},
                              ProductionSequence::Repeat);
    int status = Success;
    QList<SummaryRow> rows;
    QHash<QString, QString> firmware; // of each device, as a read of it found
    QHash<QString, QString> backups;  // the file each backup read went into
    // With --no-backup all ports go on and both maps stay empty. Otherwise ports may be shorter
    // than call.ports, and rows may already hold entries.
    const QStringList ports =
        call.backup ? backUp(call.ports, status, rows, firmware, backups) : call.ports;
    const Jobs jobs =
        makeJobs(ports, DeviceJob::Task::Program, std::get<ConfigImage>(image), call.verify);
    // The backup's file is handed over before run(), so the job knows it while it works. Without a
    // backup there is nothing to hand over.
    for (const auto &job : jobs) {
        if (backups.contains(job->port()))
            job->keepEvents({backups.value(job->port())});
    }
    run(jobs);
    Console &console = Console::instance();
    for (const auto &job : jobs) {
        QString result;
        if (job->outcome() != DeviceJob::Outcome::Done) {
            console.error(job->failure());
            status = graver(status, TransferFailed);
            result = failedResult(*job);
        } else if (!call.verify) {
            // With --no-verify no comparison is made, so the result claims no more than
            // "programmed".
            result = QStringLiteral("programmed");
        } else {
            const QStringList differences = deviceDifferences(job->image(), *job->device());
            for (const QString &line : differences)
                console.out(QStringLiteral("%1: %2").arg(shownName(job->port()), line));
            if (differences.isEmpty()) {
                result = QStringLiteral("programmed and verified");
            } else {
                // A device that differs after a completed transfer gets its own status, apart from
                // TransferFailed.
                status = graver(status, Differences);
                result = QStringLiteral("%1 differences").arg(differences.size());
            }
        }
        // Firmware found by this job replaces what the backup found. If the job has no device, the
        // backup's entry stays and serves the comparison below.
        if (job->device())
            firmware.insert(job->port(), job->device()->firmwareText());
        // Only a notice: neither the status nor the result in the row changes.
        if (const std::optional<QString> other =
                firmwareMismatch(job->image(), firmware.value(job->port())))
            console.out(QStringLiteral("%1: the device has firmware %2, the file is made for %3")
                            .arg(shownName(job->port()), *other, job->image().firmwareText()));
        rows.append({job->port(), result, firmwareOf(*job), job->elapsedMs()});
    }
    // A single row may also come from backUp, with no job at all, so jobs.size() is tested before
    // front() is used. With two ports of which one failed its backup, there are two rows and the
    // table is printed instead.
    if (rows.size() == 1 && jobs.size() == 1 && jobs.front()->outcome() == DeviceJob::Outcome::Done)
        console.out(
            QStringLiteral("%1: %2").arg(shownName(rows.front().port), rows.front().result));
    printSummary(rows);
    return status;
}

int verifyCommand(const Invocation &call)
{
    const auto image = loadForDevice(call.file);
    if (const int *status = std::get_if<int>(&image))
        return *status;
    const Jobs jobs = makeJobs(call.ports, DeviceJob::Task::Compare);
    run(jobs);
    // front() relies on parseArguments, which accepts exactly one port for verify.
    const DeviceJob &job = *jobs.front();
    Console &console = Console::instance();
    if (job.outcome() != DeviceJob::Outcome::Done) {
        console.error(job.failure());
        return TransferFailed;
    }
    const QStringList differences = deviceDifferences(std::get<ConfigImage>(image), *job.device());
    if (differences.isEmpty()) {
        console.out(QStringLiteral("%1: no differences").arg(shownName(job.port())));
        return Success;
    }
    // The lines carry no port name, unlike those of programCommand, since only one device is
    // compared.
    for (const QString &line : differences)
        console.out(line);
    return Differences;
}

} // namespace

int runCommand(const Invocation &call)
{
    // Without a default label, a compiler that warns about switches can point out a Command that
    // has no case here.
    switch (call.command) {
    case Command::Ports:
        return portsCommand(call);
    case Command::Read:
        return readCommand(call);
    case Command::Program:
        return programCommand(call);
    case Command::Verify:
        return verifyCommand(call);
    case Command::Show:
        return showCommand(call);
    case Command::Diff:
        return diffCommand(call);
    case Command::Set:
        return setCommand(call);
    case Command::PlanCheck:
        return planCheckCommand(call);
    case Command::PlanChain:
        return planChainCommand(call);
    case Command::History:
        return historyCommand(call);
    case Command::Keys:
        return keysCommand(call);
    case Command::Sheet:
        return sheetCommand(call);
    case Command::PlanSheet:
        return planSheetCommand(call);
    }
    // Reached only when no case matches, since each case returns.
    return UsageError;
}

} // namespace vesk::cli
