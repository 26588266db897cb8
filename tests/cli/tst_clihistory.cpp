// The history from the command line: the backup before programming and the
// list of events, in the history the window keeps too.
#include "clitesting.h"
#include "files/buildfile.h"
#include "files/history.h"
#include "files/rt1io.h"
#include "imagetesting.h"
#include "model/fingerprint.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::clitest;
using namespace std::chrono_literals;

namespace {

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

QStringList lines(const QByteArray &text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class CliHistoryTest : public QObject
{
    Q_OBJECT

private:
    QList<HistoryEntry> entries() const { return History(cliHistoryFolder()).entries(); }
    QString writeFile()
    {
        const QString file = m_dir.filePath(QStringLiteral("f.rt1"));
        return rt1::save(file, rt1::BuildFile(fileImage(), "COM1", "0.0")) ? file : QString();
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
        const QList<HistoryEntry> all = entries();
        QCOMPARE(all.size(), backup ? 1 : 0);
        QCOMPARE(lines(result.out).size(), backup ? 2 : 1);
        if (!backup)
            return;
        QCOMPARE(lines(result.out).front(), device.port() + ": backup in " + all[0].path);
        QCOMPARE(all[0].event, HistoryEvent::Read);
        QCOMPARE(all[0].port, device.port());
        const auto kept = rt1::load(all[0].path);
        QVERIFY(kept);
        COMPARE_IMAGES(kept->image, deviceImage());
    }

    // No copy, no write: the device answers again after the late answer,
    // so a write would reach it.
    void program_backupFails_sendsNoWrite_data()
    {
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("firstError");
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
            faults.lateAnswer = 5;
            faults.late = 1500ms;
        } else {
            // A plain file where the history's folder belongs.
            QVERIFY(QDir().mkpath(QFileInfo(cliHistoryFolder()).path()));
            QFile plain(cliHistoryFolder());
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        PtyDevice device(deviceImage(), faults);
        const CliResult result = runCli({"program", device.port(), writeFile()});
        QCOMPARE(result.exitCode, exitCode);
        const QStringList err = lines(result.err);
        QVERIFY2(!err.isEmpty() && err.front() == device.port() + firstError,
                 result.err.constData());
        QVERIFY(!result.out.contains("programmed"));
        COMPARE_IMAGES(device.image(), deviceImage());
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
        const QList<HistoryEntry> all = entries();
        QCOMPARE(all.size(), 4);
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
