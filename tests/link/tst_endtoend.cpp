#include "imagetesting.h"
#include "impostorrows.h"
#include "link/engine/devicelink.h"
#include "link/engine/deviceprobe.h"
#include "link/engine/protocol.h"
#include "link/engine/transfer.h"
#include "link/sim/simline.h"
#include "model/imagecompare.h"
#include "pty.h"
#include "ptydevice.h"
#include "recordinglistener.h"
#include "session/devicesession.h"
#include "simrunner.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <unistd.h>

using namespace vesk;

namespace {

ConfigImage deviceImage()
{
    // Neighbouring bytes differ by 3, so an answer that lands one place off is seen as wrong: byte
    // 40 is 121 and byte 41 is 124.
    ConfigImage d;
    for (int i = 0; i < ConfigImage::Size; ++i)
        d.set(i, 3 * i + 1);
    return d;
}

// An upper limit in milliseconds for waiting, well above the watchdog time, so a slow machine does
// not fail a case that would end properly.
constexpr int TransferTimeout = 10000;

ConfigImage uniformImage()
{
    // With equal bytes everywhere a read shifted by one place has the right contents, so comparing
    // values cannot reveal the shift.
    ConfigImage d;
    d.EDATA.fill(0xC3);
    return d;
}

} // namespace

// Lets an image be a column of a data table and be fetched by a test.
Q_DECLARE_METATYPE(vesk::ConfigImage)

// The device link: the engine on the real serial component, the real 1000 ms
// watchdog and a simulated device on the far side of a pseudo-terminal.
class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void completeRead_ignoresStaleBytes();
    void completeProgram_deviceHoldsImage();
    void deviceVanishesMidTransfer_watchdogEndsIt();
    void noiseBeforeEveryAnswer_readFailsWithImageUntouched();
    void strayByte_failsReadInItsQuietTime_data();
    void strayByte_failsReadInItsQuietTime();
    void strayByteAndLateLastAnswer_neverAcceptsShiftedRead_data();
    void strayByteAndLateLastAnswer_neverAcceptsShiftedRead();
    void portsThatMustNotOpen_startDoesNothing_data();
    void portsThatMustNotOpen_startDoesNothing();
    void twoLinksOnTwoPorts_transferAtOnce();
    void probe_onlyReads();
    void probe_lineThatIsNoDevice_talks_data();
    void probe_lineThatIsNoDevice_talks();
    void programRightAfterReadRequest_waitsForItsAnswer();
    void deviceProbe_readsFirmwareAndOwnAddressOnly_data();
    void deviceProbe_readsFirmwareAndOwnAddressOnly();
    void deviceSearch_asksEveryPortAtOnce();
    void programCheck_programsThenComparesTheDevice_data();
    void programCheck_programsThenComparesTheDevice();
    void programCheck_stopsWhereItStands_data();
    void programCheck_stopsWhereItStands();
    void programCheck_startedAgainDuringCheck_runsAnewQuietly_data();
    void programCheck_startedAgainDuringCheck_runsAnewQuietly();

private:
    // Until a case calls this nobody answers on the line. The runner borrows the master descriptor
    // of the pair, so it may not outlive the pair.
    void startDevice(const SimFaults &faults = {})
    {
        m_device =
            std::make_unique<SimDeviceRunner>(m_pty->masterFd(), SimDevice(deviceImage(), faults));
    }
    bool watchdogRuns() const
    {
        // The timer is found by its object name among the link's children, so that name must stay
        // as it is for this check to work.
        return m_link->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive();
    }

    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<SimDeviceRunner> m_device;
    // The link works on this very object: a completed read changes it. It is declared before the
    // link and so outlives it.
    ConfigImage m_image;
    std::unique_ptr<DeviceLink> m_link;
    std::unique_ptr<RecordingListener> m_listener;
};

