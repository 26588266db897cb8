// What the transfer engine expects of its line, asked of every line it can
// be given: the serial port over a pseudo-terminal, the simulated device's
// line, the route between the two, and the fake of the engine's tests.
#include "fakeline.h"
#include "link/engine/protocol.h"
#include "link/port/comport.h"
#include "link/port/comportline.h"
#include "link/port/portroute.h"
#include "link/sim/simline.h"
#include "link/sim/simport.h"
#include "pty.h"
#include "simrunner.h"

#include <QSignalSpy>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

using namespace vesk;

namespace {

// Every byte differs from its index and from the defaults.
ConfigImage farImage()
{
    ConfigImage image;
    for (int i = 0; i < ConfigImage::Size; ++i)
        image.set(i, quint8(3 * i + 7));
    return image;
}

// A line with a device at its far end that holds farImage().
class LineRig
{
public:
    virtual ~LineRig() = default;
    virtual ByteLine &line() = 0;
    // Waits until `count` answers wait on the tool's side, untaken.
    virtual bool waitUntilWaiting(int count) = 0;
};

// A line that announces its bytes as the serial component does: rxChar
// with the number waiting.
class AnnouncingRig : public LineRig
{
public:
    // The announcements come from the event loop, which runs only here, and
    // the bytes announced before were taken.
    bool waitUntilWaiting(int count) override
    {
        m_rx->clear();
        return QTest::qWaitFor(
            [&] { return !m_rx->isEmpty() && m_rx->last().at(0).toInt() >= count; });
    }

protected:
    template <class Line> void listenTo(Line &line)
    {
        m_rx = std::make_unique<QSignalSpy>(&line, &Line::rxChar);
    }

private:
    std::unique_ptr<QSignalSpy> m_rx;
};

class SerialRig : public AnnouncingRig
{
public:
    SerialRig() : m_device(m_pty.masterFd(), SimDevice(farImage()))
    {
        m_port.setPort(m_pty.slavePath());
        listenTo(m_port);
    }
    ByteLine &line() override { return m_line; }

private:
    PtyPair m_pty;
    SimDeviceRunner m_device;
    ComPort m_port;
    ComPortLine m_line{m_port};
};

class SimRig : public AnnouncingRig
{
public:
    SimRig() { listenTo(m_line); }
    ByteLine &line() override { return m_line; }

private:
    SimLine m_line{SimDevice(farImage())};
};

// The route, to the simulator or to a serial port behind which the same
// device sits.
class RouteRig : public AnnouncingRig
{
public:
    explicit RouteRig(bool toSimulator) : m_device(m_pty.masterFd(), SimDevice(farImage()))
    {
        m_port.setPort(toSimulator ? simulatorPortName() : m_pty.slavePath());
        listenTo(m_route);
    }
    ByteLine &line() override { return m_route; }

private:
    PtyPair m_pty;
    SimDeviceRunner m_device;
    ComPort m_port;
    SimLine m_simulator{SimDevice(farImage())};
    PortRoute m_route{m_port, m_simulator};
};

// The fake with a device that answers at once, as the engine's tests make
// it answer by hand.
class FakeRig : public LineRig
{
public:
    ByteLine &line() override { return m_line; }
    bool waitUntilWaiting(int count) override { return int(m_line.incoming.size()) >= count; }

private:
    class AnsweredLine : public FakeLine
    {
    public:
        void send(quint8 byte) override
        {
            FakeLine::send(byte);
            for (const SimDevice::Answer &answer : m_device.receive(byte, SimDevice::Clock::now()))
                incoming.push_back(answer.byte);
        }

    private:
        SimDevice m_device{farImage()};
    };
    AnsweredLine m_line;
};

struct RigKind
{
    const char *name;
    std::function<std::unique_ptr<LineRig>()> make;
};

const std::array<RigKind, 5> rigKinds{{
    {"serial port on a pseudo-terminal", [] { return std::make_unique<SerialRig>(); }},
    {"simulated device's line", [] { return std::make_unique<SimRig>(); }},
    {"route to the simulator", [] { return std::make_unique<RouteRig>(true); }},
    {"route to a serial port", [] { return std::make_unique<RouteRig>(false); }},
    {"fake of the engine's tests", [] { return std::make_unique<FakeRig>(); }},
}};

} // namespace

class ByteLineTest : public QObject
{
    Q_OBJECT

private slots:
    void line_keepsTheEnginesContract_data();
    void line_keepsTheEnginesContract();
};

void ByteLineTest::line_keepsTheEnginesContract_data()
{
    QTest::addColumn<int>("kind");
    for (int kind = 0; kind < int(rigKinds.size()); ++kind)
        QTest::newRow(rigKinds[kind].name) << kind;
}

void ByteLineTest::line_keepsTheEnginesContract()
{
    QFETCH(int, kind);
    const std::unique_ptr<LineRig> rig = rigKinds[kind].make();
    ByteLine &line = rig->line();
    const ConfigImage image = farImage();

    line.reopen();
    QCOMPARE(line.take(), std::nullopt); // nothing waits, and take() does not wait

    // One request byte by byte, the next in one call: both reach the device
    // whole and in order, and the answers wait until taken, one per take().
    line.send(protocol::ReadCommand);
    line.send(1);
    const std::array<quint8, 2> second{protocol::ReadCommand, 2};
    line.sendAll(second);
    QVERIFY(rig->waitUntilWaiting(2));
    QCOMPARE(line.take(), std::optional<quint8>(image.at(1)));
    QCOMPARE(line.take(), std::optional<quint8>(image.at(2)));
    QCOMPARE(line.take(), std::nullopt);

    // Every value passes unchanged, the wake-up byte and 0xFF among them.
    for (const quint8 value : {quint8(0x00), quint8(0x11), quint8(0x13), quint8(0xFF)}) {
        const std::array<quint8, 3> write{protocol::WriteCommand, 3, value};
        line.sendAll(write);
        QVERIFY(rig->waitUntilWaiting(1));
        QCOMPARE(line.take(), std::optional<quint8>(value));
    }

    // Reopening drops what waits.
    const std::array<quint8, 2> third{protocol::ReadCommand, 4};
    line.sendAll(third);
    QVERIFY(rig->waitUntilWaiting(1));
    line.reopen();
    QCOMPARE(line.take(), std::nullopt);
}

QTEST_GUILESS_MAIN(ByteLineTest)
#include "tst_byteline.moc"
