// The workshop's run through a link plan with the built vesk01-cli: one
// device per file, asked for by site, on pseudo-terminals where devices come
// and go, and on the simulator that can be pulled.
#include "clitesting.h"
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "link/engine/protocol.h"
#include "model/imagecompare.h"
#include "pdftesting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace vesk;
using namespace vesk::clitest;
using namespace vesk::pdftest;

namespace {

// The skipped empty parts include the one after the closing newline, so size() is the number of
// lines with text and last() is the newest of them. Blank lines in the tool's output go unnoticed.
QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The number is padded to two digits: site 1 gives "site-01", the same form as in the plan's file
// names.
QString connectPrompt(int site)
{
    return QStringLiteral("Gerät für site-%1 anschließen").arg(site, 2, 10, QLatin1Char('0'));
}

// Compared as a whole line with the last one said, so added text on that line fails the tests.
const QString UnplugPrompt = QStringLiteral("Gerät abziehen");

// A device as it comes from the store, its firmware telling it apart.
ConfigImage newDevice(int firmwareMinor)
{
    // The defaults come first, since setdefaults() after the two set() calls could overwrite the
    // version. newDevice(3) has firmware 2.3.
    ConfigImage image;
    image.setdefaults();
    image.set(offset::FirmwareMajor, 2);
    image.set(offset::FirmwareMinor, firmwareMinor);
    return image;
}

// The columns of one record of the log.
struct Record
{
    // Ten fields for eleven columns: the time is left out because it differs from run to run.
    QString port, result, firmware, differences, file, sha256, own, source, target, failingByte;
};

// Fields are split at each comma with no regard for quotes, so a logged value must not hold a
// comma itself. A line without exactly eleven columns gives an empty Record, which fails the
// comparisons that follow instead of reading past the list.
Record parseRecord(const QString &line)
{
    const QStringList f = line.split(QLatin1Char(','));
    if (f.size() != 11)
        return {};
    return {f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]};
}

// The order of the names is the order of the indices in parseRecord: time is f[0], port is f[1],
// failing_byte is f[10]. A column added or moved has to be changed in both places and in Record.
const QByteArray LogHeader = "time,port,result,firmware,differences,file,sha256,own_address,"
                             "source_address,target_address,failing_byte";

} // namespace

// Each test has a temporary folder of its own, and the tool is started inside it. Relative names
// in the arguments, such as "plan" or "log.csv", therefore mean the same files that the test
// reaches through path(). Tests in which the operator has to act hold the QProcess themselves and
// follow its error output; the others use run().
class CliWorkshopTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. Assigning the new folder
    // destroys the previous QTemporaryDir, which removes its files, so no plan or log carries
    // over.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void plan_filesInOrder_oneDeviceEach_aFailedOneReplaced();
    void plan_withErrors_refusedUnlessForced_CtrlCWhileWaitingEndsIt();
    void plan_logNotWritable_exitsThreeBeforeAnyDevice_data();
    void plan_logNotWritable_exitsThreeBeforeAnyDevice();
    void plan_onTheSimulatorThatIsPulled();
    void plan_historyUnwritable_saysSoForEachDevice();
    void oneFile_oneFingerprintOnLogShowSheetAndHistory();

