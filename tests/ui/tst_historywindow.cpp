// The window's history: every image that met a device goes into it as the
// file "Speichern" would write, beside the transfer and never in its way;
// the list "Verlauf…", and the backup before programming.
#include "files/buildfile.h"
#include "files/history.h"
#include "files/rt1io.h"
#include "imagetesting.h"
#include "link/engine/devicelink.h"
#include "model/fingerprint.h"
#include "ui/URxTx01.h"
#include "ui/comparedialog.h"
#include "ui/historydialog.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

// Upper bound for the polling waits, in milliseconds. A wait ends as soon as its condition holds,
// so the full ten seconds pass only where a transfer never shows the expected text.
constexpr int transferTimeoutMs = 10000;
const QString readDone = QStringLiteral("Daten erfolgreich gelesen");
const QString programDone = QStringLiteral("Daten erfolgreich programmiert");
const QString historyNotSaved = QStringLiteral("Verlauf nicht gespeichert: Datenordner prüfen");

// A device whose image differs from the window's defaults in its addresses.
ConfigImage deviceImage()
{
    // Own address 42 is neither the default 1 nor the 7 that the tests type, so this one byte
    // tells whether an image came from the device, the defaults or an edit. Firmware 3 and 1 read
    // as "3.1" in the texts.
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 42);
    image.set(offset::FirmwareMajor, 3);
    image.set(offset::FirmwareMinor, 1);
    return image;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the test does to cause an event. Each value has one row in the data table and one branch in
// the switch of events_eachLeavesOneFileAsSaved().
enum class Action { Read, Program, FailedProgram, TakeOver, ExitWithEdits };

} // namespace

// Qt Test calls init() before and cleanup() after each test and each data row, so every case works
// on a window of its own. What a test learns about the history it reads back from the folder, not
// from the window's memory.
class HistoryWindowTest : public WindowTest
{
    Q_OBJECT

private:
    // A new History at each call reads the folder as it is now, including what the window has just
    // written. The result runs newest first, and the tests index it on that basis.
    QList<HistoryEntry> entries() const { return History(historyFolder()).entries(); }

    // The bytes "Speichern" writes of the window as it stands.
    QByteArray savedBytes() const
    {
        // The image, the port and the firmware label are taken at the moment of the call. A read
        // replaces the image, so a test that expects the file of a read has to call this after the
        // transfer. It writes with rt1::save() directly, without the window's own save command.
        const QString path = m_scratch.filePath(QStringLiteral("saved.rt1"));
        if (!rt1::save(path, rt1::BuildFile(form()->image(), form()->portName(),
                                            control<QLabel>("Firmware")->text())))
            return {};
        return readAll(path);
    }
    void enter(const char *edit, const QString &text)
    {
        // The click gives the field the focus, the selection lets the typed text replace the old
        // one, and Return commits the entry to the image. Without Return the value would stay in
        // the edit alone.
        auto *line = control<QLineEdit>(edit);
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
    }
    void transfer(const char *button, const QString &done)
    {
        // Starts the transfer and polls the status text until it equals `done` exactly, so a text
        // with a note behind it does not match. A failed check returns from this helper only; the
        // calling test runs on but counts as failed.
        QTest::mouseClick(control(button), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), done, transferTimeoutMs);
    }
    // Null while no comparison is open. The tests use both answers: they wait for the dialog to
    // appear and, after a take-over, for it to be gone.
    CompareDialog *compareDialog() const { return form()->findChild<CompareDialog *>(); }
    // "Mit Datei vergleichen…" with `image` in a file, then its take-over.
    void takeOverFile(const ConfigImage &image)
    {
        const QString path = m_scratch.filePath(QStringLiteral("other.rt1"));
        // The file carries port COM2 and firmware "3.1", so its data can differ from the window's
        // in more than the image.
        QVERIFY(rt1::save(path, rt1::BuildFile(image, QStringLiteral("COM2"), "3.1")));
        answerFileDialog([this] { control<QAction>("MitDateivergleichen1")->trigger(); }, path);
        QTRY_VERIFY(compareDialog());
        findComponent<QPushButton>(compareDialog(), "Dateidatenuebernehmen")->click();
        // Waits until the window has no such child any more; otherwise the next compareDialog()
        // could still find this one.
        QTRY_VERIFY(!compareDialog());
    }
    void failProgram()
    {
        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        // Only the beginning is compared, because the number of the failed byte follows it and a
        // note on the history may follow that.
        QTRY_VERIFY_WITH_TIMEOUT(info().startsWith(QStringLiteral("Übertragungsfehler bei Byte")),
                                 transferTimeoutMs);
    }
    // Sets the state outright. trigger() would flip it, and the result would depend on what it was
    // before.
    void setBackup(bool on) { control<QAction>("VordemProgrammierensichern1")->setChecked(on); }

    // Lives as long as the test object, so the files of one test are still there in the next.
    // Names such as "saved.rt1" are used again and their content is written anew each time.
    QTemporaryDir m_scratch;

