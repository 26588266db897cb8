// Whole read and program transfers through a device link (the serial
// component and the engine) against the simulated device on a
// pseudo-terminal pair. Prints the median wall time of a transfer at 19200
// baud, the overhead per request with the device answering at once, the ratio
// of the paced time to the wire limit, and the ratio to the floor of this
// machine: the wire time plus one bare pseudo-terminal round trip per request.

#include "link/devicelink.h"
#include "link/protocol.h"
#include "pty.h"
#include "simrunner.h"
#include "transferrun.h"

#include <QCoreApplication>

#include <algorithm>

#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vesk;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int UnpacedRuns = 31;
constexpr int PacedRuns = 7;
constexpr int WarmUpRuns = 3;
constexpr int FloorRounds = 201;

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

// The wake-up latency of the pseudo-terminal: the median round trip of a
// bare loop, a two-byte request from the slave side answered with one byte
// by a thread on the master side at once, each after the idle gap of a read
// request on the wire. Negative on failure.
double ptyFloorMicroseconds()
{
    PtyPair pty;
    if (!pty.isValid())
        return -1;
    const int slave = ::open(pty.slavePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (slave < 0)
        return -1;
    std::thread device([fd = pty.masterFd()] {
        for (int i = 0; i < FloorRounds; ++i) {
            if (!readExactly(fd, 2) || ::write(fd, "\x01", 1) != 1)
                return;
        }
    });
    const auto gap = 3 * protocol::ByteTime;
    std::vector<double> trips;
    for (int i = 0; i < FloorRounds; ++i) {
        std::this_thread::sleep_for(gap);
        const Clock::time_point sent = Clock::now();
        if (::write(slave, "\xE3\x00", 2) != 2 || !readExactly(slave, 1))
            break;
        trips.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    device.join();
    ::close(slave);
    if (trips.size() != size_t(FloorRounds))
        return -1;
    std::nth_element(trips.begin(), trips.begin() + FloorRounds / 2, trips.end());
    return trips[FloorRounds / 2];
}

class Bench
{
public:
    Bench()
    {
        m_image.setdefaults();
        m_link.setPort(m_pty.slavePath());
    }

    bool isValid() const { return m_pty.isValid(); }

    // Median wall time of `runs` transfers, or a negative value on failure.
    double medianSeconds(bool read, bool paced, int runs)
    {
        SimFaults faults;
        faults.paced = paced;
        ConfigImage device;
        device.setdefaults();
        SimDeviceRunner runner(m_pty.masterFd(), SimDevice(device, faults));
        std::vector<double> times;
        for (int i = 0; i < runs + WarmUpRuns; ++i) {
            const Clock::time_point start = Clock::now();
            const bool succeeded = runTransfer(m_link, read);
            const std::chrono::duration<double> took = Clock::now() - start;
            if (!succeeded)
                return -1;
            if (i >= WarmUpRuns)
                times.push_back(took.count());
        }
        std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
        return times[runs / 2];
    }

private:
    PtyPair m_pty;
    ConfigImage m_image;
    DeviceLink m_link{m_image};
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
    if (!bench.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    const Kind kinds[] = {
        {"read", true, protocol::ReadCount, 3},
        {"program", false, protocol::ProgramCount, 4},
    };
    const double floorUs = ptyFloorMicroseconds();
    if (floorUs < 0) {
        std::fprintf(stderr, "bare pseudo-terminal loop failed\n");
        return 1;
    }
    struct Figures
    {
        double wallMs, overheadUs, pacedRatio, floorRatio;
    } figures[2];
    for (int k = 0; k < 2; ++k) {
        const Kind &kind = kinds[k];
        const double unpaced = bench.medianSeconds(kind.read, false, UnpacedRuns);
        const double paced = bench.medianSeconds(kind.read, true, PacedRuns);
        if (unpaced < 0 || paced < 0) {
            std::fprintf(stderr, "%s transfer failed\n", kind.name);
            return 1;
        }
        const std::chrono::duration<double> wire =
            (kind.requests * kind.bytesPerRequest + protocol::WakeUpCount) * protocol::ByteTime;
        const double floor = wire.count() + kind.requests * floorUs * 1e-6;
        figures[k] = {paced * 1e3, unpaced / kind.requests * 1e6, paced / wire.count(),
                      paced / floor};
    }
    for (int k = 0; k < 2; ++k)
        std::printf("%s_wall_ms: %.1f\n", kinds[k].name, figures[k].wallMs);
    for (int k = 0; k < 2; ++k)
        std::printf("%s_overhead_us: %.1f\n", kinds[k].name, figures[k].overheadUs);
    for (int k = 0; k < 2; ++k)
        std::printf("%s_paced_ratio: %.3f\n", kinds[k].name, figures[k].pacedRatio);
    std::printf("pty_floor_us: %.1f\n", floorUs);
    for (int k = 0; k < 2; ++k)
        std::printf("%s_floor_ratio: %.3f\n", kinds[k].name, figures[k].floorRatio);
    return 0;
}
