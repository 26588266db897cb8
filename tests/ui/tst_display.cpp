#include "ui/display.h"

#include "model/entry.h"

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
    for (size_t i = 0; i < numericFields.size(); ++i) {
        if (qstrcmp(numericFields[i].name, name) == 0)
            return view.editTexts[i];
    }
    return QString();
}

// Names listed shown or hidden; a name not in the list is not checked.
void compareVisible(const ViewState &view, const QStringList &shown, const QStringList &hidden)
{
    for (const QString &name : shown)
        QVERIFY2(view.visible.value(name, false),
                 qPrintable(name + QStringLiteral(" should be shown")));
    for (const QString &name : hidden)
        QVERIFY2(!view.visible.value(name, true),
                 qPrintable(name + QStringLiteral(" should be hidden")));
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
};

void DisplayTest::defaults_showFactoryWindow()
{
    const ConfigImage image = defaults();
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "neue datei.rt1");

    const QList<std::pair<const char *, QString>> texts{
        {"Adr_self", "  1"},     {"AdrRx", "  1"},       {"Adr_fremd1", "  1"},
        {"timeoutprot", "100"},  {"repeattime", "100"},  {"repeatcnt", " 10"},
        {"Testzyklus", "    5"}, {"timeoutBC", " 1200"}, {"timeoutAB", "   16"},
        {"burst", "  0"},        {"TimerR1", "    0"},   {"timerR2", "    0"},
    };
    for (const auto &[name, text] : texts)
        QCOMPARE(editText(view, name), text);

    compareVisible(view,
                   {"P01", "P02", "P03", "P04", "Pfrom", "Pziel", "Prueck", "PfehlerBC",
                    "Pautointervall", "P_CB_AB", "CBtransmit", "same1", "same2"},
                   {"PfehlerAB", "Pwdh", "Psys", "WerkPanel", "Timer1Box", "Timer2Box"});
    QVERIFY(view.checked["RBnormal"] && !view.checked["RBbroadcast"]);
    QVERIFY(view.checked["CBtransmit"] && view.checked["CB_BC"] && !view.checked["CB_AB"]);
    for (const char *name : {"RBF11", "RBT11", "RBF21", "RBT21"})
        QVERIFY(view.checked[name]);
    for (const char *name : {"RBF11", "RBF12", "RBF21", "RBF22"})
        QVERIFY(view.enabled[name]);
    for (const char *name : {"RBF12", "RBT12", "RBF22", "RBT22"})
        QVERIFY(!view.checked[name]);
    QCOMPARE(view.comboIndex["VRelais1"], 0);
    QCOMPARE(view.comboIndex["VRelais2"], 0);
    QVERIFY(view.enabled["VRelais1"] && view.enabled["VRelais2"]);
    QCOMPARE(view.version, "1.24");
    QCOMPARE(view.firmware, "0.0");
    QCOMPARE(view.portPanel, "COM1");
    QCOMPARE(view.filePanel, "neue datei.rt1");
}

// Byte 9's three bits in every combination, in normal mode; A and C share
// their address, so the circles show wherever C's link is shown.
void DisplayTest::linkOptions_decideTheLinkPanels_data()
{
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

    const QList<std::pair<QStringList, bool>> panels{
        {{"Pfrom", "P01", "CBtransmit", "P_CB_AB"}, true},
        {{"Pziel", "P02", "P03", "Prueck", "Pautointervall"}, toC},
        {{"P04", "PfehlerBC"}, replyToC},
        {{"PfehlerAB"}, fromA},
        {{"same1", "same2"}, circles},
    };
    for (const auto &[names, visible] : panels)
        compareVisible(view, visible ? names : QStringList(), visible ? QStringList() : names);
    QCOMPARE(view.checked["CBtransmit"], bool(links & linkbit::TransmitSelf));
    QCOMPARE(view.checked["CB_BC"], bool(links & linkbit::AckRequired));
    QCOMPARE(view.checked["CB_AB"], bool(links & linkbit::CyclicReport));
}

void DisplayTest::sameAddress_showsCircles_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("circles");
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
    image.set(offset::SourceAddress, source);
    image.set(offset::TargetAddress, target);
    image.set(offset::Mode, mode);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");
    QCOMPARE(view.visible["same1"], circles);
    QCOMPARE(view.visible["same2"], circles);
}

void DisplayTest::relayBehaviour_data()
{
    QTest::addColumn<int>("relayByte");
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("functionEnabled");
    QTest::addColumn<bool>("timerBox");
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
    image.set(offset::Relay1, relayByte | relaybit::UnitSeconds);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");
    QCOMPARE(view.comboIndex["VRelais1"], item);
    QCOMPARE(view.enabled["RBF11"], functionEnabled);
    QCOMPARE(view.enabled["RBF12"], functionEnabled);
    QCOMPARE(view.visible["Timer1Box"], timerBox);
    QCOMPARE(view.checked["RBF12"], bool(relayByte & relaybit::TimerFunction));
    QVERIFY(view.checked["RBT12"] && !view.checked["RBT11"]);
    QCOMPARE(view.comboIndex["VRelais2"], 0); // relay 2 untouched
}

void DisplayTest::broadcast_disablesCombosAndShowsRepeats()
{
    ConfigImage image = defaults();
    image.set(offset::Mode, 5);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");
    QVERIFY(!view.enabled["VRelais1"] && !view.enabled["VRelais2"]);
    QVERIFY(view.checked["RBbroadcast"] && !view.checked["RBnormal"]);
    QCOMPARE(editText(view, "burst"), "  5");
    compareVisible(view, {"Pwdh", "Pziel", "P03", "Pautointervall"},
                   {"Psys", "PfehlerAB", "P_CB_AB", "PfehlerBC", "Pfrom", "P01", "P02", "same1",
                    "same2", "CBtransmit", "Prueck", "P04"});
}

void DisplayTest::combos_followTheModeShown()
{
    const ConfigImage image = defaults();
    const ViewState view = showdataView(image, ModeShown{false, true}, "COM1", "x");
    QVERIFY(view.enabled["VRelais1"] && view.enabled["VRelais2"]);
    QVERIFY(view.checked["RBnormal"]);
    const ViewState disabled = showdataView(image, ModeShown{false, false}, "COM1", "x");
    QVERIFY(!disabled.enabled["VRelais1"] && !disabled.enabled["VRelais2"]);
}

void DisplayTest::sixteenBitEdges_fillTheirWidth()
{
    ConfigImage image = defaults();
    image.setU16(offset::TimeoutBC, 65535);
    image.setU16(offset::TimerRelay1, 0);
    const ViewState view = showdataView(image, modeOfImage(image), "COM1", "x");
    QCOMPARE(editText(view, "timeoutBC"), "65535");
    QCOMPARE(editText(view, "TimerR1"), "    0");
}

void DisplayTest::versionsAndPanels()
{
    ConfigImage image = defaults();
    image.set(offset::FirmwareMajor, 11);
    image.set(offset::FirmwareMinor, 7);
    const ViewState view = showdataView(image, modeOfImage(image), "/dev/ttyUSB0", "a.rt1");
    QCOMPARE(view.version, "1.24");
    QCOMPARE(view.firmware, "11.7");
    QCOMPARE(view.portPanel, "/dev/ttyUSB0");
    QCOMPARE(view.filePanel, "a.rt1");
}

QTEST_GUILESS_MAIN(DisplayTest)
#include "tst_display.moc"
