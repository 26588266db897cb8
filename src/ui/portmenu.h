#pragma once

#include "link/port/portlist.h"

#include <QList>
#include <QString>

namespace vesk {

// One item for a found port in the menu "&Kommunikation".
struct PortMenuItem
{
    QString portName; // what choosing it sets
    QString text;     // location and description, ampersands kept literal
    bool checked = false;
};

// The part of the port menu that follows the machine: the found ports and
// the check mark among them and the simulator's item.
struct PortMenu
{
    QList<PortMenuItem> listed;
    bool simulatorChecked = false; // otherwise the simulator's item keeps its state
};

// The items for the ports found now. "COM1" and "COM2" have items of their
// own, so their devices are not listed again. The current port name, when it
// leads to a listed port or names the simulator, carries the check mark (a
// name taken from a file shows where it leads); otherwise the listed port
// that carried it before (checkedBefore, a port name) keeps it, and when that
// port is gone no listed item is checked.
PortMenu portMenu(const QList<FoundPort> &found, const QString &currentPort,
                  const QString &checkedBefore);

} // namespace vesk
