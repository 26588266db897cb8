// Transfers through the window against a simulated device on a pseudo-terminal.
#include "asnobody.h"
#include "imagetesting.h"
#include "link/engine/devicelink.h"
#include "link/port/comport.h"
#include "pty.h"
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace vesk;

namespace {

// A device image that differs from the defaults in every field the window shows.
ConfigImage deviceImage()
{
    // Fields not set here keep their defaults. The loop gives four more bytes their own values:
    // 0xA0 at 0, 0xA4 at 20 and at 100, since both leave 4 when divided by 16, and 0xAB at 123.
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

// The upper limit of a wait, not its length: the QTRY macros keep the event loop running and go on
// as soon as the value fits.
constexpr int transferTimeoutMs = 5000;

const QString readDone = QStringLiteral("Daten erfolgreich gelesen");
const QString programDone = QStringLiteral("Daten erfolgreich programmiert");

// The state of the port behind a transfer command.
enum class PortState { Absent, Refused, Busy, NotSerial, NoAnswer };

} // namespace

// Lets the state pass through QVariant, as addTransferCommands() hands it on, and through the test
// table.
Q_DECLARE_METATYPE(PortState)

class TransferWindowTest : public WindowTest
{
    Q_OBJECT

private:
    // A command of the window by its component: a button is clicked, a menu
    // item triggered.
    void run(const QByteArray &command)
    {
        // A name that belongs to no push button gives null here and is looked up as a menu item
        // instead.
        if (auto *button = form()->findChild<QPushButton *>(QString::fromLatin1(command)))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            control<QAction>(command.constData())->trigger();
    }

