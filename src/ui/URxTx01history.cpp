// The main window's history: every image read, programmed or taken over,
// and the edits left at exit, kept as .rt1 files beside the transfers and
// never in their way; its list, and the backup before programming.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "exitquestion.h"
#include "historydialog.h"
#include "historytexts.h"
#include "rememberedchoices.h"

#include <QCloseEvent>
#include <QTimer>

using namespace vesk;

void TForm1::setupHistory()
{
    Verlauf1 = new QAction(QStringLiteral("&Verlauf…"), this);
    Verlauf1->setObjectName(QStringLiteral("Verlauf1"));
    // Behind the compare with a file, before the separator.
    const QList<QAction *> fileItems = ui->MDatei->actions();
    ui->MDatei->insertAction(fileItems.value(fileItems.indexOf(MitDateivergleichen1) + 1),
                             Verlauf1);
    connect(Verlauf1, &QAction::triggered, this, &TForm1::Verlauf1Click);

    // Beside "&Nach dem Programmieren prüfen"; off at the very first start.
    VordemProgrammierensichern1 =
        new QAction(QStringLiteral("Vor dem Pro&grammieren sichern"), this);
    VordemProgrammierensichern1->setObjectName(QStringLiteral("VordemProgrammierensichern1"));
    VordemProgrammierensichern1->setCheckable(true);
    ui->MKommunikation->insertAction(NachdemProgrammierenpruefen1, VordemProgrammierensichern1);
    rememberChoice(VordemProgrammierensichern1, JobChoice::BackupBeforeProgram,
                   [this](ChoiceStored why) { choiceNotStoredSaid(why); });

    connect(&m_link, &DeviceLink::started, this, &TForm1::historyStarted);
    connect(&m_link, &DeviceLink::readCompleted, this, &TForm1::historyReadCompleted);
}

// A file that is no regular file is said once: the choices hold for the run.
// Its path is shortened at the front, so that the file's own name shows.
void TForm1::choiceNotStoredSaid(ChoiceStored why)
{
    if (why == ChoiceStored::Failed)
        showFailure(choiceNotStored);
    else if (!std::exchange(m_choicesNotKeptSaid, true))
        showFailure(fitInfo(choicesNotKept, settingsFilePath(), Qt::ElideLeft));
}

bool TForm1::record(HistoryEvent event, const ConfigImage &image, int failedByte)
{
    const bool written =
        m_history
            .write(event, image, m_link.port(), failedByte, {}, JobChoices::load().historyLimit)
            .has_value();
    m_historyLost = m_historyLost || !written;
    return written;
}

void TForm1::historyStarted()
{
    m_historyLost = false;
    m_readIntoWindow = false;
    m_sending.reset();
    if (m_link.transfer().progmode() == 1)
        m_sending = EDATA; // the system parameters already forced
}

// A read into the window is kept as "Speichern" would write it now; a read
// that leaves the window alone (a compare, the backup) as the device holds it.
void TForm1::historyReadCompleted(const ConfigImage::Bytes &bytes)
{
    if (std::exchange(m_readIntoWindow, false)) {
        record(HistoryEvent::Read, EDATA);
        return;
    }
    ConfigImage read;
    read.EDATA = bytes;
    record(HistoryEvent::Read, read);
}

// A program transfer's image, whether it went out whole or stopped part-way.
// What the user edited while it ran was not programmed.
void TForm1::historyFinished(const TransferResult &result)
{
    const std::optional<ConfigImage> sent = std::exchange(m_sending, std::nullopt);
    if (!sent)
        return;
    if (result.ok()) {
        record(HistoryEvent::Programmed, *sent);
        if (sent->EDATA == EDATA.EDATA)
            m_document.kept();
    } else {
        record(HistoryEvent::ProgramFailed, *sent, result.byte);
    }
}

// With the backup chosen, the device's image goes into the history first;
// the program transfer starts once that read has ended well and was kept.
void TForm1::ProgButtonClick()
{
    if (VordemProgrammierensichern1->isChecked())
        transferCommand(AfterTransfer::Program, [this] { return m_link.startCompareRead(); });
    else
        startProgram();
}

void TForm1::startProgram()
{
    if (NachdemProgrammierenpruefen1->isChecked())
        transferCommand(AfterTransfer::Nothing, [this] { return m_programCheck.start(); });
    else
        transferCommand(AfterTransfer::Nothing, [this] { return m_link.startProgram(); });
}

void TForm1::Verlauf1Click()
{
    commitFocusedEntry();
    auto *dialog = new HistoryDialog(this, m_history.entries());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &HistoryDialog::loadRequested, this, &TForm1::loadFile);
    connect(dialog, &HistoryDialog::compareRequested, this, &TForm1::compareWithFile);
    dialog->open();
}

// Edits that nobody kept go into the history rather than nowhere; when
// they cannot, the user decides whether the window ends.
void TForm1::closeEvent(QCloseEvent *event)
{
    if (!keepUnsavedEdits() && !askEndWithoutKeeping(this, m_history.folder())) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TForm1::keepUnsavedEdits()
{
    commitFocusedEntry(); // what the field shows is the edit
    return !m_document.hasUnkeptEdits() || record(HistoryEvent::UnsavedAtExit, EDATA);
}
