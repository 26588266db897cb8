/*
 * Puts what a port probe found into words, and holds the other fixed phrases about ports. An empty
 * text means that there is nothing to report, and portProblem passes that on from portFinding.
 */
#include "portproblem.h"
#include "shownname.h"

namespace vesk::cli {

QString portFinding(const PortProbe &probe)
{
    // Tested before the name and the failure, so a simulator gives no finding whatever those hold.
    if (probe.simulator)
        return {};
    if (probe.name.isEmpty())
        return QStringLiteral("no port given");
    switch (probe.failure) {
    case OpenFailure::None:
        return {};
    case OpenFailure::NoSuchPort:
        return QStringLiteral("no such port");
    case OpenFailure::NotSerial:
        return QStringLiteral("not a serial port");
    case OpenFailure::AccessRefused:
        // The advice to join a group is given only when the probe names one.
        if (!probe.group.isEmpty())
            return QStringLiteral("access refused; join the group \"%1\" and log in again")
                .arg(probe.group);
        return QStringLiteral("access refused");
    case OpenFailure::InUse:
        return QStringLiteral("busy, another program holds it");
    case OpenFailure::Other:
        break;
    }
    return QStringLiteral("cannot be opened");
}

QString portProblem(const PortProbe &probe)
{
    const QString finding = portFinding(probe);
    // Without a name there is nothing to put in front, so "no port given" stands alone.
    if (finding.isEmpty() || probe.name.isEmpty())
        return finding;
    return QStringLiteral("%1: %2").arg(shownName(portLabel(probe)), finding);
}

QString lineTalksLine()
{
    return QStringLiteral("line sends data unasked - no device");
}

QString simulatedDeviceLine()
{
    return QStringLiteral("built-in simulated device");
}

} // namespace vesk::cli
