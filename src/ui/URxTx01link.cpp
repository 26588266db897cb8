// The main window's side of the device link: the transfer commands, the
// device jobs' ends, the two fixed ports, and what a transfer shows.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "classicwidgets.h"
#include "comparecontroller.h"
#include "historycontroller.h"
#include "historytexts.h"
#include "link/sim/simport.h"
#include "look.h"
#include "planwindow.h"
#include "portcheck.h"
#include "portcontroller.h"
#include "searchcontroller.h"
#include "statusfit.h"
#include "transfertexts.h"

#include <algorithm>
#include <utility>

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
    m_session.setHistory(m_history->history(), JobChoices::load().historyLimit);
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
    if (m_ports->checkRunning())
        return busytext::deviceCheck();
    if (searching())
        return busytext::search();
    // A plan window's workshop loop holds the port between its devices too.
    const QList<PlanWindow *> plans = findChildren<PlanWindow *>();
    if (std::any_of(plans.cbegin(), plans.cend(),
                    [this](const PlanWindow *plan) { return plan->programmingOn(m_link.port()); }))
        return busytext::planLoop();
    return {};
}

bool TForm1::searching() const
{
    return m_search->running();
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

// With the backup chosen, the device's image goes into the history first;
// the program transfer starts once that read has ended well and was kept.
void TForm1::ProgButtonClick()
{
    sessionCommand(
        {SessionJob::Kind::Program, {}, m_history->backupChosen(), m_compare->checkChosen()});
}

void TForm1::programStarted()
{
    m_document.forceSystemParameters();
}

void TForm1::COM11Click()
{
    m_ports->choosePort(ui->COM11, QStringLiteral("COM1"));
}

void TForm1::COM21Click()
{
    m_ports->choosePort(ui->COM21, QStringLiteral("COM2"));
}

// Every transfer's end on the status label. A read for the window is taken
// over first, as one step. A history that could not be written adds its
// note to the transfer's own text, which keeps its colour: a failed transfer
// stays red, and a good one does not look failed. A backup that went well
// says nothing: the program transfer follows.
void TForm1::sessionStepEnded(const SessionStep &step)
{
    const TransferResult &result = step.transfer;
    const SessionJob &job = m_session.job();
    if (step.phase == SessionPhase::Read && job.kind == SessionJob::Kind::Read && result.ok())
        m_document.takeRead(m_session.device()->EDATA);
    // What the user edited while it ran was not programmed.
    if (step.phase == SessionPhase::Program && result.ok() &&
        asProgrammed(job.image).EDATA == EDATA.EDATA)
        m_document.kept();
    StatusMessage message = transferMessage(result);
    const bool backup = step.phase == SessionPhase::Backup;
    if (backup && !result.ok())
        message = historymessage::backupFailed(message);
    else if (backup && step.historyLost)
        message = historymessage::backupNotSaved();
    else if (step.historyLost)
        message = historymessage::withHistoryLost(result);
    message.text += sessionNotes();
    if (message.failure)
        showFailure(message.text, message.detail);
    else if (!backup)
        showInfo(message.text, message.detail);
}

// A transfer that ended badly has said so already; a job whose next phase
// could not begin says why here.
void TForm1::sessionFinished(const SessionResult &result)
{
    if (m_session.job().kind == SessionJob::Kind::Compare && result.ok()) {
        m_compare->showCompare(CompareTarget::Device, m_link.port(),
                               compareImages(asProgrammed(EDATA), *result.device), *result.device,
                               sessionNotes());
        return;
    }
    if (result.checked()) {
        const QString summary = programCheckSummary(result.differences) + sessionNotes();
        if (result.differences.isEmpty()) {
            showInfo(summary);
            return;
        }
        showFailure(fitOr(*ui->info, summary,
                          programCheckCount(result.differences.size()) + sessionNotes()),
                    summary);
        m_compare->openDialog(CompareTarget::Device, m_link.port(), result.differences,
                              *result.device);
        return;
    }
    const TransferResult::Kind kind = result.transfer.kind;
    if (kind != TransferResult::Kind::PortFailed && kind != TransferResult::Kind::SendFailed)
        return;
    if (result.phase == SessionPhase::Check)
        showStartFailure(result.transfer, Starting::ProgramCheck);
    else if (result.phase == SessionPhase::Program)
        showStartFailure(result.transfer, Starting::Transfer);
}

// The simulated device never passes for a device; and programming on, the
// user learns that the device's firmware is not the one the file was made for.
QString TForm1::sessionNotes() const
{
    QString notes;
    if (m_session.job().kind == SessionJob::Kind::Program) {
        const std::optional<ConfigImage> &device = m_session.device();
        if (const std::optional<QString> firmware =
                firmwareMismatch(EDATA, device ? device->firmwareText() : QString()))
            notes += firmwareNote(*firmware);
    }
    if (isSimulatorPort(m_link.port()))
        notes += simulatorNote();
    return notes;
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
