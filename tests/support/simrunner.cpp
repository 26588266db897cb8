#include "simrunner.h"

#include <cerrno>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace vesk {

namespace {

using Clock = SimDevice::Clock;

// A sleeping thread wakes 30 to 100 µs late on a typical virtual machine,
// a fifth of a byte time at 19200 baud: the last stretch before an answer
// is due is spent spinning instead.
constexpr Clock::duration SpinWindow = std::chrono::microseconds(150);

timespec toTimespec(Clock::duration d)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return timespec{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
}

} // namespace

SimDeviceRunner::SimDeviceRunner(int fd, const SimDevice &device, Scheduling scheduling)
    : m_fd(fd), m_scheduling(scheduling), m_device(device)
{
    if (m_fd < 0 || ::pipe2(m_wake, O_CLOEXEC) != 0)
        return;
    // Answers are dropped rather than block when the tool does not read.
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);
    m_thread = std::thread([this] { run(); });
}

SimDeviceRunner::~SimDeviceRunner()
{
    stop();
    for (int fd : m_wake)
        if (fd >= 0)
            ::close(fd);
}

void SimDeviceRunner::stop()
{
    if (!m_thread.joinable())
        return;
    const char c = 0;
    while (::write(m_wake[1], &c, 1) < 0 && errno == EINTR) {
    }
    m_thread.join();
}

ConfigImage SimDeviceRunner::image() const
{
    std::lock_guard lock(m_mutex);
    return m_device.image();
}

int SimDeviceRunner::answered() const
{
    std::lock_guard lock(m_mutex);
    return m_device.answered();
}

bool SimDeviceRunner::waitUntilAnswered(int count, std::chrono::milliseconds bound) const
{
    std::unique_lock lock(m_mutex);
    return m_answeredMore.wait_for(lock, bound, [&] { return m_device.answered() >= count; });
}

int SimDeviceRunner::earlyBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_early;
}

QByteArray SimDeviceRunner::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

void SimDeviceRunner::run()
{
#ifdef Q_OS_LINUX
    // Without the default 50 µs of timer slack, a sleep ends early enough
    // for the spin window to take over.
    ::prctl(PR_SET_TIMERSLACK, 1UL);
#endif
    // A real-time thread holds its core while it spins; this one spins only
    // in the short window before an answer is due.
    if (m_scheduling == Scheduling::RealTimeWhereGranted) {
        const sched_param realTime{.sched_priority = 1};
        ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &realTime);
    }
    std::deque<SimDevice::Answer> pending;
    for (;;) {
        timespec wait{};
        timespec *timeout = nullptr;
        if (!pending.empty()) {
            const Clock::duration left = pending.front().due - Clock::now();
            if (left <= SpinWindow) {
                while (Clock::now() < pending.front().due) {
                }
            }
            wait = toTimespec(std::max(left - SpinWindow, Clock::duration(0)));
            timeout = &wait;
        }
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::ppoll(fds, 2, timeout, nullptr) < 0 && errno != EINTR)
            return;
        if (fds[1].revents != 0 || (fds[0].revents & POLLNVAL))
            return;
        if (fds[0].revents & POLLIN) {
            unsigned char buf[256];
            const ssize_t n = ::read(m_fd, buf, sizeof buf);
            const Clock::time_point now = Clock::now();
            std::lock_guard lock(m_mutex);
            if (n > 0) {
                m_received.append(reinterpret_cast<const char *>(buf), n);
                if (!pending.empty())
                    m_early += int(n);
            }
            for (ssize_t i = 0; i < n; ++i)
                for (const SimDevice::Answer &a : m_device.receive(buf[i], now))
                    pending.push_back(a);
            m_answeredMore.notify_all();
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Nobody holds the other side open: wait for the stop, do not spin.
            pollfd wake{m_wake[0], POLLIN, 0};
            ::poll(&wake, 1, 1);
        }
        const Clock::time_point now = Clock::now();
        while (!pending.empty() && pending.front().due <= now) {
            const char c = char(pending.front().byte);
            pending.pop_front();
            while (::write(m_fd, &c, 1) < 0 && errno == EINTR) {
            }
        }
    }
}

} // namespace vesk
