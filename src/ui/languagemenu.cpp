/*
 * Builds the submenu that picks the language for the next start. Its entries come from one table;
 * a click stores that entry's code and then reports through one of two callbacks, `failed` when
 * storing went wrong and `said` otherwise. The running window keeps its texts: currentLanguage()
 * serves here only to set the first check mark and to choose between the two notes.
 */
#include "languagemenu.h"

#include "language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include <array>

namespace vesk {

namespace {

struct LanguageItem
{
    Language language;
    const char *objectName;
    const char *caption; // each language in its own words, whichever the window speaks
};
constexpr std::array<LanguageItem, 2> languageItems{{
    {Language::German, "SpracheDeutsch", "Deutsch"},
    {Language::English, "SpracheEnglish", "English"},
}};

} // namespace

QMenu *languageMenu(QMenu *parent, std::function<void(const QString &)> said,
                    std::function<void(ChoiceStored)> failed)
{
    auto *menu = new QMenu(QCoreApplication::translate("vesk::LanguageMenu", "&Sprache"), parent);
    menu->setObjectName(QStringLiteral("MSprache"));
    // An action group is exclusive by default, so the mark moves to the clicked entry by itself.
    // Clicking the marked entry still triggers it.
    auto *group = new QActionGroup(menu);
    for (const LanguageItem &item : languageItems) {
        QAction *action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1StringView(item.objectName));
        action->setCheckable(true);
        action->setChecked(item.language == currentLanguage());
        group->addAction(action);
        QObject::connect(
            action, &QAction::triggered, menu, [language = item.language, said, failed] {
                // With German running, a click on English announces a change; a click back on
                // Deutsch stores "de" again and says the language stays.
                if (const ChoiceStored stored =
                        storeText(StoredText::Language, languageCode(language));
                    stored != ChoiceStored::Stored)
                    failed(stored);
                // The texts are loaded once, before the window is made.
                else if (language != currentLanguage())
                    said(QCoreApplication::translate("vesk::LanguageMenu",
                                                     "Die Sprache wechselt beim nächsten Start"));
                else
                    said(QCoreApplication::translate("vesk::LanguageMenu",
                                                     "Die Sprache bleibt beim nächsten Start"));
            });
    }
    return menu;
}

} // namespace vesk
