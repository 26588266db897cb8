// The main window's history: every image read, programmed or taken over,
// and the edits left at exit, kept as .rt1 files beside the transfers and
// never in their way; its list, and the choice of the backup before
// programming. The device session writes the events of its jobs.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "historydialog.h"
#include "historytexts.h"
#include "rememberedchoices.h"

#include <QCloseEvent>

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
    rememberChoice(VordemProgrammierensichern1,
                   QStringLiteral("Kommunikation/VorDemProgrammierenSichern"),
                   [this] { showFailure(choiceNotStored); });
}

// The window's own events; those of a device job its session writes.
bool TForm1::record(HistoryEvent event, const ConfigImage &image, int failedByte)
{
    return m_history.write(event, image, m_link.port(), failedByte, {}, historyLimit()).has_value();
}

// With the backup chosen, the device's image goes into the history first;
// the program transfer starts once that read has ended well and was kept.
void TForm1::ProgButtonClick()
{
    sessionCommand({SessionJob::Kind::Program,
                    {},
                    VordemProgrammierensichern1->isChecked(),
                    NachdemProgrammierenpruefen1->isChecked()});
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

// Edits that nobody kept go into the history rather than nowhere.
void TForm1::closeEvent(QCloseEvent *event)
{
    commitFocusedEntry(); // what the field shows is the edit
    if (m_document.hasUnkeptEdits())
        record(HistoryEvent::UnsavedAtExit, EDATA);
    QMainWindow::closeEvent(event);
}
