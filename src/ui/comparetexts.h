#pragma once

#include "model/imagecompare.h"

#include <QList>
#include <QString>

namespace vesk {

// What the window is compared with.
enum class CompareTarget { Device, File };

// The texts of a compare: the dialog's title and column, and the status
// label's summary.
QString compareTitle(CompareTarget target);  // "Vergleich mit dem Gerät"
QString compareColumn(CompareTarget target); // "Gerät"
// The button that takes the other side's image into the window.
QString compareTakeOver(CompareTarget target); // "&Gerätedaten übernehmen"
// What the window was compared with: "Gerät an COM1", "Datei: turm.rt1", the
// file by its name alone, as the technician knows it.
QString compareWith(CompareTarget target, const QString &name);
// "3 Unterschiede zum Gerät", "1 Unterschied zur Datei", "Gerät stimmt überein".
QString compareSummary(CompareTarget target, qsizetype differences);
// "Fingerabdruck Fenster: e4cefda1…9f90155c, Gerät: 0081803b…c8f4e7f6"
QString compareFingerprints(CompareTarget target, const ConfigImage &window,
                            const ConfigImage &other);
// After a program transfer with its check: "Programmiert und geprüft", or the
// differing settings by name.
QString programCheckSummary(const QList<Difference> &differences);
// The same as a count, where the names do not fit: "Abweichend programmiert: 3 Einstellungen".
QString programCheckCount(qsizetype differences);

} // namespace vesk
