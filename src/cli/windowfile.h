#pragma once

#include "files/rt1format.h"
#include "model/configimage.h"

#include <QString>
#include <QStringList>

namespace vesk::cli {

// The lines the window saves after it took image over: the shown image, the
// port name and the firmware label's text.
QStringList windowFile(const ConfigImage &image, const QString &port);

// Why the file at path did not load, as one English line.
QString fileProblem(const QString &path, const rt1::FileError &error);

// "PATH: cannot be written", of a file a command could not write, with the
// reason when the checks before a write tell it.
QString notWritten(const QString &path);

// Whether a file can be written at path, as far as the write's own first
// checks tell; if not, notWritten() on standard error. For a command that
// would otherwise read a device only to find the file refused.
bool writableOutput(const QString &path);

} // namespace vesk::cli
