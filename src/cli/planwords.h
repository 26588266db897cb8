#pragma once

#include "plan/planrules.h"

#include <QString>

namespace vesk::cli {

// One finding as a line: "error: FILES: the rule in plain words".
QString findingLine(const plan::Finding &finding, const QList<plan::System> &systems);

} // namespace vesk::cli
