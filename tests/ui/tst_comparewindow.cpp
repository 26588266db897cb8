// The compares through the window: the menu items, the compare with the
// device and the check after programming, against the built-in simulator.
#include "imagetesting.h"
#include "link/engine/devicelink.h"
#include "link/port/comport.h"
#include "link/sim/simline.h"
#include "model/fieldtable.h"
#include "ui/URxTx01.h"
#include "ui/comparedialog.h"
#include "ui/look.h"
#include "windowtesting.h"
#ifdef Q_OS_UNIX
#include "pty.h"
#include "simrunner.h"
#endif

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace vesk;

namespace {

// The limit for one transfer, in milliseconds. The polling macros go on as soon as the awaited
// text appears, so a generous limit costs time only when a test fails. Tests that program and then
// check wait up to twice as long, as the device is written and then read back.
constexpr int transferTimeoutMs = 10000;
// The simulator's results say that it answered, not a device.
QString onSimulator(const QString &result)
{
    return result + QStringLiteral(" (Simulator)");
}
const QString readDone = onSimulator(QStringLiteral("Daten erfolgreich gelesen"));

// What the built-in simulated device holds at start.
ConfigImage simulatorImage()
{
    return builtInSimDevice().image();
}

// The image the window holds after taking over a device's data: the device's bytes, but with this
// program's own software version in the two version bytes. Works on a copy, so the caller's image
// stays as it was.
ConfigImage stamped(ConfigImage image)
{
    image.set(offset::SoftwareMajor, SoftwareVersionMajor);
    image.set(offset::SoftwareMinor, SoftwareVersionMinor);
    return image;
}

} // namespace

class CompareWindowTest : public WindowTest
{
    Q_OBJECT

private:
    // Has to come before read() and before any compare whose expected text went through
    // onSimulator(), since the suffix appears for the built-in simulator.
    void useSimulator() { control<QAction>("Simulator1")->trigger(); }
    void read()
    {
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), readDone, transferTimeoutMs);
    }
    // Enters a value as the user does, committed by the Enter key.
    void enter(const char *edit, const QString &text)
    {
        // The click gives the field the focus before the keys arrive. After "77" and Return in
        // Adr_self, the window's image holds the number 77 at offset::OwnAddress.
        auto *line = control<QLineEdit>(edit);
        QTest::mouseClick(line, Qt::LeftButton);
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
    // Looks the dialog up afresh on each call and gives null when there is none. The tests use
    // that null as the sign that the dialog has closed, so don't keep the pointer across a step
    // that closes it.
    CompareDialog *compareDialog() const { return form()->findChild<CompareDialog *>(); }
    // The compare dialog's rows: name, window, device.
    QList<QStringList> comparedRows() const
    {
        QList<QStringList> rows;
        auto *table = compareDialog()->findChild<QTableWidget *>();
        // A dialog without a table yields an empty list, which then fails the caller's comparison
        // instead of crashing. The dialog itself must be open.
        for (int row = 0; table && row < table->rowCount(); ++row)
            rows << QStringList{table->item(row, 0)->text(), table->item(row, 1)->text(),
                                table->item(row, 2)->text()};
        return rows;
    }
    void compareWithDevice(const QString &summary)
    {
        control<QAction>("MitGeraetvergleichen1")->trigger();
        // The trigger only starts the compare; its end shows in the status text. The summary
        // differs from the text read() left there, so the old status cannot end the wait early.
        QTRY_COMPARE_WITH_TIMEOUT(info(), summary, transferTimeoutMs);
        QVERIFY(compareDialog());
        QVERIFY(compareDialog()->isVisible());
        QCOMPARE(compareDialog()->windowTitle(), QStringLiteral("Vergleich mit dem Gerät"));
    }

    // The texts of a menu's items, separators as empty texts.
    QStringList menuTexts(const char *menu) const
    {
        QStringList texts;
        for (const QAction *item : control<QMenu>(menu)->actions())
            texts << item->text();
        return texts;
    }

private slots:
    void initTestCase() { installClassicLook(); }

    // What the window compares, not the pace of the answers.
    void init() { openWindow({.pacedSimulator = false}); }

    // Runs after each test, failed ones too, so that init() opens a fresh window for the next one.
    void cleanup() { closeWindow(); }

    void compareAfterRead_noDifferences()
    {
        useSimulator();
        read();
        // Taken after the read, so that the comparison at the end shows what the compare alone did
        // to the image: nothing.
        const ConfigImage before = form()->image();
        compareWithDevice(onSimulator(QStringLiteral("Gerät stimmt überein")));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QVERIFY(compareDialog()->findChild<QLabel *>(QStringLiteral("KeineUnterschiede")));
        QCOMPARE(findComponent<QLabel>(compareDialog(), "Verglichen")->text(),
                 QStringLiteral("Gerät an ") + form()->portName());
        // With no difference there is nothing to take over, so the button is off.
        QVERIFY(
            !findComponent<QPushButton>(compareDialog(), "Geraetedatenuebernehmen")->isEnabled());
        COMPARE_IMAGES(form()->image(), before);
        QCOMPARE(beeps(), 0);
    }

    // The compare reads the whole device, as "Auslesen" does, but leaves the
    // window's image until the user takes the device's.
    void compareAfterEdit_namesTheField_takesOverTheDevice()
    {
        useSimulator();
        read();
        enter("Adr_self", QStringLiteral("77"));
        auto *log = control<QPlainTextEdit>("MM");
        // Counted after the read and the entry, because both may have logged already. If 130 lines
        // stood here, 258 must stand there after the compare.
        const int logLines = log->blockCount();

        compareWithDevice(onSimulator(QStringLiteral("1 Unterschied zum Gerät")));
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        QCOMPARE(log->blockCount(), logLines + 128);
        QCOMPARE(comparedRows(), (QList<QStringList>{{"Eigene Adresse B", "77", "1"}}));
        // Still the user's 77: showing the difference has not touched the image yet.
        QCOMPARE(form()->image().at(offset::OwnAddress), 77);

        findComponent<QPushButton>(compareDialog(), "Geraetedatenuebernehmen")->click();
        // The dialog goes away through the event loop, so its absence is polled for rather than
        // checked at once.
        QTRY_VERIFY(!compareDialog());
        COMPARE_IMAGES(form()->image(), stamped(simulatorImage()));
        // The field pads the number to three characters, so address 1 reads as two spaces and a 1.
        QCOMPARE(control<QLineEdit>("Adr_self")->text(), QStringLiteral("  1"));
        QCOMPARE(control<QLabel>("Firmware")->text(), QStringLiteral("3.1"));
    }

    void programWithCheck_reportsProgrammedAndChecked()
    {
        auto *check = control<QAction>("NachdemProgrammierenpruefen1");
        // The check is off unless the user turns it on, which programWithoutCheck_readsNothingBack
        // relies on.
        QVERIFY(check->isCheckable() && !check->isChecked());
        check->setChecked(true);
        useSimulator();
        enter("Adr_fremd1", QStringLiteral("9"));
        enter("timeoutAB", QStringLiteral("40"));
        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), onSimulator(QStringLiteral("Programmiert und geprüft")),
                                  2 * transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::black));
        // A check that finds the device as programmed opens no dialog; the status text is enough.
        QVERIFY(!compareDialog());
        QVERIFY(control("ProgButton")->isEnabled() && control("Gauge")->isHidden());
        QCOMPARE(beeps(), 0);
    }

