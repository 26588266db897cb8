/*
 * Checks the engine that reads, programs and probes a device over a one-request-at-a-time line,
 * with the test playing the device, the clock and the user interface. Bytes put into the fake line
 * are announced through byteReceived(), silence is a direct call of watchdogExpired(), and so no
 * real time passes. What the engine did is then read from the bytes sent, the listener's records
 * and the image. A read needs 128 answers, two confirming answers and a quiet time; a program ends
 * with its 126th echo.
 */
#include "fakeline.h"
#include "imagetesting.h"
#include "link/engine/protocol.h"
#include "link/engine/transfer.h"
#include "link/port/ecomport.h"
#include "recordinglistener.h"

#include <QTest>

#include <deque>

using namespace vesk;

namespace {

// Records what the engine asks of its timer but does not fire by itself: a test calls
// watchdogExpired() when the time is meant to be over. That call leaves the running flag alone, so
// a flag still set after a transfer means the engine did not stop its timer.
class HandWatchdog : public Watchdog
{
public:
    bool running = false;
    // Counts every arming, which makes it a count of requests sent plus quiet times begun.
    int restarts = 0;
    std::chrono::microseconds interval{0};

    void restart(std::chrono::microseconds us) override
    {
        running = true;
        ++restarts;
        interval = us;
    }
    void stop() override { running = false; }
};

// These four zero bytes go out ahead of the first request of a transfer. Read request i therefore
// starts at position 4 + 2 * i of the sent bytes, and write request i at 4 + 3 * i.
QByteArray wakeUp()
{
    return QByteArray(4, '\0');
}

QByteArray readRequest(int i)
{
    // The address is appended as a single char, so address 0 becomes a real zero byte instead of
    // ending a string.
    return QByteArray{"\xE3"} + char(i);
}

// The data byte goes last, which is why echo() can answer with the last byte sent.
QByteArray writeRequest(int i, quint8 d)
{
    return QByteArray{"\xE4"} + char(i) + char(d);
}

// A device image in which every byte differs from the tool's and 0x80 and
// 0xFF occur.
ConfigImage deviceImage()
{
    ConfigImage d;
    // Byte 0 becomes 255, byte 126 becomes 129 (0x81) and byte 127 becomes 128 (0x80). That the
    // last two differ decides which address the second confirming request asks for.
    for (int i = 0; i < ConfigImage::Size; ++i)
        d.set(i, 255 - i);
    d.set(5, 0x80);
    return d;
}

TransferResult noAnswer(int byte)
{
    return {Kind::NoAnswer, byte};
}

TransferResult lineNoise(int byte)
{
    return {Kind::LineNoise, byte};
}

// Bytes on a read's line that no request asked for.
struct LineNoise
{
    // Compared with bytecnt(), which stays at 128 while the read is being confirmed.
    int at = -1;               // the outstanding request; 128: after the last answer
    QByteArray bytes;          // come in one batch ...
    bool alone = false;        // ... by themselves, else together with the answer after them
    bool everyRequest = false; // at `at` and every request after it
    bool noDevice = false;     // nothing answers: only the noise comes
};

} // namespace

// The data tables keep their cells in QVariant, which needs these types declared as meta types.
// The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(LineNoise)
Q_DECLARE_METATYPE(vesk::ConfigImage)

class TransferTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void completeRead_exactWireBytesAndLog_data();
    void completeRead_exactWireBytesAndLog();
    void completeRead_replacesImageOnlyAfterLastAnswer();
    void completeProgram_exactWireBytes();
    void progress_data();
    void progress();
    void progress_gaugeDuringTransfers();
    void silentDevice_endsWithWatchdogMessage_data();
    void silentDevice_endsWithWatchdogMessage();
    void silenceAfterByte56OfRead_keepsImage();
    void lineNoise_endsReadWithImageUntouched_data();
    void lineNoise_endsReadWithImageUntouched();
    void confirmingRequests_askForTheLastByteThenAnother_data();
    void confirmingRequests_askForTheLastByteThenAnother();
    void confirmingAnswers_data();
    void confirmingAnswers();
    void extraEchoBytes_data();
    void extraEchoBytes();
    void wrongEchoThenRight_continues();
    void wrongEchoAlone_endsAtThatByte();
    void byteWhenIdle_changesNothing();
    void portDoesNotOpen_nothingHappens();
    void startDuringTransfer_waitsForTheAnswerStillOwed_data();
    void startDuringTransfer_waitsForTheAnswerStillOwed();
    void startAfterTransferEnded_sendsAtOnce_data();
    void startAfterTransferEnded_sendsAtOnce();
    void probe_takesOnlyInStepConfirmedQuietAnswers_data();
    void probe_takesOnlyInStepConfirmedQuietAnswers();
    void probe_afterInterruptedRead_waitsForItsAnswer();
    void program_sendsImageAsItStoodAtStart();
    void sendFailsAtStart_endsAttempt_data();
    void sendFailsAtStart_endsAttempt();
    void eventWithoutByte_changesNothing();
    void takeFails_beepsOnly();
    void sendFailsWhileAnswering_watchdogNamesUnsentRequest();
    void sendFailsWhileAnswering_programAndConfirming_data();
    void sendFailsWhileAnswering_programAndConfirming();
    void interrupt_endsWhereItStands_data();
    void interrupt_endsWhereItStands();

