// The transfer line that leads to the serial port or to the built-in
// simulated device, and the serial component's handling of the simulator's name.
#include "link/engine/protocol.h"
#include "link/port/comport.h"
#include "link/port/portroute.h"
#include "link/sim/simline.h"
#include "link/sim/simport.h"
#include "pty.h"
#include "simrunner.h"
#include "twinanswer.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace vesk;

// Each test steers the route only through the port name set on the serial component, then sends
// through the route and takes the answer from it. A spy on the route's rxChar tells when an answer
// is in.
class PortRouteTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void simulatorName_closesAnOpenSerialPortQuietly_data();
    void simulatorName_closesAnOpenSerialPortQuietly();
    void simulatorName_neverOpensTheSerialPort();
    void serialName_goesToTheSerialLine();
    void portChange_dropsTheSimulatorsAnswers();

private:
    // Command byte first, then the address. The answer comes later, so callers wait for rxChar
    // before they call take().
    void sendReadRequest(quint8 addr)
    {
        m_route->send(protocol::ReadCommand);
        m_route->send(addr);
    }

    // Declared in order of dependence: the route is built on references to both lines, so it comes
    // last and is destroyed first.
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<ComPort> m_serial;
    std::unique_ptr<SimLine> m_simulator;
    std::unique_ptr<PortRoute> m_route;
};

void PortRouteTest::init()
{
    m_pty = std::make_unique<PtyPair>();
    QVERIFY(m_pty->isValid());
    m_serial = std::make_unique<ComPort>();
    m_simulator = std::make_unique<SimLine>(builtInSimDevice());
    m_route = std::make_unique<PortRoute>(*m_serial, *m_simulator);
}

// Same order as the members' own destruction: the route goes before the lines it refers to, and
// the serial port before the pseudo-terminal it may have open.
void PortRouteTest::cleanup()
{
    m_route.reset();
    m_simulator.reset();
    m_serial.reset();
    m_pty.reset();
}

void PortRouteTest::simulatorName_closesAnOpenSerialPortQuietly_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("SIM") << "SIM";
    QTest::newRow("sim") << "sim";
    QTest::newRow("with options") << "SIM?unplug=2s";
    // What follows the question mark doesn't matter here: even a device path there leaves the name
    // the simulator's.
    QTest::newRow("options not understood") << "sim?/dev/ttyS0";
}

void PortRouteTest::simulatorName_closesAnOpenSerialPortQuietly()
{
    QFETCH(QString, name);
    m_serial->setPort(m_pty->slavePath());
    m_serial->open();
    // Created after the first setPort(), so the count of 1 below belongs to the rename alone.
    QSignalSpy changed(m_serial.get(), &ComPort::portChanged);

    m_serial->setPort(name); // throws nothing
    QVERIFY(!m_serial->isOpen());
    QCOMPARE(m_serial->port(), name);
    QCOMPARE(changed.count(), 1);
    QVERIFY(m_route->toSimulator());
    try {
        m_serial->open();
        // Reached only if open() did not throw.
        QFAIL("the simulator's name opened a device");
    } catch (const EComPort &e) {
        QCOMPARE(e.reason(), OpenFailure::NoSuchPort);
    }
    // Back to a serial name: only stored, like any change while closed.
    m_serial->setPort(m_pty->slavePath());
    QVERIFY(!m_serial->isOpen());
}

void PortRouteTest::simulatorName_neverOpensTheSerialPort()
{
    m_serial->setPort(simulatorPortName());
    QSignalSpy rx(m_route.get(), &PortRoute::rxChar);
    m_route->reopen();
    QVERIFY(!m_serial->isOpen());
    sendReadRequest(offset::FirmwareMinor);
    QTRY_COMPARE(rx.count(), 1);
    // The built-in device holds firmware 3.1, so its minor byte reads 1.
    QCOMPARE(m_route->take(), std::optional<quint8>(1));
}

void PortRouteTest::serialName_goesToTheSerialLine()
{
    ConfigImage image;
    // A marker value to recognise the pseudo-terminal's device by; the simulator's count of 0
    // below shows that it got no request as well.
    image.set(0, 0x5A);
    SimDeviceRunner device(m_pty->masterFd(), SimDevice(image));
    m_serial->setPort(m_pty->slavePath());
    QSignalSpy rx(m_route.get(), &PortRoute::rxChar);
    m_route->reopen();
    QVERIFY(m_serial->isOpen());
    sendReadRequest(0);
    QTRY_COMPARE(rx.count(), 1);
    QCOMPARE(m_route->take(), std::optional<quint8>(0x5A));
    QCOMPARE(m_simulator->device().answered(), 0);
}

void PortRouteTest::portChange_dropsTheSimulatorsAnswers()
{
    m_serial->setPort(simulatorPortName());
    m_route->reopen();
    QSignalSpy rx(m_route.get(), &PortRoute::rxChar);
    // Watching the simulator itself shows that the answer is dropped there, not merely held back
    // by the route.
    QSignalSpy simRx(m_simulator.get(), &SimLine::rxChar);
    sendReadRequest(0);
    // A file brings another name while the answer is on its way.
    m_serial->setPort(QStringLiteral("COM2"));
    // Must come before the zero counts, which would also hold while an answer was still pending.
    QVERIFY(twinHasAnswered());
    QCOMPARE(simRx.count(), 0);
    QCOMPARE(rx.count(), 0);
    // Returning to the simulator must not bring the old answer back.
    m_serial->setPort(simulatorPortName());
    QCOMPARE(m_route->take(), std::nullopt);
}

QTEST_GUILESS_MAIN(PortRouteTest)
#include "tst_portroute.moc"
