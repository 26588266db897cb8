// The window's link plans: "Funkstrecke prüfen…" checks the files of one
// radio link against each other and lists the findings in German;
// "Funkstrecke planen…" writes a chain's files from the window's image, the
// same bytes as vesk01-cli plan chain.
#include "files/buildfile.h"
#include "files/rt1io.h"
#include "files/shownpath.h"
#include "plan/chain.h"
#include "plan/findingtexts.h"
#include "plan/planrules.h"
#include "plansites.h"
#include "ui/URxTx01.h"
#include "ui/look.h"
#include "ui/planchaindialog.h"
#include "ui/plancheckdialog.h"
#include "ui/plantexts.h"
#include "windowtesting.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace vesk;

namespace {

using Change = SiteChange;

// A file that does not open gives the same empty array as an empty file, so a missing file shows
// up only through the comparison with what the caller expected.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "Art|Dateien|Regel" of each row.
QStringList rowsOf(const QTableWidget *table)
{
    QStringList rows;
    // Every cell of the three columns must hold an item: QTableWidget::item() returns null for a
    // cell never set, and text() is called on it directly.
    for (int row = 0; row < table->rowCount(); ++row)
        rows.append(QStringLiteral("%1|%2|%3")
                        .arg(table->item(row, 0)->text(), table->item(row, 1)->text(),
                             table->item(row, 2)->text()));
    return rows;
}

// Compares the whole text, mnemonic ampersand included, so a caller passes "&Ersetzen" and not
// "Ersetzen". The first match wins. With no match qFatal ends the whole run, which is why nothing
// is returned after the loop.
QPushButton *buttonWithText(const QWidget *box, const QString &text)
{
    for (QPushButton *button : box->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    qFatal("no button %s", qPrintable(text));
}

// The rows that even a sound chain of three from address 1 gives. Its sites hold A,B,C = 1,2,3,
// then 2,3,4, then 3,4,5, so the own addresses B are 2, 3 and 4. Site 1 receives from 1, which is
// none of them.
const QString firstOutside = QStringLiteral(
    "Warnung|site-01.rt1|Empfang von Adresse A 1 gehört zu keinem Gerät der Funkstrecke: das "
    "erste Gerät der Kette empfängt von außen");
// The other end of the same chain: site 3 sends to 5, one past the highest own address, 4.
const QString lastOutside = QStringLiteral(
    "Warnung|site-03.rt1|Zieladresse C 5 gehört zu keinem Gerät der Funkstrecke: das letzte "
    "Gerät der Kette sendet nach außen");

} // namespace

// Each test triggers a menu action of the real window, answers the modal dialogs from a callback
// while they are open, and then reads the outcome from the status label, the check dialog and the
// files on disk.
class PlanWindowTest : public WindowTest
{
    Q_OBJECT

private:
    // Null as long as the window has no check dialog. Tests use this both ways: they wait for it
    // to turn non-null after a check, and require null where no check may follow.
    PlanCheckDialog *checkDialog() const { return form()->findChild<PlanCheckDialog *>(); }
    // The status label is narrow and fixed; a message must fit it whole.
    bool infoShownWhole() const
    {
        // Measured with the label's own font as a single line, so a message one pixel too wide
        // counts as cut.
        const auto *label = control<QLabel>("info");
        return label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
    }

