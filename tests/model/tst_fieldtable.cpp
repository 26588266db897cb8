#include "model/entry.h"
#include "model/fieldtable.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <bit>

using namespace vesk;

// A test data column needs a type known to QMetaType. The macro has to stand at global scope,
// hence the qualified name.
Q_DECLARE_METATYPE(vesk::Unit)

class FieldTableTest : public QObject
{
    Q_OBJECT

private slots:
    void comparedFields_coverEveryBitOnce();
    void carriedBytes_namedByOffset();
    void keysAndNames_uniqueAndFindable();
    void controls_namedOnceAndFindable();
    void editors_fitTheirBits();
    void numericFields_areTheTwelveEdits();
    void relayBehaviourItems_matchComboRule();
    void words_data();
    void words();
    void countOfAmount_readsBackWhatWordsWrite();
    void countOfAmount_refusesOtherAmounts_data();
    void countOfAmount_refusesOtherAmounts();
};

void FieldTableTest::comparedFields_coverEveryBitOnce()
{
    // One counter per bit, at index offset * 8 + bit: bit 3 of byte 9 is element 75. described
    // only asks whether some field reaches the byte, compared or not.
    std::array<int, ConfigImage::Size * 8> coveredBy{};
    std::array<bool, ConfigImage::Size> described{};
    for (const Field &f : fieldTable()) {
        // The loop below applies the same mask to each byte of a field, so a partial mask is
        // allowed for one-byte fields only.
        QVERIFY2(f.width == 1 || f.mask == 0xFF, qPrintable(f.key));
        QVERIFY2(f.offset >= 0 && f.offset + f.width <= ConfigImage::Size, qPrintable(f.key));
        for (int n = f.offset; n < f.offset + f.width; ++n) {
            described[n] = true;
            for (int bit = 0; bit < 8; ++bit) {
                // The shift binds tighter than the bitwise and, so this tests (mask >> bit) & 1. A
                // field that is not compared adds nothing here, which lets two fields describe one
                // byte as long as only one of them is compared.
                if (f.compared && (f.mask >> bit & 1))
                    ++coveredBy[n * 8 + bit];
            }
        }
    }
    for (int n = 0; n < ConfigImage::Size; ++n) {
        QVERIFY2(described[n], qPrintable(QString::number(n)));
        for (int bit = 0; bit < 8; ++bit) {
            // Below the software stamp each bit needs exactly one compared field: with none a
            // difference would go unseen, with two it would be reported twice. From the stamp on,
            // nothing is compared.
            const int expected = n < offset::SoftwareMajor ? 1 : 0;
            QVERIFY2(coveredBy[n * 8 + bit] == expected,
                     qPrintable(QStringLiteral("byte %1 bit %2").arg(n).arg(bit)));
        }
    }
}

void FieldTableTest::carriedBytes_namedByOffset()
{
    // The bytes that carry no meaning: 0-8, 12, 14-59, 73-89, 93-123.
    QSet<int> carried;
    // Both ends belong to a range, so {12, 12} is one byte. The first element spells out std::pair
    // because the type of the braced ones after it is taken from there.
    for (const auto &[from, to] : {std::pair{0, 8}, {12, 12}, {14, 59}, {73, 89}, {93, 123}}) {
        for (int n = from; n <= to; ++n)
            carried.insert(n);
    }
    QSet<int> unnamed;
    for (const Field &f : fieldTable()) {
        // The key must consist of "byte" and the field's own offset and nothing else, so
        // byte9_bits3_7 does not count as unnamed.
        if (f.key == QStringLiteral("byte%1").arg(f.offset)) {
            unnamed.insert(f.offset);
            QCOMPARE(f.name, QStringLiteral("Byte %1").arg(f.offset));
            QCOMPARE(f.mask, quint8(0xFF));
            QCOMPARE(f.editor, Editor::None);
        }
    }
    // Equal sets check both directions: a carried byte without such a field fails, and so does
    // such a field on a byte that has a meaning.
    QCOMPARE(unnamed, carried);
}

void FieldTableTest::keysAndNames_uniqueAndFindable()
{
    const QRegularExpression keyForm(QStringLiteral("^[a-z][a-z0-9_]*$"));
    QSet<QString> keys, names;
    int previousOffset = -1;
    for (const Field &f : fieldTable()) {
        QVERIFY2(keyForm.match(f.key).hasMatch(), qPrintable(f.key));
        QVERIFY2(!keys.contains(f.key), qPrintable(f.key));
        QVERIFY2(!names.contains(f.name), qPrintable(f.name));
        keys.insert(f.key);
        names.insert(f.name);
        // Equal offsets are allowed because several fields share a byte, such as the bits of byte
        // 90. The order matters beyond this table, since image differences are listed in it.
        QVERIFY2(f.offset >= previousOffset, qPrintable(f.key));
        previousOffset = f.offset;
        // Compares addresses, so findField() has to return the table's own element and not a copy.
        // That is why the loop variable must be a reference.
        QCOMPARE(findField(f.key), &f);
    }
    QCOMPARE(findField(u"no_such_key"), nullptr);
}