private slots:
    void initTestCase() { installClassicLook(); }
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

#ifdef Q_OS_UNIX // the cases with a simulated device on a pseudo-terminal
    void events_eachLeavesOneFileAsSaved_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<HistoryEvent>("event");
        // -1 stands for an event without a failed byte. The 20 of the failed program serves twice:
        // it tells the simulated device after how many bytes to fall silent, and it is the number
        // the history entry must show.
        QTest::addColumn<int>("failedByte");
        QTest::newRow("read") << Action::Read << HistoryEvent::Read << -1;
        QTest::newRow("program") << Action::Program << HistoryEvent::Programmed << -1;
        QTest::newRow("failed program")
            << Action::FailedProgram << HistoryEvent::ProgramFailed << 20;
        QTest::newRow("take-over") << Action::TakeOver << HistoryEvent::TakenOver << -1;
        QTest::newRow("exit with edits")
            << Action::ExitWithEdits << HistoryEvent::UnsavedAtExit << -1;
    }
    void events_eachLeavesOneFileAsSaved()
    {
        QFETCH(Action, action);
        QFETCH(HistoryEvent, event);
        QFETCH(int, failedByte);
        // Stays at its defaults in the rows other than the failed program, where the transfers are
        // to succeed.
        SimFaults faults;
        if (action == Action::FailedProgram)
            faults.silentAfter = failedByte;
        connectDevice(deviceImage(), faults);
        // Makes the window differ from the device, 7 against 42. A program must carry the 7 over,
        // a read must replace it by 42, and the exit row needs it as the unsaved edit.
        enter("Adr_self", QStringLiteral("7"));
        QByteArray expected;
        switch (action) {
        case Action::Read:
            transfer("LeseButton", readDone);
            break;
        case Action::Program:
            transfer("ProgButton", programDone);
            QCOMPARE(device().image().at(offset::OwnAddress), 7);
            break;
        case Action::FailedProgram:
            failProgram();
            break;
        case Action::TakeOver:
            takeOverFile(deviceImage());
            break;
        case Action::ExitWithEdits:
            // Taken before the close, while the window stands as the user left it. The other rows
            // leave `expected` empty here, since their action may still change the image.
            expected = savedBytes();
            form()->close();
            break;
        }
        // Empty means that the switch has not set it: the action is over, and the window now shows
        // what the history should have kept.
        if (expected.isEmpty())
            expected = savedBytes();
        const QList<HistoryEntry> all = entries();
        // Exactly one: a take-over, for instance, must not add a second entry for the file it came
        // from. The check also guards the accesses to all[0] below.
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].event, event);
        QCOMPARE(all[0].failedByte, failedByte);
        QCOMPARE(all[0].port, form()->portName());
        // Compared byte for byte, so the port and the firmware text in the file count as well as
        // the image.
        QCOMPARE(readAll(all[0].path), expected);
    }

    // The reads that leave the window's image alone keep the device's own
    // image; the image programmed is the one the window then saves, named by
    // the device's firmware as the backup read found it.
    void deviceJobs_keepEveryImageThatMetTheDevice_data()
    {
        QTest::addColumn<bool>("program"); // with backup and check; else a compare
        QTest::newRow("compare with the device") << false;
        QTest::newRow("program with backup and check") << true;
    }
    void deviceJobs_keepEveryImageThatMetTheDevice()
    {
        QFETCH(bool, program);
        connectDevice(deviceImage());
        enter("Adr_self", QStringLiteral("7"));
        // Builds the expected file from any image, with the firmware text of that image, "3.1" for
        // the device's. savedBytes() takes the window's image and its firmware label instead.
        const auto savedAs = [this](const ConfigImage &image) {
            const QString path = m_scratch.filePath(QStringLiteral("device.rt1"));
            return rt1::save(path, rt1::BuildFile(image, form()->portName(), image.firmwareText()))
                       ? readAll(path)
                       : QByteArray();
        };
        QList<std::pair<HistoryEvent, QByteArray>> expected;
        if (program) {
            setBackup(true);
            control<QAction>("NachdemProgrammierenpruefen1")->setChecked(true);
            transfer("ProgButton", QStringLiteral("Programmiert und geprüft"));
            // Newest first, so the list is the job backwards: the check read with own address 7,
            // the programmed image, and the backup with the old 42. device().image() is asked
            // after the transfer and so already holds the 7.
            expected = {{HistoryEvent::Read, savedAs(device().image())},
                        {HistoryEvent::Programmed, savedBytes()},
                        {HistoryEvent::Read, savedAs(deviceImage())}};
        } else {
            control<QAction>("MitGeraetvergleichen1")->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(compareDialog(), transferTimeoutMs);
            // Rejecting takes nothing over. The window's image stays as it was and no take-over
            // event joins the one read.
            compareDialog()->reject();
            expected = {{HistoryEvent::Read, savedAs(deviceImage())}};
        }
        const QList<HistoryEntry> all = entries();
        // Must come before the loop: `expected` is indexed by the size of `all`, and a failed
        // comparison leaves the test here.
        QCOMPARE(all.size(), expected.size());
        for (qsizetype i = 0; i < all.size(); ++i) {
            QCOMPARE(all[i].event, expected[i].first);
            QCOMPARE(readAll(all[i].path), expected[i].second);
            QCOMPARE(all[i].firmware, QStringLiteral("3.1"));
        }
    }

    // A file made for other firmware than the backup read found: said beside
    // the result, programmed all the same.
    void program_otherFirmware_saysSoBesideTheResult_data()
    {
        QTest::addColumn<int>("minor"); // of the file's stamp 3.x; -1: 0.0
        QTest::addColumn<QString>("text");
        QTest::newRow("other firmware")
            << 2 << QStringLiteral("Daten erfolgreich programmiert, Gerät: FW 3.1");
        QTest::newRow("the device's own") << 1 << programDone;
        QTest::newRow("no stamp") << -1 << programDone;
    }
    void program_otherFirmware_saysSoBesideTheResult()
    {
        QFETCH(int, minor);
        QFETCH(QString, text);
        connectDevice(deviceImage());
        ConfigImage image = deviceImage();
        // Row value 2 gives the stamp 3.2 against the device's 3.1, and the note appears. Value 1
        // gives 3.1, which matches. Value -1 gives major 0 and, through std::max(-1, 0), minor 0;
        // the stamp 0.0 counts as none, so nothing is said.
        image.set(offset::FirmwareMajor, minor >= 0 ? 3 : 0);
        image.set(offset::FirmwareMinor, std::max(minor, 0));
        // Differs from the device's 42, so the later check on the device proves that the write
        // took place in spite of other firmware.
        image.set(offset::OwnAddress, 7);
        const QString path = m_scratch.filePath(QStringLiteral("stamped.rt1"));
        QVERIFY(rt1::save(path, rt1::BuildFile(image, form()->portName(), image.firmwareText())));
        form()->loadFile(path);
        setBackup(true);
        transfer("ProgButton", text);
        QCOMPARE(device().image().at(offset::OwnAddress), 7);
        // Black, not red: the remark on the firmware does not turn the success into a failure.
        QCOMPARE(infoColour(), QColor(Qt::black));
        // Fits the narrow label whole, also with the simulator's note.
        const auto *label = control<QLabel>("info");
        // Both sides are in pixels of the label's own font. A longer wording of the message would
        // be caught here, before a user sees it cut off.
        QVERIFY(label->fontMetrics().horizontalAdvance(text + QStringLiteral(" (Simulator)")) <=
                label->width());
    }

