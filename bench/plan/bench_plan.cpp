// The plan check of large folders: loading the .rt1 files of a folder and
// checking them against each other, with every finding put in words, for
// 1,000 and 10,000 files of chains over and over, and for 2,000 devices of
// one address: copies of the factory file (1,1,1), and devices that listen
// to their shared own address and send to one nobody has (1,1,2), whose
// findings name many partners. The check should grow with the number of
// files, not faster. Prints the median of several runs.

#include "files/buildfile.h"
#include "files/rt1codec.h"
#include "median.h"
#include "plan/chain.h"
#include "plan/findingtexts.h"
#include "plan/planrules.h"
#include "plan/plansource.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace vesk;

namespace {

constexpr int Runs = 5;

// count files in folder; device k takes the addresses of the k-th device of
// the longest chain, over and over, or else `target` as C and 1 as A and B.
bool writeFolder(const QString &folder, int count, int target)
{
    const QList<plan::ChainAddresses> chain = *plan::chainAddresses(253, 1);
    QDir().mkpath(folder);
    const QStringList paths = plan::chainPaths(folder, count);
    for (int k = 0; k < count; ++k) {
        ConfigImage image;
        image.setdefaults();
        image.set(offset::TargetAddress, target);
        if (target == 0) {
            const plan::ChainAddresses &a = chain[k % chain.size()];
            image.set(offset::SourceAddress, a.source);
            image.set(offset::OwnAddress, a.own);
            image.set(offset::TargetAddress, a.target);
        }
        // Written plainly: the setup is not what is measured.
        const auto bytes =
            rt1::encode(rt1::BuildFile(image, QStringLiteral("COM1"), image.firmwareText()));
        QFile file(paths[k]);
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            return false;
    }
    return true;
}

// Milliseconds from the folder's name to the last finding in words.
double checkMs(const QString &folder)
{
    QElapsedTimer clock;
    clock.start();
    const plan::LoadedSystem loaded = plan::loadSystem({folder});
    const QList<plan::System> systems{loaded.devices};
    const QList<plan::Finding> found = plan::checkSystems(systems);
    QStringList lines;
    for (const plan::Finding &finding : found) {
        QStringList names;
        for (const plan::DeviceRef &device : finding.devices)
            names.append(systems[device.system][device.index].path);
        lines.append(names.join(u", ") + QStringLiteral(": ") + plan::findingText(finding, {}));
    }
    return clock.nsecsElapsed() / 1e6;
}

double medianCheckMs(const QString &folder)
{
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run)
        times.push_back(checkMs(folder));
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    struct Case
    {
        const char *name;
        int count;
        int target; // 0: chains
    };
    const Case cases[] = {{"plan_check_1000_files_ms", 1000, 0},
                          {"plan_check_10000_files_ms", 10000, 0},
                          {"plan_check_2000_copies_ms", 2000, 1},
                          {"plan_check_2000_one_own_address_ms", 2000, 2}};
    std::vector<double> figures;
    for (const Case &c : cases) {
        const QString folder = dir.filePath(QString::fromLatin1(c.name));
        if (!writeFolder(folder, c.count, c.target)) {
            std::fprintf(stderr, "plan: cannot write into %s\n", qPrintable(folder));
            return 1;
        }
        const plan::LoadedSystem loaded = plan::loadSystem({folder});
        if (loaded.devices.size() != c.count || !loaded.problems.isEmpty()) {
            std::fprintf(stderr, "plan: %s loads %d of %d files\n", qPrintable(folder),
                         int(loaded.devices.size()), c.count);
            return 1;
        }
        figures.push_back(medianCheckMs(folder));
        std::printf("%s: %.1f\n", c.name, figures.back());
    }
    std::printf("plan_check_growth_10000_over_1000: %.1f\n", figures[1] / figures[0]);
    return 0;
}
