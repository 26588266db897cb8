#pragma once

#include "link/transferresult.h"
#include "statusmessage.h"

namespace vesk {

// What the status label says when a transfer ends: "Daten erfolgreich
// gelesen", "Übertragungsfehler bei Byte 57" and the like.
// A start that failed is not worded here: the window names the port's
// trouble with the port check, and shows a failed send in an error box.
StatusMessage transferMessage(const TransferResult &result);

} // namespace vesk
