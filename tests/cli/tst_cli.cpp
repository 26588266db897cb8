/*
 * Drives the built vesk01-cli as a separate process and checks what a user meets: exit status,
 * both output streams, written files and the bytes left in a device. Each test prepares an image
 * with the helpers below, puts it into a PtyDevice or an .rt1 file, runs the tool and compares the
 * result with an image worked out here. The statuses expected are 0 for success, 1 for a failing
 * port, device or interrupted transfer, 2 for wrong arguments, 3 for a file or output that fails,
 * and 4 for a difference found. Tests of the --each loop keep the process running, wait until its
 * log or its error output shows progress, and end it with a signal. Files live in a folder that is
 * new for each data row, while history and settings are shared by the runs of the whole test
 * program.
 */
#include "clitesting.h"
#include "files/buildfile.h"
#include "files/history.h"
#include "files/rt1codec.h"
#include "files/rt1io.h"
#include "files/rt1parser.h"
#include "imagetesting.h"
#include "impostorrows.h"
#include "link/engine/protocol.h"
#include "model/fieldtable.h"
#include "model/fingerprint.h"
#include "model/imagecompare.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vesk;
using namespace vesk::clitest;

namespace {

// A device that differs from the factory defaults where a file could tell.
ConfigImage deviceImage()
{
    // Firmware 2.7 returns as literal text in later expectations: the saved file's "Firmware:
    // 2.7", the summary table and log records such as ",ok,2.7,0". Change the two bytes and those
    // texts together.
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 7);
    image.set(40, 99); // a byte without a meaning travels as well
    image.set(offset::FirmwareMajor, 2);
    image.set(offset::FirmwareMinor, 7);
    return image;
}

// What the workshop wants in every device.
ConfigImage fileImage()
{
    // Own address 9 differs from the 7 of deviceImage(), so a device that was programmed can be
    // told from one that was not. The timeout of 3000 counts steps of 0,01 s and is shown as 30,00
    // s.
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 9);
    image.setU16(offset::TimeoutBC, 3000);
    image.set(offset::RepeatTime, 50); // a system parameter: always programmed as 100
    return image;
}

// The device after programming fileImage(): bytes 60 to 62 forced, the
// tool's version stamped, its own firmware version kept.
ConfigImage programmed(ConfigImage image, const ConfigImage &device)
{
    // These lines run after the caller's image was copied in, so the forced values win over the
    // file's: a RepeatTime of 50 becomes 100. The parameter is a copy, so the caller's image stays
    // as it was.
    image.set(offset::HfTimeout, 100);
    image.set(offset::RepeatTime, 100);
    image.set(offset::RepeatCount, 10);
    image.set(offset::SoftwareMajor, 1);
    image.set(offset::SoftwareMinor, 24);
    // The file's firmware bytes must not reach the device. Without these two lines the expected
    // image would hold the file's version, and each comparison with a programmed device whose
    // firmware differs would fail.
    image.set(offset::FirmwareMajor, device.at(offset::FirmwareMajor));
    image.set(offset::FirmwareMinor, device.at(offset::FirmwareMinor));
    return image;
}

QStringList lines(const QByteArray &text)
{
    // The text after the last newline is empty and is dropped, so no output gives an empty list
    // and sizes can be compared directly. Blank lines inside the text vanish too, so a count says
    // nothing about them.
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The first columns of the production log after the time: port, result,
// firmware, differences. Later columns follow them.
QString recordHead(const QString &record)
{
    // Section 0 is the time, which no test can foresee. "T,/dev/pts/3,ok,2.7,0,f.rt1,..." becomes
    // "/dev/pts/3,ok,2.7,0", on condition that the port's name holds no comma.
    return record.section(QLatin1Char(','), 1, 4);
}

// Compared word for word with the first line the tool writes, and also written by a test as the
// start of a log that exists already. A new column belongs after the first five, or recordHead()
// cuts the wrong ones; failing_byte is read as the last column.
const QByteArray LogHeader = "time,port,result,firmware,differences,file,sha256,own_address,"
                             "source_address,target_address,failing_byte";

// Where the child's standard output goes, or a limit it meets.
enum class Sink {
    Full,      // /dev/full
    GonePipe,  // a pipe whose reader closed it already
    Closed,    // >&-
    FileLimit, // a file that cannot grow beyond FileLimitBytes, as on a full disk
    Fine,      // the test's own pipe
};
// The output sent against this limit must be longer than 8192 bytes, as the test of the full disk
// expects a file of exactly this size. The nearly full log is measured by it as well.
constexpr rlim_t FileLimitBytes = 8192;

// In the child, before the program starts: only calls safe after fork.
void applySink(Sink sink, int goneReader)
{
    ::signal(SIGPIPE, SIG_DFL); // whatever the test runner chose
    // Runs between fork and exec. Signal dispositions at their default or ignored, descriptors and
    // resource limits all survive exec, which is how these settings reach the program.
    switch (sink) {
    // goneReader is the write end of a pipe whose read end the caller closed. As standard output
    // it makes the first write raise SIGPIPE.
    case Sink::GonePipe:
        ::dup2(goneReader, STDOUT_FILENO);
        break;
    // Descriptor 1 is then free, and the next file the program opens gets the lowest free number,
    // which may be this one.
    case Sink::Closed:
        ::close(STDOUT_FILENO);
        break;
    case Sink::FileLimit: {
        ::signal(SIGXFSZ, SIG_DFL); // the program itself must keep it from ending the run
        // Soft and hard limit are equal, so an ordinary process cannot raise the limit again. It
        // applies to regular files and not to pipes, so error messages still reach the test.
        const rlimit limit{FileLimitBytes, FileLimitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        break;
    }
    // Nothing is left to do in the child: for Full the test names /dev/full as the output file
    // through QProcess, and Fine keeps the pipe that QProcess made.
    case Sink::Full:
    case Sink::Fine:
        break;
    }
}

} // namespace

// Lets addColumn and QFETCH carry a Sink in a data table. The macro specialises a Qt template and
// therefore has to stand outside the unnamed namespace, ahead of its first use in a table.
Q_DECLARE_METATYPE(Sink)

class CliTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void usageError_exitsTwo_data();
    void usageError_exitsTwo();
    void help_namesEveryCommandAndExitStatus();
    void help_ofOneCommand_data();
    void help_ofOneCommand();
    void keys_everyFormListedIsTakenBySet();
    void show_linesFitEightyColumns();
    void ports_listsTheSimulator();
    void portsProbe_oneLinePerPortWithWhatAnswered();
    void lineThatIsNoDevice_neverProbedAsOneNorWritten_data();
    void lineThatIsNoDevice_neverProbedAsOneNorWritten();

    void read_fileIsTheWindowsSaveOfTheDevice();
    void read_simulator_isAFreshFactoryDevice();
    void program_deviceHoldsTheFile_andVerifyAgrees();
    void program_adapterPulledAtTheEnd_neverASuccess();
    void failingDevice_exitsOneWithTheReason_data();
    void failingDevice_exitsOneWithTheReason();
    void badFile_exitsThreeAndSendsNothing_data();
    void badFile_exitsThreeAndSendsNothing();
    void portProblem_exitsOneWithTheCheckFinding_data();
    void portProblem_exitsOneWithTheCheckFinding();
    void fourPortsAtOnce_eachProgrammed_summaryTable();

    void verify_changedDevice_exitsFourNamingTheField();
    void set_appliesTheWindowsEntryRules_data();
    void set_appliesTheWindowsEntryRules();
    void set_refusesWhatTheWindowCannotEnter_data();
    void set_refusesWhatTheWindowCannotEnter();
    void showJson_carriesEveryField();
    void diff_oneLinePerDifferingSetting();
    void lostOutput_exitsThreeWithOneLine_data();
    void lostOutput_exitsThreeWithOneLine();

    void readerLeftThePipe_endsBySigpipeWithoutAWord_data();
    void readerLeftThePipe_endsBySigpipeWithoutAWord();
    void fileSizeLimit_everyWriteFailsWithItsLine_data();
    void fileSizeLimit_everyWriteFailsWithItsLine();
    void read_outputThatCannotBeWritten_refusedBeforeTheTransfer_data();
    void read_outputThatCannotBeWritten_refusedBeforeTheTransfer();
    void each_programsEveryDeviceThatIsPluggedIn();
    void each_noDeviceAtTheStart_waitsWithoutAFailedUnit();
    void each_interruptDuringTransfer_loggedAndExitsOne_data();
    void each_interruptDuringTransfer_loggedAndExitsOne();
    void each_logCannotBeWritten_stopsWithExitThree_data();
    void each_logCannotBeWritten_stopsWithExitThree();
    void each_logIntoAPipeWithItsReader();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString writeFile(const QString &name, const ConfigImage &image)
    {
        // The port name "COM1" is checked later: set has to carry it from its input file into its
        // output. When saving fails the result is an empty name, which the caller hands to the
        // tool, so the failure shows up in that run's result.
        const QString file = path(name);
        if (!rt1::save(file, rt1::BuildFile(image, QStringLiteral("COM1"), QStringLiteral("0.0"))))
            return {};
        return file;
    }

    // Null until the first init(), so path() and writeFile() belong in test bodies and not in the
    // _data functions, which Qt Test calls before init().
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test calls this before each test and again before each data row. Assigning the new folder
// destroys the old one with its files, so no row finds an output left by another. The history in
// cliDataFolder() is not reset here.
void CliTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// The rows name files such as a.rt1 that this test does not create. Status 2, and not the 3 of an
// unreadable file, shows that the arguments are judged before a file is opened.
void CliTest::usageError_exitsTwo_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no command") << QStringList{};
    QTest::newRow("unknown command") << QStringList{"erase", "SIM"};
    // An empty argument is not the same as none: the tool receives one word of length zero and has
    // to refuse it as an unknown command.
    QTest::newRow("empty command") << QStringList{""};
    QTest::newRow("unknown option") << QStringList{"ports", "--fast"};
    // --json is a real option, but of show. An option has to be refused when it belongs to a
    // different command, not just when it is unknown.
    QTest::newRow("option of another command") << QStringList{"verify", "SIM", "a.rt1", "--json"};
    QTest::newRow("read without port") << QStringList{"read"};
    // With one fixed name the second port's image would overwrite the first's. Several ports need
    // {port} in the name, as the test with four ports uses it.
    QTest::newRow("several ports to one file")
        << QStringList{"read", "--port", "SIM,SIM", "-o", "a.rt1"};
    QTest::newRow("program without file") << QStringList{"program", "SIM"};
    QTest::newRow("log without each") << QStringList{"program", "SIM", "a.rt1", "--log", "l.csv"};
    QTest::newRow("set without output") << QStringList{"set", "a.rt1", "own_address=3"};
    QTest::newRow("set without =") << QStringList{"set", "a.rt1", "own_address", "-o", "b.rt1"};
    QTest::newRow("diff of one") << QStringList{"diff", "a.rt1"};
    QTest::newRow("blank port") << QStringList{"read", " "};
    // The list splits at the comma into "SIM" and " ". One good entry must not carry a blank one
    // through; the next row does the same with an empty entry in the middle.
    QTest::newRow("blank port in a list") << QStringList{"program", "a.rt1", "--port", "SIM, "};
    QTest::newRow("empty port in a list") << QStringList{"program", "SIM,,SIM", "a.rt1"};
    QTest::newRow("ports given without probe") << QStringList{"ports", "--port", "SIM"};
    QTest::newRow("help of no command") << QStringList{"help", "erase"};
    QTest::newRow("help of an empty command") << QStringList{"help", ""};
    QTest::newRow("help of no plan command") << QStringList{"plan", "erase", "--help"};
}

