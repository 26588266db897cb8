/*
 * Checks how a configuration image turns into what the window shows, without opening a window.
 * Each test starts from the factory image, changes the bytes it is about, if any, and passes the
 * image to showdataView together with the mode to show, the port and the file path. The resulting
 * ViewState is a plain value whose texts, flags and panels are compared with the expected ones.
 * The last test goes one step further and runs a ViewState through viewBindings, which says what
 * value each control's property takes. As no widgets are involved, a core application is enough.
 */
#include "ui/display.h"

#include "model/entry.h"
#include "model/fieldtable.h"

#include <QTest>

using namespace vesk;

namespace {

ConfigImage defaults()
{
    ConfigImage image;
    image.setdefaults();
    return image;
}

QString editText(const ViewState &view, const char *name)
{
    // Goes from control name to field to the field's place in numericFields(); editTexts is in the
    // same order. A field outside that list gives an empty text, which no expected value here
    // matches.
    const qsizetype i = numericFields().indexOf(fieldOfControl(QString::fromLatin1(name)));
    return i < 0 ? QString() : view.editTexts.value(i);
}

// Panels listed shown or hidden; a panel not in the list is not checked.
void compareVisible(const ViewState &view, std::initializer_list<Panel> shown,
                    std::initializer_list<Panel> hidden)
{
    for (const Panel panel : shown)
        QVERIFY2(view.shows(panel),
                 qPrintable(QStringLiteral("panel %1 should be shown").arg(int(panel))));
    for (const Panel panel : hidden)
        QVERIFY2(!view.shows(panel),
                 qPrintable(QStringLiteral("panel %1 should be hidden").arg(int(panel))));
}

} // namespace

class DisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void defaults_showFactoryWindow();
    void linkOptions_decideTheLinkPanels_data();
    void linkOptions_decideTheLinkPanels();
    void sameAddress_showsCircles_data();
    void sameAddress_showsCircles();
    void relayBehaviour_data();
    void relayBehaviour();
    void broadcast_disablesCombosAndShowsRepeats();
    void combos_followTheModeShown();
    void sixteenBitEdges_fillTheirWidth();
    void versionsAndPanels();
    void filePanel_writesThePathAsTheSystemDoes();
    void bindings_carryTheViewToItsControls_data();
    void bindings_carryTheViewToItsControls();
};

void DisplayTest::defaults_showFactoryWindow()
{
    const ConfigImage image = defaults();
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "neue datei.rt1");

    // Numbers are padded on the left to the field's width, three or five characters here: 1 reads
    // "  1" in an address, 16 reads "   16" in timeoutAB.
    const QList<std::pair<const char *, QString>> texts{
        {"Adr_self", "  1"},     {"AdrRx", "  1"},       {"Adr_fremd1", "  1"},
        {"timeoutprot", "100"},  {"repeattime", "100"},  {"repeatcnt", " 10"},
        {"Testzyklus", "    5"}, {"timeoutBC", " 1200"}, {"timeoutAB", "   16"},
        {"burst", "  0"},        {"TimerR1", "    0"},   {"timerR2", "    0"},
    };
    for (const auto &[name, text] : texts)
        QCOMPARE(editText(view, name), text);

    using enum Panel;
    // The factory links have TransmitSelf and AckRequired set and CyclicReport clear, so PfehlerBC
    // shows and PfehlerAB does not. same1 and same2 show because the source and target addresses
    // are equal.
    compareVisible(view,
                   {P01, P02, P03, P04, Pfrom, Pziel, Prueck, PfehlerBC, Pautointervall, P_CB_AB,
                    CBtransmit, same1, same2},
                   {PfehlerAB, Pwdh, Psys, WerkPanel});
    QVERIFY(!view.broadcast);
    QVERIFY(view.links.transmitSelf && view.links.ackRequired && !view.links.cyclicReport);
    for (const RelayView &relay : view.relays) {
        // RBFn1 and RBTn1 checked, both function buttons enabled, the timer box hidden
        QVERIFY(!relay.timerFunction && !relay.unitSeconds);
        QVERIFY(relay.functionEnabled);
        QVERIFY(!relay.timerBoxVisible);
        QCOMPARE(relay.behaviourItem, 0);
    }
    QVERIFY(view.relayCombosEnabled);
    QCOMPARE(view.version, "1.24");
    QCOMPARE(view.firmware, "0.0");
    QCOMPARE(view.portPanel, "COM1");
    QCOMPARE(view.filePanel, "neue datei.rt1");
}

