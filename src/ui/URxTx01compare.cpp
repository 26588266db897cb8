// The main window's compares: the window's image against the device's or
// against a file's, setting by setting, as either would reach a device.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "comparedialog.h"
#include "filedialog.h"
#include "filemessages.h"
#include "files/rt1io.h"
#include "historytexts.h"
#include "link/devicelink.h"
#include "link/simport.h"
#include "portcheck.h"
#include "rememberedchoices.h"
#include "statusfit.h"
#include "transfertexts.h"

#include <utility>

using namespace vesk;
using namespace vesk::filemessage;

void TForm1::setupCompareMenu()
{
    connect(ui->MitDateivergleichen1, &QAction::triggered, this,
            &TForm1::MitDateivergleichen1Click);
    CompareOpenDialog1 = std::make_unique<FileDialog>(
        this, QStringLiteral("CompareOpenDialog1"), QStringLiteral("Datei zum Vergleichen wählen"),
        QFileDialog::AcceptOpen);

    // Off at the very first start; then as the user left it.
    rememberChoice(ui->NachdemProgrammierenpruefen1, JobChoice::CheckAfterProgram,
                   [this](ChoiceStored why) { choiceNotStoredSaid(why); });
    connect(ui->MitGeraetvergleichen1, &QAction::triggered, this,
            &TForm1::MitGeraetvergleichen1Click);
}

void TForm1::MitGeraetvergleichen1Click()
{
    sessionCommand({SessionJob::Kind::Compare, {}, false, false});
}

// Every transfer's end on the status label. A read for the window is taken
// over first, as one step. A history that could not be written adds its
// note to the transfer's own text, which keeps its colour: a failed transfer
// stays red, and a good one does not look failed. A backup that went well
// says nothing: the program transfer follows.
void TForm1::sessionStepEnded(const SessionStep &step)
{
    const TransferResult &result = step.transfer;
    if (step.phase == SessionPhase::Read && m_sessionKind == SessionJob::Kind::Read && result.ok())
        m_document.takeRead(m_session.device()->EDATA);
    if (step.phase == SessionPhase::Program) {
        // What the user edited while it ran was not programmed.
        const std::optional<ConfigImage> sent = std::exchange(m_sending, std::nullopt);
        if (result.ok() && sent && sent->EDATA == EDATA.EDATA)
            m_document.kept();
    }
    StatusMessage message = transferMessage(result);
    const bool backup = step.phase == SessionPhase::Backup;
    if (backup && !result.ok())
        message = historymessage::backupFailed(message);
    else if (backup && step.historyLost)
        message = historymessage::backupNotSaved;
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
    if (m_sessionKind == SessionJob::Kind::Compare && result.ok()) {
        showCompare(CompareTarget::Device, m_link.port(),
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
        openCompareDialog(CompareTarget::Device, m_link.port(), result.differences, *result.device);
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

// A dialog of its own, which proposes the window's file: comparing opens
// nothing, so the window's file stays.
void TForm1::MitDateivergleichen1Click()
{
    commitFocusedEntry();
    CompareOpenDialog1->setFileName(m_document.fileName());
    const bool chosen = CompareOpenDialog1->execute();
    const QString path = CompareOpenDialog1->fileName();
    if (!chosen) {
        showInfo(compareCancelled);
        return;
    }
    compareWithFile(path);
}

void TForm1::compareWithFile(const QString &path)
{
    commitFocusedEntry();
    const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
    if (!file) {
        showFailure(loadFailed);
        return;
    }
    // The system parameters of either reach a device only as their fixed values.
    showCompare(CompareTarget::File, path,
                compareImages(asProgrammed(EDATA), asProgrammed(file->image)), file->image);
}

// The simulated device never passes for a device; and programming on, the
// user learns that the device's firmware is not the one the file was made for.
QString TForm1::sessionNotes() const
{
    QString notes;
    if (m_sessionKind == SessionJob::Kind::Program) {
        const std::optional<ConfigImage> &device = m_session.device();
        if (const std::optional<QString> firmware =
                firmwareMismatch(EDATA, device ? device->firmwareText() : QString()))
            notes += firmwareNote(*firmware);
    }
    if (isSimulatorPort(m_link.port()))
        notes += simulatorNote;
    return notes;
}

void TForm1::showCompare(CompareTarget target, const QString &otherName,
                         const QList<Difference> &differences, const ConfigImage &other,
                         const QString &note)
{
    const QString summary = compareSummary(target, differences.size()) + note;
    if (differences.isEmpty())
        showInfo(summary);
    else
        showFailure(summary);
    openCompareDialog(target, otherName, differences, other);
}

void TForm1::openCompareDialog(CompareTarget target, const QString &otherName,
                               const QList<Difference> &differences, const ConfigImage &other)
{
    delete m_compareDialog;
    m_compareDialog = new CompareDialog(this, target, otherName, differences, EDATA, other);
    m_compareDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_compareDialog, &QDialog::accepted, this, [this, other] { takeOverImage(other); });
    m_compareDialog->open();
}

void TForm1::takeOverImage(const ConfigImage &image)
{
    m_document.replace(image);
    if (!record(HistoryEvent::TakenOver, EDATA))
        showInfo(historymessage::notSaved);
}
