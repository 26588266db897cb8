#pragma once

#include "model/configimage.h"

#include <QStringList>

namespace vesk::cli {

// The settings in which the device differs from image as it would be
// programmed (the window's compare with the device), one line each:
// "NAME: file VALUE, device VALUE".
QStringList deviceDifferences(const ConfigImage &image, const ConfigImage &device);

} // namespace vesk::cli
