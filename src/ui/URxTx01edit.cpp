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
    // Between "&Datei" and "&Kommunikation", where a user looks for it; the
    // other menus keep their items and their order.
    auto *menu = new QMenu(QStringLiteral("&Bearbeiten"), ui->MainMenu1);
    menu->setObjectName(QStringLiteral("MBearbeiten"));
    ui->MainMenu1->insertMenu(ui->MKommunikation->menuAction(), menu);

    Rueckgaengig1 = menu->addAction(QStringLiteral("&Rückgängig"));
    Rueckgaengig1->setObjectName(QStringLiteral("Rueckgaengig1"));
    Rueckgaengig1->setShortcuts(QKeySequence::Undo);
    Rueckgaengig1->setEnabled(false);
    Wiederherstellen1 = menu->addAction(QStringLiteral("&Wiederherstellen"));
    Wiederherstellen1->setObjectName(QStringLiteral("Wiederherstellen1"));
    Wiederherstellen1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    Wiederherstellen1->setEnabled(false);

    connect(&m_document, &ConfigDocument::edited, this,
            [this](const ConfigDocument::State &before, const ConfigDocument::State &after) {
                m_undo.push(new ImageStep(m_document, before, after));
            });
    connect(&m_undo, &QUndoStack::canUndoChanged, Rueckgaengig1, &QAction::setEnabled);
    connect(&m_undo, &QUndoStack::canRedoChanged, Wiederherstellen1, &QAction::setEnabled);
    // An entry typed but not yet committed is committed first, so that it
    // is the step undone.
    connect(Rueckgaengig1, &QAction::triggered, this, [this] {
        commitFocusedEntry();
        m_undo.undo();
    });
    connect(Wiederherstellen1, &QAction::triggered, this, [this] {
        commitFocusedEntry();
        m_undo.redo();
    });

    ui->Laden1->setShortcut(QKeySequence::Open);
    ui->Speichern1->setShortcut(QKeySequence::Save);
    ui->MMorvel->setShortcut(QKeySequence::HelpContents);
}

// While an edit holds typed text, Ctrl+Z undoes the typing, as in any text
// field; once its text is what the window shows, the keys undo the image.
bool TForm1::undoKeyForImage(const QLineEdit *edit, const QEvent *event) const
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    const bool undoKey = key->matches(QKeySequence::Undo) ||
                         Rueckgaengig1->shortcuts().contains(key->keyCombination()) ||
                         Wiederherstellen1->shortcuts().contains(key->keyCombination());
    return undoKey && !edit->isModified();
}