void CliTest::usageError_exitsTwo()
{
    QFETCH(QStringList, arguments);
    // No device is needed, since no row should get as far as opening a port. Standard output stays
    // empty, so a script that captures it does not take the complaint for a result.
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, 2);
    QVERIFY(result.out.isEmpty());
    QVERIFY2(result.err.startsWith("vesk01-cli: "), result.err.constData());
}

void CliTest::help_namesEveryCommandAndExitStatus()
{
    const CliResult result = runCli({"--help"});
    QCOMPARE(result.exitCode, 0);
    // Each word is searched anywhere in the text, so the help may be rearranged freely. The word
    // is also the failure message and names what is missing.
    for (const char *word : {"ports", "read PORT", "program PORT FILE", "verify PORT FILE",
                             "show FILE|PORT", "diff A B", "set FILE", "--each", "--log", "--json",
                             "--no-verify", "SIM", "firmware 3.1", "keeps", "4  a compare"})
        QVERIFY2(result.out.contains(word), word);
}

void CliTest::help_ofOneCommand_data()
{
    // "present" holds what this help must show and "absent" what belongs to other commands. The
    // second list is what catches a help that simply prints everything.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("read --help") << QStringList{"read", "--help"}
                                 << QStringList{"vesk01-cli read PORT", "--output", "--port", "SIM"}
                                 << QStringList{"--json", "vesk01-cli plan", "--each"};
    QTest::newRow("help program") << QStringList{"help", "program"}
                                  << QStringList{"vesk01-cli program PORT FILE", "--each", "--log",
                                                 "--no-backup"}
                                  << QStringList{"--json", "--output", "--system"};
    QTest::newRow("a group: plan --help")
        << QStringList{"plan", "--help"}
        << QStringList{"vesk01-cli plan check", "vesk01-cli plan chain", "--system", "--from"}
        << QStringList{"--port", "Ports:"};
    QTest::newRow("help plan chain") << QStringList{"help", "plan", "chain"}
                                     << QStringList{"vesk01-cli plan chain", "--first", "--force"}
                                     << QStringList{"vesk01-cli plan check", "--system"};
    QTest::newRow("help keys") << QStringList{"help", "keys"} << QStringList{"vesk01-cli keys"}
                               << QStringList{"--port", "--output"};
    // The empty "absent" list is intended: the whole help may contain any word, so there is
    // nothing to exclude.
    QTest::newRow("help alone is the whole help")
        << QStringList{"help"} << QStringList{"Commands:", "plan chain", "--version"}
        << QStringList{};
}

// Every line of every help fits a terminal of 80 columns.
void CliTest::help_ofOneCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const CliResult result = runCli(arguments);
    QCOMPARE(result.exitCode, 0);
    const QString out = QString::fromUtf8(result.out);
    for (const QString &word : present)
        QVERIFY2(out.contains(word), qPrintable(word));
    for (const QString &word : absent)
        QVERIFY2(!out.contains(word), qPrintable(word));
    // lines() decodes UTF-8 first, so an umlaut counts as one column and not as its two bytes.
    for (const QString &line : lines(result.out))
        QVERIFY2(line.size() <= 80, qPrintable(line));
}

// keys lists each form a setting takes; set takes every one of them: each
// choice's words and both ends of each range, without a correction.
void CliTest::keys_everyFormListedIsTakenBySet()
{
    const CliResult keys = runCli({"keys"});
    QCOMPARE(keys.exitCode, 0);
    // Filled by reading the output of keys: a line that starts in the first column opens a key,
    // and the indented lines under it are its forms. The forms become arguments for set, such as
    // "own_address=" followed by the form.
    QMap<QString, QStringList> assignments;
    QString key;
    for (const QString &line : lines(keys.out)) {
        QVERIFY2(line.size() <= 80, qPrintable(line));
        // What follows this heading is not collected. A settable key that moved below it would be
        // missing from the map and fail the check on the field table.
        if (line.startsWith("Shown by show"))
            break;
        if (!line.startsWith(' ')) {
            key = line.section(' ', 0, 0);
            continue;
        }
        const QString form = line.trimmed();
        // A relay timer's range depends on the unit its relay has then; the
        // mode's forms name a variable.
        if (form.contains(" with ") || form.contains(" N ") || form.contains("(the"))
            continue;
        // A form "A to B" gives two assignments, key=A and key=B, so both ends of the range are
        // tried. A bound that set clamps would show up as a warning.
        if (form.contains(" to "))
            assignments[key] << key + "=" + form.section(" to ", 0, 0)
                             << key + "=" + form.section(" to ", 1);
        else
            assignments[key] << key + "=" + form;
    }
    // Guards the parsing above, which would otherwise pass with an empty map if the layout of keys
    // changed. Each field with an editor needs at least one form that was not skipped, and a line
    // that begins with its key and continues with its name.
    for (const Field &field : fieldTable())
        if (field.editor != Editor::None) {
            QVERIFY2(assignments.contains(field.key), qPrintable(field.key));
            QVERIFY2(QString::fromUtf8(keys.out).contains(QRegularExpression(
                         "^" + field.key + " +" + QRegularExpression::escape(field.name),
                         QRegularExpression::MultilineOption)),
                     qPrintable(field.key));
        }
    // One run takes all forms of a key, as repeated assignments. Repeating a key gives no warning
    // by itself, so any text on the error output means that a form was refused or corrected.
    for (auto it = assignments.cbegin(); it != assignments.cend(); ++it) {
        const CliResult set = runCli(QStringList{"set", writeFile("f.rt1", fileImage())} +
                                     it.value() + QStringList{"-o", path("out.rt1")});
        QVERIFY2(set.exitCode == 0 && set.err.isEmpty(),
                 qPrintable(it.value().join(' ') + ": " + set.err));
    }
}