namespace {

// A program transfer of `image` and its check.
SessionResult runToEnd(DeviceSession &session, const ConfigImage &image)
{
    QSignalSpy finished(&session, &DeviceSession::finished);
    if (!session.start({SessionJob::Kind::Program, image, false, true}) ||
        !finished.wait(TransferTimeout) || finished.size() != 1)
        return {SessionPhase::Program, {Kind::SendFailed, -1, "did not end once"}, {}, {}, {}};
    return finished.front().front().value<SessionResult>();
}

} // namespace

void EndToEndTest::init()
{
    m_pty = std::make_unique<PtyPair>();
    QVERIFY(m_pty->isValid());
    m_image.setdefaults();
    m_link = std::make_unique<DeviceLink>();
    m_link->setPort(m_pty->slavePath());
    m_listener = std::make_unique<RecordingListener>();
    m_listener->listenTo(*m_link, &m_image);
}

void EndToEndTest::cleanup()
{
    // The device goes first because it uses the descriptor of the pair, then the link before the
    // listener connected to it, and the pair last.
    m_device.reset();
    m_link.reset();
    m_listener.reset();
    m_pty.reset();
}

void EndToEndTest::completeRead_ignoresStaleBytes()
{
    // An answer left over from before: it must not count for byte 0.
    QCOMPARE(::write(m_pty->masterFd(), "\x2A", 1), ssize_t(1));
    // The leftover 0x2A is 42, while byte 0 of the device is 1, so a read that took the old byte
    // as its first answer would show it in the image.
    startDevice();
    QVERIFY(m_link->startRead());
    QVERIFY(m_link->busy());
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->results, Results{{Kind::Read}}, TransferTimeout);
    COMPARE_IMAGES(m_image, deviceImage());
    // One log entry for each of the 128 bytes.
    QCOMPARE(m_listener->log.size(), 128);
    QCOMPARE(m_listener->imageReplacements, 1);
    QCOMPARE(m_listener->reads, QList{deviceImage().EDATA});
    QVERIFY(m_listener->buttons);
    QVERIFY(!watchdogRuns());
    QVERIFY(!m_link->busy());
    QVERIFY(m_link->isOpen()); // the line stays open after a transfer
}

void EndToEndTest::completeProgram_deviceHoldsImage()
{
    for (int i = 0; i < ConfigImage::Size; ++i)
        m_image.set(i, 200 - i);
    startDevice();
    QVERIFY(m_link->startProgram(m_image));
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->results, Results{{Kind::Programmed}}, TransferTimeout);
    QVERIFY(m_listener->reads.isEmpty());
    const ConfigImage device = m_device->image();
    for (int i = 0; i < 126; ++i)
        QCOMPARE(device.at(i), asProgrammed(m_image).at(i));
    QCOMPARE(device.at(126), deviceImage().at(126)); // the firmware version is never written
    QCOMPARE(device.at(127), deviceImage().at(127));
    QCOMPARE(device.at(62), 10);
    QCOMPARE(m_device->answered(), 126);
}

void EndToEndTest::deviceVanishesMidTransfer_watchdogEndsIt()
{
    SimFaults slow;
    // The delay stretches the read so that the polling below can catch it in the middle, after 20
    // bytes or more.
    slow.delay = std::chrono::milliseconds(2);
    startDevice(slow);
    const ConfigImage before = m_image;
    m_link->startRead();
    QTRY_VERIFY(m_link->transfer().bytecnt() >= 20);
    // The runner must stop using the descriptor before the pair closes it.
    m_device->stop();
    m_pty->closeMaster();

    QTRY_VERIFY(!m_link->isOpen());
    // Once the port is closed no further answer can come, so the count stands still and names the
    // byte for which the result must report NoAnswer.
    const int lost = m_link->transfer().bytecnt();
    // The loss of the port does not end the transfer by itself; the watchdog does, about a second
    // later, so 3000 ms are enough.
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->results.size(), 1, 3000);
    QCOMPARE(m_listener->results, (Results{{Kind::NoAnswer, lost}}));
    QCOMPARE(m_listener->lastReports.last(), QStringLiteral("transferEnded"));
    COMPARE_IMAGES(m_image, before);
    QVERIFY(m_listener->buttons);

    // The next start tries the port again; it is gone, so nothing happens.
    const int events = m_listener->events;
    // The event count is taken before this call, so any signal from the failed start would be
    // noticed.
    QVERIFY(!m_link->startRead());
    QCOMPARE(m_listener->events, events);
    QVERIFY(!m_link->isOpen());
}