private:
    void deliver(quint8 v)
    {
        // Exactly one byte and one event, whatever state the engine is in; with an idle engine
        // this is how a late byte is played.
        m_line->incoming.push_back(v);
        m_transfer->byteReceived();
    }
    // Bytes that came in one batch: one received-byte event per waiting
    // byte, for as long as the engine takes one, as the serial component does.
    void arrive(const QByteArray &bytes)
    {
        m_line->incoming.insert(m_line->incoming.end(), bytes.begin(), bytes.end());
        while (!m_line->incoming.empty()) {
            // An event that takes no byte would come round again for ever, so the loop gives up
            // when the number waiting has not changed. The engine may also take several bytes in
            // one event.
            const size_t waiting = m_line->incoming.size();
            m_transfer->byteReceived();
            if (m_line->incoming.size() == waiting)
                break;
        }
    }
    // Echoes the data byte of the outstanding write request.
    void echo() { deliver(quint8(m_line->sent.back())); }
    // The address of the outstanding read request.
    quint8 asked() const { return quint8(m_line->sent.back()); }
    // A read has all its answers: the device answers the confirming requests
    // with what the read got, then the line stays quiet for the settle time.
    void confirm()
    {
        // The expected answers come from the engine's own buffer, so no device image is needed.
        // asked() has to be looked up anew each time, because delivering the first answer sends
        // the second request. A failed QCOMPARE leaves only this helper; the calling test goes on.
        for (int i = 0; i < protocol::ConfirmCount; ++i) {
            QCOMPARE(m_transfer->readmode(), 1);
            QCOMPARE(m_watchdog->interval, protocol::WatchdogTime);
            deliver(m_transfer->RXTXData()[asked()]);
        }
        settle();
    }
    void settle()
    {
        // The quiet time runs on the same watchdog as the requests, only shorter. Its expiry means
        // success, while the expiry of a full WatchdogTime means a missing answer; the interval
        // check makes sure the read is in the right phase before the time is declared over.
        QCOMPARE(m_transfer->readmode(), 1);
        QVERIFY(m_watchdog->running);
        QVERIFY(m_watchdog->interval < protocol::WatchdogTime);
        QVERIFY(m_watchdog->interval > std::chrono::milliseconds(0));
        m_transfer->watchdogExpired();
    }
    // The state that has to hold after every kind of ending checked with it, good or bad, and also
    // after a start that failed while sending. The listener must have its gauge hidden and its
    // buttons back, or the user could not start again.
    void expectIdleAfterEnd() const
    {
        QVERIFY(!m_transfer->readmode());
        QVERIFY(!m_transfer->progmode());
        QVERIFY(!m_watchdog->running);
        QVERIFY(!m_listener->gaugeShown);
        QVERIFY(m_listener->buttons);
    }

    // Made anew by init() before each test and each data row, so no transfer state carries over.
    // Transfer works on the other four objects.
    ConfigImage *m_image = nullptr;
    FakeLine *m_line = nullptr;
    HandWatchdog *m_watchdog = nullptr;
    RecordingListener *m_listener = nullptr;
    Transfer *m_transfer = nullptr;
};

void TransferTest::init()
{
    m_image = new ConfigImage;
    m_image->setdefaults();
    m_line = new FakeLine;
    m_watchdog = new HandWatchdog;
    m_listener = new RecordingListener;
    // Created last because it is handed references to the four objects above.
    m_transfer = new Transfer(*m_image, *m_line, *m_watchdog, *m_listener);
}

void TransferTest::cleanup()
{
    // Deleted first, while the objects it refers to still exist.
    delete m_transfer;
    delete m_listener;
    delete m_watchdog;
    delete m_line;
    delete m_image;
}

void TransferTest::completeRead_exactWireBytesAndLog_data()
{
    QTest::addColumn<bool>("intoImage");
    QTest::newRow("read") << true;
    QTest::newRow("read for comparing") << false;
}

// A read for comparing differs only in what happens to the bytes at the end.
void TransferTest::completeRead_exactWireBytesAndLog()
{
    QFETCH(bool, intoImage);
    const ConfigImage device = deviceImage();
    const ConfigImage before = *m_image;
    QVERIFY(m_transfer->startRead(intoImage ? Transfer::ReadInto::Image
                                            : Transfer::ReadInto::ListenerOnly));
    QCOMPARE(m_listener->starts, 1);
    QVERIFY(!m_listener->buttons);
    // Stops one answer short. The start sends request 0 and each of the 127 answers sends the
    // next, so the watchdog has been armed 1 + 127 = 128 times.
    for (int i = 0; i < 127; ++i)
        deliver(device.at(i));
    QCOMPARE(m_watchdog->restarts, 128); // one per request
    QCOMPARE(m_watchdog->interval, std::chrono::milliseconds(1000));
    deliver(device.at(127));

    QByteArray expected = wakeUp();
    QStringList log;
    for (int i = 0; i < 128; ++i) {
        expected += readRequest(i);
        log << QStringLiteral("Rx: [%1] %2").arg(i).arg(device.at(i));
    }
    // Then bytes 127 and 126 once more, which differ; the log does not show them.
    expected += readRequest(127);
    // At this point 4 + 2 * 128 + 2 = 262 bytes are out: the last ordinary answer has already
    // triggered the first confirming request, and the read is not reported yet.
    QCOMPARE(m_line->sent, expected);
    QVERIFY(m_listener->results.isEmpty());
    deliver(device.at(127));
    expected += readRequest(126);
    QCOMPARE(m_line->sent, expected);
    deliver(device.at(126));
    QCOMPARE(m_listener->log, log);
    QCOMPARE(m_listener->log.at(0), QStringLiteral("Rx: [0] 255"));
    QCOMPARE(m_listener->log.at(5), QStringLiteral("Rx: [5] 128"));
    QCOMPARE(m_watchdog->restarts, 128 + 2 + 1); // and the quiet time

    settle();
    // The quiet time ends the read without anything more being sent.
    QCOMPARE(m_line->sent, expected);
    QCOMPARE(m_listener->results, Results{{Kind::Read}});
    QCOMPARE(m_listener->beeps, 0);
    expectIdleAfterEnd();

    COMPARE_IMAGES(*m_image, intoImage ? device : before);
    QCOMPARE(m_listener->reads, QList{device.EDATA});
    // The order counts: a listener that reacts to readCompleted finds the gauge gone, the buttons
    // enabled and the image already replaced. transferEnded closes the sequence. A read for
    // comparing differs by the missing imageReplaced.
    QStringList ending{"gaugeVisible", "buttonsEnabled", "imageReplaced", "readCompleted",
                       "transferEnded"};
    if (!intoImage)
        ending.removeOne("imageReplaced");
    QCOMPARE(m_listener->lastReports.mid(m_listener->lastReports.size() - ending.size()), ending);
}