#ifdef Q_OS_UNIX // devices of our own, on pseudo-terminals
    void programWithCheck_deviceKeptAnOldByte_namesTheField()
    {
        SimFaults worn;
        // The simulated device keeps its old byte at this offset whatever is written. The window
        // sends 77, the device still holds 1, and the read after programming brings the difference
        // to light.
        worn.keepsOldByteAt = offset::OwnAddress;
        // A device of our own on a pseudo-terminal, for the faults of a device.
        connectDevice(simulatorImage(), worn);
        control<QAction>("NachdemProgrammierenpruefen1")->setChecked(true);
        enter("Adr_self", QStringLiteral("77"));
        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(),
                                  QStringLiteral("Abweichend programmiert: Eigene Adresse B"),
                                  2 * transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        QVERIFY(compareDialog());
        QCOMPARE(comparedRows(), (QList<QStringList>{{"Eigene Adresse B", "77", "1"}}));
    }

    // The device goes between the last echo and the check's read.
    void programWithCheck_deviceGone_saysTheCheckDidNotRun()
    {
        PtyPair pty;
        QVERIFY(pty.isValid());
        // Held by pointer so that the test can end the device midway. Declared after pty, so it is
        // also destroyed first, while the descriptor it works on is still open.
        auto device = std::make_unique<SimDeviceRunner>(pty.masterFd(), SimDevice());
        control<ComPort>("RS232")->setPort(pty.slavePath());
        // The end of programming is the moment to pull the device. The runner stops before the
        // master end closes, since it works on that descriptor. The lambda refers to locals of
        // this test, so the link must not finish again once they are gone.
        connect(control<DeviceLink>("DeviceLink"), &DeviceLink::finished, this, [&] {
            device.reset();
            pty.closeMaster();
        });
        control<QAction>("NachdemProgrammierenpruefen1")->setChecked(true);

        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            info(), QStringLiteral("Ungeprüft: Anschluss %1 nicht vorhanden").arg(pty.slavePath()),
            transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        // Nothing was read back, so there are no differences to show.
        QVERIFY(!compareDialog());
        QVERIFY(control("ProgButton")->isEnabled() && control("Gauge")->isHidden());
    }
