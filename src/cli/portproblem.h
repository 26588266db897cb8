#pragma once

#include "link/portprobe.h"

#include <QString>

namespace vesk::cli {

// What the port check found, as one English line; empty when the port opened.
QString portProblem(const PortProbe &probe);

} // namespace vesk::cli
