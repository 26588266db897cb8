#include "portcontroller.h"

#include "classicwidgets.h"
#include "link/engine/devicelink.h"
#include "link/port/ecomport.h"
#include "link/port/portname.h"
#include "link/sim/simport.h"
#include "look.h"
#include "portcheck.h"
#include "portmenu.h"
#include "rememberedchoices.h"
#include "statusfit.h"
#include "windowface.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

namespace vesk {

PortController::PortController(WindowFace &window, DeviceLink &link, Items items, QObject *parent)
    : QObject(parent), m_window(window), m_link(link), m_items(items), m_check(link)
{
    m_items.com1->actionGroup()->addAction(m_items.simulator);
    // Off at the very first start; then as the user left it. Switched on, it
    // keeps the port chosen now, and from then on each one the user chooses.
    rememberChoice(m_items.remember, JobChoice::RememberPort,
                   [this](ChoiceStored why) { m_window.choiceNotStoredSaid(why); });
    connect(m_items.remember, &QAction::toggled, this, [this](bool on) {
        if (on)
            rememberPort();
    });

    connect(m_items.menu, &QMenu::aboutToShow, this, &PortController::rebuild);
    // The simulator's name only closes an open serial port, so this never fails.
    connect(m_items.simulator, &QAction::triggered, this,
            [this] { choosePort(m_items.simulator, simulatorPortName()); });
    connect(m_items.check, &QAction::triggered, this, &PortController::startCheck);
    connect(&m_check, &DeviceProbeJob::finished, this, &PortController::checkFinished);
}

// An adapter plugged in since the menu was last open shows up now.
void PortController::rebuild()
{
    QActionGroup *group = m_items.com1->actionGroup();
    QString checkedBefore;
    for (QAction *item : std::as_const(m_listed)) {
        if (item->isChecked())
            checkedBefore = item->data().toString();
        m_items.menu->removeAction(item);
        group->removeAction(item);
        item->deleteLater();
    }
    m_listed.clear();

    const PortMenu menu = portMenu(m_portLister(), m_link.port(), checkedBefore);
    for (const PortMenuItem &entry : menu.listed) {
        auto *item = new QAction(entry.text, m_window.dialogParent());
        item->setCheckable(true);
        item->setData(entry.portName);
        group->addAction(item);
        m_items.menu->insertAction(m_items.simulator, item);
        connect(item, &QAction::triggered, this,
                [this, item] { choosePort(item, item->data().toString()); });
        if (entry.checked)
            item->setChecked(true);
        m_listed.append(item);
    }
    if (menu.simulatorChecked)
        m_items.simulator->setChecked(true);
}

QAction *PortController::itemOf(const QString &name)
{
    if (name == QLatin1String("COM1"))
        return m_items.com1;
    if (name == QLatin1String("COM2"))
        return m_items.com2;
    rebuild();
    QAction *item = nullptr;
    for (QAction *listed : std::as_const(m_listed))
        if (listed->data().toString() == name)
            item = listed;
    return item;
}

void PortController::choosePort(QAction *item, const QString &name)
{
    item->setChecked(true);
    try {
        m_link.setPort(name);
    } catch (const EComPort &error) {
        QWidget *window = m_window.dialogParent();
        showErrorBox(window, window->windowTitle(), error.message());
        return;
    }
    rememberPort();
    m_window.showdata();
}

void PortController::rememberPort()
{
    if (!m_items.remember->isChecked())
        return;
    if (const ChoiceStored stored = storeText(StoredText::Port, m_link.port());
        stored != ChoiceStored::Stored)
        m_window.choiceNotStoredSaid(stored);
}

// The settings file is the user's to edit: a name that stands for no serial
// port (nor the simulator) leaves the window on its first port.
void PortController::startOnRememberedPort()
{
    if (!m_items.remember->isChecked())
        return;
    const QString name = loadStoredText(StoredText::Port);
    if (!isSimulatorPort(name) && portDevicePath(name).isEmpty())
        return;
    m_link.setPort(name); // closed: only takes the name
    if (name == QLatin1String("COM2"))
        m_items.com2->setChecked(true);
    else if (isSimulatorPort(name))
        m_items.simulator->setChecked(true);
    m_window.showdata();
}

// The port opens, then the device is asked; the window stays live meanwhile.
// While a transfer holds the port the device is not asked: the port's
// finding says it is open.
void PortController::startCheck()
{
    if (m_check.running())
        return;
    if (m_window.searching()) {
        m_window.showFailure(m_window.lineTaken());
        return;
    }
    if (const std::optional<DeviceProbeResult> result = m_check.start()) {
        checkFinished(*result);
        return;
    }
    m_window.buttonsEnabled(false);
    m_window.showInfo(deviceCheckRunningText());
}

void PortController::checkFinished(const DeviceProbeResult &result)
{
    m_window.buttonsEnabled(true);
    const StatusMessage message = deviceCheckMessage(result, nameFitter(m_window.infoLabel()));
    const QString whole = leftOut(message.text, deviceCheckMessage(result).text);
    if (message.failure)
        m_window.showFailure(message.text, whole);
    else
        m_window.showInfo(message.text, whole);
}

} // namespace vesk