void FieldTableTest::controls_namedOnceAndFindable()
{
    QSet<QString> names;
    for (const Field &f : fieldTable()) {
        // Both controls of a pair have to lead back to the same field. The list holds copies of
        // them, which is enough as only their names are read.
        for (const Control &control : {f.control, f.partner}) {
            // Empty names occur many times and would fail the duplicate check, so they are
            // skipped, once it is clear that no accessible name hangs on a control that does not
            // exist.
            if (control.name.isEmpty()) {
                QVERIFY2(control.accessibleName.isEmpty(), qPrintable(f.key));
                continue;
            }
            QVERIFY2(!names.contains(control.name), qPrintable(control.name));
            names.insert(control.name);
            QCOMPARE(fieldOfControl(control.name), &f);
        }
    }
    // Fields without a control have an empty name, so a plain search for an empty name would hit
    // one of them. It has to find nothing.
    QCOMPARE(fieldOfControl(u""), nullptr);
    QCOMPARE(fieldOfControl(u"Label5"), nullptr);
}

// Each editor writes only the bits its field describes, so a field's kind
// of editor and its bits must agree.
void FieldTableTest::editors_fitTheirBits()
{
    for (const Field &f : fieldTable()) {
        const bool oneBit = std::popcount(f.mask) == 1;
        const bool relayByte = f.offset == offset::Relay1 || f.offset == offset::Relay2;
        const bool pair = !f.partner.name.isEmpty();
        // Holds both ways: a field with an editor names a control, and a field without one names
        // none.
        QVERIFY2((f.editor == Editor::None) == f.control.name.isEmpty(), qPrintable(f.key));
        switch (f.editor) {
        case Editor::None:
            break;
        case Editor::Number:
            QVERIFY2(f.mask == 0xFF && !pair, qPrintable(f.key));
            break;
        case Editor::LinkBit:
            QVERIFY2(f.offset == offset::LinkOptions && oneBit && !pair, qPrintable(f.key));
            break;
        case Editor::RelayBehaviour:
            QVERIFY2(relayByte && f.mask == relaybit::BehaviourMask && !pair, qPrintable(f.key));
            break;
        // One button of the pair clears the bit and the other sets it, so the field needs exactly
        // one bit and a second control.
        case Editor::RelayBit:
            QVERIFY2(relayByte && oneBit && pair, qPrintable(f.key));
            break;
        case Editor::Mode:
            QVERIFY2(f.offset == offset::Mode && pair, qPrintable(f.key));
            break;
        }
    }
}

void FieldTableTest::numericFields_areTheTwelveEdits()
{
    QStringList names;
    for (const Field *f : numericFields()) {
        QCOMPARE(f->editor, Editor::Number);
        names << f->control.name;
    }
    // The table runs by offset, the expected list by name. Sorting goes by character code, with
    // capitals before the underscore and small letters last: AdrRx comes before Adr_fremd1, and
    // TimerR1 well before timerR2.
    names.sort();
    QCOMPARE(names, (QStringList{"AdrRx", "Adr_fremd1", "Adr_self", "Testzyklus", "TimerR1",
                                 "burst", "repeatcnt", "repeattime", "timeoutAB", "timeoutBC",
                                 "timeoutprot", "timerR2"}));
    // The bound and the width follow the field's bytes.
    QCOMPARE(fieldOfControl(u"burst")->bound(), qint64(255));
    QCOMPARE(fieldOfControl(u"burst")->digits(), 3);
    QCOMPARE(fieldOfControl(u"timeoutAB")->bound(), qint64(65535));
    QCOMPARE(fieldOfControl(u"timeoutAB")->digits(), 5);
}

void FieldTableTest::relayBehaviourItems_matchComboRule()
{
    // Each item, chosen in the combo, is shown back as itself.
    for (int item = 0; item < int(relayBehaviourItems.size()); ++item) {
        ConfigImage image;
        setRelayBehaviour(image, offset::Relay1, item);
        QCOMPARE(findField(u"relay1_behaviour")->words(image),
                 QString::fromUtf8(relayBehaviourItems[item]));
    }
}

