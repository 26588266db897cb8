// vesk01-cli programming and verifying eight paced simulated devices on
// eight pseudo-terminals at once, against one device alone. The work is
// waiting for the line, so eight ports in one event loop should take hardly
// longer than one.
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "median.h"
#include "pty.h"
#include "simrunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace vesk;

namespace {

constexpr int Runs = 7;
constexpr int Ports = 8;

// Wall time in ms of vesk01-cli programming and verifying `count` fresh
// devices at once; negative when it failed.
double programAtOnce(int count, const QString &file)
{
    std::vector<std::unique_ptr<PtyPair>> ptys;
    std::vector<std::unique_ptr<SimDeviceRunner>> devices;
    QStringList ports;
    SimFaults paced;
    paced.paced = true;
    ConfigImage factory;
    factory.setdefaults();
    for (int i = 0; i < count; ++i) {
        ptys.push_back(std::make_unique<PtyPair>());
        devices.push_back(std::make_unique<SimDeviceRunner>(ptys.back()->masterFd(),
                                                            SimDevice(factory, paced),
                                                            SimDeviceRunner::Scheduling::Normal));
        ports.append(ptys.back()->slavePath());
    }
    QProcess cli;
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(VESK01_CLI),
              {QStringLiteral("program"), file, QStringLiteral("--port"), ports.join(','),
               QStringLiteral("--no-backup")});
    if (!cli.waitForFinished(60000) || cli.exitCode() != 0) {
        std::fprintf(stderr, "vesk01-cli failed: %s\n", cli.readAllStandardError().constData());
        return -1;
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 42);
    const QString file = dir.filePath(QStringLiteral("batch.rt1"));
    if (!rt1::save(file, rt1::BuildFile(image, QStringLiteral("COM1"), QStringLiteral("0.0"))))
        return 1;
    // Taken in turns, so that a load that comes and goes weighs on both alike.
    std::vector<double> singles;
    std::vector<double> parallels;
    for (int run = 0; run < Runs; ++run) {
        singles.push_back(programAtOnce(1, file));
        parallels.push_back(programAtOnce(Ports, file));
        if (singles.back() <= 0 || parallels.back() <= 0)
            return 1;
    }
    const double single = median(singles);
    const double parallel = median(parallels);
    std::printf("single_wall_ms: %.1f\n", single);
    std::printf("parallel8_wall_ms: %.1f\n", parallel);
    std::printf("parallel8_ratio: %.3f\n", parallel / single);
    return 0;
}
