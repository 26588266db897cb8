#include "language.h"

#include "startup.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vesk {

namespace {

Language &installed()
{
    static Language language = Language::German;
    return language;
}

// Built into the program by the build, from data/translations/vesk01_en.ts.
const QString englishTexts = QStringLiteral(":/i18n/vesk01_en.qm");

} // namespace

QString languageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("de");
}

Language chooseLanguage(const QString &stored, const QStringList &uiLanguages)
{
    if (stored == languageCode(Language::English))
        return Language::English;
    if (stored == languageCode(Language::German))
        return Language::German;
    // "en-GB", "en_US", "de-AT": the language is the part before the region.
    for (const QString &name : uiLanguages) {
        const QString code = name.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (code == u"de")
            return Language::German;
        if (code == u"en")
            return Language::English;
    }
    return Language::German;
}

Language installLanguage(QCoreApplication &app, Language language)
{
    if (language == Language::English) {
        // Qt's own texts are English without a translation.
        auto *translator = new QTranslator(&app);
        if (translator->load(englishTexts) && QCoreApplication::installTranslator(translator))
            return installed() = Language::English;
        delete translator;
    }
    installGermanQtTexts(app);
    return installed() = Language::German;
}

Language currentLanguage()
{
    return installed();
}

} // namespace vesk
