// What vesk01-cli pays before its command's work: the libraries it loads,
// the instructions it runs (under valgrind, where installed) and the wall
// time of starting it, for --version, a run without a command, and a sheet,
// the one command that draws with Qt's graphics.
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "median.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace vesk;

namespace {

constexpr int Runs = 51;

struct Run
{
    QByteArray err;
    double ms = -1;
    int exitCode = -1; // -1: crashed or did not end
};

Run runCli(const QStringList &arguments, const QStringList &environment = {},
           const QString &wrapper = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &setting : environment)
        env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    process.setProcessEnvironment(env);
    QStringList all = arguments;
    QString program = QStringLiteral(VESK01_CLI);
    if (!wrapper.isEmpty()) {
        all = QStringList{wrapper.split(' ').mid(1)} << program << arguments;
        program = wrapper.section(' ', 0, 0);
    }
    QElapsedTimer clock;
    clock.start();
    process.start(program, all);
    if (!process.waitForFinished(120000))
        return {};
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {process.readAllStandardError(), ms, exitCode};
}

// The shared libraries the dynamic loader started, those loaded later included.
int libraryCount(const QStringList &arguments)
{
    const QByteArray log = runCli(arguments, {QStringLiteral("LD_DEBUG=libs")}).err;
    return int(log.count("calling init:"));
}

// Millions of instructions run in user space, or negative without valgrind.
double instructionMillions(const QStringList &arguments)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        return -1;
    const QByteArray log =
        runCli(arguments, {},
               valgrind + QStringLiteral(" --tool=callgrind --callgrind-out-file=/dev/null"))
            .err;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Collected : (\\d+)")).match(QString::fromLatin1(log));
    return match.hasMatch() ? match.captured(1).toDouble() / 1e6 : -1;
}

// The median wall time, or negative when a run did not end as the command
// ends: a fast failure is no figure.
double medianMs(const QStringList &arguments, int exitCode)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i) {
        const Run run = runCli(arguments);
        if (run.exitCode != exitCode) {
            std::fprintf(stderr, "vesk01-cli %s: exit %d, not %d: %s\n",
                         qPrintable(arguments.join(' ')), run.exitCode, exitCode,
                         run.err.constData());
            return -1;
        }
        times.push_back(run.ms);
    }
    return median(times);
}

// False when the command did not end as it should.
bool report(const char *name, const QStringList &arguments, int exitCode)
{
    const double ms = medianMs(arguments, exitCode);
    if (ms < 0)
        return false;
    std::printf("%s_libraries: %d\n", name, libraryCount(arguments));
    if (const double instructions = instructionMillions(arguments); instructions >= 0)
        std::printf("%s_instructions_m: %.1f\n", name, instructions);
    std::printf("%s_wall_ms: %.1f\n", name, ms);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ConfigImage image;
    image.setdefaults();
    const QString file = dir.filePath(QStringLiteral("site.rt1"));
    if (!rt1::save(file, rt1::BuildFile(image, QStringLiteral("COM1"), QStringLiteral("0.0"))))
        return 1;
    // Without a command the CLI shows its usage and ends with a usage error.
    const bool ended = report("version", {QStringLiteral("--version")}, 0) &&
                       report("empty", {}, 2) &&
                       report("sheet",
                              {QStringLiteral("sheet"), file, QStringLiteral("-o"),
                               dir.filePath(QStringLiteral("site.pdf")), QStringLiteral("--force")},
                              0);
    return ended ? 0 : 1;
}