// The longest words (broadcast, a relay behaviour's bit value 2) and every
// byte without a meaning set: still within 80 columns, every setting once.
void CliTest::show_linesFitEightyColumns()
{
    ConfigImage image = fileImage();
    // Fills the zero bytes alone, so the values that setdefaults() and fileImage() chose stay.
    // 0xA5 is 165, three digits wide, for bytes that would otherwise show a single 0.
    for (int n = 0; n < ConfigImage::Size; ++n)
        if (image.at(n) == 0)
            image.set(n, 0xA5);
    // Set after the loop on purpose: the loop would turn a zero in either byte into 0xA5, and the
    // longest words would not be reached.
    image.set(offset::Mode, 255);
    image.set(offset::Relay1, 0x02);
    const CliResult result = runCli({"show", writeFile("f.rt1", image)});
    QCOMPARE(result.exitCode, 0);
    const QString out = QString::fromUtf8(result.out);
    for (const QString &line : lines(result.out))
        QVERIFY2(line.size() <= 80, qPrintable(line));
    // As the device will hold it, the settings programming fixes marked so.
    for (const Field &field : fieldTable()) {
        // The key has to end its line. The underscore counts as a word character, so \b keeps a
        // key from being found as the tail of a longer one, and $ keeps relay1_timer from matching
        // relay1_timer_unit.
        QCOMPARE(out.count(QRegularExpression("\\b" + field.key + "$",
                                              QRegularExpression::MultilineOption)),
                 1);
        // show prints what the device will hold, not what the file says: RepeatTime is 50 in the
        // file and has to appear in the words for 100.
        const QString words = field.words(asProgrammed(image));
        QVERIFY2(out.contains(fixedByProgramming(field.offset) ? words + " (set by programming)"
                                                               : words),
                 qPrintable(field.key));
    }
    // As many marks as programmed() forces bytes, namely 60 to 62. The loop above would not notice
    // a mark on a setting that programming leaves alone.
    QCOMPARE(out.count("(set by programming)"), 3);
    QCOMPARE(lines(result.out).last(), "fingerprint: " + fingerprint(image));
}

void CliTest::ports_listsTheSimulator()
{
    const CliResult result = runCli({"ports"});
    QCOMPARE(result.exitCode, 0);
    // The machine's own serial ports come first and differ from one machine to the next, so the
    // last line alone is checked.
    QVERIFY(lines(result.out).last().startsWith("SIM\t"));
}

// The ports given are asked at once; the device is only read from.
void CliTest::portsProbe_oneLinePerPortWithWhatAnswered()
{
    const ConfigImage image = deviceImage();
    PtyDevice answering(image);
    PtyDevice silent(image);
    QVERIFY(answering.isValid() && silent.isValid());
    // The pseudo-terminal still exists without its device and can be opened. This gives the answer
    // "opened, no device answers", as opposed to the missing path, which gives "no such port".
    silent.unplug();
    const QStringList ports{answering.port(), silent.port(), "/dev/ttyVESKGONE", "SIM"};
    const CliResult result = runCli({"ports", "--probe", "--port", ports.join(',')});
    QCOMPARE(result.exitCode, 0);
    // The expected lines follow the order of the --port list, although the ports are asked at once
    // and a silent one takes longer than one that answers.
    const QStringList expected{
        answering.port() + QStringLiteral("\tdevice answers, firmware %1, own address %2")
                               .arg(image.firmwareText())
                               .arg(image.at(offset::OwnAddress)),
        silent.port() + "\topened, no device answers",
        "/dev/ttyVESKGONE\tno such port",
        "SIM\tbuilt-in simulated device answers, firmware 3.1, own address 1",
    };
    QCOMPARE(lines(result.out), expected);
    // Probing must not write: the device still holds its image byte for byte.
    QVERIFY(answering.image() == image);

    // None answers: exit status 1. The simulator is asked: it answers.
    const CliResult none = runCli({"ports", "--probe", "--port", silent.port()});
    QCOMPARE(none.exitCode, 1);
    QCOMPARE(runCli({"ports", "--probe", "--port", "SIM"}).exitCode, 0);
}

void CliTest::lineThatIsNoDevice_neverProbedAsOneNorWritten_data()
{
    // The rows come from a shared header and fill the column "line", which the test below fetches.
    addImpostorRows();
}

// ports --probe names it, and the workshop loop waits on it for a device
// without a write request ever reaching it.
void CliTest::lineThatIsNoDevice_neverProbedAsOneNorWritten()
{
    QFETCH(ImpostorLine::Kind, line);
    ImpostorLine impostor(line);
    QVERIFY(impostor.isValid());
    const CliResult probed = runCli({"ports", "--probe", "--port", impostor.port()});
    // Status 1, as for a silent port: a line that talks by itself does not count as a device that
    // answered.
    QCOMPARE(probed.exitCode, 1);
    QCOMPARE(lines(probed.out),
             QStringList{impostor.port() + "\tline sends data unasked - no device"});

    QProcess cli;
    startCli(cli, {"program", writeFile("f.rt1", fileImage()), "--port", impostor.port(), "--each",
                   "--log", path("log.csv")});
    // Each read takes the waiting text away from QProcess, so it is collected here. The message
    // may arrive in pieces over several polls.
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT((err += cli.readAllStandardError())
                                 .contains("line sends data unasked - no device; waiting"),
                             10000);
    // Asked again, and again taken for no device.
    const int asked = int(impostor.received().count(QByteArray(4, '\0')));
    // Waits until the count of four zero bytes has grown by at least two, so the loop is known to
    // be still asking after its first verdict. count() includes overlapping matches, so the number
    // shows growth and not a number of requests.
    QTRY_VERIFY_WITH_TIMEOUT(impostor.received().count(QByteArray(4, '\0')) > asked + 1, 10000);
    ::kill(cli.processId(), SIGINT);
    const CliResult result = finishCli(cli);
    // Interrupted while waiting, with no transfer under way, the loop ends with 0. The same signal
    // during a transfer gives 1, as a later test checks.
    QCOMPARE(result.exitCode, 0);
    QVERIFY(lines(result.out).isEmpty()); // no device programmed
    // Stricter than looking for a whole write request: the byte of the write command must not
    // occur anywhere in what the line received.
    QVERIFY(!impostor.received().contains(char(protocol::WriteCommand)));
}

void CliTest::read_fileIsTheWindowsSaveOfTheDevice()
{
    PtyDevice device(deviceImage());
    QVERIFY(device.isValid());
    const QString file = path("a.rt1");
    const CliResult toFile = runCli({"read", device.port(), "-o", file});
    QCOMPARE(toFile.exitCode, 0);
    // Without -o the file goes to standard output. The comparison below demands the same bytes in
    // both, CR LF included, so a redirected read is as good as a saved one.
    const CliResult toOutput = runCli({"read", device.port()});
    QCOMPARE(toOutput.exitCode, 0);

    QFile saved(file);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QCOMPARE(toOutput.out, bytes);
    const QList<QByteArray> text = bytes.split('\n');
    QCOMPARE(text.size(), 145); // 144 lines, each ending with CR LF
    QCOMPARE(text.at(128), device.port().toUtf8() + "\r");
    QCOMPARE(text.at(139), QByteArray("Firmware: 2.7\r"));
    const auto loaded = rt1::load(file);
    QVERIFY(loaded);
    ConfigImage expected = deviceImage();
    // Saving stamps the tool's version into the image, so the expected image needs the same stamp.
    // The remaining bytes must be the device's own, byte 40 among them.
    expected.stampSoftwareVersion();
    COMPARE_IMAGES(loaded->image, expected);
    // Two runs were made, and each has to cost the device one read and one confirmation. A hidden
    // second read would show up here.
    QCOMPARE(device.answered(), 2 * (protocol::ReadCount + protocol::ConfirmCount));
}

void CliTest::read_simulator_isAFreshFactoryDevice()
{
    // Programming the simulator changes nothing for the next run.
    QCOMPARE(runCli({"program", "SIM", writeFile("f.rt1", fileImage()), "--no-verify"}).exitCode,
             0);
    const CliResult result = runCli({"read", "sim"});
    QCOMPARE(result.exitCode, 0);
    // The output is in memory and not in a file, so decode() and parse() are called one after the
    // other in place of rt1::load().
    const auto text = rt1::decode(result.out);
    QVERIFY(text);
    const auto content = rt1::parse(*text);
    QVERIFY(content);
    ConfigImage factory;
    factory.setdefaults();
    factory.stampSoftwareVersion();
    // The simulator reports firmware 3.1, so its version replaces the one in the factory defaults.
    factory.set(offset::FirmwareMajor, 3);
    factory.set(offset::FirmwareMinor, 1);
    COMPARE_IMAGES(content->image, factory);
    // The name is accepted in lower case and stored as typed, not changed to "SIM".
    QCOMPARE(content->portName, QStringLiteral("sim"));
}

