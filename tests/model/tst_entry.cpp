/*
 * Exercises the way from typed text to stored bytes: checkin() turns text into a bounded number,
 * commitField() writes it through a Field into a ConfigImage, and setString() pads a number for
 * display. The other tests cover the relay, link and mode operations on the same kind of image,
 * where the bits and bytes an operation does not own must survive. Every image starts from
 * defaults(), so the tests do not depend on their order.
 */
#include "model/entry.h"
#include "model/fieldtable.h"

#include <QTest>

using namespace vesk;

class EntryTest : public QObject
{
    Q_OBJECT

private slots:
    void checkin_convertsAndCorrects_data();
    void checkin_convertsAndCorrects();
    void setString_padsToWidth_data();
    void setString_padsToWidth();
    void commitField_storesEveryField();
    void commitField_reportIntervalSetsRepeatCount_data();
    void commitField_reportIntervalSetsRepeatCount();
    void relayBehaviour_keepsOtherBits_data();
    void relayBehaviour_keepsOtherBits();
    void relayButtons_touchOnlyTheirBit();
    void linkOptions_touchOnlyTheirBit();
    void modes_fromEachStartingState_data();
    void modes_fromEachStartingState();
    void followModeOfImage_runsTheOtherModeOnlyOnAChange_data();
    void followModeOfImage_runsTheOtherModeOnlyOnAChange();

private:
    // Returns a new image on each call, so a test may change its own freely. Relay and mode bytes
    // start at 0.
    ConfigImage defaults() const
    {
        ConfigImage image;
        image.setdefaults();
        return image;
    }
};

void EntryTest::checkin_convertsAndCorrects_data()
{
    QTest::addColumn<qint64>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    // beep marks an entry that was corrected or refused, converted one that could be read as a
    // number. A corrected number has both set; unreadable text gives value 0 with a beep and
    // converted false.
    QTest::addColumn<bool>("beep");
    QTest::addColumn<bool>("converted");
    QTest::newRow("leading blanks") << qint64(255) << "  7" << qint64(7) << false << true;
    QTest::newRow("plus sign") << qint64(255) << "+7" << qint64(7) << false << true;
    QTest::newRow("dollar hex") << qint64(255) << "$1F" << qint64(31) << false << true;
    QTest::newRow("dollar hex bound") << qint64(255) << "$FF" << qint64(255) << false << true;
    QTest::newRow("0x hex") << qint64(255) << "0x1f" << qint64(31) << false << true;
    QTest::newRow("X hex") << qint64(255) << "X0A" << qint64(10) << false << true;
    // Ends at 0 like unreadable text does, but by correction from below the range, so converted
    // stays true.
    QTest::newRow("minus one") << qint64(255) << "-1" << qint64(0) << true << true;
    QTest::newRow("above 8-bit bound") << qint64(255) << "300" << qint64(255) << true << true;
    QTest::newRow("above 16-bit bound")
        << qint64(65535) << "99999" << qint64(65535) << true << true;
    QTest::newRow("16-bit bound") << qint64(65535) << "65535" << qint64(65535) << false << true;
    QTest::newRow("empty") << qint64(255) << "" << qint64(0) << true << false;
    QTest::newRow("blanks only") << qint64(255) << "   " << qint64(0) << true << false;
    QTest::newRow("lone minus") << qint64(255) << "-" << qint64(0) << true << false;
    // Blanks are skipped in front only. One behind the digits makes the whole text unreadable, and
    // the 7 is not kept.
    QTest::newRow("trailing blank") << qint64(255) << "7 " << qint64(0) << true << false;
    QTest::newRow("trailing letter") << qint64(255) << "7a" << qint64(0) << true << false;
    QTest::newRow("inner blank") << qint64(255) << "1 2" << qint64(0) << true << false;
    QTest::newRow("prefix without digits") << qint64(255) << "$" << qint64(0) << true << false;
    QTest::newRow("tab is no blank") << qint64(255) << "\t7" << qint64(0) << true << false;
    QTest::newRow("letters") << qint64(255) << "abc" << qint64(0) << true << false;
    // The largest qint64 still converts and is then lowered to 255. One more overflows the
    // conversion, so the next row gives 0 and not the bound.
    QTest::newRow("largest int64")
        << qint64(255) << "9223372036854775807" << qint64(255) << true << true;
    QTest::newRow("beyond int64") << qint64(255) << "9223372036854775808" << qint64(0) << true
                                  << false;
    // The negative end reaches one further than the positive one, so this number converts and is
    // then raised to 0.
    QTest::newRow("lowest int64") << qint64(255) << "-9223372036854775808" << qint64(0) << true
                                  << true;
    QTest::newRow("hex beyond int64")
        << qint64(255) << "$10000000000000000" << qint64(0) << true << false;
}

