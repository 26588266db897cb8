#include "portproblem.h"

namespace vesk::cli {

namespace {

// "COM1 (/dev/ttyS0)", or the name alone when it is the device's path or
// stands for none.
QString portLabel(const PortProbe &probe)
{
    if (probe.device.isEmpty() || probe.device == probe.name)
        return probe.name;
    return QStringLiteral("%1 (%2)").arg(probe.name, probe.device);
}

} // namespace

QString portProblem(const PortProbe &probe)
{
    if (probe.simulator)
        return {};
    if (probe.name.isEmpty())
        return QStringLiteral("no port given");
    const QString port = portLabel(probe);
    switch (probe.failure) {
    case OpenFailure::None:
        return {};
    case OpenFailure::NoSuchPort:
        return QStringLiteral("%1: no such port").arg(port);
    case OpenFailure::AccessRefused:
        if (!probe.group.isEmpty())
            return QStringLiteral("%1: access refused; join the group \"%2\" and log in again")
                .arg(port, probe.group);
        return QStringLiteral("%1: access refused").arg(port);
    case OpenFailure::InUse:
        return QStringLiteral("%1: busy, another program holds it").arg(port);
    case OpenFailure::Other:
        break;
    }
    return QStringLiteral("%1: cannot be opened").arg(port);
}

} // namespace vesk::cli
