#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;

namespace vesk {

// A check item of the window's menus that keeps its state across starts, in
// the user's configuration folder. Off when nothing was stored yet. When the
// state cannot be stored, `failed` says so.
void rememberChoice(QAction *item, const QString &key, std::function<void()> failed);

// How many events the history keeps: the user's setting "Verlauf/Anzahl",
// History::DefaultLimit when none is stored.
int historyLimit();

// What the window says when a choice could not be stored.
inline const QString choiceNotStored =
    QStringLiteral("Auswahl nicht gespeichert: Konfigurationsordner prüfen");

} // namespace vesk
