#include "ui/comparedialog.h"
#include "windowtesting.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace vesk;

class CompareDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void summary_countsAndNamesTheOtherSide_data();
    void summary_countsAndNamesTheOtherSide();
    void programCheck_namesTheDifferences();
    void dialog_oneRowPerDifference();
    void dialog_noDifferences();
    void dialog_takeOverOnlyFromTheDevice();
};

namespace {

QList<Difference> twoDifferences()
{
    ConfigImage window, device;
    window.setdefaults();
    device = window;
    device.set(offset::OwnAddress, 7);
    device.set(offset::Relay1, relaybit::TimerFunction);
    return compareImages(window, device);
}

} // namespace

void CompareDialogTest::summary_countsAndNamesTheOtherSide_data()
{
    QTest::addColumn<CompareTarget>("target");
    QTest::addColumn<int>("differences");
    QTest::addColumn<QString>("text");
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
    QCOMPARE(programCheckSummary({}), QStringLiteral("Programmiert und geprüft"));
    QCOMPARE(programCheckSummary(twoDifferences()),
             QStringLiteral("Abweichend programmiert: Eigene Adresse B, Relais 1: Funktion"));
}

void CompareDialogTest::dialog_oneRowPerDifference()
{
    CompareDialog dialog(nullptr, CompareTarget::Device, twoDifferences());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vergleich mit dem Gerät"));
    auto *table = findComponent<QTableWidget>(&dialog, "Unterschiede");
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Fenster"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Gerät"));
    const QStringList row1{table->item(1, 0)->text(), table->item(1, 1)->text(),
                           table->item(1, 2)->text()};
    QCOMPARE(row1, (QStringList{"Relais 1: Funktion", "Tast-Funktion", "Timer-Funktion"}));
    QVERIFY(!dialog.findChild<QLabel *>(QStringLiteral("KeineUnterschiede")));
}

void CompareDialogTest::dialog_noDifferences()
{
    CompareDialog dialog(nullptr, CompareTarget::File, {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Vergleich mit der Datei"));
    QCOMPARE(findComponent<QLabel>(&dialog, "KeineUnterschiede")->text(),
             QStringLiteral("Keine Unterschiede"));
    QVERIFY(!dialog.findChild<QTableWidget *>());
}

void CompareDialogTest::dialog_takeOverOnlyFromTheDevice()
{
    CompareDialog fromFile(nullptr, CompareTarget::File, twoDifferences());
    QVERIFY(!fromFile.findChild<QPushButton *>(QStringLiteral("Geraetedatenuebernehmen")));

    CompareDialog fromDevice(nullptr, CompareTarget::Device, twoDifferences());
    auto *take = findComponent<QPushButton>(&fromDevice, "Geraetedatenuebernehmen");
    QCOMPARE(take->text(), QStringLiteral("&Gerätedaten übernehmen"));
    QVERIFY(!take->isDefault() && !take->autoDefault());
    QVERIFY(findComponent<QPushButton>(&fromDevice, "Schliessen")->isDefault());
    fromDevice.open();
    take->click();
    QCOMPARE(fromDevice.result(), int(QDialog::Accepted));
}

QTEST_MAIN(CompareDialogTest)
#include "tst_comparedialog.moc"
