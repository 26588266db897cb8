#include "comparetexts.h"

#include "model/fingerprint.h"

#include <QFileInfo>
#include <QStringList>

namespace vesk {

QString compareTitle(CompareTarget target)
{
    return target == CompareTarget::Device ? QStringLiteral("Vergleich mit dem Gerät")
                                           : QStringLiteral("Vergleich mit der Datei");
}

QString compareColumn(CompareTarget target)
{
    return target == CompareTarget::Device ? QStringLiteral("Gerät") : QStringLiteral("Datei");
}

QString compareTakeOver(CompareTarget target)
{
    return target == CompareTarget::Device ? QStringLiteral("&Gerätedaten übernehmen")
                                           : QStringLiteral("&Dateidaten übernehmen");
}

QString compareWith(CompareTarget target, const QString &name)
{
    return target == CompareTarget::Device
               ? QStringLiteral("Gerät an %1").arg(name)
               : QStringLiteral("Datei: %1").arg(QFileInfo(name).fileName());
}

QString compareSummary(CompareTarget target, qsizetype differences)
{
    const bool device = target == CompareTarget::Device;
    if (differences == 0)
        return device ? QStringLiteral("Gerät stimmt überein")
                      : QStringLiteral("Datei stimmt überein");
    const QString count = differences == 1 ? QStringLiteral("1 Unterschied")
                                           : QStringLiteral("%1 Unterschiede").arg(differences);
    return count + (device ? QStringLiteral(" zum Gerät") : QStringLiteral(" zur Datei"));
}

QString compareFingerprints(CompareTarget target, const ConfigImage &window,
                            const ConfigImage &other)
{
    return QStringLiteral("Fingerabdruck Fenster: %1, %2: %3")
        .arg(shortFingerprint(window), compareColumn(target), shortFingerprint(other));
}

QString programCheckSummary(const QList<Difference> &differences)
{
    if (differences.isEmpty())
        return QStringLiteral("Programmiert und geprüft");
    QStringList names;
    for (const Difference &d : differences)
        names << d.field->name;
    return QStringLiteral("Abweichend programmiert: ") + names.join(QStringLiteral(", "));
}

QString programCheckCount(qsizetype differences)
{
    return QStringLiteral("Abweichend programmiert: %1")
        .arg(differences == 1 ? QStringLiteral("1 Einstellung")
                              : QStringLiteral("%1 Einstellungen").arg(differences));
}

} // namespace vesk
