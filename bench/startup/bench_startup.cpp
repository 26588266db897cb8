// Start-up figures of the window: time from the start of main to the end of
// the first pass with the window shown, one pass alone, resident memory.
#include "ui/URxTx01.h"
#include "ui/Uhelp.h"
#include "ui/look.h"

#include <QApplication>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Gives -1 where the status file cannot be opened or has no VmRSS line.
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The kernel gives kB after padding: "VmRSS:   51200 kB" is cut to "51200 kB", then
        // "51200", and returns 50.0.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Sorts only as far as needed, on its own copy; needs at least one sample. With 2000 it returns
// index 1000, the upper of the two middle values.
double medianMicroseconds(std::vector<double> samples)
{
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    const Clock::time_point started = Clock::now();
    // Must come before the QApplication, whose constructor picks the platform; one set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    vesk::installClassicLook();
    TForm1 form;
    Thelpform helpform(&form);
    form.setHelpWindow(&helpform);
    form.show();
    // Runs the event loop until the window is exposed, so first_pass_ms includes that wait.
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    const double firstPassMs =
        std::chrono::duration<double, std::milli>(Clock::now() - started).count();

    constexpr int passes = 2000;
    std::vector<double> samples;
    samples.reserve(passes);
    for (int i = 0; i < passes; ++i) {
        const Clock::time_point t = Clock::now();
        form.showdata();
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t).count());
    }

    std::printf("first_pass_ms: %.1f\n", firstPassMs);
    std::printf("pass_us: %.1f\n", medianMicroseconds(samples));
    std::printf("rss_mb: %.1f\n", residentMegabytes());
    return 0;
}
