// ports --probe: what answers on each port, asked on all of them at once.
#include "commands.h"

#include "console.h"
#include "exitcode.h"
#include "link/engine/deviceprobe.h"
#include "link/port/portlist.h"
#include "link/sim/simport.h"
#include "portproblem.h"
#include "shownname.h"

#include <QEventLoop>

namespace vesk::cli {

namespace {

// Only an answer carries firmware and address. The simulator's answer is worded differently, so
// that it is not mistaken for a device.
QString probeLine(const DeviceProbeResult &result)
{
    switch (result.kind) {
    case DeviceProbeResult::Kind::Answered:
        return (result.port.simulator ? simulatedDeviceLine() + QStringLiteral(" answers")
                                      : QStringLiteral("device answers")) +
               QStringLiteral(", firmware %1, own address %2")
                   .arg(result.firmwareText())
                   .arg(result.ownAddress);
    case DeviceProbeResult::Kind::Silent:
        return QStringLiteral("opened, no device answers");
    case DeviceProbeResult::Kind::Talks:
        return lineTalksLine();
    case DeviceProbeResult::Kind::NotAsked:
        break;
    }
    // The port was not asked: either the probe says why, or it found no fault with the port, and
    // then a transfer holds it.
    const QString finding = portFinding(result.port);
    return finding.isEmpty() ? QStringLiteral("held by a transfer") : finding;
}

} // namespace

int probePortsCommand(const Invocation &call)
{
    QStringList ports = call.ports;
    // Remembered before the list is filled, because afterwards named and found ports look alike.
    const bool found = ports.isEmpty();
    if (found)
        for (const FoundPort &port : foundSerialPorts())
            ports.append(port.name);

    DeviceSearch search;
    QList<DeviceProbeResult> results;
    QEventLoop loop;
    // Connected before the search starts, so that its result cannot be missed; the handler keeps
    // the results and ends the loop.
    QObject::connect(&search, &DeviceSearch::finished, &loop,
                     [&](const QList<DeviceProbeResult> &all) {
                         results = all;
                         loop.quit();
                     });
    search.start(ports);
    loop.exec();

    Console &console = Console::instance();
    // Ports and results are matched by position, so the search has to give one result for each
    // port, in the order asked.
    for (qsizetype i = 0; i < ports.size(); ++i)
        console.out(shownName(ports.at(i)) + QLatin1Char('\t') + probeLine(results.at(i)));
    // The simulated device is asked only when named: it is not a device.
    if (found)
        console.out(simulatorPortName() + QLatin1Char('\t') + simulatedDeviceLine());
    // One answering device is enough for Success, even if the other ports stay silent.
    return answeredDevices(results).isEmpty() ? TransferFailed : Success;
}

} // namespace vesk::cli
