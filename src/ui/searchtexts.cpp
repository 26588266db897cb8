/*
 * Decides which ports the device search asks and words its messages for the status label and the
 * list of devices. The port list borrows portMenu's filtering, so search and menu agree on names,
 * duplicates and the simulator.
 */
#include "searchtexts.h"

#include "portmenu.h"

#include <QCoreApplication>

namespace vesk {

QStringList searchPorts(const QList<FoundPort> &found)
{
    QStringList ports;
    // COM1 and COM2 come first, in this order, and under these names rather than the found ones.
    // The break keeps a port from being asked twice when several entries match it. If B is the
    // same port as COM1 and A is an ordinary one, found ports A, B give COM1, A.
    for (const QString &com : {QStringLiteral("COM1"), QStringLiteral("COM2")})
        for (const FoundPort &port : found)
            if (samePort(port.name, com)) {
                ports.append(com);
                break;
            }
    // portMenu leaves out COM1, COM2 and the simulator, so nothing added above comes again; the
    // check marks are not used here.
    for (const PortMenuItem &item : portMenu(found, {}, {}).listed)
        ports.append(item.portName);
    return ports;
}

QString searchRunningText()
{
    return QCoreApplication::translate("vesk::searchtext", "Gerät wird gesucht …");
}

QString severalDevicesText()
{
    return QCoreApplication::translate("vesk::searchtext",
                                       "Mehrere Geräte antworten: bitte wählen");
}

QString deviceChosenText(const DeviceProbeResult &device)
{
    // Both texts go in with one arg call, so a "%2" inside the port name would not be taken for a
    // place to fill.
    return QCoreApplication::translate("vesk::searchtext", "Gerät an %1 gewählt, Firmware %2")
        .arg(device.port.name, device.firmwareText());
}

StatusMessage noDeviceMessage(int portsAsked)
{
    if (portsAsked == 0)
        return {QCoreApplication::translate("vesk::searchtext",
                                            "Kein Anschluss gefunden: Adapter einstecken"),
                true};
    return {QCoreApplication::translate("vesk::searchtext",
                                        "Kein Gerät antwortet: Gerät einschalten, Kabel prüfen"),
            true};
}

QString deviceChoiceText(const DeviceProbeResult &device)
{
    return QCoreApplication::translate("vesk::searchtext", "%1   Firmware %2   eigene Adresse %3")
        .arg(device.port.name, device.firmwareText())
        .arg(device.ownAddress);
}

} // namespace vesk
