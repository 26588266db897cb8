#pragma once

#include "model/version.h"

#include <QString>
#include <QtGlobal>

#include <array>

namespace vesk {

// Offsets of the image that carry meaning; every other byte is carried unchanged.
namespace offset {
constexpr int LinkOptions = 9;
constexpr int OwnAddress = 10;    // B
constexpr int TargetAddress = 11; // C
constexpr int SourceAddress = 13; // A
constexpr int HfTimeout = 60;
constexpr int RepeatTime = 61;
constexpr int RepeatCount = 62;
constexpr int ReportInterval = 63; // 16 bits
constexpr int TimerRelay1 = 65;    // 16 bits
constexpr int TimerRelay2 = 67;    // 16 bits
constexpr int TimeoutBC = 69;      // 16 bits
constexpr int TimeoutAB = 71;      // 16 bits
constexpr int Relay1 = 90;
constexpr int Relay2 = 91;
constexpr int Mode = 92; // 0 normal, 1..255 broadcast repetitions
constexpr int SoftwareMajor = 124;
constexpr int SoftwareMinor = 125;
constexpr int FirmwareMajor = 126;
constexpr int FirmwareMinor = 127;
} // namespace offset

// Bits of byte 9.
namespace linkbit {
constexpr quint8 TransmitSelf = 0x01; // "selbst senden"
constexpr quint8 AckRequired = 0x02;  // "Rückmeldung erforderlich"
constexpr quint8 CyclicReport = 0x04; // "zykl. Meldung erforderlich"
} // namespace linkbit

// Bits of bytes 90 and 91.
namespace relaybit {
constexpr quint8 DropOnFailure = 0x01;
constexpr quint8 HoldOnReception = 0x02;
constexpr quint8 BehaviourMask = DropOnFailure | HoldOnReception;
constexpr quint8 TimerFunction = 0x04;
constexpr quint8 UnitSeconds = 0x08;
} // namespace relaybit

// The system parameters always reach a device as these values: the program
// transfer forces them into the image before it sends.
struct ForcedByte
{
    int offset;
    quint8 value;
};
inline constexpr std::array<ForcedByte, 3> forcedBytes{{
    {offset::HfTimeout, 100},
    {offset::RepeatTime, 100},
    {offset::RepeatCount, 10},
}};

// Whether a program transfer writes a fixed value in place of the byte at offset.
constexpr bool fixedByProgramming(int n)
{
    for (const ForcedByte &forced : forcedBytes)
        if (forced.offset == n)
            return true;
    return false;
}

// The 128-byte configuration image of a VESK-01. Any byte value is valid;
// ranges are enforced only when a value is entered.
class ConfigImage
{
public:
    static constexpr int Size = 128;
    using Bytes = std::array<quint8, Size>;

    Bytes EDATA{};

    quint8 at(int n) const { return EDATA.at(n); }
    // Stores the lowest 8 bits of v.
    void set(int n, int v) { EDATA.at(n) = quint8(v & 0xFF); }

    // 16-bit fields are unsigned, low byte first.
    quint16 u16(int n) const { return quint16(EDATA.at(n) + 256 * EDATA.at(n + 1)); }
    void setU16(int n, int v)
    {
        EDATA.at(n + 1) = quint8((v / 256) & 0xFF);
        EDATA.at(n) = quint8(v & 0xFF);
    }

    bool isBroadcast() const { return EDATA[offset::Mode] != 0; }

    void setdefaults();

    // Every redisplay stamps this tool's version into bytes 124 and 125.
    void stampSoftwareVersion()
    {
        set(offset::SoftwareMajor, SoftwareVersionMajor);
        set(offset::SoftwareMinor, SoftwareVersionMinor);
    }
    // The system parameters as every program transfer writes them (forcedBytes).
    void forceSystemParameters()
    {
        for (const ForcedByte &forced : forcedBytes)
            set(forced.offset, forced.value);
    }
    // The firmware version of bytes 126 and 127 as the window shows it ("3.1").
    QString firmwareText() const;

    bool operator==(const ConfigImage &) const = default;
};

} // namespace vesk
