/*
 * Pins how a ConfigImage stores numbers in its bytes and what setdefaults() leaves there. Each
 * _data function fills a table whose rows Qt Test feeds one at a time to the slot of the same
 * name, where QFETCH reads the columns by name and type. Every test builds its own image, so no
 * state passes between them.
 */
#include "model/configimage.h"

#include <QTest>

using namespace vesk;

class ConfigImageTest : public QObject
{
    Q_OBJECT

private slots:
    void setU16_storesLowByteFirst_data();
    void setU16_storesLowByteFirst();
    void setdefaults_givesFactoryImage_data();
    void setdefaults_givesFactoryImage();
    void setdefaults_clearsCarriedBytes();
    void set_keepsLowestEightBits();
};

void ConfigImageTest::setU16_storesLowByteFirst_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // 1200 is 4 * 256 + 176, so byte 69 gets 176 and byte 70 gets 4.
    QTest::newRow("1200") << 1200 << 176 << 4;
    QTest::newRow("65535") << 65535 << 255 << 255;
    QTest::newRow("256") << 256 << 0 << 1;
    QTest::newRow("0") << 0 << 0 << 0;
}

void ConfigImageTest::setU16_storesLowByteFirst()
{
    QFETCH(int, value);
    QFETCH(int, low);
    QFETCH(int, high);
    ConfigImage image;
    image.setU16(69, value);
    QCOMPARE(image.at(69), low);
    QCOMPARE(image.at(70), high);
    QCOMPARE(image.u16(69), value);
}

void ConfigImageTest::setdefaults_givesFactoryImage_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("sixteenBit");
    QTest::addColumn<int>("value");
    QTest::newRow("link options") << 9 << false << 3;
    QTest::newRow("own address") << 10 << false << 1;
    QTest::newRow("target address") << 11 << false << 1;
    QTest::newRow("source address") << 13 << false << 1;
    QTest::newRow("hf timeout") << 60 << false << 100;
    QTest::newRow("repeat time") << 61 << false << 100;
    QTest::newRow("repeat count") << 62 << false << 10;
    QTest::newRow("report interval") << 63 << true << 5;
    QTest::newRow("timer relay 1") << 65 << true << 0;
    QTest::newRow("timer relay 2") << 67 << true << 0;
    QTest::newRow("timeout B-C") << 69 << true << 1200;
    QTest::newRow("timeout A-B") << 71 << true << 16;
    QTest::newRow("relay 1") << 90 << false << 0;
    QTest::newRow("relay 2") << 91 << false << 0;
    QTest::newRow("mode normal") << 92 << false << 0;
    QTest::newRow("software stamp before first pass") << 124 << true << 0;
    QTest::newRow("firmware") << 126 << true << 0;
}

void ConfigImageTest::setdefaults_givesFactoryImage()
{
    QFETCH(int, offset);
    QFETCH(bool, sixteenBit);
    QFETCH(int, value);
    ConfigImage image;
    // A byte that setdefaults() skipped would read 170 afterwards, not a lucky 0.
    image.EDATA.fill(0xAA);
    image.setdefaults();
    QCOMPARE(sixteenBit ? int(image.u16(offset)) : int(image.at(offset)), value);
}

void ConfigImageTest::setdefaults_clearsCarriedBytes()
{
    ConfigImage image;
    image.EDATA.fill(0xAA);
    image.setdefaults();
    // Offsets at or near the edges of the runs that have no row in the factory table, such as 73
    // and 89 between timeout A-B and relay 1.
    for (int n : {0, 8, 12, 14, 59, 73, 89, 93, 123})
        QCOMPARE(image.at(n), 0);
    QVERIFY(!image.isBroadcast());
}

void ConfigImageTest::set_keepsLowestEightBits()
{
    ConfigImage image;
    image.set(10, 300);
    // 300 is 256 + 44. The excess is cut off, not limited to 255.
    QCOMPARE(image.at(10), 44);
    image.set(92, 255);
    QVERIFY(image.isBroadcast());
    // Broadcast is not tied to one value of byte 92: 255 and 1 both count.
    image.set(92, 1);
    QVERIFY(image.isBroadcast());
}

QTEST_GUILESS_MAIN(ConfigImageTest)
#include "tst_configimage.moc"
