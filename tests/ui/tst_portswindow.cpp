// The port menu beyond "COM&1" and "COM&2" through the window: the found
// ports, the built-in simulated device and the port check.
#include "asnobody.h"
#include "link/engine/protocol.h"
#include "link/port/comport.h"
#include "pty.h"
#include "ptydevice.h"
#include "ptyline.h"
#include "simrunner.h"
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "ui/portcheck.h"
#include "windowtesting.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace vesk;

namespace {

// An upper limit, not a delay: the waiting macros return as soon as their condition holds.
constexpr int transferTimeoutMs = 5000;

// Where root hands its child the device that the child, as nobody, may not open.
constexpr char refusedPortVariable[] = "VESK_TEST_REFUSED_PORT";
constexpr char refusedGroupVariable[] = "VESK_TEST_REFUSED_GROUP";

// A second node of a pseudo-terminal, root:dialout 0660, in a folder of its
// own in /dev that goes with this object. Only root may make one.
class GroupDeviceNode
{
public:
    // Each step that fails sets the reason and returns with m_path still empty, which is what
    // isReady() goes by. The node leads to the slave side of pty, so it is of use only while pty
    // lives.
    explicit GroupDeviceNode(const PtyPair &pty) : m_dir(QStringLiteral("/dev/vesk-XXXXXX"))
    {
        // The entry belongs to the C library and may be overwritten by a later lookup, so the
        // group's name is copied into m_group below and the pointer is not kept.
        const struct group *dialout = ::getgrnam("dialout");
        struct stat st
        {
        };
        if (!dialout || ::stat(pty.slavePath().toLocal8Bit().constData(), &st) != 0) {
            m_why = "needs the group dialout";
            return;
        }
        const QByteArray node = m_dir.filePath(QStringLiteral("ttyVESK")).toLocal8Bit();
        // The order matters. The temporary folder is open to its owner alone, so 0755 lets the
        // child reach the node inside. The node takes the device number of the slave and is then
        // given to the group. The last chmod sets 0660 again because the umask may have removed
        // bits in mknod.
        if (!m_dir.isValid() || ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) != 0 ||
            ::mknod(node.constData(), S_IFCHR | 0660, st.st_rdev) != 0 ||
            ::chown(node.constData(), 0, dialout->gr_gid) != 0 ||
            ::chmod(node.constData(), 0660) != 0) {
            m_why = "cannot create a device node in /dev";
            return;
        }
        // Set last, when the node exists with its owner and rights, so a half-made node is never
        // reported as ready.
        m_path = QString::fromLocal8Bit(node);
        m_group = QString::fromLocal8Bit(dialout->gr_name);
    }

    bool isReady() const { return !m_path.isEmpty(); }
    const char *whyNot() const { return m_why; }
    QString path() const { return m_path; }
    QString group() const { return m_group; }

private:
    // Owns the folder and removes it together with the node when this object goes, so the object
    // must outlive any use of path().
    QTemporaryDir m_dir;
    QString m_path;
    QString m_group;
    // Points to string literals only, so whyNot() stays valid without ownership.
    const char *m_why = "";
};

} // namespace

class PortsWindowTest : public WindowTest
{
    Q_OBJECT

private:
    // The lister set in init() reads this list at the moment it is called. Changing it between two
    // openings of the menu plays the part of plugging in or pulling an adapter.
    QList<FoundPort> m_found; // what the window is told this machine has

    QMenu *menu() const { return control<QMenu>("MKommunikation"); }
    ComPort *serial() const { return control<ComPort>("RS232"); }
    QString statusPort() const { return control<QLabel>("SB1Panel0")->text(); }

