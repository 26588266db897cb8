#include "historycontroller.h"

#include "files/jobchoices.h"
#include "historydialog.h"
#include "historytexts.h"
#include "link/engine/devicelink.h"
#include "model/configdocument.h"
#include "rememberedchoices.h"
#include "windowface.h"

#include <QAction>
#include <QFileInfo>

namespace vesk {

HistoryController::HistoryController(WindowFace &window, ConfigDocument &document,
                                     const DeviceLink &link, Items items, QObject *parent)
    : QObject(parent), m_window(window), m_document(document), m_link(link), m_items(items)
{
    connect(m_items.list, &QAction::triggered, this, &HistoryController::openList);
    // Off at the very first start; then as the user left it.
    rememberChoice(m_items.backup, JobChoice::BackupBeforeProgram,
                   [this](ChoiceStored why) { m_window.choiceNotStoredSaid(why); });
}

bool HistoryController::backupChosen() const
{
    return m_items.backup->isChecked();
}

// Said at the start after an exit that left edits in the history, while that
// event is the newest; once, so that the next start says it no more.
void HistoryController::reportEditsLeftAtExit()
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
    m_window.showInfo(historymessage::editsLeftAtExit(entries.front().time));
}

// The window's own events; those of a device job its session writes.
bool HistoryController::record(HistoryEvent event, const ConfigImage &image)
{
    return m_history.write(event, image, m_link.port(), -1, {}, JobChoices::load().historyLimit)
        .has_value();
}

// Edits that nobody kept go into the history rather than nowhere.
bool HistoryController::keepUnsavedEdits()
{
    m_window.commitFocusedEntry(); // what the field shows is the edit
    return !m_document.hasUnkeptEdits() || record(HistoryEvent::UnsavedAtExit, m_document.image());
}

void HistoryController::openList()
{
    m_window.commitFocusedEntry();
    auto *dialog = new HistoryDialog(m_window.dialogParent(), m_history.entries());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &HistoryDialog::loadRequested, this, &HistoryController::loadRequested);
    connect(dialog, &HistoryDialog::compareRequested, this, &HistoryController::compareRequested);
    dialog->open();
}

} // namespace vesk
