// Transfers through the window against a simulated device on a pseudo-terminal.
#include "link/comport.h"
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace vesk;

namespace {

// A device image that differs from the defaults in every field the window shows.
ConfigImage deviceImage()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 42);
    image.set(offset::TargetAddress, 43);
    image.set(offset::SourceAddress, 44);
    image.setU16(offset::TimeoutBC, 3000);
    image.set(offset::FirmwareMajor, 3);
    image.set(offset::FirmwareMinor, 1);
    for (int i : {0, 20, 100, 123})
        image.set(i, 0xA0 + i % 16);
    return image;
}

constexpr int transferTimeoutMs = 5000;

} // namespace

class TransferWindowTest : public WindowTest
{
    Q_OBJECT

private:
private slots:
    void initTestCase() { installClassicLook(); }

    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void read_fillsTheWindowWithTheDevicesImage()
    {
        connectDevice(deviceImage());
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QVERIFY(!control("LeseButton")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen"),
                                  transferTimeoutMs);

        ConfigImage expected = deviceImage();
        expected.set(offset::SoftwareMajor, 1);
        expected.set(offset::SoftwareMinor, 24);
        QVERIFY(form()->image() == expected);
        QCOMPARE(control<QLineEdit>("Adr_self")->text(), QStringLiteral(" 42"));
        QCOMPARE(control<QLineEdit>("timeoutBC")->text(), QStringLiteral(" 3000"));
        QCOMPARE(control<QLabel>("Firmware")->text(), QStringLiteral("3.1"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QVERIFY(control("LeseButton")->isEnabled() && control("ProgButton")->isEnabled());
        QVERIFY(control("Gauge")->isHidden());
        const QStringList log = control<QPlainTextEdit>("MM")->toPlainText().split(u'\n');
        QCOMPARE(log.size(), 1 + 128); // the layout's line "MM", then one per byte
        QCOMPARE(log.at(1), QStringLiteral("Rx: [0] %1").arg(0xA0));
        QCOMPARE(log.last(), QStringLiteral("Rx: [127] 1"));
        QCOMPARE(beeps(), 0);
    }

    void program_sendsTheCommittedEdit()
    {
        connectDevice(deviceImage());
        auto *edit = control<QLineEdit>("Adr_self");
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("77"));
        // The click on the button takes the focus first, which commits the entry.
        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich programmiert"),
                                  transferTimeoutMs);

        const ConfigImage written = device().image();
        QCOMPARE(written.at(offset::OwnAddress), 77);
        for (int i = 0; i < 126; ++i)
            QCOMPARE(written.at(i), form()->image().at(i));
        QCOMPARE(written.at(offset::FirmwareMajor), 3); // never written
        QVERIFY(control("ProgButton")->isEnabled());
        QCOMPARE(beeps(), 0);
    }

    void silentDevice_endsWithTheWatchdogMessage()
    {
        SimFaults silent;
        silent.silentAfter = 0;
        connectDevice(deviceImage(), silent);
        const ConfigImage before = form()->image();
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            info(), QStringLiteral("Übertragungsfehler bei Byte 0    ! Verbindung prüfen !"),
            transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        QVERIFY(control("LeseButton")->isEnabled() && control("ProgButton")->isEnabled());
        QVERIFY(control("Gauge")->isHidden());
        QVERIFY(form()->image() == before);
    }

    void portMenu_whileClosed_onlyStoresTheName()
    {
        control<QAction>("COM21")->trigger();
        QCOMPARE(control<QLabel>("SB1Panel0")->text(), QStringLiteral("COM2"));
        QVERIFY(!control<ComPort>("RS232")->isOpen());
        QVERIFY(control<QAction>("COM21")->isChecked() && !control<QAction>("COM11")->isChecked());
        QCOMPARE(beeps(), 0);
    }

    void portMenu_whenTheNewPortWillNotOpen_showsTheErrorBox()
    {
        // A port listed in the menu that cannot exist, so no real port is ever tried.
        const QString absent = QStringLiteral("/dev/vesk-no-such-port");
        form()->setPortLister([absent] { return QList<FoundPort>{{absent, QString()}}; });
        connectDevice(deviceImage());
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen"),
                                  transferTimeoutMs);
        QVERIFY(control<ComPort>("RS232")->isOpen());

        auto *menu = control<QMenu>("MKommunikation");
        emit menu->aboutToShow(); // lists the ports found now
        QAction *item = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == absent)
                item = action;
        }
        QVERIFY(item);

        // The new port leads to no serial device: the box names the failure.
        const QString boxText = closeMessageBox([item] { item->trigger(); });
        QVERIFY2(boxText.startsWith(QStringLiteral("Unable to open com port (Error: ")),
                 qPrintable(boxText));
        QVERIFY(item->isChecked());
        QCOMPARE(form()->portName(), absent);
        QCOMPARE(control<QLabel>("SB1Panel0")->text(), device().port()); // no redisplay
        QVERIFY(!control<ComPort>("RS232")->isOpen());
    }
};

QTEST_MAIN(TransferWindowTest)
#include "tst_transferwindow.moc"
