#pragma once

#include "model/configimage.h"

#include <QMap>
#include <QString>

#include <array>

namespace vesk {

// What the window shows of the operating mode: which mode button is checked,
// and whether the relay combos are enabled. Only the two mode operations
// change the latter, whether a user's click or a redisplay runs them.
struct ModeShown
{
    bool broadcast = false;
    bool relayCombosEnabled = true;
};

// Everything one redisplay writes into the window, by component name.
struct ViewState
{
    std::array<QString, 12> editTexts; // in the order of numericFields
    QMap<QString, bool> visible;       // panels, group boxes, circles, CBtransmit
    QMap<QString, bool> checked;       // check boxes and radio buttons
    QMap<QString, bool> enabled;       // RBF11, RBF12, RBF21, RBF22, VRelais1, VRelais2
    QMap<QString, int> comboIndex;     // VRelais1, VRelais2
    QString version;
    QString firmware;
    QString portPanel; // SB1 panel 0
    QString filePanel; // SB1 panel 1
};

// One redisplay pass. Stamps bytes 124 and 125 into the image and, when the
// image's mode differs from the mode shown, runs the mode operation that
// checking the other mode button runs (broadcast arriving clears bytes 90 and
// 91), so the result equals the nested passes of the window.
ViewState showdataPass(ConfigImage &image, ModeShown &shown, const QString &portName,
                       const QString &fileName);

} // namespace vesk
