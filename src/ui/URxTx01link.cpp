// The main window's side of the device link: the transfer commands, the
// received-byte and watchdog events, the port menu, and what a transfer shows.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "classicwidgets.h"
#include "link/ecomport.h"
#include "look.h"
#include "portcheck.h"

using namespace vesk;

void TForm1::connectLink()
{
    // A child of the window like every component; its serial component and
    // watchdog are found by their names RS232 and Timer1.
    m_link.setObjectName(QStringLiteral("DeviceLink"));
    connect(ui->LeseButton, &QPushButton::clicked, this, &TForm1::LeseButtonClick);
    connect(ui->Datenempfangen1, &QAction::triggered, this, &TForm1::LeseButtonClick);
    connect(ui->ProgButton, &QPushButton::clicked, this, &TForm1::ProgButtonClick);
    connect(ui->Datensenden1, &QAction::triggered, this, &TForm1::ProgButtonClick);
    connect(&m_link, &DeviceLink::gaugeVisible, this, &TForm1::gaugeVisible);
    connect(&m_link, &DeviceLink::gaugeProgress, this, &TForm1::gaugeProgress);
    connect(&m_link, &DeviceLink::info, this, &TForm1::info);
    connect(&m_link, &DeviceLink::beep, this, &TForm1::beep);
    connect(&m_link, &DeviceLink::logLine, this, &TForm1::logLine);
    connect(&m_link, &DeviceLink::buttonsEnabled, this, &TForm1::buttonsEnabled);
    connect(&m_link, &DeviceLink::imageReplaced, this, &TForm1::imageReplaced);
    connect(ui->COM11, &QAction::triggered, this, &TForm1::COM11Click);
    connect(ui->COM21, &QAction::triggered, this, &TForm1::COM21Click);
    setupPortMenu();
}

// A command works on what the window shows. While a program transfer runs,
// no other transfer may take the line from it: the device would be left
// half-programmed.
void TForm1::transferCommand(AfterTransfer after, bool (DeviceLink::*start)())
{
    commitFocusedEntry();
    if (m_link.transfer().progmode() == 1) {
        showFailure(QStringLiteral("Programmierung läuft noch"));
        return;
    }
    // The start does not tell why the port stayed shut; trying it once more does.
    if (!startTransfer(after, start))
        showFailure(openFailureText(m_link.probe()));
}

// A send that fails while a transfer starts has ended the attempt; the
// serial component's message goes to an error box, as for any error that
// leaves a command. `after` is what the window does when the transfer ends.
bool TForm1::startTransfer(AfterTransfer after, bool (DeviceLink::*start)())
{
    m_afterTransfer = after;
    bool opened = true;
    try {
        if ((m_link.*start)())
            return true;
        opened = false;
    } catch (const EComPort &error) {
        showErrorBox(this, windowTitle(), error.message());
    }
    m_afterTransfer = AfterTransfer::Nothing;
    return opened;
}

void TForm1::LeseButtonClick()
{
    transferCommand(AfterTransfer::Nothing, &DeviceLink::startRead);
}

void TForm1::ProgButtonClick()
{
    const AfterTransfer after = NachdemProgrammierenpruefen1->isChecked()
                                    ? AfterTransfer::CheckProgram
                                    : AfterTransfer::Nothing;
    transferCommand(after, &DeviceLink::startProgram);
}

void TForm1::COM11Click()
{
    choosePort(ui->COM11, QStringLiteral("COM1"));
}

void TForm1::COM21Click()
{
    choosePort(ui->COM21, QStringLiteral("COM2"));
}

// An open port is reopened under the new name at once. When that fails the
// new name is kept, the port is closed and the status bar keeps the old name
// until the next redisplay.
void TForm1::choosePort(QAction *item, const QString &name)
{
    item->setChecked(true);
    try {
        m_link.setPort(name);
    } catch (const EComPort &error) {
        showErrorBox(this, windowTitle(), error.message());
        return;
    }
    showdata();
}

void TForm1::gaugeVisible(bool visible)
{
    ui->Gauge->setVisible(visible);
}

void TForm1::gaugeProgress(int percent)
{
    ui->Gauge->setValue(percent);
}

void TForm1::info(const QString &text, InfoColour colour)
{
    switch (colour) {
    case InfoColour::Unchanged:
        ui->info->setText(text);
        break;
    case InfoColour::Black:
        showInfo(text);
        break;
    case InfoColour::Red:
        // The engine reports the beep of a failure on its own.
        setInfoText(text, Qt::red);
        break;
    }
}

void TForm1::logLine(const QString &line)
{
    ui->MM->appendPlainText(line);
}

void TForm1::buttonsEnabled(bool enabled)
{
    ui->LeseButton->setEnabled(enabled);
    ui->ProgButton->setEnabled(enabled);
}

void TForm1::imageReplaced()
{
    m_document.readArrived();
}
