#pragma once

#include "link/engine/byteline.h"
#include "link/engine/protocol.h"
#include "link/engine/transferlistener.h"
#include "model/configimage.h"

#include <QByteArray>

#include <array>
#include <chrono>
#include <span>
#include <vector>

namespace vesk {

// The read and program transfers of the configuration image: a state
// machine fed by the start commands, received-byte events and the watchdog.
// It sends through the line, restarts the watchdog and tells the listener
// what to show; it never waits. Everything runs on one thread.
class Transfer
{
public:
    Transfer(ConfigImage &image, ByteLine &line, Watchdog &watchdog, TransferListener &listener);

    // What a complete read does with the device's bytes: replace the image,
    // or only hand them to the listener (for comparing).
    enum class ReadInto { Image, ListenerOnly };

    // The two starts (LeseButtonClick, ProgButtonClick). A port that does
    // not open ends them with nothing changed (PortFailed). A failed send
    // ends the attempt (watchdog stopped, gauge hidden, buttons enabled) with
    // SendFailed. One request is in flight on the line, also across
    // transfers: while the last request of a transfer or probe that ended
    // (or that this start ends) is still owed its answer, the start shows
    // the gauge at 0 and sends its wake-up bytes only once that answer came
    // or its watchdog time passed (waitingForLine()); whatever came before
    // counts for nothing, and a send failing then ends the transfer with
    // SendFailed.
    TransferStart startRead(ReadInto into = ReadInto::Image);
    TransferStart startProgram();
    // A probe: a short read of the given addresses (distinct, at least two)
    // with the evidence of a whole read (an answer in step to each request,
    // the confirming requests, the quiet after them). It shows nothing and
    // changes nothing; its end goes to probeEnded(): Read when the line is a
    // device, LineNoise when bytes came that no request asked for, NoAnswer.
    // It keeps the line as it finds it: an open line is not reopened. False,
    // with nothing sent, while a transfer or a probe runs or when the send
    // fails. A transfer that starts ends it without probeEnded().
    bool startProbe(std::span<const quint8> addresses);
    // One received-byte event (RS232RxChar): takes one byte from the line,
    // and with an accepted answer also whatever else waits beside it.
    void byteReceived();
    // The watchdog ran out (Timer1Timer), or a confirmed read stayed quiet
    // long enough to count as clean.
    void watchdogExpired();
    // Ends a running transfer where it stands (Interrupted); no further
    // request goes out. Nothing happens when none runs.
    void interrupt();

    // Reopens the line for a transfer; false, with nothing changed, when it
    // does not open.
    bool setupport();
    // Ends a transfer; the line stays open.
    void closeport();
    // Sends one request and restarts the watchdog.
    void transmit(quint8 befehl, quint8 addr, quint8 data);

    // The two transfer flags, 0 or 1, and whether a probe runs: all read off
    // the engine's phase.
    quint8 readmode() const { return reads() && m_reader != Reader::Probe ? 1 : 0; }
    quint8 progmode() const { return m_phase == Phase::Programming ? 1 : 0; }
    quint8 bytecnt() const { return m_bytecnt; }
    const ConfigImage::Bytes &RXTXData() const { return m_RXTXData; }
    bool probing() const { return reads() && m_reader == Reader::Probe; }
    // The answers of the last probe so far, in the order asked.
    QByteArray probeAnswers() const;
    // A start waits for the answer still owed to an earlier request.
    bool waitingForLine() const { return m_waitingForLine; }

private:
    // Where the engine stands. A read and a probe go through the same three
    // phases; a program transfer has one. A start that waits for the line
    // (waitingForLine()) is already in the first phase of its kind.
    enum class Phase {
        Idle,
        Reading,     // asks for each byte in turn
        Confirming,  // has every answer and asks for some bytes again
        Quiet,       // waits for the line to stay quiet before it takes them
        Programming, // writes each byte in turn and waits for its echo
    };
    // Whom a read's answers are for: the image, the listener only, or the
    // probe that asked.
    enum class Reader { Image, Listener, Probe };

    bool reads() const
    {
        return m_phase == Phase::Reading || m_phase == Phase::Confirming || m_phase == Phase::Quiet;
    }
    TransferStart openLine();
    TransferStart begin();
    void sendWakeUp();
    TransferStart sendFirstRequest();
    bool answerOwed() const;
    void waitForLine();
    void lineFree();
    void sendOpening();
    void drain();
    void requestNext();
    ConfigImage::Bytes &answers();
    void readAnswer(quint8 v);
    void confirmAnswer(quint8 v);
    void programAnswer(quint8 v);
    void finishRead();
    bool tooManyBytes(int allowed);
    void end(const TransferResult &result);
    int outstandingIndex() const;
    std::chrono::microseconds settleTime();

    ConfigImage &m_image;
    ByteLine &m_line;
    Watchdog &m_watchdog;
    TransferListener &m_listener;

    ConfigImage::Bytes m_RXTXData{};
    // The image as it stood when programming started: sent and checked
    // against, so an edit committed meanwhile never reaches the device torn.
    ConfigImage::Bytes m_programmed{};
    Phase m_phase = Phase::Idle;
    Reader m_reader = Reader::Image;
    quint8 m_bytecnt = 0;
    // The addresses a read asks for, in order: all of them, or a probe's.
    std::span<const quint8> m_asked;
    std::vector<quint8> m_probeAddresses;
    ConfigImage::Bytes m_probeBytes{}; // a probe's answers, at their addresses
    // The last request went out and no answer has come for it yet. A
    // transfer that asks and is owed nothing could not send its request.
    bool m_answerOwed = false;
    bool m_waitingForLine = false; // a start waits for that answer

    // Line noise: a device sends exactly one byte per request, so more bytes
    // than that end the transfer instead of passing for answers.
    using Clock = std::chrono::steady_clock;
    int m_bytesForRequest = 0; // taken since the outstanding request went out
    protocol::ConfirmAddresses m_confirmAddresses{};
    int m_confirmed = 0;               // answers that agreed with the read
    Clock::time_point m_requestSent{}; // when the outstanding request went out
    std::array<Clock::duration, protocol::ReadCount> m_roundTrips{}; // of a read, by request
};

} // namespace vesk