private:
    void start(QProcess &process, const QStringList &arguments) const
    {
        // Has to be set before the start, since a running process keeps the folder it was started
        // in.
        process.setWorkingDirectory(m_dir->path());
        startCli(process, arguments);
    }
    // Returns once the tool has ended, so it suits runs that need no device plugged or pulled in
    // between.
    CliResult run(const QStringList &arguments) const
    {
        QProcess process;
        start(process, arguments);
        return finishCli(process);
    }
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A file that cannot be opened reads as empty, just like an empty one, so only a comparison
    // with expected text proves that the file exists.
    QByteArray contents(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // plan/site-01.rt1 and on: the chain's addresses (site k receives from
    // k, is reached at k+1, sends to k+2) and a byte of its own.
    QList<ConfigImage> writePlan(int count) const
    {
        // The image of site k stands at index k - 1. An empty list tells that a file could not be
        // saved.
        QList<ConfigImage> images;
        QDir(m_dir->path()).mkpath(QStringLiteral("plan"));
        for (int k = 1; k <= count; ++k) {
            ConfigImage image;
            image.setdefaults();
            image.set(offset::SourceAddress, k);
            image.set(offset::OwnAddress, k + 1);
            image.set(offset::TargetAddress, k + 2);
            // Gives 10, 20 and 30 for the first three sites, so the images differ in more than
            // their addresses.
            image.set(40, 10 * k);
            if (!rt1::save(path(siteFile(k)),
                           rt1::BuildFile(image, QStringLiteral("COM1"), QStringLiteral("3.1"))))
                return {};
            images.append(image);
        }
        return images;
    }
    static QString siteFile(int k)
    {
        // Relative and with a forward slash, because the log's file column is compared with this
        // very text.
        return QStringLiteral("plan/site-%1.rt1").arg(k, 2, 10, QLatin1Char('0'));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// The operator plugs each device in when asked and pulls it when told.
void CliWorkshopTest::plan_filesInOrder_oneDeviceEach_aFailedOneReplaced()
{
    const QList<ConfigImage> files = writePlan(3);
    QCOMPARE(files.size(), 3);
    PtyDevice device(newDevice(0));
    // Pulled before the tool starts, so that the first thing it does is to ask for site 1.
    device.unplug();
    QProcess cli;
    start(cli, {"program", device.port(), "--plan", "plan", "--each", "--log", "log.csv"});
    QByteArray err;
    // Each read returns only what came since the last one, so the text is collected in err and
    // split anew on each call. The QTRY macros call this again and again while they wait.
    const auto said = [&] {
        err += cli.readAllStandardError();
        return lines(err);
    };
    // The presence check takes five answers; writes 0 to 3 come back.
    constexpr int ProbeAnswers = int(protocol::ProbeAddresses.size()) + protocol::ConfirmCount;
    // With five answers for the check, the device falls silent after nine: the writes of bytes 0
    // to 3 are answered and that of byte 4 is not. This is the 4 expected in the log's
    // failing_byte column.
    SimFaults stopsAnswering;
    stopsAnswering.silentAfter = ProbeAnswers + 4;
    struct Plugged
    {
        int site;
        SimFaults faults;
    };
    // Four devices for three sites: after the failure at site 2 the tool has to ask for site 2
    // again before it goes on to site 3.
    const QList<Plugged> devices{{1, {}}, {2, stopsAnswering}, {2, {}}, {3, {}}};
    for (int n = 0; n < devices.size(); ++n) {
        const Plugged &plugged = devices[n];
        // Each device brings two lines, the request to connect and the one to unplug. For n = 2
        // the count is 5 before plugging in and 6 after programming, so one message too many or
        // too few shows up here.
        QTRY_COMPARE_WITH_TIMEOUT(said().size(), 2 * n + 1, 10000);
        QCOMPARE(said().last(), connectPrompt(plugged.site));
        // The index becomes the firmware's minor version, which lets the log be matched to the
        // device: 2.0 for the first, 2.3 for the last.
        device.plugIn(newDevice(n), plugged.faults);
        QTRY_COMPARE_WITH_TIMEOUT(said().size(), 2 * n + 2, 10000);
        QCOMPARE(said().last(), UnplugPrompt);
        // A negative silentAfter stands for a device without the fault. The bytes are compared
        // with asProgrammed() and not with the file, as a value may be sent in another form than
        // it was saved. The bytes from SoftwareMajor on are left out.
        if (plugged.faults.silentAfter < 0) {
            const ConfigImage programmed = asProgrammed(files[plugged.site - 1]);
            for (int i = 0; i < offset::SoftwareMajor; ++i)
                QCOMPARE(device.image().at(i), programmed.at(i));
        }
        // The last device stays plugged in, so the tool must end by itself after its last request
        // and not wait for the removal.
        if (n + 1 < devices.size())
            device.unplug();
    }
    // The failed device does not spoil the exit code, because a second one was programmed for the
    // same site.
    const CliResult result = finishCli(cli);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(said().size(), 2 * devices.size());
    const QStringList numbered = lines(result.out);
    QCOMPARE(numbered.size(), devices.size());
    QVERIFY2(numbered[1].contains(device.port() + " site-02 failed firmware -"),
             qPrintable(numbered[1]));

    const QStringList log = lines(contents("log.csv"));
    // The header and one record per device, the failed one included: five lines.
    QCOMPARE(log.size(), 1 + devices.size());
    QCOMPARE(log[0], LogHeader);
    for (int n = 0; n < devices.size(); ++n) {
        const int site = devices[n].site;
        const Record record = parseRecord(log[1 + n]);
        const bool failed = devices[n].faults.silentAfter >= 0;
        QCOMPARE(record.port, device.port());
        QCOMPARE(record.result, failed ? "failed" : "ok");
        QCOMPARE(record.firmware, failed ? "-" : QStringLiteral("2.%1").arg(n));
        QCOMPARE(record.file, siteFile(site));
        QCOMPARE(record.source, QString::number(site));
        QCOMPARE(record.own, QString::number(site + 1));
        QCOMPARE(record.target, QString::number(site + 2));
        QCOMPARE(record.failingByte, failed ? "4" : "");
        // Only the last device can be checked this way, since the image in device is by now that
        // of the last one plugged in. The hash covers the whole image, and without zeroing the two
        // firmware bytes it would depend on which device was used.
        if (n == devices.size() - 1) { // the device's bytes, its firmware version as 0
            ConfigImage sent = device.image();
            sent.set(offset::FirmwareMajor, 0);
            sent.set(offset::FirmwareMinor, 0);
            const auto bytes = QByteArrayView(sent.EDATA.data(), qsizetype(sent.EDATA.size()));
            QCOMPARE(record.sha256.toLatin1(),
                     QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
        }
    }
    // Records 2 and 3 are the failed and the successful try at site 2. Their devices had firmware
    // 2.1 and 2.2 and the first received only part of the image, so the fingerprint follows from
    // the file and not from what arrived.
    QCOMPARE(parseRecord(log[2]).sha256, parseRecord(log[3]).sha256); // the same file
}

void CliWorkshopTest::plan_withErrors_refusedUnlessForced_CtrlCWhileWaitingEndsIt()
{
    QList<ConfigImage> files = writePlan(3);
    // Site 3 supervises its sender with a timeout no longer than its report interval.
    ConfigImage supervising = files[2];
    // The bit is added with OR so that the other link options keep their defaults.
    supervising.set(offset::LinkOptions,
                    supervising.at(offset::LinkOptions) | linkbit::CyclicReport);
    supervising.setU16(offset::TimeoutAB, 5);
    QVERIFY(rt1::save(path(siteFile(3)),
                      rt1::BuildFile(supervising, QStringLiteral("COM1"), QStringLiteral("3.1"))));
    QCOMPARE(run({"plan", "check", "plan"}).exitCode, 4);
    PtyDevice device(newDevice(1));

    // Without --force the tool stops with exit code 2, prints nothing to standard output and
    // points to the check that lists the errors. An answer count of 0 shows that it stopped before
    // asking the device anything.
    const CliResult refused = run({"program", device.port(), "--plan", "plan", "--each"});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.contains("plan check plan") && refused.err.contains("--force"),
             refused.err.constData());
    QVERIFY(refused.out.isEmpty());
    QCOMPARE(device.answered(), 0);

    QProcess cli;
    start(cli, {"program", device.port(), "--plan", "plan", "--each", "--force"});
    QByteArray err;
    // The condition is evaluated repeatedly and appends what is new each time, so a prompt that
    // arrives in two pieces is still found.
    QTRY_VERIFY_WITH_TIMEOUT((err += cli.readAllStandardError()).contains(UnplugPrompt.toUtf8()),
                             10000);
    device.unplug();
    // Waiting for the request for site 2 makes sure that the signal meets the tool between devices
    // and not during a transfer.
    QTRY_VERIFY_WITH_TIMEOUT(
        (err += cli.readAllStandardError()).contains(connectPrompt(2).toUtf8()), 10000);
    ::kill(cli.processId(), SIGINT);
    const CliResult result = finishCli(cli);
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(lines(result.out).size(), 1);
    // The closing message may come after the last read above, so the rest collected by finishCli
    // is joined to it. Site 1 was done; both sites still open must be named, the one being waited
    // for included.
    QCOMPARE(lines(err + result.err).last(), device.port() + ": not programmed: site-02, site-03");
}

void CliWorkshopTest::plan_logNotWritable_exitsThreeBeforeAnyDevice_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QByteArray>("earlier"); // what the file held before
    QTest::addColumn<QString>("named");
    // Five columns where the tool writes eleven: it must refuse the file, not append records that
    // do not fit its header.
    QTest::newRow("columns of an earlier version")
        << "old.csv" << QByteArray("time,port,result,firmware,differences\n1,SIM,ok,3.1,0\n")
        << "other columns";
    // On Linux /dev/full can be opened, but each write fails for lack of space, so this row covers
    // an error that opening alone does not reveal.
    QTest::newRow("full device") << "/dev/full" << QByteArray() << "No space";
}

void CliWorkshopTest::plan_logNotWritable_exitsThreeBeforeAnyDevice()
{
    QFETCH(QString, log);
    QFETCH(QByteArray, earlier);
    QFETCH(QString, named);
    writePlan(2);
    if (!earlier.isEmpty()) {
        QFile file(path(log));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(earlier) == earlier.size());
    }
    // Plugged in and ready from the start, so that the count of 0 answers below is due to the log
    // and not to a missing device.
    PtyDevice device(newDevice(1));
    const CliResult result =
        run({"program", device.port(), "--plan", "plan", "--each", "--log", log});
    QCOMPARE(result.exitCode, 3);
    QCOMPARE(lines(result.err).size(), 1);
    QVERIFY2(result.err.startsWith((log + ": cannot be written: ").toUtf8()) &&
                 result.err.contains(named.toUtf8()),
             result.err.constData());
    QCOMPARE(device.answered(), 0);
    // Not done for /dev/full, which yields zero bytes without end when read, so contents() would
    // not return.
    if (!earlier.isEmpty())
        QCOMPARE(contents(log), earlier);
}

