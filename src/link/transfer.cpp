#include "transfer.h"

#include "ecomport.h"
#include "protocol.h"

#include <algorithm>

namespace vesk {

using namespace protocol;

namespace {

// Bytes one request may bring: a read's answer; a wrong echo and then the
// right one.
constexpr int ReadBytesPerRequest = 1;
constexpr int ProgramBytesPerRequest = 2;

// A device answers within one round trip, so a byte still due after the last
// answer comes within about one round trip of it. The quiet time counts from
// the last answer, not from the last request: after a stray byte the answers
// come shifted, two requests are on their way at once, and the round trips
// measured are only the gaps between answers. It is twice the upper quartile
// of the read's round trips, so a few answers that the system delayed do not
// stretch it, and never less than this.
constexpr std::chrono::milliseconds MinSettleTime{1};

} // namespace

Transfer::Transfer(ConfigImage &image, ByteLine &line, Watchdog &watchdog,
                   TransferListener &listener)
    : m_image(image), m_line(line), m_watchdog(watchdog), m_listener(listener)
{}

bool Transfer::setupport()
{
    return bool(openLine());
}

TransferStart Transfer::openLine()
{
    try {
        m_line.reopen();
    } catch (const EComPort &error) {
        return {TransferResult{TransferResult::Kind::PortFailed, 0, error.message()}};
    }
    m_lineFailed = false;
    m_bytecnt = 0;
    m_listener.buttonsEnabled(false);
    return {};
}

void Transfer::closeport()
{
    m_readmode = 0;
    m_progmode = 0;
    m_readEnd = ReadEnd::Answers;
    m_listener.gaugeVisible(false);
    m_watchdog.stop();
    m_listener.buttonsEnabled(true);
}

void Transfer::transmit(quint8 befehl, quint8 addr, quint8 data)
{
    const std::array<quint8, 3> request{befehl, addr, data};
    m_line.sendAll(std::span(request).first(befehl == WriteCommand ? 3 : 2));
    m_watchdog.restart(WatchdogTime);
    m_bytesForRequest = 0;
    m_requestSent = Clock::now();
}

TransferStart Transfer::begin()
{
    if (TransferStart opened = openLine(); !opened)
        return opened;
    // A transfer still running ends here; left alone it would take over the
    // answers of the new one.
    m_readmode = 0;
    m_progmode = 0;
    m_readEnd = ReadEnd::Answers;
    m_listener.gaugeVisible(true);
    m_listener.gaugeProgress(0);
    return {};
}

void Transfer::sendWakeUp()
{
    std::array<quint8, WakeUpCount> wakeUp;
    wakeUp.fill(WakeUp);
    m_line.sendAll(wakeUp);
}

// The wake-up bytes and the first request; a failed send ends the attempt.
template <typename Request> TransferStart Transfer::sendFirstRequest(quint8 &mode, Request request)
{
    try {
        sendWakeUp();
        request();
    } catch (const EComPort &error) {
        closeport();
        return {TransferResult{TransferResult::Kind::SendFailed, m_bytecnt, error.message()}};
    }
    mode = 1;
    m_listener.transferStarted();
    return {};
}

TransferStart Transfer::startRead(ReadInto into)
{
    if (TransferStart opened = begin(); !opened)
        return opened;
    m_readInto = into;
    return sendFirstRequest(m_readmode, [this] { transmit(ReadCommand, m_bytecnt, 0); });
}

TransferStart Transfer::startProgram()
{
    if (TransferStart opened = begin(); !opened)
        return opened;
    m_image.forceSystemParameters();
    m_programmed = m_image.EDATA;
    return sendFirstRequest(m_progmode,
                            [this] { transmit(WriteCommand, m_bytecnt, m_programmed[m_bytecnt]); });
}

void Transfer::byteReceived()
{
    std::optional<quint8> v;
    try {
        v = m_line.take();
    } catch (const EComPort &) {
        m_listener.beep();
        return;
    }
    if (!v || m_lineFailed)
        return;
    try {
        if (m_readmode == 1)
            readAnswer(*v);
        else if (m_progmode == 1)
            programAnswer(*v);
    } catch (const EComPort &) {
        // The next request did not go out; the watchdog, still running from
        // the last one, ends the transfer naming it.
        m_lineFailed = true;
    }
}

void Transfer::readAnswer(quint8 v)
{
    if (m_readEnd != ReadEnd::Answers) {
        confirmAnswer(v);
        return;
    }
    m_roundTrips[m_bytecnt] = Clock::now() - m_requestSent;
    if (m_listener.showsLog())
        m_listener.logLine(QStringLiteral("Rx: [%1] %2").arg(m_bytecnt).arg(v));
    m_listener.gaugeProgress(readProgress(m_bytecnt));
    ++m_bytesForRequest;
    if (tooManyBytes(ReadBytesPerRequest)) {
        end(TransferResult::Kind::LineNoise, m_bytecnt);
        return;
    }
    m_RXTXData[m_bytecnt] = v;
    ++m_bytecnt;
    if (m_bytecnt >= ReadCount) {
        // The quiet time alone cannot tell a read that was in step from one
        // whose last answer is late: ask again (protocol::ConfirmCount).
        m_readEnd = ReadEnd::Confirming;
        m_confirmAddresses = confirmAddresses(m_RXTXData);
        m_confirmed = 0;
        transmit(ReadCommand, m_confirmAddresses[0], 0);
        return;
    }
    transmit(ReadCommand, m_bytecnt, 0);
}

// Every failure after the 128th answer names byte 127: the read as a whole
// could not be confirmed, and the shift or noise behind it may have begun
// at any byte before.
void Transfer::confirmAnswer(quint8 v)
{
    ++m_bytesForRequest;
    if (m_readEnd == ReadEnd::Quiet || v != m_RXTXData[m_confirmAddresses[m_confirmed]] ||
        tooManyBytes(ReadBytesPerRequest)) {
        end(TransferResult::Kind::LineNoise, ReadCount - 1);
        return;
    }
    if (++m_confirmed < ConfirmCount) {
        transmit(ReadCommand, m_confirmAddresses[m_confirmed], 0);
        return;
    }
    // A byte that still comes means the answers were shifted or made up by
    // noise: the image is taken only once the line has stayed quiet.
    m_readEnd = ReadEnd::Quiet;
    m_watchdog.restart(settleTime());
}

void Transfer::finishRead()
{
    const bool intoImage = m_readInto == ReadInto::Image;
    if (intoImage)
        m_image.EDATA = m_RXTXData;
    closeport();
    if (intoImage)
        m_listener.imageReplaced();
    m_listener.readCompleted(m_RXTXData);
    m_listener.transferEnded({TransferResult::Kind::Read});
}

void Transfer::programAnswer(quint8 v)
{
    if (++m_bytesForRequest > ProgramBytesPerRequest) {
        end(TransferResult::Kind::LineNoise, m_bytecnt);
        return;
    }
    if (v != m_programmed[m_bytecnt])
        return; // a wrong echo is ignored: the right one may still come in time
    if (tooManyBytes(ProgramBytesPerRequest)) {
        end(TransferResult::Kind::LineNoise, m_bytecnt);
        return;
    }
    m_listener.gaugeProgress(programProgress(m_bytecnt));
    ++m_bytecnt;
    if (m_bytecnt >= ProgramCount) {
        closeport();
        m_listener.transferEnded({TransferResult::Kind::Programmed});
        return;
    }
    transmit(WriteCommand, m_bytecnt, m_programmed[m_bytecnt]);
}

// Bytes already waiting beside an accepted answer came for the same request.
bool Transfer::tooManyBytes(int allowed)
{
    try {
        while (m_line.take()) {
            if (++m_bytesForRequest > allowed)
                return true;
        }
    } catch (const EComPort &) {
        // Nothing more could be taken: the answer stands.
    }
    return false;
}

void Transfer::end(TransferResult::Kind kind, int index)
{
    closeport();
    m_listener.transferEnded({kind, index});
}

std::chrono::milliseconds Transfer::settleTime()
{
    const auto upperQuartile = m_roundTrips.begin() + ReadCount * 3 / 4;
    std::nth_element(m_roundTrips.begin(), upperQuartile, m_roundTrips.end());
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(2 * *upperQuartile);
    return std::clamp(wait, MinSettleTime, WatchdogTime);
}

void Transfer::watchdogExpired()
{
    if (m_readEnd == ReadEnd::Quiet) {
        finishRead();
        return;
    }
    end(TransferResult::Kind::NoAnswer, outstandingIndex());
}

void Transfer::interrupt()
{
    if (m_readmode == 1 || m_progmode == 1)
        end(TransferResult::Kind::Interrupted, outstandingIndex());
}

// After the 128th answer a read as a whole is in question: it names byte 127.
int Transfer::outstandingIndex() const
{
    return m_readEnd == ReadEnd::Answers ? m_bytecnt : ReadCount - 1;
}

} // namespace vesk
