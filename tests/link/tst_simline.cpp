// The built-in simulated device on its in-process line.
#include "imagetesting.h"
#include "link/engine/devicelink.h"
#include "link/engine/protocol.h"
#include "link/sim/simline.h"
#include "link/sim/simport.h"
#include "recordinglistener.h"
#include "twinanswer.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace vesk;
using Clock = SimDevice::Clock;

namespace {

// An upper limit for one transfer, not a fixed wait: the waiting ends as soon as the result is
// there.
constexpr int transferTimeoutMs = 5000;

// The contents expected of the built-in device before anything is programmed: the defaults with
// firmware bytes 3 and 1. It is also the yardstick for a device that has been replaced by a fresh
// one.
ConfigImage factoryImageWithFirmware31()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::FirmwareMajor, 3);
    image.set(offset::FirmwareMinor, 1);
    return image;
}

} // namespace

// The tests climb from the device's due times, over the line that turns them into events, to whole
// transfers through a DeviceLink. From the line upwards answers need a running event loop, which
// the QTRY macros and QSignalSpy::wait() provide.
class SimLineTest : public QObject
{
    Q_OBJECT

private slots:
    void builtInDevice_answersAtTheLinesPace();
    void answers_arriveLaterAsEvents_neverInsideSend();
    void reopen_dropsWaitingBytes_answersOnTheirWayStillCome();
    void transfers_readProgramAndReadBack();
    void portName_optionsOfTheSimulator_data();
    void portName_optionsOfTheSimulator();
    void unplugName_goneAfterACheckedProgram_thenAFreshDevice();
};

void SimLineTest::builtInDevice_answersAtTheLinesPace()
{
    SimDevice device = builtInSimDevice();
    COMPARE_IMAGES(device.image(), factoryImageWithFirmware31());

    // Request bytes leave one after the other; the answer takes its own
    // byte time after the device's few milliseconds of work.
    const Clock::time_point sent = Clock::now();
    // The command byte alone is half a request and gets no answer; the address completes it. Both
    // carry the same send time, so the pacing below is the device's own.
    QVERIFY(device.receive(protocol::ReadCommand, sent).isEmpty());
    const SimDevice::Answers answers = device.receive(126, sent);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers[0].byte, quint8(3));
    const auto roundTrip = answers[0].due - sent;
    // Two request bytes and one answer byte make 3 byte times, plus 5 ms of work.
    QCOMPARE(roundTrip, 3 * protocol::ByteTime + std::chrono::milliseconds(5));
}

void SimLineTest::answers_arriveLaterAsEvents_neverInsideSend()
{
    SimLine line(builtInSimDevice());
    QSignalSpy rx(&line, &SimLine::rxChar);
    line.send(protocol::ReadCommand);
    line.send(offset::FirmwareMajor);
    // No event may be raised while send() is still running, or a caller would be handed the answer
    // in the middle of its own sending. Up to here the event loop has not run, so nothing can be
    // waiting either.
    QCOMPARE(rx.count(), 0);
    QCOMPARE(line.take(), std::nullopt);

    QTRY_COMPARE(rx.count(), 1);
    QCOMPARE(rx.at(0).at(0).toInt(), 1);
    QCOMPARE(line.take(), std::optional<quint8>(3));
    QCOMPARE(line.take(), std::nullopt);
}

void SimLineTest::reopen_dropsWaitingBytes_answersOnTheirWayStillCome()
{
    SimLine line(builtInSimDevice());
    QSignalSpy rx(&line, &SimLine::rxChar);

    line.reopen();
    line.send(protocol::ReadCommand);
    line.send(0);
    line.reopen(); // as a serial port's reopening: the device still answers
    QTRY_COMPARE(rx.count(), 1);
    // The answer to the request sent before the second reopen() still arrives and can be taken.
    QCOMPARE(line.take(), quint8(factoryImageWithFirmware31().at(0)));

    line.send(protocol::ReadCommand);
    line.send(0);
    QTRY_COMPARE(rx.count(), 2); // nobody took it: it waits
    // This byte has already arrived, unlike the one above, so reopening throws it away.
    line.reopen();
    QCOMPARE(line.take(), std::nullopt);

    line.send(protocol::ReadCommand);
    line.send(0);
    line.close(); // a closed line gets nothing
    line.reopen();
    QVERIFY(twinHasAnswered());
    // The count stays at 2: closing cancels the answer that was on its way, even though the line
    // is open again before it would have come.
    QCOMPARE(rx.count(), 2);
}

