#pragma once

#include <QString>

class QWidget;

namespace vesk {

// Why the window's edits cannot be kept at its end: the history, where they
// would go, cannot be written.
QString editsNotKeptText(const QString &historyFolder);

// Asks before the window ends with edits that cannot be kept. True when the
// user ends it all the same; "Abbrechen", the default, keeps it open.
bool askEndWithoutKeeping(QWidget *window, const QString &historyFolder);
// Whether that question is open now.
bool endQuestionOpen();

} // namespace vesk