void EndToEndTest::noiseBeforeEveryAnswer_readFailsWithImageUntouched()
{
    SimFaults noisy;
    noisy.noiseBeforeEvery = 3;
    startDevice(noisy);
    const ConfigImage before = m_image;
    QVERIFY(m_link->startRead());
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->results.size(), 1, TransferTimeout);
    QCOMPARE(m_listener->results.front().kind, Kind::LineNoise);
    COMPARE_IMAGES(m_image, before);
    // The image is replaced in one step at the end of a good read, so a failed one must leave this
    // count at 0.
    QCOMPARE(m_listener->imageReplacements, 0);
    QVERIFY(m_listener->buttons);
    QVERIFY(!watchdogRuns());
}

void EndToEndTest::strayByte_failsReadInItsQuietTime_data()
{
    // In the two stray columns -1 means no stray byte of that sort.
    QTest::addColumn<int>("strayBefore");
    QTest::addColumn<int>("strayAfter");
    QTest::addColumn<int>("noticedFrom");
    // Taken for the answer to request 40, the stray byte shifts every later
    // answer by one place; two shifted answers that meet end the read at
    // once, and the answer to the last request comes at the latest in the
    // time the line must stay quiet.
    QTest::newRow("before answer 40") << 40 << -1 << 40;
    // Here the permitted range shrinks to a single value, since the noise can be noticed neither
    // before byte 127 nor after it.
    QTest::newRow("before answer 127") << 127 << -1 << 127;
    QTest::newRow("right behind answer 127") << -1 << 127 << 127;
}

// The device paced as on the wire, so a stray byte and an answer come a byte
// time apart.
void EndToEndTest::strayByte_failsReadInItsQuietTime()
{
    QFETCH(int, strayBefore);
    QFETCH(int, strayAfter);
    QFETCH(int, noticedFrom);
    SimFaults stray;
    stray.paced = true;
    stray.strayBeforeAnswerTo = strayBefore;
    stray.strayAfterAnswerTo = strayAfter;
    startDevice(stray);
    const ConfigImage before = m_image;
    // A running event loop takes each byte as it comes; QTRY_ would only look
    // every few milliseconds and take stray byte and answer in one batch.
    QSignalSpy ended(m_link.get(), &DeviceLink::finished);
    QVERIFY(m_link->startRead());
    QVERIFY(ended.wait(TransferTimeout));
    QCOMPARE(m_listener->results.size(), 1);
    const TransferResult result = m_listener->results.front();
    QCOMPARE(result.kind, Kind::LineNoise);
    // The byte reported may be any from the stray one up to the last. For the row at 40 that is 40
    // to 127, depending on when two shifted answers meet.
    QVERIFY2(result.byte >= noticedFrom && result.byte <= 127, QTest::toString(result));
    COMPARE_IMAGES(m_image, before);
    QCOMPARE(m_listener->imageReplacements, 0);
    QVERIFY(m_listener->reads.isEmpty());
}

void EndToEndTest::strayByteAndLateLastAnswer_neverAcceptsShiftedRead_data()
{
    QTest::addColumn<ConfigImage>("device");
    QTest::addColumn<int>("lateMs");
    // The images get harder in this order: in the first one a shift shows at once in the values,
    // in the last one not at all, so there only the additional byte on the line can give it away.
    const std::pair<const char *, ConfigImage> images[] = {
        {"every byte differs from the next", deviceImage()},
        {"factory defaults, firmware 3.1", builtInSimDevice().image()},
        {"every byte the same", uniformImage()},
    };
    // Three images with four delays give twelve rows. The longest delay, 900 ms, still lies below
    // the watchdog's 1000 ms, so the late answer is never reported as NoAnswer.
    for (const auto &[name, image] : images)
        for (const int lateMs : {0, 150, 400, 900})
            QTest::addRow("%s, last answer %d ms late", name, lateMs) << image << lateMs;
}