void TransferTest::completeRead_replacesImageOnlyAfterLastAnswer()
{
    const ConfigImage device = deviceImage();
    const ConfigImage before = *m_image;
    m_transfer->startRead();
    for (int i = 0; i < 127; ++i)
        deliver(device.at(i));
    COMPARE_IMAGES(*m_image, before);
    QCOMPARE(m_listener->imageReplacements, 0);
    // The count of answers taken is also the index of the outstanding request, here 127.
    QCOMPARE(m_transfer->bytecnt(), 127);

    deliver(device.at(127));
    COMPARE_IMAGES(*m_image, before); // not before the read is confirmed ...
    deliver(device.at(127));
    deliver(device.at(126));
    COMPARE_IMAGES(*m_image, before); // ... and the line has stayed quiet
    settle();
    COMPARE_IMAGES(*m_image, device);
    // The receive buffer keeps its contents after the read has ended.
    COMPARE_IMAGES(m_transfer->RXTXData(), device.EDATA);
    QCOMPARE(m_listener->imageReplacements, 1);
}

void TransferTest::completeProgram_exactWireBytes()
{
    // startProgram() forces bytes 60 to 62 to 100, 100 and 10, so the values 1, 2 and 3 set here
    // must not reach the line.
    m_image->set(60, 1);
    m_image->set(61, 2);
    m_image->set(62, 3);
    // 0xFF and 0x80 are negative as signed chars on many platforms; they have to go out and be
    // matched with their echoes unchanged.
    m_image->set(7, 0xFF);
    m_image->set(8, 0x80);
    // Bytes 126 and 127 lie beyond the 126 a program writes, so these values must not show up in
    // the sent bytes.
    m_image->set(126, 9);
    m_image->set(127, 9);
    m_transfer->startProgram();
    for (int i = 0; i < 126; ++i)
        echo();

    // Copied after the start, because the forced values are put into the image itself and not just
    // into what is sent.
    ConfigImage sent = *m_image;
    QCOMPARE(sent.at(60), 100);
    QCOMPARE(sent.at(61), 100);
    QCOMPARE(sent.at(62), 10);
    QByteArray expected = wakeUp();
    for (int i = 0; i < 126; ++i)
        expected += writeRequest(i, sent.at(i));
    QCOMPARE(m_line->sent, expected);
    // Request 7 begins at 4 + 7 * 3 = 25, and six bytes cover requests 7 and 8.
    QCOMPARE(m_line->sent.mid(4 + 7 * 3, 6), QByteArray("\xE4\x07\xFF\xE4\x08\x80"));
    // One arming per write request and no more: a program has no confirming requests and no quiet
    // time.
    QCOMPARE(m_watchdog->restarts, 126);
    QCOMPARE(m_listener->results, Results{{Kind::Programmed}});
    QVERIFY(m_listener->reads.isEmpty());
    QCOMPARE(m_listener->imageReplacements, 0);
    QVERIFY(m_listener->log.isEmpty());
    expectIdleAfterEnd();
}

void TransferTest::progress_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    // The expected values are index * 100 / 127, rounded. Index 62 gives 48.8 and so 49, index 63
    // gives 49.6 and so 50, index 64 gives 50.4 and also 50.
    QTest::newRow("read 0") << true << 0 << 0;
    QTest::newRow("read 1") << true << 1 << 1;
    QTest::newRow("read 62") << true << 62 << 49;
    QTest::newRow("read 63") << true << 63 << 50;
    QTest::newRow("read 64") << true << 64 << 50;
    QTest::newRow("read 126") << true << 126 << 99;
    QTest::newRow("read 127") << true << 127 << 100;
    // A program's last index is 125, so the divisor changes: index 62 gives 49.6 and so 50, index
    // 63 gives 50.4 and also 50, index 64 gives 51.2 and so 51.
    QTest::newRow("program 0") << false << 0 << 0;
    QTest::newRow("program 1") << false << 1 << 1;
    QTest::newRow("program 2") << false << 2 << 2;
    QTest::newRow("program 62") << false << 62 << 50;
    QTest::newRow("program 63") << false << 63 << 50;
    QTest::newRow("program 64") << false << 64 << 51;
    QTest::newRow("program 125") << false << 125 << 100;
}

void TransferTest::progress()
{
    QFETCH(bool, read);
    QFETCH(int, index);
    QFETCH(int, value);
    QCOMPARE(read ? protocol::readProgress(index) : protocol::programProgress(index), value);
}

void TransferTest::progress_gaugeDuringTransfers()
{
    m_transfer->startRead();
    for (int i = 0; i < 128; ++i)
        deliver(0);
    confirm();
    // The two confirming answers do not move the gauge, which has already reached 100.
    QCOMPARE(m_listener->gauge.size(), 129); // 0 at the start, then one per byte
    for (int i = 0; i < 128; ++i)
        QCOMPARE(m_listener->gauge.at(i + 1), protocol::readProgress(i));

    // The listener collects over both transfers, so the read's values have to go before the
    // program's are counted.
    m_listener->gauge.clear();
    m_transfer->startProgram();
    for (int i = 0; i < 126; ++i)
        echo();
    QCOMPARE(m_listener->gauge.size(), 127);
    for (int i = 0; i < 126; ++i)
        QCOMPARE(m_listener->gauge.at(i + 1), protocol::programProgress(i));
}

void TransferTest::silentDevice_endsWithWatchdogMessage_data()
{
    QTest::addColumn<bool>("read");
    QTest::newRow("read") << true;
    QTest::newRow("program") << false;
}

void TransferTest::silentDevice_endsWithWatchdogMessage()
{
    QFETCH(bool, read);
    read ? m_transfer->startRead() : m_transfer->startProgram();
    // Taken after the start, since starting a program may itself set bytes 60 to 62.
    const ConfigImage before = *m_image;
    QVERIFY(m_watchdog->running);
    QVERIFY(m_listener->gaugeShown);
    m_transfer->watchdogExpired();

    QCOMPARE(m_listener->results, Results{noAnswer(0)});
    QCOMPARE(m_listener->beeps, 0); // the face that words the failure beeps
    QCOMPARE(m_listener->lastReports.last(), QStringLiteral("transferEnded"));
    COMPARE_IMAGES(*m_image, before);
    QCOMPARE(m_listener->imageReplacements, 0);
    expectIdleAfterEnd();
}