void FieldTableTest::words_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("bytes"); // offset, value pairs over the defaults
    QTest::addColumn<QString>("words");
    QTest::addColumn<Unit>("unit");

    QTest::newRow("address") << "own_address" << QList<int>{10, 17} << "17" << Unit::None;
    QTest::newRow("report interval") << "report_interval" << QList<int>{} << "5 s" << Unit::Seconds;
    // The default bytes 176 and 4 make 1200 hundredths, written with a decimal comma as 12,00. The
    // small count of 5 in the next row needs zeros in front to become 0,05.
    QTest::newRow("timeout B-C default")
        << "timeout_bc" << QList<int>{} << "12,00 s" << Unit::CentiSeconds;
    QTest::newRow("timeout B-C small")
        << "timeout_bc" << QList<int>{69, 5, 70, 0} << "0,05 s" << Unit::CentiSeconds;
    QTest::newRow("timeout B-C max")
        << "timeout_bc" << QList<int>{69, 255, 70, 255} << "655,35 s" << Unit::CentiSeconds;
    QTest::newRow("timeout A-B") << "timeout_ab" << QList<int>{} << "16 s" << Unit::Seconds;
    // One count is half a millisecond: the default 100 gives 50,0 ms and an odd 101 gives 50,5 ms.
    QTest::newRow("hf timeout") << "hf_timeout" << QList<int>{} << "50,0 ms"
                                << Unit::HalfMilliseconds;
    QTest::newRow("repeat time odd")
        << "repeat_time" << QList<int>{61, 101} << "50,5 ms" << Unit::HalfMilliseconds;
    QTest::newRow("repeat count") << "repeat_count" << QList<int>{} << "10" << Unit::None;
    QTest::newRow("relay 1 timer hundredths")
        << "relay1_timer" << QList<int>{65, 176, 66, 4} << "12,00 s" << Unit::RelayTimer;
    QTest::newRow("relay 1 timer seconds")
        << "relay1_timer" << QList<int>{65, 176, 66, 4, 90, 0x08} << "1200 s" << Unit::RelayTimer;
    // The unit bit is set for relay 1 only. Relay 2 must not follow it, so 30 still means 0,30 s.
    QTest::newRow("relay 2 timer follows byte 91")
        << "relay2_timer" << QList<int>{67, 30, 90, 0x08} << "0,30 s" << Unit::RelayTimer;
    QTest::newRow("relay 2 timer seconds")
        << "relay2_timer" << QList<int>{67, 30, 91, 0x08} << "30 s" << Unit::RelayTimer;
    // All bits but 0x04 are set, so none of the others may turn this into the timer function.
    QTest::newRow("push function")
        << "relay1_function" << QList<int>{90, 0xFB} << "Tast-Funktion" << Unit::None;
    QTest::newRow("timer function")
        << "relay2_function" << QList<int>{91, 0x04} << "Timer-Funktion" << Unit::None;
    QTest::newRow("unit hundredths")
        << "relay1_timer_unit" << QList<int>{} << "0,01 s" << Unit::None;
    QTest::newRow("unit seconds") << "relay1_timer_unit" << QList<int>{90, 0x08} << "1 s"
                                  << Unit::None;
    // Bit value 2 reads like 3, and the mark at the end is what keeps the two apart in text.
    QTest::newRow("behaviour 2 shows like 3, marked")
        << "relay2_behaviour" << QList<int>{91, 0x02}
        << "Fehler -> abgefallen  ;  Empfang o.k. -> angezogen (Bitwert 2)" << Unit::None;
    QTest::newRow("normal mode") << "mode" << QList<int>{} << "Normalbetrieb" << Unit::None;
    // A count of 1 takes the singular word, 5 in the next broadcast row the plural.
    QTest::newRow("broadcast once")
        << "mode" << QList<int>{92, 1} << "Broadcastbetrieb, 1 Wiederholung" << Unit::None;
    QTest::newRow("broadcast") << "mode" << QList<int>{92, 5}
                               << "Broadcastbetrieb, 5 Wiederholungen" << Unit::None;
    QTest::newRow("repetitions") << "repetitions" << QList<int>{92, 5} << "5" << Unit::None;
    QTest::newRow("flag set") << "transmit_self" << QList<int>{} << "ja" << Unit::None;
    QTest::newRow("flag clear") << "cyclic_report" << QList<int>{} << "nein" << Unit::None;
    // The bits are masked but not shifted down: 0xFF shows as 0xF8 here, and 0x3F in the next row
    // as 0x30.
    QTest::newRow("spare link bits")
        << "byte9_bits3_7" << QList<int>{9, 0xFF} << "0xF8" << Unit::None;
    QTest::newRow("spare relay bits")
        << "byte91_bits4_7" << QList<int>{91, 0x3F} << "0x30" << Unit::None;
    // Byte 126 stands before the point and byte 127 behind it, without a leading zero: 3 and 1
    // give 3.1, not 3.01.
    QTest::newRow("firmware") << "firmware" << QList<int>{126, 3, 127, 1} << "3.1" << Unit::None;
    QTest::newRow("software stamp")
        << "software_version" << QList<int>{124, 1, 125, 24} << "1.24" << Unit::None;
    QTest::newRow("unnamed byte") << "byte17" << QList<int>{17, 200} << "200" << Unit::None;
}