    // Every command that starts a transfer.
    static void addTransferCommands(const QString &suffix, const QVariant &more = {})
    {
        // The caller must have added the "command" column first, and a PortState column after it
        // when it passes a state. The suffix keeps row names distinct, as in "LeseButton, busy"
        // and "LeseButton, absent".
        for (const char *command : {"LeseButton", "ProgButton", "Datenempfangen1", "Datensenden1",
                                    "MitGeraetvergleichen1"}) {
            auto &row = QTest::newRow(qPrintable(QString::fromLatin1(command) + suffix))
                        << QByteArray(command);
            // By default the variant is invalid and the row ends with the command. The reference
            // above is to the row itself, so the state becomes its second value.
            if (more.isValid())
                row << more.value<PortState>();
        }
    }

private slots:
    void initTestCase() { installClassicLook(); }

    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void read_fillsTheWindowWithTheDevicesImage()
    {
        connectDevice(deviceImage());
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        // The click only starts the transfer. The button must be disabled at once, before the wait
        // below lets the event loop carry the bytes.
        QVERIFY(!control("LeseButton")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen"),
                                  transferTimeoutMs);

        // The software version is set to 1 and 24 here, so the expected image does not rest on
        // what the defaults hold there. Every other byte must be the device's.
        ConfigImage expected = deviceImage();
        expected.set(offset::SoftwareMajor, 1);
        expected.set(offset::SoftwareMinor, 24);
        COMPARE_IMAGES(form()->image(), expected);
        // The fields pad their numbers with blanks on the left: an address takes three places, so
        // 42 reads " 42" and 1 reads "  1".
        QCOMPARE(control<QLineEdit>("Adr_self")->text(), QStringLiteral(" 42"));
        QCOMPARE(control<QLineEdit>("timeoutBC")->text(), QStringLiteral(" 3000"));
        QCOMPARE(control<QLabel>("Firmware")->text(), QStringLiteral("3.1"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QVERIFY(control("LeseButton")->isEnabled() && control("ProgButton")->isEnabled());
        QVERIFY(control("Gauge")->isHidden());
        const QStringList log = control<QPlainTextEdit>("MM")->toPlainText().split(u'\n');
        QCOMPARE(log.size(), 1 + 128); // the layout's line "MM", then one per byte
        // The log writes values in decimal, so 0xA0 is expected as "Rx: [0] 160".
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
        // Only bytes 0 to 125 are compared, because programming leaves the device's firmware
        // version alone. The check after the loop confirms this with the 3 that deviceImage() set.
        for (int i = 0; i < 126; ++i)
            QCOMPARE(written.at(i), form()->image().at(i));
        QCOMPARE(written.at(offset::FirmwareMajor), 3); // never written
        QVERIFY(control("ProgButton")->isEnabled());
        QCOMPARE(beeps(), 0);
    }

    void silentDevice_endsWithTheWatchdogMessage()
    {
        SimFaults silent;
        // With 0 the simulated device does not answer even the first request, so the transfer
        // stops at byte 0 and its message carries the advice about the connection.
        silent.silentAfter = 0;
        connectDevice(deviceImage(), silent);
        // Copied before the click, to show that a read that fails leaves the window's image as it
        // was.
        const ConfigImage before = form()->image();
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            info(), QStringLiteral("Übertragungsfehler bei Byte 0    ! Verbindung prüfen !"),
            transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        QVERIFY(control("LeseButton")->isEnabled() && control("ProgButton")->isEnabled());
        QVERIFY(control("Gauge")->isHidden());
        COMPARE_IMAGES(form()->image(), before);
    }

    void portThatDoesNotServe_isReportedInRed_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<PortState>("state");
        // Each state is combined with each of the five transfer commands, which gives 25 rows.
        const std::pair<const char *, PortState> states[]{
            {"absent", PortState::Absent},      {"refused", PortState::Refused},
            {"busy", PortState::Busy},          {"not a serial port", PortState::NotSerial},
            {"no answer", PortState::NoAnswer},
        };
        for (const auto &[name, state] : states)
            addTransferCommands(QStringLiteral(", ") + QLatin1StringView(name),
                                QVariant::fromValue(state));
    }

    // Whatever keeps a transfer from running replaces an earlier success with
    // its cause in red, and leaves the image alone.
    void portThatDoesNotServe_isReportedInRed()
    {
        QFETCH(QByteArray, command);
        QFETCH(PortState, state);
        if (state == PortState::Refused && ::geteuid() == 0)
            VESK_RUN_CASE_AS_NOBODY({}); // root may open any device
        auto *serial = control<ComPort>("RS232");
        PtyPair pty;
        QVERIFY(pty.isValid());
        ComPort holder; // another program that has the port open
        QString expected;
        switch (state) {
        case PortState::Absent:
            serial->setPort(QStringLiteral("ttyVESKGONE"));
            expected = QStringLiteral("Anschluss ttyVESKGONE (/dev/ttyVESKGONE) nicht vorhanden");
            break;
        case PortState::Refused:
            QCOMPARE(::chmod(pty.slavePath().toLocal8Bit().constData(), 0), 0);
            serial->setPort(pty.slavePath());
            expected = QStringLiteral("Kein Zugriff auf %1").arg(pty.slavePath());
            break;
        case PortState::Busy:
            holder.setPort(pty.slavePath());
            holder.open();
            serial->setPort(pty.slavePath());
            expected = QStringLiteral("%1 von anderem Programm belegt").arg(pty.slavePath());
            break;
        case PortState::NotSerial:
            serial->setPort(QStringLiteral("/dev/zero"));
            expected = QStringLiteral("/dev/zero: kein serieller Anschluss");
            break;
        case PortState::NoAnswer: {
            SimFaults silent;
            silent.silentAfter = 0;
            connectDevice(deviceImage(), silent);
            expected = QStringLiteral("Übertragungsfehler bei Byte 0    ! Verbindung prüfen !");
            break;
        }
        }
        form()->showInfo(readDone); // an earlier success
        const ConfigImage before = form()->image();

        run(command);
        // A port's name is shortened on the label, whole in its tooltip.
        QTRY_COMPARE_WITH_TIMEOUT(infoDetail().isEmpty() ? info() : infoDetail(), expected,
                                  transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        COMPARE_IMAGES(form()->image(), before);
        QVERIFY(control("LeseButton")->isEnabled() && control("ProgButton")->isEnabled());
        QVERIFY(control("Gauge")->isHidden());
        QVERIFY(!form()->findChild<QDialog *>());
    }

    // The buttons are disabled while a transfer runs; the menu items are not.
    void duringProgramTransfer_commandsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("command");
        for (const char *command : {"Datenempfangen1", "Datensenden1", "MitGeraetvergleichen1"})
            QTest::newRow(command) << QByteArray(command);
    }

    // The device is never left half-programmed by a command of the window.
    void duringProgramTransfer_commandsAreRefused()
    {
        QFETCH(QByteArray, command);
        connectDevice(deviceImage());
        control<QAction>("Datensenden1")->trigger();
        // Makes sure that programming is still under way. Without this the next command might meet
        // an idle window and there would be nothing to refuse.
        QVERIFY(form()->transfer().progmode() == 1);

        run(command);
        // Checked without waiting: the refusal must be there when the command returns, before the
        // running transfer puts its own message in the label.
        QCOMPARE(info(), QStringLiteral("Programmierung läuft noch"));
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        // The first transfer must go on to its end in spite of the refused command. The beep count
        // stays at 1 below, so success adds no sound.
        QTRY_COMPARE_WITH_TIMEOUT(info(), programDone, transferTimeoutMs);
        const ConfigImage written = device().image();
        for (int i = 0; i < 126; ++i)
            QCOMPARE(written.at(i), form()->image().at(i));
        QCOMPARE(beeps(), 1);
    }

    // A program command during a read ends the read and programs. The read's
    // answer, 300 ms late and equal to byte 0 of the window, is awaited
    // before the program's wake-up bytes and never taken for an echo.
    void programDuringRead_programs()
    {
        ConfigImage slowReader = deviceImage();
        slowReader.set(0, form()->image().at(0));
        connectDevice(slowReader, {.readDelay = std::chrono::milliseconds(300)});
        control<QAction>("Datenempfangen1")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(device().received().endsWith(QByteArray::fromHex("e300")),
                                 transferTimeoutMs);
        control<QAction>("Datensenden1")->trigger();
        QVERIFY(control("Gauge")->isVisible());
        QCOMPARE(control<QProgressBar>("Gauge")->value(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(info(), programDone, transferTimeoutMs);
        QCOMPARE(device().earlyBytes(), 0);
        for (int i = 0; i < 126; ++i)
            QCOMPARE(device().image().at(i), form()->image().at(i));
        QCOMPARE(device().image().at(offset::OwnAddress), 1);
        QCOMPARE(control<QLineEdit>("Adr_self")->text(), QStringLiteral("  1"));
        QCOMPARE(beeps(), 0);
    }

    void menuKeys_commitTheEditWithTheFocusFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("accessKey"); // in "&Kommunikation"
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("beepsExpected");
        QTest::newRow("Daten senden") << "77" << int(Qt::Key_S) << programDone << " 77" << 0;
        // 300 is above the largest address, so leaving the field turns it into 255 with one beep.
        // The transfer itself then ends without a sound.
        QTest::newRow("Daten senden, corrected")
            << "300" << int(Qt::Key_S) << programDone << "255" << 1;
        // Device and window hold the defaults but for the entry.
        QTest::newRow("Mit Gerät vergleichen")
            << "77" << int(Qt::Key_V) << "1 Unterschied zum Gerät"
            << " 77" << 1;
    }

    // An entry typed and not left yet is what a command by the menu's keys
    // sends or compares, committed as leaving the field commits it.
    void menuKeys_commitTheEditWithTheFocusFirst()
    {
        QFETCH(QString, typed);
        QFETCH(int, accessKey);
        QFETCH(QString, result);
        QFETCH(QString, shown);
        QFETCH(int, beepsExpected);
        ConfigImage defaults;
        // The device gets the same defaults as the window, so the typed address is the only byte
        // in which the two can differ.
        defaults.setdefaults();
        connectDevice(defaults);
        auto *edit = control<QLineEdit>("Adr_self");
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, typed);

        QTest::keyClick(edit, Qt::Key_K, Qt::AltModifier);
        // The second key must go to the open menu. Sent earlier, it would have no menu to act on.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key(accessKey));
        QTRY_COMPARE_WITH_TIMEOUT(info(), result, transferTimeoutMs);
        QCOMPARE(edit->text(), shown);
        // The shown text is padded, so it is trimmed before it is turned into a number: " 77"
        // becomes 77.
        QCOMPARE(form()->image().at(offset::OwnAddress), shown.trimmed().toInt());
        // Comparing writes nothing to the device, so its image is checked only after sending.
        if (accessKey == Qt::Key_S)
            QCOMPARE(device().image().at(offset::OwnAddress), shown.trimmed().toInt());
        QCOMPARE(beeps(), beepsExpected);
    }

    void portMenu_whileClosed_onlyStoresTheName()
    {
        // With the port closed, the choice changes the name in the status bar and moves the check
        // mark, but opens nothing.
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
        // The lambda captures the name by value, so the lister keeps its own copy for as long as
        // the form uses it.
        form()->setPortLister([absent] { return QList<FoundPort>{{absent, QString()}}; });
        // The read leaves the port open. Only then does choosing another port try to open it at
        // once; with a closed port the name would just be stored.
        connectDevice(deviceImage());
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen"),
                                  transferTimeoutMs);
        QVERIFY(control<ComPort>("RS232")->isOpen());

        auto *menu = control<QMenu>("MKommunikation");
        // The menu is not really opened, so the signal is sent by hand to make the form fill in
        // the ports before the loop looks for the entry.
        emit menu->aboutToShow(); // lists the ports found now
        QAction *item = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == absent)
                item = action;
        }
        QVERIFY(item);

        // The new port leads to no serial device: the box names the failure.
        const QString boxText = closeMessageBox([item] { item->trigger(); });
        // Only the start of the text is compared, which leaves the error number open.
        QVERIFY2(boxText.startsWith(QStringLiteral("Unable to open com port (Error: ")),
                 qPrintable(boxText));
        // After the failure the new port stays chosen, in the menu and in portName(), although it
        // is not open. The status bar still shows the old one.
        QVERIFY(item->isChecked());
        QCOMPARE(form()->portName(), absent);
        QCOMPARE(control<QLabel>("SB1Panel0")->text(), device().port()); // no redisplay
        QVERIFY(!control<ComPort>("RS232")->isOpen());
    }
};

QTEST_MAIN(TransferWindowTest)
#include "tst_transferwindow.moc"
