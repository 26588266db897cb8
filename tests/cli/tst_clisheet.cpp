// sheet and plan sheet through the built vesk01-cli: the pages of the PDF,
// their text, and the refusals.
#include "clitesting.h"
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "model/fingerprint.h"
#include "pdftesting.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace vesk;
using namespace vesk::clitest;
using namespace vesk::pdftest;

// Runs the built command line tool on configurations written into a temporary folder and reads
// back the PDF it leaves there. Most tests go the same way: write() saves images made by
// defaults() or chainDevice(), run() starts the tool in that folder, and the status, stderr and
// page texts are compared. Two tests start the process themselves, because they need another
// environment or another copy of the program. The test folder is the one piece of shared state,
// and init() replaces it before each test and row.
class CliSheetTest : public QObject
{
    Q_OBJECT

private slots:
    // The earlier folder is deleted when the new one takes its place. The usage tests depend on
    // this, as they expect a folder without files at the end.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // One page: the site, the date, settings in words as programmed, the link,
    // firmware and fingerprint.
    void sheet_onePageWithTheFilesSettingsAndFingerprint()
    {
        ConfigImage image;
        image.setdefaults();
        image.set(offset::SourceAddress, 21);
        image.set(offset::OwnAddress, 22);
        image.set(offset::TargetAddress, 23);
        // The page has to turn this one number into both the operating mode and its count of 5
        // repetitions.
        image.set(offset::Mode, 5);
        image.set(17, 9); // a byte without a meaning, which the page lists
        // write() takes the firmware text of the saved file from the image, so these two bytes are
        // the origin of the 3.7 looked for on the page.
        image.set(offset::FirmwareMajor, 3);
        image.set(offset::FirmwareMinor, 7);
        // The page must not show this value as if it were a plain setting of the file: the text
        // expected for it carries the mark that programming sets it.
        image.set(offset::RepeatTime, 50); // programmed as 100
        write("Turm Nord.rt1", image);

        const CliResult result = run({"sheet", "Turm Nord.rt1", "-o", "turm.pdf"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.out.isEmpty());
        const QByteArray pdf = fileBytes(m_dir->filePath("turm.pdf"));
        // Pages are counted in the raw PDF and again through the extracted texts, so an additional
        // page is noticed even if it bears no text.
        QCOMPARE(pageCount(pdf), 1);
        const QStringList pages = pageTexts(m_dir->filePath("turm.pdf"));
        QCOMPARE(pages.size(), 1);
        // The expected strings run across lines and table cells, as with the three address
        // headings followed by 21 22 23. They are therefore searched for in simplified text, with
        // single spaces between the parts.
        const QString text = simplified(pages.front());
        for (const QString &expected :
             {QStringLiteral("Turm Nord.rt1"),
              QStringLiteral("Datum: ") + QDate::currentDate().toString("dd.MM.yyyy"),
              QStringLiteral("Empfang von Adresse (A) eigene Adresse (B) Zieladresse (C) 21 22 23"),
              QStringLiteral("Eigene Adresse B 22"), QStringLiteral("Fehler A→B nach 16 s"),
              QStringLiteral("Fehlerzustand nach (B→C) 12,00 s"),
              QStringLiteral("Betriebsart Broadcastbetrieb, 5 Wiederholungen"),
              // Bytes without a meaning only when they hold something.
              // What the device will hold.
              QStringLiteral("Systemparameter: nächster Versuch 50,0 ms (beim Programmieren "
                             "gesetzt)"),
              QStringLiteral("(Byte = Wert): 17 = 9 Firmware: 3.7"),
              QStringLiteral("Fingerabdruck (SHA-256 wie programmiert): ") + fingerprint(image)})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
    }

    // The overview first: the devices in the plan's order, the findings in German.
    void planSheet_overviewThenAPagePerDevice()
    {
        write("link/site-01.rt1", chainDevice(1, 2, 3));
        // The fourth argument makes this site require cyclic reports within 5 s. Its sender,
        // site-01, keeps the default interval of 5 s, which is not shorter, so the overview must
        // show an error.
        write("link/site-02.rt1", chainDevice(2, 3, 4, 5));
        write("link/site-03.rt1", chainDevice(3, 4, 5));

        const CliResult result = run({"plan", "sheet", "link", "-o", "plan.pdf"});
        // The same plan would make plan check exit with 4. A sheet puts the findings on paper and
        // succeeds, whatever they say.
        QCOMPARE(result.exitCode, 0);
        // One overview page and three device pages.
        QCOMPARE(pageCount(fileBytes(m_dir->filePath("plan.pdf"))), 4);
        const QStringList pages = pageTexts(m_dir->filePath("plan.pdf"));
        QCOMPARE(pages.size(), 4);
        const QString overview = simplified(pages.front());
        // A table row reads number, file, A, B, C and mode. The folder link/ is dropped from the
        // names here, unlike in the output of plan check.
        for (const char *expected :
             {"3 Geräte", "1 site-01.rt1 1 2 3 Normalbetrieb", "2 site-02.rt1 2 3 4 Normalbetrieb",
              "3 site-03.rt1 3 4 5 Normalbetrieb",
              "Fehler: site-02.rt1, site-01.rt1: Fehler A→B nach 5 s ist nicht länger als das "
              "Meldeintervall des Senders (5 s)",
              "Warnung: site-01.rt1: Empfang von Adresse A 1 gehört zu keinem Gerät der "
              "Funkstrecke",
              "Seite 1 von 4"})
            QVERIFY2(overview.contains(QString::fromUtf8(expected)),
                     qPrintable(QString::fromUtf8(expected) + QStringLiteral("\n") + overview));
        // The overview is page 0, so page k belongs to site k.
        for (int k = 1; k <= 3; ++k)
            QVERIFY(simplified(pages[k]).contains(QStringLiteral("site-0%1.rt1").arg(k)));
    }

    // A long plan's overview goes on over further pages; each page says
    // which of how many it is.
    void planSheet_longPlan_overviewGoesOn()
    {
        write("t.rt1", defaults());
        // The chain starts at source address 1 by default, so site-60 gets 60, 61 and 62.
        QCOMPARE(run({"plan", "chain", "60", "--from", "t.rt1", "-o", "link"}).exitCode, 0);

        QCOMPARE(run({"plan", "sheet", "link", "-o", "plan.pdf"}).exitCode, 0);
        const QStringList pages = pageTexts(m_dir->filePath("plan.pdf"));
        QCOMPARE(pageCount(fileBytes(m_dir->filePath("plan.pdf"))), int(pages.size()));
        // 60 device pages and two pages of overview.
        QCOMPARE(pages.size(), 62);
        QVERIFY(simplified(pages[0]).contains(QStringLiteral("Übersicht 60 Geräte")));
        // The continued page repeats the column headings, so that it can be read without the first
        // one.
        const QString goesOn = simplified(pages[1]);
        QVERIFY2(goesOn.contains(QStringLiteral("Übersicht (Fortsetzung) Nr. Standort A B C")),
                 qPrintable(goesOn));
        // The last row and the warning about the last target both have to reach the second page.
        // Rows cut off at the end of the first page would be lost here.
        QVERIFY(goesOn.contains(QStringLiteral("60 site-60.rt1 60 61 62 Normalbetrieb")));
        QVERIFY(goesOn.contains(QStringLiteral("Warnung: site-60.rt1: Zieladresse C 62")));
        // The index counts from 0 and the printed number from 1, so pages[61] must end in "Seite
        // 62 von 62".
        for (int k = 0; k < pages.size(); ++k)
            QVERIFY(simplified(pages[k]).endsWith(QStringLiteral("Seite %1 von 62").arg(k + 1)));
        QVERIFY(simplified(pages[61]).contains(QStringLiteral("site-60.rt1")));
    }

    void refusesAnExistingOutputWithoutForce_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::newRow("sheet") << QStringList{"sheet", "a.rt1"};
        QTest::newRow("plan sheet") << QStringList{"plan", "sheet", "a.rt1"};
    }