    // "Funkstrecke planen…" answered by `fill`, which must close the dialog.
    void plan(const std::function<void(PlanChainDialog *)> &fill)
    {
        // The callback runs while the dialog is open. Triggering the action and answering the
        // dialog therefore have to go through one call.
        const bool shown =
            answerModal([this] { control<QAction>("Funkstreckeplanen1")->trigger(); },
                        [&fill](QWidget *modal) {
                            // Null if another kind of modal came up. QVERIFY then returns from
                            // this lambda only, not from the test function.
                            auto *dialog = qobject_cast<PlanChainDialog *>(modal);
                            QVERIFY(dialog);
                            fill(dialog);
                            // Covers a `fill` that only looks at the dialog, and one that a failed
                            // check left early. Without the reject the modal dialog would stay
                            // open and the action would not return. Rejecting is also how a test
                            // gets the cancelled outcome.
                            if (dialog->isVisible())
                                dialog->reject();
                        });
        // Without this, an action that opened no dialog would skip all the checks inside `fill`
        // and the test would still pass.
        QVERIFY(shown);
    }
    static void setFolder(PlanChainDialog *dialog, const QString &folder)
    {
        findComponent<QLineEdit>(dialog, "PlanFolder")->setText(folder);
    }
    // "Schreiben", answering the question about files that are there with
    // `reply`; returns the question's text, empty when none came.
    static QString write(PlanChainDialog *dialog, const QString &reply = {})
    {
        // Filled by the callback below, so it stays empty if no box appears. The result of
        // answerModal is dropped because no question is a valid outcome here.
        QString question;
        answerModal([dialog] { findComponent<QPushButton>(dialog, "PlanWrite")->click(); },
                    [&](QWidget *box) {
                        // qt_msgbox_label is the object name Qt itself gives to the text label of
                        // a QMessageBox.
                        question = findComponent<QLabel>(box, "qt_msgbox_label")->text();
                        // The reply must be the full text of one of the box's buttons; a reply
                        // that matches none aborts the run in buttonWithText.
                        buttonWithText(box, reply)->click();
                    });
        return question;
    }

    // What the CLI's plan chain writes from the file the window saves now.
    QList<QByteArray> expectedChain(int count, int first)
    {
        // Saves the window's state, loads it back and writes a chain from the loaded content, so
        // the template passes through the file format once, as it does for the CLI. Reads the
        // window at the time of the call, so later edits would change the result.
        const QString saved = m_scratch.filePath(QStringLiteral("window.rt1"));
        // QVERIFY and QCOMPARE expand to a plain return, which does not compile in a function that
        // returns a list. The lambda called on the spot gives them a void function to leave.
        [&] {
            QVERIFY(rt1::save(saved, rt1::BuildFile(form()->image(), form()->portName(),
                                                    control<QLabel>("Firmware")->text())));
        }();
        const rt1::FileResult<rt1::FileContent> templateFile = rt1::load(saved);
        const QString folder = m_scratch.filePath(QStringLiteral("expected"));
        // A failure in the lambda above does not stop this function. The load result is therefore
        // checked before it is dereferenced, which also catches a save that failed.
        [&] {
            QVERIFY(templateFile);
            QCOMPARE(
                plan::writeChain(*templateFile, *plan::chainAddresses(count, first), folder).kind,
                plan::ChainWriteFailure::Kind::None);
        }();
        // In chain order, so index k holds the file of site k + 1: expectedChain(3, 1)[1] is
        // site-02.rt1.
        QList<QByteArray> files;
        for (const QString &path : plan::chainPaths(folder, count))
            files.append(readAll(path));
        return files;
    }

