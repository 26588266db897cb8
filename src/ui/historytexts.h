#pragma once

#include "statusmessage.h"
#include "transfertexts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// What the history says on the status label.
namespace vesk::historymessage {

inline QString notSaved()
{
    return QCoreApplication::translate("vesk::historymessage",
                                       "Verlauf nicht gespeichert: Datenordner prüfen");
}
// Before a program transfer: the device's image could not be read or kept.
inline StatusMessage backupNotSaved()
{
    return {
        QCoreApplication::translate("vesk::historymessage",
                                    "Sicherung nicht gespeichert, nicht programmiert"),
        true,
        QCoreApplication::translate("vesk::historymessage",
                                    "Die Sicherung kam nicht in den Verlauf: Datenordner prüfen")};
}
// The backup's read failed: why, in the tooltip.
inline StatusMessage backupFailed(const StatusMessage &readFailure)
{
    return {QCoreApplication::translate("vesk::historymessage",
                                        "Sicherung fehlgeschlagen, nicht programmiert"),
            true, readFailure.text.trimmed()};
}
// Behind a result whose image the history did not take.
inline QString withoutHistory()
{
    return QCoreApplication::translate("vesk::historymessage", " – ohne Verlauf");
}
// A transfer's end whose history could not be written; it keeps its colour,
// and its whole text goes in the tooltip.
inline StatusMessage withHistoryLost(const TransferResult &result)
{
    const StatusMessage end = transferMessage(result);
    return {transferMessage(result, false).text.trimmed() + withoutHistory(), end.failure,
            end.text.trimmed() + QLatin1Char('\n') + notSaved()};
}

// At a start, once: the last run ended with edits the history alone kept.
// The year in two digits: with four the text outgrows the status label.
inline QString editsLeftAtExit(const QDateTime &when)
{
    return QCoreApplication::translate("vesk::historymessage",
                                       "Ungesicherte Änderungen vom %1 im Verlauf")
        .arg(when.toLocalTime().toString(QStringLiteral("dd.MM.yy HH:mm")));
}

} // namespace vesk::historymessage
