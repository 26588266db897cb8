#pragma once

#include "comparetexts.h"

#include <QDialog>

namespace vesk {

// The result of a compare: one row per differing setting with its value in
// the window and on the other side, in words, or "Keine Unterschiede".
// The button "Gerätedaten übernehmen" (or "Dateidaten übernehmen") accepts
// the dialog; the caller then takes the other side's image into the window.
// Return only closes it; with no differences the button is disabled, as
// there is nothing to take. Above the rows, the port or file compared with
// (`otherName`); below them, the fingerprints of both images.
class CompareDialog : public QDialog
{
    Q_OBJECT

public:
    CompareDialog(QWidget *parent, CompareTarget target, const QString &otherName,
                  const QList<Difference> &differences, const ConfigImage &window,
                  const ConfigImage &other);
};

} // namespace vesk
