#pragma once

#include <QMetaType>
#include <QString>

#include <optional>
#include <utility>

namespace vesk {

// How a transfer ended, or why it never began. Data, not words: the window
// and the command-line tool each say it in their own language.
struct TransferResult
{
    enum class Kind {
        Read,        // all 128 bytes came and were confirmed
        Programmed,  // bytes 0 to 125 came back as sent
        NoAnswer,    // the watchdog ran out waiting for the answer to `byte`
        LineNoise,   // more bytes came than were asked for, noticed at `byte`
        Interrupted, // its caller stopped it at `byte`
        PortFailed,  // the port did not open; `detail` is the serial component's message
        SendFailed,  // a start could not send; `detail` is the serial component's message
    };

    TransferResult(Kind kind = Kind::Read, int byte = 0, QString detail = {})
        : kind(kind), byte(byte), detail(std::move(detail))
    {}

    Kind kind;
    int byte; // the request the transfer stood at; 0 where none applies
    QString detail;

    bool ok() const { return kind == Kind::Read || kind == Kind::Programmed; }
    friend bool operator==(const TransferResult &, const TransferResult &) = default;
};

// What a start did: the transfer runs (true), or the result that ended it
// before it began (PortFailed or SendFailed), which no finished() repeats.
struct TransferStart
{
    std::optional<TransferResult> failure;

    explicit operator bool() const { return !failure; }
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::TransferResult)
