/*
 * Asks whether the window may end although its edits cannot be written to the history, and lets
 * other code see that the question is open. The question's text comes from editsNotKeptText, and a
 * file-wide flag is set while the message box runs its nested event loop, where endQuestionOpen
 * can read it.
 */
#include "exitquestion.h"

#include "files/shownpath.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>

namespace vesk {

namespace {
bool questionOpen = false;
}

QString editsNotKeptText(const QString &historyFolder)
{
    return QCoreApplication::translate(
               "vesk::exitquestion",
               "Änderungen können nicht gesichert werden: der Verlauf %1 lässt sich "
               "nicht schreiben.")
        .arg(shownPath(historyFolder));
}

bool askEndWithoutKeeping(QWidget *window, const QString &historyFolder)
{
    QMessageBox question(QMessageBox::Warning, window->windowTitle(),
                         editsNotKeptText(historyFolder), QMessageBox::NoButton, window);
    question.setObjectName(QStringLiteral("EditsNotKeptQuestion"));
    question.setInformativeText(QCoreApplication::translate(
        "vesk::exitquestion",
        "\"Beenden\" verwirft die Änderungen. Mit \"Abbrechen\" bleibt das Fenster "
        "offen, und \"Speichern\" sichert sie in einer Datei."));
    QPushButton *end =
        question.addButton(QCoreApplication::translate("vesk::exitquestion", "&Beenden"),
                           QMessageBox::DestructiveRole);
    QPushButton *cancel = question.addButton(
        QCoreApplication::translate("vesk::exitquestion", "Abbrechen"), QMessageBox::RejectRole);
    // Enter and Escape both lead to "Abbrechen", so discarding the edits takes a deliberate
    // choice.
    question.setDefaultButton(cancel);
    question.setEscapeButton(cancel);
    // Restores the old value on return, once exec has ended.
    const QScopedValueRollback open(questionOpen, true);
    question.exec();
    // Any outcome but "Beenden" gives false.
    return question.clickedButton() == end;
}

bool endQuestionOpen()
{
    return questionOpen;
}

} // namespace vesk