// Through a device link on the simulator's port, with a device that answers
// at once: the pace is the benchmark's business.
void SimLineTest::transfers_readProgramAndReadBack()
{
    ConfigImage image;
    RecordingListener listener;
    DeviceLink link{SimDevice(factoryImageWithFirmware31())};
    listener.listenTo(link, &image);
    link.setPort(simulatorPortName());
    // Setting the port only names it; the line is opened by the start of the first transfer.
    QVERIFY(!link.isOpen());

    QVERIFY(link.startRead());
    QVERIFY(link.isOpen());
    QTRY_COMPARE_WITH_TIMEOUT(listener.results.size(), 1, transferTimeoutMs);
    COMPARE_IMAGES(image, factoryImageWithFirmware31());
    QCOMPARE(listener.gauge.size(), 1 + 128); // 0 at the start, then one per byte
    QCOMPARE(listener.gauge.last(), 100);

    image.set(offset::OwnAddress, 77);
    // 4321 is 0x10E1. Its two bytes differ, so a lost or swapped half would show in the value read
    // back.
    image.setU16(offset::TimeoutAB, 4321);
    const ConfigImage programmed = image;
    QVERIFY(link.startProgram(image));
    QTRY_COMPARE_WITH_TIMEOUT(listener.results.size(), 2, transferTimeoutMs);

    // Wipes the edited values, so that 77 and 4321 can only return from the device.
    image.setdefaults();
    QVERIFY(link.startRead());
    QTRY_COMPARE_WITH_TIMEOUT(listener.results.size(), 3, transferTimeoutMs);
    QCOMPARE(image.at(offset::OwnAddress), 77);
    QCOMPARE(image.u16(offset::TimeoutAB), 4321);
    // Stops at ProgramCount because a program does not write the bytes above it; the firmware byte
    // among them is checked separately.
    for (int i = 0; i < protocol::ProgramCount; ++i)
        QCOMPARE(image.at(i), programmed.at(i));
    QCOMPARE(image.at(offset::FirmwareMajor), 3); // never written
    QCOMPARE(listener.beeps, 0);
    QCOMPARE(listener.results, (Results{{Kind::Read}, {Kind::Programmed}, {Kind::Read}}));

    link.closePort();
    QVERIFY(!link.isOpen());
}

void SimLineTest::portName_optionsOfTheSimulator_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("simulator"); // never opened as a serial device
    QTest::addColumn<int>("unplugMs");   // -1: refused
    QTest::newRow("SIM") << "SIM" << true << 0;
    QTest::newRow("seconds") << "sim?unplug=2s" << true << 2000;
    QTest::newRow("milliseconds") << "SIM?unplug=500ms" << true << 500;
    QTest::newRow("letter case") << "SIM?UNPLUG=1S" << true << 1000;
    // The upper bound belongs to the range: 3600 s is 3600000 ms, and 3601 s below is refused.
    QTest::newRow("longest") << "SIM?unplug=3600s" << true << 3600000;
    QTest::newRow("no options") << "SIM?" << true << -1;
    QTest::newRow("no time") << "SIM?unplug=" << true << -1;
    QTest::newRow("no unit") << "SIM?unplug=2" << true << -1;
    QTest::newRow("zero") << "SIM?unplug=0s" << true << -1;
    QTest::newRow("negative") << "SIM?unplug=-1s" << true << -1;
    QTest::newRow("too long") << "SIM?unplug=3601s" << true << -1;
    QTest::newRow("other unit") << "SIM?unplug=2h" << true << -1;
    QTest::newRow("unknown option") << "SIM?fast=1" << true << -1;
    QTest::newRow("option after it") << "SIM?unplug=2s&x=1" << true << -1;
    // Names that are not the simulator's give no options, yet also no problem text.
    QTest::newRow("a device") << "/dev/ttyS0" << false << -1;
    QTest::newRow("longer name") << "SIMX" << false << -1;
}

void SimLineTest::portName_optionsOfTheSimulator()
{
    QFETCH(QString, name);
    QFETCH(bool, simulator);
    QFETCH(int, unplugMs);
    QCOMPARE(isSimulatorPort(name), simulator);
    const std::optional<SimPortOptions> options = simulatorOptions(name);
    // Folds "no options" into -1, which cannot be mistaken for a time; plain SIM gives 0.
    QCOMPARE(options ? int(options->unplug.count()) : -1, unplugMs);
    // Only a simulator's name that is not understood is refused.
    QCOMPARE(!simulatorPortProblem(name).isEmpty(), simulator && unplugMs < 0);
}

// The production loop's view: its presence checks and transfers each on a
// link of their own, all on the same name.
void SimLineTest::unplugName_goneAfterACheckedProgram_thenAFreshDevice()
{
    const QString port = QStringLiteral("SIM?unplug=300ms");
    // Opens a link of its own and drops it on return, so the device's state has to outlive a
    // single link. False means the probe did not start, reported nothing within 3 seconds or found
    // no device.
    const auto answers = [&port] {
        DeviceLink probe;
        probe.setPort(port);
        QSignalSpy probed(&probe, &DeviceLink::probed);
        return probe.startProbe() && probed.wait(3000) && probed.at(0).at(0).toBool();
    };
    ConfigImage image = factoryImageWithFirmware31();
    DeviceLink link;
    connect(&link, &DeviceLink::readCompleted, this,
            [&image](const ConfigImage::Bytes &bytes) { image.EDATA = bytes; });
    const auto transfer = [&link](const std::function<TransferStart()> &start) {
        // The spy is connected before the start, so a result that comes early is not missed.
        QSignalSpy finished(&link, &DeviceLink::finished);
        return start() && finished.wait(transferTimeoutMs) &&
               finished.at(0).at(0).value<TransferResult>().ok();
    };
    const auto read = [&link] { return link.startRead(); };
    link.setPort(port);
    QVERIFY(transfer(read));
    QVERIFY(answers()); // a read takes nothing away

    image.set(offset::OwnAddress, 77);
    QVERIFY(transfer([&] { return link.startProgram(image); }));
    QVERIFY(answers()); // programmed, but not read back yet
    QVERIFY(transfer(read));
    QCOMPARE(image.at(offset::OwnAddress), 77);

    // Reading back after the program is what makes the device go. The probes above show that
    // neither a read alone nor a program alone does it.
    QVERIFY(!answers());
    QTRY_VERIFY_WITH_TIMEOUT(answers(), 5000);
    QVERIFY(transfer(read));
    // The device that comes back holds factory contents: the address 77 programmed before is gone.
    COMPARE_IMAGES(image, factoryImageWithFirmware31());
}

QTEST_GUILESS_MAIN(SimLineTest)
#include "tst_simline.moc"
