#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk {

// One line of the check's list: an error or a warning, the files it is
// about, the rule in words.
struct PlanCheckRow
{
    bool error = false;
    QString files;
    QString text;
    QStringList paths; // the files it is about, as named to the check
};

struct PlanCheckResult
{
    QList<PlanCheckRow> rows;
    QString summary;
    bool errors = false;
    // The folder of every file, when they share one; the rows then name the
    // files without it.
    QString folder;
};

// Loads the files of one radio link and checks them against each other.
// A file that does not load is an error of its own, and then the rules are
// not checked: its partners would show as faults for want of it.
PlanCheckResult checkPlanFiles(const QStringList &paths);

} // namespace vesk