    // Lives as long as the test object and so is shared by all tests of a run. Each test plans
    // into a folder name of its own, since files left by another would bring up the question about
    // replacing. Only the "expected" folder is written again on each call.
    QTemporaryDir m_scratch;

private slots:
    // Runs once, before init() opens the first window.
    void initTestCase() { installClassicLook(); }
    // Qt Test calls init and cleanup around each test function and each data row, so every row
    // starts with a newly opened window.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    // The texts are made here, while the rows are built, and the test itself only compares two
    // strings. The expected side is written out in full so that a changed wording has to be
    // changed here too.
    void wording_eachFindingKind_data()
    {
        using plan::Rule;
        using Kind = rt1::FileError::Kind;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Times are in hundredths of a second: 500 reads "5 s" and 712 reads "7,12 s". The file
        // names passed last show up only in the text for mixed modes; the other rows prove that
        // they stay out.
        const auto rule = [](Rule r, int address, qint64 timeout = 0, qint64 interval = 0) {
            return plan::findingText({r, {}, address, timeout, interval, {}},
                                     QStringLiteral("b.rt1, c.rt1"));
        };
        QTest::newRow("own address shared")
            << rule(Rule::OwnAddressShared, 3)
            << "Eigene Adresse B 3 gehört mehreren Geräten der Funkstrecke: jedes braucht seine "
               "eigene";
        QTest::newRow("target is its own address")
            << rule(Rule::TargetIsOwnAddress, 4)
            << "Zieladresse C 4 ist die eigene Adresse B dieses Geräts: es sendet an sich selbst";
        QTest::newRow("target unknown")
            << rule(Rule::TargetUnknown, 9)
            << "Zieladresse C 9 ist die eigene Adresse B keines anderen Geräts der Funkstrecke, "
               "obwohl ein Gerät von diesem empfängt";
        QTest::newRow("target outside")
            << rule(Rule::TargetOutside, 5)
            << "Zieladresse C 5 gehört zu keinem Gerät der Funkstrecke: das letzte Gerät der "
               "Kette sendet nach außen";
        QTest::newRow("source not sender")
            << rule(Rule::SourceNotSender, 3)
            << "Empfang von Adresse A 3 ist nicht die eigene Adresse B eines Geräts der "
               "Funkstrecke, das an dieses sendet";
        QTest::newRow("source outside")
            << rule(Rule::SourceOutside, 1)
            << "Empfang von Adresse A 1 gehört zu keinem Gerät der Funkstrecke: das erste Gerät "
               "der Kette empfängt von außen";
        // Equal times are the edge of this rule: 5 s against 5 s is already "not longer".
        QTest::newRow("timeout not longer")
            << rule(Rule::TimeoutNotLonger, 2, 500, 500)
            << "Fehler A→B nach 5 s ist nicht länger als das Meldeintervall des Senders (5 s)";
        // 7,12 s is longer than one interval of 4,05 s but shorter than three, 12,15 s, so only
        // the milder rule fits. The row also pins the decimal comma and the leading zero in 4,05.
        QTest::newRow("timeout under three intervals, hundredths")
            << rule(Rule::TimeoutUnderThreeIntervals, 2, 712, 405)
            << "Fehler A→B nach 7,12 s ist kürzer als drei Meldeintervalle des Senders (4,05 s), "
               "wie die Hilfe mindestens empfiehlt";
        QTest::newRow("mixed modes")
            << rule(Rule::MixedModes, 0)
            << "Normalbetrieb, während b.rt1, c.rt1 derselben Funkstrecke im Broadcastbetrieb "
               "arbeiten";
        QTest::newRow("address in two systems") << rule(Rule::AddressInTwoSystems, 7)
                                                << "Adresse 7 wird in zwei Funkstrecken verwendet";
        // Files that do not load get their texts from another function, which takes the kind and a
        // line number. The kinds that concern the whole file pass 0, and no line appears in their
        // text.
        QTest::newRow("unreadable") << plantext::fileProblemText({Kind::Unreadable, 0})
                                    << "Datei nicht lesbar: Datei und Zugriffsrechte prüfen";
        QTest::newRow("too long") << plantext::fileProblemText({Kind::TooLong, 0})
                                  << "zu lang für eine Konfigurationsdatei: andere Datei wählen";
        QTest::newRow("not text") << plantext::fileProblemText({Kind::NotText, 4})
                                  << "Zeile 4 ist kein Text: Gerät neu auslesen und speichern";
        QTest::newRow("bad line")
            << plantext::fileProblemText({Kind::BadLine, 17})
            << "Zeile 17 ist keine Zahl von 0 bis 255: Gerät neu auslesen und speichern";
        QTest::newRow("port name") << plantext::fileProblemText({Kind::PortName, 129})
                                   << "Zeile 129 ist kein Portname, den die Datei halten kann: "
                                      "Gerät neu auslesen und speichern";
    }
    void wording_eachFindingKind()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // The dialog opens in the folder of the window's file with its .rt1
    // files chosen; taken as it stands, it checks them.
    void check_listsTheFindingsInGerman_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<bool>("failure");
        // A default Change leaves the sites as written. Two warnings are the least a chain can
        // show here, so they count as no failure.
        QTest::newRow("good chain: its ends only")
            << Change{} << QStringList{firstOutside, lastOutside}
            << QStringLiteral("Keine Fehler, 2 Warnungen") << false;
        // One wrong value gives two errors. Site 2 sends to 9, which no site owns, though site 3
        // still receives from site 2's address 3; and site 3 now listens to a device that does not
        // send to it. The order of the rows is compared as well.
        QTest::newRow("broken target")
            << Change{[](int site, ConfigImage &image) {
                   // Sites count from 1, so this is the middle device, the file site-02.rt1.
                   if (site == 2)
                       image.set(offset::TargetAddress, 9);
               }}
            << QStringList{firstOutside,
                           QStringLiteral("Fehler|site-02.rt1, site-03.rt1|Zieladresse C 9 ist "
                                          "die eigene Adresse B keines anderen Geräts der "
                                          "Funkstrecke, obwohl ein Gerät von diesem empfängt"),
                           lastOutside,
                           QStringLiteral("Fehler|site-03.rt1, site-02.rt1|Empfang von Adresse A "
                                          "3 ist nicht die eigene Adresse B eines Geräts der "
                                          "Funkstrecke, das an dieses sendet")}
            << QStringLiteral("2 Fehler, 2 Warnungen") << true;
        QTest::newRow("timeout as long as the sender's interval")
            << Change{[](int site, ConfigImage &image) {
                   if (site == 3) {
                       // Or-ed in, so the site's other link options keep their values.
                       image.set(offset::LinkOptions,
                                 image.at(offset::LinkOptions) | linkbit::CyclicReport);
                       // Set in whole seconds, equal to the sender's interval of 5 s that the
                       // expected row names.
                       image.setU16(offset::TimeoutAB, 5);
                   }
               }}
            << QStringList{firstOutside, lastOutside,
                           QStringLiteral("Fehler|site-03.rt1, site-02.rt1|Fehler A→B nach 5 s ist "
                                          "nicht länger als das Meldeintervall des Senders (5 s)")}
            << QStringLiteral("1 Fehler, 2 Warnungen") << true;
    }
    void check_listsTheFindingsInGerman()
    {
        QFETCH(Change, change);
        QFETCH(QStringList, rows);
        QFETCH(QString, summary);
        QFETCH(bool, failure);
        // A new folder for each row: the dialog preselects the .rt1 files it finds, and these must
        // be exactly the ones written here.
        QTemporaryDir folder;
        const QStringList paths = writeSites(folder.path(), change);
        // Loading the middle site only decides the folder the file dialog opens in; all three
        // files are checked.
        form()->loadFile(paths[1]);
        answerModal([this] { control<QAction>("Funkstreckepruefen1")->trigger(); },
                    [&](QWidget *modal) {
                        auto *dialog = qobject_cast<QFileDialog *>(modal);
                        QVERIFY(dialog);
                        // Read before the dialog closes but compared after it. A failing QCOMPARE
                        // returns at once and would otherwise leave the dialog open.
                        const QStringList chosen = dialog->selectedFiles();
                        const QString shown = dialog->directory().absolutePath();
                        // QFileDialog declares accept() protected, while it is public in QDialog.
                        // The call is virtual, so the file dialog's own version still runs.
                        static_cast<QDialog *>(dialog)->accept();
                        QCOMPARE(shown, folder.path());
                        QCOMPARE(chosen, paths);
                    });
        QTRY_VERIFY(checkDialog());
        QCOMPARE(findComponent<QLabel>(checkDialog(), "PlanSummary")->text(), summary);
        QCOMPARE(findComponent<QLabel>(checkDialog(), "PlanFolder")->text(),
                 QStringLiteral("Ordner: ") + QDir::toNativeSeparators(folder.path()));
        auto *table = findComponent<QTableWidget>(checkDialog(), "PlanFindings");
        QCOMPARE(rowsOf(table), rows);
        QCOMPARE(info(), summary);
        // Only errors turn the label red and beep. Warnings alone leave it black and silent.
        QCOMPARE(infoColour(), failure ? QColor(Qt::red) : QColor(Qt::black));
        QCOMPARE(beeps(), failure ? 1 : 0);
        // Read across, whole, within the window.
        QTRY_VERIFY(checkDialog()->isVisible());
        // Checked only once the dialog is visible: a scroll bar in a hidden window reports itself
        // as not visible, so the check would pass without proving anything.
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        QCOMPARE(cutCellText(table), QString());
        QVERIFY(checkDialog()->width() <= form()->width());
    }

