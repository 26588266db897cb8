// The history from the command line: the backup before programming and the
// list of events, in the history the window keeps too.
#include "clitesting.h"
#include "files/buildfile.h"
#include "files/history.h"
#include "files/rt1io.h"
#include "imagetesting.h"
#include "link/sim/simdevice.h"
#include "link/sim/simline.h"
#include "model/configdocument.h"
#include "model/fingerprint.h"
#include "model/imagecompare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace vesk;
using namespace vesk::clitest;
using namespace std::chrono_literals;

namespace {

// The device's image differs from fileImage() in its own address (7 against 9) and its firmware
// (2.7), so a comparison tells which of the two ended up in the backup or in the device.
ConfigImage deviceImage()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 7);
    image.set(40, 99);
    image.set(offset::FirmwareMajor, 2);
    image.set(offset::FirmwareMinor, 7);
    return image;
}

ConfigImage fileImage()
{
    ConfigImage image;
    image.setdefaults();
    image.set(offset::OwnAddress, 9);
    return image;
}

// Skipping empty parts keeps the final newline from counting as a line; blank lines between others
// go unnoticed as well.
QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The image as the window holds it once it arrived whole: its version stamped.
ConfigImage taken(const ConfigImage &image)
{
    ConfigDocument document;
    document.replace(image);
    return document.image();
}

// The device after a program transfer of the file: every byte as sent, its
// firmware its own.
ConfigImage programmedInto(const ConfigImage &device)
{
    ConfigImage after = asProgrammed(taken(fileImage()));
    after.set(offset::FirmwareMajor, device.at(offset::FirmwareMajor));
    after.set(offset::FirmwareMinor, device.at(offset::FirmwareMinor));
    return after;
}

// One event a run must leave: what brought it and its image.
struct Kept
{
    HistoryEvent event;
    ConfigImage image;
};
using KeptList = QList<Kept>;

} // namespace

Q_DECLARE_METATYPE(KeptList)

class CliHistoryTest : public QObject
{
    Q_OBJECT

private:
    QList<HistoryEntry> entries() const { return History(cliHistoryFolder()).entries(); }
    // Gives an empty path when saving fails; the tool then gets an empty argument instead of a
    // file, and the caller's exit code check is what shows it.
    QString writeFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("f.rt1"));
        return rt1::save(file, rt1::BuildFile(fileImage(), "COM1", "0.0")) ? file : QString();
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;

