// The link plan commands: plan check and plan chain.
#include "commands.h"

#include "console.h"
#include "exitcode.h"
#include "files/rt1io.h"
#include "plan/chain.h"
#include "plan/planrules.h"
#include "planwords.h"
#include "windowfile.h"

namespace vesk::cli {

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
        for (const plan::SourceProblem &problem : loaded.problems)
            console.error(fileProblem(problem.path, problem.error));
        for (const QString &folder : loaded.emptyFolders)
            console.error(QStringLiteral("%1: holds no .rt1 file").arg(folder));
        if (!loaded.problems.isEmpty() || !loaded.emptyFolders.isEmpty())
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
    const QStringList paths = plan::chainPaths(call.output, call.count);
    // Refused before anything is written, so a refusal leaves the folder as it was.
    if (const QStringList taken = plan::takenPaths(paths); !call.force && !taken.isEmpty()) {
        console.error(QStringLiteral("vesk01-cli: plan chain: %1 exists; --force replaces it")
                          .arg(taken.front()));
        return UsageError;
    }
    const plan::ChainWriteFailure failure = plan::writeChain(*templateFile, chain, call.output);
    switch (failure.kind) {
    case plan::ChainWriteFailure::Kind::None:
        break;
    case plan::ChainWriteFailure::Kind::Folder:
        console.error(QStringLiteral("%1: cannot be made").arg(failure.path));
        return FileFailed;
    case plan::ChainWriteFailure::Kind::File:
        console.error(QStringLiteral("%1: cannot be written").arg(failure.path));
        return FileFailed;
    }
    return Success;
}

} // namespace vesk::cli
