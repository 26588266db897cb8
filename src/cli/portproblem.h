#pragma once

#include "link/port/portprobe.h"

#include <QString>

namespace vesk::cli {

// What the port check found, in English words without the port's name;
// empty when the port opened.
QString portFinding(const PortProbe &probe);
// The same as one line that starts with the port.
QString portProblem(const PortProbe &probe);

} // namespace vesk::cli
