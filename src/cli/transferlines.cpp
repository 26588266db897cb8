/*
 * Turns the result of a transfer into one line for the user, chosen by its kind. The port name is
 * made printable first, since it appears in every line.
 */
#include "transferlines.h"
#include "shownname.h"

#include "link/engine/protocol.h"

namespace vesk::cli {

QString transferFailureLine(const QString &portName, const QString &phase,
                            const TransferResult &result)
{
    const QString port = shownName(portName);
    using Kind = TransferResult::Kind;
    switch (result.kind) {
    case Kind::NoAnswer:
        // The numbers go in as text so that one arg() call fills all four places; a "%3" inside
        // the port name is then not taken for a place.
        return QStringLiteral("%1: %2 failed at byte %3: no answer within %4 ms (watchdog)")
            .arg(port, phase, QString::number(result.byte),
                 QString::number(protocol::WatchdogTime.count()));
    case Kind::LineNoise:
        return QStringLiteral("%1: %2 failed at byte %3: noise on the line")
            .arg(port, phase)
            .arg(result.byte);
    case Kind::Interrupted:
        return QStringLiteral("%1: %2 interrupted").arg(port, phase);
    case Kind::PortFailed:
        return QStringLiteral("%1: cannot be opened").arg(port);
    case Kind::SendFailed:
        return QStringLiteral("%1: %2 failed: %3").arg(port, phase, result.detail);
    // Named instead of a default, so that a compiler can warn when a new kind has no line.
    case Kind::Read:
    case Kind::Programmed:
        break;
    }
    return QStringLiteral("%1: %2 succeeded").arg(port, phase);
}

} // namespace vesk::cli