// A stray byte 1 ms behind an answer, taken for the next one, shifts every
// later answer by one place, and the answer to the last request, late but
// well within the watchdog, is still to come when the 128th byte is in. One
// read per stray position, and one without a stray byte that must succeed,
// all at once, each on a paced device of its own.
void EndToEndTest::strayByteAndLateLastAnswer_neverAcceptsShiftedRead()
{
    QFETCH(ConfigImage, device);
    QFETCH(int, lateMs);
    struct Station
    {
        int strayAfter = -1;
        std::unique_ptr<PtyDevice> device;
        ConfigImage image;
        RecordingListener listener;
        std::unique_ptr<DeviceLink> link;
    };
    const int strays[] = {0, 40, 110, 120, 127, -1};
    Station stations[std::size(strays)];
    for (size_t i = 0; i < std::size(strays); ++i) {
        Station &station = stations[i];
        station.strayAfter = strays[i];
        SimFaults faults;
        faults.paced = true;
        faults.strayAfterAnswerTo = station.strayAfter;
        faults.strayGap = std::chrono::milliseconds(1);
        faults.lateAnswer = protocol::ReadCount - 1;
        faults.late = std::chrono::milliseconds(lateMs);
        station.device = std::make_unique<PtyDevice>(device, faults);
        QVERIFY(station.device->isValid());
        station.image.setdefaults();
        station.link = std::make_unique<DeviceLink>();
        station.link->setPort(station.device->port());
        station.listener.listenTo(*station.link, &station.image);
    }
    const ConfigImage before = stations[0].image;
    // A running event loop, not QTRY_'s polling, takes each byte as it comes.
    QEventLoop loop;
    int running = 0;
    for (Station &station : stations) {
        connect(station.link.get(), &DeviceLink::finished, &loop, [&] {
            if (--running == 0)
                loop.quit();
        });
        QVERIFY(station.link->startRead());
        ++running;
    }
    QTimer::singleShot(TransferTimeout, &loop, &QEventLoop::quit);
    loop.exec();

    for (const Station &station : stations) {
        const bool clean = station.strayAfter < 0;
        const QString stray = clean
                                  ? QStringLiteral("no stray byte")
                                  : QStringLiteral("stray after answer %1").arg(station.strayAfter);
        QCOMPARE(station.listener.results.size(), 1);
        const TransferResult result = station.listener.results.front();
        const QByteArray row = (stray + QStringLiteral(": ")).toUtf8() + QTest::toString(result);
        QVERIFY2(clean ? result.kind == Kind::Read : result.kind == Kind::LineNoise,
                 row.constData());
        COMPARE_IMAGES(station.image, clean ? device : before);
        QCOMPARE(station.listener.reads.size(), clean ? 1 : 0);
    }
}

void EndToEndTest::portsThatMustNotOpen_startDoesNothing_data()
{
    // The word file is a marker that the test replaces by the path of a file it creates; the other
    // names are used as they are.
    QTest::addColumn<QString>("name");
    QTest::newRow("regular file") << "file";
    QTest::newRow("/dev/null") << "/dev/null";
    QTest::newRow("directory") << "/dev/pts";
}

void EndToEndTest::portsThatMustNotOpen_startDoesNothing()
{
    QFETCH(QString, name);
    QTemporaryDir dir(QDir("/dev/shm").exists() ? "/dev/shm/vesk-XXXXXX" : "");
    QVERIFY(dir.isValid());
    if (name == "file") {
        name = dir.filePath("ttyUSB0");
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    m_link->setPort(name);
    m_image.set(60, 1);
    const ConfigImage before = m_image;
    QVERIFY(!m_link->startRead());
    QVERIFY(!m_link->startProgram(m_image));
    QCOMPARE(m_listener->events, 0);
    COMPARE_IMAGES(m_image, before);
    QVERIFY(!m_link->isOpen());
    if (name.startsWith(dir.path())) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep"));
    }
}