void TransferTest::silenceAfterByte56OfRead_keepsImage()
{
    const ConfigImage device = deviceImage();
    const ConfigImage before = *m_image;
    m_transfer->startRead();
    // Answers 0 to 56 are 57 bytes, so request 57 is the one outstanding when the silence begins,
    // and it is the one named in the result.
    for (int i = 0; i <= 56; ++i)
        deliver(device.at(i));
    m_transfer->watchdogExpired();

    QCOMPARE(m_listener->results, Results{noAnswer(57)});
    COMPARE_IMAGES(*m_image, before);
    // What arrived stays in the buffer and the rest reads 0; the image sees none of it.
    for (int i = 0; i < 128; ++i)
        QCOMPARE(m_transfer->RXTXData()[i], i <= 56 ? device.at(i) : 0);
    expectIdleAfterEnd();
}

void TransferTest::lineNoise_endsReadWithImageUntouched_data()
{
    QTest::addColumn<LineNoise>("noise");
    QTest::addColumn<TransferResult>("ending");
    const QByteArray stray("\x07");
    // The stray byte and the true answer wait together. A read accepts one byte per request, so
    // two at once end it there, without a guess at which is the right one.
    QTest::newRow("stray byte before answer 0") << LineNoise{0, stray} << lineNoise(0);
    QTest::newRow("stray byte before answer 40") << LineNoise{40, stray} << lineNoise(40);
    // Taken for answer 40, it shifts every later answer by one place; the
    // answer to request 127 still comes, for the first confirming request.
    QTest::newRow("stray byte alone before answer 40")
        << LineNoise{40, stray, true} << lineNoise(127);
    // Here the stray byte meets the first confirming request: 0x07 is compared with byte 127,
    // which is 0x80.
    QTest::newRow("stray byte after answer 127") << LineNoise{128, stray, true} << lineNoise(127);
    QTest::newRow("garbage before every answer")
        << LineNoise{0, QByteArray("\x11\x22\x33"), false, true} << lineNoise(0);
    // 1 << 20 is 1048576 bytes in one batch; the read has to end at request 0 just as with a
    // single extra byte.
    QTest::newRow("flood at the first request")
        << LineNoise{0, QByteArray(1 << 20, 'F')} << lineNoise(0);
    // The noise passes for the answers of a device whose bytes are all 0x5A,
    // up to the second confirming request, which no byte answers.
    QTest::newRow("noise and no device")
        << LineNoise{0, QByteArray("\x5A"), true, true, true} << noAnswer(127);
}

// The device answers every request it was sent, in order, after the noise.
void TransferTest::lineNoise_endsReadWithImageUntouched()
{
    QFETCH(LineNoise, noise);
    QFETCH(TransferResult, ending);
    const ConfigImage device = deviceImage();
    const ConfigImage before = *m_image;
    m_transfer->startRead();
    // Answers the device has yet to deliver, oldest first. Noise that comes alone leaves the true
    // answer in here, so later answers run one place late. With the stray byte at 40, byte 127 is
    // filled with the answer for 126 (0x81), and the first confirming request then gets 0x80,
    // which does not match.
    std::deque<quint8> owed;
    int requests = 0;
    int noiseGivenAt = -1;
    // The step limit keeps a read that does not end from hanging the test; the comparison of
    // results below would then fail.
    for (int step = 0; step < 1000 && m_transfer->readmode(); ++step) {
        // After the 4 wake-up bytes a request takes 2 bytes, so the division gives the number sent
        // so far. The counter remembers which of them the device has already queued an answer for.
        for (; requests < (m_line->sent.size() - 4) / 2; ++requests) {
            if (!noise.noDevice)
                owed.push_back(device.at(quint8(m_line->sent[4 + 2 * requests + 1])));
        }
        const int at = m_transfer->bytecnt();
        // Noise is given once per value of bytecnt(). As that value stays at 128 through both
        // confirming requests, the case without a device gets a byte for the first of them and
        // none for the second, and so ends with a missing answer.
        if ((at == noise.at || (noise.everyRequest && at > noise.at)) && noiseGivenAt != at) {
            noiseGivenAt = at;
            QByteArray batch = noise.bytes;
            // Puts the true answer into the same batch, so both wait when the engine is called.
            if (!noise.alone && !owed.empty()) {
                batch.append(char(owed.front()));
                owed.pop_front();
            }
            arrive(batch);
        } else if (!owed.empty()) {
            arrive(QByteArray(1, char(owed.front())));
            owed.pop_front();
        } else {
            // Nothing is on its way any more: either a request stays unanswered or the quiet time
            // is over.
            m_transfer->watchdogExpired();
        }
    }

    QCOMPARE(m_listener->results, Results{ending});
    COMPARE_IMAGES(*m_image, before);
    QCOMPARE(m_listener->imageReplacements, 0);
    QVERIFY(m_listener->reads.isEmpty());
    expectIdleAfterEnd();
}

void TransferTest::confirmingRequests_askForTheLastByteThenAnother_data()
{
    QTest::addColumn<ConfigImage>("device");
    QTest::addColumn<int>("second");
    QTest::newRow("bytes 126 and 127 differ") << deviceImage() << 126;
    // The second confirming request goes to the highest address whose byte differs from byte 127.
    // With 100 to 127 all 7, that is 99, which holds 255 - 99 = 156. An answer that merely repeats
    // the previous one would not match there.
    ConfigImage top = deviceImage();
    for (int i = 100; i < 128; ++i)
        top.set(i, 7);
    QTest::newRow("bytes 100 to 127 the same") << top << 99;
    // With all bytes equal no address differs, and the request falls back to 126.
    ConfigImage same;
    same.EDATA.fill(7);
    QTest::newRow("all bytes the same") << same << 126;
}

void TransferTest::confirmingRequests_askForTheLastByteThenAnother()
{
    QFETCH(ConfigImage, device);
    QFETCH(int, second);
    m_transfer->startRead();
    for (int i = 0; i < 128; ++i)
        deliver(device.at(i));
    QCOMPARE(asked(), 127);
    deliver(device.at(127));
    QVERIFY(m_line->sent.endsWith(readRequest(127) + readRequest(second)));
    deliver(device.at(second));
    // 4 + 2 * (128 + 2) = 264 bytes: no third confirming request follows.
    QCOMPARE(m_line->sent.size(), 4 + 2 * (128 + protocol::ConfirmCount));
    settle();
    COMPARE_IMAGES(*m_image, device);
}

