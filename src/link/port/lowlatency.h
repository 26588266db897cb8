#pragma once

#include <QString>

namespace vesk {

// USB serial adapters hold received bytes for up to their latency timer
// (16 ms by default on Linux) before passing them on; with one byte per
// request that makes a transfer ten times slower than the line.

// Asks the driver of the open port fd to pass bytes on at once (on Linux
// ASYNC_LOW_LATENCY, which FTDI-type drivers turn into a 1 ms latency timer).
// True when the mode is on afterwards; false, and nothing else, where it is
// refused or not offered (pseudo-terminals, many built-in ports, no rights).
bool requestLowLatency(int fd);

// The latency timer in milliseconds of the USB serial adapter behind the
// device path, as the kernel shows it under sysfsRoot; -1 when there is none,
// and always on Windows.
int usbLatencyTimerMs(const QString &devicePath, const QString &sysfsRoot = QStringLiteral("/sys"));

} // namespace vesk
