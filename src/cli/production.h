#pragma once

#include "session/productionline.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk::cli {

// The production loop on every port of call, in English, with the
// operator's prompts in German as the window has them, until each line
// stopped; the exit status.
int productionLoop(const QStringList &ports, const QString &logPath,
                   const QList<ProductionItem> &items, ProductionSequence sequence);

} // namespace vesk::cli
