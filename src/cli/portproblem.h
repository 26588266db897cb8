#pragma once

#include "link/port/portprobe.h"

#include <QString>

namespace vesk::cli {

// What the port check found, in English words without the port's name;
// empty when the port opened.
QString portFinding(const PortProbe &probe);
// The same as one line that starts with the port.
QString portProblem(const PortProbe &probe);
// How the ports commands name the port SIM.
QString simulatedDeviceLine();
// How the CLI says that a probe found a line talking unasked.
QString lineTalksLine();

} // namespace vesk::cli