// The demonstration without a device: the simulator is pulled after each
// device and a fresh one answers after the pause.
void CliWorkshopTest::plan_onTheSimulatorThatIsPulled()
{
    // Nobody has to act here, so run() can wait for the end and the whole error output is compared
    // at once, in order.
    writePlan(2);
    const CliResult result =
        run({"program", "SIM?unplug=300ms", "--plan", "plan", "--each", "--log", "log.csv"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(lines(result.err),
             QStringList({connectPrompt(1), UnplugPrompt, connectPrompt(2), UnplugPrompt}));
    const QStringList log = lines(contents("log.csv"));
    QCOMPARE(log.size(), 3);
    for (int k = 1; k <= 2; ++k) {
        const Record record = parseRecord(log[k]);
        QCOMPARE(record.port, "SIM?unplug=300ms");
        QCOMPARE(record.result, "ok");
        QCOMPARE(record.firmware, "3.1");
        QCOMPARE(record.file, siteFile(k));
    }
}

// The loop goes on without its history, but says so for every device whose
// images it could not keep.
void CliWorkshopTest::plan_historyUnwritable_saysSoForEachDevice()
{
    writePlan(2);
    // A plain file where the history's folder belongs; the runs' own history
    // (a temporary folder) comes back with the next run that writes it.
    QVERIFY(QDir(cliHistoryFolder()).removeRecursively());
    // The parent folder may not exist yet if no run has written a history, and opening the plain
    // file below would then fail.
    QVERIFY(QDir().mkpath(QFileInfo(cliHistoryFolder()).path()));
    QFile plain(cliHistoryFolder());
    QVERIFY(plain.open(QIODevice::WriteOnly));
    const CliResult result = run({"program", "SIM?unplug=300ms", "--plan", "plan", "--each"});
    // Removed before any result is checked: a failed QCOMPARE leaves the function at once, and the
    // file left behind would keep later runs from writing their history.
    QVERIFY(plain.remove());
    QCOMPARE(result.exitCode, 0);
    const QString lost =
        QStringLiteral("SIM?unplug=300ms: history cannot be written to ") + cliHistoryFolder();
    // The loss is reported after the device is connected and before it may be pulled, once for
    // each of the two, and the exit code stays 0.
    QCOMPARE(lines(result.err), QStringList({connectPrompt(1), lost, UnplugPrompt, connectPrompt(2),
                                             lost, UnplugPrompt}));
}

// One file programmed in the workshop, then read back into the history as
// the backup of a later program: the log, show of the file and of the
// device, the site sheet and the history all give one fingerprint, though
// the file's system parameters and firmware differ from the device's.
void CliWorkshopTest::oneFile_oneFingerprintOnLogShowSheetAndHistory()
{
    writePlan(1);
    ConfigImage file = rt1::load(path(siteFile(1)))->image;
    // Makes the saved bytes differ from the programmed ones, so a fingerprint taken over the file
    // as it stands would not match the device's.
    file.set(offset::RepeatTime, 50); // programmed as 100
    QVERIFY(rt1::save(path(siteFile(1)),
                      rt1::BuildFile(file, QStringLiteral("COM1"), file.firmwareText())));
    PtyDevice device(newDevice(4));
    QProcess cli;
    start(cli, {"program", device.port(), "--plan", "plan", "--each", "--log", "log.csv"});
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += cli.readAllStandardError()).contains(UnplugPrompt.toUtf8()),
                             10000);
    // Kept so that the same device can be plugged in again below, with its programmed bytes.
    const ConfigImage programmed = device.image();
    device.unplug();
    QCOMPARE(finishCli(cli).exitCode, 0);
    // value(1) is the record after the header. If it is missing, the empty text gives an empty
    // Record and the length check fails; a SHA-256 in hex has 64 digits.
    const QString logged = parseRecord(lines(contents("log.csv")).value(1)).sha256;
    QCOMPARE(logged.size(), 64);

    device.plugIn(programmed);
    const CliResult shownFile = run({"show", siteFile(1)});
    const CliResult shownDevice = run({"show", device.port()});
    QCOMPARE(lines(shownFile.out).last(), "fingerprint: " + logged);
    QCOMPARE(lines(shownDevice.out).last(), "fingerprint: " + logged);

    QCOMPARE(run({"sheet", siteFile(1), "-o", "site.pdf"}).exitCode, 0);
    const QString page = simplified(pageTexts(path("site.pdf")).value(0));
    QVERIFY2(page.contains("Fingerabdruck (SHA-256 wie programmiert): " + logged),
             qPrintable(page));

    // The device already holds this file's settings, so the backup taken before programming is an
    // image of them and must carry the same fingerprint in the history.
    const CliResult backup = run({"program", device.port(), siteFile(1)});
    QCOMPARE(backup.exitCode, 0);
    // Takes the text after "backup in " up to the end of that line. Without that phrase the result
    // is empty, which the next check reports.
    const QString backupPath =
        QString::fromUtf8(backup.out).section(QStringLiteral("backup in "), 1).section(u'\n', 0, 0);
    QVERIFY2(!backupPath.isEmpty(), backup.out.constData());
    // The history shows the first and last eight digits with an ellipsis between them, 17
    // characters in all, in the last column of a line separated by tabs.
    const QString shortForm = logged.left(8) + QChar(0x2026) + logged.right(8);
    bool listed = false;
    for (const QString &line : lines(run({"history"}).out))
        if (line.contains(backupPath)) {
            QCOMPARE(line.section(u'\t', -1), shortForm);
            listed = true;
        }
    // Without this check a history that lacks the backup would pass, as the comparison in the loop
    // would never run.
    QVERIFY(listed);
}

// Runs with a QCoreApplication and needs no display; the event loop it offers is enough for
// QProcess and the waiting macros.
QTEST_GUILESS_MAIN(CliWorkshopTest)
#include "tst_cliworkshop.moc"
