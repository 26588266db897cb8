// Whole read and program transfers through a device link (the serial
// component and the engine) against the simulated device on a
// pseudo-terminal pair. Prints the median wall time of a transfer at 19200
// baud, the overhead per request with the device answering at once, the ratio
// of the paced time to the wire limit, and the ratio to the floor of this
// machine: the wire time plus, per request, what a bare loop in place of the
// tool needs beyond the wire time against the same paced device, with
// requests of the same shape (the median of the rounds' ratios).

#include "link/engine/devicelink.h"
#include "link/engine/protocol.h"
#include "median.h"
#include "pty.h"
#include "simrunner.h"
#include "transferrun.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

using namespace vesk;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int UnpacedRuns = 31;
// Each round is one bare read, one read and one program transfer, so that a
// change in the load of the machine meets the floor and the transfers alike.
constexpr int PacedRounds = 15;
constexpr int WarmUpRuns = 3;

std::chrono::duration<double> wireTime(int requests, int bytesPerRequest)
{
    return (requests * bytesPerRequest + protocol::WakeUpCount) * protocol::ByteTime;
}

SimDevice factoryDevice(bool paced)
{
    SimFaults faults;
    faults.paced = paced;
    ConfigImage image;
    image.setdefaults();
    return SimDevice(image, faults);
}

bool readExactly(int fd, int count)
{
    unsigned char buf[4];
    while (count > 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0)
            return false;
        const ssize_t n = ::read(fd, buf, size_t(count));
        if (n <= 0)
            return false;
        count -= int(n);
    }
    return true;
}

template <typename Bytes> bool writeAll(int fd, const Bytes &bytes)
{
    return ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
}

