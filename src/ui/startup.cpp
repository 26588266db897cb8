/*
 * Installs a Qt translation on the application and picks one argument from the command line.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace vesk {

bool installGermanQtTexts(QCoreApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

QString fileArgument(const QStringList &arguments)
{
    // value() gives an empty string when the list has no index 1.
    return arguments.value(1);
}

} // namespace vesk
