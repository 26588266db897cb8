/*
 * Turns the ports found on the machine into menu items and decides which one carries the check
 * mark. portMenu first filters the found ports into a list, then looks for the mark's place in
 * falling precedence: the simulator, the current port, the item marked before. At most one item
 * gets the mark.
 */
#include "portmenu.h"

#include "link/sim/simport.h"

#include <algorithm>

namespace vesk {

namespace {

QString menuText(const FoundPort &port)
{
    // Name "COM5" with description " A&B " gives "COM5 – A&&B"; a blank description leaves just
    // the name.
    QString text = port.name;
    const QString description = port.description.trimmed();
    if (!description.isEmpty())
        text += QStringLiteral(" – ") + description;
    // A single ampersand would mark an access key.
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool hasOwnItem(const QString &name)
{
    return samePort(name, QStringLiteral("COM1")) || samePort(name, QStringLiteral("COM2")) ||
           isSimulatorPort(name);
}

} // namespace

PortMenu portMenu(const QList<FoundPort> &found, const QString &currentPort,
                  const QString &checkedBefore)
{
    PortMenu menu;
    for (const FoundPort &port : found) {
        if (port.name.isEmpty() || hasOwnItem(port.name))
            continue;
        // Two entries that samePort takes for one port give one item, worded after the first.
        const bool listedAlready = std::any_of(
            menu.listed.cbegin(), menu.listed.cend(),
            [&port](const PortMenuItem &item) { return samePort(item.portName, port.name); });
        if (!listedAlready)
            menu.listed.append({port.name, menuText(port)});
    }

    menu.simulatorChecked = isSimulatorPort(currentPort);
    // Returning here leaves the listed items unchecked, whatever checkedBefore names.
    if (menu.simulatorChecked)
        return menu;
    for (PortMenuItem &item : menu.listed) {
        if (samePort(item.portName, currentPort)) {
            item.checked = true;
            return menu;
        }
    }
    for (PortMenuItem &item : menu.listed) {
        if (!checkedBefore.isEmpty() && item.portName == checkedBefore) {
            item.checked = true;
            break;
        }
    }
    return menu;
}

} // namespace vesk
