// What the port check writes for each outcome of trying to open the port.
#include "ui/portcheck.h"
#include "ui/searchtexts.h"

#include <QTest>

using namespace vesk;

namespace {

// The system's names of the ports that "COM1" and "COM2" stand for, and of a USB adapter.
#ifdef Q_OS_WIN
const QString com1 = QStringLiteral("COM1"), com2 = QStringLiteral("COM2"),
              usb = QStringLiteral("COM3");
#else
const QString com1 = QStringLiteral("/dev/ttyS0"), com2 = QStringLiteral("/dev/ttyS1"),
              usb = QStringLiteral("/dev/ttyUSB0");
#endif

} // namespace

class PortCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void message_data();
    void message();
    void adapterLatency_data();
    void adapterLatency();
    void deviceCheck_data();
    void deviceCheck();
    void searchPorts_namesAsThePortMenu();
};

// The first five columns are the members of the probe in the order message() passes them; text and
// red are what must come back. A column added here needs a QFETCH of the same name and type there.
void PortCheckTest::message_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("device");
    QTest::addColumn<bool>("simulator");
    QTest::addColumn<OpenFailure>("failure");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");

    // Name and device differ, so both appear: COM1 (/dev/ttyS0). The next row has the same path in
    // both, and the text gives it once.
    QTest::newRow("COM1 opens") << "COM1"
                                << "/dev/ttyS0" << false << OpenFailure::None << ""
                                << "Verbindung: COM1 (/dev/ttyS0) geöffnet" << false;
    QTest::newRow("a path opens") << "/dev/ttyUSB0"
                                  << "/dev/ttyUSB0" << false << OpenFailure::None << ""
                                  << "Verbindung: /dev/ttyUSB0 geöffnet" << false;
    QTest::newRow("simulator") << "SIM"
                               << "" << true << OpenFailure::None << ""
                               << "Verbindung: Simulator (ohne Gerät) bereit" << false;
    QTest::newRow("absent") << "COM2"
                            << "/dev/ttyS1" << false << OpenFailure::NoSuchPort << ""
                            << "Anschluss COM2 (/dev/ttyS1) nicht vorhanden" << true;
    // An empty device means that the name led to nothing, so the text holds the name alone,
    // without empty brackets.
    QTest::newRow("a name for no device") << "/tmp/x"
                                          << "" << false << OpenFailure::NoSuchPort << ""
                                          << "Anschluss /tmp/x nicht vorhanden" << true;
    // The failure is NoSuchPort as in the rows above, but an empty name gets a sentence of its own
    // instead of a gap where the name would stand.
    QTest::newRow("no name (a file of 128 lines)") << ""
                                                   << "" << false << OpenFailure::NoSuchPort << ""
                                                   << "Kein Anschluss eingestellt" << true;
    QTest::newRow("a device but no serial port")
        << "/dev/zero"
        << "/dev/zero" << false << OpenFailure::NotSerial << ""
        << "/dev/zero: kein serieller Anschluss" << true;
    // With a group given, the text tells the user what to do and leaves the port out; the next row
    // has no group and falls back to naming the port.
    QTest::newRow("refused, the group may open it")
        << "ttyUSB0"
        << "/dev/ttyUSB0" << false << OpenFailure::AccessRefused << "dialout"
        << "Kein Zugriff: Gruppe \"dialout\" beitreten, neu anmelden" << true;
    QTest::newRow("refused, no group may open it")
        << "/dev/ttyUSB0"
        << "/dev/ttyUSB0" << false << OpenFailure::AccessRefused << ""
        << "Kein Zugriff auf /dev/ttyUSB0" << true;
    QTest::newRow("in use") << "/dev/ttyACM0"
                            << "/dev/ttyACM0" << false << OpenFailure::InUse << ""
                            << "/dev/ttyACM0 von anderem Programm belegt" << true;
    QTest::newRow("other failure") << "COM1"
                                   << "/dev/ttyS0" << false << OpenFailure::Other << ""
                                   << "COM1 (/dev/ttyS0) lässt sich nicht öffnen" << true;
}

void PortCheckTest::message()
{
    QFETCH(QString, name);
    QFETCH(QString, device);
    QFETCH(bool, simulator);
    QFETCH(OpenFailure, failure);
    QFETCH(QString, group);
    QFETCH(QString, text);
    QFETCH(bool, red);
    // The order of the values must match PortProbe. The latency members are not given and keep
    // their defaults, which must add nothing to the text.
    const StatusMessage message = portCheckMessage({name, device, simulator, failure, group});
    QCOMPARE(message.text, text);
    QCOMPARE(message.failure, red);
}

