// A plan's folders on any files, as plan check loads and checks them: every
// .rt1 file of a folder becomes a device or a problem, each as a load of its
// bytes says, and a system's findings are the same whether it is checked on
// its own or beside another; the findings between the two name both.

#include "files/rt1codec.h"
#include "files/rt1parser.h"
#include "fuzzcheck.h"
#include "plan/planrules.h"
#include "plan/plansource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace vesk;
using namespace vesk::plan;

namespace {

constexpr int Systems = 2;
constexpr int MostFiles = 12;

// One folder for each system, made once for the whole run.
const QStringList &folders()
{
    static QTemporaryDir root;
    static const QStringList made = [] {
        QStringList paths;
        for (int s = 0; s < Systems; ++s) {
            paths.append(root.filePath(QStringLiteral("system-%1").arg(s)));
            FUZZ_CHECK(QDir().mkpath(paths.last()));
        }
        return paths;
    }();
    return made;
}

void empty(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

// The names a file of the plan may have: the last one is no plan file.
const char *const suffixes[] = {".rt1", ".RT1", ".rt1", ".rt1.bak"};

// The input is a list of files, each after a separator whose next byte
// chooses the system (bit 0) and the name's suffix (bits 1 and 2); the
// bytes before the first separator are a .rt1 file of system 0.
QHash<QString, QByteArray> writeFiles(QByteArrayView input)
{
    static const QByteArray separator("\n@@");
    QHash<QString, QByteArray> written;
    quint8 choice = 0;
    for (int index = 0; index < MostFiles; ++index) {
        const qsizetype next = input.indexOf(separator);
        const QByteArrayView bytes = next < 0 ? input : input.first(next);
        const QString path = QStringLiteral("%1/site-%2%3")
                                 .arg(folders()[choice & 1])
                                 .arg(index, 2, 10, QLatin1Char('0'))
                                 .arg(QLatin1StringView(suffixes[(choice >> 1) & 3]));
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) &&
                   file.write(bytes.toByteArray()) == bytes.size());
        written.insert(path, bytes.toByteArray());
        if (next < 0 || next + separator.size() >= input.size())
            break;
        choice = quint8(input[next + separator.size()]);
        input = input.sliced(next + separator.size() + 1);
    }
    return written;
}

// What a load of a file's bytes gives.
rt1::FileResult<rt1::FileContent> loadOf(const QByteArray &bytes)
{
    const rt1::FileResult<QStringList> lines = rt1::decode(bytes);
    if (!lines)
        return lines.error();
    return rt1::parse(*lines);
}

void checkLoaded(const LoadedSystem &loaded, const QString &folder,
                 const QHash<QString, QByteArray> &written)
{
    const QStringList files = planFiles({folder});
    FUZZ_CHECK(loaded.devices.size() + loaded.problems.size() == files.size());
    FUZZ_CHECK(loaded.emptyFolders == (files.isEmpty() ? QStringList{folder} : QStringList()));
    for (const QString &path : files)
        FUZZ_CHECK(path.endsWith(QLatin1String(".rt1"), Qt::CaseInsensitive) &&
                   written.contains(path));
    for (const Device &device : loaded.devices) {
        const rt1::FileResult<rt1::FileContent> load = loadOf(written.value(device.path));
        FUZZ_CHECK(load && load->image == device.image);
    }
    for (const SourceProblem &problem : loaded.problems) {
        const rt1::FileResult<rt1::FileContent> load = loadOf(written.value(problem.path));
        FUZZ_CHECK(!load && load.error() == problem.error);
    }
}

bool namesDevicesOf(const QList<System> &systems, const QList<DeviceRef> &refs)
{
    return std::all_of(refs.begin(), refs.end(), [&](const DeviceRef &ref) {
        return ref.system >= 0 && ref.system < systems.size() && ref.index >= 0 &&
               ref.index < systems[ref.system].size();
    });
}

// The findings of one system checked alone, as the numbering of a check of
// several names them.
QList<Finding> alone(const System &devices, int system)
{
    QList<Finding> findings = checkSystems({devices});
    for (Finding &finding : findings)
        for (QList<DeviceRef> *refs : {&finding.devices, &finding.others})
            for (DeviceRef &ref : *refs)
                ref.system = system;
    return findings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &folder : folders())
        empty(folder);
    const QHash<QString, QByteArray> written =
        writeFiles(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));

    QList<System> systems;
    for (const QString &folder : folders()) {
        const LoadedSystem loaded = loadSystem({folder});
        checkLoaded(loaded, folder, written);
        systems.append(loaded.devices);
    }

    // Side by side: each system's own findings, and between them only
    // findings that name a device of each.
    QList<Finding> expected = alone(systems[0], 0) + alone(systems[1], 1);
    for (const Finding &finding : checkSystems(systems)) {
        FUZZ_CHECK(!finding.devices.isEmpty() && namesDevicesOf(systems, finding.devices) &&
                   namesDevicesOf(systems, finding.others));
        const qsizetype same = expected.indexOf(finding);
        if (same >= 0) {
            expected.remove(same);
            continue;
        }
        const auto inSystem = [&](int s) {
            return std::any_of(finding.devices.begin(), finding.devices.end(),
                               [s](const DeviceRef &ref) { return ref.system == s; });
        };
        FUZZ_CHECK(inSystem(0) && inSystem(1));
    }
    FUZZ_CHECK(expected.isEmpty());
    return 0;
}
