// The link plan commands: plan check, plan chain, and program --plan.
#include "commands.h"

#include "console.h"
#include "exitcode.h"
#include "files/rt1io.h"
#include "link/sim/simport.h"
#include "model/configdocument.h"
#include "plan/chain.h"
#include "plan/planrules.h"
#include "planwords.h"
#include "production.h"
#include "shownname.h"
#include "windowfile.h"

#include <QFileInfo>

namespace vesk::cli {

// Tells the caller to stop: true means the refusal has been printed and the command should end.
// With force the path is not looked up at all.
bool refusedOutput(const QString &command, const QString &path, bool force)
{
    if (force || plan::takenPaths({path}).isEmpty())
        return false;
    Console::instance().error(QStringLiteral("vesk01-cli: %1: %2 exists; --force replaces it")
                                  .arg(command, shownFile(path)));
    return true;
}

// Prints every problem before it answers, so one run names all the files and folders to put right.
// A folder without .rt1 files counts as a failure too, although no file in it failed to load.
bool loadedWhole(const plan::LoadedSystem &loaded)
{
    Console &console = Console::instance();
    for (const plan::SourceProblem &problem : loaded.problems)
        console.error(fileProblem(problem.path, problem.error));
    for (const QString &folder : loaded.emptyFolders)
        console.error(QStringLiteral("%1: holds no .rt1 file").arg(shownFile(folder)));
    return loaded.problems.isEmpty() && loaded.emptyFolders.isEmpty();
}

namespace {

// Looks at severity alone: findings that are all warnings give false, so such a plan passes plan
// check and is programmed without --force.
bool hasError(const QList<plan::Finding> &findings)
{
    return std::any_of(findings.begin(), findings.end(), [](const plan::Finding &finding) {
        return plan::severity(finding.rule) == plan::Severity::Error;
    });
}

} // namespace

int planCheckCommand(const Invocation &call)
{
    Console &console = Console::instance();
    QList<QStringList> groups;
    // Without named systems the sources together form one system. Otherwise each named system is a
    // group of its own and the sources are not used: systems X and Y give the groups {X} and {Y}.
    if (call.systems.isEmpty())
        groups.append(call.sources);
    for (const QString &system : call.systems)
        groups.append({system});
    // A plan with a file missing would report its partners' addresses as
    // faults; so nothing is checked unless every file loads.
    int status = Success;
    QList<plan::System> systems;
    // Goes on after a failed group, so that the problems of every system are printed in one run.
    // The position of a group here becomes its index in systems.
    for (const QStringList &paths : groups) {
        const plan::LoadedSystem loaded = plan::loadSystem(paths);
        if (!loadedWhole(loaded))
            status = FileFailed;
        systems.append(loaded.devices);
    }
    if (status != Success)
        return status;
    // The findings refer to devices by their place in systems, so the same unchanged list has to
    // go to findingLine.
    const QList<plan::Finding> findings = plan::checkSystems(systems);
    for (const plan::Finding &finding : findings)
        console.out(findingLine(finding, systems));
    // Warnings are printed like errors but leave the status at Success.
    return hasError(findings) ? PlanErrors : Success;
}

// Loaded as plan check loads it. A plan with an error is refused before any
// device is touched: its devices would not work together in the field.
int programPlanCommand(const Invocation &call)
{
    const plan::LoadedSystem loaded = plan::loadSystem({call.plan});
    if (!loadedWhole(loaded))
        return FileFailed;
    // With --force the rules are not run at all, so the plan's errors are not mentioned either.
    // The files must still have loaded whole, which force does not override.
    if (!call.force && hasError(plan::checkSystems({loaded.devices}))) {
        Console::instance().error(
            QStringLiteral("vesk01-cli: program: the plan %1 has errors, which \"vesk01-cli plan "
                           "check %1\" lists; --force programs it all the same")
                .arg(shownFile(call.plan)));
        return UsageError;
    }
    // One item for each device, in the order in which the plan was loaded. The name keeps all but
    // the last suffix: "03.north.rt1" becomes "03.north".
    QList<ProductionItem> items;
    for (const plan::Device &device : loaded.devices)
        items.append(
            {device.path, QFileInfo(device.path).completeBaseName(), shownImage(device.image)});
    // With OneEach the prompts and result lines name the site, and a site left over at the end
    // makes the status a failure.
    return productionLoop(call.ports, call.log, items, ProductionSequence::OneEach);
}

int planChainCommand(const Invocation &call)
{
    Console &console = Console::instance();
    // The template is read before the output folder is looked at, so an unreadable template ends
    // the command with nothing written or removed.
    const rt1::FileResult<rt1::FileContent> templateFile = rt1::load(call.file);
    if (!templateFile) {
        console.error(fileProblem(call.file, templateFile.error()));
        return FileFailed;
    }
    const QList<plan::ChainAddresses> chain = *plan::chainAddresses(call.count, call.first);
    const QStringList paths = plan::chainPaths(call.output, call.count);
    // Sites of an earlier plan would be checked and programmed with this one.
    const QStringList stale = plan::staleSites(call.output, call.count);
    // Joins the leftover sites for the refusal below, each one as shownFile gives it.
    const auto names = [&stale] {
        QStringList shown;
        for (const QString &path : stale)
            shown.append(shownFile(path));
        return shown.join(QStringLiteral(", "));
    };
    // Refused before anything is written, so a refusal leaves the folder as it was.
    const QStringList taken = plan::takenPaths(paths);
    // The order of the operands matters: taken.front() needs a list that is not empty. Only the
    // first path in the way is named, and with --force refusedOutput lets it pass.
    bool refused =
        !taken.isEmpty() && refusedOutput(QStringLiteral("plan chain"), taken.front(), call.force);
    // Checked even when a path was already refused, so that the user learns of both obstacles in
    // one run before choosing --force.
    if (!stale.isEmpty() && !call.force) {
        // Picks the grammar of the message: one leftover gives "is a site" and "removes it", two
        // give "are sites" and "removes them".
        const bool one = stale.size() == 1;
        console.error(
            QStringLiteral("vesk01-cli: plan chain: %1 %2 beyond this plan of %3 devices "
                           "and would be checked and programmed with it; --force "
                           "removes %4")
                .arg(names(), one ? QStringLiteral("is a site") : QStringLiteral("are sites"))
                .arg(call.count)
                .arg(one ? QStringLiteral("it") : QStringLiteral("them")));
        refused = true;
    }
    if (refused)
        return UsageError;
    // The leftovers go in with the new chain, as writeChain also takes care of their removal. At
    // this point stale holds paths only if --force was given.
    const plan::ChainWriteFailure failure =
        plan::writeChain(*templateFile, chain, call.output, stale);
    // Only None goes on to the notices below; each other kind names the path it failed on and ends
    // with FileFailed.
    switch (failure.kind) {
    case plan::ChainWriteFailure::Kind::None:
        break;
    case plan::ChainWriteFailure::Kind::Folder:
        console.error(QStringLiteral("%1: cannot be made").arg(shownFile(failure.path)));
        return FileFailed;
    case plan::ChainWriteFailure::Kind::File:
        console.error(notWritten(failure.path));
        return FileFailed;
    // This message says more than the others because the leftover is still in the folder, where a
    // later check or programming run would take it for part of the plan.
    case plan::ChainWriteFailure::Kind::Removal:
        console.error(QStringLiteral("%1: cannot be removed, and is a site beyond this plan of %2 "
                                     "devices: remove it before checking or programming %3")
                          .arg(shownFile(failure.path))
                          .arg(call.count)
                          .arg(shownFile(call.output)));
        return FileFailed;
    }
    // Reached only after writeChain reported no failure, so each path can be announced as removed.
    for (const QString &path : stale)
        console.out(QStringLiteral("%1: removed, a site beyond this plan of %2 devices")
                        .arg(shownFile(path))
                        .arg(call.count));
    // The window programs a file's port: these reach no device on the cable.
    if (isSimulatorPort(templateFile->portName))
        console.error(QStringLiteral("note: the port of %1 is the simulator %2, and so is that of "
                                     "every file written: the window programs the simulator with "
                                     "them, not a device")
                          .arg(shownFile(call.file), shownName(templateFile->portName)));
    // The simulator note is only a hint and does not change the status.
    return Success;
}

} // namespace vesk::cli
