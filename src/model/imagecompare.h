#pragma once

#include "configimage.h"
#include "fieldtable.h"

#include <QList>
#include <QString>

namespace vesk {

// One setting that differs between two images, with its value in words on
// either side.
struct Difference
{
    const Field *field; // into fieldTable()
    QString left;       // the first image: the window
    QString right;      // the second image: the device or the file
};

// The compared settings whose bits differ, in the order of the field table.
// Bytes 124 to 127 (the software stamp and the firmware version) are never
// compared: the tool stamps the one, and a program transfer never writes the
// other.
QList<Difference> compareImages(const ConfigImage &left, const ConfigImage &right);

// The image as a program transfer sends it: bytes 60 to 62 forced to their
// fixed values, since other values never reach a device.
ConfigImage asProgrammed(ConfigImage image);

} // namespace vesk
