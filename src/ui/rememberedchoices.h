#pragma once

#include "files/jobchoices.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <functional>

class QAction;

namespace vesk {

// A check item of the window's menus that keeps its state across starts, in
// the user's settings file. Off when nothing was stored yet. When the state
// cannot be stored, `failed` learns why; the item stays as the user set it.
void rememberChoice(QAction *item, JobChoice choice, std::function<void(ChoiceStored)> failed);

// What the window says when a choice could not be stored.
inline QString choiceNotStored()
{
    return QCoreApplication::translate("vesk::rememberedchoice",
                                       "Auswahl nicht gespeichert: Ordner prüfen");
}

// What it says, once, when the settings file is no regular file that can be
// read: the choices hold until the window closes.
inline QString choicesNotKept(const QString &file)
{
    return QCoreApplication::translate("vesk::rememberedchoice",
                                       "Nur bis Programmende: %1 ist keine Datei")
        .arg(file);
}

} // namespace vesk
