// The main window's "&Bearbeiten" menu: every change of the image is a step
// that can be undone and redone. Also the standard keys of the commands a
// user tries first.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "imagestep.h"

#include <QKeyEvent>

using namespace vesk;

void TForm1::setupEditMenu()
{
    // An action of a form file holds one key: undo takes the platform's
    // whole set, redo its second key.
    ui->Rueckgaengig1->setShortcuts(QKeySequence::Undo);
    ui->Wiederherstellen1->setShortcuts(
        {ui->Wiederherstellen1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y)});

    connect(&m_document, &ConfigDocument::edited, this,
            [this](const ConfigDocument::State &before, const ConfigDocument::State &after) {
                m_undo.push(new ImageStep(m_document, before, after));
            });
    connect(&m_undo, &QUndoStack::canUndoChanged, ui->Rueckgaengig1, &QAction::setEnabled);
    connect(&m_undo, &QUndoStack::canRedoChanged, ui->Wiederherstellen1, &QAction::setEnabled);
    // An entry typed but not yet committed is committed first, so that it
    // is the step undone.
    connect(ui->Rueckgaengig1, &QAction::triggered, this, [this] {
        commitFocusedEntry();
        m_undo.undo();
    });
    connect(ui->Wiederherstellen1, &QAction::triggered, this, [this] {
        commitFocusedEntry();
        m_undo.redo();
    });
}

// While an edit holds typed text, Ctrl+Z undoes the typing, as in any text
// field; once its text is what the window shows, the keys undo the image.
bool TForm1::undoKeyForImage(const QLineEdit *edit, const QEvent *event) const
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool undoKey = key->matches(QKeySequence::Undo) ||
                         ui->Rueckgaengig1->shortcuts().contains(key->keyCombination()) ||
                         ui->Wiederherstellen1->shortcuts().contains(key->keyCombination());
    return undoKey && !edit->isModified();
}
