/*
 * Runs the device search from its menu item to a chosen port. start refuses while the line is in
 * use, otherwise frees the port, turns the window's buttons off and hands the ports to m_search.
 * The results come back later through the finished signal, which turns the buttons on again and
 * splits by how many devices answered: none, one or several. One device, or the one picked from a
 * list, goes to chooseDevice.
 */
#include "searchcontroller.h"

#include "link/engine/devicelink.h"
#include "portcheck.h"
#include "portcontroller.h"
#include "searchtexts.h"
#include "transfertexts.h"
#include "windowface.h"

#include <QAction>
#include <QInputDialog>

#include <algorithm>

namespace vesk {

SearchController::SearchController(WindowFace &window, DeviceLink &link, PortController &ports,
                                   QAction *item, QObject *parent)
    : QObject(parent), m_window(window), m_link(link), m_ports(ports)
{
    connect(item, &QAction::triggered, this, &SearchController::start);
    connect(&m_search, &DeviceSearch::finished, this, &SearchController::finished);
}

// The window's own link lets its port go, so the search can open it too.
void SearchController::start()
{
    if (m_search.running())
        return;
    if (const QString taken = m_window.lineTaken(); !taken.isEmpty()) {
        m_window.showFailure(taken);
        return;
    }
    // These checks come before closePort, which would otherwise take the port from a running
    // transfer.
    if (m_link.busy()) {
        m_window.showFailure(busytext::transfer());
        return;
    }
    m_link.closePort();
    m_window.buttonsEnabled(false);
    m_window.showInfo(searchRunningText());
    m_search.start(searchPorts(m_ports.foundPorts()));
}

void SearchController::finished(const QList<DeviceProbeResult> &results)
{
    m_window.buttonsEnabled(true);
    const QList<DeviceProbeResult> answered = answeredDevices(results);
    if (answered.isEmpty()) {
        // Something on a line that talks without being an answering device gets its own message,
        // ahead of the general one.
        const bool talks = std::any_of(results.begin(), results.end(), [](const auto &result) {
            return result.kind == DeviceProbeResult::Kind::Talks;
        });
        m_window.showFailure(talks ? lineTalksText() : noDeviceMessage(int(results.size())).text);
        return;
    }
    if (answered.size() == 1) {
        chooseDevice(answered.first());
        return;
    }
    // Several answer: the user picks one, or none.
    QStringList items;
    for (const DeviceProbeResult &device : answered)
        items.append(deviceChoiceText(device));
    auto *dialog = new QInputDialog(m_window.dialogParent());
    dialog->setObjectName(QStringLiteral("Geraetwahl"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("Gerät wählen"));
    dialog->setLabelText(tr("Mehrere Geräte antworten:"));
    dialog->setComboBoxItems(items);
    // Without free text the dialog can return only one of the items, so the index below finds its
    // device again.
    dialog->setComboBoxEditable(false);
    // The lists are captured by value because open() does not wait: finished has returned by the
    // time the user picks. Cancelling emits no textValueSelected and so leaves the port as it was.
    connect(dialog, &QInputDialog::textValueSelected, this,
            [this, answered, items](const QString &item) {
                const qsizetype index = items.indexOf(item);
                if (index >= 0)
                    chooseDevice(answered.at(index));
            });
    m_window.showInfo(severalDevicesText());
    dialog->open();
}

void SearchController::chooseDevice(const DeviceProbeResult &device)
{
    const QString name = device.port.name;
    QAction *item = m_ports.itemOf(name);
    if (!item)
        return; // gone from the machine since the search
    m_ports.choosePort(item, name);
    // Success is reported only if the link really took the port over; choosing it may have ended
    // otherwise.
    if (m_link.port() == name)
        m_window.showInfo(deviceChosenText(device));
}

} // namespace vesk