void CliTest::program_deviceHoldsTheFile_andVerifyAgrees()
{
    PtyDevice device(deviceImage());
    const QString file = writeFile("f.rt1", fileImage());
    const CliResult result = runCli({"program", device.port(), file});
    QCOMPARE(result.exitCode, 0);
    QVERIFY2(result.out.contains("programmed and verified"), result.out.constData());
    COMPARE_IMAGES(device.image(), programmed(fileImage(), deviceImage()));
    // The backup's read, the program transfer and the read back.
    QCOMPARE(device.answered(), protocol::ReadCount + protocol::ConfirmCount +
                                    protocol::ProgramCount + protocol::ReadCount +
                                    protocol::ConfirmCount);
    // The device holds 100 in byte 61 and the file 50, yet verify has to agree: it compares with
    // what programming makes of the file, not with the raw file.
    QCOMPARE(runCli({"verify", device.port(), file}).exitCode, 0);
}

// The adapter is pulled as the last echo of the program transfer comes:
// that echo is lost, or the read back cannot start, or it dies at once.
// Whichever it is, nothing was verified and the line says where it failed.
void CliTest::program_adapterPulledAtTheEnd_neverASuccess()
{
    PtyDevice device(deviceImage());
    QProcess cli;
    startCli(cli, {"program", device.port(), writeFile("f.rt1", fileImage()), "--no-backup"});
    // --no-backup leaves out the read that would come first, so the device's 126th answer belongs
    // to the program transfer. Counted from 0 that is byte 125, the number in the first accepted
    // message.
    QVERIFY2(device.waitUntilAnswered(126, std::chrono::seconds(10)),
             "the program transfer never reached its last echo");
    device.vanish();
    const CliResult result = finishCli(cli);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(!result.out.contains("verified"), result.out.constData());
    const QStringList err = lines(result.err);
    QCOMPARE(err.size(), 1);
    // Three outcomes are accepted because the pull races with the tool. The anchored pattern has
    // to match the whole line, and the port's name is escaped so that its characters are taken
    // literally.
    const QRegularExpression where(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(device.port()) +
        ": (program failed at byte 125: .*|verify could not start: no such port; programmed "
        "without a check|verify failed.*)"));
    QVERIFY2(where.match(err.front()).hasMatch(), qPrintable(err.front()));
}

void CliTest::failingDevice_exitsOneWithTheReason_data()
{
    QTest::addColumn<int>("silentAfter");
    QTest::addColumn<int>("noiseBeforeEvery");
    QTest::addColumn<QString>("reason"); // a pattern
    // With silentAfter at 3 the device answers bytes 0, 1 and 2. The request for byte 3 stays
    // without an answer, so 3 is the number in the message.
    QTest::newRow("silent") << 3 << 0
                            << R"(read failed at byte 3: no answer within 1000 ms \(watchdog\))";
    // The pattern leaves the failing byte open and fixes only the reason. Here -1 and 0 are the
    // values with which a row leaves out the other fault.
    QTest::newRow("noisy line") << -1 << 3 << "read failed at byte \\d+: noise on the line";
}

void CliTest::failingDevice_exitsOneWithTheReason()
{
    QFETCH(int, silentAfter);
    QFETCH(int, noiseBeforeEvery);
    QFETCH(QString, reason);
    SimFaults faults;
    faults.silentAfter = silentAfter;
    faults.noiseBeforeEvery = noiseBeforeEvery;
    PtyDevice device(deviceImage(), faults);
    const CliResult result = runCli({"read", device.port(), "-o", path("a.rt1")});
    QCOMPARE(result.exitCode, 1);
    const QStringList err = lines(result.err);
    QCOMPARE(err.size(), 1);
    const QRegularExpression expected(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(device.port()) + ": " + reason));
    QVERIFY2(expected.match(err.front()).hasMatch(), qPrintable(err.front()));
    // The image was incomplete, so no file may appear under the requested name, not even a partial
    // one that a later program run could pick up.
    QVERIFY(!QFile::exists(path("a.rt1")));
}

void CliTest::badFile_exitsThreeAndSendsNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QByteArray badLine;
    for (int i = 1; i <= 129; ++i)
        badLine += (i == 50 ? QByteArray("12x") : QByteArray::number(i)) + "\r\n";
    QTest::newRow("missing") << QByteArray() << "cannot be read";
    QTest::newRow("not a number") << badLine << "line 50 is no number from 0 to 255";
    // The content is not empty, so a file is written; its first line is. This differs from the row
    // "missing", for which no file is created.
    QTest::newRow("empty") << QByteArray("\r\n") << "line 1 is no number from 0 to 255";
}

void CliTest::badFile_exitsThreeAndSendsNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    PtyDevice device(deviceImage());
    // An unplugged device answers nothing, and what the tool sent stays on the line for drain() at
    // the end to find.
    device.unplug();
    const QString file = path("bad.rt1");
    if (!content.isEmpty()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The loop form is included because it must end as well: waiting for devices with a file that
    // cannot be programmed would be pointless.
    for (const QStringList &arguments :
         {QStringList{"program", device.port(), file}, QStringList{"verify", device.port(), file},
          QStringList{"program", file, "--port", device.port(), "--each"}}) {
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, 3);
        QCOMPARE(lines(result.err), QStringList{file + ": " + message});
    }
    QVERIFY(!device.drain());
}

void CliTest::portProblem_exitsOneWithTheCheckFinding_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::newRow("absent") << "/dev/ttyVESK9"
                            << "/dev/ttyVESK9: no such port";
    // /dev/null exists and can be opened, so a test for existence is not enough to reject it.
    QTest::newRow("no serial device") << "/dev/null"
                                      << "/dev/null: not a serial port";
    // COM names count from 1 and ttyS names from 0, so COM77 becomes ttyS76. The message gives
    // both names, the typed one first.
    QTest::newRow("COM name") << "COM77"
                              << "COM77 (/dev/ttyS76): no such port";
    // The name holds a real escape character and a tab; the message must show them as the visible
    // texts \x1b and \t. Printed raw, they would clear or shift the user's terminal.
    QTest::newRow("control characters in the name") << "/dev/tty\x1b[2J\tX"
                                                    << "/dev/tty\\x1b[2J\\tX: no such port";
}

void CliTest::portProblem_exitsOneWithTheCheckFinding()
{
    QFETCH(QString, port);
    QFETCH(QString, message);
    const CliResult result = runCli({"read", port, "-o", path("a.rt1")});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(lines(result.err), QStringList{message});
}

void CliTest::fourPortsAtOnce_eachProgrammed_summaryTable()
{
    // The ports are given in both ways at once, as a list with a comma and as a repeated --port,
    // and have to add up to four.
    std::vector<std::unique_ptr<PtyDevice>> devices;
    for (int i = 0; i < 4; ++i)
        devices.push_back(std::make_unique<PtyDevice>(deviceImage()));
    const QString file = writeFile("f.rt1", fileImage());
    const CliResult result =
        runCli({"program", file, "--port", devices[0]->port() + "," + devices[1]->port(), "--port",
                devices[2]->port(), "--port", devices[3]->port()});
    QCOMPARE(result.exitCode, 0);
    // Each port's backup line, then the table.
    const QStringList table = lines(result.out).mid(4);
    QCOMPARE(table.size(), 5);
    QVERIFY(table[0].startsWith("PORT"));
    for (int i = 0; i < 4; ++i) {
        // Lines and rows must follow the order in which the ports were given, although the four
        // transfers run side by side and may finish in any order.
        QVERIFY(lines(result.out)[i].startsWith(devices[i]->port() + ": backup in "));
        COMPARE_IMAGES(devices[i]->image(), programmed(fileImage(), deviceImage()));
        QVERIFY(table[i + 1].startsWith(devices[i]->port()));
        QVERIFY(table[i + 1].contains("programmed and verified"));
        QVERIFY(table[i + 1].contains("2.7"));
    }

    // Read back at once, each into its own file.
    QStringList ports;
    for (const auto &device : devices)
        ports.append(device->port());
    const CliResult read = runCli({"read", "--port", ports.join(','), "-o", path("{port}.rt1")});
    QCOMPARE(read.exitCode, 0);
    for (const QString &port : ports) {
        // {port} in the name is filled with the port less its "/dev/", and slashes become
        // underscores: "/dev/pts/3" gives pts_3.rt1. mid(5) removes those five characters.
        const auto file = rt1::load(path(port.mid(5).replace('/', '_') + ".rt1"));
        QVERIFY(file);
        COMPARE_IMAGES(file->image, programmed(fileImage(), deviceImage()));
        QCOMPARE(file->portName, port);
    }
}