// Two devices programmed and read back at the same time, each through its own
// link on its own port, in one thread.
void EndToEndTest::twoLinksOnTwoPorts_transferAtOnce()
{
    struct Station
    {
        PtyPair pty;
        ConfigImage image;
        ConfigImage programmed; // as sent, with the bytes a program transfer forces
        std::unique_ptr<SimDeviceRunner> device;
        RecordingListener listener;
        std::unique_ptr<DeviceLink> link;
    };
    Station stations[2];
    for (int s = 0; s < 2; ++s) {
        Station &station = stations[s];
        QVERIFY(station.pty.isValid());
        SimFaults paced;
        paced.paced = true;
        station.device = std::make_unique<SimDeviceRunner>(station.pty.masterFd(),
                                                           SimDevice(deviceImage(), paced));
        station.link = std::make_unique<DeviceLink>();
        station.link->setPort(station.pty.slavePath());
        station.listener.listenTo(*station.link, &station.image);
        for (int i = 0; i < ConfigImage::Size; ++i)
            station.image.set(i, 50 * s + i);
    }

    for (Station &station : stations)
        QVERIFY(station.link->startProgram(station.image));
    QVERIFY(stations[0].link->busy() && stations[1].link->busy());
    for (Station &station : stations)
        QTRY_COMPARE_WITH_TIMEOUT(station.listener.results, Results{{Kind::Programmed}},
                                  TransferTimeout);
    for (Station &station : stations) {
        station.programmed = asProgrammed(station.image);
        station.image.setdefaults();
    }
    for (Station &station : stations)
        QVERIFY(station.link->startRead());
    for (Station &station : stations)
        QTRY_COMPARE_WITH_TIMEOUT(station.listener.results,
                                  (Results{{Kind::Programmed}, {Kind::Read}}), TransferTimeout);

    for (const Station &station : stations) {
        QCOMPARE(station.device->answered(),
                 protocol::ProgramCount + protocol::ReadCount + protocol::ConfirmCount);
        for (int i = 0; i < 126; ++i)
            QCOMPARE(station.image.at(i), station.programmed.at(i));
        QCOMPARE(station.image.at(126), deviceImage().at(126)); // never written
        QCOMPARE(station.listener.beeps, 0);
    }
    QVERIFY(stations[0].image != stations[1].image);
}

void EndToEndTest::probe_onlyReads()
{
    QSignalSpy probed(m_link.get(), &DeviceLink::probed);
    startDevice();
    QVERIFY(m_link->startProbe());
    QTRY_COMPARE_WITH_TIMEOUT(probed.size(), 1, TransferTimeout);
    QCOMPARE(probed.takeFirst().at(0).toBool(), true);
    QCOMPARE(m_device->answered(), int(protocol::ProbeAddresses.size()) + protocol::ConfirmCount);
    COMPARE_IMAGES(m_device->image(), deviceImage()); // nothing written
    QCOMPARE(m_listener->events, 0);                  // no transfer ran

    // Nobody answers: the probe gives up after the watchdog time.
    m_device.reset();
    QVERIFY(m_link->startProbe());
    QVERIFY(!m_link->startProbe()); // one at a time
    QTRY_COMPARE_WITH_TIMEOUT(probed.size(), 1, TransferTimeout);
    QCOMPARE(probed.takeFirst().at(0).toBool(), false);
    char sent[16];
    QCOMPARE(::read(m_pty->masterFd(), sent, sizeof sent), ssize_t(6));
    QCOMPARE(QByteArray(sent, 6), QByteArray::fromHex("00000000e37e"));
}

void EndToEndTest::probe_lineThatIsNoDevice_talks_data()
{
    addImpostorRows();
}

