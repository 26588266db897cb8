#pragma once

#include "link/engine/deviceprobe.h"
#include "link/port/portlist.h"
#include "statusmessage.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk {

// The ports the device search asks: those found on this machine, under the
// names the port menu chooses them by ("COM1" and "COM2" for their devices).
// The simulated device always answers and is left out.
QStringList searchPorts(const QList<FoundPort> &found);

// On the status label while the search runs.
QString searchRunningText();
// On the status label while the user picks one of several devices.
QString severalDevicesText();
// The search's end when one device was chosen.
QString deviceChosenText(const DeviceProbeResult &device);
// The search's end when no device can be chosen: what to do about it.
StatusMessage noDeviceMessage(int portsAsked);
// One line of the list the user picks from when several devices answer.
QString deviceChoiceText(const DeviceProbeResult &device);

} // namespace vesk
