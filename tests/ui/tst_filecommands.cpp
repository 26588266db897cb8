// The file commands of the window with real files and Qt's own file dialogs,
// and a configuration carried from one simulated device to another.
#include "files/buildfile.h"
#include "files/rt1codec.h"
#include "files/rt1io.h"
#include "files/shownpath.h"
#include "imagetesting.h"
#include "link/port/comport.h"
#include "link/port/portlist.h"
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
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

using namespace vesk;

namespace {

// Expected in the load and compare dialogs, the file panel and fileName() as long as no file has
// been loaded or saved. It is a bare name without a folder, so the tests strip the folder from a
// proposal before comparing.
const QString startupName = QStringLiteral("neue datei.rt1");
// The save dialog starts with a name of its own. A cancelled load replaces it with the load name,
// whereas a failed load leaves it as it is.
const QString saveStartupName = QStringLiteral("default.rt1");
// The leading space belongs to the text, since the info line is compared exactly.
const QString loadFailed = QStringLiteral(" Fehler bei \"Datei laden!\"");
// Upper bound of the waits. They end as soon as their condition holds, so a generous value costs
// time only when a test fails.
constexpr int transferTimeoutMs = 10000;

// Differs from the defaults in nearly every byte; normal mode.
ConfigImage distinctImage()
{
    ConfigImage image;
    // Gives 3, 10, 17 and so on; index 36 gets 255 and index 37 is passed 262, whose low byte is
    // 6. As 7 has no common factor with 256, the low bytes of two positions less than 256 apart
    // differ, so a shifted or swapped byte shows up in a comparison.
    for (int i = 0; i < ConfigImage::Size; ++i)
        image.set(i, i * 7 + 3);
    // The pattern must not decide the mode: zero counts as normal here, and any other value as
    // broadcast, which disables the relay fields.
    image.set(offset::Mode, 0);
    return image;
}

// What any redisplay makes of an image that shows in the mode it holds.
ConfigImage stamped(ConfigImage image)
{
    // The image came by value, so the caller's copy keeps its own version bytes and can still
    // serve as the unstamped source.
    image.set(offset::SoftwareMajor, SoftwareVersionMajor);
    image.set(offset::SoftwareMinor, SoftwareVersionMinor);
    return image;
}

// The image a new window holds, used to prove that a failed or cancelled command changed nothing.
// The version bytes are stamped last, so they hold whatever setdefaults puts there.
ConfigImage startupImage()
{
    ConfigImage image;
    image.setdefaults();
    return stamped(image);
}

// One line for each image byte comes first, rt1::ByteLines of them, and the port name stands at
// rt1::PortLine, counted from 1. Tests cut or damage this list to get files that are short or
// wrong in one place.
QStringList fileLines(const ConfigImage &image, const QString &portName)
{
    return rt1::BuildFile(image, portName, QStringLiteral("0.0"));
}

// Gives an empty array when the file cannot be opened, the same as for an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifdef Q_OS_LINUX
// Tells whether anyone opened or read a file, or a file in a folder, since
// the watch began.
class OpenWatch
{
public:
    // Nonblocking, because the tests ask whether something happened: with no event waiting, a read
    // has to return at once instead of holding the test.
    explicit OpenWatch(const QString &path) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // On a folder, the kernel reports the entries by name; on a single file, events carry no
        // name. That is why opened() serves for a file and filesOpened() for a folder.
        if (m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(),
                                             IN_OPEN | IN_ACCESS) < 0) {
            ::close(m_fd);
            // Marks the watch as unusable for isValid() and keeps the destructor from closing the
            // descriptor a second time.
            m_fd = -1;
        }
    }
    ~OpenWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The object owns its descriptor; a copy would close the same number twice.
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    // To be checked before the other queries: without a descriptor their reads fail, which looks
    // the same as no event.
    bool isValid() const { return m_fd >= 0; }
    // Reading takes the events out of the queue although the method is const, so a second call
    // reports only what came after the first.
    bool opened() const
    {
        // A read fails if the next event does not fit, so the buffer must hold at least the event
        // header and the longest file name with its end; 4096 bytes is far more than that.
        char events[4096];
        return ::read(m_fd, events, sizeof events) > 0;
    }
    // The files of a watched folder that were opened or read.
    QStringList filesOpened() const
    {
        QStringList names;
        // The bytes are read through inotify_event pointers below, so the buffer needs the
        // alignment of that type.
        alignas(inotify_event) char events[4096];
        ssize_t got;
        // One read may return several events, and a full buffer may leave more in the queue. The
        // loop ends when the nonblocking read finds nothing and returns -1.
        while ((got = ::read(m_fd, events, sizeof events)) > 0) {
            for (const char *at = events; at < events + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // Events of the watched folder itself have no name, and listing a folder opens it.
                // Both are left out, so merely showing the folder in a dialog counts as nothing
                // opened.
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    names << QFile::decodeName(event->name);
                // Records vary in length: len counts the name with its padding. For "x.rt1" the
                // kernel pads the name to 16 bytes, so with the 16-byte header the next event
                // starts 32 bytes on.
                at += sizeof(inotify_event) + event->len;
            }
        }
        // Opening and reading one file are separate events with the same name.
        names.removeDuplicates();
        return names;
    }

