// The rules over the devices of a radio link, and the chain scheme.
#include "files/rt1io.h"
#include "plan/chain.h"
#include "plan/planrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vesk;
using namespace vesk::plan;

namespace {

// A device with its three addresses, the factory defaults otherwise.
struct Site
{
    // The order of the fields matters, because the rows below fill them by position: {1, 2, 9,
    // Cyclic, 5, 16, 3} is source 1, own address 2, target 9, then options, interval, timeout and
    // mode 3. Fields left out at the end take the defaults given here.
    int source;
    int own;
    int target;
    quint8 options = linkbit::TransmitSelf | linkbit::AckRequired;
    int interval = 5;   // s
    // One second more than three default intervals (3 × 5 = 15), so a link left at the defaults
    // gives no timeout finding.
    int timeoutAB = 16; // s
    int mode = 0;
};

// Turns one row's sites into the system that checkSystems() takes. The order is kept, so a site's
// position in the list is the index that the expected findings name.
System systemOf(const QList<Site> &sites)
{
    System devices;
    for (const Site &site : sites) {
        ConfigImage image;
        image.setdefaults();
        image.set(offset::SourceAddress, site.source);
        image.set(offset::OwnAddress, site.own);
        image.set(offset::TargetAddress, site.target);
        image.set(offset::LinkOptions, site.options);
        image.setU16(offset::ReportInterval, site.interval);
        image.setU16(offset::TimeoutAB, site.timeoutAB);
        image.set(offset::Mode, site.mode);
        // The size is read before the device is added, so the names run d0, d1, d2 and match the
        // indexes.
        devices.append({QStringLiteral("d%1").arg(devices.size()), image});
    }
    return devices;
}

QString ruleName(Rule rule)
{
    // There is no default label, so compilers that check switches over enums can point out a rule
    // that was added without a name here.
    switch (rule) {
    case Rule::OwnAddressShared:
        return QStringLiteral("OwnAddressShared");
    case Rule::TargetIsOwnAddress:
        return QStringLiteral("TargetIsOwnAddress");
    case Rule::TargetUnknown:
        return QStringLiteral("TargetUnknown");
    case Rule::TargetOutside:
        return QStringLiteral("TargetOutside");
    case Rule::SourceNotSender:
        return QStringLiteral("SourceNotSender");
    case Rule::SourceOutside:
        return QStringLiteral("SourceOutside");
    case Rule::TimeoutNotLonger:
        return QStringLiteral("TimeoutNotLonger");
    case Rule::TimeoutUnderThreeIntervals:
        return QStringLiteral("TimeoutUnderThreeIntervals");
    case Rule::MixedModes:
        return QStringLiteral("MixedModes");
    case Rule::AddressInTwoSystems:
        return QStringLiteral("AddressInTwoSystems");
    }
    return {};
}

// "TargetOutside 0.2 @5": the rule, its devices as system.index, the address.
QStringList briefs(const QList<Finding> &findings)
{
    QStringList lines;
    // Keeps the order in which the findings arrive, which makes that order part of what the
    // expected lists check: a shared address comes first, then the findings device by device,
    // target before source.
    for (const Finding &finding : findings) {
        QStringList devices;
        // The order within a finding is kept too. In "SourceNotSender 0.2,0.1" the device whose
        // setting is at fault comes first and its partner second.
        for (const DeviceRef &device : finding.devices)
            devices.append(QStringLiteral("%1.%2").arg(device.system).arg(device.index));
        // The address is printed in each case, so a finding that concerns no single address, such
        // as MixedModes, ends in @0.
        lines.append(QStringLiteral("%1 %2 @%3")
                         .arg(ruleName(finding.rule), devices.join(QLatin1Char(',')))
                         .arg(finding.address));
    }
    return lines;
}

// Each device's own address is the target of the one before it and the source of the one after it:
// address 3 is the target of device 0, the own address of device 1 and the source of device 2.
const QList<Site> goodChain{{1, 2, 3}, {2, 3, 4}, {3, 4, 5}};
// No device holds addresses 1 and 5, which is normal for the two open ends of a chain. These
// findings are reported but don't count as errors.
const QStringList chainEnds{"SourceOutside 0.0 @1", "TargetOutside 0.2 @5"};
// CyclicReport is the flag that makes a receiver's timeout subject to the check; the rows below
// without it expect no timeout finding.
constexpr quint8 Cyclic = linkbit::TransmitSelf | linkbit::CyclicReport;

} // namespace

