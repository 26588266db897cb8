/*
 * Builds the lines of a configuration file as the window would save it, and words the problems of
 * reading and writing such files. A write problem is looked up by path at the moment it is
 * reported, so the same text serves a check before the work and a write that has failed. Only
 * writableOutput() prints; the others return text.
 */
#include "windowfile.h"

#include "console.h"
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "model/configdocument.h"
#include "shownname.h"

namespace vesk::cli {

QStringList windowFile(const ConfigImage &image, const QString &port)
{
    // The firmware text must come from the shown image as well, or the label line could disagree
    // with the bytes above it.
    const ConfigImage shown = shownImage(image);
    return rt1::BuildFile(shown, port, shown.firmwareText());
}

QString fileProblem(const QString &path, const rt1::FileError &error)
{
    using Kind = rt1::FileError::Kind;
    const QString shown = shownFile(path);
    switch (error.kind) {
    // No error of its own kind to tell: this ends in the general line at the bottom.
    case Kind::None:
        break;
    case Kind::Unreadable:
        return QStringLiteral("%1: cannot be read").arg(shown);
    case Kind::TooLong:
        return QStringLiteral("%1: too long for a configuration file").arg(shown);
    case Kind::NotText:
        return QStringLiteral("%1: line %2 is not text").arg(shown).arg(error.line);
    case Kind::PortName:
        return QStringLiteral("%1: line %2 is no port name a file can hold")
            .arg(shown)
            .arg(error.line);
    case Kind::BadLine:
        return QStringLiteral("%1: line %2 is no number from 0 to 255").arg(shown).arg(error.line);
    }
    return QStringLiteral("%1: not a configuration file").arg(shown);
}

QString notWritten(const QString &path)
{
    const QString line = QStringLiteral("%1: cannot be written").arg(shownFile(path));
    // Looked up now, not taken from the failed write. A write that failed for another cause, such
    // as a full disk, may find no problem here and gets the line without a reason.
    const std::optional<rt1::WriteProblem> problem = rt1::writeProblem(path);
    if (!problem)
        return line;
    switch (*problem) {
    case rt1::WriteProblem::NotAFile:
        return line + QStringLiteral(": not a regular file");
    case rt1::WriteProblem::NoFolder:
        return line + QStringLiteral(": no such folder");
    case rt1::WriteProblem::FolderRefuses:
        return line + QStringLiteral(": its folder takes no new file");
    }
    return line;
}

bool writableOutput(const QString &path)
{
    // No problem found is no promise: the write itself can still fail and has to be checked.
    if (!rt1::writeProblem(path))
        return true;
    Console::instance().error(notWritten(path));
    return false;
}

} // namespace vesk::cli
