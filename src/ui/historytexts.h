#pragma once

#include <QDateTime>
#include <QString>

// What the history says on the status label.
namespace vesk::historymessage {

inline const QString notSaved = QStringLiteral("Verlauf nicht gespeichert: Datenordner prüfen");
// Before a program transfer: the device's image could not be read or kept.
inline const QString backupNotSaved =
    QStringLiteral("Sicherung nicht gespeichert: Datenordner prüfen, nicht programmiert");
inline QString backupFailed(const QString &readFailure)
{
    return QStringLiteral("Sicherung fehlgeschlagen, nicht programmiert: %1")
        .arg(readFailure.trimmed());
}

// At a start, once: the last run ended with edits the history alone kept.
// The year in two digits: with four the text outgrows the status label.
inline QString editsLeftAtExit(const QDateTime &when)
{
    return QStringLiteral("Ungesicherte Änderungen vom %1 im Verlauf")
        .arg(when.toLocalTime().toString(QStringLiteral("dd.MM.yy HH:mm")));
}

} // namespace vesk::historymessage
