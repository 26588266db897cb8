#pragma once

#include "plancheck.h"

#include <QDialog>

namespace vesk {

// "Funkstrecke prüfen": the check's summary, the folder of the files, and
// one row per finding (Fehler or Warnung, the files, the rule); only the
// summary when there is nothing to list.
class PlanCheckDialog : public QDialog
{
    Q_OBJECT

public:
    PlanCheckDialog(QWidget *parent, const PlanCheckResult &result);
};

} // namespace vesk
