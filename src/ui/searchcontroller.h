#pragma once

#include "link/engine/deviceprobe.h"

#include <QList>
#include <QObject>

class QAction;

namespace vesk {

class DeviceLink;
class PortController;
class WindowFace;

// "Gerät s&uchen": every found port asked at once, then the port of the one
// device that answers chosen, or of the one the user picks of several.
class SearchController final : public QObject
{
    Q_OBJECT

public:
    SearchController(WindowFace &window, DeviceLink &link, PortController &ports, QAction *item,
                     QObject *parent);

    bool running() const { return m_search.running(); }

private:
    void start();
    void finished(const QList<DeviceProbeResult> &results);
    // As choosing its item in the port menu.
    void chooseDevice(const DeviceProbeResult &device);

    WindowFace &m_window;
    DeviceLink &m_link;
    PortController &m_ports;
    DeviceSearch m_search;
};

} // namespace vesk
