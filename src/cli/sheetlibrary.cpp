// The library vesk01-cli loads to draw pages: Qt's graphics live here only.
#include "sheetdrawing.h"

#include "sheet/sheetpdf.h"

#include <QGuiApplication>

namespace {

QCoreApplication *makeApplication(int &argc, char **argv)
{
    return new QGuiApplication(argc, argv);
}

bool writeSheet(const QString &path, const vesk::sheet::Sheet &sheet)
{
    return vesk::sheet::writeSheet(path, sheet);
}

constexpr vesk::cli::SheetDrawing drawing{makeApplication, writeSheet};

} // namespace

extern "C" Q_DECL_EXPORT const vesk::cli::SheetDrawing *vesk01SheetDrawing()
{
    return &drawing;
}
