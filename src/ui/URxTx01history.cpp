// The main window's history: every image read, programmed or taken over,
// and the edits left at exit, kept as .rt1 files beside the transfers and
// never in their way; its list, and the choice of the backup before
// programming. The device session writes the events of its jobs.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "exitquestion.h"
#include "historydialog.h"
#include "historytexts.h"
#include "rememberedchoices.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>

using namespace vesk;

void TForm1::setupHistory()
{
    connect(ui->Verlauf1, &QAction::triggered, this, &TForm1::Verlauf1Click);

    // Off at the very first start; then as the user left it.
    rememberChoice(ui->VordemProgrammierensichern1, JobChoice::BackupBeforeProgram,
                   [this](ChoiceStored why) { choiceNotStoredSaid(why); });
}

// A file that is no regular file is said once: the choices hold for the run.
// Its path is shortened at the front, so that the file's own name shows.
void TForm1::choiceNotStoredSaid(ChoiceStored why)
{
    if (why == ChoiceStored::Failed)
        showFailure(choiceNotStored, QStringLiteral("Konfigurationsordner prüfen: %1")
                                         .arg(QDir::toNativeSeparators(settingsFilePath())));
    else if (!std::exchange(m_choicesNotKeptSaid, true))
        showFailure(fitInfo(choicesNotKept, settingsFilePath(), Qt::ElideLeft));
}

// Said at the start after an exit that left edits in the history, while that
// event is the newest; once, so that the next start says it no more.
void TForm1::reportEditsLeftAtExit()
{
    const QList<HistoryEntry> entries = m_history.entries();
    if (entries.isEmpty() || entries.front().event != HistoryEvent::UnsavedAtExit)
        return;
    const QString name = QFileInfo(entries.front().path).fileName();
    if (loadStoredText(StoredText::ReportedExitEdits) == name)
        return;
    // A settings file that refuses it says so at the check items; here the
    // note may come again at the next start, which loses nothing.
    storeText(StoredText::ReportedExitEdits, name);
    showInfo(historymessage::editsLeftAtExit(entries.front().time));
}

// The window's own events; those of a device job its session writes.
bool TForm1::record(HistoryEvent event, const ConfigImage &image, int failedByte)
{
    return m_history
        .write(event, image, m_link.port(), failedByte, {}, JobChoices::load().historyLimit)
        .has_value();
}

// With the backup chosen, the device's image goes into the history first;
// the program transfer starts once that read has ended well and was kept.
void TForm1::ProgButtonClick()
{
    sessionCommand({SessionJob::Kind::Program,
                    {},
                    ui->VordemProgrammierensichern1->isChecked(),
                    ui->NachdemProgrammierenpruefen1->isChecked()});
}

void TForm1::programStarted(const ConfigImage &sent)
{
    m_sending = sent;
    m_document.forceSystemParameters();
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
