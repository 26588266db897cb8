#pragma once

#include "planrules.h"

#include <QString>

// The findings of a plan check as the window and the site sheet say them,
// in German; vesk01-cli words them in English itself.
namespace vesk::plan {

// "Fehler" or "Warnung".
QString severityText(Severity severity);

// The rule a finding breaks, with its figures; others names the devices in
// broadcast mode of a mixed plan.
QString findingText(const Finding &finding, const QString &others);

} // namespace vesk::plan
