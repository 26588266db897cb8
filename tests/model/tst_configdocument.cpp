#include "model/configdocument.h"
#include "model/fieldtable.h"

#include "imagetesting.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace vesk;

using Operation = std::function<bool(ConfigDocument &)>; // true: the entry was corrected
// QTest keeps row values as QVariant, so a column type has to be known to the meta-type system.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(vesk::ModeShown)

namespace {

// Stamped because the document stamps what it takes in; an expected image without the stamp would
// not match.
ConfigImage defaults()
{
    ConfigImage image;
    image.setdefaults();
    image.stampSoftwareVersion();
    return image;
}

// Works on a copy, so the rows can derive several images from one base without altering it.
ConfigImage with(ConfigImage image, std::initializer_list<std::pair<int, int>> bytes)
{
    for (const auto &[offset, value] : bytes)
        image.set(offset, value);
    return image;
}

// The name must be one that fieldOfControl finds, as the result is dereferenced at once.
const Field &field(const char *name)
{
    return *fieldOfControl(QString::fromLatin1(name));
}

// The relay combos are enabled exactly when the mode is not broadcast.
constexpr ModeShown normal{.broadcast = false, .relayCombosEnabled = true};
constexpr ModeShown broadcast{.broadcast = true, .relayCombosEnabled = false};

} // namespace

class ConfigDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void operations_settleModeAndStamp_data();
    void operations_settleModeAndStamp();
    void readInPlace_isShownInItsOwnMode();
    void unkeptEdits_followEverySinceTheLastKeep_data();
    void unkeptEdits_followEverySinceTheLastKeep();
};

void ConfigDocumentTest::operations_settleModeAndStamp_data()
{
    QTest::addColumn<ConfigImage>("start");
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<ConfigImage>("expected");
    QTest::addColumn<ModeShown>("shown");
    QTest::addColumn<bool>("corrected");

    // Both relay bytes are nonzero, so clearing them shows, and they differ, so a swap would show
    // too.
    const ConfigImage relays = with(defaults(), {{offset::Relay1, 0x05}, {offset::Relay2, 0x0A}});
    const ConfigImage broadcastRelays = with(relays, {{offset::Mode, 3}});
    const ConfigImage unstamped =
        with(defaults(), {{offset::SoftwareMajor, 0}, {offset::SoftwareMinor, 0}});

    // Mode takes the entered 5, while the relay bytes go from 0x05 and 0x0A to 0.
    QTest::newRow("repetitions entered: broadcast, relays cleared")
        << relays
        << Operation([](ConfigDocument &d) { return d.commit(field("burst"), u"5").beep; })
        << with(relays, {{offset::Mode, 5}, {offset::Relay1, 0}, {offset::Relay2, 0}}) << broadcast
        << false;
    QTest::newRow("no repetitions entered: normal, relays kept")
        << broadcastRelays
        << Operation([](ConfigDocument &d) { return d.commit(field("burst"), u"0").beep; })
        << relays << normal << false;
    // The blank and the dollar sign are accepted and the value is still 1, so no byte changes and
    // nothing counts as corrected.
    QTest::newRow("the value it holds, in another form")
        << defaults()
        << Operation([](ConfigDocument &d) { return d.commit(field("Adr_self"), u" $1").beep; })
        << defaults() << normal << false;
    // 300 does not fit the address byte; 255 is stored and beep reports the correction.
    QTest::newRow("out of bounds: corrected")
        << defaults()
        << Operation([](ConfigDocument &d) { return d.commit(field("Adr_self"), u"300").beep; })
        << with(defaults(), {{offset::OwnAddress, 255}}) << normal << true;
    // The comma expression runs the operation and then yields false, since a button has no entry
    // to correct.
    QTest::newRow("broadcast button: ten repetitions, relays cleared")
        << relays << Operation([](ConfigDocument &d) { return d.modeBroadcast(), false; })
        << with(relays, {{offset::Mode, 10}, {offset::Relay1, 0}, {offset::Relay2, 0}}) << broadcast
        << false;
    QTest::newRow("normal button")
        << broadcastRelays << Operation([](ConfigDocument &d) { return d.modeNormal(), false; })
        << relays << normal << false;
    // The behaviour number is not the byte itself: 2 is stored as 0x03.
    QTest::newRow("relay behaviour") << defaults() << Operation([](ConfigDocument &d) {
        return d.setRelayBehaviour(offset::Relay2, 2), false;
    }) << with(defaults(), {{offset::Relay2, 0x03}})
                                     << normal << false;
    QTest::newRow("relay button") << defaults() << Operation([](ConfigDocument &d) {
        return d.applyRelayButton(field("RBF12"), true, true), false;
    }) << with(defaults(), {{offset::Relay1, relaybit::TimerFunction}})
                                  << normal << false;
    // Clearing one option must leave the other bit, TransmitSelf, in the same byte.
    QTest::newRow("link option") << defaults() << Operation([](ConfigDocument &d) {
        return d.setLinkOption(linkbit::AckRequired, false), false;
    }) << with(defaults(), {{offset::LinkOptions, linkbit::TransmitSelf}})
                                 << normal << false;
    // Unlike an entered repetition count, a replacing image keeps its relay bytes even in
    // broadcast mode. The lambda captures by value because it runs after this function has
    // returned, when a reference to a local would dangle.
    QTest::newRow("a broadcast image replaces: every byte kept, then stamped")
        << defaults() << Operation([=](ConfigDocument &d) {
               d.replace(with(broadcastRelays, {{offset::SoftwareMajor, 0}}));
               return false;
           })
        << broadcastRelays << broadcast << false;
    QTest::newRow("defaults") << broadcastRelays
                              << Operation([](ConfigDocument &d) { return d.setdefaults(), false; })
                              << defaults() << normal << false;
    QTest::newRow("an unstamped image gets the stamp")
        << defaults() << Operation([=](ConfigDocument &d) { return d.replace(unstamped), false; })
        << defaults() << normal << false;
}

