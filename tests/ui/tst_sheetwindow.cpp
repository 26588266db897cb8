// "Als PDF d&rucken…" through the real window: the file dialog, the status
// label, and the page written of the window's image.
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "model/fingerprint.h"
#include "pdftesting.h"
#include "ui/look.h"
#include "windowtesting.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vesk;
using namespace vesk::pdftest;

namespace {

// What the window does between loading the file and printing.
enum class Before { Nothing, Typing, SavingAfterTyping, FailedLoad };

// Why the page's text cannot be read here, or nothing. Linux has poppler's
// pdftotext with the tests; Wine runs no Linux program, and few Windows
// machines have poppler.
QString whyNoPageText()
{
#ifdef Q_OS_WIN
    // Only a Windows build looks for the program. Elsewhere the function returns an empty string
    // without checking, so a missing pdftotext there does not turn into a skip: the test goes on
    // to read the page.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return QStringLiteral("the page's text needs poppler's pdftotext, which is not installed");
#endif
    return {};
}

} // namespace

// The test table carries the enum through QMetaType, in addColumn<Before> as well as in QFETCH.
// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace that
// holds the enum.
Q_DECLARE_METATYPE(Before)

class SheetWindowTest : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase() { installClassicLook(); }
    void init()
    {
        // The assignment also destroys the folder of the test before, and its files with it. The
        // order below matters: the folder must exist before Turm.rt1 is saved, and the file before
        // the window loads it. A failed QVERIFY in here keeps the test function from running.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        openWindow();
        ConfigImage image;
        image.setdefaults();
        // The page test looks for these values again: address 5 as "Eigene Adresse B 5", and 3 and
        // 1 as "Firmware: 3.1".
        image.set(offset::OwnAddress, 5);
        image.set(offset::FirmwareMajor, 3);
        image.set(offset::FirmwareMinor, 1);
        QVERIFY(rt1::save(path("Turm.rt1"),
                          rt1::BuildFile(image, QStringLiteral("COM1"), image.firmwareText())));
        form()->loadFile(path("Turm.rt1"));
    }
    void cleanup() { closeWindow(); }

    // The page shows the fingerprint of the window's image, and says when
    // the file does not hold it.
    void print_writesThePageOfTheWindowsImage_data()
    {
        QTest::addColumn<Before>("before");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("saved");
        QTest::newRow("as loaded") << Before::Nothing << "Turm.rt1"
                                   << "5" << true;
        QTest::newRow("typed, not saved") << Before::Typing << "Turm.rt1"
                                          << "77" << false;
        QTest::newRow("saved after typing") << Before::SavingAfterTyping << "Turm 2.rt1"
                                            << "77" << true;
        // The image is still the one that came from Turm.rt1.
        QTest::newRow("a file failed to load") << Before::FailedLoad << "Turm.rt1"
                                               << "5" << true;
    }

    void print_writesThePageOfTheWindowsImage()
    {
        QFETCH(Before, before);
        QFETCH(QString, site);
        QFETCH(QString, own);
        QFETCH(bool, saved);
        if (before == Before::FailedLoad) {
            QFile broken(path("Kaputt.rt1"));
            QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("x\r\n") == 3);
            broken.close();
            form()->loadFile(broken.fileName());
            QCOMPARE(info(), QStringLiteral(" Fehler bei \"Datei laden!\""));
        } else if (before != Before::Nothing) {
            // Left in the field: the print takes it as leaving the field would.
            auto *edit = control<QLineEdit>("Adr_self");
            QTest::mouseClick(edit, Qt::LeftButton);
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("77"));
        }
        if (before == Before::SavingAfterTyping) {
            QTest::keyClick(control("Adr_self"), Qt::Key_Return);
            answerFileDialog([this] { control<QAction>("Speichern1")->trigger(); },
                             path("Turm 2.rt1"));
        }

        QString proposed;
        answerFileDialog(
            [this] { control<QAction>("AlsPDFdrucken1")->trigger(); }, path("blatt.pdf"),
            [&proposed](QFileDialog *dialog) { proposed = dialog->selectedFiles().value(0); });

        QCOMPARE(proposed, path(QFileInfo(site).completeBaseName() + QStringLiteral(".pdf")));
        QCOMPARE(info(), QStringLiteral("PDF gespeichert: blatt.pdf"));
        QCOMPARE(infoDetail(), QDir::toNativeSeparators(path("blatt.pdf")));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(beeps(), before == Before::FailedLoad ? 1 : 0);
        QCOMPARE(pageCount(fileBytes(path("blatt.pdf"))), 1);
        if (const QString why = whyNoPageText(); !why.isEmpty())
            QSKIP(qPrintable(why));
        const QStringList pages = pageTexts(path("blatt.pdf"));
        QCOMPARE(pages.size(), 1);
        const QString text = simplified(pages.front());
        // The window's image, which is the file's once saved.
        const QString print = fingerprint(form()->image());
        if (saved)
            QCOMPARE(fingerprint(rt1::load(path(site))->image), print);
        QCOMPARE(text.contains(QStringLiteral("(nicht gespeichert)")), !saved);
        for (const QString &expected :
             {QStringLiteral("Standortblatt"), site, QStringLiteral("Eigene Adresse B ") + own,
              QStringLiteral("Firmware: 3.1"),
              QStringLiteral("Fingerabdruck (SHA-256 wie programmiert): ") + print})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\n") + text));
    }

    void print_cancelled_writesNothing()
    {
        // The empty name makes the helper leave the dialog without a choice, which the window must
        // report in black, not as a failure.
        answerFileDialog([this] { control<QAction>("AlsPDFdrucken1")->trigger(); }, QString());
        QCOMPARE(info(), QStringLiteral("\"Als PDF drucken\" abgebrochen"));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QCOMPARE(QDir(m_dir->path()).entryList({QStringLiteral("*.pdf")}, QDir::Files),
                 QStringList());
    }

    void print_intoAMissingFolder_saysWhatToDoInRed()
    {
        answerFileDialog([this] { control<QAction>("AlsPDFdrucken1")->trigger(); },
                         path("fehlt/blatt.pdf"));
        QCOMPARE(info(),
                 QStringLiteral("PDF nicht geschrieben: blatt.pdf – anderen Ordner wählen"));
        QCOMPARE(infoDetail(), QDir::toNativeSeparators(path("fehlt/blatt.pdf")) +
                                   QStringLiteral(" nicht geschrieben: bitte einen Ordner wählen, "
                                                  "in den Sie schreiben dürfen"));
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        QVERIFY(!QFileInfo::exists(path("fehlt")));
    }

private:
    // Only joins the names; the file need not exist. It needs the folder made in init().
    QString path(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir; // a fresh one for each test: no file to replace
};

QTEST_MAIN(SheetWindowTest)
#include "tst_sheetwindow.moc"