    // A file that does not load is named with what to do, and the rules wait
    // for it: its partners would show as faults without it.
    void check_unreadableFile_isAnErrorAndStopsTheRules()
    {
        QTemporaryDir folder;
        const QStringList paths = writeSites(folder.path());
        QFile broken(paths[1]);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("zwei\n");
        broken.close();
        answerModal([this] { control<QAction>("Funkstreckepruefen1")->trigger(); },
                    [&](QWidget *modal) {
                        auto *dialog = qobject_cast<QFileDialog *>(modal);
                        QVERIFY(dialog);
                        // No file was loaded in this test, so the folder has to be set by hand.
                        dialog->setDirectory(folder.path());
                        // Quoted names separated by a space are how the file dialog's name field
                        // takes several files at once.
                        chooseFile(dialog, QStringLiteral("\"site-01.rt1\" \"site-02.rt1\""));
                    });
        QTRY_VERIFY(checkDialog());
        // Exactly one row: even the usual warning about site 1 receiving from outside is missing,
        // which shows that no rule ran.
        QCOMPARE(rowsOf(findComponent<QTableWidget>(checkDialog(), "PlanFindings")),
                 QStringList{QStringLiteral("Fehler|site-02.rt1|Zeile 1 ist keine Zahl von 0 bis "
                                            "255: Gerät neu auslesen und speichern")});
        QCOMPARE(info(), QStringLiteral("1 Datei nicht lesbar: Funkstrecke nicht geprüft"));
        QCOMPARE(infoColour(), QColor(Qt::red));
    }

