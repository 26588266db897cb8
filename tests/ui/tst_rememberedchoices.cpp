// Check items that keep their state across starts of the window.
#include "link/sim/simport.h"
#include "ui/rememberedchoices.h"
#include "windowtesting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace vesk;

class RememberedChoicesTest : public WindowTest
{
    Q_OBJECT

private slots:
    void cleanup() { closeWindow(); }

    void checkItem_offAtFirstStart_thenAsLeft();
    void checkItem_notStored_saysSo();
    void rememberPort_startsOnThePortChosenLast();
#ifdef Q_OS_UNIX // the file; the registry has neither garbage nor FIFOs
    void rememberPort_takesOnlyAPortName_data();
    void rememberPort_takesOnlyAPortName();
    void checkItem_storedBesideGarbage();
    void checkItem_noRegularFile_holdsForTheRun_saidOnce_data();
    void checkItem_noRegularFile_holdsForTheRun_saidOnce();
#endif

private:
    // The user's settings file, made before a window starts with it.
    void restartWith(const std::function<void(const QString &path)> &make)
    {
        openWindow();
        closeWindow();
        const QString path = settingsFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        make(path);
        openWindow({.keepSettings = true});
    }
};

void RememberedChoicesTest::checkItem_offAtFirstStart_thenAsLeft()
{
    openWindow();
    QVERIFY(!control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
    control<QAction>("NachdemProgrammierenpruefen1")->trigger();
    closeWindow();

    openWindow({.keepSettings = true});
    QVERIFY(control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
    control<QAction>("NachdemProgrammierenpruefen1")->trigger();
    closeWindow();

    openWindow({.keepSettings = true});
    QVERIFY(!control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
    QCOMPARE(beeps(), 0);
}

// A configuration folder below a plain file cannot be made, even by root.
void RememberedChoicesTest::checkItem_notStored_saysSo()
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    openWindow();
    setSettingsFolder(blocker.fileName() + QStringLiteral("/config"));

    control<QAction>("NachdemProgrammierenpruefen1")->trigger();
    QCOMPARE(info(), choiceNotStored());
    QCOMPARE(infoColour(), QColor(Qt::red));
    QCOMPARE(beeps(), 1);
    // The item stays as the user set it for this run.
    QVERIFY(control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
}

// Switched on, the item keeps the port of the moment and each one chosen;
// switched off, the next start is on COM1 again.
void RememberedChoicesTest::rememberPort_startsOnThePortChosenLast()
{
    const auto restart = [this] {
        closeWindow();
        openWindow({.keepSettings = true});
    };
    openWindow();
    QAction *remember = control<QAction>("Anschlussmerken1");
    QVERIFY(!remember->isChecked());
    control<QAction>("COM21")->trigger();
    restart();
    QCOMPARE(form()->portName(), QStringLiteral("COM1"));

    control<QAction>("COM21")->trigger();
    control<QAction>("Anschlussmerken1")->trigger();
    restart();
    QVERIFY(control<QAction>("Anschlussmerken1")->isChecked());
    QCOMPARE(form()->portName(), QStringLiteral("COM2"));
    QCOMPARE(control<QLabel>("SB1Panel0")->text(), QStringLiteral("COM2"));
    QVERIFY(control<QAction>("COM21")->isChecked());

    control<QAction>("Simulator1")->trigger();
    restart();
    QVERIFY(control<QAction>("Simulator1")->isChecked());
    QCOMPARE(form()->portName(), simulatorPortName());

    control<QAction>("Anschlussmerken1")->trigger();
    restart();
    QVERIFY(!control<QAction>("Anschlussmerken1")->isChecked());
    QCOMPARE(form()->portName(), QStringLiteral("COM1"));
    QCOMPARE(beeps(), 0);
}

#ifdef Q_OS_UNIX
void RememberedChoicesTest::rememberPort_takesOnlyAPortName_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("port");
    QTest::newRow("an adapter") << QByteArray("/dev/ttyUSB0") << "/dev/ttyUSB0";
    QTest::newRow("a COM name") << QByteArray("COM7") << "COM7";
    QTest::newRow("a file outside /dev") << QByteArray("/etc/passwd") << "COM1";
    QTest::newRow("up out of /dev") << QByteArray("/dev/../etc/passwd") << "COM1";
    QTest::newRow("empty") << QByteArray() << "COM1";
}

// The file is the user's to edit: what stands for no serial port is left.
void RememberedChoicesTest::rememberPort_takesOnlyAPortName()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, port);
    restartWith([&](const QString &path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Kommunikation]\nAnschlussMerken=true\nAnschluss=" + stored + "\n");
    });
    QVERIFY(control<QAction>("Anschlussmerken1")->isChecked());
    QCOMPARE(form()->portName(), port);
    QCOMPARE(beeps(), 0);
}

// Lines the tool does not know neither hide a stored choice nor fail a store.
void RememberedChoicesTest::checkItem_storedBesideGarbage()
{
    const QByteArray garbage("\x01\x02 kaputt\n[[\n=\n");
    restartWith([&](const QString &path) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage + "[Kommunikation]\nVorDemProgrammierenSichern=true\n");
    });
    QVERIFY(control<QAction>("VordemProgrammierensichern1")->isChecked());
    control<QAction>("NachdemProgrammierenpruefen1")->trigger();
    QCOMPARE(beeps(), 0);
    QVERIFY(info() != choiceNotStored());
    closeWindow();

    openWindow({.keepSettings = true});
    QVERIFY(control<QAction>("VordemProgrammierensichern1")->isChecked());
    QVERIFY(control<QAction>("NachdemProgrammierenpruefen1")->isChecked());
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith(garbage));
}

void RememberedChoicesTest::checkItem_noRegularFile_holdsForTheRun_saidOnce_data()
{
    QTest::addColumn<bool>("throughLink");
    QTest::newRow("a FIFO") << false;
    QTest::newRow("a link to a FIFO, as to a device") << true;
}

// Reading a FIFO would wait for a writer before the window ever showed.
void RememberedChoicesTest::checkItem_noRegularFile_holdsForTheRun_saidOnce()
{
    QFETCH(bool, throughLink);
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    restartWith([&](const QString &path) {
        QVERIFY(throughLink ? QFile::link(fifo, path) : QFile::rename(fifo, path));
    });
    QAction *backup = control<QAction>("VordemProgrammierensichern1");
    QVERIFY(!backup->isChecked());
    backup->trigger();
    QVERIFY(backup->isChecked());
    // Named, shortened to the label's width.
    QVERIFY(info().startsWith(choicesNotKept({}).section(u':', 0, 0)));
    QVERIFY(info().endsWith(QStringLiteral("vesk01.conf ist keine Datei")));
    const auto *label = control<QLabel>("info");
    QVERIFY(label->fontMetrics().horizontalAdvance(info()) <= label->width());
    QCOMPARE(infoColour(), QColor(Qt::red));
    QCOMPARE(beeps(), 1);
    // Once: the next choice is taken without a word.
    control<QAction>("NachdemProgrammierenpruefen1")->trigger();
    QCOMPARE(beeps(), 1);
    QCOMPARE(QFileInfo(settingsFilePath()).isSymLink(), throughLink);
    struct stat node;
    QCOMPARE(::stat(QFile::encodeName(settingsFilePath()).constData(), &node), 0);
    QVERIFY(S_ISFIFO(node.st_mode));
}
#endif

QTEST_MAIN(RememberedChoicesTest)
#include "tst_rememberedchoices.moc"
