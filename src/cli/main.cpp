// vesk01-cli: the configuration tool's command-line twin. It uses the
// window's device link, file codec and model, and no widgets.
#include "arguments.h"
#include "commands.h"
#include "console.h"
#include "exitcode.h"
#include "model/version.h"

#include <QCoreApplication>

using namespace vesk::cli;

namespace {

int run(const QStringList &arguments)
{
    const ParseOutcome parsed = parseArguments(arguments);
    Console &console = Console::instance();
    if (const auto *help = std::get_if<HelpRequested>(&parsed)) {
        console.out(helpText(help->commands).trimmed());
        return Success;
    }
    if (std::holds_alternative<VersionRequested>(parsed)) {
        console.out(QStringLiteral("vesk01-cli %1").arg(QCoreApplication::applicationVersion()));
        return Success;
    }
    if (const auto *problem = std::get_if<UsageProblem>(&parsed)) {
        console.error(QStringLiteral("vesk01-cli: %1").arg(problem->message));
        console.error(QStringLiteral("Try \"vesk01-cli --help\"."));
        return UsageError;
    }
    return runCommand(std::get<Invocation>(parsed));
}

} // namespace

int main(int argc, char *argv[])
{
    Console::prepareStandardStreams();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vesk01-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(vesk::ProgramVersion));

    const int status = run(app.arguments().mid(1));
    // Output that did not arrive is no success, whatever the command did.
    return Console::instance().closeOutput() ? status : graver(status, FileFailed);
}
