#pragma once

#include "model/configimage.h"

#include <QtGlobal>

#include <array>
#include <chrono>
#include <span>

// The byte-wise exchange with a VESK-01: one request at a time, one answer
// byte per request, no framing or checksum.
namespace vesk::protocol {

constexpr quint8 WakeUp = 0x00;
constexpr int WakeUpCount = 4;       // before the first request of every transfer
constexpr quint8 ReadCommand = 227;  // 227, addr -> the byte
constexpr quint8 WriteCommand = 228; // 228, addr, data -> data echoed

constexpr int ReadCount = 128;    // indices 0 to 127
constexpr int ProgramCount = 126; // 0 to 125; 126 and 127 hold the firmware version

// What a whole read asks for: every address, in order.
constexpr std::array<quint8, ReadCount> AllAddresses = [] {
    std::array<quint8, ReadCount> all{};
    for (int i = 0; i < ReadCount; ++i)
        all[i] = quint8(i);
    return all;
}();

constexpr std::chrono::milliseconds WatchdogTime{1000};

// After its 128th answer a read asks once more for bytes it already has and
// takes the image only when the answers agree. A stray byte taken for an
// answer shifts every later answer by one place and leaves the answer to the
// last request still to come; asking for the last byte again and then for a
// byte that differs from it makes a shifted line answer both with the last
// byte's value (the answer still owed, then the new one), which cannot match
// both. Reads never change the device.
constexpr int ConfirmCount = 2;
using ConfirmAddresses = std::array<quint8, ConfirmCount>;
// The last address asked, then the nearest one asked before it whose answer
// holds another value; the one asked before the last when all hold the same
// (a shifted read of such bytes is still the device's image if the answer
// still owed holds that value too). For a whole read: byte 127, then the
// nearest byte below it that differs. `asked` holds distinct addresses, at
// least two; `answers` holds the answer to each at its address.
ConfirmAddresses confirmAddresses(std::span<const quint8> asked, const ConfigImage::Bytes &answers);
// Those of a whole read.
ConfirmAddresses confirmAddresses(const ConfigImage::Bytes &read);

// What a probe asks a device for: its firmware version and own address. It
// takes a line for a device on a read's evidence: an answer in step to each,
// the confirming requests, and the quiet after them.
constexpr std::array<quint8, 3> ProbeAddresses{offset::FirmwareMajor, offset::FirmwareMinor,
                                               offset::OwnAddress};

// Gauge value (0 to 100) after byte i of a transfer. The divisors are one
// less than the byte count, so the last byte shows 100.
int readProgress(int i);
int programProgress(int i);

// The line: 19200 baud, a byte is 10 bits with start and stop bit.
constexpr int BaudRate = 19200;
constexpr int BitsPerByte = 10;
constexpr std::chrono::nanoseconds ByteTime{1'000'000'000LL * BitsPerByte / BaudRate};

} // namespace vesk::protocol
