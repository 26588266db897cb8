/*
 * Feeds request bytes to a simulated device one at a time, with send times the tests choose, and
 * checks which bytes come back, when they are due and what each fault setting changes. Nothing
 * waits and no event loop runs: receive() returns the answers at once together with their due
 * times, and the tests compare those with the send time. The devices start from an image whose
 * byte i holds i + 1, so an answer's value tells which address it came from.
 */
#include "link/engine/protocol.h"
#include "link/sim/simdevice.h"

#include <QTest>

using namespace vesk;
using Clock = SimDevice::Clock;
using std::chrono::microseconds;
using namespace std::chrono_literals;

namespace {

// Byte 0 holds 1 and byte 127 holds 128 (0x80). No byte is zero and no two are equal, so an answer
// taken from the wrong address shows up in the comparison.
ConfigImage ramp()
{
    ConfigImage image;
    for (int i = 0; i < ConfigImage::Size; ++i)
        image.set(i, i + 1);
    return image;
}

// Feeds bytes all sent at t0 and returns the answer bytes.
QByteArray feed(SimDevice &device, const QByteArray &bytes, Clock::time_point t0 = {})
{
    QByteArray out;
    // Due times are dropped here; tests that care about them call receive() themselves. The device
    // keeps its state between calls, so a later feed() carries on where the last one ended.
    for (char c : bytes)
        for (const SimDevice::Answer &a : device.receive(quint8(c), t0))
            out += char(a.byte);
    return out;
}

} // namespace

class SimDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void write_storesByte();
    void silentAfter_answersNothingMore();
    void keepsOldByte_echoesButDoesNotStore();
    void timing_data();
    void timing();
    void strayByte_comesAloneAByteTimeApart_data();
    void strayByte_comesAloneAByteTimeApart();
    void lateAnswer_holdsBackTheAnswersAfterIt();
};

void SimDeviceTest::answers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("wake-up ignored") << QByteArray(4, '\0') << QByteArray();
    // The length 4 is needed because the literal holds zero bytes: without it QByteArray would
    // stop at the first one and the request would be empty. The two leading zeros are skipped,
    // then address 0 is read and gives 1.
    QTest::newRow("read 0") << QByteArray("\x00\x00\xE3\x00", 4) << QByteArray("\x01");
    QTest::newRow("read 127") << QByteArray("\xE3\x7F") << QByteArray("\x80");
    // 0x80 is 128, one past the last address 127. The device stays silent instead of answering
    // with some value.
    QTest::newRow("read beyond image") << QByteArray("\xE3\x80") << QByteArray();
    QTest::newRow("write echoes") << QByteArray("\xE4\x05\xFF") << QByteArray("\xFF");
    // 0xE3 is the read command elsewhere, but as the third byte of a write it has to be taken as
    // data and echoed.
    QTest::newRow("write of a command value") << QByteArray("\xE4\x05\xE3") << QByteArray("\xE3");
    QTest::newRow("two requests") << QByteArray("\xE3\x01\xE4\x02\x11") << QByteArray("\x02\x11");
}

void SimDeviceTest::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    SimDevice device(ramp());
    QCOMPARE(feed(device, request), answer);
}

void SimDeviceTest::write_storesByte()
{
    SimDevice device(ramp());
    feed(device, QByteArray("\xE4\x05\x80"));
    QCOMPARE(device.image().at(5), 0x80);
    QCOMPARE(feed(device, QByteArray("\xE3\x05")), QByteArray("\x80"));
    // The write's echo and the answer to the read both count.
    QCOMPARE(device.answered(), 2);
}

void SimDeviceTest::silentAfter_answersNothingMore()
{
    SimFaults faults;
    faults.silentAfter = 2;
    SimDevice device(ramp(), faults);
    // Four requests: the reads of addresses 0 and 1 use up the two answers, and the read of 2 and
    // the write to 3 get none. Address 3 therefore still holds 3 + 1 = 4. The length is given
    // because of the zero byte.
    QCOMPARE(feed(device, QByteArray("\xE3\x00\xE3\x01\xE3\x02\xE4\x03\x09", 9)),
             QByteArray("\x01\x02"));
    QCOMPARE(device.image().at(3), 4); // a silent device stores nothing either
}

// A worn memory cell: only reading back shows that the write did not take.
void SimDeviceTest::keepsOldByte_echoesButDoesNotStore()
{
    SimFaults faults;
    faults.keepsOldByteAt = 3;
    SimDevice device(ramp(), faults);
    QCOMPARE(feed(device, QByteArray("\xE4\x03\x09\xE4\x04\x09")), QByteArray("\x09\x09"));
    QCOMPARE(device.image().at(3), 4);
    QCOMPARE(device.image().at(4), 9);
}