void PortCheckTest::adapterLatency_data()
{
    QTest::addColumn<int>("latencyTimerMs");
    QTest::addColumn<bool>("lowLatency");
    QTest::addColumn<QString>("text");
    const QString opened = QStringLiteral("Verbindung: /dev/ttyUSB0 geöffnet");
    // -1 stands for a port without a latency timer: the text ends after the opening, whatever
    // lowLatency says.
    QTest::newRow("no USB adapter") << -1 << false << opened;
    QTest::newRow("built-in port in low-latency mode") << -1 << true << opened;
    QTest::newRow("low latency took effect") << 1 << true << opened + ", Latenz 1 ms";
    // The text follows the timer and not the mode: 1 ms reads the same whether lowLatency is true
    // or false.
    QTest::newRow("refused, timer set by hand") << 1 << false << opened + ", Latenz 1 ms";
    QTest::newRow("refused, the driver's default")
        << 16 << false << opened + ", Latenz 16 ms, träge";
}

void PortCheckTest::adapterLatency()
{
    QFETCH(int, latencyTimerMs);
    QFETCH(bool, lowLatency);
    QFETCH(QString, text);
    // The failure member keeps its default, which has to mean success for these texts. A slow
    // timer is a remark on an open port, so even the 16 ms row must not be red.
    PortProbe probe;
    probe.name = probe.device = QStringLiteral("/dev/ttyUSB0");
    probe.latencyTimerMs = latencyTimerMs;
    probe.lowLatency = lowLatency;
    const StatusMessage message = portCheckMessage(probe);
    QCOMPARE(message.text, text);
    QVERIFY(!message.failure);
}

void PortCheckTest::deviceCheck_data()
{
    QTest::addColumn<DeviceProbeResult>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");
    using K = DeviceProbeResult::Kind;
    // The other two probes are copies of this one. Name and device are overwritten together,
    // otherwise the texts would show both.
    PortProbe opened;
    opened.name = "COM1";
    opened.device = "/dev/ttyS0";
    PortProbe sluggish = opened;
    sluggish.name = sluggish.device = "/dev/ttyUSB0";
    sluggish.latencyTimerMs = 16;
    PortProbe inUse = opened;
    inUse.name = inUse.device = "/dev/ttyACM0";
    inUse.failure = OpenFailure::InUse;

    QTest::newRow("answers") << DeviceProbeResult{K::Answered, opened, 3, 1, 7}
                             << "Gerät antwortet, Firmware 3.1" << false;
    QTest::newRow("answers through a sluggish adapter")
        << DeviceProbeResult{K::Answered, sluggish, 12, 0, 7}
        << "Gerät antwortet, Firmware 12.0, Latenz 16 ms, träge" << false;
    // The port did open, yet red is expected: a device that does not answer counts as a failed
    // check.
    QTest::newRow("silent") << DeviceProbeResult{K::Silent, opened}
                            << "Anschluss geöffnet, aber kein Gerät antwortet" << true;
    // Without a question to the device there is no answer to report, so the text is the one
    // portCheckMessage gives for the same probe.
    QTest::newRow("not asked: the port's finding")
        << DeviceProbeResult{K::NotAsked, inUse} << "/dev/ttyACM0 von anderem Programm belegt"
        << true;
}

void PortCheckTest::deviceCheck()
{
    QFETCH(DeviceProbeResult, result);
    QFETCH(QString, text);
    QFETCH(bool, red);
    const StatusMessage message = deviceCheckMessage(result);
    QCOMPARE(message.text, text);
    QCOMPARE(message.failure, red);
}

// The devices of "COM1" and "COM2" under those names, each port once, and
// never the simulated device.
void PortCheckTest::searchPorts_namesAsThePortMenu()
{
    // Found as USB, COM2, COM1 but expected as COM1, COM2, USB: passing the list on in the order
    // found would fail.
    const QList<FoundPort> found{{usb, "FT232R"}, {com2, ""}, {com1, ""}};
    QCOMPARE(searchPorts(found), (QStringList{"COM1", "COM2", usb}));
    QCOMPARE(searchPorts({}), QStringList());
}

QTEST_GUILESS_MAIN(PortCheckTest)
#include "tst_portcheck.moc"
