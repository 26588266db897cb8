#pragma once

#include <QString>

namespace vesk::cli {

// A name as the command-line tool prints it: a port, a site, or text taken
// from a file's name. Control characters show as escapes ("\t", "\n",
// "\x1b", "\u202e"), so a name keeps to its column and its line and can never
// steer the terminal. A backslash stays as it is: Windows paths are full of
// them.
QString shownName(const QString &name);

// A file's or folder's path as the tool prints it: shownPath(), then
// shownName().
QString shownFile(const QString &path);

} // namespace vesk::cli
