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

// Whether path, refused by isSerialDevice(), still names something in /dev
// that is no terminal at all, such as /dev/zero: the port check tells this
// apart from an absent port. Never opens anything.
bool isOtherDevice(const QString &path);

// Whether the terminal at path is the controlling terminal of a session (a
// login, a terminal window). A port name from a file must never take over
// another terminal of the user, set it to raw 19200 baud and read its
// keystrokes. Never opens the device. Linux only; false elsewhere.
bool belongsToSession(const QString &path);

} // namespace vesk
