/*
 * Turns the findings of the plan check into sentences for the user. severityText() names the
 * weight of a finding, while findingText() picks a sentence by rule and fills in the figures that
 * the check stored for it. Each text is translated with its placeholders still in it and filled
 * afterwards, so a translation must keep the same %1 and %2.
 */
#include "findingtexts.h"

#include <QCoreApplication>

namespace vesk::plan {

namespace {

// German decimal comma, whole seconds without one.
QString duration(qint64 centiseconds)
{
    // 1200 gives "12 s". Otherwise the remainder is padded to two digits, so 1205 gives "12,05 s"
    // and not "12,5 s".
    if (centiseconds % 100 == 0)
        return QStringLiteral("%1 s").arg(centiseconds / 100);
    return QStringLiteral("%1,%2 s")
        .arg(centiseconds / 100)
        .arg(centiseconds % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

QString severityText(Severity severity)
{
    return severity == Severity::Error ? QCoreApplication::translate("vesk::plan", "Fehler")
                                       : QCoreApplication::translate("vesk::plan", "Warnung");
}

// Only MixedModes uses others; the finding itself holds mere device references, so the caller must
// supply the names as text.
QString findingText(const Finding &f, const QString &others)
{
    switch (f.rule) {
    case Rule::OwnAddressShared:
        return QCoreApplication::translate(
                   "vesk::plan",
                   "Eigene Adresse B %1 gehört mehreren Geräten der Funkstrecke: jedes "
                   "braucht seine eigene")
            .arg(f.address);
    case Rule::TargetIsOwnAddress:
        return QCoreApplication::translate(
                   "vesk::plan",
                   "Zieladresse C %1 ist die eigene Adresse B dieses Geräts: es sendet "
                   "an sich selbst")
            .arg(f.address);
    // Chosen over TargetOutside when another device has this one's own address as its source A,
    // which shows that this device is not the end of the chain.
    case Rule::TargetUnknown:
        return QCoreApplication::translate(
                   "vesk::plan",
                   "Zieladresse C %1 ist die eigene Adresse B keines anderen Geräts der "
                   "Funkstrecke, obwohl ein Gerät von diesem empfängt")
            .arg(f.address);
    case Rule::TargetOutside:
        return QCoreApplication::translate(
                   "vesk::plan",
                   "Zieladresse C %1 gehört zu keinem Gerät der Funkstrecke: das letzte "
                   "Gerät der Kette sendet nach außen")
            .arg(f.address);
    // Chosen over SourceOutside when another device holds address A or, in normal mode, targets
    // this device.
    case Rule::SourceNotSender:
        return QCoreApplication::translate(
                   "vesk::plan", "Empfang von Adresse A %1 ist nicht die eigene Adresse B eines "
                                 "Geräts der Funkstrecke, das an dieses sendet")
            .arg(f.address);
    case Rule::SourceOutside:
        return QCoreApplication::translate(
                   "vesk::plan", "Empfang von Adresse A %1 gehört zu keinem Gerät der Funkstrecke: "
                                 "das erste Gerät der Kette empfängt von außen")
            .arg(f.address);
    case Rule::TimeoutNotLonger:
        // Also covers a timeout equal to the interval: 400 against 400 reads "4 s" twice.
        return QCoreApplication::translate(
                   "vesk::plan", "Fehler A→B nach %1 ist nicht länger als das Meldeintervall des "
                                 "Senders (%2)")
            .arg(duration(f.timeoutCs), duration(f.intervalCs));
    // With an interval of 400, timeouts from 401 to 1199 come here; 1200 is exactly three
    // intervals and raises no finding.
    case Rule::TimeoutUnderThreeIntervals:
        return QCoreApplication::translate(
                   "vesk::plan",
                   "Fehler A→B nach %1 ist kürzer als drei Meldeintervalle des Senders "
                   "(%2), wie die Hilfe mindestens empfiehlt")
            .arg(duration(f.timeoutCs), duration(f.intervalCs));
    case Rule::MixedModes:
        return QCoreApplication::translate("vesk::plan",
                                           "Normalbetrieb, während %1 derselben Funkstrecke im "
                                           "Broadcastbetrieb arbeiten")
            .arg(others);
    case Rule::AddressInTwoSystems:
        return QCoreApplication::translate("vesk::plan",
                                           "Adresse %1 wird in zwei Funkstrecken verwendet")
            .arg(f.address);
    }
    // Reached only by a value without a case above; a new rule needs its own case, or its finding
    // shows an empty text.
    return {};
}

} // namespace vesk::plan
