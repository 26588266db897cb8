#pragma once

#include "link/portprobe.h"

#include <QString>

namespace vesk {

// What the port check writes on the status label.
struct PortCheckMessage
{
    QString text;
    bool failure = false; // red with a beep; black otherwise
};

PortCheckMessage portCheckMessage(const PortProbe &probe);

} // namespace vesk
