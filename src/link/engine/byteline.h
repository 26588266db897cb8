#pragma once

#include <QtGlobal>

#include <chrono>
#include <optional>
#include <span>

namespace vesk {

// What a transfer needs of the line to the device. A serial port implements
// it (ComPortLine), and so can an in-process simulated device.
class ByteLine
{
public:
    virtual ~ByteLine() = default;
    // Closes and opens the line again, dropping whatever waited on it.
    // Throws EComPort when it cannot be opened.
    virtual void reopen() = 0;
    // Sends one byte at once. Throws EComPort.
    virtual void send(quint8 byte) = 0;
    // Sends the bytes at once, in order; a serial line hands them to the
    // driver in one call, so the far end wakes once for a whole request.
    // Throws EComPort; bytes before the failing one may have gone out.
    virtual void sendAll(std::span<const quint8> bytes)
    {
        for (const quint8 byte : bytes)
            send(byte);
    }
    // Takes one waiting byte without waiting; nothing when none waits.
    // Throws EComPort.
    virtual std::optional<quint8> take() = 0;
};

// The per-request timer of a transfer. Its owner calls
// Transfer::watchdogExpired() when it runs out.
class Watchdog
{
public:
    virtual ~Watchdog() = default;
    // Starts the time again from zero; it runs out no earlier than the
    // interval, to the microsecond.
    virtual void restart(std::chrono::microseconds interval) = 0;
    virtual void stop() = 0;
};

} // namespace vesk
