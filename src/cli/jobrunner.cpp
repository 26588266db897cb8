/*
 * Runs a set of device jobs side by side on one local event loop, and lays out finished results as
 * a text table. runJobs counts down as jobs report done and leaves the loop at zero, passing
 * progress to the shared console and an interrupt to the jobs. The jobs remain the caller's; only
 * the connections made here are removed on return.
 */
#include "jobrunner.h"

#include "console.h"
#include "interrupt.h"
#include "shownname.h"

#include <QEventLoop>

#include <algorithm>

namespace vesk::cli {

void runJobs(const QList<DeviceJob *> &jobs)
{
    QEventLoop loop;
    Console &console = Console::instance();
    int running = int(jobs.size());
    const auto oneDone = [&](DeviceJob *job) {
        console.progressDone(job->port());
        if (--running == 0)
            loop.quit();
    };
    for (DeviceJob *job : jobs) {
        QObject::connect(job, &DeviceJob::progress, &loop,
                         [&console, job](const QString &phase, int percent) {
                             console.progress(job->port(), phase, percent);
                         });
        QObject::connect(job, &DeviceJob::done, &loop, [oneDone, job] { oneDone(job); });
    }
    const QMetaObject::Connection stop =
        QObject::connect(&Interrupt::instance(), &Interrupt::interrupted, &loop, [&jobs] {
            for (DeviceJob *job : jobs)
                job->interrupt();
        });
    // Started only after all connections exist, so a job that ends inside start is still counted.
    for (DeviceJob *job : jobs)
        job->start();
    // A quit before exec has no effect, so with no jobs left, or an empty list, entering the loop
    // would wait forever.
    if (running > 0 && !Interrupt::instance().happened())
        loop.exec();
    // Catches an interrupt from before the connection above; jobs may therefore be interrupted
    // twice.
    if (Interrupt::instance().happened())
        for (DeviceJob *job : jobs)
            job->interrupt();
    QObject::disconnect(stop);
    for (DeviceJob *job : jobs)
        job->disconnect(&loop);
}

QStringList summaryTable(const QList<SummaryRow> &rows)
{
    QList<QStringList> cells{{QStringLiteral("PORT"), QStringLiteral("RESULT"),
                              QStringLiteral("FIRMWARE"), QStringLiteral("TIME")}};
    for (const SummaryRow &row : rows)
        cells.append({shownName(row.port), row.result, row.firmware,
                      QStringLiteral("%1 s").arg(double(row.elapsedMs) / 1000.0, 0, 'f', 2)});
    // The header is among the cells, so no column gets narrower than its title.
    QList<qsizetype> widths(4, 0);
    for (const QStringList &line : cells)
        for (int c = 0; c < 4; ++c)
            widths[c] = std::max(widths[c], line[c].size());
    QStringList table;
    for (const QStringList &line : cells) {
        QString text;
        for (int c = 0; c < 3; ++c)
            text += line[c].leftJustified(widths[c] + 2);
        table.append(text + line[3].rightJustified(widths[3]));
    }
    return table;
}

} // namespace vesk::cli