#endif

    // An entry still being typed at the exit is an edit too: it goes into
    // the history as the field shows it.
    void exit_keepsTheEntryBeingTyped()
    {
        auto *line = control<QLineEdit>("Adr_self");
        QTest::mouseClick(line, Qt::LeftButton);
        line->selectAll();
        // No Return and no Tab follow, so 77 is only in the edit when the window closes. Finding
        // it in the kept file shows that the close commits the entry before it stores the image.
        QTest::keyClicks(line, QStringLiteral("77"));
        form()->close();
        const QList<HistoryEntry> all = entries();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all[0].event, HistoryEvent::UnsavedAtExit);
        const auto kept = rt1::load(all[0].path);
        // The loaded result may hold no content, so it is tested before the access to its image.
        QVERIFY(kept);
        QCOMPARE(kept->image.at(offset::OwnAddress), 77);
    }

    // Edits that the history cannot take: the close asks, "Abbrechen" is the
    // default and keeps the window open, "Beenden" ends it without them.
    void exit_editsCannotBeKept_asksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        // Whether the window is still visible after the answer. The answer column holds the
        // button's text exactly as the box reports it, which for "&Beenden" includes the mnemonic
        // sign.
        QTest::addColumn<bool>("open");
        QTest::newRow("Abbrechen") << "Abbrechen" << true;
        QTest::newRow("Beenden") << "&Beenden" << false;
    }
    void exit_editsCannotBeKept_asksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, open);
        // A plain file stands where a folder would be needed, so "plain/history" cannot be
        // created. This fails even for a user whom file permissions do not stop.
        QFile plain(m_scratch.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString folder = plain.fileName() + QStringLiteral("/history");
        form()->setHistoryFolder(folder);
        enter("Adr_self", QStringLiteral("7"));
        QString text;
        QString defaultButton;
        // The callback works the message box while the close is waiting for it. It copies the
        // texts out for the checks below, because the box may be gone once a button is clicked.
        // The result tells whether a box came up at all.
        const bool asked = answerModal([this] { control<QAction>("Exit1")->trigger(); },
                                       [&](QWidget *modal) {
                                           auto *box = qobject_cast<QMessageBox *>(modal);
                                           QVERIFY(box);
                                           text = box->text();
                                           defaultButton = box->defaultButton()->text();
                                           for (QAbstractButton *button : box->buttons()) {
                                               if (button->text() == answer)
                                                   button->click();
                                           }
                                       });
        QVERIFY(asked);
        // The message names the folder in the platform's own notation, while `folder` was put
        // together with forward slashes.
        QCOMPARE(text, QStringLiteral("Änderungen können nicht gesichert werden: der Verlauf %1 "
                                      "lässt sich nicht schreiben.")
                           .arg(QDir::toNativeSeparators(folder)));
        QCOMPARE(defaultButton, QStringLiteral("Abbrechen"));
        QCOMPARE(form()->isVisible(), open);
        // Holds for both answers: neither staying nor leaving takes the edit back. The window
        // object outlives its close, so its image can still be asked.
        QCOMPARE(form()->image().at(offset::OwnAddress), 7);
    }