Q_DECLARE_METATYPE(Site)

class PlanTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the systems, the full list of findings in order, and whether at least one of
    // them is an error. SourceOutside, TargetOutside, TimeoutUnderThreeIntervals and MixedModes
    // appear in rows that expect no error.
    void check_data()
    {
        QTest::addColumn<QList<QList<Site>>>("systems");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("error");

        QTest::newRow("good chain of 3") << QList<QList<Site>>{goodChain} << chainEnds << false;
        // The common case of two devices: one address for all three roles on both.
        QTest::newRow("two devices, one address")
            << QList<QList<Site>>{{{1, 1, 1}, {1, 1, 1}}} << QStringList{} << false;
        // A device is no partner of itself: it sends to itself.
        QTest::newRow("one device alone")
            << QList<QList<Site>>{{{1, 1, 1}}}
            << QStringList{"TargetIsOwnAddress 0.0 @1", "SourceOutside 0.0 @1"} << true;
        // Device 1 holds address 3 but sends to 3 instead of 4. Device 2 therefore finds the
        // holder of its source address, but one that doesn't send to it, which gives
        // SourceNotSender rather than SourceOutside.
        QTest::newRow("target is its own address in a chain")
            << QList<QList<Site>>{{{1, 2, 3}, {2, 3, 3}, {3, 4, 5}}}
            << QStringList{"SourceOutside 0.0 @1", "TargetIsOwnAddress 0.1 @3",
                           "TargetOutside 0.2 @5", "SourceNotSender 0.2,0.1 @3"}
            << true;
        // One address in all roles is for two devices alone.
        QTest::newRow("three devices, one address")
            << QList<QList<Site>>{{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}}
            << QStringList{"OwnAddressShared 0.0,0.1,0.2 @1"} << true;
        // Even with just two devices a shared own address is an error when the other roles differ;
        // the exception needs one address in all three roles on both.
        QTest::newRow("two devices, one own address")
            << QList<QList<Site>>{{{1, 2, 3}, {4, 2, 5}}}
            << QStringList{"OwnAddressShared 0.0,0.1 @2", "TargetOutside 0.0 @3",
                           "SourceOutside 0.0 @1", "TargetOutside 0.1 @5", "SourceOutside 0.1 @4"}
            << true;
        // A copy of the chain's middle device: the only fault is the shared
        // address, and its holders are no partners in the other findings.
        QTest::newRow("chain with a device twice")
            << QList<QList<Site>>{{{1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {2, 3, 4}}}
            << QStringList{"OwnAddressShared 0.1,0.3 @3", "SourceOutside 0.0 @1",
                           "TargetOutside 0.2 @5"}
            << true;
        // Address 1 is the source as well as the own address of all three, so someone listens to
        // each device and the unheld target 2 is TargetUnknown, not TargetOutside. The findings
        // name no partner, since the candidates share the device's address.
        QTest::newRow("devices sharing an address, one sending nowhere")
            << QList<QList<Site>>{{{1, 1, 2}, {1, 1, 2}, {1, 1, 2}}}
            << QStringList{"OwnAddressShared 0.0,0.1,0.2 @1", "TargetUnknown 0.0 @2",
                           "SourceNotSender 0.0 @1",          "TargetUnknown 0.1 @2",
                           "SourceNotSender 0.1 @1",          "TargetUnknown 0.2 @2",
                           "SourceNotSender 0.2 @1"}
            << true;
        // Device 1 listens to address 2, so device 0 has a listener and its target 9, held by
        // nobody, is a broken link. Nobody listens to device 2, so its unheld target 5 is merely
        // outside.
        QTest::newRow("broken target")
            << QList<QList<Site>>{{{1, 2, 9}, {2, 3, 4}, {3, 4, 5}}}
            << QStringList{"TargetUnknown 0.0,0.1 @9", "SourceOutside 0.0 @1",
                           "SourceNotSender 0.1,0.0 @2", "TargetOutside 0.2 @5"}
            << true;
        // The same distinction on the receiving side: nobody holds source 7, but device 0 does
        // send to address 3, so device 1 gets SourceNotSender with device 0 as its partner. Nobody
        // sends to device 0, so its source is only outside.
        QTest::newRow("missing source")
            << QList<QList<Site>>{{{1, 2, 3}, {7, 3, 4}, {3, 4, 5}}}
            << QStringList{"SourceOutside 0.0 @1", "SourceNotSender 0.1,0.0 @7",
                           "TargetOutside 0.2 @5"}
            << true;
        // A device that only listens sends nowhere: its target is not checked.
        QTest::newRow("listener's target")
            << QList<QList<Site>>{{{1, 2, 3}, {2, 3, 9, linkbit::AckRequired}}}
            << QStringList{"SourceOutside 0.0 @1"} << false;

        // Timeouts against the sender's interval, both in seconds here.
        const auto timed = [](int interval, int timeout, quint8 options = Cyclic) {
            // Device 0 sends to device 1 at the given interval, and device 1 watches it with the
            // given timeout. Device 1's own interval stays at 5 s, as it plays no part in this
            // link.
            return QList<QList<Site>>{
                {{1, 2, 3, linkbit::TransmitSelf, interval}, {2, 3, 4, options, 5, timeout}}};
        };
        // The two open ends appear in each row made by timed(), so a timeout finding is simply
        // added after them.
        const QStringList ends{"SourceOutside 0.0 @1", "TargetOutside 0.1 @4"};
        // The timeout must be longer than the interval, not equal to it; 5 s against 5 s is
        // already an error.
        QTest::newRow("timeout equal to the interval")
            << timed(5, 5) << ends + QStringList{"TimeoutNotLonger 0.1,0.0 @2"} << true;
        // 9 s is longer than the 5 s interval but short of three intervals, 15 s, so this is a
        // finding without being an error.
        QTest::newRow("timeout shorter than three intervals")
            << timed(5, 9) << ends + QStringList{"TimeoutUnderThreeIntervals 0.1,0.0 @2"} << false;
        QTest::newRow("timeout just under three intervals")
            << timed(5, 14) << ends + QStringList{"TimeoutUnderThreeIntervals 0.1,0.0 @2"} << false;
        // The limit itself is allowed: 15 s is exactly 3 × 5 s.
        QTest::newRow("timeout of three intervals") << timed(5, 15) << ends << false;
        // Of two senders (a shared address), the one with the longer interval.
        QTest::newRow("timeout against the slower of two senders")
            << QList<QList<Site>>{{{1, 2, 3, linkbit::TransmitSelf, 2},
                                   {1, 2, 3, linkbit::TransmitSelf, 5},
                                   {2, 3, 4, Cyclic, 5, 9}}}
            << QStringList{"OwnAddressShared 0.0,0.1 @2", "SourceOutside 0.0 @1",
                           "SourceOutside 0.1 @1", "TargetOutside 0.2 @4",
                           "TimeoutUnderThreeIntervals 0.2,0.1 @2"}
            << true;
        // 1 s against 5 s would be an error, but without CyclicReport the receiver's timeout isn't
        // checked.
        QTest::newRow("timeout unsupervised")
            << timed(5, 1, linkbit::TransmitSelf) << ends << false;
        // With options 0 the sender has no reports of its own, so there is no interval to hold the
        // timeout against. It still counts as the source of device 1, as no SourceNotSender is
        // expected.
        QTest::newRow("sender without its own reports")
            << QList<QList<Site>>{{{1, 2, 3, 0, 5}, {2, 3, 4, Cyclic, 5, 1}}} << ends << false;

        // A broadcast sender reaches whoever listens to it, whatever its target.
        QTest::newRow("mixed modes")
            << QList<QList<Site>>{{{1, 2, 9, Cyclic, 5, 16, 3}, {2, 3, 4, Cyclic, 5, 8}}}
            << QStringList{"SourceOutside 0.0 @1", "TargetOutside 0.1 @4",
                           "TimeoutUnderThreeIntervals 0.1,0.0 @2", "MixedModes 0.1 @0"}
            << false;
        // Address 4 is the target of the last device in system 0 and the source of the first in
        // system 1, so use in differing roles is enough for the error. Device indexes start at 0
        // again in each system.
        QTest::newRow("address in two systems")
            << QList<QList<Site>>{{{1, 2, 3}, {2, 3, 4}}, {{4, 5, 6}, {5, 6, 7}}}
            << QStringList{"SourceOutside 0.0 @1", "TargetOutside 0.1 @4", "SourceOutside 1.0 @4",
                           "TargetOutside 1.1 @7", "AddressInTwoSystems 0.1,1.0 @4"}
            << true;
    }

    void check()
    {
        QFETCH(QList<QList<Site>>, systems);
        QFETCH(QStringList, expected);
        QFETCH(bool, error);
        QList<System> plans;
        for (const QList<Site> &sites : systems)
            plans.append(systemOf(sites));
        const QList<Finding> findings = checkSystems(plans);
        // Compares the whole list, so an extra finding or a changed order fails as well as a
        // missing one.
        QCOMPARE(briefs(findings), expected);
        const bool anyError = std::any_of(findings.begin(), findings.end(), [](const Finding &f) {
            return severity(f.rule) == Severity::Error;
        });
        // Checked in both directions: a rule that loses its Error severity fails some rows, and
        // one that wrongly gains it fails others.
        QCOMPARE(anyError, error);
    }

    void chain_addresses()
    {
        const auto chain = chainAddresses(3, 1);
        // The result can be empty, so this has to come before it is dereferenced.
        QVERIFY(chain);
        QCOMPARE(*chain, (QList<ChainAddresses>{{1, 2, 3}, {2, 3, 4}, {3, 4, 5}}));
        QVERIFY(chainAddresses(253, 1));
        // Device i, counted from 0, gets first + i, first + i + 1 and first + i + 2, so the
        // highest address is first + count + 1. For 253 devices from 1 that is 255, which still
        // fits.
        QCOMPARE(chainAddresses(253, 1)->back(), (ChainAddresses{253, 254, 255}));
        // Both cases would need address 256: 1 + 254 + 1 here, and 253 + 2 + 1 below. No chain is
        // returned then, rather than a shortened one.
        QVERIFY(!chainAddresses(254, 1));
        QVERIFY(!chainAddresses(2, 253));
    }

    // The chain's files make a plan whose only findings are its two ends,
    // whatever addresses and options the template had.
    void chain_passesTheCheck_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("first");
        QTest::newRow("2 devices") << 2 << 1;
        QTest::newRow("5 devices from 20") << 5 << 20;
    }

    void chain_passesTheCheck()
    {
        QFETCH(int, count);
        QFETCH(int, first);
        // The addresses 9, 9, 9 would give other findings if they survived into the chain. Cyclic
        // with 5 s and 16 s makes the timeouts subject to the check, and they pass.
        rt1::FileContent templateFile{systemOf({{9, 9, 9, Cyclic, 5, 16}}).front().image,
                                      QStringLiteral("/dev/ttyUSB0")};
        const auto chain = chainAddresses(count, first);
        QVERIFY(chain);
        System devices;
        for (const ChainAddresses &addresses : *chain) {
            // Reads back what chainFile() produced, so the plan is checked as it would be after
            // loading the files.
            const auto parsed = rt1::parse(plan::chainFile(templateFile, addresses));
            QVERIFY(parsed);
            QCOMPARE(parsed->portName, templateFile.portName);
            devices.append({QString(), parsed->image});
        }
        // From 20 with 5 devices the ends are source 20 at device 0 and target 26 at device 4.
        QCOMPARE(briefs(checkSystems({devices})),
                 (QStringList{QStringLiteral("SourceOutside 0.0 @%1").arg(first),
                              QStringLiteral("TargetOutside 0.%1 @%2")
                                  .arg(count - 1)
                                  .arg(chainTop(count, first))}));
    }

    // What a chain writes stays in its folder: a link at a site's name is
    // replaced, and the file it points to, outside, stays as it was.
    void writeChain_replacesLinksNotWhatTheyPointTo()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("chain"));
        QVERIFY(QDir().mkpath(folder));
        const QString outside = dir.filePath(QStringLiteral("outside.rt1"));
        QVERIFY(writeText(outside, "kept"));
        const QStringList paths = chainPaths(folder, 3);
        QVERIFY(QFile::link(outside, paths[0]));
        // This link points to a file that doesn't exist. Writing through it would create
        // missing.rt1 outside the folder, which is what the check further down looks for.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("missing.rt1")), paths[1]));
        const rt1::FileContent templateFile{systemOf({{9, 9, 9}}).front().image,
                                            QStringLiteral("COM1")};
        QCOMPARE(writeChain(templateFile, *chainAddresses(3, 1), folder).kind,
                 ChainWriteFailure::Kind::None);
        QCOMPARE(readText(outside), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing.rt1"))));
        // Each path, whether it held a link before or nothing, must now be a regular file that
        // loads.
        for (const QString &path : paths) {
            QVERIFY2(!QFileInfo(path).isSymLink(), qPrintable(path));
            QVERIFY(rt1::load(path));
        }
    }

    // The sites of an earlier plan are what a check of the folder would take
    // beside the chain's; other files are the user's. Removed, a link goes,
    // not what it points to.
    void staleSites_removedByTheChainThatConfirmedThem()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("chain"));
        QVERIFY(QDir().mkpath(folder));
        const QString outside = dir.filePath(QStringLiteral("outside.rt1"));
        QVERIFY(writeText(outside, "kept"));
        // For a chain of 3, site-01 is a name the chain writes itself, so it isn't stale. site-04,
        // site-005 and SITE-7 are: the number of digits and the case don't matter. The last three
        // names don't fit the pattern and must be left alone.
        for (const char *name : {"site-01.rt1", "site-04.rt1", "site-005.rt1", "SITE-7.RT1",
                                 "site-x.rt1", "notes.rt1", "site-08.rt1.bak"})
            QVERIFY(writeText(QDir(folder).filePath(QLatin1String(name)), "old"));
        QVERIFY(QFile::link(outside, QDir(folder).filePath(QStringLiteral("site-09.rt1"))));
        // A folder with a matching name, which must be neither listed as stale nor removed.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("site-10.rt1")));

        const QStringList stale = staleSites(folder, 3);
        QStringList names;
        for (const QString &path : stale)
            names.append(QFileInfo(path).fileName());
        // Sorted by character code: capitals come before small letters, and "site-005" before
        // "site-04" because 0 is less than 4.
        QCOMPARE(names, (QStringList{"SITE-7.RT1", "site-005.rt1", "site-04.rt1", "site-09.rt1"}));

        const rt1::FileContent templateFile{systemOf({{9, 9, 9}}).front().image,
                                            QStringLiteral("COM1")};
        // The list was collected before writing and is handed over, so the files removed are those
        // that were found at that moment.
        QCOMPARE(writeChain(templateFile, *chainAddresses(3, 1), folder, stale).kind,
                 ChainWriteFailure::Kind::None);
        // Folders are listed too, so that site-10.rt1 can be seen to survive. The four stale
        // entries are gone and the three sites of the chain are there.
        QCOMPARE(
            QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{"notes.rt1", "site-01.rt1", "site-02.rt1", "site-03.rt1",
                         "site-08.rt1.bak", "site-10.rt1", "site-x.rt1"}));
        QCOMPARE(readText(outside), QByteArray("kept"));
        // site-10.rt1 is still in place, so this also shows again that a folder doesn't count.
        QVERIFY(staleSites(folder, 3).isEmpty());
    }

private:
    // True only if all bytes were accepted. Opening replaces earlier content, and the file is
    // closed on return, so a later read sees the text.
    static bool writeText(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    }
    // Gives an empty array if the file can't be opened, so a comparison with "kept" also fails
    // when the file has vanished.
    static QByteArray readText(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Supplies main() and runs the private slots as tests. The moc include after it has to stay, as
// the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(PlanTest)
#include "tst_plan.moc"