private:
    // Holds -1 when no watch could be set up.
    int m_fd;
};
#endif

} // namespace

// Each test gets a new window and a new temporary folder. It drives the window through its menu
// actions and buttons, lets runFileCommand answer the dialog, and then checks the image, port
// name, info line, colour, panels and beeps together, because a command that fails has to leave
// most of them alone. What a dialog proposed is collected in m_seen. Tests that need a device
// attach a simulated one to the master side of a pseudo-terminal and give the window the slave
// path as its port.
class FileCommandsTest : public WindowTest
{
    Q_OBJECT

private:
    // What a file dialog showed when the window opened it.
    struct Seen
    {
        QString dialog; // its object name
        QString title;
        QString proposed; // as a full name
    };

    // Replaced before each test and removed after it, so files of one test cannot turn up in the
    // next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // In the order the dialogs were opened through runFileCommand; nextSaveProposes adds an entry
    // too. Tests that call answerFileDialog themselves leave it unchanged.
    QList<Seen> m_seen;

    QString filePanel() { return control<QLabel>("SB1Panel1")->text(); }

    // Runs a file command of a window and works its file dialog: chooses
    // path, or cancels when path is empty. What it proposed goes to m_seen.
    void runFileCommand(const char *command, const QString &path, TForm1 *window = nullptr)
    {
        // Looked up by object name in the given window, or in the window of the test when none is
        // given.
        auto *action = findComponent<QAction>(window ? window : form(), command);
        answerFileDialog([action] { action->trigger(); }, path,
                         [this](QFileDialog *dialog) {
                             // Has to be recorded before path is entered, or the choice would be
                             // taken for the proposal. value(0) gives an empty string if the
                             // dialog has nothing selected.
                             m_seen.append({dialog->objectName(), dialog->windowTitle(),
                                            dialog->selectedFiles().value(0)});
                         });
    }
    // Without a path the dialog is cancelled, which is also the way to see what it proposes next;
    // save and compareWithFile work alike.
    void load(const QString &path = {}, TForm1 *window = nullptr)
    {
        runFileCommand("Laden1", path, window);
    }
    void save(const QString &path = {}) { runFileCommand("Speichern1", path); }
    void compareWithFile(const QString &path = {}) { runFileCommand("MitDateivergleichen1", path); }
    // The settings that the compare dialog lists, by name.
    QStringList comparedNames()
    {
        QStringList names;
        auto *dialog = form()->findChild<CompareDialog *>();
        // A text that is no setting, so that a dialog which never appeared cannot pass for one
        // that lists no differences.
        if (!dialog)
            return {QStringLiteral("no compare dialog")};
        // The dialog need not contain a table; the list then stays empty, which is what equal
        // settings look like. Column 0 holds the names.
        if (auto *table = dialog->findChild<QTableWidget *>()) {
            for (int row = 0; row < table->rowCount(); ++row)
                names << table->item(row, 0)->text();
        }
        return names;
    }

    // The name the next save proposes; the save is cancelled.
    QString nextSaveProposes()
    {
        // This is a real save command: it overwrites the info line with the cancel message. Checks
        // of an earlier command's message must therefore come before this call.
        save();
        return m_seen.isEmpty() ? QString() : m_seen.last().proposed;
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir->filePath(name));
        // A short write counts as a failure too. qFatal ends the run, since a QVERIFY here could
        // not return from a function that has a result.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write test file %s", qPrintable(file.fileName()));
        // The file is closed as the function returns, so its bytes are written out before the
        // caller hands the name to the window.
        return file.fileName();
    }
    QString writeFile(const QString &name, const QStringList &lines)
    {
        // The lines must be ones that rt1::encode accepts. Content it could not produce is put
        // together as bytes and goes through the other overload.
        return writeFile(name, rt1::encode(lines).value());
    }