void CliTest::verify_changedDevice_exitsFourNamingTheField()
{
    // Starts from the state right after programming, so the two changes below are the differences
    // to be named. Byte 61 still differs from the file, 100 against 50, and must not be reported.
    ConfigImage changed = programmed(fileImage(), deviceImage());
    changed.setU16(offset::TimeoutBC, 1500);
    changed.set(offset::Relay1, relaybit::TimerFunction);
    PtyDevice device(changed);
    const CliResult result = runCli({"verify", device.port(), writeFile("f.rt1", fileImage())});
    QCOMPARE(result.exitCode, 4);
    // Raw 3000 and 1500 appear as 30,00 s and 15,00 s, in the words of show. The list is compared
    // whole, so an additional line fails the test as well.
    QCOMPARE(lines(result.out),
             (QStringList{"Fehlerzustand nach (B→C) (timeout_bc): file 30,00 s, device 15,00 s",
                          "Relais 1: Funktion (relay1_function): file Tast-Funktion, device "
                          "Timer-Funktion"}));
}

using Bytes = QList<QPair<int, int>>; // offset, value

void CliTest::set_appliesTheWindowsEntryRules_data()
{
    // "expected" lists the bytes that change. The test lays them over fileImage(), so a byte that
    // is not listed must keep its value from the file.
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<Bytes>("expected");
    QTest::addColumn<QStringList>("warnings"); // each value not stored as written
    const auto bounds = [](const QString &assignment, const QString &stored) {
        return QStringLiteral("warning: %1 is out of bounds; set to %2").arg(assignment, stored);
    };
    const auto changed = [](const QString &earlier, const QString &later, const QString &stored) {
        return QStringLiteral("warning: %1 is changed by %2; stored: %3")
            .arg(earlier, later, stored);
    };
    // A 16-bit value is stored low byte first: 300 is 1 * 256 + 44, so byte 71 holds 44 and byte
    // 72 holds 1.
    QTest::newRow("in bounds") << QStringList{"own_address=12", "timeout_ab=300 s"}
                               << Bytes{{10, 12}, {71, 300 % 256}, {72, 1}} << QStringList{};
    // An amount out of range is stored at the bound with a warning, and the run still succeeds.
    // 70000 is cut to 65535, which is 255 in both bytes and reads 655,35 s.
    QTest::newRow("above the bound") << QStringList{"own_address=300", "timeout_bc=raw:70000"}
                                     << Bytes{{10, 255}, {69, 255}, {70, 255}}
                                     << QStringList{bounds("own_address=300", "255"),
                                                    bounds("timeout_bc=raw:70000", "655,35 s")};
    QTest::newRow("below zero") << QStringList{"target_address=-4"} << Bytes{{11, 0}}
                                << QStringList{bounds("target_address=-4", "0")};
    QTest::newRow("16 bits below zero") << QStringList{"relay1_timer=raw:-5"} << Bytes{{65, 0}}
                                        << QStringList{bounds("relay1_timer=raw:-5", "0,00 s")};
    // Three prefixes are taken: $, 0x and a bare x. $10000 is 65536, one more than 16 bits hold,
    // so it is the one value here that is corrected.
    QTest::newRow("hexadecimal as the window takes it")
        << QStringList{"own_address=$FF", "target_address=0x1F", "source_address=x1f",
                       "timeout_bc=raw:$10000"}
        << Bytes{{10, 255}, {11, 31}, {13, 31}, {69, 255}, {70, 255}}
        << QStringList{bounds("timeout_bc=raw:$10000", "655,35 s")};
    // Giving repetitions means broadcast, which has no use for the relay settings, so bytes 90 and
    // 91 are expected as 0 as well.
    QTest::newRow("blanks in front")
        << QStringList{"timeout_ab=raw: 12", "repetitions=  +3"}
        << Bytes{{71, 12}, {72, 0}, {92, 3}, {90, 0}, {91, 0}} << QStringList{};
    QTest::newRow("report interval sets the repeat count")
        << QStringList{"report_interval=10 s"} << Bytes{{63, 10}, {62, 60}} << QStringList{};
    // The interval sets byte 62 to 60 and thereby replaces the 20 given before it. The user asked
    // for that 20, so its loss has to be announced; the row above has nothing to lose and gives no
    // warning.
    QTest::newRow("report interval overrides a repeat count before it")
        << QStringList{"repeat_count=20", "report_interval=10 s"} << Bytes{{63, 10}, {62, 60}}
        << QStringList{changed("repeat_count=20", "report_interval=10 s", "60")};
    // As show writes them: amounts in their unit, the blank before it
    // optional, a decimal point taken like the comma.
    QTest::newRow("amounts as show writes them")
        << QStringList{"timeout_bc=0,12 s", "hf_timeout=12,5ms", "timeout_ab=16s",
                       "relay2_timer=2.5 s"}
        << Bytes{{69, 12}, {70, 0}, {60, 25}, {71, 16}, {67, 250}} << QStringList{};
    // The same count of 90 stands for 90 s in one relay and for 0,9 s in the other. The unit must
    // come before the amount, since the amount is converted with the unit valid at that moment.
    QTest::newRow("a relay timer in the unit its relay has then")
        << QStringList{"relay1_timer_unit=1 s", "relay1_timer=90 s", "relay2_timer_unit=0,01s",
                       "relay2_timer=0,9 s"}
        << Bytes{{90, 0x08}, {65, 90}, {67, 90}} << QStringList{};
    // The stored count stays at 90 when the unit changes, so 90 s silently becoming 0,90 s is what
    // the warning prevents. Byte 90 ends as it was in the file, since the unit went back.
    QTest::newRow("a relay timer whose unit changes after it")
        << QStringList{"relay1_timer_unit=1 s", "relay1_timer=90 s", "relay1_timer_unit=0,01 s"}
        << Bytes{{65, 90}}
        << QStringList{changed("relay1_timer=90 s", "relay1_timer_unit=0,01 s", "0,90 s")};
    // The additional blanks round the semicolon must not matter. The behaviour chosen here is
    // stored as bits 0x03, the same as relay2_behaviour=2 in a later row.
    QTest::newRow("words and raw counts of choices")
        << QStringList{"transmit_self=nein", "relay1_function=raw:1",
                       "relay2_behaviour=Fehler -> abgefallen  ;  Empfang o.k. -> angezogen"}
        << Bytes{{9, 0x02}, {90, 0x04}, {91, 0x03}} << QStringList{};
    // relay1_behaviour=0 already is what broadcast makes of it. Nothing that was asked for is
    // lost, so no warning is expected.
    QTest::newRow("broadcast with its repetitions")
        << QStringList{"relay1_behaviour=0", "mode=Broadcastbetrieb, 5 Wiederholungen"}
        << Bytes{{92, 5}, {90, 0}} << QStringList{};
    // A zero in byte 92 is what mode=raw:0 stores, so it cannot stand for broadcast without
    // repetitions. The count becomes 10, the one a plain mode=broadcast gives too.
    QTest::newRow("broadcast with no repetitions keeps its count")
        << QStringList{"mode=Broadcastbetrieb, 0 Wiederholungen"} << Bytes{{92, 10}}
        << QStringList{bounds("mode=Broadcastbetrieb, 0 Wiederholungen",
                              "Broadcastbetrieb, 10 Wiederholungen")};
    QTest::newRow("broadcast with too many repetitions")
        << QStringList{"mode=Broadcastbetrieb, 300 Wiederholungen"} << Bytes{{92, 255}}
        << QStringList{bounds("mode=Broadcastbetrieb, 300 Wiederholungen",
                              "Broadcastbetrieb, 255 Wiederholungen")};
    QTest::newRow("mode as a raw count")
        << QStringList{"mode=raw:3", "mode=raw:0"} << Bytes{{92, 0}} << QStringList{};
    // Function and unit share byte 90: 0x04 for the timer function and 0x08 for the unit of 1 s
    // add up to 0x0C. Setting one must leave the other's bit alone.
    QTest::newRow("relay bits") << QStringList{"relay1_function=Timer-Funktion",
                                               "relay1_timer_unit=1", "relay2_behaviour=2"}
                                << Bytes{{90, 0x0C}, {91, 0x03}} << QStringList{};
    // Switching transmit_self off leaves 0x02 in byte 9, as in an earlier row, and cyclic_report
    // adds 0x04, together 0x06.
    QTest::newRow("link option") << QStringList{"transmit_self=0", "cyclic_report=ja"}
                                 << Bytes{{9, 0x06}} << QStringList{};
    // One warning for each assignment that was undone, in the order they were given, with the
    // words for what is stored in its place.
    QTest::newRow("broadcast clears the relays set before it")
        << QStringList{"relay1_function=Timer-Funktion", "relay2_behaviour=2", "mode=broadcast"}
        << Bytes{{92, 10}, {90, 0}, {91, 0}}
        << QStringList{changed("relay1_function=Timer-Funktion", "mode=broadcast", "Tast-Funktion"),
                       changed("relay2_behaviour=2", "mode=broadcast",
                               "keine Änderung bei Fehler (Schaltbetrieb)")};
    // repetitions=4 turns on broadcast without mode being named, so it clears relay settings just
    // as mode does and is the assignment blamed in the warning.
    QTest::newRow("repetitions switch the mode")
        << QStringList{"relay2_function=1", "repetitions=4"} << Bytes{{92, 4}, {91, 0}}
        << QStringList{changed("relay2_function=1", "repetitions=4", "Tast-Funktion")};
    // No warning here: repetitions=4 refines mode=broadcast instead of undoing it, and whoever
    // writes own_address twice has replaced the value himself.
    QTest::newRow("a setting given twice takes the later")
        << QStringList{"mode=broadcast", "repetitions=4", "own_address=3", "own_address=4"}
        << Bytes{{92, 4}, {10, 4}, {90, 0}, {91, 0}} << QStringList{};
}

