/*
 * Checks three operations on a configuration image: listing the differences between two images,
 * putting in the values that programming forces, and hashing an image into a fingerprint. Apart
 * from one image filled with a pattern, the images start from the factory defaults and get a few
 * bytes changed, so the expected texts and numbers rest on what setdefaults() writes. A change to
 * a forced system parameter shows in a plain comparison, but neither after asProgrammed() nor in
 * the fingerprint. A change to the stamp or firmware bytes shows in neither comparison nor
 * fingerprint.
 */
#include "model/fingerprint.h"
#include "model/imagecompare.h"

#include <QCryptographicHash>

#include <QTest>

using namespace vesk;

class ImageCompareTest : public QObject
{
    Q_OBJECT

private slots:
    void compare_namesEachDifference_data();
    void compare_namesEachDifference();
    void compare_systemParametersOnlyAsProgrammed();
    void asProgrammed_forcesOnlySystemParameters();
    void fingerprint_ofTheBytesADeviceHolds();
    void fingerprint_changesWithWhatIsProgrammed_data();
    void fingerprint_changesWithWhatIsProgrammed();
};

namespace {

ConfigImage defaults()
{
    ConfigImage image;
    image.setdefaults();
    return image;
}

} // namespace

void ImageCompareTest::compare_namesEachDifference_data()
{
    QTest::addColumn<QList<int>>("changes"); // offset, value pairs in the right image
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("right");

    QTest::newRow("identical") << QList<int>{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("8-bit") << QList<int>{10, 7} << QStringList{"Eigene Adresse B"}
                           << QStringList{"1"} << QStringList{"7"};
    // Byte 70 is the high byte of a value in hundredths of a second: the default 12,00 s is 1200 =
    // 0x04B0, and a high byte of 5 makes it 0x05B0 = 1456, shown as 14,56 s.
    QTest::newRow("16-bit high byte")
        << QList<int>{70, 5} << QStringList{"Fehlerzustand nach (B→C)"} << QStringList{"12,00 s"}
        << QStringList{"14,56 s"};
    QTest::newRow("16-bit low byte") << QList<int>{63, 6} << QStringList{"autom. Meldeintervall B"}
                                     << QStringList{"5 s"} << QStringList{"6 s"};
    // The 3 keeps the two flags that the defaults have set, so bit 2 is the only one to differ and
    // one name is expected.
    QTest::newRow("single flag bit")
        << QList<int>{9, 3 | 4} << QStringList{"zykl. Meldung erforderlich"} << QStringList{"nein"}
        << QStringList{"ja"};
    QTest::newRow("relay function")
        << QList<int>{90, 0x04} << QStringList{"Relais 1: Funktion"} << QStringList{"Tast-Funktion"}
        << QStringList{"Timer-Funktion"};
    QTest::newRow("relay behaviour 3 against 2")
        << QList<int>{91, 0x02} << QStringList{"Relais 2: Betriebsart mit überwachter Funkstrecke"}
        << QStringList{"keine Änderung bei Fehler (Schaltbetrieb)"}
        << QStringList{"Fehler -> abgefallen  ;  Empfang o.k. -> angezogen (Bitwert 2)"};
    // The unit bit alone: the timer's bytes are equal, so only the unit is named.
    QTest::newRow("timer unit") << QList<int>{90, 0x08} << QStringList{"Relais 1: Timer-Einheit"}
                                << QStringList{"0,01 s"} << QStringList{"1 s"};
    // Bits without a name are reported as a group, masked but not shifted: bit 7 reads 0x80, not
    // 0x8.
    QTest::newRow("spare relay bit") << QList<int>{91, 0x80} << QStringList{"Byte 91, Bits 4–7"}
                                     << QStringList{"0x00"} << QStringList{"0x80"};
    QTest::newRow("unnamed byte") << QList<int>{17, 42} << QStringList{"Byte 17"}
                                  << QStringList{"0"} << QStringList{"42"};
    // One byte holds both the mode and the number of repetitions, so a change from 0 to 5 gives a
    // single difference whose text carries both.
    QTest::newRow("mode, once for its byte")
        << QList<int>{92, 5} << QStringList{"Betriebsart"} << QStringList{"Normalbetrieb"}
        << QStringList{"Broadcastbetrieb, 5 Wiederholungen"};
    QTest::newRow("stamp and firmware only") << QList<int>{124, 1, 125, 24, 126, 3, 127, 1}
                                             << QStringList{} << QStringList{} << QStringList{};
    // The bytes are set in the order 92, 13, 0, 67 but expected as 0, 13, 67, 92, so the result
    // can't simply follow the order of the edits.
    QTest::newRow("several, in table order")
        << QList<int>{92, 2, 13, 9, 0, 1, 67, 1}
        << QStringList{"Byte 0", "Empfang von Adresse A", "Relais 2: Timer", "Betriebsart"}
        << QStringList{"0", "1", "0,00 s", "Normalbetrieb"}
        << QStringList{"1", "9", "0,01 s", "Broadcastbetrieb, 2 Wiederholungen"};
}

void ImageCompareTest::compare_namesEachDifference()
{
    QFETCH(QList<int>, changes);
    QFETCH(QStringList, names);
    QFETCH(QStringList, left);
    QFETCH(QStringList, right);
    const ConfigImage window = defaults();
    ConfigImage device = window;
    for (int i = 0; i + 1 < changes.size(); i += 2)
        device.set(changes[i], changes[i + 1]);

    // The argument order decides the columns: the first image fills left, the second fills right.
    const QList<Difference> differences = compareImages(window, device);
    QStringList gotNames, gotLeft, gotRight;
    for (const Difference &d : differences) {
        // Each difference must point to a field, also for bytes without a name of their own, which
        // get one such as "Byte 17".
        gotNames << d.field->name;
        gotLeft << d.left;
        gotRight << d.right;
    }
    QCOMPARE(gotNames, names);
    QCOMPARE(gotLeft, left);
    QCOMPARE(gotRight, right);
}

void ImageCompareTest::compare_systemParametersOnlyAsProgrammed()
{
    ConfigImage window = defaults();
    window.set(offset::HfTimeout, 50);
    window.set(offset::RepeatTime, 7);
    window.set(offset::RepeatCount, 255); // derived from the report interval
    const ConfigImage device = defaults();

    // Taken raw, the three edits are three differences. With the forced values put in, the window
    // equals the untouched defaults, so those must hold the same forced values.
    QCOMPARE(compareImages(window, device).size(), 3);
    QVERIFY(compareImages(asProgrammed(window), device).isEmpty());
}

void ImageCompareTest::asProgrammed_forcesOnlySystemParameters()
{
    ConfigImage image;
    // Gives each byte a value of its own, so that a byte overwritten or moved by mistake can't
    // pass unnoticed.
    for (int n = 0; n < ConfigImage::Size; ++n)
        image.set(n, 255 - n);
    const ConfigImage programmed = asProgrammed(image);
    for (int n = 0; n < ConfigImage::Size; ++n) {
        // Bytes 60, 61 and 62 held 195, 194 and 193 and must come out as 100, 100 and 10; the
        // others keep 255 - n.
        const int expected = n == 60 || n == 61 ? 100 : n == 62 ? 10 : 255 - n;
        QCOMPARE(programmed.at(n), expected);
    }
}

// The defaults already hold the fixed system parameters: their bytes with
// this tool's version and no firmware are what a device holds.
void ImageCompareTest::fingerprint_ofTheBytesADeviceHolds()
{
    ConfigImage held = defaults();
    // The version must be in place before hashing, because fingerprint() is expected to cover the
    // stamp this tool writes, not the one found in the image.
    held.set(offset::SoftwareMajor, SoftwareVersionMajor);
    held.set(offset::SoftwareMinor, SoftwareVersionMinor);
    const QByteArray expected =
        QCryptographicHash::hash(QByteArrayView(held.EDATA.data(), ConfigImage::Size),
                                 QCryptographicHash::Sha256)
            .toHex();
    QCOMPARE(fingerprint(defaults()), QString::fromLatin1(expected));
    // The short form is the first 8 and the last 8 of the 64 hex digits with an ellipsis character
    // between them, 17 characters in all.
    QCOMPARE(shortFingerprint(defaults()), QString::fromLatin1(expected.left(8)) + QChar(0x2026) +
                                               QString::fromLatin1(expected.right(8)));
}

// What programming overwrites or never writes leaves the fingerprint alone;
// every other byte changes it.
void ImageCompareTest::fingerprint_changesWithWhatIsProgrammed_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("changes");
    QTest::newRow("first byte") << 0 << true;
    QTest::newRow("own address") << int(offset::OwnAddress) << true;
    QTest::newRow("HF timeout, forced") << int(offset::HfTimeout) << false;
    QTest::newRow("repeat time, forced") << int(offset::RepeatTime) << false;
    QTest::newRow("repeat count, forced") << int(offset::RepeatCount) << false;
    QTest::newRow("report interval") << int(offset::ReportInterval) << true;
    // Byte 123 is the last one before the stamp and firmware bytes at 124 to 127, so it marks the
    // edge of what counts.
    QTest::newRow("last byte compared") << 123 << true;
    QTest::newRow("software stamp, written by this tool") << int(offset::SoftwareMajor) << false;
    QTest::newRow("firmware, kept by the device") << int(offset::FirmwareMinor) << false;
}

void ImageCompareTest::fingerprint_changesWithWhatIsProgrammed()
{
    QFETCH(int, offset);
    QFETCH(bool, changes);
    ConfigImage other = defaults();
    other.set(offset, other.at(offset) + 1);
    // One comparison covers both directions: a row fails if a byte that counts leaves the
    // fingerprint alone, and also if an ignored byte alters it.
    QCOMPARE(fingerprint(other) != fingerprint(defaults()), changes);
}

QTEST_GUILESS_MAIN(ImageCompareTest)
#include "tst_imagecompare.moc"
