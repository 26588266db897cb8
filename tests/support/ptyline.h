#pragma once

#include "pty.h"

#include <QByteArray>

#include <mutex>
#include <thread>

namespace vesk {

// A line that is no device, on the far side of a pseudo-terminal, as a tool
// may meet one on a port: it sends bytes that no request asked for, or
// answers out of step. It keeps every byte the tool sent.
class ImpostorLine
{
public:
    enum class Kind {
        Echo,      // sends back whatever it gets
        Talks,     // sends the same byte every few milliseconds, asked or not
        Noise,     // sends random bytes at random times
        OutOfStep, // answers each read request with the byte of the one before
    };

    explicit ImpostorLine(Kind kind);
    ~ImpostorLine();
    ImpostorLine(const ImpostorLine &) = delete;
    ImpostorLine &operator=(const ImpostorLine &) = delete;

    bool isValid() const { return m_pty.isValid() && m_thread.joinable(); }
    QString port() const { return m_pty.slavePath(); }
    QByteArray received() const;

private:
    void run();
    void write(const QByteArray &bytes);

    PtyPair m_pty;
    const Kind m_kind;
    int m_wake[2] = {-1, -1};
    mutable std::mutex m_mutex;
    QByteArray m_received;
    std::thread m_thread;
};

} // namespace vesk
