// The device search over eight pseudo-terminals: one with a paced simulated
// device, seven silent. Every port is asked at once, so the search should end
// after one watchdog time, not eight. Prints the median, the slowest run and
// the ratio to the watchdog time; then how long a probe of a silent port
// waits after its request, against the watchdog time.

#include "link/engine/devicelink.h"
#include "link/engine/deviceprobe.h"
#include "link/engine/protocol.h"
#include "median.h"
#include "pty.h"
#include "simrunner.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include <poll.h>
#include <unistd.h>

using namespace vesk;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int PortCount = 8;
constexpr int Runs = 5;
constexpr int SilentProbes = 5;

// Milliseconds from a probe's request (sent within startProbe) to its end on
// a port where nothing answers; negative on failure.
double silentProbeMs(DeviceLink &link)
{
    QEventLoop loop;
    bool answered = true;
    const QMetaObject::Connection ended =
        QObject::connect(&link, &DeviceLink::probed, &loop, [&](bool probed) {
            answered = probed;
            loop.quit();
        });
    if (!link.startProbe())
        return -1;
    const Clock::time_point sent = Clock::now();
    loop.exec();
    const Clock::time_point end = Clock::now();
    QObject::disconnect(ended);
    return answered ? -1 : std::chrono::duration<double, std::milli>(end - sent).count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::unique_ptr<PtyPair>> ptys;
    QStringList ports;
    for (int i = 0; i < PortCount; ++i) {
        ptys.push_back(std::make_unique<PtyPair>());
        if (!ptys.back()->isValid()) {
            std::fprintf(stderr, "no pseudo-terminal\n");
            return 1;
        }
        ports.append(ptys.back()->slavePath());
    }
    ConfigImage image;
    image.setdefaults();
    SimFaults faults;
    faults.paced = true;
    // The answering port sits in the middle of the list.
    const SimDeviceRunner device(ptys[PortCount / 2]->masterFd(), SimDevice(image, faults));

    std::vector<double> seconds;
    for (int run = 0; run < Runs; ++run) {
        DeviceSearch search;
        QEventLoop loop;
        int answered = 0;
        QObject::connect(&search, &DeviceSearch::finished, &loop,
                         [&](const QList<DeviceProbeResult> &results) {
                             answered = int(answeredDevices(results).size());
                             loop.quit();
                         });
        const Clock::time_point start = Clock::now();
        search.start(ports);
        loop.exec();
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (answered != 1) {
            std::fprintf(stderr, "run %d: %d devices answered, expected 1\n", run, answered);
            return 1;
        }
        // What the silent ports were sent is nobody's answer.
        for (const auto &pty : ptys)
            if (pty.get() != ptys[PortCount / 2].get()) {
                char drained[256];
                pollfd waiting{pty->masterFd(), POLLIN, 0};
                while (::poll(&waiting, 1, 0) == 1 && (waiting.revents & POLLIN) &&
                       ::read(pty->masterFd(), drained, sizeof drained) > 0) {
                }
            }
    }
    const double watchdog = std::chrono::duration<double>(protocol::WatchdogTime).count();
    std::printf("device search, %d ports (1 answering, paced; %d silent), %d runs\n", PortCount,
                PortCount - 1, Runs);
    std::printf("  median %.3f s, slowest %.3f s (limit 1.200 s)\n", median(seconds),
                *std::max_element(seconds.begin(), seconds.end()));
    std::printf("  median / watchdog time: %.2f\n", median(seconds) / watchdog);

    DeviceLink link;
    link.setPort(ptys.front()->slavePath());
    std::vector<double> waits;
    for (int i = 0; i < SilentProbes; ++i) {
        const double ms = silentProbeMs(link);
        if (ms < 0) {
            std::fprintf(stderr, "probe of a silent port failed\n");
            return 1;
        }
        waits.push_back(ms);
    }
    std::printf("probe of a silent port, %d runs: waits after its request\n", SilentProbes);
    std::printf("  median %.3f ms, %.3f to %.3f ms (watchdog %lld ms)\n", median(waits),
                *std::min_element(waits.begin(), waits.end()),
                *std::max_element(waits.begin(), waits.end()),
                static_cast<long long>(protocol::WatchdogTime.count()));
    return 0;
}
