// The built-in simulated device on its in-process line.
#include "imagetesting.h"
#include "link/devicelink.h"
#include "link/protocol.h"
#include "link/simline.h"
#include "link/simport.h"
#include "recordinglistener.h"

#include <QSignalSpy>
#include <QTest>

using namespace vesk;
using Clock = SimDevice::Clock;

namespace {

constexpr int transferTimeoutMs = 5000;

ConfigImage factoryImageWithFirmware31()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::FirmwareMajor, 3);
    image.set(offset::FirmwareMinor, 1);
    return image;
}

} // namespace

class SimLineTest : public QObject
{
    Q_OBJECT

private slots:
    void builtInDevice_answersAtTheLinesPace();
    void answers_arriveLaterAsEvents_neverInsideSend();
    void reopen_dropsAnswersOnTheirWayAndWaiting();
    void transfers_readProgramAndReadBack();
};

void SimLineTest::builtInDevice_answersAtTheLinesPace()
{
    SimDevice device = builtInSimDevice();
    COMPARE_IMAGES(device.image(), factoryImageWithFirmware31());

    // Request bytes leave one after the other; the answer takes its own
    // byte time after the device's few milliseconds of work.
    const Clock::time_point sent = Clock::now();
    QVERIFY(device.receive(protocol::ReadCommand, sent).isEmpty());
    const SimDevice::Answers answers = device.receive(126, sent);
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers[0].byte, quint8(3));
    const auto roundTrip = answers[0].due - sent;
    QCOMPARE(roundTrip, 3 * protocol::ByteTime + std::chrono::milliseconds(5));
}

void SimLineTest::answers_arriveLaterAsEvents_neverInsideSend()
{
    SimLine line(builtInSimDevice());
    QSignalSpy rx(&line, &SimLine::rxChar);
    line.send(protocol::ReadCommand);
    line.send(offset::FirmwareMajor);
    QCOMPARE(rx.count(), 0);
    QCOMPARE(line.take(), std::nullopt);

    QTRY_COMPARE(rx.count(), 1);
    QCOMPARE(rx.at(0).at(0).toInt(), 1);
    QCOMPARE(line.take(), std::optional<quint8>(3));
    QCOMPARE(line.take(), std::nullopt);
}

void SimLineTest::reopen_dropsAnswersOnTheirWayAndWaiting()
{
    SimLine line(builtInSimDevice());
    QSignalSpy rx(&line, &SimLine::rxChar);

    line.send(protocol::ReadCommand);
    line.send(0);
    line.reopen();
    QTest::qWait(50);
    QCOMPARE(rx.count(), 0);

    line.send(protocol::ReadCommand);
    line.send(0);
    QTRY_COMPARE(rx.count(), 1); // nobody took it: it waits
    line.reopen();
    QCOMPARE(line.take(), std::nullopt);
}

// Through a device link on the simulator's port, with a device that answers
// at once: the pace is the benchmark's business.
void SimLineTest::transfers_readProgramAndReadBack()
{
    ConfigImage image;
    RecordingListener listener;
    DeviceLink link(image, SimDevice(factoryImageWithFirmware31()));
    listener.listenTo(link);
    link.setPort(simulatorPortName());
    QVERIFY(!link.isOpen());

    QVERIFY(link.startRead());
    QVERIFY(link.isOpen());
    QTRY_COMPARE_WITH_TIMEOUT(listener.results.size(), 1, transferTimeoutMs);
    COMPARE_IMAGES(image, factoryImageWithFirmware31());
    QCOMPARE(listener.gauge.size(), 1 + 128); // 0 at the start, then one per byte
    QCOMPARE(listener.gauge.last(), 100);

    image.set(offset::OwnAddress, 77);
    image.setU16(offset::TimeoutAB, 4321);
    const ConfigImage programmed = image;
    QVERIFY(link.startProgram());
    QTRY_COMPARE_WITH_TIMEOUT(listener.results.size(), 2, transferTimeoutMs);

    image.setdefaults();
    QVERIFY(link.startRead());
    QTRY_COMPARE_WITH_TIMEOUT(listener.results.size(), 3, transferTimeoutMs);
    QCOMPARE(image.at(offset::OwnAddress), 77);
    QCOMPARE(image.u16(offset::TimeoutAB), 4321);
    for (int i = 0; i < protocol::ProgramCount; ++i)
        QCOMPARE(image.at(i), programmed.at(i));
    QCOMPARE(image.at(offset::FirmwareMajor), 3); // never written
    QCOMPARE(listener.beeps, 0);
    QCOMPARE(listener.results, (Results{{Kind::Read}, {Kind::Programmed}, {Kind::Read}}));

    link.closePort();
    QVERIFY(!link.isOpen());
}

QTEST_GUILESS_MAIN(SimLineTest)
#include "tst_simline.moc"