void CliTest::set_appliesTheWindowsEntryRules()
{
    QFETCH(QStringList, assignments);
    QFETCH(Bytes, expected);
    QFETCH(QStringList, warnings);
    const QString out = path("out.rt1");
    const CliResult result = runCli(QStringList{"set", writeFile("f.rt1", fileImage())} +
                                    assignments + QStringList{"-o", out});
    QCOMPARE(result.exitCode, 0);
    // Compares the whole list, so a warning too many fails as much as one that is missing.
    QCOMPARE(lines(result.err), warnings);
    const auto saved = rt1::load(out);
    QVERIFY(saved);
    QCOMPARE(saved->portName, QStringLiteral("COM1"));
    ConfigImage want = fileImage();
    want.stampSoftwareVersion();
    for (const auto &[offset, value] : expected)
        want.set(offset, value);
    COMPARE_IMAGES(saved->image, want);
}

void CliTest::set_refusesWhatTheWindowCannotEnter_data()
{
    QTest::addColumn<QString>("assignment");
    QTest::newRow("unknown key") << "own_adress=3";
    QTest::newRow("no number") << "own_address=drei";
    // These letters are hexadecimal digits, but without a prefix they are no number.
    QTest::newRow("letters") << "own_address=abc";
    // Blanks in front of a number are taken, as a row of the other table shows, while one after it
    // is refused.
    QTest::newRow("blank after the digits") << "timeout_ab=12 ";
    QTest::newRow("nothing") << "repeat_count=";
    QTest::newRow("hexadecimal prefix alone") << "own_address=$";
    QTest::newRow("version bytes") << "firmware=4.0";
    QTest::newRow("a byte without a meaning") << "byte40=1";
    QTest::newRow("no such mode") << "mode=relay";
    // Without a unit, 12 could mean seconds or steps. raw:12 is the way to give the count itself.
    QTest::newRow("a count without its unit") << "timeout_bc=12";
    // The value lies between the steps 0,12 s and 0,13 s. It is refused and not rounded, unlike a
    // value out of bounds, which is corrected with a warning.
    QTest::newRow("no whole step") << "timeout_bc=0,125 s";
    // 120 ms would be exactly 0,12 s, yet an amount is taken in the setting's own unit alone.
    QTest::newRow("another unit") << "timeout_bc=120 ms";
    QTest::newRow("words show never writes") << "relay1_function=timer";
    // Amounts are clamped, choices are not: the nearest choice would be a different behaviour and
    // not a smaller amount of the same.
    QTest::newRow("a choice's raw count out of range") << "relay1_behaviour=raw:4";
    // Digits of other scripts are no number here, as in the window; never a silent 0.
    QTest::newRow("Arabic-Indic digits") << "timeout_ab=١٦ s";
    QTest::newRow("full-width digits") << "timeout_ab=１６ s";
    QTest::newRow("full-width digit before the unit") << "report_interval=５s";
    QTest::newRow("an address in Arabic-Indic digits") << "own_address=١٢";
    QTest::newRow("a choice in full-width digits") << "relay1_function=１";
    QTest::newRow("repetitions in full-width digits") << "mode=Broadcastbetrieb, ５ Wiederholungen";
    // Twenty digits exceed even 64 bits, so no value can be read from them to clamp. 300
    // repetitions, in contrast, are read and cut to 255.
    QTest::newRow("repetitions beyond any number")
        << "mode=Broadcastbetrieb, 99999999999999999999 Wiederholungen";
}

void CliTest::set_refusesWhatTheWindowCannotEnter()
{
    QFETCH(QString, assignment);
    const QString out = path("out.rt1");
    const CliResult result =
        runCli({"set", writeFile("f.rt1", fileImage()), assignment, "-o", out});
    // Status 2 as for other wrong arguments, with a single line, and no output file even though
    // the input file was read without trouble.
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(lines(result.err).size(), 1);
    QVERIFY(!QFile::exists(out));
}

void CliTest::showJson_carriesEveryField()
{
    const CliResult result = runCli({"show", writeFile("f.rt1", fileImage()), "--json"});
    QCOMPARE(result.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(result.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.object().value("fingerprint").toString(), fingerprint(fileImage()));
    const QJsonArray fields = json.object().value("fields").toArray();
    // JSON lists each field of the table, those without an editor too, and in the table's order,
    // which lets the loop compare by index.
    QCOMPARE(fields.size(), fieldTable().size());
    for (int i = 0; i < fields.size(); ++i) {
        const QJsonObject field = fields[i].toObject();
        const Field &described = fieldTable()[i];
        QCOMPARE(field.value("key").toString(), described.key);
        QCOMPARE(field.value("name").toString(), described.name);
        // As in the text form, the words describe the image after programming, while
        // set_by_programming marks the fields whose value does not come from the file.
        QCOMPARE(field.value("words").toString(), described.words(asProgrammed(fileImage())));
        QCOMPARE(field.value("set_by_programming").toBool(), fixedByProgramming(described.offset));
    }
    // The text form names every setting of the window, in German.
    const CliResult text = runCli({"show", writeFile("f.rt1", fileImage())});
    QCOMPARE(text.exitCode, 0);
    for (const Field &field : fieldTable())
        if (field.editor != Editor::None)
            QVERIFY2(text.out.contains(field.name.toUtf8()), qPrintable(field.name));
}

void CliTest::diff_oneLinePerDifferingSetting()
{
    ConfigImage other = fileImage();
    other.set(offset::SourceAddress, 4);
    other.set(offset::FirmwareMajor, 9); // never compared
    const QString a = writeFile("a.rt1", fileImage());
    const QString b = writeFile("b.rt1", other);
    const CliResult result = runCli({"diff", a, b});
    // Status 4 marks a difference, so a script can tell it from a failure to read, which has a
    // status of its own. The line gives both sources by the names used on the command line.
    QCOMPARE(result.exitCode, 4);
    QCOMPARE(lines(result.out),
             QStringList{"Empfang von Adresse A (source_address): " + a + " 1, " + b + " 4"});
    QCOMPARE(runCli({"diff", a, a}).exitCode, 0);

    // Right after programming b (byte 61 is 50 in it, 100 in the device), a
    // file compares with the device as programmed, from either side.
    PtyDevice device(deviceImage());
    QCOMPARE(runCli({"program", device.port(), b, "--no-backup"}).exitCode, 0);
    // Each order is tried, since the tool has to notice which side is a file and apply the
    // programmed values to it, wherever it stands.
    for (const QStringList &sources : {QStringList{b, device.port()}, {device.port(), b}}) {
        const CliResult withDevice = runCli(QStringList{"diff"} + sources);
        QCOMPARE(withDevice.exitCode, 0);
        QVERIFY2(withDevice.out.isEmpty(), withDevice.out.constData());
    }
    const CliResult withA = runCli({"diff", a, device.port()});
    QCOMPARE(withA.exitCode, 4);
    QCOMPARE(lines(withA.out), QStringList{"Empfang von Adresse A (source_address): " + a + " 1, " +
                                           device.port() + " 4"});
}

void CliTest::lostOutput_exitsThreeWithOneLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // FILE: a valid .rt1 file
    QTest::addColumn<Sink>("sink");
    // FILE is a placeholder: the folder for the real file does not exist yet when the rows are
    // built, so the test body puts the path in.
    const QStringList read{"read", "SIM"};
    QTest::newRow("read into /dev/full") << read << Sink::Full;
    QTest::newRow("read with standard output closed") << read << Sink::Closed;
    QTest::newRow("history into /dev/full") << QStringList{"history"} << Sink::Full;
    // Needs an output of more than 8192 bytes, which is why the JSON form is used and not the
    // shorter text.
    QTest::newRow("show --json into a full disk")
        << QStringList{"show", "FILE", "--json"} << Sink::FileLimit;
    QTest::newRow("show into /dev/full") << QStringList{"show", "FILE"} << Sink::Full;
    // The simulator holds factory defaults, with own address 1 against the file's 9. There is
    // something to print, and so something to lose.
    QTest::newRow("diff into /dev/full") << QStringList{"diff", "FILE", "SIM"} << Sink::Full;
    QTest::newRow("help into /dev/full") << QStringList{"--help"} << Sink::Full;
}

