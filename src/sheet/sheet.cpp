/*
 * Turns configuration images into the data a sheet is drawn from, and draws nothing itself. A page
 * comes either from a file or from the window's image, and planSheet() gathers pages into one
 * sheet with the findings of the plan's check. The setting lines and carried bytes are worked out
 * separately from a page's image, by two filters over the same field table.
 */
#include "sheet.h"

#include "files/rt1io.h"
#include "findingtexts.h"
#include "model/configdocument.h"
#include "model/imagecompare.h"
#include "plan/planrules.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vesk::sheet {

namespace {

// Beside the words of a setting that a program transfer writes as a fixed value.
QString fixedByProgrammingMark()
{
    return QCoreApplication::translate("vesk::sheet", "(beim Programmieren gesetzt)");
}

} // namespace

QString DevicePage::site() const
{
    return QFileInfo(path).fileName();
}

rt1::FileResult<DevicePage> loadPage(const QString &path)
{
    const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
    if (!file)
        return file.error();
    return DevicePage{path, file->image};
}

DevicePage windowPage(const QString &path, const ConfigImage &image, const QString &port)
{
    // Starts as not saved, so a file that does not load or names another port leaves it so.
    DevicePage page{path, image, false};
    const rt1::FileResult<rt1::FileContent> file = rt1::load(path);
    if (!file || file->portName != port)
        return page;
    // Compared after shownImage(), so a difference which that call removes does not count as
    // unsaved.
    page.saved = shownImage(file->image) == image;
    return page;
}

Sheet planSheet(const QList<DevicePage> &devices, const QDate &date)
{
    plan::System system;
    // Entries carry the file name alone, so findings name devices without their folders.
    for (const DevicePage &device : devices)
        system.append({device.site(), device.image});
    return {date, devices, true, findingTexts(plan::checkSystems({system}), system)};
}

QList<SettingLine> settingLines(const ConfigImage &image)
{
    const ConfigImage programmed = asProgrammed(image);
    QList<SettingLine> lines;
    for (const Field &field : fieldTable()) {
        // The repetitions are in the mode's words, the versions on a line of their own.
        if (!field.compared || field.carriesNoMeaning())
            continue;
        // Worded from the programmed image, whatever this one holds, and listed even at 0.
        if (fixedByProgramming(field.offset))
            lines.append(
                {shownText(field.name), field.words(programmed) + u' ' + fixedByProgrammingMark()});
        else if (field.editor != Editor::None || field.value(image) != 0)
            lines.append({shownText(field.name), field.words(image)});
    }
    return lines;
}

QStringList carriedBytes(const ConfigImage &image)
{
    QStringList bytes;
    for (const Field &field : fieldTable()) {
        // Zero bytes are left out, so an empty list means nothing to report.
        if (field.carriesNoMeaning() && field.value(image) != 0)
            bytes.append(QStringLiteral("%1 = %2").arg(field.offset).arg(field.words(image)));
    }
    return bytes;
}

QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace vesk::sheet
