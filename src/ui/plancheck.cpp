/*
 * Turns a set of plan files into rows, a summary and an error flag for display. Loading comes
 * first; its problems become error rows, and only a load without problems goes on to the rules.
 * Findings refer to devices by index, which local helpers turn back into paths and names.
 */
#include "plancheck.h"

#include "files/shownpath.h"
#include "plan/findingtexts.h"
#include "plan/plansource.h"
#include "plantexts.h"

#include <QFileInfo>

namespace vesk {

namespace {

// Compares the folders as text, each with the one before. "/a/1" and "/a/2" give "/a"; adding
// "/b/3" gives an empty string, as does an empty list.
QString commonFolder(const QStringList &paths)
{
    QString folder;
    for (const QString &path : paths) {
        const QString own = QFileInfo(path).absolutePath();
        if (!folder.isEmpty() && own != folder)
            return {};
        folder = own;
    }
    return folder;
}

} // namespace

PlanCheckResult checkPlanFiles(const QStringList &paths)
{
    const plan::LoadedSystem loaded = plan::loadSystem(paths);
    PlanCheckResult result;
    // Set before the first row is made: `name` reads it through a reference to decide between file
    // name and path.
    result.folder = commonFolder(plan::planFiles(paths));
    const auto name = [&result](const QString &path) {
        return result.folder.isEmpty() ? shownPath(path) : QFileInfo(path).fileName();
    };
    for (const plan::SourceProblem &problem : loaded.problems)
        result.rows.append(
            {true, name(problem.path), plantext::fileProblemText(problem.error), {problem.path}});
    int errors = int(loaded.problems.size());
    int warnings = 0;
    if (loaded.problems.isEmpty()) {
        // A DeviceRef holds two indices, the system in this list and the device within it, so the
        // list must be the same one checkSystems() gets.
        const QList<plan::System> systems{loaded.devices};
        const auto pathsOf = [&](const QList<plan::DeviceRef> &devices) {
            QStringList paths;
            for (const plan::DeviceRef &device : devices)
                paths.append(systems[device.system][device.index].path);
            return paths;
        };
        const auto names = [&](const QList<plan::DeviceRef> &devices) {
            QStringList files;
            for (const QString &path : pathsOf(devices))
                files.append(name(path));
            return files.join(QStringLiteral(", "));
        };
        for (const plan::Finding &finding : plan::checkSystems(systems)) {
            const bool error = plan::severity(finding.rule) == plan::Severity::Error;
            (error ? errors : warnings) += 1;
            result.rows.append({error, names(finding.devices),
                                plan::findingText(finding, names(finding.others)),
                                pathsOf(finding.devices)});
        }
    }
    // Warnings alone leave this false. Two files that fail to load give two errors and no
    // warnings, as the rules are then skipped.
    result.errors = errors > 0;
    result.summary = plantext::checkSummary(errors, warnings, int(loaded.problems.size()));
    return result;
}

} // namespace vesk
