#pragma once

#include <QStringList>

class QCoreApplication;

namespace vesk {

// Qt's own texts, in the file dialogs, their questions and buttons, in German
// like the rest of the tool, whatever the desktop's language. False when Qt's
// German translation is not installed; the texts then stay English.
bool installGermanQtTexts(QCoreApplication &app);

// The file named on the command line (the desktop passes the one the user
// opened), or an empty name. Only the first argument counts; Qt has taken
// out its own options before.
QString fileArgument(const QStringList &arguments);

} // namespace vesk
