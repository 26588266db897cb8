#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace vesk {

// The languages of the window. German is the language of the sources; English
// comes from the translation built into the program.
enum class Language { German, English };

// "de" or "en", as the settings file keeps the choice.
QString languageCode(Language language);

// The window's language: the one chosen under "Hilfe → Sprache" (`stored`, a
// code or empty), or else the desktop's first language that the window
// speaks, in the order of `uiLanguages` (QLocale::uiLanguages()). German
// for every other language: it is the window's own.
Language chooseLanguage(const QString &stored, const QStringList &uiLanguages);

// Installs the window's texts in `language` and Qt's own texts (file
// dialogs, message boxes) to match. Returns the language the window speaks
// now: German when the English translation cannot be loaded.
Language installLanguage(QCoreApplication &app, Language language);

// The language installed at the start; German when none was, as in the tests.
Language currentLanguage();

} // namespace vesk
