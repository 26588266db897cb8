#pragma once

#include <QString>

namespace vesk {

// The device a port name stands for, judged from the name alone: "COMn" is
// the n-th serial port (/dev/ttyS(n-1) on Unix, unchanged on Windows), a bare
// name is that device in /dev, and a path must lie in /dev. Empty when the
// name cannot stand for a serial device. Port names travel in configuration
// files that users pass around, so nothing else is ever accepted.
QString portDevicePath(const QString &portName);

// Whether path is a serial (terminal) device that may be opened. Looks at the
// file system only and never opens anything: opening some devices has side
// effects of its own.
bool isSerialDevice(const QString &path);

} // namespace vesk