void CliTest::lostOutput_exitsThreeWithOneLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(Sink, sink);
    arguments.replaceInStrings(QStringLiteral("FILE"), writeFile("f.rt1", fileImage()));
    int gone[2] = {-1, -1};
    QCOMPARE(::pipe(gone), 0);
    ::close(gone[0]);
    const auto closeWriter = qScopeGuard([&] { ::close(gone[1]); });
    QProcess cli;
    if (sink == Sink::Full)
        cli.setStandardOutputFile(QStringLiteral("/dev/full"));
    // The size limit works on regular files, so the output has to go into one. With the usual pipe
    // nothing would fail.
    if (sink == Sink::FileLimit)
        cli.setStandardOutputFile(path("out.json"));
    // Must be set before the start. Qt calls it in the child after redirecting the standard
    // streams, so what applySink() does to descriptor 1 has the last word. The values are captured
    // by copy.
    cli.setChildProcessModifier([sink, writer = gone[1]] { applySink(sink, writer); });
    startCli(cli, arguments);
    const CliResult result = finishCli(cli);
    QCOMPARE(result.exitCode, 3);
    const QStringList err = lines(result.err);
    QCOMPARE(err.size(), 1);
    QVERIFY2(err.front().startsWith("vesk01-cli: standard output: "), qPrintable(err.front()));
    // The file was filled right up to the limit, which shows that the failure came from the limit
    // in the middle of the output and not from an earlier error.
    if (sink == Sink::FileLimit)
        QCOMPARE(QFileInfo(path("out.json")).size(), qint64(FileLimitBytes));
}

void CliTest::readerLeftThePipe_endsBySigpipeWithoutAWord_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("history") << QStringList{"history"};
    QTest::newRow("show") << QStringList{"show", "FILE"};
    QTest::newRow("read") << QStringList{"read", "SIM"};
}

// As "vesk01-cli history | head -1" after head ended: status 141 in the shell.
void CliTest::readerLeftThePipe_endsBySigpipeWithoutAWord()
{
    QFETCH(QStringList, arguments);
    arguments.replaceInStrings(QStringLiteral("FILE"), writeFile("f.rt1", fileImage()));
    // Gives the command history something to print even when this test runs alone. Without output
    // there would be no write, and so no SIGPIPE. The entry goes into the test runs' folder.
    QVERIFY(History(cliHistoryFolder()).write(HistoryEvent::Read, deviceImage(), "SIM"));
    int gone[2] = {-1, -1};
    // The read end is closed before the child starts, so there is no moment at which a write could
    // still succeed. The write end stays open here until the guard closes it, as the child needs
    // it to inherit.
    QCOMPARE(::pipe(gone), 0);
    ::close(gone[0]);
    const auto closeWriter = qScopeGuard([&] { ::close(gone[1]); });
    QProcess cli;
    cli.setChildProcessModifier([writer = gone[1]] { applySink(Sink::GonePipe, writer); });
    startCli(cli, arguments);
    // finishCli() is not used because it turns an end by a signal into -1, and the signal's number
    // is what matters here.
    QVERIFY(cli.waitForFinished(30000));
    // QProcess reports an end by a signal as CrashExit and gives the signal's number as exit code.
    // SIGPIPE is 13, which a shell shows as 128 + 13 = 141.
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
    QCOMPARE(cli.exitCode(), SIGPIPE);
    QCOMPARE(cli.readAllStandardError(), QByteArray());
}

// A child whose files cannot grow beyond a few bytes, the signal of that
// limit as a fresh shell leaves it.
void limitFileSize()
{
    ::signal(SIGXFSZ, SIG_DFL);
    // Too small for any .rt1 file: 144 lines with CR LF take at least 288 bytes. The error output
    // is a pipe and is not limited, so the message still gets through.
    const rlimit limit{64, 64};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void CliTest::fileSizeLimit_everyWriteFailsWithItsLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // FILE: a valid .rt1 file
    QTest::addColumn<QString>("output");
    QTest::newRow("set") << QStringList{"set", "FILE", "own_address=3", "-o", "OUT"} << "out.rt1";
    QTest::newRow("read") << QStringList{"read", "SIM", "-o", "OUT"} << "out.rt1";
    QTest::newRow("sheet") << QStringList{"sheet", "FILE", "-o", "OUT"} << "out.pdf";
    // OUT is a folder here and not a file, hence the separate look into it at the end of the test.
    QTest::newRow("plan chain") << QStringList{"plan", "chain", "2", "--from", "FILE", "-o", "OUT"}
                                << "chain";
}

void CliTest::fileSizeLimit_everyWriteFailsWithItsLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    // The input file is written by the test itself, which has no limit; the limit is set in the
    // child alone.
    arguments.replaceInStrings(QStringLiteral("FILE"), writeFile("f.rt1", fileImage()));
    arguments.replaceInStrings(QStringLiteral("OUT"), path(output));
    QProcess cli;
    cli.setChildProcessModifier(limitFileSize);
    startCli(cli, arguments);
    const CliResult result = finishCli(cli);
    QCOMPARE(result.exitCode, 3);
    QStringList err = lines(result.err);
    // A device job's history meets the same limit, and says so first.
    if (arguments.front() == "read") {
        QVERIFY2(!err.isEmpty() && err.front().startsWith("SIM: history cannot be written to "),
                 result.err.constData());
        // Removing the history's line leaves the one on the output file, so the check that follows
        // is the same for each command.
        err.removeFirst();
    }
    QCOMPARE(err.size(), 1);
    QVERIFY2(err.front().endsWith(": cannot be written"), qPrintable(err.front()));
    // Nothing but the input file and the chain's folder: no temporary file stays.
    QStringList left =
        QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // Whatever the tool left inside the chain's folder is added to the list, then the folder's own
    // name is taken out. Hidden entries are included, since a temporary file may begin with a dot.
    if (QFileInfo(path(output)).isDir())
        left +=
            QDir(path(output)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeAll(QStringLiteral("chain"));
    QCOMPARE(left, QStringList{"f.rt1"});
}

void CliTest::read_outputThatCannotBeWritten_refusedBeforeTheTransfer_data()
{
    QTest::addColumn<QString>("output"); // in the test's folder unless absolute
    QTest::addColumn<QString>("reason");
    QTest::newRow("a device node") << "/dev/null"
                                   << "not a regular file";
    // The run starts inside the test's folder, so "." is that folder: it exists and may be written
    // to, but it cannot be replaced by a file.
    QTest::newRow("a folder") << "."
                              << "not a regular file";
    QTest::newRow("a missing folder") << "missing-folder/x.rt1"
                                      << "no such folder";
    // f.rt1 is created by the test, so the path leads through an existing file and not through a
    // missing name.
    QTest::newRow("a file as the folder") << "f.rt1/x.rt1"
                                          << "no such folder";
    QTest::newRow("one port of several") << "missing-folder/{port}.rt1"
                                         << "no such folder";
}

void CliTest::read_outputThatCannotBeWritten_refusedBeforeTheTransfer()
{
    QFETCH(QString, output);
    QFETCH(QString, reason);
    PtyDevice device(deviceImage());
    writeFile("f.rt1", fileImage());
    // Two ports are used just for the row with {port}. SIM comes first there, so its file is the
    // one named in the message.
    const QStringList ports =
        output.contains("{port}") ? QStringList{"SIM", device.port()} : QStringList{device.port()};
    const CliResult result =
        runCliIn(m_dir->path(), {"read", "--port", ports.join(','), "-o", output});
    QCOMPARE(result.exitCode, 3);
    // The device is plugged in and would answer, so both checks count: nothing waits on the line,
    // and no request was answered.
    QVERIFY(!device.drain());
    QCOMPARE(device.answered(), 0);
    // The first port's file is refused, before any port is opened.
    QCOMPARE(lines(result.err), QStringList{QString(output).replace("{port}", "SIM") +
                                            ": cannot be written: " + reason});
}

