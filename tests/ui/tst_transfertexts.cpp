// How the status label words the end of a transfer.
#include "ui/transfertexts.h"

#include <QTest>

using namespace vesk;
using Kind = TransferResult::Kind;

// Each row pairs the result of a transfer with the text and the failure flag that
// transferMessage() must give for it. The function is called directly, without a window or a
// device.
class TransferTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void message_data();
    void message();
};

void TransferTextsTest::message_data()
{
    QTest::addColumn<TransferResult>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");

    QTest::newRow("read") << TransferResult{Kind::Read} << "Daten erfolgreich gelesen" << false;
    QTest::newRow("programmed") << TransferResult{Kind::Programmed}
                                << "Daten erfolgreich programmiert" << false;
    // The advice to check the connection depends on both kind and position: NoAnswer at byte 0 has
    // it, NoAnswer at byte 57 and LineNoise at byte 0 do not.
    QTest::newRow("no answer to the first request")
        << TransferResult{Kind::NoAnswer, 0}
        << "Übertragungsfehler bei Byte 0    ! Verbindung prüfen !" << true;
    QTest::newRow("no answer at byte 57")
        << TransferResult{Kind::NoAnswer, 57} << "Übertragungsfehler bei Byte 57" << true;
    QTest::newRow("no answer while confirming a read")
        << TransferResult{Kind::NoAnswer, 127} << "Übertragungsfehler bei Byte 127" << true;
    QTest::newRow("line noise at byte 0")
        << TransferResult{Kind::LineNoise, 0} << "Leitungsstörung bei Byte 0" << true;
    QTest::newRow("line noise at byte 40")
        << TransferResult{Kind::LineNoise, 40} << "Leitungsstörung bei Byte 40" << true;
    // An interrupted transfer counts as a failure too and names the byte it had reached.
    QTest::newRow("interrupted") << TransferResult{Kind::Interrupted, 3}
                                 << "Übertragung abgebrochen bei Byte 3" << true;
}

void TransferTextsTest::message()
{
    QFETCH(TransferResult, result);
    QFETCH(QString, text);
    QFETCH(bool, red);
    const StatusMessage message = transferMessage(result);
    QCOMPARE(message.text, text);
    QCOMPARE(message.failure, red);
}

// The test makes no widgets, so it runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(TransferTextsTest)
#include "tst_transfertexts.moc"
