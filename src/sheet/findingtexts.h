#pragma once

#include "plan/planrules.h"
#include "plan/plansource.h"

#include <QList>
#include <QStringList>

namespace vesk::sheet {

// The findings of a plan's check in German, one line each: "Fehler: FILES:
// the rule"; the devices named by the path of their system's entry.
QStringList findingTexts(const QList<plan::Finding> &findings, const plan::System &system);

} // namespace vesk::sheet
