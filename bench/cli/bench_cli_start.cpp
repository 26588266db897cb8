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
    return {process.readAllStandardError(), double(clock.nsecsElapsed()) / 1e6};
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

double medianMs(const QStringList &arguments)
{
    std::vector<double> times;
    for (int i = 0; i < Runs; ++i)
        times.push_back(runCli(arguments).ms);
    return median(times);
}

void report(const char *name, const QStringList &arguments)
{
    std::printf("%s_libraries: %d\n", name, libraryCount(arguments));
    if (const double instructions = instructionMillions(arguments); instructions >= 0)
        std::printf("%s_instructions_m: %.1f\n", name, instructions);
    std::printf("%s_wall_ms: %.1f\n", name, medianMs(arguments));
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
    report("version", {QStringLiteral("--version")});
    report("empty", {});
    report("sheet", {QStringLiteral("sheet"), file, QStringLiteral("-o"),
                     dir.filePath(QStringLiteral("site.pdf")), QStringLiteral("--force")});
    return 0;
}
