#pragma once

#include "model/configimage.h"
#include "rt1format.h"

#include <QString>
#include <QStringList>

namespace vesk::rt1 {

// What a file holds that matters: the whole image and the port name.
struct FileContent
{
    ConfigImage image;
    QString portName; // line 129 exactly as it stands; empty when missing

    bool operator==(const FileContent &) const = default;
};

// Reads lines 1 to 129. A byte line holds a number from 0 to 255, written as
// in a numeric edit: optional leading blanks, an optional sign, then decimal
// digits or hexadecimal ones after "$", "0x" or "x" (either case), and
// nothing after them. The
// first line that is no such number is the error, and then no byte is given:
// a load takes all 128 bytes or none. A port name with a character outside
// Windows-1252 is an error too: no save could write it back.
FileResult<FileContent> parse(const QStringList &lines);

} // namespace vesk::rt1
