/*
 * Puts one finding of the plan rules into one line of English: its severity, the files concerned
 * and the rule that is broken. findingLine looks up the files through the finding's device
 * references, and ruleText chooses the sentence and fills in addresses, times or the other files.
 * The references are positions, so the list of systems has to be the one that the rules were run
 * on.
 */
#include "planwords.h"

#include "shownname.h"

#include <QStringList>

namespace vesk::cli {

namespace {

// Takes hundredths of a second and shows decimals only where they are needed: 300 gives "3 s", 250
// gives "2.50 s".
QString duration(qint64 centiseconds)
{
    if (centiseconds % 100 == 0)
        return QStringLiteral("%1 s").arg(centiseconds / 100);
    return QStringLiteral("%1 s").arg(double(centiseconds) / 100, 0, 'f', 2);
}

// Each rule reads only the fields that its sentence needs. The caller passes others as a finished
// list of files, and only the sentence on mixed modes uses it.
QString ruleText(const plan::Finding &f, const QString &others)
{
    using plan::Rule;
    // There is no default, so a compiler that warns about unhandled enum values can point out a
    // new rule without a sentence. Such a rule would otherwise give a line that ends after its
    // files.
    switch (f.rule) {
    case Rule::OwnAddressShared:
        return QStringLiteral("own address B %1 is held by more than one device of the plan: each "
                              "needs its own")
            .arg(f.address);
    case Rule::TargetIsOwnAddress:
        return QStringLiteral("target C %1 is this device's own address B: it sends to itself")
            .arg(f.address);
    case Rule::TargetUnknown:
        return QStringLiteral("target C %1 is the own address B of no other device of the plan, "
                              "though a device of the plan receives from this one")
            .arg(f.address);
    case Rule::TargetOutside:
        return QStringLiteral(
                   "target C %1 is no device of the plan: the chain's last device sends outside it")
            .arg(f.address);
    case Rule::SourceNotSender:
        return QStringLiteral(
                   "source A %1 is not the own address B of a device of the plan that sends to it")
            .arg(f.address);
    case Rule::SourceOutside:
        return QStringLiteral("source A %1 is no device of the plan: the chain's first device "
                              "receives from outside it")
            .arg(f.address);
    // Both times go through duration: a timeout of 250 and an interval of 300 read as "2.50 s" and
    // "3 s".
    case Rule::TimeoutNotLonger:
        return QStringLiteral("the A→B error timeout (%1) is not longer than the report interval "
                              "of its sender (%2)")
            .arg(duration(f.timeoutCs), duration(f.intervalCs));
    case Rule::TimeoutUnderThreeIntervals:
        return QStringLiteral("the A→B error timeout (%1) is shorter than three report intervals "
                              "of its sender (%2), the least the help recommends")
            .arg(duration(f.timeoutCs), duration(f.intervalCs));
    case Rule::MixedModes:
        return QStringLiteral("normal mode, while %1 of the same plan use broadcast mode")
            .arg(others);
    case Rule::AddressInTwoSystems:
        return QStringLiteral("address %1 is used in two systems").arg(f.address);
    }
    return {};
}

} // namespace

QString findingLine(const plan::Finding &finding, const QList<plan::System> &systems)
{
    // A reference holds the system's index, then the device's index within it: system 1, index 0
    // is the first file of the second system.
    const auto paths = [&systems](const QList<plan::DeviceRef> &devices) {
        QStringList files;
        for (const plan::DeviceRef &device : devices)
            files.append(shownFile(systems[device.system][device.index].path));
        return files.join(QStringLiteral(", "));
    };
    const bool error = plan::severity(finding.rule) == plan::Severity::Error;
    // All three texts are filled in by a single arg call, so a "%1" inside a file name is not
    // taken for a placeholder.
    return QStringLiteral("%1: %2: %3")
        .arg(error ? QStringLiteral("error") : QStringLiteral("warning"), paths(finding.devices),
             ruleText(finding, paths(finding.others)));
}

} // namespace vesk::cli
