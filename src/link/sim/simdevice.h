#pragma once

#include "model/configimage.h"

#include <QVarLengthArray>

#include <array>
#include <chrono>

namespace vesk {

// Ways a simulated device can misbehave. Indices are image indices of write
// requests, or of any request where it says so; -1 switches a fault off.
struct SimFaults
{
    int silentAfter = -1;                   // answer this many requests, then nothing ever again
    std::chrono::microseconds readDelay{0}; // before every answer to a read request, beside delay
    int wrongEchoBeforeRightAt = -1;        // a wrong echo, then the right one
    int wrongEchoOnlyAt = -1;               // a wrong echo and nothing else
    int keepsOldByteAt = -1;                // echoes the write but keeps the byte it held
    int noiseBeforeEvery = 0;               // this many line-noise bytes before every answer
    // One line-noise byte before or after the first answer to any request
    // for this index; a stray byte after it comes strayGap after the answer.
    int strayBeforeAnswerTo = -1;
    int strayAfterAnswerTo = -1;
    std::chrono::microseconds strayGap{0};
    std::chrono::microseconds delay{0}; // before every answer
    int lateAnswer = -1;                // the answer to this request, counted from 0, ...
    std::chrono::microseconds late{0};  // ... comes this much later; the answers after it wait
    bool paced = false;                 // bytes take their wire time at 19200 baud, both directions
};

// A simulated VESK-01: holds its own image, answers a read request (227, i)
// with byte i and a write request (228, i, d) by storing d and echoing it,
// and ignores anything between requests, such as the wake-up bytes. It only
// computes answers and when each is due; a runner moves the bytes.
class SimDevice
{
public:
    using Clock = std::chrono::steady_clock;

    struct Answer
    {
        quint8 byte;
        Clock::time_point due; // when the byte has fully arrived at the tool
    };
    using Answers = QVarLengthArray<Answer, 2>;

    explicit SimDevice(const ConfigImage &image = {}, const SimFaults &faults = {});

    // A byte from the tool whose transmission began at `sent`.
    Answers receive(quint8 byte, Clock::time_point sent);

    const ConfigImage &image() const { return m_image; }
    int answered() const { return m_answered; } // requests answered so far
    // Between two requests: the next byte would be a command.
    bool betweenRequests() const { return m_expect == Expect::Command; }
    // All its bytes were read in order since the last write: a program
    // transfer that was read back in full, or nothing written yet and read.
    bool readBackSinceWrite() const { return m_written && m_readBack; }

private:
    enum class Expect { Command, ReadAddress, WriteAddress, WriteData };

    Answers answer(quint8 right, int address, bool write, Clock::time_point requestDone);
    Clock::time_point onWire(Clock::time_point start, Clock::time_point &wireFree) const;

    ConfigImage m_image;
    SimFaults m_faults;
    Expect m_expect = Expect::Command;
    quint8 m_address = 0;
    int m_answered = 0;
    bool m_written = false;
    bool m_readBack = false;
    int m_readInOrder = 0; // bytes read in order from byte 0 up since the last write
    std::array<bool, ConfigImage::Size> m_askedFor{}; // by index, for the one-off stray bytes
    Clock::time_point m_rxFree{};                     // the line from the tool is busy until then
    Clock::time_point m_txFree{};                     // the line to the tool is busy until then
};

// The built-in simulated device: the factory defaults, firmware 3.1, paced
// like a 19200-baud line, with a few milliseconds of work per answer.
SimDevice builtInSimDevice();

// Whether the built-in devices made from now on keep that pace (the default)
// or answer at once. Only for tests of what a window does with the answers
// rather than how fast they come; nothing of the program calls it.
void setBuiltInSimPaced(bool paced);

} // namespace vesk
