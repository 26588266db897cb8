// The main window's port menu beyond "COM&1" and "COM&2": the serial ports
// found on this machine, the built-in simulated device and the port check.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "link/portprobe.h"
#include "link/simport.h"
#include "portcheck.h"
#include "portmenu.h"

#include <QActionGroup>

using namespace vesk;

// Below "COM&2": a separator, the found ports (filled in whenever the menu
// opens), the simulator, a separator and the port check. All port items are
// one exclusive group with "COM&1" and "COM&2".
void TForm1::setupPortMenu()
{
    QMenu *menu = ui->MKommunikation;
    menu->addSeparator();
    Simulator1 = new QAction(QStringLiteral("Simulator (ohne Gerät)"), this);
    Simulator1->setObjectName(QStringLiteral("Simulator1"));
    Simulator1->setCheckable(true);
    ui->COM11->actionGroup()->addAction(Simulator1);
    menu->addAction(Simulator1);
    menu->addSeparator();
    Verbindungpruefen1 = new QAction(QStringLiteral("Verbindung &prüfen"), this);
    Verbindungpruefen1->setObjectName(QStringLiteral("Verbindungpruefen1"));
    menu->addAction(Verbindungpruefen1);

    connect(menu, &QMenu::aboutToShow, this, &TForm1::rebuildPortMenu);
    connect(Simulator1, &QAction::triggered, this, &TForm1::Simulator1Click);
    connect(Verbindungpruefen1, &QAction::triggered, this, &TForm1::Verbindungpruefen1Click);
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
        ui->MKommunikation->insertAction(Simulator1, item);
        connect(item, &QAction::triggered, this,
                [this, item] { choosePort(item, item->data().toString()); });
        if (entry.checked)
            item->setChecked(true);
        m_listedPorts.append(item);
    }
    if (menu.simulatorChecked)
        Simulator1->setChecked(true);
}

// The simulator's name only closes an open serial port, so this never fails.
void TForm1::Simulator1Click()
{
    choosePort(Simulator1, simulatorPortName());
}

void TForm1::Verbindungpruefen1Click()
{
    const StatusMessage message = portCheckMessage(m_link.probe());
    if (message.failure)
        showFailure(message.text);
    else
        showInfo(message.text);
}
