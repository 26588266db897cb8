// vesk01-cli: the configuration tool's command-line twin. It uses the
// window's device link, file codec and model, and no widgets.
#include "arguments.h"
#include "commands.h"
#include "console.h"
#include "exitcode.h"
#include "model/version.h"
#include "sheetdrawing.h"

#include <QCoreApplication>

#include <csignal>
#include <memory>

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

// The arguments as the application will see them, before it exists.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QtMessageHandler startHandler = nullptr;

// Starting a platform, even the offscreen one, looks into the user's runtime
// folder; without a login session (a cron job, a build machine) Qt warns
// that it is not set, on standard error, where a command's only lines are
// its errors. Drawing pages never uses that folder.
void quietStart(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    if (startHandler)
        startHandler(type, context, message);
}

// Drawing pages takes fonts and a paint engine, so a QGuiApplication, but no
// screen: always on the offscreen platform, since one the environment names
// for the user's windows (xcb without a display) would abort the program.
// Every other command runs without a display, any platform plugin or QtGui.
// Without the drawing library the command says why it cannot draw.
std::unique_ptr<QCoreApplication> makeApplication(int &argc, char *argv[])
{
    const ParseOutcome parsed = parseArguments(argumentsOf(argc, argv));
    const auto *call = std::get_if<Invocation>(&parsed);
    const SheetDrawing *drawing = call && drawsPages(call->command) ? sheetDrawing() : nullptr;
    if (!drawing)
        return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    startHandler = qInstallMessageHandler(quietStart);
    std::unique_ptr<QCoreApplication> app(drawing->makeApplication(argc, argv));
    qInstallMessageHandler(startHandler);
    return app;
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef Q_OS_UNIX
    // A file that meets the size limit (ulimit -f) fails its write, which is
    // reported as any failed write, instead of ending the program without a
    // word in the middle of a save.
    ::signal(SIGXFSZ, SIG_IGN);
#endif
    Console::prepareStandardStreams();
    const std::unique_ptr<QCoreApplication> app = makeApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vesk01-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(vesk::ProgramVersion));

    const int status = run(QCoreApplication::arguments().mid(1));
    // Output that did not arrive is no success, whatever the command did.
    return Console::instance().closeOutput() ? status : graver(status, FileFailed);
}
