#pragma once

#include "link/engine/transferresult.h"
#include "statusmessage.h"

#include <QCoreApplication>

namespace vesk {

// What the status label says when a transfer ends: "Daten erfolgreich
// gelesen", "Übertragungsfehler bei Byte 57" and the like.
// A start that failed is not worded here: the window names the port's
// trouble with the port check, and shows a failed send in an error box.
// `withAdvice` false leaves out the advice after an unanswered first
// request, "    ! Verbindung prüfen !", where another note needs its room.
StatusMessage transferMessage(const TransferResult &result, bool withAdvice = true);

// Why the line takes no other command now.
namespace busytext {
inline QString programming()
{
    return QCoreApplication::translate("vesk::busytext", "Programmierung läuft noch");
}
inline QString deviceCheck()
{
    return QCoreApplication::translate("vesk::busytext", "Verbindungsprüfung läuft noch");
}
inline QString search()
{
    return QCoreApplication::translate("vesk::busytext", "Gerätesuche läuft noch");
}
inline QString transfer()
{
    return QCoreApplication::translate("vesk::busytext", "Übertragung läuft noch");
}
inline QString planLoop()
{
    return QCoreApplication::translate("vesk::busytext",
                                       "Funkstrecke wird an diesem Anschluss programmiert");
}
} // namespace busytext

// Beside a device job's result: the built-in simulated device answered, not
// a device on the cable.
inline QString simulatorNote()
{
    return QCoreApplication::translate("vesk::transfertext", " (Simulator)");
}
// Beside a program job's result: the device's firmware differs from the
// file's stamp, which the window's firmware label shows. Short: with the
// simulator's note the result still fits the label.
inline QString firmwareNote(const QString &deviceFirmware)
{
    return QCoreApplication::translate("vesk::transfertext", ", Gerät: FW %1").arg(deviceFirmware);
}
// A file or a chain whose port is the simulator: the next transfer talks to it.
inline QString simulatorPortNote()
{
    return QCoreApplication::translate("vesk::transfertext", " – Port: Simulator");
}

} // namespace vesk
