/*
 * Checks the comparison of the window's settings with a device or a file, first as summary texts
 * and then as the dialog that lists the differences. The tests share two constant images and the
 * difference list computed from them, so texts, table rows and fingerprints can be checked against
 * known settings. The dialog is handed its differences and both images, so no device or file is
 * opened here. The last test shows the dialog over the main window, because column widths and
 * scroll bars only mean something once it is laid out.
 */
#include "model/fingerprint.h"
#include "ui/comparedialog.h"
#include "windowtesting.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace vesk;

class CompareDialogTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before the test of the same name and runs that test
    // once for each row; it is no test by itself.
    void summary_countsAndNamesTheOtherSide_data();
    void summary_countsAndNamesTheOtherSide();
    void programCheck_namesTheDifferences();
    void dialog_oneRowPerDifference();
    void dialog_noDifferences();
    void dialog_takeOverFromEitherSide_data();
    void dialog_takeOverFromEitherSide();
    void dialog_fifteenRowsReadAcross_data();
    void dialog_fifteenRowsReadAcross();
};

namespace {

ConfigImage defaults()
{
    ConfigImage image;
    image.setdefaults();
    return image;
}

// The window's defaults against a device that differs in two settings.
const ConfigImage window = defaults();
// Built before main, when no application object exists yet, so only plain image code may run here.
// Each of the two changed settings must differ from its default, since the tests count exactly two
// differences.
const ConfigImage device = [] {
    ConfigImage image = defaults();
    image.set(offset::OwnAddress, 7);
    image.set(offset::Relay1, relaybit::TimerFunction);
    return image;
}();

// The own address comes first and the relay function second; the tests below rely on that order.
QList<Difference> twoDifferences()
{
    return compareImages(window, device);
}

} // namespace

void CompareDialogTest::summary_countsAndNamesTheOtherSide_data()
{
    QTest::addColumn<CompareTarget>("target");
    QTest::addColumn<int>("differences");
    QTest::addColumn<QString>("text");
    // The counts cover the three wordings: none, the singular for 1 and the plural from 2 on. Both
    // targets are needed because the German article changes with the noun, "zum Gerät" but "zur
    // Datei".
    QTest::newRow("device, none") << CompareTarget::Device << 0 << "Gerät stimmt überein";
    QTest::newRow("device, one") << CompareTarget::Device << 1 << "1 Unterschied zum Gerät";
    QTest::newRow("device, three") << CompareTarget::Device << 3 << "3 Unterschiede zum Gerät";
    QTest::newRow("file, none") << CompareTarget::File << 0 << "Datei stimmt überein";
    QTest::newRow("file, two") << CompareTarget::File << 2 << "2 Unterschiede zur Datei";
}

void CompareDialogTest::summary_countsAndNamesTheOtherSide()
{
    QFETCH(CompareTarget, target);
    QFETCH(int, differences);
    QFETCH(QString, text);
    QCOMPARE(compareSummary(target, differences), text);
}

void CompareDialogTest::programCheck_namesTheDifferences()
{
    // An empty list is the good result of a check after programming. Otherwise the settings are
    // named in list order, separated by commas.
    QCOMPARE(programCheckSummary({}), QStringLiteral("Programmiert und geprüft"));
    QCOMPARE(programCheckSummary(twoDifferences()),
             QStringLiteral("Abweichend programmiert: Eigene Adresse B, Relais 1: Funktion"));
}

void CompareDialogTest::dialog_oneRowPerDifference()
{
    CompareDialog dialog(nullptr, CompareTarget::Device, QStringLiteral("/dev/ttyUSB0"),
                         twoDifferences(), window, device);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vergleich mit dem Gerät"));
    QCOMPARE(findComponent<QLabel>(&dialog, "Verglichen")->text(),
             QStringLiteral("Gerät an /dev/ttyUSB0"));
    auto *table = findComponent<QTableWidget>(&dialog, "Unterschiede");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Fenster"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Gerät"));
    // Row 1 is the second difference, the relay: column 0 names the setting, column 1 holds the
    // window's value and column 2 the device's. Images passed in the wrong order would swap the
    // last two.
    const QStringList row1{table->item(1, 0)->text(), table->item(1, 1)->text(),
                           table->item(1, 2)->text()};
    QCOMPARE(row1, (QStringList{"Relais 1: Funktion", "Tast-Funktion", "Timer-Funktion"}));
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("KeineUnterschiede")));
    QCOMPARE(findComponent<QLabel>(&dialog, "Fingerabdruecke")->text(),
             QStringLiteral("Fingerabdruck Fenster: %1, Gerät: %2")
                 .arg(shortFingerprint(window), shortFingerprint(device)));
    // Without this the label check above could not tell the two sides apart: with equal
    // fingerprints, swapped ones would read the same.
    QVERIFY(shortFingerprint(window) != shortFingerprint(device));
}

