/*
 * Leads a compare from the menu to the window's image. A file goes from chooseFile through
 * compareWithFile and showCompare to openDialog; accepting the dialog ends in takeOver, which
 * replaces the document's image and records that in the history. For the device only a request
 * signal leaves here, and a result can enter through the public showCompare or openDialog. Nothing
 * in the document changes before the dialog is accepted.
 */
#include "comparecontroller.h"

#include "comparedialog.h"
#include "filedialog.h"
#include "filemessages.h"
#include "files/rt1io.h"
#include "historycontroller.h"
#include "historytexts.h"
#include "model/configdocument.h"
#include "rememberedchoices.h"
#include "windowface.h"

#include <QAction>

namespace vesk {

// Window, document and history are kept as references and not owned, so they must outlive this
// object.
CompareController::CompareController(WindowFace &window, ConfigDocument &document,
                                     HistoryController &history, Items items, QObject *parent)
    : QObject(parent), m_window(window), m_document(document), m_history(history), m_items(items)
{
    connect(m_items.withFile, &QAction::triggered, this, &CompareController::chooseFile);
    connect(m_items.withDevice, &QAction::triggered, this,
            &CompareController::deviceCompareRequested);
    // Off at the very first start; then as the user left it.
    rememberChoice(m_items.check, JobChoice::CheckAfterProgram,
                   [this](ChoiceStored why) { m_window.choiceNotStoredSaid(why); });
}

// Defined here because the header only forward-declares FileDialog, which the unique_ptr must be
// able to delete.
CompareController::~CompareController() = default;

bool CompareController::checkChosen() const
{
    return m_items.check->isChecked();
}

// A dialog of its own, which proposes the window's file: comparing opens
// nothing, so the window's file stays.
void CompareController::chooseFile()
{
    m_window.commitFocusedEntry();
    if (!m_fileDialog)
        m_fileDialog = std::make_unique<FileDialog>(
            m_window.dialogParent(), QStringLiteral("CompareOpenDialog1"),
            tr("Datei zum Vergleichen wählen"), QFileDialog::AcceptOpen);
    m_fileDialog->setFileName(m_document.fileName());
    if (!m_fileDialog->execute()) {
        m_window.showInfo(filemessage::compareCancelled());
        return;
    }
    compareWithFile(m_fileDialog->fileName());
}

void CompareController::compareWithFile(const QString &path)
{
    // Repeated here for callers that come with a path and have not been through chooseFile.
    m_window.commitFocusedEntry();
    const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
    if (!file) {
        m_window.showFailure(filemessage::loadFailed());
        return;
    }
    // The system parameters of either reach a device only as their fixed values.
    showCompare(CompareTarget::File, path,
                compareImages(asProgrammed(m_document.image()), asProgrammed(file->image)),
                file->image);
}

void CompareController::showCompare(CompareTarget target, const QString &otherName,
                                    const QList<Difference> &differences, const ConfigImage &other,
                                    const QString &note)
{
    // Differences are reported in the failure style, a match as plain information. The dialog
    // opens either way.
    const QString summary = compareSummary(target, differences.size()) + note;
    if (differences.isEmpty())
        m_window.showInfo(summary);
    else
        m_window.showFailure(summary);
    openDialog(target, otherName, differences, other);
}

void CompareController::openDialog(CompareTarget target, const QString &otherName,
                                   const QList<Difference> &differences, const ConfigImage &other)
{
    // At most one compare dialog exists. One that was closed has deleted itself, which leaves the
    // QPointer null, and deleting null does nothing.
    delete m_dialog;
    m_dialog = new CompareDialog(m_window.dialogParent(), target, otherName, differences,
                                 m_document.image(), other);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The image is captured by value: open() returns at once, and the caller's image may be gone
    // when the user accepts.
    connect(m_dialog, &QDialog::accepted, this, [this, other] { takeOver(other); });
    m_dialog->open();
}

void CompareController::takeOver(const ConfigImage &image)
{
    // Replaced before recording, so that the history gets the image as taken over. If recording
    // fails, the new image stays in the window and only a message tells of it.
    m_document.replace(image);
    if (!m_history.record(HistoryEvent::TakenOver, m_document.image()))
        m_window.showInfo(historymessage::notSaved());
}

} // namespace vesk
