#include "model/entry.h"
#include "model/fieldtable.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace vesk;

Q_DECLARE_METATYPE(vesk::Unit)

class FieldTableTest : public QObject
{
    Q_OBJECT

private slots:
    void comparedFields_coverEveryBitOnce();
    void carriedBytes_namedByOffset();
    void keysAndNames_uniqueAndFindable();
    void numericEdits_matchTheirFields();
    void bitControls_matchTheirFields();
    void relayBehaviourItems_matchComboRule();
    void words_data();
    void words();
};

namespace {

const Field *byControl(const QString &control)
{
    for (const Field &f : fieldTable()) {
        if (f.control == control)
            return &f;
    }
    return nullptr;
}

} // namespace

void FieldTableTest::comparedFields_coverEveryBitOnce()
{
    std::array<int, ConfigImage::Size * 8> coveredBy{};
    std::array<bool, ConfigImage::Size> described{};
    for (const Field &f : fieldTable()) {
        QVERIFY2(f.width == 1 || f.mask == 0xFF, qPrintable(f.key));
        QVERIFY2(f.offset >= 0 && f.offset + f.width <= ConfigImage::Size, qPrintable(f.key));
        for (int n = f.offset; n < f.offset + f.width; ++n) {
            described[n] = true;
            for (int bit = 0; bit < 8; ++bit) {
                if (f.compared && (f.mask >> bit & 1))
                    ++coveredBy[n * 8 + bit];
            }
        }
    }
    for (int n = 0; n < ConfigImage::Size; ++n) {
        QVERIFY2(described[n], qPrintable(QString::number(n)));
        for (int bit = 0; bit < 8; ++bit) {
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
    for (const auto &[from, to] : {std::pair{0, 8}, {12, 12}, {14, 59}, {73, 89}, {93, 123}}) {
        for (int n = from; n <= to; ++n)
            carried.insert(n);
    }
    QSet<int> unnamed;
    for (const Field &f : fieldTable()) {
        if (f.key == QStringLiteral("byte%1").arg(f.offset)) {
            unnamed.insert(f.offset);
            QCOMPARE(f.name, QStringLiteral("Byte %1").arg(f.offset));
            QCOMPARE(f.mask, quint8(0xFF));
            QVERIFY(f.control.isEmpty());
        }
    }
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
        QVERIFY2(f.offset >= previousOffset, qPrintable(f.key));
        previousOffset = f.offset;
        QCOMPARE(findField(f.key), &f);
    }
    QCOMPARE(findField(u"no_such_key"), nullptr);
}

void FieldTableTest::numericEdits_matchTheirFields()
{
    for (const NumericField &edit : numericFields) {
        const Field *f = byControl(QLatin1String(edit.name));
        QVERIFY2(f, edit.name);
        QCOMPARE(f->offset, edit.offset);
        QCOMPARE(f->width, edit.sixteenBit ? 2 : 1);
        QCOMPARE(f->mask, quint8(0xFF));
    }
}

void FieldTableTest::bitControls_matchTheirFields()
{
    for (const LinkCheckBox &box : linkCheckBoxes) {
        const Field *f = byControl(QLatin1String(box.name));
        QVERIFY2(f, box.name);
        QCOMPARE(f->offset, offset::LinkOptions);
        QCOMPARE(f->mask, box.bit);
    }
    // A field names the button of a pair that sets its bit.
    for (const RelayButton &button : relayButtons) {
        const Field *f = byControl(QLatin1String(button.name));
        QCOMPARE(f != nullptr, button.set);
        if (f) {
            QCOMPARE(f->offset, button.offset);
            QCOMPARE(f->mask, button.bit);
        }
    }
    for (const auto &[combo, relay] :
         {std::pair{"VRelais1", offset::Relay1}, {"VRelais2", offset::Relay2}}) {
        const Field *f = byControl(QLatin1String(combo));
        QVERIFY2(f, combo);
        QCOMPARE(f->offset, relay);
        QCOMPARE(f->mask, relaybit::BehaviourMask);
    }
}

void FieldTableTest::relayBehaviourItems_matchComboRule()
{
    // Each item, chosen in the combo, is shown back as itself.
    for (int item = 0; item < int(relayBehaviourItems.size()); ++item) {
        ConfigImage image;
        setRelayBehaviour(image, offset::Relay1, item);
        QCOMPARE(findField(u"relay1_behaviour")->words(image),
                 relayBehaviourItems[item].toString());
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
    QTest::newRow("timeout B-C default")
        << "timeout_bc" << QList<int>{} << "12,00 s" << Unit::CentiSeconds;
    QTest::newRow("timeout B-C small")
        << "timeout_bc" << QList<int>{69, 5, 70, 0} << "0,05 s" << Unit::CentiSeconds;
    QTest::newRow("timeout B-C max")
        << "timeout_bc" << QList<int>{69, 255, 70, 255} << "655,35 s" << Unit::CentiSeconds;
    QTest::newRow("timeout A-B") << "timeout_ab" << QList<int>{} << "16 s" << Unit::Seconds;
    QTest::newRow("hf timeout") << "hf_timeout" << QList<int>{} << "50,0 ms"
                                << Unit::HalfMilliseconds;
    QTest::newRow("repeat time odd")
        << "repeat_time" << QList<int>{61, 101} << "50,5 ms" << Unit::HalfMilliseconds;
    QTest::newRow("repeat count") << "repeat_count" << QList<int>{} << "10" << Unit::None;
    QTest::newRow("relay 1 timer hundredths")
        << "relay1_timer" << QList<int>{65, 176, 66, 4} << "12,00 s" << Unit::RelayTimer;
    QTest::newRow("relay 1 timer seconds")
        << "relay1_timer" << QList<int>{65, 176, 66, 4, 90, 0x08} << "1200 s" << Unit::RelayTimer;
    QTest::newRow("relay 2 timer follows byte 91")
        << "relay2_timer" << QList<int>{67, 30, 90, 0x08} << "0,30 s" << Unit::RelayTimer;
    QTest::newRow("relay 2 timer seconds")
        << "relay2_timer" << QList<int>{67, 30, 91, 0x08} << "30 s" << Unit::RelayTimer;
    QTest::newRow("push function")
        << "relay1_function" << QList<int>{90, 0xFB} << "Tast-Funktion" << Unit::None;
    QTest::newRow("timer function")
        << "relay2_function" << QList<int>{91, 0x04} << "Timer-Funktion" << Unit::None;
    QTest::newRow("unit hundredths")
        << "relay1_timer_unit" << QList<int>{} << "0,01 s" << Unit::None;
    QTest::newRow("unit seconds") << "relay1_timer_unit" << QList<int>{90, 0x08} << "1 s"
                                  << Unit::None;
    QTest::newRow("behaviour 2 shows like 3, marked")
        << "relay2_behaviour" << QList<int>{91, 0x02}
        << "Fehler -> abgefallen  ;  Empfang o.k. -> angezogen (Bitwert 2)" << Unit::None;
    QTest::newRow("normal mode") << "mode" << QList<int>{} << "Normalbetrieb" << Unit::None;
    QTest::newRow("broadcast once")
        << "mode" << QList<int>{92, 1} << "Broadcastbetrieb, 1 Wiederholung" << Unit::None;
    QTest::newRow("broadcast") << "mode" << QList<int>{92, 5}
                               << "Broadcastbetrieb, 5 Wiederholungen" << Unit::None;
    QTest::newRow("repetitions") << "repetitions" << QList<int>{92, 5} << "5" << Unit::None;
    QTest::newRow("flag set") << "transmit_self" << QList<int>{} << "ja" << Unit::None;
    QTest::newRow("flag clear") << "cyclic_report" << QList<int>{} << "nein" << Unit::None;
    QTest::newRow("spare link bits")
        << "byte9_bits3_7" << QList<int>{9, 0xFF} << "0xF8" << Unit::None;
    QTest::newRow("spare relay bits")
        << "byte91_bits4_7" << QList<int>{91, 0x3F} << "0x30" << Unit::None;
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
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        image.set(bytes[i], bytes[i + 1]);
    const Field *f = findField(key);
    QVERIFY(f);
    QCOMPARE(f->words(image), words);
    QCOMPARE(f->unit, unit);
}

QTEST_GUILESS_MAIN(FieldTableTest)
#include "tst_fieldtable.moc"
