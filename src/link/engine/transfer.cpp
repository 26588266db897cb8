#include "transfer.h"

#include "link/engine/protocol.h"
#include "link/port/ecomport.h"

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
constexpr std::chrono::microseconds MinSettleTime{1000};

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
    m_bytecnt = 0;
    m_listener.buttonsEnabled(false);
    return {};
}

void Transfer::closeport()
{
    m_phase = Phase::Idle;
    m_waitingForLine = false;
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
    m_answerOwed = true;
}

TransferStart Transfer::begin()
{
    if (TransferStart opened = openLine(); !opened)
        return opened;
    // A transfer or probe still running ends here; left alone it would take
    // over the answers of the new one.
    m_phase = Phase::Idle;
    m_waitingForLine = false;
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

// The wake-up bytes and the first request, at once or once the line is free;
// a failed send ends the attempt.
TransferStart Transfer::sendFirstRequest()
{
    if (answerOwed()) {
        waitForLine();
        m_listener.transferStarted();
        return {};
    }
    try {
        sendOpening();
    } catch (const EComPort &error) {
        closeport();
        return {TransferResult{TransferResult::Kind::SendFailed, m_bytecnt, error.message()}};
    }
    m_listener.transferStarted();
    return {};
}

// Whatever waited on the line counts for nothing: then the wake-up bytes and
// the first request. Throws EComPort.
void Transfer::sendOpening()
{
    drain();
    sendWakeUp();
    requestNext();
}

// A device answers each request once, however long it takes, also when the
// transfer that asked has ended; its next request before that answer would
// take the old answer for its own.
bool Transfer::answerOwed() const
{
    return m_answerOwed && Clock::now() < m_requestSent + WatchdogTime;
}

void Transfer::waitForLine()
{
    m_waitingForLine = true;
    m_watchdog.restart(
        std::chrono::ceil<std::chrono::microseconds>(m_requestSent + WatchdogTime - Clock::now()));
}

// The answer still owed came, or its time passed.
void Transfer::lineFree()
{
    m_waitingForLine = false;
    try {
        sendOpening();
    } catch (const EComPort &error) {
        end({TransferResult::Kind::SendFailed, m_bytecnt, error.message()});
    }
}

void Transfer::drain()
{
    try {
        while (m_line.take()) {
        }
    } catch (const EComPort &) {
        // Nothing more could be taken; what stays is noise to the next request.
    }
}

// The request for byte bytecnt of the transfer or probe that runs.
void Transfer::requestNext()
{
    if (m_phase == Phase::Programming)
        transmit(WriteCommand, m_bytecnt, m_programmed[m_bytecnt]);
    else
        transmit(ReadCommand, m_asked[m_bytecnt], 0);
}

ConfigImage::Bytes &Transfer::answers()
{
    return m_reader == Reader::Probe ? m_probeBytes : m_RXTXData;
}

TransferStart Transfer::startRead(ReadInto into)
{
    if (TransferStart opened = begin(); !opened)
        return opened;
    m_phase = Phase::Reading;
    m_reader = into == ReadInto::Image ? Reader::Image : Reader::Listener;
    m_asked = AllAddresses;
    return sendFirstRequest();
}

TransferStart Transfer::startProgram()
{
    if (TransferStart opened = begin(); !opened)
        return opened;
    m_image.forceSystemParameters();
    m_programmed = m_image.EDATA;
    m_phase = Phase::Programming;
    return sendFirstRequest();
}

bool Transfer::startProbe(std::span<const quint8> addresses)
{
    if (m_phase != Phase::Idle || addresses.size() < 2 || addresses.size() > AllAddresses.size())
        return false;
    m_probeAddresses.assign(addresses.begin(), addresses.end());
    m_asked = m_probeAddresses;
    m_bytecnt = 0;
    m_phase = Phase::Reading;
    m_reader = Reader::Probe;
    if (answerOwed()) {
        waitForLine();
        return true;
    }
    try {
        sendOpening();
    } catch (const EComPort &) {
        m_phase = Phase::Idle;
        m_watchdog.stop();
        return false;
    }
    return true;
}

QByteArray Transfer::probeAnswers() const
{
    QByteArray bytes;
    const int asked =
        probing() && m_phase == Phase::Reading ? m_bytecnt : int(m_probeAddresses.size());
    for (int i = 0; i < asked; ++i)
        bytes.append(char(m_probeBytes[m_probeAddresses[i]]));
    return bytes;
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
    if (!v)
        return;
    // A request that could not be sent is owed nothing: like the serial
    // component, no byte counts until the line is reopened, and the watchdog,
    // still running from the request before, ends the transfer naming it.
    const bool requestLost = !m_answerOwed && m_phase != Phase::Quiet;
    m_answerOwed = false;
    if (m_waitingForLine) {
        lineFree();
        return;
    }
    if (requestLost)
        return;
    try {
        if (reads())
            readAnswer(*v);
        else if (m_phase == Phase::Programming)
            programAnswer(*v);
    } catch (const EComPort &) {
        // The next request did not go out: nothing is owed for it.
    }
}

void Transfer::readAnswer(quint8 v)
{
    if (m_phase != Phase::Reading) {
        confirmAnswer(v);
        return;
    }
    m_roundTrips[m_bytecnt] = Clock::now() - m_requestSent;
    if (!probing()) {
        if (m_listener.showsLog())
            m_listener.logLine(QStringLiteral("Rx: [%1] %2").arg(m_bytecnt).arg(v));
        m_listener.gaugeProgress(readProgress(m_bytecnt));
    }
    ++m_bytesForRequest;
    if (tooManyBytes(ReadBytesPerRequest)) {
        end({TransferResult::Kind::LineNoise, m_bytecnt});
        return;
    }
    answers()[m_asked[m_bytecnt]] = v;
    ++m_bytecnt;
    if (m_bytecnt >= int(m_asked.size())) {
        // The quiet time alone cannot tell a read that was in step from one
        // whose last answer is late: ask again (protocol::ConfirmCount).
        m_phase = Phase::Confirming;
        m_confirmAddresses = confirmAddresses(m_asked, answers());
        m_confirmed = 0;
        transmit(ReadCommand, m_confirmAddresses[0], 0);
        return;
    }
    requestNext();
}

// Every failure after the last answer names the last byte asked (127): the
// read as a whole could not be confirmed, and the shift or noise behind it
// may have begun at any byte before.
void Transfer::confirmAnswer(quint8 v)
{
    ++m_bytesForRequest;
    if (m_phase == Phase::Quiet || v != answers()[m_confirmAddresses[m_confirmed]] ||
        tooManyBytes(ReadBytesPerRequest)) {
        end({TransferResult::Kind::LineNoise, outstandingIndex()});
        return;
    }
    if (++m_confirmed < ConfirmCount) {
        transmit(ReadCommand, m_confirmAddresses[m_confirmed], 0);
        return;
    }
    // A byte that still comes means the answers were shifted or made up by
    // noise: the image is taken only once the line has stayed quiet.
    m_phase = Phase::Quiet;
    m_watchdog.restart(settleTime());
}

void Transfer::finishRead()
{
    if (probing()) {
        end({TransferResult::Kind::Read});
        return;
    }
    const bool intoImage = m_reader == Reader::Image;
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
        end({TransferResult::Kind::LineNoise, m_bytecnt});
        return;
    }
    if (v != m_programmed[m_bytecnt]) {
        // A wrong echo is ignored: the right one may still come in time.
        m_answerOwed = true;
        return;
    }
    if (tooManyBytes(ProgramBytesPerRequest)) {
        end({TransferResult::Kind::LineNoise, m_bytecnt});
        return;
    }
    m_listener.gaugeProgress(programProgress(m_bytecnt));
    ++m_bytecnt;
    if (m_bytecnt >= ProgramCount) {
        closeport();
        m_listener.transferEnded({TransferResult::Kind::Programmed});
        return;
    }
    requestNext();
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

// A probe ends without a word on the screen: only its listener hears of it.
void Transfer::end(const TransferResult &result)
{
    if (probing()) {
        m_phase = Phase::Idle;
        m_waitingForLine = false;
        m_watchdog.stop();
        m_listener.probeEnded(result);
        return;
    }
    closeport();
    m_listener.transferEnded(result);
}

// In microseconds, as precise as the watchdog waits: a read's end costs what
// the line needs, not a rounding.
std::chrono::microseconds Transfer::settleTime()
{
    const auto roundTrips = m_roundTrips.begin() + m_asked.size();
    const auto upperQuartile = m_roundTrips.begin() + m_asked.size() * 3 / 4;
    std::nth_element(m_roundTrips.begin(), upperQuartile, roundTrips);
    const auto wait = std::chrono::ceil<std::chrono::microseconds>(2 * *upperQuartile);
    return std::clamp<std::chrono::microseconds>(wait, MinSettleTime, WatchdogTime);
}

void Transfer::watchdogExpired()
{
    m_answerOwed = false; // its time has passed
    if (m_waitingForLine) {
        lineFree();
        return;
    }
    if (m_phase == Phase::Quiet) {
        finishRead();
        return;
    }
    end({TransferResult::Kind::NoAnswer, outstandingIndex()});
}

void Transfer::interrupt()
{
    if (readmode() == 1 || progmode() == 1)
        end({TransferResult::Kind::Interrupted, outstandingIndex()});
}

// After the last answer a read as a whole is in question: it names the last
// byte asked.
int Transfer::outstandingIndex() const
{
    return m_phase == Phase::Confirming || m_phase == Phase::Quiet ? int(m_asked.size()) - 1
                                                                   : m_bytecnt;
}

} // namespace vesk