    void refusesAnExistingOutputWithoutForce()
    {
        QFETCH(QStringList, command);
        write("a.rt1", defaults());
        QFile old(m_dir->filePath("out.pdf"));
        // write() returns the number of bytes taken, so 3 confirms that the whole word went into
        // the file.
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();

        const CliResult refused = run(command + QStringList{"-o", "out.pdf"});
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.err.contains("out.pdf exists; --force replaces it"), refused.err);
        // The old file must survive the refusal byte for byte, not merely still exist.
        QCOMPARE(fileBytes(m_dir->filePath("out.pdf")), QByteArray("old"));

        const CliResult forced = run(command + QStringList{"-o", "out.pdf", "--force"});
        // A lone factory file sends to itself, which is an error to plan check, yet plan sheet
        // draws it and exits with 0.
        QCOMPARE(forced.exitCode, 0);
        QVERIFY(fileBytes(m_dir->filePath("out.pdf")).startsWith("%PDF-"));
    }

    // Nothing is written when an input does not load, and the file is named.
    void unreadableInput_exitsThreeAndWritesNothing_data()
    {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("err");
        // gone.rt1 is not created by the test function, which is what makes it unreadable.
        QTest::newRow("sheet, missing")
            << QStringList{"sheet", "gone.rt1"} << QStringLiteral("gone.rt1: cannot be read\n");
        QTest::newRow("sheet, no configuration")
            << QStringList{"sheet", "bad.rt1"}
            << QStringLiteral("bad.rt1: line 1 is no number from 0 to 255\n");
        // The first input loads, but one that does not is enough to prevent the whole PDF.
        QTest::newRow("plan sheet, one of two") << QStringList{"plan", "sheet", "a.rt1", "gone.rt1"}
                                                << QStringLiteral("gone.rt1: cannot be read\n");
        // An empty folder counts as an input that cannot be used, with status 3, and not as a
        // wrong command line, which would give 2.
        QTest::newRow("plan sheet, empty folder") << QStringList{"plan", "sheet", "a.rt1", "empty"}
                                                  << QStringLiteral("empty: holds no .rt1 file\n");
    }

    // The good file, the bad file and the empty folder are set up for each row, whichever of them
    // its command names.
    void unreadableInput_exitsThreeAndWritesNothing()
    {
        QFETCH(QStringList, command);
        QFETCH(QString, err);
        write("a.rt1", defaults());
        QFile bad(m_dir->filePath("bad.rt1"));
        QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("x\r\n") == 3);
        bad.close();
        QVERIFY(QDir(m_dir->path()).mkdir("empty"));

        const CliResult result = run(command + QStringList{"-o", "out.pdf"});
        QCOMPARE(QString::fromUtf8(result.err), err);
        QCOMPARE(result.exitCode, 3);
        QVERIFY(!QFileInfo::exists(m_dir->filePath("out.pdf")));
    }

    // The inputs named here are not written either. Status 2 instead of 3 thus shows that the
    // arguments are judged before a file is opened.
    void usageError_exitsTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("named");
        QTest::newRow("sheet without -o") << QStringList{"sheet", "a.rt1"} << QStringLiteral("-o");
        QTest::newRow("plan sheet without -o")
            << QStringList{"plan", "sheet", "a.rt1"} << QStringLiteral("-o");
        QTest::newRow("sheet of two files") << QStringList{"sheet", "a.rt1", "b.rt1", "-o", "x.pdf"}
                                            << QStringLiteral("wrong number");
        QTest::newRow("plan sheet of nothing")
            << QStringList{"plan", "sheet", "-o", "x.pdf"} << QStringLiteral("wrong number");
    }

    void usageError_exitsTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, named);
        const CliResult result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY2(result.err.contains(named.toUtf8()), result.err);
        // The folder was empty at the start, so a single file in it would be output of the refused
        // command.
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
    }

    // Only the sheets start the GUI: they choose the offscreen platform by
    // themselves, and a platform that cannot start keeps no other command
    // from running.
    void onlyTheSheetsNeedAPlatform_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("platform"); // empty: none set
        QTest::addColumn<int>("exitCode");
        QTest::newRow("sheet, no platform set")
            << QStringList{"sheet", "a.rt1", "-o", "a.pdf"} << QByteArray() << 0;
        // The platform asked for has no display to connect to, as the test function removes both
        // display variables. The sheet must succeed all the same.
        QTest::newRow("sheet, a platform that cannot start")
            << QStringList{"sheet", "a.rt1", "-o", "a.pdf"} << QByteArray("xcb") << 0;
        // The display number stands for no running server. The command can exit with 0 here if it
        // does not start the GUI at all.
        QTest::newRow("show, a platform that cannot start")
            << QStringList{"show", "a.rt1"} << QByteArray("xcb:display=:99999") << 0;
        // The factory file alone sends to itself: the check runs and finds that.
        QTest::newRow("plan check, a platform that cannot start")
            << QStringList{"plan", "check", "a.rt1"} << QByteArray("xcb:display=:99999") << 4;
    }

    void onlyTheSheetsNeedAPlatform()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, platform);
        QFETCH(int, exitCode);
        write("a.rt1", defaults());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variables of the machine running the tests are taken out first. On a desktop an
        // inherited DISPLAY would otherwise let xcb start, and the rows would prove nothing.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        // The environment and the folder take effect at start(), so both are set before it.
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir->path());
        process.start(QStringLiteral(VESK01_CLI), arguments);
        const CliResult result = finishCli(process);
        QVERIFY2(result.exitCode == exitCode, result.err);
        // The rows with -o are the sheets; show and plan check leave no PDF to count.
        if (arguments.contains(QStringLiteral("-o")))
            QCOMPARE(pageCount(fileBytes(m_dir->filePath("a.pdf"))), 1);
    }

    // The pages are drawn by a library beside the program or where the
    // package puts it. A program without it says so at a sheet, writes
    // nothing, and runs every other command.
    void withoutTheDrawingLibrary_onlyTheSheetsFail()
    {
        write("a.rt1", defaults());
        const QString alone = m_dir->filePath("bin/vesk01-cli");
        QVERIFY(QDir().mkpath(m_dir->filePath("bin")));
        // Copying the program alone into bin leaves the drawing library behind, so the copy does
        // not find it beside itself.
        QVERIFY(QFile::copy(QStringLiteral(VESK01_CLI), alone));
        QProcess process;
        process.setWorkingDirectory(m_dir->path());
        process.start(alone, {"sheet", "a.rt1", "-o", "a.pdf"});
        const CliResult sheet = finishCli(process);
        // The status is that of an input that cannot be read, 3, since the command line itself was
        // correct.
        QCOMPARE(sheet.exitCode, 3);
        // The message is checked in two pieces, which leaves the library's full file name and any
        // detail between them open.
        QVERIFY2(sheet.err.contains("vesk01-sheet") &&
                     sheet.err.contains(": pages cannot be drawn; reinstall vesk01"),
                 sheet.err);
        QVERIFY(!QFile::exists(m_dir->filePath("a.pdf")));
        // The same QProcess may start again because finishCli() has seen the first run end. The
        // copy is the same too, so the difference in outcome comes from the command.
        process.start(alone, {"show", "a.rt1"});
        const CliResult show = finishCli(process);
        QCOMPARE(show.exitCode, 0);
        QVERIFY(show.out.contains("Eigene Adresse"));
    }

