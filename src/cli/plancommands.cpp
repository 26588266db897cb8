// The link plan commands: plan check and plan chain.
#include "commands.h"

#include "console.h"
#include "exitcode.h"
#include "files/rt1io.h"
#include "plan/chain.h"
#include "plan/planrules.h"
#include "planwords.h"
#include "windowfile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace vesk::cli {

bool refusedOutput(const QString &command, const QString &path, bool force)
{
    const QFileInfo info(path);
    if (force || !(info.exists() || info.isSymLink()))
        return false;
    Console::instance().error(
        QStringLiteral("vesk01-cli: %1: %2 exists; --force replaces it").arg(command, path));
    return true;
}

bool reportLoadProblems(const plan::LoadedSystem &loaded)
{
    Console &console = Console::instance();
    for (const plan::SourceProblem &problem : loaded.problems)
        console.error(fileProblem(problem.path, problem.error));
    for (const QString &folder : loaded.emptyFolders)
        console.error(QStringLiteral("%1: holds no .rt1 file").arg(folder));
    return !loaded.problems.isEmpty() || !loaded.emptyFolders.isEmpty();
}

int planCheckCommand(const Invocation &call)
{
    Console &console = Console::instance();
    QList<QStringList> groups;
    if (call.systems.isEmpty())
        groups.append(call.sources);
    for (const QString &system : call.systems)
        groups.append({system});
    // A plan with a file missing would report its partners' addresses as
    // faults; so nothing is checked unless every file loads.
    int status = Success;
    QList<plan::System> systems;
    for (const QStringList &paths : groups) {
        const plan::LoadedSystem loaded = plan::loadSystem(paths);
        if (reportLoadProblems(loaded))
            status = FileFailed;
        systems.append(loaded.devices);
    }
    if (status != Success)
        return status;
    bool error = false;
    for (const plan::Finding &finding : plan::checkSystems(systems)) {
        console.out(findingLine(finding, systems));
        error = error || plan::severity(finding.rule) == plan::Severity::Error;
    }
    return error ? PlanErrors : Success;
}

int planChainCommand(const Invocation &call)
{
    Console &console = Console::instance();
    const rt1::FileResult<rt1::FileContent> templateFile = rt1::load(call.file);
    if (!templateFile) {
        console.error(fileProblem(call.file, templateFile.error()));
        return FileFailed;
    }
    const QList<plan::ChainAddresses> chain = *plan::chainAddresses(call.count, call.first);
    const QDir folder(call.output);
    const int digits = std::max(2, int(QString::number(call.count).size()));
    QStringList paths;
    for (int k = 1; k <= call.count; ++k)
        paths.append(
            folder.filePath(QStringLiteral("site-%1.rt1").arg(k, digits, 10, QLatin1Char('0'))));
    // Refused before anything is written, so a refusal leaves the folder as it was.
    for (const QString &path : paths) {
        if (refusedOutput(QStringLiteral("plan chain"), path, call.force))
            return UsageError;
    }
    if (!QDir().mkpath(call.output)) {
        console.error(QStringLiteral("%1: cannot be made").arg(call.output));
        return FileFailed;
    }
    for (int k = 0; k < chain.size(); ++k) {
        if (!rt1::save(paths[k], plan::chainFile(*templateFile, chain[k]))) {
            console.error(QStringLiteral("%1: cannot be written").arg(paths[k]));
            return FileFailed;
        }
    }
    return Success;
}

} // namespace vesk::cli