void CliTest::each_programsEveryDeviceThatIsPluggedIn()
{
    PtyDevice device(deviceImage());
    const QString file = writeFile("f.rt1", fileImage());
    const QString log = path("log.csv");
    QProcess cli;
    startCli(cli, {"program", file, "--port", device.port(), "--each", "--log", log});
    // While the tool has not created the log yet, this gives an empty list, so the polls below go
    // on waiting instead of failing.
    const auto records = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? lines(f.readAll()) : QStringList{};
    };
    // Two lines are the header and the first record. The record comes after the device is done, so
    // its image can be compared at once.
    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 2, 10000);
    COMPARE_IMAGES(device.image(), programmed(fileImage(), deviceImage()));

    // The second device comes once the loop has seen the first one go.
    device.unplug();
    QByteArray err;
    // Plugging the next device in before this message could look to the loop like the first one
    // still being there, and it would not be programmed.
    QTRY_VERIFY_WITH_TIMEOUT((err += cli.readAllStandardError()).contains("waiting"), 10000);
    ConfigImage second = deviceImage();
    // Another firmware version makes the two records distinguishable: the second must show 2.8,
    // read from the device and not kept from the first.
    second.set(offset::FirmwareMinor, 8);
    device.plugIn(second);
    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 3, 10000);
    COMPARE_IMAGES(device.image(), programmed(fileImage(), second));

    ::kill(cli.processId(), SIGINT);
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitCode(), 0);
    const QStringList log3 = records();
    QCOMPARE(log3[0], LogHeader);
    QCOMPARE(recordHead(log3[1]), device.port() + ",ok,2.7,0");
    QCOMPARE(recordHead(log3[2]), device.port() + ",ok,2.8,0");
    const QStringList numbered = lines(cli.readAllStandardOutput());
    // Standard output has one numbered line for each device. The numbers are padded on the left,
    // hence trimmed() before the comparison.
    QCOMPARE(numbered.size(), 2);
    QVERIFY(numbered[0].trimmed().startsWith("1 "));
    QVERIFY(numbered[1].trimmed().startsWith("2 "));
}

void CliTest::each_noDeviceAtTheStart_waitsWithoutAFailedUnit()
{
    PtyDevice device(deviceImage());
    device.unplug();
    const QString log = path("log.csv");
    QProcess cli;
    startCli(cli, {"program", writeFile("f.rt1", fileImage()), "--port", device.port(), "--each",
                   "--log", log});
    // The loop asks whether a device is there, and no one answers.
    bool asked = false; // the macro checks once more after the loop
    // drain() takes the bytes away, so a second call would find none. Once true, asked stays true
    // and the macro's final check passes.
    QTRY_VERIFY_WITH_TIMEOUT(asked = asked || device.drain(), 10000);
    device.plugIn(deviceImage());
    const auto records = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? lines(f.readAll()) : QStringList{};
    };
    QTRY_COMPARE_WITH_TIMEOUT(records().size(), 2, 10000);
    ::kill(cli.processId(), SIGINT);
    const CliResult result = finishCli(cli);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(recordHead(records()[1]), device.port() + ",ok,2.7,0");
    const QStringList numbered = lines(result.out);
    QCOMPARE(numbered.size(), 1);
    QVERIFY(numbered[0].trimmed().startsWith("1 "));
    // An empty port at the start is no failure, so there is no complaint. The number 1 on the line
    // above likewise shows that the wait was not counted as a unit.
    QVERIFY2(result.err.isEmpty(), result.err.constData());
}

void CliTest::each_interruptDuringTransfer_loggedAndExitsOne_data()
{
    QTest::addColumn<int>("signal");
    // Each of the three signals has to be caught and lead to the same orderly end. A signal left
    // at its default would show up as CrashExit.
    QTest::newRow("Ctrl+C") << SIGINT;
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("hang-up") << SIGHUP;
}

void CliTest::each_interruptDuringTransfer_loggedAndExitsOne()
{
    SimFaults slow;
    // Slows the device down, so that a signal sent after ten answers meets a transfer that is
    // still running.
    slow.delay = std::chrono::milliseconds(20);
    PtyDevice device(deviceImage(), slow);
    const QString log = path("log.csv");
    QProcess cli;
    startCli(cli, {"program", writeFile("f.rt1", fileImage()), "--port", device.port(), "--each",
                   "--log", log});
    QTRY_VERIFY_WITH_TIMEOUT(device.answered() >= 10, 10000);
    QFETCH(int, signal);
    ::kill(cli.processId(), signal);
    QVERIFY(cli.waitForFinished(10000));
    QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
    QCOMPARE(cli.exitCode(), 1);
    const int answered = device.answered();
    // Shows that the signal came in time: after 126 answers a program transfer would have been
    // through, and the test would prove nothing.
    QVERIFY(answered < 126);
    QFile f(log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList records = lines(f.readAll());
    QCOMPARE(records.size(), 2);
    QCOMPARE(recordHead(records[1]), device.port() + ",interrupted,-,0");
    // Where it stopped: the transfer's byte.
    bool number = false;
    // The last column is the failing byte. An empty text converts to 0, which is below 126, so
    // number has to confirm that digits were there.
    QVERIFY(records[1].section(QLatin1Char(','), -1).toInt(&number) < 126 && number);
}

void CliTest::each_logCannotBeWritten_stopsWithExitThree_data()
{
    QTest::addColumn<QString>("log"); // a name in the test's folder, or a path
    QTest::addColumn<bool>("programsOne");
    // This is the one log that can be opened and then fails at the first record, so a device has
    // already been programmed. The other two have to be refused before the first transfer.
    QTest::newRow("full disk") << "log.csv" << true;
    QTest::newRow("/dev/full") << "/dev/full" << false;
    QTest::newRow("pipe nobody reads") << "log.fifo" << false;
}

// The loop ends by itself instead of going on without a record.
void CliTest::each_logCannotBeWritten_stopsWithExitThree()
{
    QFETCH(QString, log);
    QFETCH(bool, programsOne);
    PtyDevice device(deviceImage());
    // A FIFO with no reader must neither block the tool when it opens the log nor be taken for a
    // usable one.
    if (log.endsWith(".fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path(log)).constData(), 0600), 0);
    const QString logPath = log.startsWith('/') ? log : path(log);
    if (log.endsWith(".csv")) { // the records of earlier runs fill the disk nearly
        QFile earlier(logPath);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(LogHeader + '\n');
        // Leaves room for less than one record: the content ends 20 bytes before the limit and the
        // line break takes one more, 8173 of 8192 bytes in all. The 19 bytes left cannot hold even
        // the record's 64 digits of SHA-256.
        earlier.write(QByteArray(FileLimitBytes - earlier.size() - 20, '#') + '\n');
    }
    QProcess cli;
    // The -1 is never looked at, since applySink() reads its second argument for GonePipe alone.
    // The limit meets the log, while standard output remains a pipe.
    cli.setChildProcessModifier([] { applySink(Sink::FileLimit, -1); });
    startCli(cli, {"program", writeFile("f.rt1", fileImage()), "--port", device.port(), "--each",
                   "--log", logPath});
    const CliResult result = finishCli(cli, 20000);
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains(logPath.toUtf8() + ": cannot be written"), result.err.constData());
    // Ties the outcome to the row: a log refused at the start means that no request reached the
    // device, and a late failure means that one did.
    QCOMPARE(device.answered() > 0, programsOne);
    QCOMPARE(result.out.contains(" ok "), programsOne);
}

// A program that follows the records as they come, such as a monitor.
void CliTest::each_logIntoAPipeWithItsReader()
{
    PtyDevice device(deviceImage());
    const QByteArray fifo = QFile::encodeName(path("log.fifo"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // The reader has to exist before the tool opens the log. O_NONBLOCK lets the open return
    // without a writer, and O_CLOEXEC keeps the tool from inheriting the read end and so being its
    // own reader.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    QProcess cli;
    startCli(cli, {"program", writeFile("f.rt1", fileImage()), "--port", device.port(), "--each",
                   "--log", path("log.fifo")});
    QByteArray records;
    const auto follow = [&] {
        char bytes[512];
        // Ends on 0, when no writer has the pipe open, and on -1, when a writer has it open but
        // nothing is waiting. Neither is an error here, as the macro polls again.
        for (ssize_t n; (n = ::read(reader, bytes, sizeof bytes)) > 0;)
            records.append(bytes, n);
        return lines(records).size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(follow(), 2, 10000);
    ::kill(cli.processId(), SIGINT);
    QCOMPARE(finishCli(cli).exitCode, 0);
    QCOMPARE(recordHead(lines(records)[1]), device.port() + ",ok,2.7,0");
}

// Runs with a QCoreApplication, so no display is needed. The .moc include that follows is required
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
