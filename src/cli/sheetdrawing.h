#pragma once

#include <QString>

class QCoreApplication;

namespace vesk::sheet {
struct Sheet;
}

namespace vesk::cli {

// The part of vesk01-cli that draws pages: a library of its own, the only
// one that needs Qt's graphics (QtGui, fonts, the offscreen platform). The
// commands that draw pages load it at the start; every other command runs
// without it and without those libraries.
struct SheetDrawing
{
    // The application object that drawing takes, a QGuiApplication.
    QCoreApplication *(*makeApplication)(int &argc, char **argv);
    // sheet::writeSheet.
    bool (*writeSheet)(const QString &path, const sheet::Sheet &sheet);
};

// The function the library exports, found by this name.
using SheetDrawingEntry = const SheetDrawing *();
inline constexpr char sheetDrawingEntry[] = "vesk01SheetDrawing";

// The library, loaded at the first call: beside the program first (a build
// tree, Windows), then where the package installs it. Null when it cannot
// be loaded; sheetDrawingProblem() then says why, for the user.
const SheetDrawing *sheetDrawing();
QString sheetDrawingProblem();

} // namespace vesk::cli
