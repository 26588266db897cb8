// The items of the port menu for the ports found on this machine.
#include "ui/portmenu.h"

#include <QTest>

using namespace vesk;

// Needed for the column of this type in listedItems_data(), whose values travel as QVariant. It
// has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(QList<FoundPort>)

namespace {

// One desk's ports as the system names them: the first two are the ports
// that "COM1" and "COM2" stand for, then two USB adapters and a fifth port.
// A file may name a port otherwise (other), and name one never found
// (absent); a port found before may be gone (gone).
struct DeskNames
{
    QString s0, s1, usb, acm, s4;
    QString acmOther, absent, gone;
};
#ifdef Q_OS_WIN
// The other name com4 differs from COM4 in letter case only.
const DeskNames desk{"COM1", "COM2", "COM3", "COM4", "COM5", "com4", "COM17", "COM19"};
#else
// Here the other name lacks the folder: ttyACM0 for /dev/ttyACM0.
const DeskNames desk{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyACM0",
                     "/dev/ttyS4", "ttyACM0",    "ttyUSB7",      "/dev/ttyUSB9"};
#endif

// The blanks and the ampersand around "Modem & Co" are there on purpose: the first must be
// trimmed, the second must survive as text.
const QList<FoundPort> aDesk = {
    {desk.s0, QString()},
    {desk.s1, QStringLiteral("16550A")},
    {desk.usb, QStringLiteral("FT232R USB UART")},
    {desk.acm, QStringLiteral("  Modem & Co ")},
    {desk.s4, QString()},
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
    // Five ports go in and three come out. A single & in a menu text would underline the next
    // letter, so it is doubled. The last port has no description and gets no dash.
    QTest::newRow("COM1 and COM2 keep their own items; descriptions trimmed, & kept literal")
        << aDesk
        << QStringList{desk.usb + " – FT232R USB UART", desk.acm + " – Modem && Co", desk.s4}
        << QStringList{desk.usb, desk.acm, desk.s4};
    // The first report wins, so description A stays and B is dropped with its entry.
    QTest::newRow("one device reported twice is listed once")
        << QList<FoundPort>{{desk.usb, "A"}, {desk.usb, "B"}} << QStringList{desk.usb + " – A"}
        << QStringList{desk.usb};
    QTest::newRow("nameless and simulator-named entries are dropped")
        << QList<FoundPort>{{"", "X"}, {"SIM", "Y"}, {desk.usb, ""}} << QStringList{desk.usb}
        << QStringList{desk.usb};
}

void PortMenuTest::listedItems()
{
    QFETCH(QList<FoundPort>, found);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, names);
    // COM1 has a fixed item outside the list and nothing was checked before, so no listed item may
    // be checked.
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
    // checkedBefore is the port whose item carried the check until now; portMenu falls back to it
    // when the current name has no item in the list.
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("checkedBefore");
    QTest::addColumn<QString>("checked"); // the listed port checked, if any
    QTest::addColumn<bool>("simulator");

    QTest::newRow("COM1 chosen: nothing listed is checked") << "COM1"
                                                            << ""
                                                            << "" << false;
    QTest::newRow("a file's name leads to a found port") << desk.usb << "" << desk.usb << false;
    QTest::newRow("a file's other name leads to a found port")
        << desk.acmOther << desk.usb << desk.acm << false;
    QTest::newRow("a file's COM2 leaves the check where it was")
        << "COM2" << desk.usb << desk.usb << false;
    QTest::newRow("a name found nowhere leaves the check where it was")
        << desk.absent << desk.acm << desk.acm << false;
    // The fallback works only for a port still found: desk.gone is not in aDesk, so no item is
    // checked.
    QTest::newRow("the checked port is gone") << "COM2" << desk.gone << "" << false;
    // Choosing the simulator takes the check away from a listed port, although that port is still
    // there.
    QTest::newRow("the simulator, any letter case") << "sim" << desk.usb << "" << true;
}

void PortMenuTest::checkMark()
{
    QFETCH(QString, current);
    QFETCH(QString, checkedBefore);
    QFETCH(QString, checked);
    QFETCH(bool, simulator);
    const PortMenu menu = portMenu(aDesk, current, checkedBefore);
    // Collecting the names of all checked items, not just the first, makes a second check mark
    // fail the comparison.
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