// Answers alone make no device: a line that sends what no request asked for
// is named as such, each time it is asked, and only ever read from.
void EndToEndTest::probe_lineThatIsNoDevice_talks()
{
    QFETCH(ImpostorLine::Kind, line);
    ImpostorLine impostor(line);
    QVERIFY(impostor.isValid());
    m_link->setPort(impostor.port());
    DeviceProbeJob job(*m_link);
    QSignalSpy finished(&job, &DeviceProbeJob::finished);
    for (int i = 0; i < 5; ++i) {
        QVERIFY(!job.start());
        QVERIFY(finished.wait(TransferTimeout));
        QCOMPARE(finished.takeFirst().at(0).value<DeviceProbeResult>().kind,
                 DeviceProbeResult::Kind::Talks);
    }
    QVERIFY(!impostor.received().isEmpty());
    QVERIFY(!impostor.received().contains(char(protocol::WriteCommand)));
}

// A device that takes 300 ms for a read's answer: a program transfer started
// right after a read request sends nothing before that answer came, and no
// request before the echo of the one before it.
void EndToEndTest::programRightAfterReadRequest_waitsForItsAnswer()
{
    ConfigImage device = deviceImage();
    device.set(0, m_image.at(0)); // the read's answer looks like the echo of byte 0
    m_device = std::make_unique<SimDeviceRunner>(
        m_pty->masterFd(), SimDevice(device, {.readDelay = std::chrono::milliseconds(300)}));
    QVERIFY(m_link->startRead());
    QTRY_COMPARE_WITH_TIMEOUT(m_device->received().size(), 6, TransferTimeout);
    QVERIFY(m_link->startProgram(m_image));
    QVERIFY(m_link->busy());
    QCOMPARE(m_listener->gauge.last(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->results.size(), 1, TransferTimeout);
    QCOMPARE(m_listener->results.first(), TransferResult{Kind::Programmed});
    QCOMPARE(m_device->earlyBytes(), 0);
    ConfigImage programmed = asProgrammed(m_image);
    programmed.set(126, device.at(126));
    programmed.set(127, device.at(127));
    COMPARE_IMAGES(m_device->image(), programmed);
}

void EndToEndTest::deviceProbe_readsFirmwareAndOwnAddressOnly_data()
{
    QTest::addColumn<bool>("device");
    QTest::addColumn<int>("silentAfter");
    QTest::addColumn<QString>("port"); // empty: the pseudo-terminal
    QTest::addColumn<DeviceProbeResult::Kind>("kind");
    QTest::addColumn<OpenFailure>("failure");
    using K = DeviceProbeResult::Kind;
    QTest::newRow("answers") << true << -1 << "" << K::Answered << OpenFailure::None;
    QTest::newRow("nobody there") << false << -1 << "" << K::Silent << OpenFailure::None;
    QTest::newRow("stops after the firmware") << true << 2 << "" << K::Silent << OpenFailure::None;
    QTest::newRow("no such port") << false << -1 << "/dev/ttyVESKGONE" << K::NotAsked
                                  << OpenFailure::NoSuchPort;
    QTest::newRow("simulated device") << false << -1 << "SIM" << K::Answered << OpenFailure::None;
}

void EndToEndTest::deviceProbe_readsFirmwareAndOwnAddressOnly()
{
    QFETCH(bool, device);
    QFETCH(int, silentAfter);
    QFETCH(QString, port);
    QFETCH(DeviceProbeResult::Kind, kind);
    QFETCH(OpenFailure, failure);
    if (device)
        startDevice({.silentAfter = silentAfter});
    if (!port.isEmpty())
        m_link->setPort(port);
    DeviceProbeJob job(*m_link);
    QSignalSpy finished(&job, &DeviceProbeJob::finished);

    DeviceProbeResult result;
    if (const std::optional<DeviceProbeResult> atOnce = job.start()) {
        QVERIFY(!job.running());
        result = *atOnce;
    } else {
        QVERIFY(job.running());
        QVERIFY(finished.wait(TransferTimeout));
        result = finished.takeFirst().at(0).value<DeviceProbeResult>();
    }
    QCOMPARE(result.kind, kind);
    QCOMPARE(result.port.failure, failure);
    QVERIFY(!job.running());
    QVERIFY(!m_link->isOpen()); // closed before, closed after
    QCOMPARE(finished.size(), 0);
    QCOMPARE(m_listener->events, 0); // no transfer ran
    if (kind == DeviceProbeResult::Kind::Answered && device) {
        QCOMPARE(result.firmwareText(), deviceImage().firmwareText());
        QCOMPARE(result.ownAddress, deviceImage().at(offset::OwnAddress));
    }
    if (device) {
        QCOMPARE(m_device->answered(), silentAfter < 0 ? 5 : silentAfter);
        COMPARE_IMAGES(m_device->image(), deviceImage()); // nothing written
    }
}

// One device answers, the others stay silent or are not there: one result
// for each port, in order, with every line left closed.
void EndToEndTest::deviceSearch_asksEveryPortAtOnce()
{
    PtyDevice silent(deviceImage());
    PtyDevice answering(deviceImage());
    QVERIFY(silent.isValid() && answering.isValid());
    silent.unplug();
    const QStringList ports{silent.port(), answering.port(),
                            silent.port() + QStringLiteral("-gone")};

    DeviceSearch search;
    QSignalSpy finished(&search, &DeviceSearch::finished);
    search.start(ports);
    QVERIFY(search.running());
    QVERIFY(finished.wait(TransferTimeout));
    QVERIFY(!search.running());
    const auto results = finished.takeFirst().at(0).value<QList<DeviceProbeResult>>();
    QCOMPARE(results.size(), 3);
    using K = DeviceProbeResult::Kind;
    QCOMPARE(results[0].kind, K::Silent);
    QCOMPARE(results[1].kind, K::Answered);
    QCOMPARE(results[1].port.name, answering.port());
    QCOMPARE(results[2].kind, K::NotAsked);
    QCOMPARE(answeredDevices(results).size(), 1);
    QCOMPARE(answering.answered(), 5);
    QVERIFY(silent.drain()); // it was asked all the same

    // Nothing to ask: the search ends at once, from the event loop.
    search.start({});
    QCOMPARE(finished.size(), 0);
    QVERIFY(finished.wait(TransferTimeout));
    QVERIFY(finished.takeFirst().at(0).value<QList<DeviceProbeResult>>().isEmpty());
}

void EndToEndTest::programCheck_programsThenComparesTheDevice_data()
{
    // The value -1 means that the device stores everything it is sent.
    QTest::addColumn<int>("keepsOldByteAt");
    QTest::addColumn<bool>("goneBeforeCheck");
    QTest::newRow("checked clean") << -1 << false;
    QTest::newRow("device keeps its own address") << offset::OwnAddress << false;
    QTest::newRow("device gone before the check") << -1 << true;
}

void EndToEndTest::programCheck_programsThenComparesTheDevice()
{
    QFETCH(int, keepsOldByteAt);
    QFETCH(bool, goneBeforeCheck);
    SimFaults faults;
    faults.keepsOldByteAt = keepsOldByteAt;
    startDevice(faults);
    m_image.set(offset::OwnAddress, 77);
    if (goneBeforeCheck)
        connect(m_link.get(), &DeviceLink::finished, this, [this] {
            m_device->stop();
            m_pty->closeMaster();
        });
    DeviceSession job(*m_link);
    QSignalSpy checkStarted(&job, &DeviceSession::phaseStarted);

    const SessionResult result = runToEnd(job, m_image);
    QCOMPARE(result.phase, SessionPhase::Check);
    QVERIFY(!job.running());
    if (goneBeforeCheck) {
        QCOMPARE(m_listener->results, Results{{Kind::Programmed}});
        QCOMPARE(result.transfer.kind, Kind::PortFailed);
        QCOMPARE(checkStarted.size(), 0);
        QVERIFY(!result.checked() && !result.device);
        return;
    }
    QCOMPARE(m_listener->results, (Results{{Kind::Programmed}, {Kind::Read}}));
    QCOMPARE(checkStarted.size(), 1);
    QVERIFY(result.checked());
    COMPARE_IMAGES(*result.device, m_device->image());
    const bool kept = keepsOldByteAt >= 0;
    QCOMPARE(result.device->at(offset::OwnAddress),
             kept ? deviceImage().at(offset::OwnAddress) : 77);
    QCOMPARE(result.differences.size(), kept ? 1 : 0);
    if (kept)
        QCOMPARE(result.differences.front().field->offset, offset::OwnAddress);
}

void EndToEndTest::programCheck_stopsWhereItStands_data()
{
    // The second column matters just for the row with the other read: the check is disturbed once
    // 10 bytes or more are in.
    QTest::addColumn<bool>("betweenTransfers");
    QTest::addColumn<int>("stopsAt");
    QTest::newRow("interrupted between the transfers") << true << -1;
    QTest::newRow("another read takes the line from the check") << false << 10;
}

// Ctrl+C of the command-line tool, or a transfer the user starts meanwhile.
void EndToEndTest::programCheck_stopsWhereItStands()
{
    QFETCH(bool, betweenTransfers);
    QFETCH(int, stopsAt);
    startDevice();
    DeviceSession job(*m_link);
    // From the event loop, as the user's command or the signal would come.
    if (betweenTransfers)
        connect(m_link.get(), &DeviceLink::finished, &job, &DeviceSession::interrupt,
                Qt::QueuedConnection);
    else
        connect(
            m_link.get(), &DeviceLink::gaugeProgress, this,
            [&] {
                if (job.running() && job.phase() == SessionPhase::Check &&
                    m_link->transfer().bytecnt() >= stopsAt)
                    m_link->startRead();
            },
            Qt::QueuedConnection);

    const SessionResult result = runToEnd(job, m_image);
    QCOMPARE(result.phase, SessionPhase::Check);
    QCOMPARE(result.transfer.kind, Kind::Interrupted);
    QVERIFY(!result.checked() && !job.running());
    if (betweenTransfers) {
        QCOMPARE(m_listener->results, Results{{Kind::Programmed}});
        QCoreApplication::sendPostedEvents(); // the queued start of the check finds the job ended
        QVERIFY(!m_link->busy());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->results, (Results{{Kind::Programmed}, {Kind::Read}}),
                              TransferTimeout);
    COMPARE_IMAGES(m_image, m_device->image()); // the other read's
}

void EndToEndTest::programCheck_startedAgainDuringCheck_runsAnewQuietly_data()
{
    // Selects the moment of the restart: in the check phase with the link still idle, or with the
    // check's read under way.
    QTest::addColumn<bool>("whileReading");
    QTest::newRow("before the check's read") << false;
    QTest::newRow("during the check's read") << true;
}

// "Daten senden" stays enabled while the check reads: the running check gives
// way without a transfer result of its own, which the window would show, and
// nothing of it reaches the new run.
void EndToEndTest::programCheck_startedAgainDuringCheck_runsAnewQuietly()
{
    QFETCH(bool, whileReading);
    startDevice();
    DeviceSession job(*m_link);
    const SessionJob programAndCheck{SessionJob::Kind::Program, m_image, false, true};
    QSignalSpy finished(&job, &DeviceSession::finished);
    bool again = false;
    connect(
        m_link.get(), &DeviceLink::gaugeProgress, this,
        [&] {
            if (!again && job.phase() == SessionPhase::Check && job.running() &&
                m_link->busy() == whileReading)
                again = bool(job.start(programAndCheck));
        },
        Qt::QueuedConnection);
    QVERIFY(job.start(programAndCheck));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 2 * TransferTimeout);
    QVERIFY(again);
    QCOMPARE(finished.at(0).at(0).value<SessionResult>().transfer.kind, Kind::Interrupted);
    QVERIFY(finished.at(1).at(0).value<SessionResult>().checked());
    QCOMPARE(m_listener->results, (Results{{Kind::Programmed}, {Kind::Programmed}, {Kind::Read}}));
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
