/*
 * Words the titles, labels and messages of the compares and of the check after programming. The
 * functions keep no state: the target picks between device and file wording, and the number of
 * differences between none, one and several. As free functions they have no tr(), so each names
 * the translation context "vesk::comparetext" itself. The ones that take a target treat whatever
 * is not Device as a file.
 */
#include "comparetexts.h"

#include "model/fingerprint.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace vesk {

QString compareTitle(CompareTarget target)
{
    return target == CompareTarget::Device
               ? QCoreApplication::translate("vesk::comparetext", "Vergleich mit dem Gerät")
               : QCoreApplication::translate("vesk::comparetext", "Vergleich mit der Datei");
}

QString compareColumn(CompareTarget target)
{
    return target == CompareTarget::Device
               ? QCoreApplication::translate("vesk::comparetext", "Gerät")
               : QCoreApplication::translate("vesk::comparetext", "Datei");
}

// The ampersand marks the access key, G for the device and D for the file.
QString compareTakeOver(CompareTarget target)
{
    return target == CompareTarget::Device
               ? QCoreApplication::translate("vesk::comparetext", "&Gerätedaten übernehmen")
               : QCoreApplication::translate("vesk::comparetext", "&Dateidaten übernehmen");
}

// A file is named without its folder, "/tmp/plan.dat" giving "Datei: plan.dat"; a device's name is
// used as it comes.
QString compareWith(CompareTarget target, const QString &name)
{
    return target == CompareTarget::Device
               ? QCoreApplication::translate("vesk::comparetext", "Gerät an %1").arg(name)
               : QCoreApplication::translate("vesk::comparetext", "Datei: %1")
                     .arg(QFileInfo(name).fileName());
}

// Zero has a sentence of its own; otherwise a count and an ending are joined. Three differences to
// the device give "3 Unterschiede zum Gerät", one to a file "1 Unterschied zur Datei".
QString compareSummary(CompareTarget target, qsizetype differences)
{
    const bool device = target == CompareTarget::Device;
    if (differences == 0)
        return device ? QCoreApplication::translate("vesk::comparetext", "Gerät stimmt überein")
                      : QCoreApplication::translate("vesk::comparetext", "Datei stimmt überein");
    const QString count =
        differences == 1
            ? QCoreApplication::translate("vesk::comparetext", "1 Unterschied")
            : QCoreApplication::translate("vesk::comparetext", "%1 Unterschiede").arg(differences);
    // The endings start with the space that parts them from the count, so a translation has to
    // keep it.
    return count + (device ? QCoreApplication::translate("vesk::comparetext", " zum Gerät")
                           : QCoreApplication::translate("vesk::comparetext", " zur Datei"));
}

QString compareFingerprints(CompareTarget target, const ConfigImage &window,
                            const ConfigImage &other)
{
    // One arg() call fills all three places in a single pass, so a percent sign in an inserted
    // text is not taken for a place marker.
    return QCoreApplication::translate("vesk::comparetext", "Fingerabdruck Fenster: %1, %2: %3")
        .arg(shortFingerprint(window), compareColumn(target), shortFingerprint(other));
}

// Lists each deviating setting by name, so the text grows with the list; programCheckCount says
// the same with a bare number.
QString programCheckSummary(const QList<Difference> &differences)
{
    if (differences.isEmpty())
        return QCoreApplication::translate("vesk::comparetext", "Programmiert und geprüft");
    QStringList names;
    for (const Difference &d : differences)
        names << shownText(d.field->name);
    return QCoreApplication::translate("vesk::comparetext", "Abweichend programmiert: ") +
           names.join(QStringLiteral(", "));
}

QString programCheckCount(qsizetype differences)
{
    // The inner text is completed first and then inserted: 3 becomes "3 Einstellungen" and then
    // "Abweichend programmiert: 3 Einstellungen". Zero gets no success text here, unlike in
    // programCheckSummary.
    return QCoreApplication::translate("vesk::comparetext", "Abweichend programmiert: %1")
        .arg(differences == 1 ? QCoreApplication::translate("vesk::comparetext", "1 Einstellung")
                              : QCoreApplication::translate("vesk::comparetext", "%1 Einstellungen")
                                    .arg(differences));
}

} // namespace vesk