#endif

    // Return in the compare dialog closes it: taking the device's data over
    // needs a click or the button's access key.
    void compareDialog_returnCloses_accessKeyTakesOver_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifier");
        QTest::addColumn<int>("ownAddress");
        // The last column tells who won: 77 is the window's entry, kept; 1 is the device's
        // address, taken over.
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 77;
        // The keypad's Enter is a key of its own in Qt and comes with the keypad modifier, so it
        // gets its own row.
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 77;
        QTest::newRow("Alt+G") << int(Qt::Key_G) << int(Qt::AltModifier) << 1;
    }
    void compareDialog_returnCloses_accessKeyTakesOver()
    {
        QFETCH(int, key);
        QFETCH(int, modifier);
        QFETCH(int, ownAddress);
        useSimulator();
        read();
        enter("Adr_self", QStringLiteral("77"));
        compareWithDevice(onSimulator(QStringLiteral("1 Unterschied zum Gerät")));
        // The keys are sent once the dialog is really on screen, so that it can handle them.
        QVERIFY(QTest::qWaitForWindowExposed(compareDialog()));

        QTest::keyClick(compareDialog(), Qt::Key(key), Qt::KeyboardModifiers(modifier));
        // Each of the keys closes the dialog, so closing alone proves nothing; the address in the
        // image tells the two outcomes apart.
        QTRY_VERIFY(!compareDialog());
        QCOMPARE(form()->image().at(offset::OwnAddress), ownAddress);
    }

    void programWithoutCheck_readsNothingBack()
    {
        useSimulator();
        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        const QString programmed = onSimulator(QStringLiteral("Daten erfolgreich programmiert"));
        QTRY_COMPARE_WITH_TIMEOUT(info(), programmed, transferTimeoutMs);
        // The check's read would start from the events now waiting.
        QCoreApplication::processEvents();
        // An idle link and an unchanged status after the waiting events together show that no read
        // followed.
        QVERIFY(!control<DeviceLink>("DeviceLink")->busy());
        QCOMPARE(info(), programmed);
    }

    void communicationMenu_comparesAfterReceive()
    {
        const QStringList texts = menuTexts("MKommunikation");
        // Compares the first six entries, up to and including the separator; what follows in this
        // menu is left open. The File menu's test below compares the whole menu, so a new item
        // there has to be added to its list.
        QCOMPARE(
            texts.mid(0, 6),
            (QStringList{"Daten &senden", "Daten &empfangen", "Mit Gerät &vergleichen",
                         "Vor dem Pro&grammieren sichern", "&Nach dem Programmieren prüfen", ""}));
    }

    void fileMenu_comparesAfterSave()
    {
        QCOMPARE(menuTexts("MDatei"),
                 (QStringList{"&Laden", "&Speichern", "Mit &Datei vergleichen…", "&Verlauf…",
                              "Als PDF d&rucken…", "", "Funkstrecke &öffnen…",
                              "&Funkstrecke prüfen…", "Funkstrecke &planen…", "", "E&xit"}));
    }

    // Within one menu an access key leads to one item only.
    void menus_accessKeysUniqueInEachMenu()
    {
        const QList<QMenu *> menus = control<QMenuBar>("MainMenu1")->findChildren<QMenu *>();
        // Without this, a search that found no menus would let the loop pass without checking
        // anything.
        QVERIFY(menus.size() >= 2);
        for (QMenu *menu : menus) {
            QStringList keys;
            for (const QAction *item : menu->actions()) {
                // For "&Laden" this gives Alt+L. Separators and texts without an ampersand give an
                // empty sequence and are skipped.
                const QString key = QKeySequence::mnemonic(item->text()).toString();
                if (key.isEmpty())
                    continue;
                QVERIFY2(!keys.contains(key),
                         qPrintable(menu->objectName() + QStringLiteral(": ") + item->text()));
                keys << key;
            }
        }
    }

    // The relay combos show the texts the compare and the reports use.
    void relayCombos_showTheFieldTablesItems()
    {
        for (const char *name : {"VRelais1", "VRelais2"}) {
            auto *combo = control<QComboBox>(name);
            // Equal counts come first, since the loop below uses the combo's index in the field
            // table's list.
            QCOMPARE(combo->count(), int(relayBehaviourItems.size()));
            for (int i = 0; i < combo->count(); ++i)
                QCOMPARE(combo->itemText(i), QString::fromUtf8(relayBehaviourItems[i]));
        }
    }
};

QTEST_MAIN(CompareWindowTest)
#include "tst_comparewindow.moc"