// Byte 9's three bits in every combination, in normal mode; A and C share
// their address, so the circles show wherever C's link is shown.
void DisplayTest::linkOptions_decideTheLinkPanels_data()
{
    // Eight rows for three bits. TransmitSelf alone decides toC, CyclicReport alone decides fromA,
    // and replyToC needs TransmitSelf and AckRequired together. circles equals toC throughout,
    // since the addresses are left equal.
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("toC");      // Pziel, P02, P03, Prueck, Pautointervall
    QTest::addColumn<bool>("replyToC"); // P04, PfehlerBC
    QTest::addColumn<bool>("fromA");    // PfehlerAB
    QTest::addColumn<bool>("circles");  // same1, same2
    using namespace linkbit;
    QTest::newRow("none") << 0 << false << false << false << false;
    QTest::newRow("selfsend") << int(TransmitSelf) << true << false << false << true;
    QTest::newRow("reply") << int(AckRequired) << false << false << false << false;
    QTest::newRow("selfsend, reply")
        << int(TransmitSelf | AckRequired) << true << true << false << true;
    QTest::newRow("cyclic") << int(CyclicReport) << false << false << true << false;
    QTest::newRow("selfsend, cyclic")
        << int(TransmitSelf | CyclicReport) << true << false << true << true;
    QTest::newRow("reply, cyclic")
        << int(AckRequired | CyclicReport) << false << false << true << false;
    QTest::newRow("all three") << int(TransmitSelf | AckRequired | CyclicReport) << true << true
                               << true << true;
}

void DisplayTest::linkOptions_decideTheLinkPanels()
{
    QFETCH(int, links);
    QFETCH(bool, toC);
    QFETCH(bool, replyToC);
    QFETCH(bool, fromA);
    QFETCH(bool, circles);
    ConfigImage image = defaults();
    image.set(offset::LinkOptions, links);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");

    using enum Panel;
    // The first group stays visible whatever the bits are, because the mode is normal; broadcast
    // hides it.
    const QList<std::pair<QList<Panel>, bool>> panels{
        {{Pfrom, P01, CBtransmit, P_CB_AB}, true},
        {{Pziel, P02, P03, Prueck, Pautointervall}, toC},
        {{P04, PfehlerBC}, replyToC},
        {{PfehlerAB}, fromA},
        {{same1, same2}, circles},
    };
    for (const auto &[names, visible] : panels) {
        for (const Panel panel : names)
            QVERIFY2(view.shows(panel) == visible, qPrintable(QString::number(int(panel))));
    }
    QCOMPARE(view.links.transmitSelf, bool(links & linkbit::TransmitSelf));
    QCOMPARE(view.links.ackRequired, bool(links & linkbit::AckRequired));
    QCOMPARE(view.links.cyclicReport, bool(links & linkbit::CyclicReport));
}

void DisplayTest::sameAddress_showsCircles_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("circles");
    // Mode 0 is normal, 3 is broadcast. The circles need equal addresses and normal mode; the
    // third row has 7 on both sides and still hides them.
    QTest::newRow("A = C") << 7 << 7 << 0 << true;
    QTest::newRow("A != C") << 7 << 8 << 0 << false;
    QTest::newRow("A = C in broadcast") << 7 << 7 << 3 << false;
}

void DisplayTest::sameAddress_showsCircles()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(int, mode);
    QFETCH(bool, circles);
    ConfigImage image = defaults();
    // The factory links stay in place: with TransmitSelf clear the circles would be hidden
    // whatever the addresses.
    image.set(offset::SourceAddress, source);
    image.set(offset::TargetAddress, target);
    image.set(offset::Mode, mode);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");
    QCOMPARE(view.shows(Panel::same1), circles);
    QCOMPARE(view.shows(Panel::same2), circles);
}

