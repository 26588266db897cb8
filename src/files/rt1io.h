#pragma once

#include "replacefile.h"
#include "rt1format.h"
#include "rt1parser.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace vesk::rt1 {

// The first LinesRead lines of the file at path (see decode()). Reads at most
// ReadCap bytes, and only from a regular file, so neither a huge file nor a
// device or pipe can exhaust memory or block the window.
FileResult<QStringList> readLines(const QString &path);

// Why a file could not be written at path, as far as can be told before
// writing it.
enum class WriteProblem {
    NotAFile,      // something other than a regular file has the name
    NoFolder,      // its folder does not exist
    FolderRefuses, // its folder takes no new file
};

// The checks writeBytes() makes first, for a command that asks before it
// does work whose result it then could not keep.
std::optional<WriteProblem> writeProblem(const QString &path, AtLink link = AtLink::Follow);

// Writes through a temporary file in the same folder that replaces the file
// at path only once it is complete, so a failed save leaves an existing file
// as it was. A folder that refuses new files refuses the save. A symbolic
// link at path is treated as replaceFile() says.
bool writeBytes(const QString &path, QByteArrayView bytes, AtLink link = AtLink::Follow);

// The image and port name of the file at path: readLines() and parse().
FileResult<FileContent> load(const QString &path);

// encode() and writeBytes(); false when a line cannot be written as it is
// (see encode()) or the write fails.
bool save(const QString &path, const QStringList &lines, AtLink link = AtLink::Follow);

} // namespace vesk::rt1