private slots:
    // Runs once, before init() opens the first window.
    void initTestCase() { installClassicLook(); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // One object runs all the tests, so entries of the previous test would still be here and
        // upset the checks of the size.
        m_seen.clear();
        openWindow();
    }

    void cleanup()
    {
        // The window goes first, so its dialogs no longer look at the folder when it is deleted.
        closeWindow();
        m_dir.reset();
    }

    // Load and compare share the proposed name and open existing files; save has its own name and
    // accepts one that does not exist yet.
    void dialogs_areQtsOwnWithTheirProperties_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("acceptMode");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("load") << QByteArray("Laden1") << "OpenDialog1"
                              << "Datei Laden" << int(QFileDialog::AcceptOpen)
                              << int(QFileDialog::ExistingFile) << startupName;
        QTest::newRow("save") << QByteArray("Speichern1") << "SaveDialog1"
                              << "Datei Speichern" << int(QFileDialog::AcceptSave)
                              << int(QFileDialog::AnyFile) << saveStartupName;
        QTest::newRow("compare") << QByteArray("MitDateivergleichen1") << "CompareOpenDialog1"
                                 << "Datei zum Vergleichen wählen" << int(QFileDialog::AcceptOpen)
                                 << int(QFileDialog::ExistingFile) << startupName;
    }

    void dialogs_areQtsOwnWithTheirProperties()
    {
        QFETCH(QByteArray, command);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(int, acceptMode);
        QFETCH(int, fileMode);
        QFETCH(QString, proposed);

        // Cancelled, but the dialog stays a child of the window afterwards, so its properties can
        // still be examined below.
        runFileCommand(command.constData(), QString());
        QCOMPARE(m_seen.size(), 1);
        QCOMPARE(m_seen[0].dialog, name);
        QCOMPARE(m_seen[0].title, title);
        // Only the name is compared, because the folder depends on where the test is run.
        QCOMPARE(QFileInfo(m_seen[0].proposed).fileName(), proposed);

        auto *dialog = form()->findChild<QFileDialog *>(name);
        QVERIFY(dialog);
        // Qt's own dialog is made of widgets, which is what lets the tests find the type list and
        // operate it; a native dialog would offer neither.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // The option must be unset for the dialog to ask before a file is overwritten.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(dialog->isModal());
        QCOMPARE(int(dialog->acceptMode()), acceptMode);
        QCOMPARE(int(dialog->fileMode()), fileMode);
        // Added to a name typed without an extension: "archiv" is saved as "archiv.rt1".
        QCOMPARE(dialog->defaultSuffix(), QStringLiteral("rt1"));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("VESK01-Konfiguration (*.rt1)"));
        // The object name that Qt gives the list of file types in its own dialog.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->count(), 2);
        QCOMPARE(types->itemText(1), QStringLiteral("alle Dateien (*.*)"));
    }

    // To Qt "*.*" would be a suffix, put in place of the name's own.
    void allFilesEntry_keepsTheNameToSave()
    {
        // The cancelled command serves to create the dialog, which is then operated directly.
        save();
        auto *dialog = form()->findChild<QFileDialog *>(QStringLiteral("SaveDialog1"));
        QVERIFY(dialog);
        dialog->selectNameFilter(QStringLiteral("alle Dateien (*.*)"));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("alle Dateien (*.*)"));
        // Had "*" been taken for a suffix, "default.rt1" would have become "default.*".
        QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), saveStartupName);
    }

    // Loading sets the port name but opens nothing, so the name of a port that does not exist is
    // accepted. The file name contains a space and an umlaut to show that both survive in the
    // panel and in the next proposal.
    void load_takesImageAndPortName()
    {
        const QString portName = QStringLiteral("/dev/ttyUSB7");
        const QString path =
            writeFile(QStringLiteral("gerät 1.rt1"), fileLines(distinctImage(), portName));
        load(path);

        // Every byte is taken from the file except the two version bytes, which the window
        // replaces with its own.
        COMPARE_IMAGES(form()->image(), stamped(distinctImage()));
        QCOMPARE(form()->portName(), portName);
        QCOMPARE(info(), QStringLiteral(" Datei geladen "));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(control<QLabel>("SB1Panel0")->text(), portName);
        QCOMPARE(filePanel(), shownPath(path));
        QCOMPARE(form()->fileName(), path);
        QVERIFY(!control<ComPort>("RS232")->isOpen());
        // Opens and cancels a save, which is why the load message was checked above and the cancel
        // message is expected below.
        QCOMPARE(nextSaveProposes(), path);
        QCOMPARE(info(), QStringLiteral("\"Datei Speichern\" abgebrochen"));
        QCOMPARE(beeps(), 0);
    }

    // Cancelling a load still passes its proposed name on to the save dialog, so save offers "neue
    // datei.rt1" here instead of "default.rt1". The image, the panel and the load name stay as
    // they were.
    void cancelledCommands_handOnlyTheLoadName()
    {
        load();
        QCOMPARE(info(), QStringLiteral("\"Datei Laden\" abgebrochen"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(filePanel(), startupName);

        QCOMPARE(QFileInfo(nextSaveProposes()).fileName(), startupName);
        QCOMPARE(info(), QStringLiteral("\"Datei Speichern\" abgebrochen"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(filePanel(), startupName);
        load();
        QCOMPARE(QFileInfo(m_seen.last().proposed).fileName(), startupName);

        COMPARE_IMAGES(form()->image(), startupImage());
        // Two loads and the save inside nextSaveProposes.
        QCOMPARE(m_seen.size(), 3);
        QCOMPARE(beeps(), 0);
    }

    // Both entries must end in the same file, the second through the default suffix of the dialog.
    void save_atStartup_writesTheReferenceFile_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("with extension") << QStringLiteral("archiv.rt1");
        QTest::newRow("extension added") << QStringLiteral("archiv");
    }

    void save_atStartup_writesTheReferenceFile()
    {
        QFETCH(QString, typed);
        const QString path = m_dir->filePath(QStringLiteral("archiv.rt1"));
        save(m_dir->filePath(typed));

        // Compares the raw bytes, so line ends, encoding and the port line have to match as well
        // as the image. The folder in VESK_RT1_DATA is joined to the file name at compile time.
        QCOMPARE(readAll(path), readAll(QStringLiteral(VESK_RT1_DATA "/startup.rt1")));
        QCOMPARE(info(), QStringLiteral(" file gespeichert "));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(filePanel(), shownPath(path));
        QCOMPARE(form()->fileName(), path);
        // A cancelled load, used to show that a successful save hands its full name to the load
        // dialog.
        load();
        QCOMPARE(m_seen.last().proposed, path);
        QCOMPARE(beeps(), 0);
    }

    // The chosen name and the current name part here: the panel and fileName() keep the old one,
    // while the save dialog offers the failed path again.
    void saveIntoMissingFolder_failsAndKeepsTheCurrentName()
    {
        const QString path = m_dir->filePath(QStringLiteral("fehlt/archiv.rt1"));
        save(path);

        QCOMPARE(info(), QStringLiteral(" Fehler bei \"Datei speichern!\""));
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        // The save must not create the folder to make the path work.
        QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("fehlt"))));
        COMPARE_IMAGES(form()->image(), startupImage());
        QCOMPARE(form()->fileName(), startupName);
        QCOMPARE(filePanel(), startupName);
        QCOMPARE(nextSaveProposes(), path); // the save dialog keeps the chosen name
    }