void SimDeviceTest::timing_data()
{
    QTest::addColumn<QByteArray>("request");
    // Both fault columns hold the address of the write they apply to; -1 matches no address and
    // leaves the fault off.
    QTest::addColumn<int>("wrongBeforeRightAt");
    QTest::addColumn<int>("wrongOnlyAt");
    QTest::addColumn<int>("delayUs");
    QTest::addColumn<bool>("paced");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<int>>("dueInBytes"); // due time of each answer byte, in byte times
    const QByteArray write3("\xE4\x03\x21");
    QTest::newRow("read, at once")
        << QByteArray("\xE3\x02") << -1 << -1 << 0 << false << QByteArray("\x03") << QList<int>{0};
    // Two request bytes and one answer byte travel one after the other: 2 + 1 = 3 byte times.
    QTest::newRow("read, paced") << QByteArray("\xE3\x02") << -1 << -1 << 0 << true
                                 << QByteArray("\x03") << QList<int>{3};
    // Ignored wake-up bytes take line time too: 4 + 3 request bytes + 1 echo = 8 byte times.
    QTest::newRow("wake-up and write, paced") << QByteArray(4, '\0') + write3 << -1 << -1 << 0
                                              << true << QByteArray("\x21") << QList<int>{8};
    // 0xDE is 0x21 with all bits inverted. It takes the echo's place at 3 + 1 = 4 byte times and
    // pushes the right echo to 5.
    QTest::newRow("wrong echo before right, paced")
        << write3 << 3 << -1 << 0 << true << QByteArray("\xDE\x21") << QList<int>{4, 5};
    QTest::newRow("wrong echo only")
        << write3 << -1 << 3 << 0 << false << QByteArray("\xDE") << QList<int>{0};
    QTest::newRow("wrong echo elsewhere")
        << write3 << 4 << 5 << 0 << false << QByteArray("\x21") << QList<int>{0};
    QTest::newRow("delay") << write3 << -1 << -1 << 2000 << false << QByteArray("\x21")
                           << QList<int>{0};
}

void SimDeviceTest::timing()
{
    QFETCH(QByteArray, request);
    QFETCH(int, wrongBeforeRightAt);
    QFETCH(int, wrongOnlyAt);
    QFETCH(int, delayUs);
    QFETCH(bool, paced);
    QFETCH(QByteArray, answer);
    QFETCH(QList<int>, dueInBytes);
    SimFaults faults;
    faults.wrongEchoBeforeRightAt = wrongBeforeRightAt;
    faults.wrongEchoOnlyAt = wrongOnlyAt;
    faults.delay = microseconds(delayUs);
    faults.paced = paced;
    SimDevice device(ramp(), faults);

    // All bytes get the same send time, so any spacing between the due times has to come from the
    // device's own pacing.
    const Clock::time_point t0 = Clock::now();
    QByteArray got;
    QList<Clock::duration> due;
    for (char c : request)
        for (const SimDevice::Answer &a : device.receive(quint8(c), t0)) {
            got += char(a.byte);
            due.append(a.due - t0);
        }
    QCOMPARE(got, answer);
    QCOMPARE(due.size(), dueInBytes.size());
    for (int i = 0; i < due.size(); ++i)
        QCOMPARE(due[i], dueInBytes[i] * protocol::ByteTime + microseconds(delayUs));
}

void SimDeviceTest::strayByte_comesAloneAByteTimeApart_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<int>("gapUs");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QList<Clock::duration>>("due");
    const Clock::duration b = protocol::ByteTime;
    // The stray byte occupies a byte time of its own, so here the true answer moves from 3 to 4
    // byte times.
    QTest::newRow("before the answer")
        << true << 0 << QByteArray("\x5A\x03") << QList<Clock::duration>{3 * b, 4 * b};
    QTest::newRow("after the answer")
        << false << 0 << QByteArray("\x03\x5A") << QList<Clock::duration>{3 * b, 4 * b};
    // The gap is added on top of the stray byte's own byte time, and the answer before it keeps
    // its place.
    QTest::newRow("1 ms after the answer")
        << false << 1000 << QByteArray("\x03\x5A") << QList<Clock::duration>{3 * b, 4 * b + 1ms};
}

void SimDeviceTest::strayByte_comesAloneAByteTimeApart()
{
    QFETCH(bool, before);
    QFETCH(int, gapUs);
    QFETCH(QByteArray, answer);
    QFETCH(QList<Clock::duration>, due);
    SimFaults faults;
    (before ? faults.strayBeforeAnswerTo : faults.strayAfterAnswerTo) = 2;
    faults.strayGap = microseconds(gapUs);
    faults.paced = true;
    SimDevice device(ramp(), faults);

    QCOMPARE(feed(device, QByteArray("\xE3\x01")), QByteArray("\x02")); // another request
    // Later than the zero time point that feed() used, so the answer to the first request cannot
    // hold these ones back and the due times count from an idle line.
    const Clock::time_point t0 = Clock::now() + std::chrono::seconds(1);
    QByteArray got;
    QList<Clock::duration> gotDue;
    for (char c : QByteArray("\xE3\x02"))
        for (const SimDevice::Answer &a : device.receive(quint8(c), t0)) {
            got += char(a.byte);
            gotDue.append(a.due - t0);
        }
    QCOMPARE(got, answer);
    QCOMPARE(gotDue, due);
    // A stray byte is a one-off: asked again, the device only answers.
    QCOMPARE(feed(device, QByteArray("\xE3\x02")), QByteArray("\x03"));
}

// Answers go out in order: the one after the late answer waits behind it.
void SimDeviceTest::lateAnswer_holdsBackTheAnswersAfterIt()
{
    SimFaults faults;
    faults.lateAnswer = 0;
    faults.late = 400ms;
    faults.paced = true;
    SimDevice device(ramp(), faults);
    const Clock::time_point t0 = Clock::now();
    QList<Clock::duration> due;
    for (char c : QByteArray("\xE3\x01\xE3\x02"))
        for (const SimDevice::Answer &a : device.receive(quint8(c), t0))
            due.append(a.due - t0);
    // The first answer is due after 2 request bytes, its own byte and the 400 ms. Alone, the
    // second would be due after 4 + 1 = 5 byte times, but it has to follow the first and so comes
    // one byte time after it.
    const Clock::duration first = 3 * protocol::ByteTime + 400ms;
    QCOMPARE(due, (QList<Clock::duration>{first, first + protocol::ByteTime}));
}

QTEST_GUILESS_MAIN(SimDeviceTest)
#include "tst_simdevice.moc"
