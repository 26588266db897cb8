#include "display.h"

namespace vesk {
namespace {

bool bit(quint8 byte, quint8 mask)
{
    return (byte & mask) != 0;
}

void setAll(QMap<QString, bool> &map, std::initializer_list<const char *> names, bool value)
{
    for (const char *name : names)
        map[QLatin1StringView(name)] = value;
}

// One relay: switching function, timer
// unit, behaviour combo. Behaviour 2 or 3 holds the relay while reception is
// good, so its switching function and timer do not apply.
void showRelay(ViewState &view, quint8 relayByte, int relay)
{
    const bool timer = bit(relayByte, relaybit::TimerFunction);
    const bool seconds = bit(relayByte, relaybit::UnitSeconds);
    const int item = relayBehaviourItem(relayByte);
    const bool holds = item == 2;
    const auto name = [relay](const char *pattern) { return QString::asprintf(pattern, relay); };

    view.checked[name("RBF%d1")] = !timer;
    view.checked[name("RBF%d2")] = timer;
    view.checked[name("RBT%d1")] = !seconds;
    view.checked[name("RBT%d2")] = seconds;
    view.comboIndex[name("VRelais%d")] = item;
    view.enabled[name("RBF%d1")] = !holds;
    view.enabled[name("RBF%d2")] = !holds;
    view.visible[name("Timer%dBox")] = timer && !holds;
}

} // namespace

ViewState showdataView(const ConfigImage &image, const ModeShown &shown, const QString &portName,
                       const QString &fileName)
{
    const bool broadcast = image.isBroadcast();
    ViewState view;
    for (size_t i = 0; i < numericFields.size(); ++i) {
        const NumericField &field = numericFields[i];
        const int value = field.sixteenBit ? image.u16(field.offset) : image.at(field.offset);
        view.editTexts[i] = setString(field.chars(), value);
    }

    const quint8 links = image.at(offset::LinkOptions);
    const bool selfsend = bit(links, linkbit::TransmitSelf);
    const bool reply = bit(links, linkbit::AckRequired);
    const bool cyclic = bit(links, linkbit::CyclicReport);
    const bool same = image.at(offset::TargetAddress) == image.at(offset::SourceAddress);

    view.checked[u"CBtransmit"_qs] = selfsend;
    view.checked[u"CB_BC"_qs] = reply;
    view.checked[u"CB_AB"_qs] = cyclic;
    view.checked[u"RBnormal"_qs] = !broadcast;
    view.checked[u"RBbroadcast"_qs] = broadcast;

    QMap<QString, bool> &visible = view.visible;
    setAll(visible, {"Psys"}, false);
    if (broadcast) {
        setAll(visible,
               {"PfehlerAB", "P_CB_AB", "PfehlerBC", "Pfrom", "P01", "P02", "same1", "same2",
                "CBtransmit", "Prueck", "P04"},
               false);
        setAll(visible, {"Pwdh", "Pziel", "P03", "Pautointervall"}, true);
    } else {
        setAll(visible, {"Pwdh", "WerkPanel"}, false);
        setAll(visible, {"Pfrom", "CBtransmit", "P_CB_AB", "P01"}, true);
        setAll(visible, {"Pziel", "P02", "P03", "Prueck", "Pautointervall"}, selfsend);
        setAll(visible, {"P04", "PfehlerBC"}, selfsend && reply);
        setAll(visible, {"same1", "same2"}, selfsend && same);
        setAll(visible, {"PfehlerAB"}, cyclic);
    }

    showRelay(view, image.at(offset::Relay1), 1);
    showRelay(view, image.at(offset::Relay2), 2);
    view.enabled[u"VRelais1"_qs] = shown.relayCombosEnabled;
    view.enabled[u"VRelais2"_qs] = shown.relayCombosEnabled;

    view.version = QStringLiteral("%1.%2").arg(SoftwareVersionMajor).arg(SoftwareVersionMinor);
    view.firmware = image.firmwareText();
    view.portPanel = portName;
    view.filePanel = fileName;
    return view;
}

} // namespace vesk