void EntryTest::checkin_convertsAndCorrects()
{
    QFETCH(qint64, max);
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QFETCH(bool, beep);
    QFETCH(bool, converted);
    const Checked checked = checkin(max, text);
    QCOMPARE(checked.value, value);
    QCOMPARE(checked.beep, beep);
    QCOMPARE(checked.converted, converted);
}

void EntryTest::setString_padsToWidth_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("data");
    QTest::addColumn<QString>("text");
    QTest::newRow("7 in 3") << 3 << 7 << "  7";
    QTest::newRow("255 in 3") << 3 << 255 << "255";
    QTest::newRow("0 in 5") << 5 << 0 << "    0";
    QTest::newRow("65535 in 5") << 5 << 65535 << "65535";
    // The width is a minimum. Cutting 1200 to three digits would show a different number.
    QTest::newRow("longer is not cut") << 3 << 1200 << "1200";
    // The sign takes one of the three places, which leaves a single blank.
    QTest::newRow("negative") << 3 << -5 << " -5";
}

void EntryTest::setString_padsToWidth()
{
    QFETCH(int, digits);
    QFETCH(int, data);
    QFETCH(QString, text);
    QCOMPARE(setString(digits, data), text);
}

void EntryTest::commitField_storesEveryField()
{
    // Every edit stores into its own field only, and what setString shows reads back unchanged.
    for (const Field *field : numericFields()) {
        ConfigImage image = defaults();
        ConfigImage expected = image;
        const bool sixteenBit = field->width == 2;
        // Both values lie within the bound for their width, so no beep may come. 40000 is 156 *
        // 256 + 64, so neither byte is 0 and a store of one half alone would fail.
        const int value = sixteenBit ? 40000 : 200;
        QVERIFY(!commitField(image, *field, setString(field->digits(), value)).beep);
        if (sixteenBit)
            expected.setU16(field->offset, value);
        else
            expected.set(field->offset, value);
        // The report interval is the one exception to storing into its own field only: it also
        // sets the repeat count, which stops at 255 because it is a single byte.
        if (field->offset == offset::ReportInterval)
            expected.set(offset::RepeatCount, 255);
        // Comparing whole images also catches a stray write to a byte that belongs to another
        // field.
        QVERIFY2(image == expected, qPrintable(field->key));
    }
    QCOMPARE(fieldOfControl(u"timeoutBC")->offset, 69);
    // The name has to match in full; one letter more finds nothing.
    QVERIFY(fieldOfControl(u"timeoutBCx") == nullptr);
}

void EntryTest::commitField_reportIntervalSetsRepeatCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("repeatCount");
    QTest::addColumn<bool>("beep");
    // An interval of 0 leaves the old repeat count. 77 is not the default, so it can only be the
    // number this test stored beforehand.
    QTest::newRow("0 keeps it") << "0" << 77 << false;
    QTest::newRow("1") << "1" << 15 << false;
    // The rows agree with 5 * interval + 10: 1 gives 15, 49 gives exactly 255, and 50 would give
    // 260, which is held at 255.
    QTest::newRow("49") << "49" << 255 << false;
    QTest::newRow("50") << "50" << 255 << false;
    QTest::newRow("99999 corrected") << "99999" << 255 << true;
}