void CompareDialogTest::dialog_noDifferences()
{
    const QString file = QDir::tempPath() + QStringLiteral("/Turm Nord.rt1");
    // The same image stands on both sides, matching the empty list. The path only feeds the label
    // and its tooltip; this test never creates the file.
    CompareDialog dialog(nullptr, CompareTarget::File, file, {}, window, window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vergleich mit der Datei"));
    auto *compared = findComponent<QLabel>(&dialog, "Verglichen");
    QCOMPARE(compared->text(), QStringLiteral("Datei: Turm Nord.rt1"));
    QCOMPARE(compared->toolTip(), QDir::toNativeSeparators(file));
    // Nothing to take over.
    QVERIFY(!findComponent<QPushButton>(&dialog, "Dateidatenuebernehmen")->isEnabled());
    QCOMPARE(findComponent<QLabel>(&dialog, "KeineUnterschiede")->text(),
             QStringLiteral("Keine Unterschiede"));
    // The table is absent altogether, not just empty; the label checked above takes its place.
    QVERIFY(!dialog.findChild<QTableWidget *>());
    // The single argument fills both places marked %1, so the label has to show the same
    // fingerprint twice.
    QCOMPARE(findComponent<QLabel>(&dialog, "Fingerabdruecke")->text(),
             QStringLiteral("Fingerabdruck Fenster: %1, Datei: %1").arg(shortFingerprint(window)));
}

void CompareDialogTest::dialog_takeOverFromEitherSide_data()
{
    QTest::addColumn<CompareTarget>("target");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("device") << CompareTarget::Device << "Geraetedatenuebernehmen"
                            << "&Gerätedaten übernehmen";
    QTest::newRow("file") << CompareTarget::File << "Dateidatenuebernehmen"
                          << "&Dateidaten übernehmen";
}

void CompareDialogTest::dialog_takeOverFromEitherSide()
{
    QFETCH(CompareTarget, target);
    QFETCH(QString, name);
    QFETCH(QString, text);
    CompareDialog dialog(nullptr, target, QStringLiteral("COM1"), twoDifferences(), window, device);
    QVERIFY(dialog.findChild<QPushButton *>(name)->isEnabled());
    // One button takes the data over and the other closes, so the button for the other kind of
    // target must not exist.
    QCOMPARE(dialog.findChildren<QPushButton *>().size(), 2);
    auto *take = dialog.findChild<QPushButton *>(name);
    QVERIFY(take);
    QCOMPARE(take->text(), text);
    // Enter presses the default button of a dialog, and an autoDefault button becomes the default
    // when it gets the focus. Taking over replaces settings, so it may be neither; Enter belongs
    // to the closing button.
    QVERIFY(!take->isDefault() && !take->autoDefault());
    QVERIFY(findComponent<QPushButton>(&dialog, "Schliessen")->isDefault());
    // Unlike exec(), open() returns at once, so the click can follow here. It also resets the
    // result to 0, which is Rejected, so Accepted below can only come from the click.
    dialog.open();
    take->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Every setting differs: the table shows fifteen rows or more, every column
// whole, with no sideways scroll bar, and the dialog fits the main window.
void CompareDialogTest::dialog_fifteenRowsReadAcross_data()
{
    QTest::addColumn<CompareTarget>("target");
    QTest::newRow("device") << CompareTarget::Device;
    QTest::newRow("file") << CompareTarget::File;
}

void CompareDialogTest::dialog_fifteenRowsReadAcross()
{
    QFETCH(CompareTarget, target);
    ConfigImage other;
    other.EDATA.fill(0xFF);
    const QList<Difference> differences = compareImages(window, other);
    // Far more rows than the fifteen that must be visible, so the table has to scroll and the
    // check of the vertical bar below holds for a real overflow.
    QVERIFY(differences.size() > 30);

    // Serves as the dialog's parent and as the measure of its greatest size at the end.
    TForm1 form;
    // A long name does not widen the dialog: the label names the file alone.
    const QString name = QDir::tempPath() + u'/' + QString(40, u'f') + QStringLiteral("/Turm.rt1");
    CompareDialog dialog(&form, target, name, differences, window, other);
    dialog.show();
    // Bar visibility, row positions and cell sizes are settled only once the window is on screen,
    // so the checks below must come after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *table = findComponent<QTableWidget>(&dialog, "Unterschiede");
    QVERIFY(!table->horizontalScrollBar()->isVisible());
    QVERIFY(table->verticalScrollBar()->isVisible());
    // Asks which row lies at the lowest pixel of the visible area. Rows count from 0, so 14 is the
    // fifteenth; rowAt gives -1 where no row lies, which fails too.
    QVERIFY(table->rowAt(table->viewport()->height() - 1) >= 14);
    // Every text whole in its cell, wrapped where the columns had to narrow.
    QCOMPARE(cutCellText(table), QString());
    QVERIFY2(dialog.width() <= form.width() && dialog.height() <= form.height(),
             qPrintable(QStringLiteral("%1x%2 in %3x%4")
                            .arg(dialog.width())
                            .arg(dialog.height())
                            .arg(form.width())
                            .arg(form.height())));
}

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(CompareDialogTest)
#include "tst_comparedialog.moc"
