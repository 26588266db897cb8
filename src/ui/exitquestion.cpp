#include "exitquestion.h"

#include "files/shownpath.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>

namespace vesk {

namespace {
bool questionOpen = false;
}

QString editsNotKeptText(const QString &historyFolder)
{
    return QStringLiteral("Änderungen können nicht gesichert werden: der Verlauf %1 lässt sich "
                          "nicht schreiben.")
        .arg(shownPath(historyFolder));
}

bool askEndWithoutKeeping(QWidget *window, const QString &historyFolder)
{
    QMessageBox question(QMessageBox::Warning, window->windowTitle(),
                         editsNotKeptText(historyFolder), QMessageBox::NoButton, window);
    question.setObjectName(QStringLiteral("EditsNotKeptQuestion"));
    question.setInformativeText(
        QStringLiteral("\"Beenden\" verwirft die Änderungen. Mit \"Abbrechen\" bleibt das Fenster "
                       "offen, und \"Speichern\" sichert sie in einer Datei."));
    QPushButton *end = question.addButton(QStringLiteral("&Beenden"), QMessageBox::DestructiveRole);
    QPushButton *cancel = question.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    question.setDefaultButton(cancel);
    question.setEscapeButton(cancel);
    const QScopedValueRollback open(questionOpen, true);
    question.exec();
    return question.clickedButton() == end;
}

bool endQuestionOpen()
{
    return questionOpen;
}

} // namespace vesk