#ifdef Q_OS_UNIX // the cases with a port: a pseudo-terminal stands in for it
    void loadOfBadFile_changesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QStringList lines = fileLines(distinctImage(), QStringLiteral("COM2"));
        lines[49] = QStringLiteral("x");
        QTest::newRow("line 50 no number") << rt1::encode(lines).value();
        QTest::newRow("empty file") << QByteArray();
        QByteArray binary = rt1::encode(fileLines(distinctImage(), QStringLiteral("COM2"))).value();
        // A single zero byte in an otherwise valid file is enough for it to be refused.
        binary[20] = '\0';
        QTest::newRow("not text") << binary;
        // UTF-8 with its byte order mark; no save could write the name back.
        QTest::newRow("port line outside Windows-1252")
            << QByteArray("\xEF\xBB\xBF") +
                   fileLines(distinctImage(), QStringLiteral("COM\u0416")).join("\r\n").toUtf8();
    }

    // Nor is an open port closed.
    void loadOfBadFile_changesNothing()
    {
        QFETCH(QByteArray, bytes);
        PtyPair pty;
        QVERIFY(pty.isValid());
        auto *port = control<ComPort>("RS232");
        // The port is opened before the load, so that a port closed by the failed command would be
        // noticed. Its name differs from the one in the file, which would close it if the load
        // succeeded.
        port->setPort(pty.slavePath());
        port->open();
        const QString path = writeFile(QStringLiteral("kaputt.rt1"), bytes);
        load(path);

        QCOMPARE(info(), loadFailed);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        COMPARE_IMAGES(form()->image(), startupImage());
        QCOMPARE(form()->portName(), pty.slavePath());
        QVERIFY(port->isOpen());
        QCOMPARE(filePanel(), shownPath(path)); // the name that failed
        // Unlike a cancelled load, a failed one passes no name to the save dialog.
        QCOMPARE(QFileInfo(nextSaveProposes()).fileName(), saveStartupName);
    }
