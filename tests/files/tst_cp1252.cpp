/*
 * Checks the Windows-1252 conversion in both directions. All 256 byte values are decoded and
 * compared with ICU where Qt offers it, and are also encoded back to the same bytes. Text with a
 * character that has no byte must make encode() return an empty optional, not a substitute.
 */
#include "files/cp1252.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

using namespace vesk;

class Cp1252Test : public QObject
{
    Q_OBJECT

private slots:
    void table_agreesWithIcuWhereAvailable();
    void everyByte_roundTrips();
    void encode_refusesCharactersOutsideTheCodePage_data();
    void encode_refusesCharactersOutsideTheCodePage();

private:
    // Byte b stands at index b, so a decoded character can be looked up by its byte value.
    static QByteArray allBytes()
    {
        QByteArray bytes;
        // An int counter, as an 8-bit one could never reach 256.
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
        return bytes;
    }
};

void Cp1252Test::table_agreesWithIcuWhereAvailable()
{
    QStringDecoder icu("windows-1252", QStringConverter::Flag::Stateless);
    if (!icu.isValid())
        QSKIP("this Qt has no ICU code pages to compare with");
    QCOMPARE(cp1252::decode(allBytes()), icu.decode(allBytes()));
}

void Cp1252Test::everyByte_roundTrips()
{
    const QString text = cp1252::decode(allBytes());
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC)); // euro sign
    QCOMPARE(text.at(0x81), QChar(0x81));   // undefined: kept as the C1 control
    QCOMPARE(text.at(0xE4), QChar(0xE4));   // a umlaut, as in Latin-1
    QCOMPARE(cp1252::encode(text), std::optional<QByteArray>(allBytes()));
}

void Cp1252Test::encode_refusesCharactersOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("greek omega") << QStringLiteral("COM\u03A9");
    // Byte 0x80 decodes to the euro sign, so U+0080 has no byte left, unlike U+0081.
    QTest::newRow("C1 control defined in the code page") << QStringLiteral("\u0080");
    QTest::newRow("replacement character") << QStringLiteral("\uFFFD");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    QTest::newRow("pair outside the plane") << QStringLiteral("\U0001F600");
}

void Cp1252Test::encode_refusesCharactersOutsideTheCodePage()
{
    QFETCH(QString, text);
    QVERIFY(!cp1252::encode(text));
}

QTEST_GUILESS_MAIN(Cp1252Test)
#include "tst_cp1252.moc"