void ConfigDocumentTest::operations_settleModeAndStamp()
{
    QFETCH(ConfigImage, start);
    QFETCH(Operation, operation);
    QFETCH(ConfigImage, expected);
    QFETCH(ModeShown, shown);
    QFETCH(bool, corrected);

    ConfigDocument document;
    // Done before the spy is attached, so the signal count covers the operation alone.
    document.replace(start);
    QSignalSpy changed(&document, &ConfigDocument::changed);
    QCOMPARE(operation(document), corrected);

    COMPARE_IMAGES(document.image(), expected);
    QVERIFY(document.modeShown() == shown);
    // Once per operation, also when the bytes stayed: the entry's text is
    // shown again in its own form.
    QCOMPARE(changed.count(), 1);
}

// A read's bytes are taken over in one step and shown in their own mode like
// any image that arrives, the relay bytes kept.
void ConfigDocumentTest::readInPlace_isShownInItsOwnMode()
{
    ConfigDocument document;
    QSignalSpy changed(&document, &ConfigDocument::changed);
    const ConfigImage device = with(defaults(), {{offset::Mode, 7}, {offset::Relay1, 0x06}});
    QSignalSpy edited(&document, &ConfigDocument::edited);
    document.takeRead(with(device, {{offset::SoftwareMinor, 0}}).EDATA);

    COMPARE_IMAGES(document.image(), device);
    QVERIFY(document.modeShown() == broadcast);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edited.count(), 1);
}

// Steps after the last keep, each from a document just kept.
void ConfigDocumentTest::unkeptEdits_followEverySinceTheLastKeep_data()
{
    QTest::addColumn<Operation>("step");
    QTest::addColumn<bool>("unkept");
    QTest::newRow("nothing") << Operation([](ConfigDocument &) { return false; }) << false;
    QTest::newRow("a commit") << Operation([](ConfigDocument &d) {
        d.commit(field("Adr_self"), u"7");
        return false;
    }) << true;
    QTest::newRow("a commit of the same value") << Operation([](ConfigDocument &d) {
        d.commit(field("Adr_self"), u"1");
        return false;
    }) << false;
    QTest::newRow("an undo") << Operation([](ConfigDocument &d) {
        d.restore(d.state());
        return false;
    }) << true;
    QTest::newRow("a commit, then a read") << Operation([](ConfigDocument &d) {
        d.commit(field("Adr_self"), u"7");
        d.takeRead(d.image().EDATA);
        return false;
    }) << false;
}

void ConfigDocumentTest::unkeptEdits_followEverySinceTheLastKeep()
{
    QFETCH(Operation, step);
    QFETCH(bool, unkept);
    ConfigDocument document;
    // Two different values guarantee at least one real change, whatever address a new document
    // starts with. The address ends at 1, which the row committing the same value relies on.
    document.commit(field("Adr_self"), u"3");
    document.commit(field("Adr_self"), u"1");
    QVERIFY(document.hasUnkeptEdits());
    // Clears the flag, so what is compared below comes from the step alone.
    document.kept();
    step(document);
    QCOMPARE(document.hasUnkeptEdits(), unkept);
}

// Needs no window system, as only the document is exercised.
QTEST_GUILESS_MAIN(ConfigDocumentTest)
#include "tst_configdocument.moc"