    // Opens the menu as the user does, which lists the ports found now.
    void openMenu() const
    {
        menu()->popup(form()->mapToGlobal(QPoint(60, 20)));
        // When this fails it leaves just the helper, not the test slot: the caller runs on, and
        // its later checks fail too. The same holds for the other helpers here.
        QVERIFY(QTest::qWaitForWindowExposed(menu()));
    }
    void closeMenu() const { menu()->hide(); }
    QStringList menuTexts() const
    {
        QStringList texts;
        for (const QAction *action : menu()->actions())
            texts << (action->isSeparator() ? QStringLiteral("---") : action->text());
        // Separators have no useful text, so they appear as a mark of their own and the grouping
        // of the menu can be compared as well.
        return texts;
    }
    QAction *item(const QString &text) const
    {
        // The text must match in full, with the & of the shortcut: "COM&1", not "COM1". The result
        // is null when no item fits, which menu_listsTheFoundPortsEachTimeItOpens uses to show
        // that a port is gone.
        for (QAction *action : menu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
    // A click on an item of the open menu.
    void click(QAction *action) const
    {
        // Stops here on null from item(), before the pointer is used for the geometry.
        QVERIFY(action);
        // The click goes to the place of the item in the menu, so the menu must be open first.
        // Waiting until it is hidden keeps a following openMenu() from meeting the old popup.
        QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->actionGeometry(action).center());
        QTRY_VERIFY(!menu()->isVisible());
    }
    void choose(const QString &text)
    {
        // Open first, look up second: opening lists the ports anew, so an item fetched earlier may
        // no longer exist.
        openMenu();
        click(item(text));
    }
    QAction *checkedItem() const
    {
        // The fixed ports, the found ports and the simulator share one exclusive group, so asking
        // the group of COM11 covers them all. The result is null when none is checked.
        return control<QAction>("COM11")->actionGroup()->checkedAction();
    }

    // Chooses path in the file dialog of the file command.
    void runFileCommand(const char *command, const QString &path)
    {
        answerFileDialog([this, command] { control<QAction>(command)->trigger(); }, path);
    }

    // On the simulator the result says that it answered, not a device.
    void readThroughTheWindow(bool simulator = false)
    {
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(),
                                  QStringLiteral("Daten erfolgreich gelesen") +
                                      (simulator ? QStringLiteral(" (Simulator)") : QString()),
                                  transferTimeoutMs);
    }
    void check()
    {
        openMenu();
        click(control<QAction>("Verbindungpruefen1"));
    }
    void search()
    {
        openMenu();
        click(control<QAction>("Geraetsuchen1"));
    }
    // While the device is being asked: the buttons are off and no transfer
    // takes the port, from the buttons or the menu.
    void transfersRefused(const QString &why)
    {
        QVERIFY(!control("LeseButton")->isEnabled() && !control("ProgButton")->isEnabled());
        const int beepsBefore = beeps();
        control<QAction>("Datenempfangen1")->trigger();
        QCOMPARE(info(), why);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), beepsBefore + 1);
        QVERIFY(!transferRuns());
    }
    bool transferRuns() const
    {
        return form()->transfer().readmode() || form()->transfer().progmode();
    }
    static ConfigImage deviceWithOwnAddress(int address)
    {
        ConfigImage image;
        image.setdefaults();
        image.set(offset::OwnAddress, quint8(address));
        image.set(offset::FirmwareMajor, 3);
        image.set(offset::FirmwareMinor, 1);
        return image;
    }

