/*
 * Builds one line per finding; device names come from the index alone, so the findings must stem
 * from checking this very system.
 */
#include "findingtexts.h"

#include "plan/findingtexts.h"

namespace vesk::sheet {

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
        // One arg() call takes all three texts at once, so a "%1" inside a file name is not
        // replaced.
        lines.append(QStringLiteral("%1: %2: %3")
                         .arg(plan::severityText(plan::severity(finding.rule)),
                              names(finding.devices),
                              plan::findingText(finding, names(finding.others))));
    }
    return lines;
}

} // namespace vesk::sheet
