#pragma once

#include "model/configimage.h"
#include "model/entry.h"

#include <QMap>
#include <QString>

#include <array>

namespace vesk {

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

// What a redisplay shows of an image, the mode shown and the two status bar
// panels. It changes nothing: the redisplay's changes to the image (the
// mode operation of followModeOfImage, the version stamp) come before it.
ViewState showdataView(const ConfigImage &image, const ModeShown &shown, const QString &portName,
                       const QString &fileName);

} // namespace vesk