void TransferTest::confirmingAnswers_data()
{
    QTest::addColumn<QList<QByteArray>>("batches");
    QTest::addColumn<TransferResult>("ending");
    // The device's bytes 127 and 126 are 0x80 and 0x81.
    const TransferResult read{Kind::Read};
    QTest::newRow("both agree") << QList<QByteArray>{"\x80", "\x81"} << read;
    QTest::newRow("first differs") << QList<QByteArray>{"\x81"} << lineNoise(127);
    QTest::newRow("second differs") << QList<QByteArray>{"\x80", "\x80"} << lineNoise(127);
    // The first byte is right, but a second one waits beside it, and that alone ends the read.
    QTest::newRow("a stray byte beside the first")
        << QList<QByteArray>{"\x80\x07"} << lineNoise(127);
    // Both confirming answers agree, yet the read is not finished until the quiet time has passed;
    // a byte within it turns success into noise.
    QTest::newRow("a stray byte in the quiet time")
        << QList<QByteArray>{"\x80", "\x81", "\x07"} << lineNoise(127);
    QTest::newRow("no answer to the second") << QList<QByteArray>{"\x80"} << noAnswer(127);
}

// After 128 right answers; a read still running at the end waits for the
// watchdog: the quiet time or the watchdog of a confirming request.
void TransferTest::confirmingAnswers()
{
    QFETCH(QList<QByteArray>, batches);
    QFETCH(TransferResult, ending);
    const ConfigImage device = deviceImage();
    const ConfigImage before = *m_image;
    m_transfer->startRead();
    for (int i = 0; i < 128; ++i)
        deliver(device.at(i));
    for (const QByteArray &batch : batches)
        arrive(batch);
    if (m_transfer->readmode())
        m_transfer->watchdogExpired();

    QCOMPARE(m_listener->results, Results{ending});
    const bool ok = ending.ok();
    COMPARE_IMAGES(*m_image, ok ? device : before);
    QCOMPARE(m_listener->reads.size(), ok ? 1 : 0);
    // Confirming answers are not logged, whichever way the read ends.
    QCOMPARE(m_listener->log.size(), 128);
    expectIdleAfterEnd();
}

void TransferTest::extraEchoBytes_data()
{
    QTest::addColumn<int>("wrongBefore");
    QTest::addColumn<bool>("oneBatch");
    QTest::addColumn<bool>("accepted");
    // A program puts up with one wrong byte before the right echo; a second wrong one ends it,
    // whether the bytes come singly or together.
    QTest::newRow("wrong, right") << 1 << false << true;
    QTest::newRow("wrong and right in one batch") << 1 << true << true;
    QTest::newRow("wrong, wrong, right") << 2 << false << false;
    QTest::newRow("wrong, wrong and right in one batch") << 2 << true << false;
    // The parentheses are needed: without them << would stream 1 and 20 into the row as two cells.
    QTest::newRow("flood, then right") << (1 << 20) << true << false;
}

// The echo for byte 5 comes with wrong bytes before it.
void TransferTest::extraEchoBytes()
{
    QFETCH(int, wrongBefore);
    QFETCH(bool, oneBatch);
    QFETCH(bool, accepted);
    m_transfer->startProgram();
    for (int i = 0; i < 5; ++i)
        echo();
    const char right = m_line->sent.back();
    // Inverting all bits gives a value that cannot equal the right echo, whatever the data byte
    // is.
    const QByteArray wrong(wrongBefore, char(~right));
    if (oneBatch) {
        arrive(wrong + right);
    } else {
        for (char w : wrong)
            arrive(QByteArray(1, w));
        arrive(QByteArray(1, right));
    }

    if (accepted) {
        QCOMPARE(m_transfer->bytecnt(), 6);
        // After the tolerated wrong byte the program runs on to a normal end.
        while (m_transfer->progmode())
            echo();
        QCOMPARE(m_listener->results, Results{{Kind::Programmed}});
        return;
    }
    QCOMPARE(m_listener->results, Results{lineNoise(5)});
    // 4 + 6 * 3 = 22 bytes are the wake-up and requests 0 to 5.
    QCOMPARE(m_line->sent.size(), 4 + 6 * 3); // no request for byte 6
    expectIdleAfterEnd();
}

void TransferTest::wrongEchoThenRight_continues()
{
    m_transfer->startProgram();
    for (int i = 0; i < 5; ++i)
        echo();
    const QByteArray sentBefore = m_line->sent;
    const int restartsBefore = m_watchdog->restarts;
    // A wrong byte neither repeats the request nor restarts the watchdog. The right echo thus has
    // to come within the time that began with the request, and stray bytes cannot stretch it.
    deliver(quint8(~quint8(m_line->sent.back())));
    QCOMPARE(m_line->sent, sentBefore);
    QCOMPARE(m_watchdog->restarts, restartsBefore); // still timing request 5
    QCOMPARE(m_transfer->bytecnt(), 5);

    echo();
    QCOMPARE(m_transfer->bytecnt(), 6);
    while (m_transfer->progmode())
        echo();
    QCOMPARE(m_listener->results, Results{{Kind::Programmed}});
}

void TransferTest::wrongEchoAlone_endsAtThatByte()
{
    m_transfer->startProgram();
    for (int i = 0; i < 5; ++i)
        echo();
    deliver(quint8(~quint8(m_line->sent.back())));
    m_transfer->watchdogExpired();
    // One wrong byte followed by silence counts as a missing answer, not as noise.
    QCOMPARE(m_listener->results, Results{noAnswer(5)});
    expectIdleAfterEnd();
}

void TransferTest::byteWhenIdle_changesNothing()
{
    const ConfigImage before = *m_image;
    // No transfer has run yet; the byte must reach neither the listener nor the image.
    deliver(227);
    QCOMPARE(m_listener->events, 0);

    // A late answer after the watchdog ended a read.
    m_transfer->startRead();
    m_transfer->watchdogExpired();
    const int events = m_listener->events;
    const QByteArray sent = m_line->sent;
    deliver(42);
    QCOMPARE(m_listener->events, events);
    QCOMPARE(m_line->sent, sent);
    COMPARE_IMAGES(*m_image, before);
    QVERIFY(m_line->incoming.empty()); // taken and dropped
}