#ifdef Q_OS_UNIX
    // Nothing was edited since the last read, load or save: no exit event.
    void exit_withoutEdits_addsNothing()
    {
        connectDevice(deviceImage());
        enter("Adr_self", QStringLiteral("7"));
        // The read replaces the typed 7 by the device's image and leaves nothing unsaved. The
        // single entry is this read; an exit event would make it two.
        transfer("LeseButton", readDone);
        form()->close();
        QCOMPARE(entries().size(), 1);
        QCOMPARE(entries()[0].event, HistoryEvent::Read);
    }

    // The history below a plain file cannot be made; the transfer's own
    // result stays as it is, in its own colour, with one note added.
    void unwritableHistory_leavesTheTransferResult_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("read") << false;
        QTest::newRow("failed program") << true;
    }
    void unwritableHistory_leavesTheTransferResult()
    {
        QFETCH(bool, fails);
        QFile plain(m_scratch.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        form()->setHistoryFolder(plain.fileName() + QStringLiteral("/history"));
        SimFaults faults;
        // With 20 the device answers no more after 20 bytes and the transfer fails; with -1 it
        // answers throughout.
        faults.silentAfter = fails ? 20 : -1;
        connectDevice(deviceImage(), faults);
        if (fails) {
            failProgram();
            QVERIFY2(info().startsWith(QStringLiteral("Übertragungsfehler bei Byte 20")),
                     qPrintable(info()));
            QCOMPARE(infoColour(), QColor(Qt::red));
            // One beep for the failed transfer. The history that could not be written adds none,
            // and after the good read below the count stays at 0.
            QCOMPARE(beeps(), 1);
        } else {
            QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
            // transfer() would wait in vain here, as it compares the whole text and the note
            // follows the result.
            QTRY_VERIFY_WITH_TIMEOUT(info().startsWith(readDone), transferTimeoutMs);
            QCOMPARE(form()->image().at(offset::OwnAddress), 42);
            QCOMPARE(infoColour(), QColor(Qt::black));
            QCOMPARE(beeps(), 0);
        }
        // The short note ends the status text and the reason ends the detail, in both cases behind
        // what the transfer itself had to say.
        QVERIFY2(info().endsWith(QStringLiteral(" – ohne Verlauf")), qPrintable(info()));
        QVERIFY2(infoDetail().endsWith(historyNotSaved), qPrintable(infoDetail()));
    }

    // The backup is the device's image before the write, not the window's.
    void backup_keepsTheDevicesOldImage_thenPrograms()
    {
        connectDevice(deviceImage());
        setBackup(true);
        enter("Adr_self", QStringLiteral("7"));
        transfer("ProgButton", programDone);
        QCOMPARE(device().image().at(offset::OwnAddress), 7);
        const QList<HistoryEntry> all = entries();
        QCOMPARE(all.size(), 2);
        // Newest first: the program is entry 0, and the backup read before it is entry 1.
        QCOMPARE(all[0].event, HistoryEvent::Programmed);
        QCOMPARE(all[1].event, HistoryEvent::Read);
        const rt1::FileResult<rt1::FileContent> backup = rt1::load(all[1].path);
        QVERIFY(backup);
        // The whole image is compared. The device now holds 7 and so does the window, so the 42 in
        // this file can only stem from the read before the write.
        COMPARE_IMAGES(backup->image, deviceImage());
    }

    // A backup that fails sends no write: the device answers again after
    // the late answer, so a write would reach it.
    void backup_failed_sendsNoWrite_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        QTest::newRow("read fails")
            << true << QStringLiteral("Sicherung fehlgeschlagen, nicht programmiert")
            << QStringLiteral("Übertragungsfehler bei Byte 5");
        QTest::newRow("history unwritable")
            << false << QStringLiteral("Sicherung nicht gespeichert, nicht programmiert")
            << QStringLiteral("Die Sicherung kam nicht in den Verlauf: Datenordner prüfen");
    }
    void backup_failed_sendsNoWrite()
    {
        QFETCH(bool, readFails);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        SimFaults faults;
        if (readFails) {
            // The answer at byte 5 comes 1500 ms late, which the link takes for a failure; this is
            // the byte that the detail names. In the other row the read succeeds and only its
            // storing fails.
            faults.lateAnswer = 5;
            faults.late = 1500ms;
        } else {
            QFile plain(m_scratch.filePath(QStringLiteral("plain")));
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            form()->setHistoryFolder(plain.fileName() + QStringLiteral("/history"));
        }
        connectDevice(deviceImage(), faults);
        setBackup(true);
        enter("Adr_self", QStringLiteral("7"));
        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), text, transferTimeoutMs);
        QCOMPARE(infoDetail(), detail);
        QCOMPARE(infoColour(), QColor(Qt::red));
        // A program transfer would start from the events now waiting.
        QCoreApplication::processEvents();
        // The message alone does not prove that the job is over. After the waiting events have
        // run, a link at rest shows that no write was queued behind it.
        QVERIFY(!control<DeviceLink>("DeviceLink")->busy());
        // Compares every byte, so even a write that began and broke off would show.
        COMPARE_IMAGES(device().image(), deviceImage());
    }
