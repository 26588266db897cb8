// Whole read and program transfers through a device link on the port "SIM",
// the built-in simulated device on its in-process line. Prints the median wall time of a
// transfer, what the device's pace predicts (wire time at 19200 baud plus
// its processing per answer) and the ratio of the two.

#include "link/engine/devicelink.h"
#include "link/engine/protocol.h"
#include "link/sim/simport.h"
#include "transferrun.h"

#include <QCoreApplication>

#include <algorithm>

#include <cstdio>
#include <vector>

using namespace vesk;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Runs = 7;
constexpr std::chrono::milliseconds Processing{5}; // the built-in device's work per answer

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    DeviceLink link;
    link.setPort(simulatorPortName());

    struct Kind
    {
        const char *name;
        bool read;
        int requests;
        int bytesPerRequest; // request and answer on the wire
    };
    const Kind kinds[] = {
        {"sim_read", true, protocol::ReadCount + protocol::ConfirmCount, 3},
        {"sim_program", false, protocol::ProgramCount, 4},
    };
    for (const Kind &kind : kinds) {
        std::vector<double> times;
        for (int i = 0; i < Runs; ++i) {
            const Clock::time_point start = Clock::now();
            if (!runTransfer(link, kind.read)) {
                std::fprintf(stderr, "%s transfer failed\n", kind.name);
                return 1;
            }
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + Runs / 2, times.end());
        const std::chrono::duration<double, std::milli> predicted =
            kind.requests * (kind.bytesPerRequest * protocol::ByteTime + Processing);
        std::printf("%s_wall_ms: %.1f\n", kind.name, times[Runs / 2]);
        std::printf("%s_predicted_ms: %.1f\n", kind.name, predicted.count());
        std::printf("%s_ratio: %.3f\n", kind.name, times[Runs / 2] / predicted.count());
    }
    return 0;
}
