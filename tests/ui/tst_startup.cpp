// What the tool sets up when it starts: German dialogs, a fixed left-to-right
// layout, and a file named on the command line loaded as "&Laden" loads it.
#include "files/buildfile.h"
#include "files/rt1codec.h"
#include "files/shownpath.h"
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "ui/startup.h"
#include "windowtesting.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vesk;

namespace {

// The texts of the buttons of the dialog box that is open, when it opens.
QStringList buttonTexts(QWidget *dialog)
{
    // findChildren() searches the whole tree below the dialog, so button boxes nested in inner
    // widgets are found too. The "&" of the access keys is removed to leave the plain word.
    QStringList texts;
    for (const QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>()) {
        for (const QAbstractButton *button : box->buttons())
            texts << button->text().remove(u'&');
    }
    // The order of buttons depends on the platform's style. Sorted texts let the tests list them
    // in one fixed order, such as "Abbrechen" before "Öffnen".
    texts.sort();
    return texts;
}

} // namespace

class StartupTest : public WindowTest
{
    Q_OBJECT

private:
    // Made in init() before the window opens and removed in cleanup() after it has closed, so no
    // window outlives the folder its files are in.
    std::unique_ptr<QTemporaryDir> m_dir;

    // The load test expects the name of the last file tried here, even when loading it failed.
    QString filePanel() const { return control<QLabel>("SB1Panel1")->text(); }

    // Returns the full name of the new file. A short write counts as a failure, and qFatal() ends
    // the program because QVERIFY cannot return from a function with a result. The file is closed,
    // and so flushed, when the function returns, before a caller loads it.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir->filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write test file %s", qPrintable(file.fileName()));
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        // Runs before the first window, so every dialog of the tests is built with the translation
        // in place. If it fails, QTest runs none of the test functions.
        QVERIFY2(installGermanQtTexts(*qApp), "Qt's German translation (qtbase_de.qm) is missing");
        installClassicLook();
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        openWindow();
    }

    void cleanup()
    {
        closeWindow();
        m_dir.reset();
    }

    void fileDialogs_readGerman_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QStringList>("buttons");
        // The expected texts stand in the sorted order that buttonTexts() returns.
        QTest::newRow("load") << QByteArray("Laden1") << QStringList{"Abbrechen", "Öffnen"};
        QTest::newRow("save") << QByteArray("Speichern1") << QStringList{"Abbrechen", "Speichern"};
    }

    void fileDialogs_readGerman()
    {
        QFETCH(QByteArray, command);
        QFETCH(QStringList, buttons);
        QStringList seen;
        QString lookIn;
        // The empty name cancels the dialog once the callback has read it. If the label is not
        // found, lookIn stays empty and the comparison below fails.
        answerFileDialog([&] { control<QAction>(command.constData())->trigger(); }, QString(),
                         [&](QFileDialog *dialog) {
                             seen = buttonTexts(dialog);
                             if (auto *label =
                                     dialog->findChild<QLabel *>(QStringLiteral("lookInLabel")))
                                 lookIn = label->text();
                         });
        QCOMPARE(seen, buttons);
        QCOMPARE(lookIn, QStringLiteral("Suchen in:"));
    }

    // Saving over a file asks Qt's own question, in German too.
    void overwriteQuestion_readsGerman()
    {
        // The file only has to exist for the question to come up; its content is never loaded.
        const QString path = writeFile(QStringLiteral("da.rt1"), "x");
        QStringList question;
        const auto save = [this] { control<QAction>("Speichern1")->trigger(); };
        answerModal(save, [&](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            // Choosing the existing name opens the question on top of the file dialog, so a second
            // answerModal() runs inside the callback of the first.
            answerModal([&] { chooseFile(dialog, path); },
                        [&](QWidget *box) {
                            if (auto *asked = qobject_cast<QMessageBox *>(box)) {
                                question = buttonTexts(asked);
                                // Rejecting the question leaves the file dialog open. It has to be
                                // rejected as well, further down, before the save command can
                                // return.
                                asked->reject();
                            }
                        });
            dialog->reject();
        });
        QCOMPARE(question, QStringList({"Ja", "Nein"}));
    }

    void layout_staysLeftToRight()
    {
        // The form is built while the application is set to right-to-left. The setting is put back
        // before the checks, because a failing check returns at once and would leave it to the
        // tests that follow.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        TForm1 form;
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        QCOMPARE(form.layoutDirection(), Qt::LeftToRight);
        for (const char *name : {"MainMenu1", "Panel2", "P01", "P02", "info", "VRelais1"})
            QVERIFY2(findComponent<QWidget>(&form, name)->layoutDirection() == Qt::LeftToRight,
                     name);
    }

    void fileArgument_isTheFirstArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        // The first entry of the list is the program's own name, so the file is the second.
        // Without one the result is empty, and further names are ignored.
        QTest::newRow("none") << QStringList{"vesk01"} << QString();
        QTest::newRow("one") << QStringList{"vesk01", "/a/b.rt1"} << "/a/b.rt1";
        QTest::newRow("more") << QStringList{"vesk01", "b.rt1", "c.rt1"} << "b.rt1";
    }

    void fileArgument_isTheFirstArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QCOMPARE(fileArgument(arguments), file);
    }

    // Opened from the desktop: the same checks and messages as "&Laden", the
    // full name in the status bar and in the next save's proposal.
    void loadFile_loadsAsTheMenuCommand()
    {
        ConfigImage image;
        image.setdefaults();
        image.set(offset::OwnAddress, 77);
        const QString path = writeFile(
            QStringLiteral("gerät.rt1"),
            rt1::encode(rt1::BuildFile(image, QStringLiteral("COM2"), QStringLiteral("0.0")))
                .value());
        // The file is loaded by its bare name, which is only found from this folder. The status
        // bar must still show the full name, as the comparison with shownPath(path) checks.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        form()->loadFile(QStringLiteral("gerät.rt1"));
        QCOMPARE(info(), QStringLiteral(" Datei geladen "));
        QCOMPARE(form()->image().at(offset::OwnAddress), 77);
        QCOMPARE(form()->portName(), QStringLiteral("COM2"));
        QCOMPARE(filePanel(), shownPath(path));

        // One short line is no valid configuration. The failed load must keep the image, so the
        // address is still 77, while the status bar already names the bad file.
        const QString bad = writeFile(QStringLiteral("kaputt.rt1"), "x\r\n");
        form()->loadFile(bad);
        QCOMPARE(info(), QStringLiteral(" Fehler bei \"Datei laden!\""));
        QCOMPARE(beeps(), 1);
        QCOMPARE(form()->image().at(offset::OwnAddress), 77);
        QCOMPARE(filePanel(), shownPath(bad));
    }
};

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
