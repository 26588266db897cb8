#pragma once

#include "devicejob.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk::cli {

// Starts the jobs together and runs the event loop until every one is done;
// Ctrl+C interrupts those still running. The progress goes to the console.
void runJobs(const QList<DeviceJob *> &jobs);

struct SummaryRow
{
    QString port;
    QString result;
    QString firmware; // "-" when not known
    qint64 elapsedMs;
};

// One row per port under a header, columns aligned.
QStringList summaryTable(const QList<SummaryRow> &rows);

} // namespace vesk::cli