private slots:
    // Runs once before the first window is opened, so all windows of this test share the same look
    // and the text widths measured below.
    void initTestCase() { installClassicLook(); }

    void init()
    {
        // Cleared before each case, so that no port of the previous one is listed. The lister
        // captures this object and not a copy of the list, so a case may fill m_found later.
        m_found.clear();
        openWindow({.untilActive = true});
        form()->setPortLister([this] { return m_found; });
    }

    void cleanup() { closeWindow(); }

    void menu_listsTheFoundPortsEachTimeItOpens()
    {
        m_found = {{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", "FT232R USB UART"}};
        openMenu();
        const QStringList expected{"Daten &senden",
                                   "Daten &empfangen",
                                   "Mit Gerät &vergleichen",
                                   "Vor dem Pro&grammieren sichern",
                                   "&Nach dem Programmieren prüfen",
                                   "---",
                                   "COM&1",
                                   "COM&2",
                                   "---",
                                   "/dev/ttyUSB0 – FT232R USB UART",
                                   "Simulator (ohne Gerät)",
                                   "---",
                                   "Verbindung &prüfen",
                                   "Gerät s&uchen",
                                   "---",
                                   "Anschluss &merken"};
        QCOMPARE(menuTexts(), expected);
        QAction *found = item("/dev/ttyUSB0 – FT232R USB UART");
        QVERIFY(found->isCheckable() &&
                found->actionGroup() == control<QAction>("COM11")->actionGroup());
        QCOMPARE(checkedItem(), control<QAction>("COM11"));
        closeMenu();

        // An adapter plugged in meanwhile; the first one pulled.
        m_found = {{"/dev/ttyACM0", "Modem"}};
        openMenu();
        QVERIFY(item("/dev/ttyACM0 – Modem"));
        QVERIFY(!item("/dev/ttyUSB0 – FT232R USB UART"));
        closeMenu();
    }

    void choosingAFoundPort_reopensAnOpenPortThere()
    {
        PtyPair first, second;
        QVERIFY(first.isValid() && second.isValid());
        SimDeviceRunner device(first.masterFd(), SimDevice());
        SimDeviceRunner other(second.masterFd(), SimDevice());
        // Just the second port is listed. The first is set on the serial component directly and
        // needs no item of its own.
        m_found = {{second.slavePath(), "Pseudo"}};
        serial()->setPort(first.slavePath());
        // A transfer leaves the port open, and this is the state the case needs: choosing another
        // port must then reopen it there and not merely change the name.
        readThroughTheWindow();
        QVERIFY(serial()->isOpen());

        choose(second.slavePath() + QStringLiteral(" – Pseudo"));
        QCOMPARE(form()->portName(), second.slavePath());
        QCOMPARE(statusPort(), second.slavePath());
        QVERIFY(serial()->isOpen()); // on the new device
        QCOMPARE(checkedItem()->data().toString(), second.slavePath());
        QVERIFY(!control<QAction>("COM11")->isChecked());
        QCOMPARE(beeps(), 0);
        // An open port alone could still be the old one, which has a device too; together with the
        // port name above, this read shows that the connection works after the change.
        readThroughTheWindow();
    }

    void choosingAFoundPortThatWillNotOpen_showsTheErrorBox()
    {
        PtyPair pty;
        const SimDevice asBuilt(deviceWithOwnAddress(5));
        SimDeviceRunner device(pty.masterFd(), asBuilt);
        // Listed but without a device node behind it, like an adapter pulled after the menu was
        // filled.
        m_found = {{"/dev/ttyVESKGONE", "USB"}};
        serial()->setPort(pty.slavePath());
        readThroughTheWindow();

        const QString boxText =
            closeMessageBox([this] { choose(QStringLiteral("/dev/ttyVESKGONE – USB")); });
        QVERIFY2(boxText.startsWith(QStringLiteral("Unable to open com port (Error: ")),
                 qPrintable(boxText));
        // The choice is not taken back when opening fails: name and check mark are on the new
        // port, the old one is closed, and the status bar alone still shows the old name.
        QCOMPARE(form()->portName(), QStringLiteral("/dev/ttyVESKGONE"));
        QCOMPARE(statusPort(), pty.slavePath()); // no redisplay after the error
        QCOMPARE(checkedItem()->data().toString(), QStringLiteral("/dev/ttyVESKGONE"));
        QVERIFY(!serial()->isOpen());
    }

    void nameFromAFile_checksTheFoundPortItLeadsTo()
    {
        m_found = {{"/dev/ttyUSB0", "FT232R USB UART"}};
        // The file commands set the name on the serial component directly.
        serial()->setPort(QStringLiteral("ttyUSB0"));
        openMenu();
        QCOMPARE(checkedItem(), item("/dev/ttyUSB0 – FT232R USB UART"));
        closeMenu();

        // A name without an item of its own: the check mark stays.
        serial()->setPort(QStringLiteral("COM2"));
        openMenu();
        QCOMPARE(checkedItem(), item("/dev/ttyUSB0 – FT232R USB UART"));
        QVERIFY(!control<QAction>("COM21")->isChecked());
        closeMenu();
    }

    void simulator_readAndProgramThroughTheWindow()
    {
        choose(QStringLiteral("Simulator (ohne Gerät)"));
        QCOMPARE(form()->portName(), QStringLiteral("SIM"));
        QCOMPARE(statusPort(), QStringLiteral("SIM"));
        QCOMPARE(checkedItem(), control<QAction>("Simulator1"));

        // The results say that the simulator answered, not a device.
        // The gauge moves while the answers come in at the line's pace.
        auto *gauge = control<QProgressBar>("Gauge");
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QVERIFY(gauge->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(gauge->value() > 0 && gauge->value() < 100, transferTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen (Simulator)"),
                                  transferTimeoutMs);
        QCOMPARE(control<QLabel>("Firmware")->text(), QStringLiteral("3.1"));
        QCOMPARE(control<QPlainTextEdit>("MM")->toPlainText().count(u'\n'), 128);

        auto *own = control<QLineEdit>("Adr_self");
        QTest::mouseClick(own, Qt::LeftButton);
        QTest::keyClicks(own, QStringLiteral("77"));
        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(),
                                  QStringLiteral("Daten erfolgreich programmiert (Simulator)"),
                                  transferTimeoutMs);

        // The simulated device keeps what it was given.
        QTest::mouseClick(own, Qt::LeftButton);
        QTest::keyClicks(own, QStringLiteral("5"));
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen (Simulator)"),
                                  transferTimeoutMs);
        QCOMPARE(own->text(), QStringLiteral(" 77"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QVERIFY(!serial()->isOpen());
        QCOMPARE(beeps(), 0);
    }

    void simulator_travelsThroughAFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("sim.rt1"));
        choose(QStringLiteral("Simulator (ohne Gerät)"));
        runFileCommand("Speichern1", path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().split('\n').value(128), QByteArray("SIM\r"));

        // Back on a serial device, open after a transfer; then the file, which
        // closes it without an error box.
        PtyPair pty;
        const SimDevice asBuilt(deviceWithOwnAddress(5));
        SimDeviceRunner device(pty.masterFd(), asBuilt);
        control<QAction>("COM11")->trigger();
        serial()->setPort(pty.slavePath());
        readThroughTheWindow();
        QVERIFY(serial()->isOpen());
        runFileCommand("Laden1", path);
        QCOMPARE(info(), QStringLiteral(" Datei geladen – Port: Simulator"));
        QVERIFY(!serial()->isOpen());
        QCOMPARE(statusPort(), QStringLiteral("SIM"));
        openMenu();
        QCOMPARE(checkedItem(), control<QAction>("Simulator1"));
        closeMenu();
        readThroughTheWindow(true);
        QCOMPARE(control<QLabel>("Firmware")->text(), QStringLiteral("3.1"));
        QCOMPARE(beeps(), 0);
    }

    void portCheck_simulatorIsAlwaysReachable()
    {
        serial()->setPort(QStringLiteral("SIM"));
        check(); // it is asked as a device is, and named as none
        QTRY_COMPARE(info(), QStringLiteral("Verbindung: Simulator (ohne Gerät) bereit"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(beeps(), 0);
    }

    void portCheck_absentPort()
    {
        serial()->setPort(QStringLiteral("ttyVESKGONE"));
        check();
        // The name is shortened in its middle to fit, whole in the tooltip.
        QVERIFY2(info().startsWith(QStringLiteral("Anschluss ttyVESK")) &&
                     info().contains(QChar(0x2026)) &&
                     info().endsWith(QStringLiteral("VESKGONE) nicht vorhanden")),
                 qPrintable(info()));
        QCOMPARE(infoDetail(),
                 QStringLiteral("Anschluss ttyVESKGONE (/dev/ttyVESKGONE) nicht vorhanden"));
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
    }

    // The port opens, then the device is asked: with nobody there the port
    // is closed again and the check says so in red.
    void portCheck_opensAPseudoTerminalAndAsksTheDevice()
    {
        PtyPair pty;
        serial()->setPort(pty.slavePath());
        check();
        QCOMPARE(info(), QStringLiteral("Gerät wird gefragt …"));
        transfersRefused(QStringLiteral("Verbindungsprüfung läuft noch"));
        QTRY_COMPARE_WITH_TIMEOUT(info(),
                                  QStringLiteral("Anschluss geöffnet, aber kein Gerät antwortet"),
                                  transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QVERIFY(!serial()->isOpen());
        QVERIFY(control("LeseButton")->isEnabled());

        // A port the tool holds open between transfers stays open. The device is plugged in
        // now: what the unanswered check sent never reached it.
        QVERIFY(::tcflush(pty.masterFd(), TCIFLUSH) == 0);
        const SimDevice asBuilt(deviceWithOwnAddress(5));
        SimDeviceRunner device(pty.masterFd(), asBuilt);
        readThroughTheWindow();
        const ConfigImage before = form()->image();
        check();
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Gerät antwortet, Firmware 3.1"),
                                  transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::black));
        QVERIFY(serial()->isOpen());
        QVERIFY(control("LeseButton")->isEnabled());
        QVERIFY(device.image() == asBuilt.image()); // read, never written
        QVERIFY(form()->image() == before);
    }

    // One device among silent ports: it is chosen as its menu item would be.
    void search_choosesTheOneThatAnswers()
    {
        PtyDevice silent(deviceWithOwnAddress(1));
        PtyDevice answering(deviceWithOwnAddress(2));
        // The port stays in the list but nothing answers there, so the search has to get past it
        // to the second one.
        silent.unplug();
        m_found = {{silent.port(), "silent"}, {answering.port(), "answering"}};
        search();
        QCOMPARE(info(), QStringLiteral("Gerät wird gesucht …"));
        transfersRefused(QStringLiteral("Gerätesuche läuft noch"));
        QTRY_COMPARE_WITH_TIMEOUT(
            info(), QStringLiteral("Gerät an %1 gewählt, Firmware 3.1").arg(answering.port()),
            transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(form()->portName(), answering.port());
        QCOMPARE(statusPort(), answering.port());
        QCOMPARE(checkedItem()->data().toString(), answering.port());
        QVERIFY(control("LeseButton")->isEnabled());
        readThroughTheWindow(); // the chosen port works
        // Address 2 belongs to the answering device and 1 to the silent one, so the value tells
        // which of them was read.
        QCOMPARE(form()->image().at(offset::OwnAddress), 2);
    }

    // Several answer: the user picks from port, firmware and own address.
    void search_severalAnswer_theUserPicks()
    {
        PtyDevice first(deviceWithOwnAddress(11));
        PtyDevice second(deviceWithOwnAddress(22));
        m_found = {{first.port(), ""}, {second.port(), ""}};
        // Kept to show that the search changes nothing until the user has decided.
        const QString before = form()->portName();
        search();
        QInputDialog *dialog = nullptr;
        // The dialog appears only after both ports have been asked, so the search for it is
        // repeated until it exists. The assignment inside the condition keeps the pointer for the
        // steps below.
        QTRY_VERIFY_WITH_TIMEOUT(
            (dialog = form()->findChild<QInputDialog *>(QStringLiteral("Geraetwahl"))),
            transferTimeoutMs);
        QCOMPARE(form()->portName(), before); // nothing chosen yet
        const QStringList expected{
            QStringLiteral("%1   Firmware 3.1   eigene Adresse 11").arg(first.port()),
            QStringLiteral("%1   Firmware 3.1   eigene Adresse 22").arg(second.port())};
        QCOMPARE(dialog->comboBoxItems(), expected);
        // Picks the second entry, because taking the first by default would otherwise go
        // unnoticed. The choice must be in effect as soon as accept() returns; nothing waits for
        // it.
        dialog->setTextValue(expected.at(1));
        dialog->accept();
        QCOMPARE(form()->portName(), second.port());
        QCOMPARE(info(), QStringLiteral("Gerät an %1 gewählt, Firmware 3.1").arg(second.port()));
    }

    void search_noDevice_saysWhatToDo_data()
    {
        QTest::addColumn<bool>("portFound");
        QTest::addColumn<QString>("text");
        QTest::newRow("silent port")
            << true << "Kein Gerät antwortet: Gerät einschalten, Kabel prüfen";
        QTest::newRow("no port found") << false << "Kein Anschluss gefunden: Adapter einstecken";
    }
    void search_noDevice_saysWhatToDo()
    {
        QFETCH(bool, portFound);
        QFETCH(QString, text);
        PtyPair pty;
        // The pseudo-terminal exists in both rows but is listed in one, where it is the silent
        // port. In the other row m_found stays empty from init().
        if (portFound)
            m_found = {{pty.slavePath(), ""}};
        const QString before = form()->portName();
        search();
        QTRY_COMPARE_WITH_TIMEOUT(info(), text, transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        // A search without a result must leave the port as the user had set it.
        QCOMPARE(form()->portName(), before);
        QVERIFY(control("LeseButton")->isEnabled());
    }

    // A line that sends bytes unasked is named as no device, by the check
    // and by the search, and the window keeps its port.
    void lineThatTalks_isNoDevice()
    {
        ImpostorLine talks(ImpostorLine::Kind::Talks);
        QVERIFY(talks.isValid());
        const QString before = form()->portName();
        serial()->setPort(talks.port());
        check();
        QTRY_COMPARE_WITH_TIMEOUT(info(), lineTalksText(), transferTimeoutMs);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);

        serial()->setPort(before);
        m_found = {{talks.port(), ""}};
        search();
        QTRY_COMPARE_WITH_TIMEOUT(beeps(), 2, transferTimeoutMs);
        QCOMPARE(info(), lineTalksText());
        QCOMPARE(form()->portName(), before);
        QVERIFY(!talks.received().contains(char(protocol::WriteCommand)));
    }

    // Root may open any device: its child, which runs as nobody, meets a node
    // that only the group dialout may open. Any other user takes every right
    // from a pseudo-terminal of its own, and no group may open that.
    void portCheck_refusedAccess_namesTheGroup()
    {
        PtyPair pty;
        QVERIFY(pty.isValid());
        // This branch is for root alone. The child runs the same case without root's rights, skips
        // the branch and finds the port and the group in the variables. The node lives in this
        // block, so it is still there while the child runs.
        if (::geteuid() == 0) {
            GroupDeviceNode node(pty);
            // Missing dialout or no right to create nodes says nothing about the port check, so
            // the case is skipped with the reason and does not fail.
            if (!node.isReady())
                QSKIP(node.whyNot());
            QProcessEnvironment refused;
            refused.insert(QString::fromLatin1(refusedPortVariable), node.path());
            refused.insert(QString::fromLatin1(refusedGroupVariable), node.group());
            VESK_RUN_CASE_AS_NOBODY(refused);
        }
        QString port = qEnvironmentVariable(refusedPortVariable);
        const QString group = qEnvironmentVariable(refusedGroupVariable);
        // No variable means an ordinary user started the test directly. Mode 0 refuses the owner
        // as well, and since no group has rights either, the expected text names the port and not
        // a group.
        if (port.isEmpty()) {
            port = pty.slavePath();
            QCOMPARE(::chmod(port.toLocal8Bit().constData(), 0), 0);
        }
        serial()->setPort(port);
        check();
        const QString expected =
            group.isEmpty()
                ? QStringLiteral("Kein Zugriff auf %1").arg(port)
                : QStringLiteral("Kein Zugriff: Gruppe \"%1\" beitreten, neu anmelden").arg(group);
        QCOMPARE(info(), expected);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);

        // A transfer start on the same port says the same.
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QCOMPARE(info(), expected);
        QCOMPARE(infoColour(), QColor(Qt::red));
        // One beep for the check and one for the refused start.
        QCOMPARE(beeps(), 2);
    }
};

// Builds a full widget application, since the cases open windows, menus and dialogs; the other two
// tests do without one.
QTEST_MAIN(PortsWindowTest)
#include "tst_portswindow.moc"