void TransferTest::portDoesNotOpen_nothingHappens()
{
    m_line->opens = false;
    // Differs from the 100 a program forces here, so a start that touched the image before the
    // port was open would show.
    m_image->set(60, 1);
    const ConfigImage before = *m_image;
    for (const TransferStart &started : {m_transfer->startRead(), m_transfer->startProgram()}) {
        QVERIFY(!started);
        QCOMPARE(started.failure->kind, Kind::PortFailed);
        QCOMPARE(started.failure->detail, QStringLiteral("Unable to open com port (Error: 2)"));
    }
    QCOMPARE(m_listener->events, 0);
    QVERIFY(m_line->sent.isEmpty());
    QVERIFY(!m_watchdog->running);
    COMPARE_IMAGES(*m_image, before); // bytes 60 to 62 not forced
}

void TransferTest::startDuringTransfer_waitsForTheAnswerStillOwed_data()
{
    QTest::addColumn<bool>("programFirst");
    QTest::addColumn<bool>("answerComes"); // else its watchdog time passes
    QTest::newRow("program during a read, the read's answer comes") << false << true;
    QTest::newRow("program during a read, no answer") << false << false;
    QTest::newRow("read during a program, the echo comes") << true << true;
}

// One request in flight, also across transfers: the old answer, which may
// equal what the new transfer expects, never counts for it.
void TransferTest::startDuringTransfer_waitsForTheAnswerStillOwed()
{
    QFETCH(bool, programFirst);
    QFETCH(bool, answerComes);
    const ConfigImage user = *m_image;
    if (programFirst) {
        m_transfer->startProgram();
        for (int i = 0; i < 10; ++i)
            echo();
    } else {
        m_transfer->startRead();
        for (int i = 0; i < 10; ++i)
            deliver(0x55);
    }
    // Ten answers are in and request 10 is out, so the old transfer is still owed one byte.
    const QByteArray before = m_line->sent;
    QVERIFY(programFirst ? m_transfer->startRead() : m_transfer->startProgram());
    // The new transfer is in charge at once, with gauge and buttons set for it, although it has
    // not sent anything.
    QCOMPARE(m_transfer->readmode(), programFirst ? 1 : 0);
    QCOMPARE(m_transfer->progmode(), programFirst ? 0 : 1);
    QVERIFY(m_transfer->waitingForLine());
    QCOMPARE(m_line->sent, before); // nothing leaves while the answer is owed
    QCOMPARE(m_listener->starts, 2);
    QVERIFY(m_listener->gaugeShown);
    QCOMPARE(m_listener->gauge.last(), 0);
    QVERIFY(!m_listener->buttons);
    QVERIFY(m_watchdog->running);
    // The wait for the old answer is bounded by one watchdog time at most, so a dead device cannot
    // block the new transfer.
    QVERIFY(m_watchdog->interval <= protocol::WatchdogTime);

    // The old answer, as the first byte written, and a second one beside it.
    if (answerComes)
        arrive(QByteArray(2, char(user.at(0))));
    else
        m_transfer->watchdogExpired();
    // Two bytes came, both equal to the echo the program wants for byte 0. Neither may count: if
    // the second were left waiting while request 0 goes out, it would pass for that echo and
    // bytecnt() would be 1.
    QVERIFY(!m_transfer->waitingForLine());
    QCOMPARE(m_transfer->bytecnt(), 0);
    QCOMPARE(m_line->sent,
             before + wakeUp() + (programFirst ? readRequest(0) : writeRequest(0, user.at(0))));
    // The first request of the new transfer gets a full watchdog time, not what is left of the
    // wait.
    QCOMPARE(m_watchdog->interval, protocol::WatchdogTime);
    QVERIFY(m_listener->results.isEmpty());

    if (programFirst)
        return;
    for (int i = 0; i < 126; ++i)
        echo();
    QCOMPARE(m_listener->results, Results{{Kind::Programmed}});
    QCOMPARE(m_listener->imageReplacements, 0);
    COMPARE_IMAGES(*m_image, user); // the defaults already hold 100, 100, 10 at 60 to 62
}

// A transfer that ended leaves no answer owed: the next one starts at once.
void TransferTest::startAfterTransferEnded_sendsAtOnce_data()
{
    QTest::addColumn<int>("end"); // 0: complete, 1: watchdog, 2: late answer after interrupt
    QTest::newRow("after a complete program") << 0;
    QTest::newRow("after the watchdog ended it") << 1;
    QTest::newRow("after an interrupt whose answer came") << 2;
}

void TransferTest::startAfterTransferEnded_sendsAtOnce()
{
    QFETCH(int, end);
    m_transfer->startProgram();
    if (end == 0) {
        while (m_transfer->progmode())
            echo();
    } else if (end == 1) {
        m_transfer->watchdogExpired();
    } else {
        // An interrupt leaves one answer owed. The byte delivered next settles that debt, whatever
        // its value, and the following start need not wait.
        m_transfer->interrupt();
        deliver(0x42);
    }
    const QByteArray before = m_line->sent;
    QVERIFY(m_transfer->startRead());
    QVERIFY(!m_transfer->waitingForLine());
    // Wake-up bytes go out again, as for the first transfer.
    QCOMPARE(m_line->sent, before + wakeUp() + readRequest(0));
}

namespace {

// What the far side of a probe's line does after each request.
enum class ProbedLine { Device, Echo, OutOfStep, TalksInQuiet, Silent };

} // namespace

Q_DECLARE_METATYPE(ProbedLine)

