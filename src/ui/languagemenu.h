#pragma once

#include "files/jobchoices.h"

#include <QString>

#include <functional>

class QMenu;

namespace vesk {

// "&Sprache" below `parent`: "Deutsch" and "English", the language of this
// run checked. A choice is kept in the settings file for the next start:
// `said` learns the note for the status label, `failed` why the choice could
// not be stored.
QMenu *languageMenu(QMenu *parent, std::function<void(const QString &)> said,
                    std::function<void(ChoiceStored)> failed);

} // namespace vesk
