#pragma once

#include "model/configimage.h"
#include "model/entry.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

namespace vesk {

// The panels and controls whose visibility a redisplay decides, beside the
// relays' timer boxes; each is named like its component.
enum class Panel {
    Pfrom,
    Pziel,
    P01,
    P02,
    P03,
    P04,
    P_CB_AB,
    PfehlerAB,
    PfehlerBC,
    CBtransmit,
    Pautointervall,
    Prueck,
    Pwdh,
    same1,
    same2,
    Psys,
    WerkPanel,
};
inline constexpr size_t panelCount = size_t(Panel::WerkPanel) + 1;

// What a redisplay shows of one relay.
struct RelayView
{
    bool timerFunction = false; // "Timer-Funktion" checked, else "Tast-Funktion"
    bool unitSeconds = false;   // "1sec" checked, else "0.01s"
    int behaviourItem = 0;      // the combo's item
    bool functionEnabled = true;
    bool timerBoxVisible = false;
};

// The three link-option check boxes.
struct LinkBoxes
{
    bool transmitSelf = false;
    bool ackRequired = false;
    bool cyclicReport = false;
};

// Everything one redisplay writes into the window.
struct ViewState
{
    QList<QString> editTexts; // in the order of numericFields()
    LinkBoxes links;
    bool broadcast = false; // "Broadcastbetrieb" checked, else "Normalbetrieb"
    bool relayCombosEnabled = true;
    std::array<RelayView, 2> relays;
    std::array<bool, panelCount> panels{}; // visible, by Panel
    QString version;
    QString firmware;
    QString portPanel; // SB1 panel 0
    QString filePanel; // SB1 panel 1

    bool shows(Panel panel) const { return panels[size_t(panel)]; }
};

// What a redisplay shows of an image, the mode shown and the two status bar
// panels. It changes nothing: the redisplay's changes to the image (the
// mode operation of followModeOfImage, the version stamp) come before it.
ViewState showdataView(const ConfigImage &image, const ModeShown &shown, const QString &portName,
                       const QString &fileName);

// One property of one control that a redisplay sets, and its value in a view.
struct ViewBinding
{
    enum Property { Checked, Visible, Enabled, ComboIndex };

    QString control; // component name
    Property property;
    std::function<int(const ViewState &)> value;
};

// Every control property a redisplay sets, ordered by property in the order
// above and then by component name; the window applies them in this order.
const QList<ViewBinding> &viewBindings();

} // namespace vesk