    // The empty answer stands for a cancelled file choice. The label must say so, and no check
    // dialog may open.
    void check_cancelled_saysSo()
    {
        answerFileDialog([this] { control<QAction>("Funkstreckepruefen1")->trigger(); }, {});
        QCOMPARE(info(), QStringLiteral("\"Funkstrecke prüfen\" abgebrochen"));
        QVERIFY(!checkDialog());
    }

    // The image as shown, an edit not saved included, makes the files that
    // plan chain makes from the file the window would save; the check of
    // the result shows the chain's ends only.
    void plan_writesTheChainAsTheCliDoes()
    {
        // Typed through mouse and key events, as a user would do it, so that the form's own edit
        // handling runs. selectAll makes the 7 replace the old value instead of adding to it.
        auto *interval = control<QLineEdit>("Testzyklus");
        QTest::mouseClick(interval, Qt::LeftButton);
        interval->selectAll();
        QTest::keyClicks(interval, QStringLiteral("7"));
        const QString folder = m_scratch.filePath(QStringLiteral("link"));
        plan([&](PlanChainDialog *dialog) {
            QCOMPARE(findComponent<QLabel>(dialog, "PlanTemplate")->text(),
                     QStringLiteral("Vorlage: die Einstellungen im Fenster, mit den Änderungen, "
                                    "die noch nicht gespeichert sind"));
            // Each site's addresses start one higher than those of the site before, so B of one
            // site is A of the next.
            QCOMPARE(findComponent<QLabel>(dialog, "PlanScheme")->text(),
                     QStringLiteral("Gerät 1: 1,2,3  Gerät 2: 2,3,4  Gerät 3: 3,4,5  (A,B,C)"));
            setFolder(dialog, folder);
            // The folder does not exist yet, so no question may come up.
            QCOMPARE(write(dialog), QString());
        });
        // Needed beside the comparison below: expectedChain saves the same window, so both sides
        // would agree even if the edit had been lost.
        QCOMPARE(form()->image().u16(offset::ReportInterval), 7);
        const QList<QByteArray> expected = expectedChain(3, 1);
        const QStringList paths = plan::chainPaths(folder, 3);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(readAll(paths[k]), expected[k]);
        QVERIFY2(info().startsWith(QStringLiteral("3 Dateien geschrieben in ")) &&
                     info().endsWith(shownPath(QStringLiteral("/link"))) && infoShownWhole(),
                 qPrintable(info()));
        QCOMPARE(infoColour(), QColor(Qt::black));
        QTRY_VERIFY(checkDialog());
        QCOMPARE(findComponent<QLabel>(checkDialog(), "PlanSummary")->text(),
                 QStringLiteral("Keine Fehler, 2 Warnungen"));
        // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
        // comma inside the braces.
        QCOMPARE(rowsOf(findComponent<QTableWidget>(checkDialog(), "PlanFindings")),
                 (QStringList{firstOutside, lastOutside}));
    }

    // A chain on the simulator's port programs the simulator: said beside
    // the result, which still fits the label whole.
    void plan_onTheSimulatorsPort_saysSo()
    {
        control<QAction>("Simulator1")->trigger();
        // Two levels that do not exist yet, so writing has to create the parent too. The long name
        // takes up room on the label that the port suffix also needs.
        const QString folder = m_scratch.filePath(QStringLiteral("a-rather-long-folder-name/link"));
        plan([&](PlanChainDialog *dialog) {
            setFolder(dialog, folder);
            QCOMPARE(write(dialog), QString());
        });
        QVERIFY2(info().startsWith(QStringLiteral("3 Dateien geschrieben in ")) &&
                     info().endsWith(shownPath(QStringLiteral("/link")) +
                                     QStringLiteral(" – Port: Simulator")) &&
                     infoShownWhole(),
                 qPrintable(info()));
        QTRY_VERIFY(checkDialog());
    }