#endif

    // Compared as either would reach a device: the file's own system
    // parameters and port name are no differences. Nothing of the window changes.
    void compareWithFile_namesTheDifferingSettings()
    {
        // Starts from the startup image so that exactly the bytes set below differ. The first two
        // are ordinary settings and must be listed; the repeat count is a system parameter and
        // must not be, and neither must the port name.
        ConfigImage image = startupImage();
        image.set(offset::OwnAddress, 7);
        image.set(offset::Relay1, relaybit::TimerFunction);
        image.set(offset::RepeatCount, 255);
        const QString path = writeFile(QStringLiteral("anders.rt1"),
                                       fileLines(image, QStringLiteral("/dev/ttyUSB3")));
        compareWithFile(path);

        QCOMPARE(m_seen.size(), 1);
        QCOMPARE(m_seen[0].dialog, QStringLiteral("CompareOpenDialog1"));
        QCOMPARE(comparedNames(), (QStringList{"Eigene Adresse B", "Relais 1: Funktion"}));
        QCOMPARE(form()->findChild<QLabel *>(QStringLiteral("Verglichen"))->text(),
                 QStringLiteral("Datei: anders.rt1"));
        QCOMPARE(info(), QStringLiteral("2 Unterschiede zur Datei"));
        QCOMPARE(infoColour(), QColor(Qt::red));
        // Differences are reported like an error, in red and with a beep, although the command
        // itself succeeded.
        QCOMPARE(beeps(), 1);
        COMPARE_IMAGES(form()->image(), startupImage());
        QCOMPARE(form()->portName(), QStringLiteral("COM1"));
        QCOMPARE(form()->fileName(), startupName);
        QCOMPARE(filePanel(), startupName);
    }

    // What the window compares is what its fields show: the entry being
    // typed is committed first, as leaving the field would.
    void compareWithFile_takesTheEntryBeingTyped()
    {
        // The file equals the startup image, so a difference can only come from the entry typed
        // below.
        const QString same = writeFile(QStringLiteral("gleich.rt1"),
                                       fileLines(startupImage(), QStringLiteral("COM1")));
        auto *edit = control<QLineEdit>("Adr_self");
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("77"));
        // The command is triggered while the field still has the focus, with no Enter or Tab that
        // would commit the entry.
        compareWithFile(same);
        QCOMPARE(comparedNames(), QStringList{QStringLiteral("Eigene Adresse B")});
        // The committed value is shown padded to three places, so the leading space proves that
        // the entry was taken over and not just left in the field.
        QCOMPARE(edit->text(), QStringLiteral(" 77"));
        QCOMPARE(form()->image().at(offset::OwnAddress), 77);
    }

    // Saving keeps the entry being typed: the menu takes the focus without
    // leaving the field, and the file must hold what the field shows.
    void save_takesTheEntryBeingTyped()
    {
        auto *edit = control<QLineEdit>("Adr_self");
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("77"));
        const QString path = m_dir->filePath(QStringLiteral("getippt.rt1"));
        save(path);
        // Read back with the file code rather than from the window, so the check is on what
        // reached the disk.
        const auto saved = rt1::load(path);
        QVERIFY(saved);
        QCOMPARE(saved->image.at(offset::OwnAddress), 77);
        QCOMPARE(edit->text(), QStringLiteral(" 77"));
    }

    // The file names COM2 while the window has COM1, so the port name is again shown to count for
    // nothing.
    void compareWithFile_sameSettings_noDifferences()
    {
        compareWithFile(writeFile(QStringLiteral("gleich.rt1"),
                                  fileLines(startupImage(), QStringLiteral("COM2"))));
        // An empty list proves that the dialog is there, since comparedNames returns a marker text
        // without it.
        QCOMPARE(comparedNames(), QStringList());
        QVERIFY(form()->findChild<QLabel *>(QStringLiteral("KeineUnterschiede")));
        QCOMPARE(info(), QStringLiteral("Datei stimmt überein"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(beeps(), 0);
    }

    void compareWithFile_badFileOrCancel_comparesNothing()
    {
        // Two lines are far too few for the image. The file is refused before a compare dialog is
        // made.
        compareWithFile(writeFile(QStringLiteral("kaputt.rt1"), QByteArray("1\r\n2\r\n")));
        QCOMPARE(info(), loadFailed);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        QVERIFY(!form()->findChild<CompareDialog *>());
        COMPARE_IMAGES(form()->image(), startupImage());
        QCOMPARE(form()->fileName(), startupName);

        compareWithFile();
        // The cancel message also has to turn the info line from red back to black.
        QCOMPARE(info(), QStringLiteral("\"Mit Datei vergleichen\" abgebrochen"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QVERIFY(!form()->findChild<CompareDialog *>());
    }

    // The file dialogs list a folder by its names alone: a pipe named like a
    // configuration file, or a link to the kernel's log, would hold the
    // window at the first read. Loading the pipe is refused.
    void fileDialogs_readNoFileOfTheFolder()
    {
#ifdef Q_OS_LINUX
        // With no writer at the other end, a plain open for reading would block the window for
        // good.
        const QString pipe = m_dir->filePath(QStringLiteral("x.rt1"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        // Whatever still waits to read the pipe gets its end with the test.
        const auto release = qScopeGuard([&pipe] {
            // Opening for writing without blocking fails when nobody reads, and then nothing needs
            // releasing. Otherwise the open and close together give a blocked reader its end of
            // file.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        // A regular file stands for the kernel's log: whoever opens it would read it.
        const QString real = writeFile(QStringLiteral("gut.rt1"),
                                       fileLines(distinctImage(), QStringLiteral("COM1")));
        // Begun after the regular file has been written, because writing opens it and would be
        // reported as well.
        const OpenWatch watch(m_dir->path());
        QVERIFY(watch.isValid());

        // Waits until the dialog shows the types of both files.
        const auto typesListed = [&](QFileDialog *dialog) {
            // Moves the dialog to the test folder, so that both files are listed there.
            dialog->setDirectory(m_dir->path());
            const auto *model = dialog->findChild<QFileSystemModel *>();
            QVERIFY(model);
            // The model fills in its entries from a thread of its own, so the types appear some
            // time after the folder is set. Answering earlier would end the dialog before it had a
            // chance to open a file.
            QTRY_VERIFY_WITH_TIMEOUT(!model->type(model->index(real)).isEmpty() &&
                                         !model->type(model->index(pipe)).isEmpty(),
                                     transferTimeoutMs);
        };
        // Accepts the pipe itself. The load has to fail without opening it, as the watch confirms
        // at the end.
        answerFileDialog([this] { control<QAction>("Laden1")->trigger(); }, pipe, typesListed);
        QCOMPARE(info(), loadFailed);
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        COMPARE_IMAGES(form()->image(), startupImage());
        answerFileDialog([this] { control<QAction>("MitDateivergleichen1")->trigger(); }, {},
                         typesListed);
        QCOMPARE(info(), QStringLiteral("\"Mit Datei vergleichen\" abgebrochen"));
        // Asked once at the end, so it covers both dialogs and the refused load.
        QCOMPARE(watch.filesOpened(), QStringList());
#else
        QSKIP("watches files with inotify");
#endif
    }

#ifdef Q_OS_UNIX
    void loadWhilePortOpen_newNameClosesThePort_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("sameName");
        // mid() cuts off everything after the image bytes. Such a file still loads, and the port
        // name becomes empty.
        QTest::newRow("128 lines, no port name")
            << fileLines(distinctImage(), {}).mid(0, rt1::ByteLines) << false;
        QTest::newRow("port this machine lacks")
            << fileLines(distinctImage(), QStringLiteral("/dev/ttyVESKnone")) << false;
        // The name of the pseudo-terminal is known only once the test runs, so the lines stay
        // empty here and the test builds them.
        QTest::newRow("the open port's name") << QStringList() << true;
    }

    // The load takes image and name and reports success; the next transfer
    // opens the port under the new name, or silently does not.
    void loadWhilePortOpen_newNameClosesThePort()
    {
        QFETCH(QStringList, lines);
        QFETCH(bool, sameName);
        PtyPair pty;
        QVERIFY(pty.isValid());
        auto *port = control<ComPort>("RS232");
        port->setPort(pty.slavePath());
        port->open();
        QVERIFY(port->isOpen());
        if (sameName)
            lines = fileLines(distinctImage(), pty.slavePath());
        const QString path = writeFile(QStringLiteral("anderer port.rt1"), lines);
        load(path);

        QCOMPARE(info(), QStringLiteral(" Datei geladen "));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(beeps(), 0);
        COMPARE_IMAGES(form()->image(), stamped(distinctImage()));
        // PortLine counts from 1 and the list from 0. For the file cut to 128 lines, value()
        // yields an empty string, which is the name expected in the window.
        const QString portName = lines.value(rt1::PortLine - 1);
        QCOMPARE(form()->portName(), portName);
        QCOMPARE(control<QLabel>("SB1Panel0")->text(), portName);
        // The port stays open only if the file names the port that is already in use.
        QCOMPARE(port->isOpen(), sameName);
        QCOMPARE(filePanel(), shownPath(path));
        QCOMPARE(nextSaveProposes(), path);
    }
#endif

    // Text from outside reaches the window by three ways: the port line of a file, the name of a
    // file, and the description of a listed port. Each row pairs one of them with a label that
    // shows it.
    void outsideText_showsAsPlainTextAndLoadsNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("label");
        QTest::newRow("port line, port panel") << "port line" << QByteArray("SB1Panel0");
        QTest::newRow("port line, port check") << "port line" << QByteArray("info");
        QTest::newRow("file name, file panel") << "file name" << QByteArray("SB1Panel1");
        QTest::newRow("listed port, port panel") << "listed port" << QByteArray("SB1Panel0");
        QTest::newRow("listed port, port check") << "listed port" << QByteArray("info");
    }

    // As rich text, the image tag would make the label read the file at once
    // (a pipe there would hang the window, /dev/zero exhaust its memory).
    void outsideText_showsAsPlainTextAndLoadsNothing()
    {
#ifdef Q_OS_LINUX
        QFETCH(QString, source);
        QFETCH(QByteArray, label);
        // A relative name, so that the markup fits into a file name.
        const QString bait = writeFile(QStringLiteral("bait.png"), QByteArray("\x89PNG\r\n"));
        const QString markup = QStringLiteral("<img src=bait.png width=300>");
        const QString before = QDir::currentPath();
        // Makes the relative name in the markup lead to the bait file; without this, a label that
        // did load images would look elsewhere and the test would prove nothing.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
        // Placed on the bait after it was written, so the test's own access is not counted.
        OpenWatch watch(bait);
        QVERIFY(watch.isValid());

        if (source == "port line") {
            load(writeFile(QStringLiteral("a.rt1"), fileLines(distinctImage(), markup)));
        } else if (source == "file name") {
            load(writeFile(markup + QStringLiteral(".rt1"), fileLines(distinctImage(), "COM1")));
        } else {
            // Replaces the search for ports by one entry whose name and description are both the
            // markup. The menu asks for the list as it is about to show, so the signal is emitted
            // by hand and no menu has to open.
            form()->setPortLister([&markup] { return QList<FoundPort>{{ markup, markup }}; });
            auto *menu = control<QMenu>("MKommunikation");
            emit menu->aboutToShow();
            const QList<QAction *> items = menu->actions();
            // The action carries the port name as its data, while its text also contains the
            // description.
            const auto found = std::find_if(items.begin(), items.end(), [&markup](QAction *item) {
                return item->data().toString() == markup;
            });
            QVERIFY(found != items.end());
            QCOMPARE((*found)->text(), markup + QStringLiteral(" – ") + markup);
            (*found)->trigger();
        }
        if (label == "info")
            control<QAction>("Verbindungpruefen1")->trigger();

        auto *shown = control<QLabel>(label.constData());
        // Where the label shortens the name, its tooltip holds it whole.
        const QString tip = shown->toolTip();
        // Either the label holds the markup as it is, or the label is shortened and the tooltip
        // holds it in escaped form. Without this check the test could pass on a label that never
        // received the text.
        QVERIFY2(shown->text().contains(markup) || tip.contains(markup.toHtmlEscaped()),
                 qPrintable(shown->text() + QLatin1Char('\n') + tip));
        // Measuring, painting and showing the tooltip are the steps at which rich text would be
        // laid out and its image fetched, so all of them come before the watch is read.
        shown->sizeHint();
        form()->grab();
        if (!tip.isEmpty())
            QToolTip::showText(shown->mapToGlobal(QPoint()), tip, shown);
        QVERIFY(!watch.opened());
        QToolTip::hideText();
        QCOMPARE(shown->textFormat(), Qt::PlainText);
#else
        QSKIP("watches files with inotify");
#endif
    }

    // A whole image that arrives shows the mode it holds and keeps every
    // byte: a device programmed in broadcast mode whose relay 1 was then set
    // to timer function (92 = 10, 90 = 0x0C) reads, loads and saves as it is.
    void wholeImage_keptByteForByte_data()
    {
        // byRead chooses between a device and a file as the source, broadcastShown sets what the
        // window displays beforehand, and mode is the byte in the arriving image.
        QTest::addColumn<bool>("byRead");
        QTest::addColumn<bool>("broadcastShown");
        QTest::addColumn<int>("mode");
#ifdef Q_OS_UNIX
        QTest::newRow("broadcast read while normal shown") << true << false << 10;
#endif
        QTest::newRow("broadcast loaded while normal shown") << false << false << 10;
        QTest::newRow("broadcast loaded while broadcast shown") << false << true << 10;
#ifdef Q_OS_UNIX
        QTest::newRow("normal read while broadcast shown") << true << true << 0;
#endif
    }

    void wholeImage_keptByteForByte()
    {
        QFETCH(bool, byRead);
        QFETCH(bool, broadcastShown);
        QFETCH(int, mode);
        ConfigImage image = distinctImage();
        image.set(offset::Mode, mode);
        image.set(offset::Relay1, relaybit::TimerFunction | relaybit::UnitSeconds);
        image.set(offset::Relay2, 0xF5);
        // Brings the window into the other mode first where the row asks for it. The arriving
        // image must then decide the display, and switching must not alter its relay bytes.
        if (broadcastShown)
            QTest::mouseClick(control("RBbroadcast"), Qt::LeftButton);

#ifdef Q_OS_UNIX
        // Declared before the device and outside the branch: locals are destroyed in reverse
        // order, so the device stops before its descriptor is closed, and both last through the
        // checks.
        PtyPair pty;
        std::unique_ptr<SimDeviceRunner> device;
#endif
        if (byRead) {
#ifdef Q_OS_UNIX
            QVERIFY(pty.isValid());
            device = std::make_unique<SimDeviceRunner>(pty.masterFd(), SimDevice(image));
            control<ComPort>("RS232")->setPort(pty.slavePath());
            QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen"),
                                      transferTimeoutMs);
#endif
        } else {
            load(writeFile(QStringLiteral("ganz.rt1"), fileLines(image, QStringLiteral("COM1"))));
            QCOMPARE(info(), QStringLiteral(" Datei geladen "));
        }
        COMPARE_IMAGES(form()->image(), stamped(image));
        const bool broadcast = mode != 0;
        QCOMPARE(control<QRadioButton>("RBbroadcast")->isChecked(), broadcast);
        // The relay fields are usable in normal mode alone, yet their bytes must survive in
        // broadcast mode too.
        QCOMPARE(control("VRelais1")->isEnabled(), !broadcast);
        QCOMPARE(control("VRelais2")->isEnabled(), !broadcast);

        const QString path = m_dir->filePath(QStringLiteral("gesichert.rt1"));
        save(path);
        QCOMPARE(info(), QStringLiteral(" file gespeichert "));
        // The round trip through a saved file shows that the window did not adjust bytes on the
        // way out either.
        const rt1::FileResult<rt1::FileContent> saved = rt1::load(path);
        QVERIFY(saved);
        COMPARE_IMAGES(saved->image, stamped(image));
        QCOMPARE(beeps(), 0);
    }

#ifdef Q_OS_UNIX
    // The commands leave a running transfer alone, and a program transfer
    // sends the image as it stood at its start, whatever a load brings.
    void loadDuringProgramTransfer_deviceGetsTheImageAsItStarted()
    {
        PtyPair pty;
        QVERIFY(pty.isValid());
        SimFaults slow;
        // Slows the device down so that the load falls into the middle of the transfer; at full
        // speed the transfer could be over first.
        slow.delay = std::chrono::milliseconds(10);
        SimDeviceRunner device(pty.masterFd(), SimDevice(ConfigImage{}, slow));
        control<ComPort>("RS232")->setPort(pty.slavePath());
        // A copy taken before the start, since the load below replaces the image of the window.
        const ConfigImage programmed = form()->image();

        QTest::mouseClick(control("ProgButton"), Qt::LeftButton);
        QCOMPARE(int(form()->transfer().progmode()), 1);
        // The file carries the name of the port in use. Another name would close the port and with
        // it break the transfer under way.
        load(writeFile(QStringLiteral("neu.rt1"), fileLines(distinctImage(), pty.slavePath())));
        QCOMPARE(info(), QStringLiteral(" Datei geladen "));
        QCOMPARE(int(form()->transfer().progmode()), 1); // loaded while the transfer ran
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich programmiert"),
                                  transferTimeoutMs);

        // The device must hold the old image throughout, with no mixture of old and loaded bytes,
        // while the window already shows the loaded one.
        for (int i = 0; i < 126; ++i)
            QCOMPARE(device.image().at(i), programmed.at(i));
        COMPARE_IMAGES(form()->image(), stamped(distinctImage()));
        QCOMPARE(beeps(), 0);
    }

    // A configuration read from one device, archived, loaded into a fresh
    // window and programmed into a second device.
    void configuration_travelsFromOneDeviceToAnother()
    {
        PtyPair firstPty;
        PtyPair secondPty;
        QVERIFY(firstPty.isValid() && secondPty.isValid());
        SimDeviceRunner first(firstPty.masterFd(), SimDevice(distinctImage()));
        SimDeviceRunner second(secondPty.masterFd(), SimDevice());

        // The port name travels in the file, so a file can point the window at a device.
        ConfigImage defaults;
        // Differs from the image in the first device, so what is archived later must come from
        // reading it and not from this file.
        defaults.setdefaults();
        load(writeFile(QStringLiteral("zeiger.rt1"), fileLines(defaults, firstPty.slavePath())));
        QCOMPARE(form()->portName(), firstPty.slavePath());
        QTest::mouseClick(control("LeseButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(info(), QStringLiteral("Daten erfolgreich gelesen"),
                                  transferTimeoutMs);
        const QString archive = m_dir->filePath(QStringLiteral("archiv.rt1"));
        save(archive);
        QCOMPARE(info(), QStringLiteral(" file gespeichert "));

        // A second window beside the first, with no state from the reading, so the archive is its
        // sole source.
        TForm1 fresh;
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        load(archive, &fresh);
        QCOMPARE(fresh.fileName(), archive);
        QCOMPARE(fresh.portName(), firstPty.slavePath());
        // The archive brought along the name of the first device's port. It has to be replaced
        // before programming, or the image would go back to where it came from.
        findComponent<ComPort>(&fresh, "RS232")->setPort(secondPty.slavePath());
        QTest::mouseClick(findComponent<QWidget>(&fresh, "ProgButton"), Qt::LeftButton);
        // info() looks at the window of the test, so the label of the second window is fetched
        // here.
        auto *freshInfo = fresh.findChild<QLabel *>(QStringLiteral("info"));
        QTRY_COMPARE_WITH_TIMEOUT(
            freshInfo->text(), QStringLiteral("Daten erfolgreich programmiert"), transferTimeoutMs);

        const ConfigImage source = distinctImage();
        const ConfigImage target = second.image();
        for (int i = 0; i <= 123; ++i) {
            // The three system parameters arrive as the fixed values 100, 100 and 10, whatever the
            // first device held. All other bytes up to index 123 must be equal to the source.
            switch (i) {
            case offset::HfTimeout:
                QCOMPARE(target.at(i), 100);
                break;
            case offset::RepeatTime:
                QCOMPARE(target.at(i), 100);
                break;
            case offset::RepeatCount:
                QCOMPARE(target.at(i), 10);
                break;
            default:
                // The index goes into the message, because a failure in the loop would otherwise
                // not tell which byte differs.
                QVERIFY2(target.at(i) == source.at(i), qPrintable(QString::number(i)));
            }
        }
        QCOMPARE(beeps(), 0);
    }
#endif
};

// Provides main() with a QApplication, which the windows need, and runs the private slots as
// tests; the functions ending in _data supply their rows.
QTEST_MAIN(FileCommandsTest)
#include "tst_filecommands.moc"
