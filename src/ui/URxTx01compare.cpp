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
#include "portcheck.h"
#include "rememberedchoices.h"
#include "statusfit.h"
#include "transfertexts.h"

#include <QTimer>

#include <utility>

using namespace vesk;
using namespace vesk::filemessage;

namespace {

// The item after `item` in its menu, to insert new items behind it.
QAction *actionAfter(QMenu *menu, QAction *item)
{
    const QList<QAction *> items = menu->actions();
    return items.value(items.indexOf(item) + 1);
}

} // namespace

void TForm1::setupCompareMenu()
{
    MitDateivergleichen1 = new QAction(QStringLiteral("Mit &Datei vergleichen…"), this);
    MitDateivergleichen1->setObjectName(QStringLiteral("MitDateivergleichen1"));
    ui->MDatei->insertAction(actionAfter(ui->MDatei, ui->Speichern1), MitDateivergleichen1);
    connect(MitDateivergleichen1, &QAction::triggered, this, &TForm1::MitDateivergleichen1Click);

    // Behind "Daten &empfangen", set apart from the port items.
    QMenu *menu = ui->MKommunikation;
    QAction *ports = actionAfter(menu, ui->Datenempfangen1);
    MitGeraetvergleichen1 = new QAction(QStringLiteral("Mit Gerät &vergleichen"), this);
    MitGeraetvergleichen1->setObjectName(QStringLiteral("MitGeraetvergleichen1"));
    menu->insertAction(ports, MitGeraetvergleichen1);
    // Off at the very first start; then as the user left it.
    NachdemProgrammierenpruefen1 =
        new QAction(QStringLiteral("&Nach dem Programmieren prüfen"), this);
    NachdemProgrammierenpruefen1->setObjectName(QStringLiteral("NachdemProgrammierenpruefen1"));
    NachdemProgrammierenpruefen1->setCheckable(true);
    menu->insertAction(ports, NachdemProgrammierenpruefen1);
    rememberChoice(NachdemProgrammierenpruefen1,
                   QStringLiteral("Kommunikation/NachDemProgrammierenPruefen"),
                   [this] { showFailure(choiceNotStored); });
    menu->insertSeparator(ports);

    connect(MitGeraetvergleichen1, &QAction::triggered, this, &TForm1::MitGeraetvergleichen1Click);
    connect(&m_link, &DeviceLink::readCompleted, this,
            [this](const ConfigImage::Bytes &bytes) { m_deviceImage.EDATA = bytes; });
    connect(&m_link, &DeviceLink::finished, this, &TForm1::transferFinished);
    connect(&m_programCheck, &ProgramCheckJob::finished, this, &TForm1::programCheckFinished);
}

void TForm1::MitGeraetvergleichen1Click()
{
    transferCommand(AfterTransfer::ShowCompare, [this] { return m_link.startCompareRead(); });
}

// Every transfer's end on the status label, then the next step of a command
// that goes on after its transfer.
// A history that could not be written adds its note to the transfer's own
// text, which keeps its colour: a failed transfer stays red, and a good one
// does not look failed.
void TForm1::transferFinished(const TransferResult &result)
{
    historyFinished(result);
    const AfterTransfer after = std::exchange(m_afterTransfer, AfterTransfer::Nothing);
    StatusMessage message = transferMessage(result);
    const bool historyLost = std::exchange(m_historyLost, false);
    const bool programNext = after == AfterTransfer::Program && result.ok() && !historyLost;
    if (after == AfterTransfer::Program && !result.ok())
        message = historymessage::backupFailed(message);
    else if (after == AfterTransfer::Program && historyLost)
        message = historymessage::backupNotSaved;
    else if (historyLost)
        message = historymessage::withHistoryLost(result);
    if (message.failure)
        showFailure(message.text, message.detail);
    else if (!programNext)
        showInfo(message.text, message.detail);
    if (result.ok() && after == AfterTransfer::ShowCompare)
        showCompare(CompareTarget::Device, compareWithDevice(), m_deviceImage);
    // From the event loop, once the read has wound up completely.
    if (programNext)
        QTimer::singleShot(0, this, &TForm1::startProgram);
}

// A transfer that ended badly has said so already; another transfer that
// took the line over has its own end.
void TForm1::programCheckFinished(const ProgramCheckResult &result)
{
    if (result.checked()) {
        const QString summary = programCheckSummary(result.differences);
        if (result.differences.isEmpty()) {
            showInfo(summary);
            return;
        }
        showFailure(fitOr(*ui->info, summary, programCheckCount(result.differences.size())),
                    summary);
        openCompareDialog(CompareTarget::Device, result.differences, m_deviceImage);
        return;
    }
    const TransferResult::Kind kind = result.transfer.kind;
    if (result.phase == ProgramCheckResult::Phase::Check &&
        (kind == TransferResult::Kind::PortFailed || kind == TransferResult::Kind::SendFailed))
        showStartFailure(result.transfer, Starting::ProgramCheck);
}

// The window's image as a program transfer would send it.
QList<Difference> TForm1::compareWithDevice() const
{
    return compareImages(asProgrammed(EDATA), m_deviceImage);
}

// The file is chosen in the load dialog, whose file name stays the window's
// current one: comparing opens nothing.
void TForm1::MitDateivergleichen1Click()
{
    commitFocusedEntry();
    const QString current = OpenDialog1->fileName();
    const bool chosen = OpenDialog1->execute();
    const QString path = OpenDialog1->fileName();
    OpenDialog1->setFileName(current);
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
    showCompare(CompareTarget::File, compareImages(asProgrammed(EDATA), asProgrammed(file->image)),
                file->image);
}

void TForm1::showCompare(CompareTarget target, const QList<Difference> &differences,
                         const ConfigImage &other)
{
    const QString summary = compareSummary(target, differences.size());
    if (differences.isEmpty())
        showInfo(summary);
    else
        showFailure(summary);
    openCompareDialog(target, differences, other);
}

void TForm1::openCompareDialog(CompareTarget target, const QList<Difference> &differences,
                               const ConfigImage &other)
{
    delete m_compareDialog;
    m_compareDialog = new CompareDialog(this, target, differences, EDATA, other);
    m_compareDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_compareDialog, &QDialog::accepted, this, [this, other] { takeOverImage(other); });
    m_compareDialog->open();
}

void TForm1::takeOverImage(const ConfigImage &image)
{
    m_document.replace(image);
    if (!record(HistoryEvent::TakenOver, EDATA)) {
        m_historyLost = false;
        showInfo(historymessage::notSaved);
    }
}