void TransferTest::probe_takesOnlyInStepConfirmedQuietAnswers_data()
{
    QTest::addColumn<ProbedLine>("line");
    QTest::addColumn<TransferResult>("result");
    // The byte in a probe's result is the place in the list of asked addresses, not the address: 2
    // is the third and last one.
    QTest::newRow("device") << ProbedLine::Device << TransferResult{Kind::Read};
    QTest::newRow("echo") << ProbedLine::Echo << lineNoise(0);
    // The line sends 0, then byte 126 for 127, then byte 127 (128) for address 10. Asked for
    // address 10 again it sends the true 245, and 128 against 245 gives it away.
    QTest::newRow("answers one request late") << ProbedLine::OutOfStep << lineNoise(2);
    QTest::newRow("talks after the last answer") << ProbedLine::TalksInQuiet << lineNoise(2);
    QTest::newRow("silent") << ProbedLine::Silent << noAnswer(0);
}

// A probe asks for the firmware and the own address with a read's evidence
// and shows nothing of it.
void TransferTest::probe_takesOnlyInStepConfirmedQuietAnswers()
{
    QFETCH(ProbedLine, line);
    QFETCH(TransferResult, result);
    const ConfigImage device = deviceImage();
    QVERIFY(m_transfer->startProbe(protocol::ProbeAddresses));
    // The second start is refused and must leave the running probe as it is.
    QVERIFY(!m_transfer->startProbe(protocol::ProbeAddresses)); // one at a time
    QVERIFY(m_line->sent.startsWith(wakeUp() + readRequest(offset::FirmwareMajor)));
    // Marks how far the sent bytes have been looked at. What follows it is the latest request, and
    // nothing new means the probe is in its quiet time.
    qsizetype seen = 0;
    quint8 owed = 0; // what a line one request late sends next
    // Twenty rounds are more than a probe's five requests and quiet time need; the limit stops a
    // probe that would go on for ever.
    for (int round = 0; m_transfer->probing() && round < 20; ++round) {
        const QByteArray request = m_line->sent.mid(seen);
        seen = m_line->sent.size();
        if (request.isEmpty()) { // the quiet after the last answer
            QVERIFY(m_watchdog->interval < protocol::WatchdogTime);
            if (line == ProbedLine::TalksInQuiet)
                deliver(0x55);
            else
                m_transfer->watchdogExpired();
            continue;
        }
        switch (line) {
        case ProbedLine::Device:
        case ProbedLine::TalksInQuiet:
            deliver(device.at(asked()));
            break;
        case ProbedLine::Echo:
            // The first request includes the wake-up bytes, so six bytes come back at once and the
            // probe ends at its first address.
            arrive(request);
            break;
        case ProbedLine::OutOfStep:
            // Hands out the answer kept from the round before and keeps the present one for the
            // next.
            deliver(std::exchange(owed, device.at(asked())));
            break;
        case ProbedLine::Silent:
            m_transfer->watchdogExpired();
            break;
        }
    }
    QCOMPARE(m_listener->probes, Results{result});
    QVERIFY(!m_transfer->probing());
    QVERIFY(!m_watchdog->running);
    QCOMPARE(m_listener->events, 0); // no gauge, no buttons, no log, no result shown
    QVERIFY(!m_line->sent.contains(char(protocol::WriteCommand)));
    if (result.ok()) {
        // The answers stand in the order asked: 126, 127, 10.
        QCOMPARE(m_transfer->probeAnswers(),
                 QByteArray{} + char(device.at(126)) + char(device.at(127)) + char(device.at(10)));
        // Asked five times: the three bytes, the last again, then one that differs.
        QCOMPARE(m_line->sent, wakeUp() + readRequest(126) + readRequest(127) + readRequest(10) +
                                   readRequest(10) + readRequest(127));
    }
}

void TransferTest::probe_afterInterruptedRead_waitsForItsAnswer()
{
    m_transfer->startRead();
    // Moves the read on to request 1, which is still unanswered when the interrupt comes.
    deliver(0x55);
    m_transfer->interrupt();
    const QByteArray before = m_line->sent;
    QVERIFY(m_transfer->startProbe(protocol::ProbeAddresses));
    QVERIFY(m_transfer->waitingForLine());
    // The probe has started but holds its first request back until the read's answer is in.
    QCOMPARE(m_line->sent, before);
    deliver(0x55); // the read's answer
    QCOMPARE(m_line->sent, before + wakeUp() + readRequest(offset::FirmwareMajor));
    QVERIFY(m_listener->probes.isEmpty());

    // A transfer takes the line from the probe, which ends without a word.
    m_transfer->startRead();
    QVERIFY(!m_transfer->probing());
    QVERIFY(m_listener->probes.isEmpty());
}

void TransferTest::program_sendsImageAsItStoodAtStart()
{
    m_image->setU16(offset::TimeoutBC, 0x0102);
    m_transfer->startProgram();
    const ConfigImage atStart = *m_image;
    // Stops with the request for the low byte outstanding and the high byte not yet sent, where an
    // edit could split the value.
    while (m_transfer->bytecnt() < offset::TimeoutBC)
        echo();
    // An edit committed mid-transfer: the low byte would go out old, the high byte new.
    m_image->setU16(offset::TimeoutBC, 0x0304);
    m_image->set(100, 77);

    // 0x04 is the new low byte, but 0x02 was written. It is judged against what was sent and
    // counts as the one tolerated wrong byte, so the program stays where it is.
    deliver(0x04); // the new value is not what was written
    QCOMPARE(m_transfer->bytecnt(), offset::TimeoutBC);
    while (m_transfer->progmode())
        echo();

    QByteArray expected = wakeUp();
    // The requests match the image at the start throughout, including byte 100, which was edited
    // before its turn.
    for (int i = 0; i < 126; ++i)
        expected += writeRequest(i, atStart.at(i));
    QCOMPARE(m_line->sent, expected);
    QCOMPARE(m_listener->results, Results{{Kind::Programmed}});
    QCOMPARE(m_image->u16(offset::TimeoutBC), 0x0304); // the user's edit stays in the image
    QCOMPARE(m_image->at(60), 100);
}

void TransferTest::sendFailsAtStart_endsAttempt_data()
{
    QTest::addColumn<bool>("read");
    // Counted from 0: sends 0 to 3 are the wake-up, 4 is the command, 5 the address and 6 a
    // write's data byte. The value therefore also equals the number of bytes that got out before
    // the failure.
    QTest::addColumn<int>("failingSend");
    QTest::newRow("read, wake-up byte") << true << 1;
    QTest::newRow("read, request address") << true << 5;
    QTest::newRow("program, request command") << false << 4;
    QTest::newRow("program, request data") << false << 6;
}