    // A loaded file with no edits since is the template as it is; the chain
    // goes into a folder of its own beside it.
    void plan_proposesAFolderBesideTheWindowsFile()
    {
        QTemporaryDir folder;
        const QString path = writeSites(folder.path())[0];
        form()->loadFile(path);
        plan([&](PlanChainDialog *dialog) {
            QCOMPARE(findComponent<QLabel>(dialog, "PlanTemplate")->text(),
                     QStringLiteral("Vorlage: die Einstellungen im Fenster (site-01.rt1)"));
            // The dialog is only looked at and then rejected by plan(), so nothing is written.
            QCOMPARE(dialog->folder(), folder.filePath(QStringLiteral("Funkstrecke")));
        });
    }

    // A file that is there is replaced only on the user's word; "Abbrechen"
    // leaves it and keeps the dialog open for another folder.
    void plan_existingFiles_replacedOnlyWhenConfirmed()
    {
        const QString folder = m_scratch.filePath(QStringLiteral("taken"));
        QVERIFY(QDir().mkpath(folder));
        // Only the second of the three target files is there, so the question can be tested for
        // naming that one and no other.
        const QString taken = plan::chainPaths(folder, 3)[1];
        QFile old(taken);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alt\n");
        old.close();
        plan([&](PlanChainDialog *dialog) {
            setFolder(dialog, folder);
            const QString question = write(dialog, QStringLiteral("Abbrechen"));
            QVERIFY2(question.contains(QStringLiteral("site-02.rt1")) &&
                         !question.contains(QStringLiteral("site-01.rt1")),
                     qPrintable(question));
            QVERIFY(dialog->isVisible());
            QCOMPARE(readAll(taken), QByteArray("alt\n"));
            // Site 1 was free to write, yet it is missing after "Abbrechen": the question comes
            // before the first file is written, and refusing leaves no half-written chain.
            QVERIFY(!QFile::exists(plan::chainPaths(folder, 3)[0]));
            // The same dialog asks again because the old file is still there. This time it closes
            // once the files are written.
            write(dialog, QStringLiteral("&Ersetzen"));
            QVERIFY(!dialog->isVisible());
        });
        QCOMPARE(readAll(taken), expectedChain(3, 1)[1]);
    }

    // A plan of 5 planned again for 3: the question names the sites that are
    // replaced and the two beyond the new chain, which go only on the
    // user's word, so that a check of the folder finds the new plan alone.
    void plan_sitesOfAnEarlierPlan_namedAndRemovedWhenConfirmed()
    {
        const QString folder = m_scratch.filePath(QStringLiteral("replanned"));
        const rt1::FileContent templateFile{form()->image(), form()->portName()};
        // The earlier plan is written directly, not through the window, from the same image and
        // port name. Its five sites start at address 1, so the top address is 6.
        QCOMPARE(plan::writeChain(templateFile, *plan::chainAddresses(5, 1), folder).kind,
                 plan::ChainWriteFailure::Kind::None);
        const QStringList earlier = plan::chainPaths(folder, 5);
        plan([&](PlanChainDialog *dialog) {
            setFolder(dialog, folder);
            // Compared as a whole: first all files that exist, then those beyond the new count of
            // 3, which are deleted and not replaced.
            QCOMPARE(write(dialog, QStringLiteral("Abbrechen")),
                     QStringLiteral("In %1 gibt es schon:\nsite-01.rt1, site-02.rt1, "
                                    "site-03.rt1, site-04.rt1, site-05.rt1\n\nsite-04.rt1, "
                                    "site-05.rt1 gehören nicht zur neuen Funkstrecke mit 3 "
                                    "Geräten und werden gelöscht.\n\nErsetzen?")
                         .arg(shownPath(folder)));
            QVERIFY(dialog->isVisible());
            // Refusing must not delete anything either: index 4 is site-05.rt1, one of the two
            // marked for deletion.
            QVERIFY(QFile::exists(earlier[4]));
            write(dialog, QStringLiteral("&Ersetzen"));
            QVERIFY(!dialog->isVisible());
        });
        // Sites 4 and 5 are gone, and the status message counts them apart from the three files
        // written.
        QVERIFY(!QFile::exists(earlier[3]) && !QFile::exists(earlier[4]));
        QCOMPARE(readAll(earlier[2]), expectedChain(3, 1)[2]);
        QVERIFY2(info().startsWith(QStringLiteral("3 Dateien geschrieben und 2 gelöscht in ")) &&
                     infoShownWhole(),
                 qPrintable(info()));
        QCOMPARE(plan::staleSites(folder, 3), QStringList());
    }

