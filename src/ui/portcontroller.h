#pragma once

#include "link/engine/deviceprobe.h"
#include "link/port/portlist.h"

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace vesk {

class DeviceLink;
class WindowFace;

// The port menu beyond "COM&1" and "COM&2": the serial ports found on this
// machine (filled in whenever the menu opens), the built-in simulated
// device, the port check "Verbindung &prüfen" and "Anschluss &merken". All
// port items are one exclusive group.
class PortController final : public QObject
{
    Q_OBJECT

public:
    struct Items
    {
        QMenu *menu;
        QAction *com1;
        QAction *com2;
        QAction *simulator;
        QAction *check;
        QAction *remember;
    };
    // Where the menu learns which serial ports this machine has.
    using PortLister = std::function<QList<FoundPort>()>;

    PortController(WindowFace &window, DeviceLink &link, Items items, QObject *parent);

    void setPortLister(PortLister lister) { m_portLister = std::move(lister); }
    QList<FoundPort> foundPorts() const { return m_portLister(); }

    // An open port is reopened under the new name at once. When that fails
    // the new name is kept, the port is closed and the status bar keeps the
    // old name until the next redisplay.
    void choosePort(QAction *item, const QString &name);
    // The item of a port name, the found ports listed anew; none when the
    // port has gone from the machine.
    QAction *itemOf(const QString &name);
    // At the start, with "Anschluss &merken" on: the port it kept.
    void startOnRememberedPort();
    bool checkRunning() const { return m_check.running(); }

private:
    void rebuild();
    void rememberPort();
    void startCheck();
    void checkFinished(const DeviceProbeResult &result);

    WindowFace &m_window;
    DeviceLink &m_link;
    Items m_items;
    PortLister m_portLister = foundSerialPorts;
    QList<QAction *> m_listed; // items of the ports found when the menu last opened
    // The port check asks the device on the window's port.
    DeviceProbeJob m_check;
};

} // namespace vesk
