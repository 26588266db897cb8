#pragma once

#include <QDir>
#include <QString>

namespace vesk {

// A path as the person at this computer writes it, for every text that names
// a file or folder to them. Qt keeps paths with "/" on every system, and so do
// the files, the logs and the JSON this tool writes; a Windows user reads and
// types "C:\Users\…" instead.
inline QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace vesk
