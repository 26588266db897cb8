// The items of the port menu for the ports found on this machine.
#include "ui/portmenu.h"

#include <QTest>

using namespace vesk;

Q_DECLARE_METATYPE(QList<FoundPort>)

namespace {

const QList<FoundPort> aDesk = {
    {QStringLiteral("/dev/ttyS0"), QString()},
    {QStringLiteral("/dev/ttyS1"), QStringLiteral("16550A")},
    {QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART")},
    {QStringLiteral("/dev/ttyACM0"), QStringLiteral("  Modem & Co ")},
    {QStringLiteral("/dev/ttyS4"), QString()},
};

} // namespace

class PortMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void listedItems_data();
    void listedItems();
    void checkMark_data();
    void checkMark();
};

void PortMenuTest::listedItems_data()
{
    QTest::addColumn<QList<FoundPort>>("found");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("none found") << QList<FoundPort>() << QStringList() << QStringList();
    QTest::newRow("COM1 and COM2 keep their own items; descriptions trimmed, & kept literal")
        << aDesk
        << QStringList{"/dev/ttyUSB0 – FT232R USB UART", "/dev/ttyACM0 – Modem && Co", "/dev/ttyS4"}
        << QStringList{"/dev/ttyUSB0", "/dev/ttyACM0", "/dev/ttyS4"};
    QTest::newRow("one device reported twice is listed once")
        << QList<FoundPort>{{"/dev/ttyUSB0", "A"}, {"/dev/ttyUSB0", "B"}}
        << QStringList{"/dev/ttyUSB0 – A"} << QStringList{"/dev/ttyUSB0"};
    QTest::newRow("nameless and simulator-named entries are dropped")
        << QList<FoundPort>{{"", "X"}, {"SIM", "Y"}, {"/dev/ttyUSB0", ""}}
        << QStringList{"/dev/ttyUSB0"} << QStringList{"/dev/ttyUSB0"};
}

void PortMenuTest::listedItems()
{
    QFETCH(QList<FoundPort>, found);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, names);
    const PortMenu menu = portMenu(found, QStringLiteral("COM1"), QString());
    QStringList gotTexts, gotNames;
    for (const PortMenuItem &item : menu.listed) {
        gotTexts << item.text;
        gotNames << item.portName;
        QVERIFY(!item.checked);
    }
    QCOMPARE(gotTexts, texts);
    QCOMPARE(gotNames, names);
    QVERIFY(!menu.simulatorChecked);
}

void PortMenuTest::checkMark_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("checkedBefore");
    QTest::addColumn<QString>("checked"); // the listed port checked, if any
    QTest::addColumn<bool>("simulator");

    QTest::newRow("COM1 chosen: nothing listed is checked") << "COM1"
                                                            << ""
                                                            << "" << false;
    QTest::newRow("a file's path leads to a found port") << "/dev/ttyUSB0"
                                                         << ""
                                                         << "/dev/ttyUSB0" << false;
    QTest::newRow("a file's bare name leads to a found port") << "ttyACM0"
                                                              << "/dev/ttyUSB0"
                                                              << "/dev/ttyACM0" << false;
    QTest::newRow("a file's COM2 leaves the check where it was") << "COM2"
                                                                 << "/dev/ttyUSB0"
                                                                 << "/dev/ttyUSB0" << false;
    QTest::newRow("a name found nowhere leaves the check where it was") << "ttyUSB7"
                                                                        << "/dev/ttyACM0"
                                                                        << "/dev/ttyACM0" << false;
    QTest::newRow("the checked port is gone") << "COM2"
                                              << "/dev/ttyUSB9"
                                              << "" << false;
    QTest::newRow("the simulator, any letter case") << "sim"
                                                    << "/dev/ttyUSB0"
                                                    << "" << true;
}

void PortMenuTest::checkMark()
{
    QFETCH(QString, current);
    QFETCH(QString, checkedBefore);
    QFETCH(QString, checked);
    QFETCH(bool, simulator);
    const PortMenu menu = portMenu(aDesk, current, checkedBefore);
    QStringList got;
    for (const PortMenuItem &item : menu.listed) {
        if (item.checked)
            got << item.portName;
    }
    QCOMPARE(got, checked.isEmpty() ? QStringList() : QStringList{checked});
    QCOMPARE(menu.simulatorChecked, simulator);
}

QTEST_GUILESS_MAIN(PortMenuTest)
#include "tst_portmenu.moc"