void DisplayTest::relayBehaviour_data()
{
    QTest::addColumn<int>("relayByte");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("functionEnabled");
    QTest::addColumn<bool>("timerBox");
    // The two low bits choose the behaviour, 0x04 the timer function. Behaviours 2 and 3 share
    // item 2 and turn the function choice off, so 2 | 0x04 = 6 shows no timer box although the
    // timer bit is set. For 1 | 0x04 = 5 the box shows; for 1 without the bit it does not.
    QTest::newRow("mode1 0, timer") << (0 | 0x04) << 0 << true << true;
    QTest::newRow("mode1 1, timer") << (1 | 0x04) << 1 << true << true;
    QTest::newRow("mode1 2, timer") << (2 | 0x04) << 2 << false << false;
    QTest::newRow("mode1 3, timer") << (3 | 0x04) << 2 << false << false;
    QTest::newRow("mode1 1, push") << 1 << 1 << true << false;
}

void DisplayTest::relayBehaviour()
{
    QFETCH(int, relayByte);
    QFETCH(int, item);
    QFETCH(bool, functionEnabled);
    QFETCH(bool, timerBox);
    ConfigImage image = defaults();
    // UnitSeconds is added in each row: it must come through in unitSeconds and leave the other
    // results alone.
    image.set(offset::Relay1, relayByte | relaybit::UnitSeconds);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");
    const RelayView &relay1 = view.relays[0];
    QCOMPARE(relay1.behaviourItem, item);
    QCOMPARE(relay1.functionEnabled, functionEnabled);
    QCOMPARE(relay1.timerBoxVisible, timerBox);
    // Reports the bit itself, even where the behaviour hides the timer box: byte 6 gives true here
    // and false above.
    QCOMPARE(relay1.timerFunction, bool(relayByte & relaybit::TimerFunction));
    QVERIFY(relay1.unitSeconds);
    QCOMPARE(view.relays[1].behaviourItem, 0); // relay 2 untouched
    QVERIFY(view.relays[1].functionEnabled && !view.relays[1].unitSeconds);
}

void DisplayTest::broadcast_disablesCombosAndShowsRepeats()
{
    ConfigImage image = defaults();
    // The 5 serves twice: it selects broadcast and is the number shown in burst, padded to "  5".
    image.set(offset::Mode, 5);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");
    QVERIFY(!view.relayCombosEnabled);
    QVERIFY(view.broadcast);
    QCOMPARE(editText(view, "burst"), "  5");
    using enum Panel;
    // The factory links still have TransmitSelf set, yet of the panels it shows in normal mode
    // only Pziel, P03 and Pautointervall remain; P02, Prueck and the circles go. Pwdh, hidden in
    // the factory view, appears.
    compareVisible(view, {Pwdh, Pziel, P03, Pautointervall},
                   {Psys, PfehlerAB, P_CB_AB, PfehlerBC, Pfrom, P01, P02, same1, same2, CBtransmit,
                    Prueck, P04, WerkPanel});
}

void DisplayTest::combos_followTheModeShown()
{
    const ConfigImage image = defaults();
    // The same image goes in twice and only the second value of ModeShown differs, so the combos
    // must follow the mode passed in, not the image's own Mode byte.
    const ViewState view = showdataView(image, ModeShown{false, true}, "COM1", "x");
    QVERIFY(view.relayCombosEnabled);
    QVERIFY(!view.broadcast);
    const ViewState disabled = showdataView(image, ModeShown{false, false}, "COM1", "x");
    QVERIFY(!disabled.relayCombosEnabled);
}

void DisplayTest::sixteenBitEdges_fillTheirWidth()
{
    ConfigImage image = defaults();
    // The largest 16-bit value fills the five places exactly; 0 takes one and gets four spaces in
    // front.
    image.setU16(offset::TimeoutBC, 65535);
    image.setU16(offset::TimerRelay1, 0);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");
    QCOMPARE(editText(view, "timeoutBC"), "65535");
    QCOMPARE(editText(view, "TimerR1"), "    0");
}

void DisplayTest::versionsAndPanels()
{
    ConfigImage image = defaults();
    // The firmware text changes to 11.7, major before minor and without padding, while the
    // program's version stays at 1.24.
    image.set(offset::FirmwareMajor, 11);
    image.set(offset::FirmwareMinor, 7);
    const ViewState view = showdataView(image, modeOfImage(image), "/dev/ttyUSB0", "a.rt1");
    QCOMPARE(view.version, "1.24");
    QCOMPARE(view.firmware, "11.7");
    QCOMPARE(view.portPanel, "/dev/ttyUSB0");
    QCOMPARE(view.filePanel, "a.rt1");
}