    // The two numbers keep the chain's top address within 255.
    void plan_numbersBoundEachOther()
    {
        plan([](PlanChainDialog *dialog) {
            auto *count = findComponent<QSpinBox>(dialog, "PlanCount");
            auto *first = findComponent<QSpinBox>(dialog, "PlanFirst");
            QCOMPARE(count->minimum(), 2);
            // The top address is first + count + 1, because each site adds one and C lies two
            // above A. From 250 that leaves room for 4 devices: 250 + 4 + 1 = 255.
            first->setValue(250);
            QCOMPARE(count->maximum(), 4);
            count->setValue(4);
            // The bound works the other way too: with 4 devices the first address can be at most
            // 250.
            QCOMPARE(first->maximum(), 250);
            QCOMPARE(plan::chainTop(count->value(), first->value()), 255);
            // With four devices the scheme shows the first two, an ellipsis and the last, whereas
            // three devices are listed in full.
            QCOMPARE(findComponent<QLabel>(dialog, "PlanScheme")->text(),
                     QStringLiteral("Gerät 1: 250,251,252  Gerät 2: 251,252,253  …  Gerät 4: "
                                    "253,254,255  (A,B,C)"));
        });
        // The callback leaves the dialog open, so plan() rejects it and the window reports the
        // cancelled plan.
        QCOMPARE(info(), QStringLiteral("\"Funkstrecke planen\" abgebrochen"));
    }

    // Long paths too: the status label shows the whole message.
    void plan_folderNotMade_saysWhatToDo()
    {
        // A plain file stands where the path needs a folder, so creating the folder below it must
        // fail on any system. Its content does not matter.
        const QString file = m_scratch.filePath(QStringLiteral("plain.rt1"));
        QFile plain(file);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString folder = file + QStringLiteral("/Funkstrecke Nordhang Pumpwerk");
        plan([&](PlanChainDialog *dialog) {
            setFolder(dialog, folder);
            write(dialog);
        });
        // Only the first character of the path is compared, since the ellipsis may replace what
        // follows. The advice at the end of the message must stay whole.
        QVERIFY2(info().startsWith(QStringLiteral("Ordner ") + shownPath(folder).left(1)) &&
                     info().contains(QStringLiteral("…")) &&
                     info().endsWith(QStringLiteral(" nicht angelegt: anderen wählen")),
                 qPrintable(info()));
        QCOMPARE(infoColour(), QColor(Qt::red));
        QCOMPARE(beeps(), 1);
        QVERIFY(infoShownWhole());
        QVERIFY(!checkDialog());
    }

    void plan_longFolder_shortenedOnTheStatusLabel()
    {
        const QString folder = m_scratch.filePath(QStringLiteral(
            "Anlagen/Wasserversorgung/Funkstrecke Nordhang Pumpwerk bis Hochbehälter"));
        plan([&](PlanChainDialog *dialog) {
            setFolder(dialog, folder);
            write(dialog);
        });
        // The path is shortened for display only; the files lie under the full one.
        QVERIFY(QFile::exists(plan::chainPaths(folder, 3)[2]));
        // The end of the path has to survive the shortening, because it names the folder itself.
        // The ellipsis takes the place of something before it.
        QVERIFY2(info().startsWith(QStringLiteral("3 Dateien geschrieben in ")) &&
                     info().contains(QStringLiteral("…")) &&
                     info().endsWith(QStringLiteral("Hochbehälter")),
                 qPrintable(info()));
        QVERIFY(infoShownWhole());
    }
};

// Supplies main() with the application object that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(PlanWindowTest)
#include "tst_planwindow.moc"
