#pragma once

#include "link/transferresult.h"
#include "statusmessage.h"

namespace vesk {

// What the status label says when a transfer ends: "Daten erfolgreich
// gelesen", "Übertragungsfehler bei Byte 57" and the like.
// A start that failed is not worded here: the window names the port's
// trouble with the port check, and shows a failed send in an error box.
StatusMessage transferMessage(const TransferResult &result);

// Beside a device job's result: the built-in simulated device answered, not
// a device on the cable.
inline const QString simulatorNote = QStringLiteral(" (Simulator)");
// Beside a program job's result: the device's firmware differs from the
// file's stamp, which the window's firmware label shows. Short: with the
// simulator's note the result still fits the label.
inline QString firmwareNote(const QString &deviceFirmware)
{
    return QStringLiteral(", Gerät: FW %1").arg(deviceFirmware);
}
// A file or a chain whose port is the simulator: the next transfer talks to it.
inline const QString simulatorPortNote = QStringLiteral(" – Port: Simulator");

} // namespace vesk
