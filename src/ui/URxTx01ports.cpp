// The main window's port menu beyond "COM&1" and "COM&2": the serial ports
// found on this machine, the built-in simulated device and the port check.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "link/portname.h"
#include "link/portprobe.h"
#include "link/simport.h"
#include "portcheck.h"
#include "portmenu.h"
#include "rememberedchoices.h"
#include "searchtexts.h"
#include "statusfit.h"
#include "transfertexts.h"

#include <QActionGroup>
#include <QInputDialog>

#include <algorithm>

using namespace vesk;

// Below "COM&2": a separator, the found ports (filled in whenever the menu
// opens), the simulator, a separator and the port check. All port items are
// one exclusive group with "COM&1" and "COM&2".
void TForm1::setupPortMenu()
{
    ui->COM11->actionGroup()->addAction(ui->Simulator1);
    // Off at the very first start; then as the user left it. Switched on, it
    // keeps the port chosen now, and from then on each one the user chooses.
    rememberChoice(ui->Anschlussmerken1, JobChoice::RememberPort,
                   [this](ChoiceStored why) { choiceNotStoredSaid(why); });
    connect(ui->Anschlussmerken1, &QAction::toggled, this, [this](bool on) {
        if (on)
            rememberPort();
    });

    connect(ui->MKommunikation, &QMenu::aboutToShow, this, &TForm1::rebuildPortMenu);
    connect(ui->Simulator1, &QAction::triggered, this, &TForm1::Simulator1Click);
    connect(ui->Verbindungpruefen1, &QAction::triggered, this, &TForm1::Verbindungpruefen1Click);
    connect(ui->Geraetsuchen1, &QAction::triggered, this, &TForm1::Geraetsuchen1Click);
    connect(&m_deviceCheck, &DeviceProbeJob::finished, this, &TForm1::deviceCheckFinished);
    connect(&m_search, &DeviceSearch::finished, this, &TForm1::searchFinished);
}

// An adapter plugged in since the menu was last open shows up now.
void TForm1::rebuildPortMenu()
{
    QActionGroup *group = ui->COM11->actionGroup();
    QString checkedBefore;
    for (QAction *item : std::as_const(m_listedPorts)) {
        if (item->isChecked())
            checkedBefore = item->data().toString();
        ui->MKommunikation->removeAction(item);
        group->removeAction(item);
        item->deleteLater();
    }
    m_listedPorts.clear();

    const PortMenu menu = portMenu(m_portLister(), m_link.port(), checkedBefore);
    for (const PortMenuItem &entry : menu.listed) {
        auto *item = new QAction(entry.text, this);
        item->setCheckable(true);
        item->setData(entry.portName);
        group->addAction(item);
        ui->MKommunikation->insertAction(ui->Simulator1, item);
        connect(item, &QAction::triggered, this,
                [this, item] { choosePort(item, item->data().toString()); });
        if (entry.checked)
            item->setChecked(true);
        m_listedPorts.append(item);
    }
    if (menu.simulatorChecked)
        ui->Simulator1->setChecked(true);
}

void TForm1::rememberPort()
{
    if (!ui->Anschlussmerken1->isChecked())
        return;
    if (const ChoiceStored stored = storeText(StoredText::Port, m_link.port());
        stored != ChoiceStored::Stored)
        choiceNotStoredSaid(stored);
}

// The settings file is the user's to edit: a name that stands for no serial
// port (nor the simulator) leaves the window on its first port.
void TForm1::startOnRememberedPort()
{
    if (!ui->Anschlussmerken1->isChecked())
        return;
    const QString name = loadStoredText(StoredText::Port);
    if (!isSimulatorPort(name) && portDevicePath(name).isEmpty())
        return;
    m_link.setPort(name); // closed: only takes the name
    if (name == QLatin1String("COM2"))
        ui->COM21->setChecked(true);
    else if (isSimulatorPort(name))
        ui->Simulator1->setChecked(true);
    showdata();
}

// The simulator's name only closes an open serial port, so this never fails.
void TForm1::Simulator1Click()
{
    choosePort(ui->Simulator1, simulatorPortName());
}

// The port opens, then the device is asked; the window stays live meanwhile.
// While a transfer holds the port the device is not asked: the port's
// finding says it is open.
void TForm1::Verbindungpruefen1Click()
{
    if (m_deviceCheck.running())
        return;
    if (m_search.running()) {
        showFailure(lineTaken());
        return;
    }
    if (const std::optional<DeviceProbeResult> result = m_deviceCheck.start()) {
        deviceCheckFinished(*result);
        return;
    }
    buttonsEnabled(false);
    showInfo(deviceCheckRunningText());
}

void TForm1::deviceCheckFinished(const DeviceProbeResult &result)
{
    buttonsEnabled(true);
    const StatusMessage message = deviceCheckMessage(result, nameFitter(*ui->info));
    const QString whole = leftOut(message.text, deviceCheckMessage(result).text);
    if (message.failure)
        showFailure(message.text, whole);
    else
        showInfo(message.text, whole);
}

// The window's own link lets its port go, so the search can open it too.
void TForm1::Geraetsuchen1Click()
{
    if (m_search.running())
        return;
    if (const QString taken = lineTaken(); !taken.isEmpty()) {
        showFailure(taken);
        return;
    }
    if (m_link.busy()) {
        showFailure(busytext::transfer);
        return;
    }
    m_link.closePort();
    buttonsEnabled(false);
    showInfo(searchRunningText());
    m_search.start(searchPorts(m_portLister()));
}

void TForm1::searchFinished(const QList<DeviceProbeResult> &results)
{
    buttonsEnabled(true);
    const QList<DeviceProbeResult> answered = answeredDevices(results);
    if (answered.isEmpty()) {
        const bool talks = std::any_of(results.begin(), results.end(), [](const auto &result) {
            return result.kind == DeviceProbeResult::Kind::Talks;
        });
        showFailure(talks ? lineTalksText() : noDeviceMessage(int(results.size())).text);
        return;
    }
    if (answered.size() == 1) {
        chooseFoundDevice(answered.first());
        return;
    }
    // Several answer: the user picks one, or none.
    QStringList items;
    for (const DeviceProbeResult &device : answered)
        items.append(deviceChoiceText(device));
    auto *dialog = new QInputDialog(this);
    dialog->setObjectName(QStringLiteral("Geraetwahl"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Gerät wählen"));
    dialog->setLabelText(QStringLiteral("Mehrere Geräte antworten:"));
    dialog->setComboBoxItems(items);
    dialog->setComboBoxEditable(false);
    connect(dialog, &QInputDialog::textValueSelected, this,
            [this, answered, items](const QString &item) {
                const qsizetype index = items.indexOf(item);
                if (index >= 0)
                    chooseFoundDevice(answered.at(index));
            });
    showInfo(severalDevicesText());
    dialog->open();
}

// As choosing its item in the port menu.
void TForm1::chooseFoundDevice(const DeviceProbeResult &device)
{
    const QString name = device.port.name;
    QAction *item = nullptr;
    if (name == QLatin1String("COM1"))
        item = ui->COM11;
    else if (name == QLatin1String("COM2"))
        item = ui->COM21;
    else {
        rebuildPortMenu();
        for (QAction *listed : std::as_const(m_listedPorts))
            if (listed->data().toString() == name)
                item = listed;
    }
    if (!item)
        return; // gone from the machine since the search
    choosePort(item, name);
    if (m_link.port() == name)
        showInfo(deviceChosenText(device));
}
