#pragma once

#include "link/engine/transferresult.h"

#include <QString>

namespace vesk::cli {

// One English line for a transfer of `phase` on `port` that did not end
// well: "COM1: read failed at byte 57: no answer within 1000 ms (watchdog)".
// A port that did not open is named by the port check instead.
QString transferFailureLine(const QString &port, const QString &phase,
                            const TransferResult &result);

} // namespace vesk::cli
