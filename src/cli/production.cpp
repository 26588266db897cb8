/*
 * Runs one ProductionLine for each port, all in a single event loop, and tells the operator what
 * they do. productionLoop opens the log first, then creates the lines, connects them to the
 * console through speak, and starts them only when all are in place. From then on signals drive
 * the work: a result is printed as it comes, and a lost record or an interrupt is passed to every
 * line. The loop ends when the last line has stopped, and the exit status is then gathered from
 * the lines.
 */
#include "production.h"

#include "console.h"
#include "devicejob.h"
#include "exitcode.h"
#include "interrupt.h"
#include "portproblem.h"
#include "report.h"
#include "shownname.h"

#include <QEventLoop>

#include <memory>
#include <vector>

namespace vesk::cli {

namespace {

// For other columns the detail is the header found in the file, set beside the one this program
// writes; the latter is trimmed so that its newline does not break the message. A system error's
// detail is shown as it is.
QString logProblemText(const ProductionLogProblem &problem)
{
    switch (problem.kind) {
    case ProductionLogProblem::Kind::OtherColumns:
        return QStringLiteral("it holds records with other columns (%1); this version "
                              "writes %2: give a new file")
            .arg(shownName(problem.detail), QString::fromUtf8(ProductionLog::header().trimmed()));
    case ProductionLogProblem::Kind::NoReader:
        return QStringLiteral("it is a pipe that no program reads");
    case ProductionLogProblem::Kind::System:
    case ProductionLogProblem::Kind::None:
        break;
    }
    return problem.detail;
}

// The task is always Program here, so the checking phase is the only one that has to be told
// apart.
QString phaseWord(SessionPhase phase)
{
    return phaseName(DeviceJob::Task::Program, phase == SessionPhase::Check);
}

// One line per device on standard output: number, time, where, result,
// firmware, and what went wrong.
QString deviceLine(const ProductionLine &line, const ProductionResult &result)
{
    const ProductionRecord &record = result.record;
    const QString port = line.port();
    const bool plan = line.sequence() == ProductionSequence::OneEach;
    // With a plan the port alone does not say which site was programmed, so the site follows it,
    // found through the result's index into the line's items.
    const QString where =
        plan ? shownName(port) + QLatin1Char(' ') + shownName(line.items().at(result.item).site)
             : shownName(port);
    // The number is padded to four places, so that 7 and 123 line up. A device whose firmware is
    // not known gets "-", which keeps the number of columns the same.
    QString text = QStringLiteral("%1 %2 %3 %4 firmware %5")
                       .arg(result.number, 4)
                       .arg(record.time, where, logWord(record.outcome),
                            record.firmware.value_or(QStringLiteral("-")));
    // Stays empty for the other outcomes, and the brackets are then left out. The device's image
    // is read only for Differences, and the port probe only if jobFailureLine calls the function
    // it is given.
    QString detail;
    if (record.outcome == ProductionOutcome::Differences)
        detail = deviceDifferences(result.programmed, *result.device).join(QStringLiteral("; "));
    else if (record.outcome == ProductionOutcome::Failed)
        detail = jobFailureLine(port, phaseWord(result.phase), result.phase == SessionPhase::Check,
                                result.transfer, [&result] { return *result.portProbe; });
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    return text;
}

// What the operator sees of one line's work.
void speak(const ProductionLine &line)
{
    // Prompts and notices go through console.error and only the finished device lines through
    // console.out, so redirected output holds just the results.
    Console &console = Console::instance();
    const QString port = line.port();
    const bool plan = line.sequence() == ProductionSequence::OneEach;
    QObject::connect(&line, &ProductionLine::waiting, &line, [&line, plan](qsizetype item) {
        if (plan)
            Console::instance().error(QStringLiteral("Gerät für %1 anschließen")
                                          .arg(shownName(line.items().at(item).site)));
    });
    // A probe without a finding prints nothing, as there would be no reason to give.
    QObject::connect(&line, &ProductionLine::portMissing, &line, [port](const PortProbe &probe) {
        if (const QString finding = portFinding(probe); !finding.isEmpty())
            Console::instance().error(
                QStringLiteral("%1: %2; waiting for a device").arg(shownName(port), finding));
    });
    QObject::connect(&line, &ProductionLine::lineTalks, &line, [port] {
        Console::instance().error(
            QStringLiteral("%1: %2; waiting for a device").arg(shownName(port), lineTalksLine()));
    });
    // Silent with a plan, where the prompt above asks for the device by its site.
    QObject::connect(&line, &ProductionLine::deviceGone, &line, [port, plan] {
        if (!plan)
            Console::instance().error(
                QStringLiteral("%1: the device is gone; waiting for the next one")
                    .arg(shownName(port)));
    });
    QObject::connect(&line, &ProductionLine::progress, &line,
                     [&console, port](SessionPhase phase, int percent) {
                         console.progress(port, phaseWord(phase), percent);
                     });
    // The port's progress is ended before its result line is printed, and a warning about lost
    // history comes after the result it belongs to.
    QObject::connect(&line, &ProductionLine::deviceDone, &line,
                     [&console, &line](const ProductionResult &result) {
                         console.progressDone(line.port());
                         console.out(deviceLine(line, result));
                         if (result.historyLost)
                             console.error(historyLostLine(line.port()));
                     });
    QObject::connect(&line, &ProductionLine::unplugWanted, &line,
                     [&console] { console.error(QStringLiteral("Gerät abziehen")); });
}

} // namespace

int productionLoop(const QStringList &ports, const QString &logPath,
                   const QList<ProductionItem> &items, ProductionSequence sequence)
{
    // The log and the counter are declared before the lines that are given them, so they are
    // destroyed after those lines.
    ProductionLog log;
    Console &console = Console::instance();
    const auto reportLog = [&] {
        console.error(QStringLiteral("%1: cannot be written: %2")
                          .arg(shownFile(logPath), logProblemText(log.problem())));
    };
    // Opened before any line exists, so a log that cannot be written stops the run before a device
    // is touched. An empty path opens no file and counts as success.
    if (!log.open(logPath)) {
        reportLog();
        return FileFailed;
    }
    int counter = 0;
    std::vector<std::unique_ptr<ProductionLine>> lines;
    QEventLoop loop;
    // Counts the lines still at work. With two ports the first stop leaves 1 and the second gives
    // 0, which ends the loop; nothing else here ends it, so at least one port is needed.
    int running = int(ports.size());
    bool recordLost = false;
    for (const QString &port : ports) {
        // Each line is held by pointer, so its address stays the same while the vector grows; the
        // handlers and the reference below rely on that.
        lines.push_back(std::make_unique<ProductionLine>(port, items, sequence, log, counter));
        ProductionLine &line = *lines.back();
        speak(line);
        QObject::connect(&line, &ProductionLine::stopped, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
        // A device without its record is not produced: no further device
        // starts, and those in transfer end theirs.
        QObject::connect(&line, &ProductionLine::recorded, &loop, [&](bool logged) {
            // The printed result counts as a record as well: if the output is lost, production
            // ends even though the log took its entry.
            if (logged && !console.outputLost())
                return;
            // Several lines may report a loss while they finish, but the log's problem is printed
            // once. If only the output was lost, the log has no problem to report.
            if (!recordLost && log.problem())
                reportLog();
            recordLost = true;
            for (const auto &each : lines)
                each->finish();
        });
    }
    // An interrupt does not leave the loop by itself: each line is told, and the loop still waits
    // until all have stopped.
    QObject::connect(&Interrupt::instance(), &Interrupt::interrupted, &loop, [&lines] {
        for (const auto &line : lines)
            line->interrupt();
    });
    // Started only after every line is created and connected, so a handler that runs early already
    // finds the full list and the right count.
    for (const auto &line : lines)
        line->start();
    loop.exec();
    int status = Success;
    // Every line is looked at, so the sites left over are reported for each port and not just for
    // the first.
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
    // A lost record raises the status to FileFailed unless what the lines left behind is graver.
    return recordLost ? graver(status, FileFailed) : status;
}

} // namespace vesk::cli
