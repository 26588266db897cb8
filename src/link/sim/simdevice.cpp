/*
 * Plays the device's side of the byte protocol. receive() moves a small state machine on by one
 * byte, keeps the image, and hands a finished request to answer(), which applies the configured
 * faults and stamps each reply byte with a due time. Both directions go through onWire(), each
 * with its own busy-until mark. Time comes only from the caller's send stamps; nothing here waits
 * or reads a clock.
 */
#include "simdevice.h"

#include "link/engine/protocol.h"

#include <utility>

namespace vesk {

using namespace protocol;

namespace {

constexpr quint8 StrayByte = 0x5A;

// What the device needs per answer besides the wire time; together they make
// a transfer last about a second, so the gauge visibly moves.
constexpr std::chrono::milliseconds ProcessingTime{5};

constexpr quint8 SimFirmwareMajor = 3;
constexpr quint8 SimFirmwareMinor = 1;

// Set and read on the user-interface thread, where the lines live.
bool builtInPaced = true;

} // namespace

SimDevice::SimDevice(const ConfigImage &image, const SimFaults &faults)
    : m_image(image), m_faults(faults)
{}

// Queues one byte behind whatever still occupies the line: two bytes sent together at 0 on an idle
// line finish at about 0.52 and 1.04 ms. Unpaced, start comes back unchanged and the mark is left
// alone.
SimDevice::Clock::time_point SimDevice::onWire(Clock::time_point start,
                                               Clock::time_point &wireFree) const
{
    if (!m_faults.paced)
        return start;
    wireFree = std::max(start, wireFree) + ByteTime;
    return wireFree;
}

SimDevice::Answers SimDevice::receive(quint8 byte, Clock::time_point sent)
{
    // Counted for ignored bytes too: wake-up bytes occupy the line and delay the request behind
    // them.
    const Clock::time_point arrived = onWire(sent, m_rxFree);
    switch (m_expect) {
    case Expect::Command:
        if (byte == ReadCommand)
            m_expect = Expect::ReadAddress;
        else if (byte == WriteCommand)
            m_expect = Expect::WriteAddress;
        return {};
    case Expect::ReadAddress:
        m_expect = Expect::Command;
        if (byte >= ConfigImage::Size)
            return {};
        // A whole read asks for every byte from 0 up; a probe asks for a few.
        m_readInOrder = byte == m_readInOrder ? m_readInOrder + 1 : byte == 0 ? 1 : 0;
        // Once set, a later probe out of order does not clear it; only a write does.
        m_readBack = m_readBack || m_readInOrder == ConfigImage::Size;
        return answer(m_image.at(byte), byte, false, arrived);
    // The range is checked only after the data byte, which would otherwise be taken for a command.
    case Expect::WriteAddress:
        m_address = byte;
        m_expect = Expect::WriteData;
        return {};
    case Expect::WriteData:
        m_expect = Expect::Command;
        // Silence is checked before storing, so a device gone silent keeps its image unchanged as
        // well.
        if (m_address >= ConfigImage::Size || m_answered == m_faults.silentAfter)
            return {};
        if (m_address != m_faults.keepsOldByteAt)
            m_image.set(m_address, byte);
        m_written = true;
        m_readBack = false;
        m_readInOrder = 0;
        return answer(byte, m_address, true, arrived);
    }
    return {};
}

SimDevice::Answers SimDevice::answer(quint8 right, int address, bool write,
                                     Clock::time_point requestDone)
{
    // Reads get -1 and the echo faults demand at least 0, so a fault switched off with -1 never
    // matches.
    const int index = write ? address : -1;
    if (m_answered == m_faults.silentAfter)
        return {};
    ++m_answered;
    const quint8 wrong = quint8(~right);
    Answers bytes;
    if (index >= 0 && index == m_faults.wrongEchoOnlyAt)
        bytes = {{wrong, {}}};
    else if (index >= 0 && index == m_faults.wrongEchoBeforeRightAt)
        bytes = {{wrong, {}}, {right, {}}};
    else
        bytes = {{right, {}}};
    // Each goes in front of the last: two give 0x56, 0x55, then the answer.
    for (int i = 0; i < m_faults.noiseBeforeEvery; ++i)
        bytes.insert(bytes.begin(), {quint8(0x55 + i), {}});
    const bool firstAsked = !std::exchange(m_askedFor[address], true);
    const bool strayAfter = firstAsked && address == m_faults.strayAfterAnswerTo;
    if (firstAsked && address == m_faults.strayBeforeAnswerTo)
        bytes.insert(bytes.begin(), {StrayByte, {}});
    if (strayAfter)
        bytes.append({StrayByte, {}});
    Clock::time_point ready =
        requestDone + m_faults.delay + (write ? Clock::duration(0) : m_faults.readDelay);
    // m_answered was already raised above, hence the minus one.
    if (m_answered - 1 == m_faults.lateAnswer)
        ready += m_faults.late;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The stray byte starts from the due time of the byte before it, which always exists
        // because the answer was placed first.
        const bool gap = strayAfter && i == bytes.size() - 1;
        bytes[i].due = onWire(gap ? bytes[i - 1].due + m_faults.strayGap : ready, m_txFree);
    }
    return bytes;
}

SimDevice builtInSimDevice()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::FirmwareMajor, SimFirmwareMajor);
    image.set(offset::FirmwareMinor, SimFirmwareMinor);
    SimFaults pace;
    if (builtInPaced) {
        pace.paced = true;
        pace.delay = ProcessingTime;
    }
    return SimDevice(image, pace);
}

void setBuiltInSimPaced(bool paced)
{
    builtInPaced = paced;
}

} // namespace vesk