void EntryTest::commitField_reportIntervalSetsRepeatCount()
{
    QFETCH(QString, text);
    QFETCH(int, repeatCount);
    QFETCH(bool, beep);
    ConfigImage image = defaults();
    image.set(offset::RepeatCount, 77);
    QCOMPARE(commitField(image, *fieldOfControl(u"Testzyklus"), text).beep, beep);
    QCOMPARE(image.at(offset::RepeatCount), repeatCount);
}

void EntryTest::relayBehaviour_keepsOtherBits_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shownItem");
    // Only the two lowest bits may change. Item 1 gives 0xFC | 1 = 0xFD, while item 2 sets both
    // bits and gives 0xFF. An item of -1, no selection, is stored like the first item.
    QTest::newRow("none") << -1 << 0xFC << 0;
    QTest::newRow("first") << 0 << 0xFC << 0;
    QTest::newRow("second") << 1 << 0xFD << 1;
    QTest::newRow("third") << 2 << 0xFF << 2;
}

void EntryTest::relayBehaviour_keepsOtherBits()
{
    QFETCH(int, item);
    QFETCH(int, stored);
    QFETCH(int, shownItem);
    ConfigImage image = defaults();
    // The two lowest bits start as 2, a value that none of the items writes, so every row has to
    // make a real change.
    image.set(offset::Relay1, 0xFE);
    setRelayBehaviour(image, offset::Relay1, item);
    QCOMPARE(image.at(offset::Relay1), stored);
    QCOMPARE(relayBehaviourItem(image.at(offset::Relay1)), shownItem);
    QCOMPARE(relayBehaviourItem(0x02), 2); // bit 1 alone shows like 3
}

void EntryTest::relayButtons_touchOnlyTheirBit()
{
    ConfigImage image = defaults();
    // Bits 2 and 3 are clear and the others set, so both a missed bit and a damaged neighbour show
    // in the byte.
    image.set(offset::Relay1, 0xF3);
    const Field &function1 = *findField(u"relay1_function");
    const Field &unit1 = *findField(u"relay1_timer_unit");
    // The third argument tells which button of the pair was used, true for the one that sets the
    // bit; the fourth is its checked state. Here 0xF3 gains 0x04 and becomes 0xF7.
    applyRelayButton(image, function1, true, true); // RBF12 sets the timer function
    QCOMPARE(image.at(offset::Relay1), 0xF7);
    applyRelayButton(image, unit1, true, false); // RBT12 not checked: nothing
    QCOMPARE(image.at(offset::Relay1), 0xF7);
    applyRelayButton(image, unit1, true, true);
    QCOMPARE(image.at(offset::Relay1), 0xFF);
    applyRelayButton(image, function1, false, false); // RBF11 clears, checked or not
    QCOMPARE(image.at(offset::Relay1), 0xFB);
    applyRelayButton(image, *findField(u"relay2_timer_unit"), true, true); // RBT22: byte 91
    // Byte 91 was 0, so exactly the unit bit stands in it now. The line after this one makes sure
    // that byte 90 was not written as well.
    QCOMPARE(image.at(offset::Relay2), relaybit::UnitSeconds);
    QCOMPARE(image.at(offset::Relay1), 0xFB);
}

void EntryTest::linkOptions_touchOnlyTheirBit()
{
    ConfigImage image = defaults();
    // The upper four bits must come through both calls: 0xF3 loses bit 0 and becomes 0xF2, then
    // gains bit 2 and becomes 0xF6.
    image.set(offset::LinkOptions, 0xF0 | 0x03);
    setLinkOption(image, linkbit::TransmitSelf, false);
    QCOMPARE(image.at(offset::LinkOptions), 0xF2);
    setLinkOption(image, linkbit::CyclicReport, true);
    QCOMPARE(image.at(offset::LinkOptions), 0xF6);
}

