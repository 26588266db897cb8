// keys: every setting's key with its German name, its unit and the values
// set takes, from the field table; the keys that show names but set cannot
// change follow in one list.
#include "commands.h"

#include "console.h"
#include "exitcode.h"
#include "fieldforms.h"
#include "model/fieldtable.h"
#include "textwrap.h"

#include <algorithm>

namespace vesk::cli {

namespace {

// "byte14 to byte59" for a run of bytes without a meaning, each other key
// as it is.
QStringList fixedKeys()
{
    QStringList keys;
    int runStart = -1;
    int runEnd = -1;
    const auto endRun = [&] {
        if (runStart < 0)
            return;
        keys.append(runStart == runEnd
                        ? QStringLiteral("byte%1").arg(runStart)
                        : QStringLiteral("byte%1 to byte%2").arg(runStart).arg(runEnd));
        runStart = -1;
    };
    for (const Field &field : fieldTable()) {
        if (field.editor != Editor::None)
            continue;
        if (field.carriesNoMeaning()) {
            if (runStart < 0 || field.offset != runEnd + 1) {
                endRun();
                runStart = field.offset;
            }
            runEnd = field.offset;
            continue;
        }
        endRun();
        keys.append(field.key);
    }
    endRun();
    return keys;
}

} // namespace

int keysCommand(const Invocation &)
{
    qsizetype keyWidth = 0;
    for (const Field &field : fieldTable())
        keyWidth = std::max(keyWidth, field.key.size());
    const QString indent(4, QLatin1Char(' '));
    Console &console = Console::instance();
    for (const Field &field : fieldTable()) {
        if (field.editor == Editor::None)
            continue;
        QString head = field.key.leftJustified(keyWidth + 2) + field.name;
        if (field.unit != Unit::None)
            head += QStringLiteral(", unit %1").arg(unitText(field.unit));
        console.out(head);
        for (const QString &form : acceptedForms(field))
            console.out(indent + form);
    }
    console.out(QString());
    console.out(QStringLiteral("Shown by show and diff, but not set (the window has no entry "
                               "for them):"));
    console.out(wrapped({}, fixedKeys().join(QLatin1String(", ")), 2).chopped(1));
    return Success;
}

} // namespace vesk::cli
