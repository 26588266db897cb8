// The site sheets: sheet and plan sheet, drawn by the library that holds Qt's graphics.
#include "commands.h"

#include "console.h"
#include "exitcode.h"
#include "plan/plansource.h"
#include "sheet/sheet.h"
#include "sheetdrawing.h"
#include "windowfile.h"

#include <QDate>

namespace vesk::cli {

namespace {

// Both commands end here. A refused output is a usage error and is found before the drawing
// library is asked for; a library that does not load or a page that cannot be written counts as a
// failed file.
int writeSheetFile(const Invocation &call, const sheet::Sheet &sheet)
{
    if (refusedOutput(call.command == Command::Sheet ? QStringLiteral("sheet")
                                                     : QStringLiteral("plan sheet"),
                      call.output, call.force))
        return UsageError;
    // Where the library was loaded earlier in the run, this hands back the same table and loads
    // nothing.
    const SheetDrawing *drawing = sheetDrawing();
    if (!drawing) {
        Console::instance().error(sheetDrawingProblem());
        return FileFailed;
    }
    if (!drawing->writeSheet(call.output, sheet)) {
        Console::instance().error(notWritten(call.output));
        return FileFailed;
    }
    return Success;
}

} // namespace

int sheetCommand(const Invocation &call)
{
    // Needs at least one source: front() of an empty list is undefined.
    const QString &path = call.sources.front();
    const rt1::FileResult<sheet::DevicePage> page = sheet::loadPage(path);
    if (!page) {
        Console::instance().error(fileProblem(path, page.error()));
        return FileFailed;
    }
    // One page, dated today, through the same path as the plan sheet.
    return writeSheetFile(call, {QDate::currentDate(), {*page}, false, {}});
}

int planSheetCommand(const Invocation &call)
{
    const plan::LoadedSystem loaded = plan::loadSystem(call.sources);
    // Decided before the first page is built, so a load that loadedWhole() turns down writes no
    // sheet.
    if (!loadedWhole(loaded))
        return FileFailed;
    QList<sheet::DevicePage> pages;
    for (const plan::Device &device : loaded.devices)
        pages.append({device.path, device.image});
    return writeSheetFile(call, sheet::planSheet(pages, QDate::currentDate()));
}

} // namespace vesk::cli
