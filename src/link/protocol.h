#pragma once

#include "model/configimage.h"

#include <QtGlobal>

#include <array>
#include <chrono>

// The byte-wise exchange with a VESK-01: one request at a time, one answer
// byte per request, no framing or checksum.
namespace vesk::protocol {

constexpr quint8 WakeUp = 0x00;
constexpr int WakeUpCount = 4;       // before the first request of every transfer
constexpr quint8 ReadCommand = 227;  // 227, addr -> the byte
constexpr quint8 WriteCommand = 228; // 228, addr, data -> data echoed

constexpr int ReadCount = 128;    // indices 0 to 127
constexpr int ProgramCount = 126; // 0 to 125; 126 and 127 hold the firmware version

constexpr std::chrono::milliseconds WatchdogTime{1000};

// Gauge value (0 to 100) after byte i of a transfer. The divisors are one
// less than the byte count, so the last byte shows 100.
int readProgress(int i);
int programProgress(int i);

// The line: 19200 baud, a byte is 10 bits with start and stop bit.
constexpr int BaudRate = 19200;
constexpr int BitsPerByte = 10;
constexpr std::chrono::nanoseconds ByteTime{1'000'000'000LL * BitsPerByte / BaudRate};

} // namespace vesk::protocol
