#pragma once

#include "configimage.h"

#include <QString>

namespace vesk {

// The fingerprint of an image: the SHA-256, in 64 lower-case hex digits, of
// the 128 bytes a device holds once this tool programmed the image into it.
// Those are the image as programmed (bytes 60 to 62 forced, this tool's
// version in 124 and 125), with bytes 126 and 127 as 0: a program transfer
// never writes them, the device keeps its own firmware there. So a file, the
// window's image from it, the device programmed with it and the image read
// back from that device have one fingerprint.
QString fingerprint(const ConfigImage &image);

// The fingerprint where a row has no room for 64 digits: its first and last
// eight, "e4cefda1…9f90155c".
QString shortFingerprint(const ConfigImage &image);

} // namespace vesk