private:
    CliResult run(const QStringList &arguments) const { return runCliIn(m_dir->path(), arguments); }
    // The image gets its factory values from setdefaults(); the tests change single bytes on top
    // of that.
    static ConfigImage defaults()
    {
        ConfigImage image;
        image.setdefaults();
        return image;
    }
    // A device of a chain; a timeoutAB makes it require cyclic reports.
    static ConfigImage chainDevice(int source, int own, int target, int timeoutAB = 0)
    {
        ConfigImage image = defaults();
        image.set(offset::SourceAddress, source);
        image.set(offset::OwnAddress, own);
        image.set(offset::TargetAddress, target);
        if (timeoutAB) {
            // OR-ing keeps the other default link options. With timeoutAB 0 neither the option nor
            // the timeout is touched.
            image.set(offset::LinkOptions, image.at(offset::LinkOptions) | linkbit::CyclicReport);
            image.setU16(offset::TimeoutAB, timeoutAB);
        }
        return image;
    }
    // Creates the parent folder first, so names such as link/site-01.rt1 work in the empty test
    // folder.
    void write(const QString &name, const ConfigImage &image) const
    {
        QDir(m_dir->path()).mkpath(QFileInfo(m_dir->filePath(name)).path());
        QVERIFY(rt1::save(m_dir->filePath(name),
                          rt1::BuildFile(image, QStringLiteral("COM1"), image.firmwareText())));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// The test process itself needs no GUI platform, because the pages are drawn in the tool's own
// process.
QTEST_GUILESS_MAIN(CliSheetTest)
#include "tst_clisheet.moc"
