// The main window's side of the device link: the transfer commands, the
// received-byte and watchdog events, the port menu, and what a transfer shows.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "classicwidgets.h"
#include "link/ecomport.h"
#include "look.h"
#include "portcheck.h"
#include "rememberedchoices.h"
#include "statusfit.h"
#include "transfertexts.h"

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
    connect(&m_link, &DeviceLink::started, this, &TForm1::transferStarted);
    connect(&m_link, &DeviceLink::beep, this, &TForm1::beep);
    connect(&m_link, &DeviceLink::logLine, this, &TForm1::logLine);
    connect(&m_link, &DeviceLink::buttonsEnabled, this, &TForm1::buttonsEnabled);
    connect(&m_session, &DeviceSession::programStarted, this, &TForm1::programStarted);
    connect(&m_session, &DeviceSession::phaseEnded, this, &TForm1::sessionStepEnded);
    connect(&m_session, &DeviceSession::finished, this, &TForm1::sessionFinished);
    connect(ui->COM11, &QAction::triggered, this, &TForm1::COM11Click);
    connect(ui->COM21, &QAction::triggered, this, &TForm1::COM21Click);
    setupPortMenu();
}

// A command works on what the window shows. While a program transfer runs,
// no other transfer may take the line from it: the device would be left
// half-programmed.
void TForm1::sessionCommand(SessionJob job)
{
    commitFocusedEntry();
    if (const QString taken = lineTaken(); !taken.isEmpty()) {
        showFailure(taken);
        return;
    }
    job.image = EDATA;
    m_sessionKind = job.kind;
    m_sending.reset();
    m_session.setHistory(m_history, JobChoices::load().historyLimit);
    const TransferStart started = m_session.start(job);
    if (!started)
        showStartFailure(*started.failure, Starting::Transfer);
}

// The check and the search ask with the window's buttons off, as a transfer
// runs with them.
QString TForm1::lineTaken() const
{
    if (m_link.transfer().progmode() == 1)
        return busytext::programming();
    if (m_deviceCheck.running())
        return busytext::deviceCheck();
    if (m_search.running())
        return busytext::search();
    return {};
}

// A send that fails while a transfer starts has ended the attempt; the
// serial component's message goes to an error box, as for any error that
// leaves a command. The start does not tell why the port stayed shut;
// trying it once more does.
void TForm1::showStartFailure(const TransferResult &failure, Starting starting)
{
    if (failure.kind == TransferResult::Kind::SendFailed) {
        showErrorBox(this, windowTitle(), failure.detail);
        return;
    }
    const PortProbe probe = m_link.probe();
    const auto text = starting == Starting::Transfer ? openFailureText : programCheckFailureText;
    const QString shown = text(probe, nameFitter(*ui->info));
    showFailure(shown, leftOut(shown, text(probe, {})));
}

void TForm1::LeseButtonClick()
{
    sessionCommand({SessionJob::Kind::Read, {}, false, false});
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
    rememberPort();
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

// The status text is emptied; its colour stays until the transfer's end.
void TForm1::transferStarted()
{
    ui->info->setMessage({});
}

void TForm1::logLine(const QString &line)
{
    ui->MM->appendPlainText(line);
}

void TForm1::buttonsEnabled(bool enabled)
{
    m_transferFocus.setButtonsEnabled({ui->LeseButton, ui->ProgButton}, enabled);
}
