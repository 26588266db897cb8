#include "rememberedchoices.h"

#include "files/history.h"

#include <QAction>
#include <QSettings>

namespace vesk {
namespace {

// ~/.config/vesk01/vesk01.conf on Linux, the registry on Windows: the native
// format, unless a test chose a format of its own whose path it can set (the
// registry has none).
QSettings userSettings()
{
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("vesk01"),
                     QStringLiteral("vesk01"));
}

} // namespace

int historyLimit()
{
    bool ok = false;
    const int limit = userSettings().value(QStringLiteral("Verlauf/Anzahl")).toInt(&ok);
    return ok && limit > 0 ? limit : History::DefaultLimit;
}

void rememberChoice(QAction *item, const QString &key, std::function<void()> failed)
{
    item->setChecked(userSettings().value(key, false).toBool());
    QObject::connect(item, &QAction::toggled, item, [key, failed](bool checked) {
        QSettings settings = userSettings();
        settings.setValue(key, checked);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            failed();
    });
}

} // namespace vesk
