#include "comport.h"
#include "comportline.h"
#include "pty.h"
#include "recordinglistener.h"
#include "simrunner.h"
#include "timerwatchdog.h"
#include "transfer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <unistd.h>

using namespace vesk;

namespace {

ConfigImage deviceImage()
{
    ConfigImage d;
    for (int i = 0; i < ConfigImage::Size; ++i)
        d.set(i, 3 * i + 1);
    return d;
}

constexpr int TransferTimeout = 10000;

} // namespace

// The engine on the real serial component, the real 1000 ms watchdog and a
// simulated device on the far side of a pseudo-terminal.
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
    void portsThatMustNotOpen_startDoesNothing_data();
    void portsThatMustNotOpen_startDoesNothing();

private:
    void startDevice(const SimFaults &faults = {})
    {
        m_device =
            std::make_unique<SimDeviceRunner>(m_pty->masterFd(), SimDevice(deviceImage(), faults));
    }

    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<SimDeviceRunner> m_device;
    ConfigImage m_image;
    ComPort *m_port = nullptr;
    std::unique_ptr<ComPortLine> m_line;
    QTimer *m_timer = nullptr;
    std::unique_ptr<TimerWatchdog> m_watchdog;
    std::unique_ptr<RecordingListener> m_listener;
    std::unique_ptr<Transfer> m_transfer;
};

void EndToEndTest::init()
{
    m_pty = std::make_unique<PtyPair>();
    QVERIFY(m_pty->isValid());
    m_image.setdefaults();
    m_port = new ComPort(this);
    m_port->setPort(m_pty->slavePath());
    m_line = std::make_unique<ComPortLine>(*m_port);
    m_timer = new QTimer(this);
    m_watchdog = std::make_unique<TimerWatchdog>(*m_timer);
    m_listener = std::make_unique<RecordingListener>();
    m_transfer = std::make_unique<Transfer>(m_image, *m_line, *m_watchdog, *m_listener);
    connect(m_port, &ComPort::rxChar, this, [this] { m_transfer->byteReceived(); });
    connect(m_timer, &QTimer::timeout, this, [this] { m_transfer->watchdogExpired(); });
}

void EndToEndTest::cleanup()
{
    m_device.reset();
    m_transfer.reset();
    delete m_port;
    delete m_timer;
    m_pty.reset();
}

void EndToEndTest::completeRead_ignoresStaleBytes()
{
    // An answer left over from before: it must not count for byte 0.
    QCOMPARE(::write(m_pty->masterFd(), "\x2A", 1), ssize_t(1));
    startDevice();
    m_transfer->startRead();
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->infoText, QStringLiteral("Daten erfolgreich gelesen"),
                              TransferTimeout);
    QCOMPARE(m_image, deviceImage());
    QCOMPARE(m_listener->log.size(), 128);
    QCOMPARE(m_listener->imageReplacements, 1);
    QVERIFY(m_listener->buttons);
    QVERIFY(!m_timer->isActive());
}

void EndToEndTest::completeProgram_deviceHoldsImage()
{
    for (int i = 0; i < ConfigImage::Size; ++i)
        m_image.set(i, 200 - i);
    startDevice();
    m_transfer->startProgram();
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->infoText,
                              QStringLiteral("Daten erfolgreich programmiert"), TransferTimeout);
    const ConfigImage device = m_device->image();
    for (int i = 0; i < 126; ++i)
        QCOMPARE(device.at(i), m_image.at(i));
    QCOMPARE(device.at(126), deviceImage().at(126)); // the firmware version is never written
    QCOMPARE(device.at(127), deviceImage().at(127));
    QCOMPARE(device.at(62), 10);
    QCOMPARE(m_device->answered(), 126);
}

void EndToEndTest::deviceVanishesMidTransfer_watchdogEndsIt()
{
    SimFaults slow;
    slow.delay = std::chrono::milliseconds(2);
    startDevice(slow);
    const ConfigImage before = m_image;
    m_transfer->startRead();
    QTRY_VERIFY(m_transfer->bytecnt() >= 20);
    m_device->stop();
    m_pty->closeMaster();

    QTRY_VERIFY(!m_port->isOpen());
    const int lost = m_transfer->bytecnt();
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->beeps, 1, 3000);
    QCOMPARE(m_listener->infoText, QStringLiteral("Übertragungsfehler bei Byte %1").arg(lost));
    QCOMPARE(m_listener->infoColour, InfoColour::Red);
    QCOMPARE(m_image, before);
    QVERIFY(m_listener->buttons);

    // The next start tries the port again; it is gone, so nothing happens.
    const int events = m_listener->events;
    m_transfer->startRead();
    QCOMPARE(m_listener->events, events);
    QVERIFY(!m_port->isOpen());
}

void EndToEndTest::noiseBeforeEveryAnswer_readFailsWithImageUntouched()
{
    SimFaults noisy;
    noisy.noiseBeforeEvery = 3;
    startDevice(noisy);
    const ConfigImage before = m_image;
    m_transfer->startRead();
    QTRY_COMPARE_WITH_TIMEOUT(m_listener->beeps, 1, TransferTimeout);
    QVERIFY2(m_listener->infoText.startsWith(QStringLiteral("Leitungsstörung bei Byte ")),
             qPrintable(m_listener->infoText));
    QCOMPARE(m_listener->infoColour, InfoColour::Red);
    QCOMPARE(m_image, before);
    QCOMPARE(m_listener->imageReplacements, 0);
    QVERIFY(m_listener->buttons);
    QVERIFY(!m_timer->isActive());
}

void EndToEndTest::portsThatMustNotOpen_startDoesNothing_data()
{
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
    m_port->setPort(name);
    m_image.set(60, 1);
    const ConfigImage before = m_image;
    m_transfer->startRead();
    m_transfer->startProgram();
    QCOMPARE(m_listener->events, 0);
    QCOMPARE(m_image, before);
    QVERIFY(!m_port->isOpen());
    if (name.startsWith(dir.path())) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep"));
    }
}

QTEST_GUILESS_MAIN(EndToEndTest)
#include "tst_endtoend.moc"
