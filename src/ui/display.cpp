/*
 * Translates a configuration image into what the main window shows, in two parts. showdataView
 * decodes the image's bytes into a ViewState, a plain value with texts, flags and panel
 * visibility. viewBindings returns a table in which each entry names a control, one of its
 * properties and a function that reads the property's value from a ViewState. The table holds no
 * values itself, so one table serves every state. No widget is touched here; controls appear only
 * by name.
 */
#include "display.h"

#include "files/shownpath.h"
#include "model/fieldtable.h"

#include <algorithm>
#include <utility>

namespace vesk {
namespace {

bool bit(quint8 byte, quint8 mask)
{
    return (byte & mask) != 0;
}

// One relay. Behaviour 2 or 3 holds the relay while reception is good, so
// its switching function and timer do not apply.
RelayView showRelay(quint8 relayByte)
{
    RelayView relay;
    relay.timerFunction = bit(relayByte, relaybit::TimerFunction);
    relay.unitSeconds = bit(relayByte, relaybit::UnitSeconds);
    relay.behaviourItem = relayBehaviourItem(relayByte);
    const bool holds = relay.behaviourItem == 2;
    relay.functionEnabled = !holds;
    relay.timerBoxVisible = relay.timerFunction && !holds;
    return relay;
}

// Needs view.links and view.broadcast filled in beforehand. The argument same tells that target
// and source address are equal. Psys and WerkPanel are not set here and keep their initial state.
// With only the cyclic report on, for example, the four fixed panels and PfehlerAB show.
void showPanels(ViewState &view, bool same)
{
    const auto set = [&view](std::initializer_list<Panel> panels, bool visible) {
        for (const Panel panel : panels)
            view.panels[size_t(panel)] = visible;
    };
    using enum Panel;
    const LinkBoxes &links = view.links;
    if (view.broadcast) {
        set({Pwdh, Pziel, P03, Pautointervall}, true);
        return; // the rest stays hidden
    }
    set({Pfrom, CBtransmit, P_CB_AB, P01}, true);
    set({Pziel, P02, P03, Prueck, Pautointervall}, links.transmitSelf);
    set({P04, PfehlerBC}, links.transmitSelf && links.ackRequired);
    set({same1, same2}, links.transmitSelf && same);
    set({PfehlerAB}, links.cyclicReport);
}

// The component name of each panel, in the order of Panel.
constexpr std::array<std::pair<Panel, const char *>, panelCount> panelNames{{
    {Panel::Pfrom, "Pfrom"},
    {Panel::Pziel, "Pziel"},
    {Panel::P01, "P01"},
    {Panel::P02, "P02"},
    {Panel::P03, "P03"},
    {Panel::P04, "P04"},
    {Panel::P_CB_AB, "P_CB_AB"},
    {Panel::PfehlerAB, "PfehlerAB"},
    {Panel::PfehlerBC, "PfehlerBC"},
    {Panel::CBtransmit, "CBtransmit"},
    {Panel::Pautointervall, "Pautointervall"},
    {Panel::Prueck, "Prueck"},
    {Panel::Pwdh, "Pwdh"},
    {Panel::same1, "same1"},
    {Panel::same2, "same2"},
    {Panel::Psys, "Psys"},
    {Panel::WerkPanel, "WerkPanel"},
}};
// Stops the build unless entry i names panel i, so no panel can be missing, doubled or out of
// order. An entry left out would leave a zeroed one at the end, which fails here too.
static_assert([] {
    for (size_t i = 0; i < panelNames.size(); ++i) {
        if (size_t(panelNames[i].first) != i)
            return false;
    }
    return true;
}());

// The bindings name a setting's controls through the field table, where
// each component name is written once.
const Field &field(const QString &key)
{
    const Field *found = findField(key);
    // The key has to exist in the field table; a debug build stops here and prints the one that
    // does not.
    Q_ASSERT_X(found, "viewBindings", qPrintable(key));
    return *found;
}

QList<ViewBinding> bindings()
{
    using enum ViewBinding::Property;
    using Shows = std::function<bool(const ViewState &)>;
    QList<ViewBinding> table;
    // A check box, or a radio pair whose partner shows the other value.
    const auto checked = [&table](const QString &key, const Shows &on) {
        const Field &f = field(key);
        table.append({f.control.name, Checked, on});
        // The partner's function takes its own copy of on, because the table outlives this call.
        if (!f.partner.name.isEmpty())
            table.append({f.partner.name, Checked, [on](const ViewState &v) { return !on(v); }});
    };
    checked(u"transmit_self"_qs, [](const ViewState &v) { return v.links.transmitSelf; });
    checked(u"ack_required"_qs, [](const ViewState &v) { return v.links.ackRequired; });
    checked(u"cyclic_report"_qs, [](const ViewState &v) { return v.links.cyclicReport; });
    checked(u"mode"_qs, [](const ViewState &v) { return v.broadcast; });

    for (const auto &[panel, name] : panelNames)
        table.append({QLatin1StringView(name), Visible,
                      [panel](const ViewState &v) { return v.shows(panel); }});

    // Relays count from 0 in the state but from 1 in keys and control names: relay 0 gives
    // "relay1_function" and "Timer1Box".
    for (const size_t relay : {0, 1}) {
        const auto key = [relay](const char *what) {
            return QStringLiteral("relay%1_%2").arg(relay + 1).arg(QLatin1StringView(what));
        };
        checked(key("function"),
                [relay](const ViewState &v) { return v.relays[relay].timerFunction; });
        checked(key("timer_unit"),
                [relay](const ViewState &v) { return v.relays[relay].unitSeconds; });
        const Field &function = field(key("function"));
        for (const QString &button : {function.control.name, function.partner.name})
            table.append({button, Enabled,
                          [relay](const ViewState &v) { return v.relays[relay].functionEnabled; }});
        table.append({QStringLiteral("Timer%1Box").arg(relay + 1), Visible,
                      [relay](const ViewState &v) { return v.relays[relay].timerBoxVisible; }});
        const QString combo = field(key("behaviour")).control.name;
        table.append({combo, ComboIndex,
                      [relay](const ViewState &v) { return v.relays[relay].behaviourItem; }});
        // One flag serves both combo boxes, and it comes from the mode shown, not from the image.
        table.append({combo, Enabled, [](const ViewState &v) { return v.relayCombosEnabled; }});
    }
    // By name within a property, so that every redisplay sets the controls
    // in the same order.
    std::stable_sort(table.begin(), table.end(), [](const ViewBinding &a, const ViewBinding &b) {
        // Compares the property first and the control's name second, so all bindings of one
        // property stand together.
        return std::pair(a.property, a.control) < std::pair(b.property, b.control);
    });
    return table;
}

} // namespace

ViewState showdataView(const ConfigImage &image, const ModeShown &shown, const QString &portName,
                       const QString &fileName)
{
    ViewState view;
    // The texts go in by position: text i belongs to field i of numericFields(), so whoever reads
    // them must walk the fields in that same order.
    for (const Field *field : numericFields())
        view.editTexts.append(setString(field->digits(), field->value(image)));

    const quint8 links = image.at(offset::LinkOptions);
    view.links = {.transmitSelf = bit(links, linkbit::TransmitSelf),
                  .ackRequired = bit(links, linkbit::AckRequired),
                  .cyclicReport = bit(links, linkbit::CyclicReport)};
    view.broadcast = image.isBroadcast();
    // Has to follow the links and the broadcast flag, which decide the panels.
    showPanels(view, image.at(offset::TargetAddress) == image.at(offset::SourceAddress));

    view.relays = {showRelay(image.at(offset::Relay1)), showRelay(image.at(offset::Relay2))};
    view.relayCombosEnabled = shown.relayCombosEnabled;

    // This is the program's own version; the firmware text below comes from the image.
    view.version = QStringLiteral("%1.%2").arg(SoftwareVersionMajor).arg(SoftwareVersionMinor);
    view.firmware = image.firmwareText();
    view.portPanel = portName;
    view.filePanel = shownPath(fileName);
    return view;
}

const QList<ViewBinding> &viewBindings()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<ViewBinding> table = bindings();
    return table;
}

} // namespace vesk
