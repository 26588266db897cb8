#pragma once

#include "model/configimage.h"

#include <QString>
#include <QStringList>

namespace vesk::rt1 {

// The 144 lines of a file: the image bytes in decimal, the port name, ten
// free lines, "Firmware: " with the text of the window's firmware label, the
// tool's version and two fixed texts.
QStringList BuildFile(const ConfigImage &image, const QString &portName,
                      const QString &firmwareText);

} // namespace vesk::rt1
