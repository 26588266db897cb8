#pragma once

#include "byteline.h"
#include "model/configimage.h"
#include "protocol.h"
#include "transferlistener.h"

#include <array>
#include <chrono>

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
    // SendFailed.
    TransferStart startRead(ReadInto into = ReadInto::Image);
    TransferStart startProgram();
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

    quint8 readmode() const { return m_readmode; }
    quint8 progmode() const { return m_progmode; }
    quint8 bytecnt() const { return m_bytecnt; }
    const ConfigImage::Bytes &RXTXData() const { return m_RXTXData; }

private:
    TransferStart openLine();
    TransferStart begin();
    void sendWakeUp();
    template <typename Request> TransferStart sendFirstRequest(quint8 &mode, Request request);
    void readAnswer(quint8 v);
    void confirmAnswer(quint8 v);
    void programAnswer(quint8 v);
    void finishRead();
    bool tooManyBytes(int allowed);
    void end(TransferResult::Kind kind, int index);
    int outstandingIndex() const;
    std::chrono::milliseconds settleTime();

    ConfigImage &m_image;
    ByteLine &m_line;
    Watchdog &m_watchdog;
    TransferListener &m_listener;

    ConfigImage::Bytes m_RXTXData{};
    // The image as it stood when programming started: sent and checked
    // against, so an edit committed meanwhile never reaches the device torn.
    ConfigImage::Bytes m_programmed{};
    quint8 m_readmode = 0;
    quint8 m_progmode = 0;
    quint8 m_bytecnt = 0;
    ReadInto m_readInto = ReadInto::Image;
    // Sending an answer's next request failed: like the serial component,
    // take no more received bytes into account until the line is reopened.
    bool m_lineFailed = false;

    // Line noise: a device sends exactly one byte per request, so more bytes
    // than that end the transfer instead of passing for answers.
    using Clock = std::chrono::steady_clock;
    int m_bytesForRequest = 0; // taken since the outstanding request went out
    // A read with all 128 answers asks for some bytes again (Confirming),
    // then waits for the line to stay quiet (Quiet) before it takes them.
    enum class ReadEnd { Answers, Confirming, Quiet };
    ReadEnd m_readEnd = ReadEnd::Answers;
    protocol::ConfirmAddresses m_confirmAddresses{};
    int m_confirmed = 0;               // answers that agreed with the read
    Clock::time_point m_requestSent{}; // when the outstanding request went out
    std::array<Clock::duration, protocol::ReadCount> m_roundTrips{}; // of a read, by request
};

} // namespace vesk