void TransferTest::sendFailsAtStart_endsAttempt()
{
    QFETCH(bool, read);
    QFETCH(int, failingSend);
    m_line->failSendAt = failingSend;
    const TransferStart started = read ? m_transfer->startRead() : m_transfer->startProgram();
    QVERIFY(!started);
    QCOMPARE(*started.failure,
             (TransferResult{Kind::SendFailed, 0,
                             QStringLiteral("TransmitCommChar function failed (Error: 5)")}));
    QCOMPARE(m_line->sent.size(), failingSend);
    // The listener is not told of a start until the first request is completely out.
    QCOMPARE(m_listener->starts, 0);
    QCOMPARE(m_listener->beeps, 0);
    QVERIFY(m_listener->results.isEmpty()); // the start's own result tells the caller
    expectIdleAfterEnd();
}

void TransferTest::eventWithoutByte_changesNothing()
{
    m_transfer->startRead();
    deliver(1);
    const int events = m_listener->events;
    const QByteArray sent = m_line->sent;
    m_transfer->byteReceived(); // nothing waits
    QCOMPARE(m_listener->events, events);
    QCOMPARE(m_line->sent, sent);
    QCOMPARE(m_transfer->bytecnt(), 1);

    // No blank (32) is made up for the missing byte, not even as an echo.
    m_image->set(0, 32);
    m_transfer->startProgram();
    m_transfer->byteReceived();
    QCOMPARE(m_transfer->bytecnt(), 0);
}

void TransferTest::takeFails_beepsOnly()
{
    m_transfer->startRead();
    const int events = m_listener->events;
    m_line->takeFails = true;
    m_transfer->byteReceived();
    QCOMPARE(m_listener->beeps, 1);
    // The beep is the sole report. The read goes on with the same request outstanding, and it is
    // left to the watchdog to end it if no answer can be taken.
    QCOMPARE(m_listener->events, events + 1);
    QCOMPARE(m_transfer->bytecnt(), 0);
    QCOMPARE(m_transfer->readmode(), 1);
}

void TransferTest::sendFailsWhileAnswering_watchdogNamesUnsentRequest()
{
    m_transfer->startRead();
    deliver(10);
    deliver(11);
    m_line->failSendAt = int(m_line->sent.size()); // the request for byte 3
    // This answer is still taken as byte 2; what fails is the request it triggers. From here on
    // the read is stuck at 3 and waits for its watchdog.
    deliver(12);
    QCOMPARE(m_transfer->bytecnt(), 3);
    deliver(13); // no longer taken into account
    QCOMPARE(m_transfer->bytecnt(), 3);
    QCOMPARE(m_listener->log.size(), 3);

    m_transfer->watchdogExpired();
    // The result names byte 3, although its request did not go out completely.
    QCOMPARE(m_listener->results, Results{noAnswer(3)});
    expectIdleAfterEnd();
}

// The same in the other phases that send from an answer: a byte that comes
// for the unsent request counts for nothing.
void TransferTest::sendFailsWhileAnswering_programAndConfirming_data()
{
    QTest::addColumn<bool>("program");
    QTest::addColumn<int>("named");
    QTest::newRow("write request for byte 3") << true << 3;
    QTest::newRow("first confirming request") << false << protocol::ReadCount - 1;
}

void TransferTest::sendFailsWhileAnswering_programAndConfirming()
{
    QFETCH(bool, program);
    QFETCH(int, named);
    // The last of these answers triggers the send that fails: the write request for byte 3, or the
    // first confirming request after 128 read answers.
    const int answers = program ? 3 : protocol::ReadCount;
    program ? m_transfer->startProgram() : m_transfer->startRead();
    for (int i = 0; i < answers; ++i) {
        // Set just before that last answer, when the number of bytes sent equals the index of the
        // next send.
        if (i == answers - 1)
            m_line->failSendAt = int(m_line->sent.size()); // the next request
        program ? echo() : deliver(quint8(i));
    }
    // Counted, the right echo would move the program on and a differing byte
    // would end the read as noise.
    deliver(program ? m_image->at(3) : quint8(0));
    QCOMPARE(m_transfer->bytecnt(), answers);
    QVERIFY(m_listener->results.empty());
    // The failed send does not end the transfer by itself; the mode stays on until the watchdog
    // expires.
    QCOMPARE(program ? m_transfer->progmode() : m_transfer->readmode(), 1);

    m_transfer->watchdogExpired();
    QCOMPARE(m_listener->results, Results{noAnswer(named)});
    expectIdleAfterEnd();
}

void TransferTest::interrupt_endsWhereItStands_data()
{
    QTest::addColumn<bool>("read");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("byte");
    QTest::newRow("read before any answer") << true << 0 << 0;
    QTest::newRow("read at byte 57") << true << 57 << 57;
    // All 128 answers are in, but the result names 127, the last address there is.
    QTest::newRow("read while confirming") << true << 128 << 127;
    QTest::newRow("program at byte 5") << false << 5 << 5;
}

void TransferTest::interrupt_endsWhereItStands()
{
    QFETCH(bool, read);
    QFETCH(int, answers);
    QFETCH(int, byte);
    QVERIFY(read ? m_transfer->startRead() : m_transfer->startProgram());
    // Copied after the start, so that bytes a program forces do not count as a change made by the
    // interrupt.
    const ConfigImage atStart = *m_image;
    for (int i = 0; i < answers; ++i)
        read ? deliver(0x33) : echo();
    const QByteArray sent = m_line->sent;

    m_transfer->interrupt();
    QCOMPARE(m_listener->results, (Results{{Kind::Interrupted, byte}}));
    expectIdleAfterEnd();
    COMPARE_IMAGES(*m_image, atStart);
    deliver(0x33); // a late answer asks for nothing more
    // With nothing running, a second interrupt sends nothing and adds no result.
    m_transfer->interrupt();
    QCOMPARE(m_line->sent, sent);
    QCOMPARE(m_listener->results.size(), 1);
}

QTEST_GUILESS_MAIN(TransferTest)
#include "tst_transfer.moc"