// The window keeps the path as Qt does; the panel shows it as the user's
// system writes it.
void DisplayTest::filePanel_writesThePathAsTheSystemDoes()
{
    const ConfigImage image = defaults();
    const ViewState view =
        showdataView(image, modeOfImage(image), "COM1", "Z:/tmp/eine Anlage/sim.rt1");
#ifdef Q_OS_WIN
    QCOMPARE(view.filePanel, "Z:\\tmp\\eine Anlage\\sim.rt1");
#else
    QCOMPARE(view.filePanel, "Z:/tmp/eine Anlage/sim.rt1");
#endif
}

// One image whose relays, link boxes and mode each show differently, with
// the relay combos disabled by the mode shown.
void DisplayTest::bindings_carryTheViewToItsControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("property");
    QTest::addColumn<int>("value");
    // The property number goes into the row's name because a control can have several rows, such
    // as VRelais1 with ComboIndex and Enabled. Flags are expected as int too, 1 or 0.
    const auto row = [](const char *control, ViewBinding::Property property, int value) {
        QTest::addRow("%s %d", control, int(property))
            << QString::fromLatin1(control) << int(property) << value;
    };
    using enum ViewBinding::Property;
    row("RBnormal", Checked, 1);
    row("RBbroadcast", Checked, 0);
    row("CBtransmit", Checked, 1);
    row("CB_BC", Checked, 0);
    row("CB_AB", Checked, 1);
    // Relay 1 has TimerFunction, UnitSeconds and behaviour 1: the second button of each pair is
    // checked, the function buttons are enabled and the timer box shows.
    row("RBF11", Checked, 0);
    row("RBF12", Checked, 1);
    row("RBT11", Checked, 0);
    row("RBT12", Checked, 1);
    row("RBF11", Enabled, 1);
    row("RBF12", Enabled, 1);
    row("Timer1Box", Visible, 1);
    row("VRelais1", ComboIndex, 1);
    row("VRelais1", Enabled, 0);
    // Relay 2 has TimerFunction without UnitSeconds, so RBF22 and RBT21 are checked. Behaviour 3
    // gives combo item 2, disables both function buttons and hides the timer box in spite of the
    // timer bit.
    row("RBF21", Checked, 0);
    row("RBF22", Checked, 1);
    row("RBT21", Checked, 1);
    row("RBT22", Checked, 0);
    row("RBF21", Enabled, 0);
    row("RBF22", Enabled, 0);
    row("Timer2Box", Visible, 0);
    row("VRelais2", ComboIndex, 2);
    row("VRelais2", Enabled, 0);
    row("Pfrom", Visible, 1);
    row("Pziel", Visible, 1);
    row("PfehlerAB", Visible, 1);
    row("PfehlerBC", Visible, 0);
    row("same1", Visible, 1);
    row("Pwdh", Visible, 0);
    row("WerkPanel", Visible, 0);
}

void DisplayTest::bindings_carryTheViewToItsControls()
{
    QFETCH(QString, control);
    QFETCH(int, property);
    QFETCH(int, value);
    ConfigImage image = defaults();
    image.set(offset::LinkOptions, linkbit::TransmitSelf | linkbit::CyclicReport);
    image.set(offset::Relay1, relaybit::TimerFunction | relaybit::UnitSeconds | 1);
    image.set(offset::Relay2, relaybit::TimerFunction | 3);
    const ViewState view = showdataView(image, ModeShown{false, false}, "COM1", "x");
    // Collected in a list instead of stopping at the first match, so that a missing binding shows
    // as an empty list and a second one as an extra entry.
    QList<int> values;
    for (const ViewBinding &binding : viewBindings()) {
        if (binding.control == control && binding.property == property)
            values << binding.value(view);
    }
    QCOMPARE(values, QList<int>{value}); // exactly one binding sets it
}

QTEST_GUILESS_MAIN(DisplayTest)
#include "tst_display.moc"
