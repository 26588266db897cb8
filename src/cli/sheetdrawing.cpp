/*
 * Finds the drawing library at run time, resolves its one exported function and keeps the table of
 * functions that this returns. The outcome of the first call, good or bad, lives in one static
 * state for the rest of the process; later calls only read it. The problem text is filled in by
 * that first call, so it has a meaning only after sheetDrawing() has returned null.
 */
#include "sheetdrawing.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <iterator>
#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace vesk::cli {

namespace {

struct Loaded
{
    // Its destruction leaves the library loaded: the application object
    // lives in it until the process ends.
    QLibrary library;
    bool tried = false;
    const SheetDrawing *drawing = nullptr;
    QString problem;
};

Loaded &loaded()
{
    static Loaded state;
    return state;
}

// Asked before the application object exists, which would know it.
QString programFolder()
{
#ifdef Q_OS_WIN
    // Room for the longest path Windows allows, 32767 characters and the terminator.
    wchar_t path[32768];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    return QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#else
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
#endif
}

} // namespace

const SheetDrawing *sheetDrawing()
{
    Loaded &state = loaded();
    // Marked as tried before the attempt, so a failure is remembered too: the second call returns
    // null at once and the problem text stays as it was.
    if (std::exchange(state.tried, true))
        return state.drawing;
    const QDir folder(programFolder());
    const QString besideProgram = folder.filePath(QStringLiteral(VESK_SHEET_LIBRARY));
    const QString installed = QDir::cleanPath(
        folder.filePath(QStringLiteral(VESK_SHEET_LIBRARY_DIR "/" VESK_SHEET_LIBRARY)));
    // With neither file present this is the installed path, which the message below then names as
    // missing.
    const QString path = QFileInfo::exists(besideProgram) ? besideProgram : installed;
    state.library.setFileName(path);
    const auto entry =
        reinterpret_cast<SheetDrawingEntry *>(state.library.resolve(sheetDrawingEntry));
    // resolve() loads the library itself, so null means either a file that did not load or one
    // without the function.
    if (!entry) {
        state.problem = QFileInfo::exists(path)
                            ? QStringLiteral("%1: cannot be loaded (%2)")
                                  .arg(QDir::toNativeSeparators(path), state.library.errorString())
                            : QStringLiteral("%1: missing").arg(QDir::toNativeSeparators(path));
        return nullptr;
    }
    state.drawing = entry();
    return state.drawing;
}

QString sheetDrawingProblem()
{
    return QStringLiteral("%1: pages cannot be drawn; reinstall vesk01").arg(loaded().problem);
}

} // namespace vesk::cli
