#pragma once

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

} // namespace vesk::historymessage