void EntryTest::modes_fromEachStartingState_data()
{
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expectedMode");
    QTest::addColumn<int>("expectedRelay");
    QTest::addColumn<bool>("combosEnabled");
    // Broadcast puts 10 into byte 92 only where it finds 0; the 7 of the next row stays. It also
    // clears both relay bytes, while normal mode sets byte 92 to 0 and leaves the relays alone.
    QTest::newRow("broadcast from 0") << true << 0 << 10 << 0 << false;
    QTest::newRow("broadcast keeps 7") << true << 7 << 7 << 0 << false;
    QTest::newRow("normal from 7") << false << 7 << 0 << 0x0C << true;
    QTest::newRow("normal from 0") << false << 0 << 0 << 0x0C << true;
}

void EntryTest::modes_fromEachStartingState()
{
    QFETCH(bool, broadcast);
    QFETCH(int, mode);
    QFETCH(int, expectedMode);
    QFETCH(int, expectedRelay);
    QFETCH(bool, combosEnabled);
    ConfigImage image = defaults();
    image.set(offset::Mode, mode);
    image.set(offset::Relay1, 0x0C); // timer function, unit 1 s
    image.set(offset::Relay2, 0x0C);
    const ModeShown shown = broadcast ? modeBroadcast(image) : modeNormal(image);
    QCOMPARE(image.at(offset::Mode), expectedMode);
    QCOMPARE(image.at(offset::Relay1), expectedRelay);
    QCOMPARE(image.at(offset::Relay2), expectedRelay);
    QCOMPARE(shown.broadcast, broadcast);
    QCOMPARE(shown.relayCombosEnabled, combosEnabled);
}

// A redisplay runs a mode operation only when byte 92 left the mode shown:
// broadcast arriving while normal is shown clears the relays, a whole image
// shown in its own mode keeps them.
void EntryTest::followModeOfImage_runsTheOtherModeOnlyOnAChange_data()
{
    QTest::addColumn<bool>("broadcastShown");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("expectedRelay");
    QTest::addColumn<bool>("broadcastAfter");
    // The only row where byte 92 is not 0 while normal mode is shown, and so the only one where
    // the relay bytes go from 12 to 0.
    QTest::newRow("broadcast arrives, normal shown") << false << 5 << 0 << true;
    QTest::newRow("broadcast arrives, broadcast shown") << true << 5 << 12 << true;
    // This is a change of mode too, but returning to normal does not touch the relay bytes, so 12
    // stays.
    QTest::newRow("normal arrives, broadcast shown") << true << 0 << 12 << false;
    QTest::newRow("normal stays") << false << 0 << 12 << false;
}

void EntryTest::followModeOfImage_runsTheOtherModeOnlyOnAChange()
{
    QFETCH(bool, broadcastShown);
    QFETCH(int, mode);
    QFETCH(int, expectedRelay);
    QFETCH(bool, broadcastAfter);
    ConfigImage image = defaults();
    image.set(offset::Mode, mode);
    image.set(offset::Relay1, 12);
    image.set(offset::Relay2, 12);
    // The state shown before is built by hand. The combos are enabled exactly when broadcast is
    // not shown, which matches what modeBroadcast() and modeNormal() return.
    const ModeShown shown = followModeOfImage(
        image, {.broadcast = broadcastShown, .relayCombosEnabled = !broadcastShown});
    // Following the image must not alter byte 92 itself. An arriving 5 stays 5, since broadcast
    // replaces only a 0.
    QCOMPARE(image.at(offset::Mode), mode);
    QCOMPARE(image.at(offset::Relay1), expectedRelay);
    QCOMPARE(image.at(offset::Relay2), expectedRelay);
    // The returned state has to equal the one read from the image, so that passing it to the next
    // call finds no change and leaves the relays alone.
    QCOMPARE(shown, modeOfImage(image));
    QCOMPARE(shown.broadcast, broadcastAfter);
}

QTEST_GUILESS_MAIN(EntryTest)
#include "tst_entry.moc"
