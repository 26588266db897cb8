/*
 * Plays a line that is no device on the master side of a pseudo-terminal. A thread loops on poll
 * until a byte on a pipe ends it: input is recorded and, depending on the kind, echoed or searched
 * for read requests, while a poll timeout makes the talkative kinds send unasked. The recorded
 * bytes are shared with the caller's thread under a mutex.
 */
#include "ptyline.h"

#include "link/engine/protocol.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <unistd.h>

namespace vesk {

namespace {

// What an impostor answers for a read of addr, where it answers at all.
quint8 byteAt(quint8 addr)
{
    // Neighbouring addresses give different bytes, so an answer that is one request late shows:
    // address 4 gives 13, address 5 gives 16.
    return quint8(3 * addr + 1);
}

} // namespace

ImpostorLine::ImpostorLine(Kind kind) : m_kind(kind)
{
    if (!m_pty.isValid() || ::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    ::fcntl(m_pty.masterFd(), F_SETFL, ::fcntl(m_pty.masterFd(), F_GETFL) | O_NONBLOCK);
    m_thread = std::thread([this] { run(); });
}

ImpostorLine::~ImpostorLine()
{
    // The pipe may be closed only after the join, because the thread polls its read end.
    if (m_thread.joinable()) {
        const char c = 0;
        while (::write(m_wake[1], &c, 1) < 0 && errno == EINTR) {
        }
        m_thread.join();
    }
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

QByteArray ImpostorLine::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void ImpostorLine::write(const QByteArray &bytes)
{
    // Dropped rather than blocking when the tool does not read.
    [[maybe_unused]] const ssize_t n = ::write(m_pty.masterFd(), bytes.constData(), bytes.size());
}

void ImpostorLine::run()
{
    std::minstd_rand random(28); // the same noise in every run
    bool readAddressNext = false;
    quint8 owed = 0; // what an out-of-step line sends for the next request
    for (;;) {
        int timeoutMs = -1;
        if (m_kind == Kind::Talks)
            timeoutMs = 5;
        else if (m_kind == Kind::Noise)
            timeoutMs = int(random() % 15);
        pollfd fds[2] = {{m_pty.masterFd(), POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeoutMs);
        // An interrupted poll leaves revents at the zeros set above, so it falls through to the
        // next round.
        if (ready < 0 && errno != EINTR)
            return;
        if (fds[1].revents != 0)
            return;
        if (ready == 0) {
            write(QByteArray(1, m_kind == Kind::Talks ? char(0x55) : char(random() % 256)));
            continue;
        }
        if (!(fds[0].revents & POLLIN))
            continue;
        char buf[256];
        const ssize_t n = ::read(m_pty.masterFd(), buf, sizeof buf);
        if (n <= 0)
            continue;
        const QByteArray bytes(buf, n);
        {
            std::lock_guard lock(m_mutex);
            m_received += bytes;
        }
        if (m_kind == Kind::Echo)
            write(bytes);
        if (m_kind != Kind::OutOfStep)
            continue;
        // Both variables outlive one read, so a request split over two reads still counts. Reads
        // of addresses 4 and then 5 are answered with 0 and 13. An address equal to the read
        // command does not start another request.
        for (const char c : bytes) {
            const auto byte = quint8(c);
            if (readAddressNext) {
                write(QByteArray(1, char(owed)));
                owed = byteAt(byte);
            }
            readAddressNext = !readAddressNext && byte == protocol::ReadCommand;
        }
    }
}

} // namespace vesk
