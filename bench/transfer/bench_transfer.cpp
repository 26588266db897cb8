// Whole read and program transfers through a device link (the serial
// component and the engine) against the simulated device on a pseudo-terminal pair. Prints the
// median wall time of a transfer at 19200 baud, the overhead per request
// with the device answering at once, and the ratio of the paced time to
// the wire limit.

#include "devicelink.h"
#include "protocol.h"
#include "pty.h"
#include "simrunner.h"
#include "transferrun.h"

#include <QCoreApplication>

#include <algorithm>

#include <cstdio>
#include <memory>
#include <vector>

using namespace vesk;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int UnpacedRuns = 31;
constexpr int PacedRuns = 7;
constexpr int WarmUpRuns = 3;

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
    struct Figures
    {
        double wallMs, overheadUs, pacedRatio;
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
        figures[k] = {paced * 1e3, unpaced / kind.requests * 1e6, paced / wire.count()};
    }
    for (int k = 0; k < 2; ++k)
        std::printf("%s_wall_ms: %.1f\n", kinds[k].name, figures[k].wallMs);
    for (int k = 0; k < 2; ++k)
        std::printf("%s_overhead_us: %.1f\n", kinds[k].name, figures[k].overheadUs);
    for (int k = 0; k < 2; ++k)
        std::printf("%s_paced_ratio: %.3f\n", kinds[k].name, figures[k].pacedRatio);
    return 0;
}
