#pragma once

#include "link/engine/deviceprobe.h"
#include "link/port/portprobe.h"
#include "statusmessage.h"

#include <QString>

#include <functional>

namespace vesk {

// Shortens the port's name in a message to the room the message has: the
// name may be any text a file brought. Without one, the whole name shows.
using PortFit = std::function<QString(const std::function<QString(const QString &)> &message,
                                      const QString &port)>;

// What the port check writes on the status label.
StatusMessage portCheckMessage(const PortProbe &probe, const PortFit &fit = {});

// On the status label while the device is asked.
QString deviceCheckRunningText();

// What the port check writes once it has asked the device: its firmware,
// that none answered on a port that opened, that the line talks, or the
// port's finding as above.
StatusMessage deviceCheckMessage(const DeviceProbeResult &result, const PortFit &fit = {});

// A line that sends bytes no request asked for: no device, whatever it says.
QString lineTalksText();

// Why a transfer found the port closed to it, in the port check's words;
// a port that opens for the check itself is named as one that would not.
QString openFailureText(const PortProbe &probe, const PortFit &fit = {});

// Why the check after programming could not read the device back. The port
// was open a moment before: its name alone, without the device or a group,
// leaves room on the status label to say that the check did not run.
QString programCheckFailureText(const PortProbe &probe, const PortFit &fit = {});

} // namespace vesk