void FieldTableTest::words()
{
    QFETCH(QString, key);
    QFETCH(QList<int>, bytes);
    QFETCH(QString, words);
    QFETCH(Unit, unit);
    ConfigImage image;
    image.setdefaults();
    // Offsets and values alternate. An empty list leaves the defaults, and testing i + 1 keeps an
    // offset without a value from reading past the end.
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        image.set(bytes[i], bytes[i + 1]);
    const Field *f = findField(key);
    QVERIFY(f);
    QCOMPARE(f->words(image), words);
    QCOMPARE(f->unit, unit);
}

// Every number with a unit, at its ends and between, in both units of a
// relay timer: the words come back as the count, also without the blank.
void FieldTableTest::countOfAmount_readsBackWhatWordsWrite()
{
    for (const Field &f : fieldTable()) {
        if (f.editor != Editor::Number || f.unit == Unit::None)
            continue;
        // The unit bit is set in both relay bytes because each timer looks at its own. It changes
        // the words of a timer but must not change the count read back.
        for (const quint8 relayBits : {quint8(0), relaybit::UnitSeconds}) {
            // 99 and 100 lie on either side of a full second in hundredths, 0,99 s and 1,00 s; 1
            // and 7 need zeros filled in.
            for (const int value : {0, 1, 7, 99, 100, 1234, f.width == 2 ? 65535 : 255}) {
                // A one-byte field cannot hold 1234. set() would keep 210 of it, and the words
                // could not lead back to 1234.
                if (value > (f.width == 2 ? 65535 : 255))
                    continue;
                ConfigImage image;
                image.set(offset::Relay1, relayBits);
                image.set(offset::Relay2, relayBits);
                if (f.width == 2)
                    image.setU16(f.offset, value);
                else
                    image.set(f.offset, value);
                const QString words = f.words(image);
                QCOMPARE(f.countOfAmount(image, words), std::optional<qint64>(value));
                // remove() changes the string it is called on, so it works on a copy. "12,00 s"
                // becomes "12,00s" and must read the same.
                QCOMPARE(f.countOfAmount(image, QString(words).remove(u' ')),
                         std::optional<qint64>(value));
            }
        }
    }
}

void FieldTableTest::countOfAmount_refusesOtherAmounts_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("no unit") << "timeout_bc"
                             << "12";
    QTest::newRow("another unit") << "timeout_bc"
                                  << "120 ms";
    QTest::newRow("seconds where milliseconds") << "hf_timeout"
                                                << "1 s";
    QTest::newRow("below one step") << "timeout_bc"
                                    << "0,005 s";
    QTest::newRow("half a second in seconds") << "timeout_ab"
                                              << "1,5 s";
    QTest::newRow("a quarter millisecond") << "hf_timeout"
                                           << "12,25 ms";
    QTest::newRow("nine digits each way") << "timeout_bc"
                                          << "500555552,250055555 s";
    QTest::newRow("nothing after the point") << "timeout_ab"
                                             << "1, s";
    QTest::newRow("letters") << "timeout_ab"
                             << "zwölf s";
    QTest::newRow("a number without a unit") << "own_address"
                                             << "12";
    // Digits, for Unicode, that no conversion here reads: never a silent 0.
    QTest::newRow("Arabic-Indic digits") << "timeout_ab"
                                         << "١٦ s";
    QTest::newRow("a full-width fraction") << "timeout_bc"
                                           << "1,５ s";
}

void FieldTableTest::countOfAmount_refusesOtherAmounts()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    // A refusal is nullopt and not 0, because 0 is a valid count. No row uses a relay timer, so
    // the image's relay bits play no part.
    QCOMPARE(findField(key)->countOfAmount(ConfigImage(), text), std::nullopt);
}

QTEST_GUILESS_MAIN(FieldTableTest)
#include "tst_fieldtable.moc"