#endif

    void backup_offAtFirstStart()
    {
        QVERIFY(!control<QAction>("VordemProgrammierensichern1")->isChecked());
    }

    // The list opens newest first; "Laden" brings the chosen file as one
    // undo step, "Vergleichen" compares it with the window's image.
    void list_loadsAndComparesTheChosenEvent()
    {
        History history(historyFolder());
        ConfigImage older = deviceImage();
        older.set(offset::OwnAddress, 11);
        // Both entries get explicit times 60 seconds apart, so their order does not hang on how
        // fast the two writes follow each other.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(history.write(HistoryEvent::Read, older, "COM1", -1, now.addSecs(-60)));
        QVERIFY(history.write(HistoryEvent::ProgramFailed, deviceImage(), "/dev/ttyUSB0", 17, now));

        // Opens the list and returns it, or null where it did not become visible. The trigger
        // returns with the list still open, so the test can work it directly.
        const auto open = [this] {
            control<QAction>("Verlauf1")->trigger();
            auto *dialog = form()->findChild<HistoryDialog *>();
            return dialog && dialog->isVisible() ? dialog : nullptr;
        };
        HistoryDialog *dialog = open();
        QVERIFY(dialog);
        const QAbstractItemModel *model = dialog->view()->model();
        // Row 0 is the failed program, written with the later time, and row 1 the read. The
        // columns are time, event, port, own address, firmware and fingerprint.
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->index(0, 1).data().toString(),
                 QStringLiteral("Programmieren abgebrochen bei Byte 17"));
        QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("Gelesen"));
        QCOMPARE(model->index(1, 3).data().toInt(), 11);
        QCOMPARE(model->index(1, 4).data().toString(), QStringLiteral("3.1"));
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Fingerabdruck"));
        QCOMPARE(model->index(1, 5).data().toString(), shortFingerprint(older));
        // The entry was written with a UTC time; the list shows it in local time.
        QCOMPARE(model->index(1, 0).data().toString(),
                 now.addSecs(-60).toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));

        dialog->view()->selectRow(1);
        findComponent<QPushButton>(dialog, "HistoryLoad")->click();
        QTRY_VERIFY(!form()->findChild<HistoryDialog *>());
        QCOMPARE(form()->image().at(offset::OwnAddress), 11);
        // Loading brings the port along with the image.
        QCOMPARE(form()->portName(), QStringLiteral("COM1"));
        control<QAction>("Rueckgaengig1")->trigger();
        // A single undo leads back to the default own address 1, so the load did not split into
        // several steps.
        QCOMPARE(form()->image().at(offset::OwnAddress), 1);

        dialog = open();
        QVERIFY(dialog);
        // No row is selected this time. The comparison is with the newest entry, address 42, so
        // the list opens with its first row chosen.
        findComponent<QPushButton>(dialog, "HistoryCompare")->click();
        QTRY_VERIFY(compareDialog());
        QCOMPARE(compareDialog()->windowTitle(), QStringLiteral("Vergleich mit der Datei"));
        QVERIFY(findComponent<QLabel>(compareDialog(), "Fingerabdruecke")
                    ->text()
                    .endsWith(QStringLiteral("Datei: ") + shortFingerprint(deviceImage())));
        findComponent<QPushButton>(compareDialog(), "Dateidatenuebernehmen")->click();
        QTRY_VERIFY(!compareDialog());
        QCOMPARE(form()->image().at(offset::OwnAddress), 42);
    }

    // A file of the history is a record: the save after loading it proposes
    // the folder of the last save, and a save into the history is refused
    // without Qt's question whether to replace the file.
    void save_afterLoadFromTheHistory_goesElsewhere()
    {
        const QString work = m_scratch.filePath(QStringLiteral("work.rt1"));
        // This first save makes the scratch folder the folder of the last save, which the proposal
        // further down has to return to. The status text is compared with its blanks.
        answerFileDialog([this] { control<QAction>("Speichern1")->trigger(); }, work);
        QCOMPARE(info(), QStringLiteral(" file gespeichert "));
        const std::optional<QString> record =
            History(historyFolder()).write(HistoryEvent::Read, deviceImage(), "COM1");
        QVERIFY(record);
        // The content before the refused save, for the proof that the record was not touched.
        const QByteArray recorded = readAll(*record);

        control<QAction>("Verlauf1")->trigger();
        auto *dialog = form()->findChild<HistoryDialog *>();
        QVERIFY(dialog);
        dialog->view()->selectRow(0);
        findComponent<QPushButton>(dialog, "HistoryLoad")->click();
        QTRY_VERIFY(!form()->findChild<HistoryDialog *>());
        QCOMPARE(form()->image().at(offset::OwnAddress), 42);
        // The window now holds 7 and the record 42. A save that went through would therefore
        // change the bytes compared below.
        enter("Adr_self", QStringLiteral("7"));

        QString proposed;
        // The dialog is answered with the record's own path, and the callback notes what it
        // proposed before that. value(0) gives an empty string where nothing was proposed.
        answerFileDialog(
            [this] { control<QAction>("Speichern1")->trigger(); }, *record,
            [&proposed](QFileDialog *save) { proposed = save->selectedFiles().value(0); });
        // The record's file name, but in the folder of work.rt1.
        QCOMPARE(proposed, m_scratch.filePath(QFileInfo(*record).fileName()));
        QCOMPARE(info(), QStringLiteral("Verlauf nicht überschreibbar: anderen Ordner wählen"));
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        QCOMPARE(readAll(*record), recorded);
        QCOMPARE(entries().front().ownAddress, 42);
        const auto *label = control<QLabel>("info");
        QVERIFY(label->fontMetrics().horizontalAdvance(info()) <= label->width());
    }

    // The start after an exit that left edits says so once, while that exit
    // is the newest event; the date as the user reads it.
    void start_afterExitWithEdits_saysSoOnce()
    {
        enter("Adr_self", QStringLiteral("7"));
        form()->close();
        QCOMPARE(entries().size(), 1);
        // The expected text is built from the time stored in the entry, not from the clock, so a
        // change of minute in between does not matter.
        const QDateTime left = entries()[0].time;
        const QString said =
            QStringLiteral("Ungesicherte Änderungen vom %1 im Verlauf")
                .arg(left.toLocalTime().toString(QStringLiteral("dd.MM.yy HH:mm")));
        // Starts the program anew as the user would: the settings are kept, and openWindow()
        // returns only after the start-up has run, when the message is due.
        const auto restart = [this] {
            closeWindow();
            openWindow({.startupDelay = std::chrono::milliseconds(0),
                        .untilStarted = true,
                        .keepSettings = true});
        };
        restart();
        QCOMPARE(info(), said);
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(beeps(), 0);
        const auto *label = control<QLabel>("info");
        QVERIFY(label->fontMetrics().horizontalAdvance(info()) <= label->width());
        restart();
        // The window closed in between had no edits and added no event. The newest entry is still
        // the same exit, so the silence comes from its having been reported already.
        QVERIFY(info() != said);

        // A later exit with edits is said again; an event behind it silences it.
        History history(historyFolder());
        ConfigImage image;
        image.setdefaults();
        // 60 seconds after the exit already reported, so it counts as a new one.
        QVERIFY(history.write(HistoryEvent::UnsavedAtExit, image, QStringLiteral("COM1"), -1,
                              left.addSecs(60)));
        restart();
        QVERIFY(info().startsWith(QStringLiteral("Ungesicherte Änderungen vom ")));
        QVERIFY(history.write(HistoryEvent::UnsavedAtExit, image, QStringLiteral("COM1"), -1,
                              left.addSecs(120)));
        // The exit at 120 seconds has not been reported either, but the read at 180 is newer. It
        // is this read that silences the message, not an earlier report.
        QVERIFY(history.write(HistoryEvent::Read, image, QStringLiteral("COM1"), -1,
                              left.addSecs(180)));
        restart();
        QVERIFY(!info().startsWith(QStringLiteral("Ungesicherte")));
    }

#ifdef Q_OS_UNIX
    // The setting bounds the history; the newest copy of each own address stays.
    void limit_fromTheSetting()
    {
        // The temporary object writes the value out when it is destroyed at the end of the
        // statement. The window is already open by then, so the limit must take effect without a
        // restart.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "vesk01", "vesk01")
            .setValue("Verlauf/Anzahl", 1);
        connectDevice(deviceImage());
        transfer("LeseButton", readDone);
        transfer("LeseButton", readDone);
        // Both reads bring own address 42. With room for one entry the second read pushes out the
        // first; without the limit there would be two.
        QCOMPARE(entries().size(), 1);
    }
#endif
};

// Generates main() with the application object that widgets need and runs the slots in their order
// of declaration. The .moc include behind it is needed because a class with Q_OBJECT is defined in
// this source file.
QTEST_MAIN(HistoryWindowTest)
#include "tst_historywindow.moc"
