#include "findingtexts.h"

namespace vesk::sheet {

namespace {

QString duration(qint64 centiseconds)
{
    if (centiseconds % 100 == 0)
        return QStringLiteral("%1 s").arg(centiseconds / 100);
    return QStringLiteral("%1,%2 s")
        .arg(centiseconds / 100)
        .arg(centiseconds % 100, 2, 10, QLatin1Char('0'));
}

QString ruleText(const plan::Finding &f, const QString &others)
{
    using plan::Rule;
    switch (f.rule) {
    case Rule::TargetUnknown:
        return QStringLiteral("Zieladresse C %1 ist die eigene Adresse B keines anderen Geräts, "
                              "obwohl ein Gerät der Funkstrecke von diesem empfängt")
            .arg(f.address);
    case Rule::TargetOutside:
        return QStringLiteral("Zieladresse C %1 ist kein Gerät der Funkstrecke: das letzte Gerät "
                              "der Kette sendet nach außen")
            .arg(f.address);
    case Rule::SourceNotSender:
        return QStringLiteral("Empfang von Adresse A %1 ist nicht die eigene Adresse B eines "
                              "Geräts der Funkstrecke, das an dieses sendet")
            .arg(f.address);
    case Rule::SourceOutside:
        return QStringLiteral("Empfang von Adresse A %1 ist kein Gerät der Funkstrecke: das erste "
                              "Gerät der Kette empfängt von außen")
            .arg(f.address);
    case Rule::TimeoutNotLonger:
        return QStringLiteral("Fehler A→B nach (%1) ist nicht länger als das Meldeintervall "
                              "seines Senders (%2)")
            .arg(duration(f.timeoutCs), duration(f.intervalCs));
    case Rule::TimeoutUnderTwoIntervals:
        return QStringLiteral("Fehler A→B nach (%1) ist kürzer als zwei Meldeintervalle seines "
                              "Senders (%2): eine verlorene Meldung löst den Fehler aus")
            .arg(duration(f.timeoutCs), duration(f.intervalCs));
    case Rule::MixedModes:
        return QStringLiteral("Normalbetrieb, während %1 derselben Funkstrecke im "
                              "Broadcastbetrieb arbeiten")
            .arg(others);
    case Rule::AddressInTwoSystems:
        return QStringLiteral("Adresse %1 wird in zwei Systemen verwendet").arg(f.address);
    }
    return {};
}

} // namespace

QStringList findingTexts(const QList<plan::Finding> &findings, const plan::System &system)
{
    const auto names = [&system](const QList<plan::DeviceRef> &devices) {
        QStringList files;
        for (const plan::DeviceRef &device : devices)
            files.append(system[device.index].path);
        return files.join(QStringLiteral(", "));
    };
    QStringList lines;
    for (const plan::Finding &finding : findings) {
        const bool error = plan::severity(finding.rule) == plan::Severity::Error;
        lines.append(QStringLiteral("%1: %2: %3")
                         .arg(error ? QStringLiteral("Fehler") : QStringLiteral("Warnung"),
                              names(finding.devices), ruleText(finding, names(finding.others))));
    }
    return lines;
}

} // namespace vesk::sheet