// The floor of this machine: a bare loop on the slave side of a
// pseudo-terminal pair reads or programs the image with the same paced
// simulated device, on the same thread layout, as a transfer does: the
// wake-up bytes, then each request as soon as the answer to the one before
// has come. Read and write requests differ in length, so each kind has its
// own floor. What it
// needs beyond the wire time is the wake-up latency of the pseudo-terminal
// in both directions after the idle gap of a request on the wire, and the
// device's own lateness in answering; no tool on this machine gets below it.
class BareLoop
{
public:
    BareLoop()
    {
        if (!m_pty.isValid())
            return;
        m_slave = ::open(m_pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
        if (m_slave >= 0)
            m_device.emplace(m_pty.masterFd(), factoryDevice(true),
                             SimDeviceRunner::Scheduling::Normal);
    }
    ~BareLoop()
    {
        m_device.reset();
        if (m_slave >= 0)
            ::close(m_slave);
    }

    bool isValid() const { return m_slave >= 0; }

    // Wall time of one bare read or program loop in seconds, negative on failure.
    double seconds(bool read)
    {
        const Clock::time_point start = Clock::now();
        std::array<quint8, protocol::WakeUpCount> wakeUp;
        wakeUp.fill(protocol::WakeUp);
        if (!writeAll(m_slave, wakeUp))
            return -1;
        for (int i = 0; i < (read ? protocol::ReadCount : protocol::ProgramCount); ++i) {
            const std::array<quint8, 3> request{
                read ? protocol::ReadCommand : protocol::WriteCommand, quint8(i), m_image.at(i)};
            if (!writeAll(m_slave, std::span(request).first(read ? 2 : 3)) ||
                !readExactly(m_slave, 1))
                return -1;
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

private:
    PtyPair m_pty;
    int m_slave = -1;
    std::optional<SimDeviceRunner> m_device;
    const ConfigImage m_image = factoryDevice(false).image();
};

class Bench
{
public:
    Bench()
    {
        m_image.setdefaults();
        m_link.setPort(m_pty.slavePath());
    }

    bool isValid() const { return m_pty.isValid(); }

    // A fresh simulated device on the far end, paced or answering at once.
    void useDevice(bool paced)
    {
        m_device.reset();
        m_device.emplace(m_pty.masterFd(), factoryDevice(paced),
                         SimDeviceRunner::Scheduling::Normal);
    }

    // Wall time of one transfer in seconds, negative on failure.
    double seconds(bool read)
    {
        const Clock::time_point start = Clock::now();
        if (!runTransfer(m_link, read, m_image))
            return -1;
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // Median wall time of `runs` transfers, or a negative value on failure.
    double medianSeconds(bool read, int runs)
    {
        std::vector<double> times;
        for (int i = 0; i < runs + WarmUpRuns; ++i) {
            const double took = seconds(read);
            if (took < 0)
                return -1;
            if (i >= WarmUpRuns)
                times.push_back(took);
        }
        return median(times);
    }

private:
    PtyPair m_pty;
    ConfigImage m_image;
    DeviceLink m_link;
    std::optional<SimDeviceRunner> m_device;
};

struct Kind
{
    const char *name;
    bool read;
    int requests;
    int bytesPerRequest; // request and answer on the wire
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Bench bench;
    BareLoop bare;
    if (!bench.isValid() || !bare.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    const Kind kinds[] = {
        {"read", true, protocol::ReadCount + protocol::ConfirmCount, 3},
        {"program", false, protocol::ProgramCount, 4},
    };

    double unpaced[2];
    bench.useDevice(false);
    for (int k = 0; k < 2; ++k) {
        unpaced[k] = bench.medianSeconds(kinds[k].read, UnpacedRuns);
        if (unpaced[k] < 0) {
            std::fprintf(stderr, "%s transfer failed\n", kinds[k].name);
            return 1;
        }
    }

    // What the bare loop needs per request beyond the wire time; the bare
    // read sends no confirming requests.
    const auto floorUs = [&](int k, double bareSeconds) {
        const int bareRequests = kinds[k].read ? protocol::ReadCount : protocol::ProgramCount;
        return (bareSeconds - wireTime(bareRequests, kinds[k].bytesPerRequest).count()) /
               bareRequests * 1e6;
    };
    std::vector<double> floorsUs[2], pacedTimes[2], floorRatios[2];
    bench.useDevice(true);
    for (int i = 0; i < PacedRounds + WarmUpRuns; ++i) {
        double floor[2], took[2];
        for (int k = 0; k < 2; ++k) {
            floor[k] = bare.seconds(kinds[k].read);
            if (floor[k] < 0) {
                std::fprintf(stderr, "bare pseudo-terminal %s loop failed\n", kinds[k].name);
                return 1;
            }
            took[k] = bench.seconds(kinds[k].read);
            if (took[k] < 0) {
                std::fprintf(stderr, "%s transfer failed\n", kinds[k].name);
                return 1;
            }
        }
        if (i < WarmUpRuns)
            continue;
        // Each transfer against the floor of its own round: the load of the
        // machine drifts between rounds more than within one.
        for (int k = 0; k < 2; ++k) {
            const Kind &kind = kinds[k];
            const double us = floorUs(k, floor[k]);
            const double wire = wireTime(kind.requests, kind.bytesPerRequest).count();
            floorsUs[k].push_back(us);
            pacedTimes[k].push_back(took[k]);
            floorRatios[k].push_back(took[k] / (wire + kind.requests * us * 1e-6));
        }
    }

    struct Figures
    {
        double wallMs, overheadUs, pacedRatio, floorRatio;
    } figures[2];
    for (int k = 0; k < 2; ++k) {
        const Kind &kind = kinds[k];
        const double paced = median(pacedTimes[k]);
        const double wire = wireTime(kind.requests, kind.bytesPerRequest).count();
        figures[k] = {paced * 1e3, unpaced[k] / kind.requests * 1e6, paced / wire,
                      median(floorRatios[k])};
    }
    for (int k = 0; k < 2; ++k)
        std::printf("%s_wall_ms: %.1f\n", kinds[k].name, figures[k].wallMs);
    for (int k = 0; k < 2; ++k)
        std::printf("%s_overhead_us: %.1f\n", kinds[k].name, figures[k].overheadUs);
    for (int k = 0; k < 2; ++k)
        std::printf("%s_paced_ratio: %.3f\n", kinds[k].name, figures[k].pacedRatio);
    std::printf("pty_floor_us: %.1f\n", median(floorsUs[0]));
    std::printf("pty_program_floor_us: %.1f\n", median(floorsUs[1]));
    for (int k = 0; k < 2; ++k)
        std::printf("%s_floor_ratio: %.3f\n", kinds[k].name, figures[k].floorRatio);
    return 0;
}