private slots:
    void init()
    {
        QFile::remove(cliHistoryFolder());
        QDir(cliHistoryFolder()).removeRecursively();
        QFile::remove(cliSettingsFile());
    }

    void program_backsUpTheDevicesImageFirst_data()
    {
        QTest::addColumn<bool>("backup");
        QTest::newRow("by default") << true;
        QTest::newRow("--no-backup") << false;
    }
    void program_backsUpTheDevicesImageFirst()
    {
        QFETCH(bool, backup);
        PtyDevice device(deviceImage());
        QStringList arguments{"program", device.port(), writeFile()};
        if (!backup)
            arguments << "--no-backup";
        const CliResult result = runCli(arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(device.image().at(offset::OwnAddress), 9);
        // Newest first: the check's read, the image programmed (named by the
        // device's firmware, as the job's reads found it), the backup.
        const QList<HistoryEntry> all = entries();
        QList<HistoryEvent> events;
        for (const HistoryEntry &entry : all)
            events.append(entry.event);
        QList<HistoryEvent> expected{HistoryEvent::Read, HistoryEvent::Programmed};
        if (backup)
            expected.append(HistoryEvent::Read);
        QCOMPARE(events, expected);
        QCOMPARE(all[1].firmware, QStringLiteral("2.7"));
        QCOMPARE(lines(result.out).size(), backup ? 2 : 1);
        if (!backup)
            return;
        const HistoryEntry &copy = all.last();
        QCOMPARE(lines(result.out).front(), device.port() + ": backup in " + copy.path);
        QCOMPARE(copy.port, device.port());
        const auto kept = rt1::load(copy.path);
        QVERIFY(kept);
        COMPARE_IMAGES(kept->image, deviceImage());
    }

    // Every image that met the device, newest first, each file as
    // "Speichern" writes it: the image a read or a program transfer brought
    // into the window, or the device's own of a read that leaves the window
    // alone (a check, a backup, a compare). PORT and FILE stand for the
    // device's port and the file.
    void everyFace_keepsEachImageThatMetTheDevice_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("simulator"); // the built-in one, pulled after each device
        QTest::addColumn<KeptList>("kept");
        // A loop that goes on until Ctrl+C, sent once the first device is done.
        QTest::addColumn<bool>("untilInterrupted");
        const ConfigImage device = deviceImage();
        const ConfigImage sim = builtInSimDevice().image();
        const ConfigImage sent = asProgrammed(taken(fileImage()));
        QTest::newRow("read") << QStringList{"read", "PORT", "-o", "out.rt1"} << false
                              << KeptList{{HistoryEvent::Read, taken(device)}} << false;
        QTest::newRow("verify") << QStringList{"verify", "PORT", "FILE"} << false
                                << KeptList{{HistoryEvent::Read, device}} << false;
        QTest::newRow("program") << QStringList{"program", "PORT", "FILE", "--no-backup",
                                                "--no-verify"}
                                 << false << KeptList{{HistoryEvent::Programmed, sent}} << false;
        QTest::newRow("program, backup and check")
            << QStringList{"program", "PORT", "FILE"} << false
            << KeptList{{HistoryEvent::Read, programmedInto(device)},
                        {HistoryEvent::Programmed, sent},
                        {HistoryEvent::Read, device}}
            << false;
        QTest::newRow("--each") << QStringList{"program", "PORT",  "FILE",
                                               "--each",  "--log", "log.csv"}
                                << false
                                << KeptList{{HistoryEvent::Read, programmedInto(device)},
                                            {HistoryEvent::Programmed, sent}}
                                << true;
        QTest::newRow("--each, a plan")
            << QStringList{"program", "PORT", "--plan", "plan", "--each", "--log", "log.csv"}
            << true
            << KeptList{{HistoryEvent::Read, programmedInto(sim)}, {HistoryEvent::Programmed, sent}}
            << false;
    }
    void everyFace_keepsEachImageThatMetTheDevice()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, simulator);
        QFETCH(KeptList, kept);
        QFETCH(bool, untilInterrupted);
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("plan")));
        const QString file = writeFile();
        const QString site = m_dir.filePath(QStringLiteral("plan/site-01.rt1"));
        QFile::remove(site);
        QFile::remove(m_dir.filePath(QStringLiteral("out.rt1")));
        QVERIFY(QFile::copy(file, site));
        std::optional<PtyDevice> device;
        QString port = QStringLiteral("SIM?unplug=300ms");
        if (!simulator) {
            device.emplace(deviceImage());
            port = device->port();
        }
        arguments.replaceInStrings(QStringLiteral("PORT"), port);
        arguments.replaceInStrings(QStringLiteral("FILE"), file);
        QProcess cli;
        cli.setWorkingDirectory(m_dir.path());
        startCli(cli, arguments);
        if (untilInterrupted) {
            // The device stays plugged in: the loop waits for it to go.
            QByteArray out;
            QTRY_VERIFY_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains(" ok "), 20000);
            ::kill(cli.processId(), SIGINT);
        }
        const CliResult result = finishCli(cli);
        QVERIFY2(result.exitCode >= 0, result.err.constData());

        const QList<HistoryEntry> all = entries();
        QCOMPARE(all.size(), kept.size());
        for (qsizetype i = 0; i < all.size(); ++i) {
            QCOMPARE(all[i].event, kept[i].event);
            QCOMPARE(all[i].port, port);
            const QString saved = m_dir.filePath(QStringLiteral("saved.rt1"));
            QVERIFY(rt1::save(saved,
                              rt1::BuildFile(kept[i].image, port, kept[i].image.firmwareText())));
            QCOMPARE(contents(all[i].path), contents(saved));
        }
    }

    // The file was made for another firmware than the device has: said
    // beside the result, and programmed all the same. No stamp (0.0), or the
    // device's own, says nothing.
    void program_otherFirmware_saysSoBesideTheResult_data()
    {
        QTest::addColumn<int>("minor"); // of the file's stamp 2.x; -1: 0.0
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("said");
        const QStringList backupOnly{"--no-verify"};
        const QStringList checkOnly{"--no-backup"};
        QTest::newRow("known from the backup") << 8 << backupOnly << true;
        QTest::newRow("known from the check") << 8 << checkOnly << true;
        QTest::newRow("the device's own") << 7 << backupOnly << false;
        QTest::newRow("no stamp") << -1 << backupOnly << false;
    }
    void program_otherFirmware_saysSoBesideTheResult()
    {
        QFETCH(int, minor);
        QFETCH(QStringList, arguments);
        QFETCH(bool, said);
        ConfigImage image = fileImage();
        if (minor >= 0) {
            image.set(offset::FirmwareMajor, 2);
            image.set(offset::FirmwareMinor, minor);
        }
        const QString file = m_dir.filePath(QStringLiteral("stamped.rt1"));
        QVERIFY(rt1::save(file, rt1::BuildFile(image, "COM1", image.firmwareText())));
        PtyDevice device(deviceImage());
        const CliResult result = runCli(QStringList{"program", device.port(), file} + arguments);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(device.image().at(offset::OwnAddress), 9);
        const QString note =
            device.port() + ": the device has firmware 2.7, the file is made for 2.8";
        QCOMPARE(lines(result.out).contains(note), said);
    }

    // No copy, no write: the device answers again after the late answer,
    // so a write would reach it.
    void program_backupFails_sendsNoWrite_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstError");
        // The two rows fail at different ends: the device's silence exits with 1, the unwritable
        // folder with 3.
        QTest::newRow("read fails")
            << true << 1 << ": backup failed at byte 5: no answer within 1000 ms (watchdog)";
        QTest::newRow("history unwritable")
            << false << 3
            << ": backup cannot be written to " + cliHistoryFolder() + "; not programmed";
    }
    void program_backupFails_sendsNoWrite()
    {
        QFETCH(bool, readFails);
        QFETCH(int, exitCode);
        QFETCH(QString, firstError);
        SimFaults faults;
        if (readFails) {
            // The answer to byte 5 comes after 1500 ms, beyond the 1000 ms that the expected
            // message names.
            faults.lateAnswer = 5;
            faults.late = 1500ms;
        } else {
            // A plain file where the history's folder belongs.
            QVERIFY(QDir().mkpath(QFileInfo(cliHistoryFolder()).path()));
            // Opening for writing creates the file, so its parent folder has to exist first. The
            // file stays behind until the next init().
            QFile plain(cliHistoryFolder());
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        PtyDevice device(deviceImage(), faults);
        const CliResult result = runCli({"program", device.port(), writeFile()});
        QCOMPARE(result.exitCode, exitCode);
        const QStringList err = lines(result.err);
        // front() needs a list that isn't empty, hence the order of the two conditions.
        QVERIFY2(!err.isEmpty() && err.front() == device.port() + firstError,
                 result.err.constData());
        QVERIFY(!result.out.contains("programmed"));
        // The whole image is compared, so a write that broke off after a few bytes would show too.
        COMPARE_IMAGES(device.image(), deviceImage());
    }

    // Every job goes on without its history, but says so once per device.
    void deviceJobs_historyUnwritable_saySo_data()
    {
        QTest::addColumn<QStringList>("arguments"); // PORT and FILE filled in
        QTest::newRow("read") << QStringList{"read", "PORT", "-o", "FILE"};
        QTest::newRow("verify") << QStringList{"verify", "PORT", "FILE"};
        QTest::newRow("program without backup")
            << QStringList{"program", "PORT", "FILE", "--no-backup"};
    }
    void deviceJobs_historyUnwritable_saySo()
    {
        QFETCH(QStringList, arguments);
        const QString file = writeFile();
        QVERIFY(QDir().mkpath(QFileInfo(cliHistoryFolder()).path()));
        QFile plain(cliHistoryFolder()); // a plain file where the history's folder belongs
        QVERIFY(plain.open(QIODevice::WriteOnly));
        PtyDevice device(deviceImage());
        arguments.replaceInStrings(QStringLiteral("PORT"), device.port());
        arguments.replaceInStrings(QStringLiteral("FILE"),
                                   arguments.front() == "read" ? file + ".read.rt1" : file);
        const CliResult result = runCli(arguments);
        QVERIFY2(
            lines(result.err)
                .contains(device.port() + ": history cannot be written to " + cliHistoryFolder()),
            result.err.constData());
    }

    // The size the user chose, as the window keeps it; and with a clock set
    // back, the backup just written is not the first one trimmed.
    void program_keepsTheHistorysSize_andTheBackupJustWritten()
    {
        QVERIFY(QDir().mkpath(QFileInfo(cliSettingsFile()).path()));
        QFile settings(cliSettingsFile());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Verlauf]\nAnzahl=3\n");
        settings.close();
        History history(cliHistoryFolder());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int days : {-2, -1, 1, 2, 3, 4})
            QVERIFY(history.write(HistoryEvent::Read, deviceImage(), "SIM", -1, now.addDays(days),
                                  History::DefaultLimit));

        PtyDevice device(deviceImage());
        const CliResult result = runCli({"program", device.port(), writeFile()});
        QCOMPARE(result.exitCode, 0);
        const QString said = lines(result.out).front();
        const QString prefix = device.port() + ": backup in ";
        QVERIFY2(said.startsWith(prefix), result.out.constData());
        QVERIFY(QFile::exists(said.mid(prefix.size())));
        // The three newest, and the job's own three: backup, programmed, check.
        const QList<HistoryEntry> all = entries();
        QCOMPARE(all.size(), 6);
        QCOMPARE(all.front().time, now.addDays(4));
        QCOMPARE(all.back().path, said.mid(prefix.size()));
    }

    // Each event with its image's fingerprint; "-" for a file that no longer loads.
    void history_listsTheEventsNewestFirst()
    {
        History history(cliHistoryFolder());
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto older =
            history.write(HistoryEvent::Read, deviceImage(), "SIM", -1, now.addSecs(-60));
        const auto newer =
            history.write(HistoryEvent::ProgramFailed, fileImage(), "/dev/ttyUSB0", 17, now);
        QVERIFY(older && newer);
        const HistoryEntry broken{now.addSecs(-120), HistoryEvent::Read, -1, "SIM", 3, "1.0", {}};
        QFile spoilt(QDir(cliHistoryFolder()).filePath(historyFileName(broken)));
        QVERIFY(spoilt.open(QIODevice::WriteOnly) && spoilt.write("not a file\n") > 0);
        spoilt.close();
        const CliResult result = runCli({"history"});
        QCOMPARE(result.exitCode, 0);
        const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
        QCOMPARE(lines(result.out),
                 (QStringList{now.toLocalTime().toString(format) +
                                  "\tprogram failed at byte 17\t/dev/ttyUSB0\tB 9\tfw 0.0\t" +
                                  *newer + "\t" + shortFingerprint(fileImage()),
                              now.addSecs(-60).toLocalTime().toString(format) +
                                  "\tread\tSIM\tB 7\tfw 2.7\t" + *older + "\t" +
                                  shortFingerprint(deviceImage()),
                              now.addSecs(-120).toLocalTime().toString(format) +
                                  "\tread\tSIM\tB 3\tfw 1.0\t" + spoilt.fileName() + "\t-"}));
    }

    // A port name that a history file's name can hold, with a tab or an
    // escape sequence in it (a file put there by hand), keeps to its column.
    void history_controlCharactersShowEscaped()
    {
        HistoryEntry entry{QDateTime::currentDateTimeUtc(),
                           HistoryEvent::Read,
                           -1,
                           "/dev/tty\tUSB\x1b[2J\n0",
                           7,
                           "2.7\x1b[31m",
                           {}};
        QVERIFY(QDir().mkpath(cliHistoryFolder()));
        QVERIFY(rt1::save(QDir(cliHistoryFolder()).filePath(historyFileName(entry)),
                          rt1::BuildFile(deviceImage(), "COM1", "2.7")));
        const CliResult result = runCli({"history"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(!result.out.contains('\x1b'));
        const QStringList listed = lines(result.out);
        QCOMPARE(listed.size(), 1);
        const QStringList columns = listed.front().split('\t');
        QCOMPARE(columns.size(), 7); // the fingerprint is the last column
        QCOMPARE(columns[2], QStringLiteral("/dev/tty\\tUSB\\x1b[2J\\n0"));
        QCOMPARE(columns[4], QStringLiteral("fw 2.7\\x1b[31m"));
    }
};

QTEST_MAIN(CliHistoryTest)
#include "tst_clihistory.moc"
