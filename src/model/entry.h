#pragma once

#include "configimage.h"

#include <QString>
#include <QStringView>

#include <array>

namespace vesk {

// Result of a number entry: the value to store and whether it was corrected,
// in which case the caller sounds one beep.
struct Checked
{
    qint64 value = 0;
    bool beep = false;
};

// Converts an edit's text to a number between 0 and max. A text that does not
// convert gives 0, a value out of range its nearer bound; both with a beep.
Checked checkin(qint64 max, QStringView text);

// The decimal text of data, padded with leading blanks to at least `digits`.
QString setString(int digits, int data);

// One of the twelve numeric edits of the window and the field it commits.
struct NumericField
{
    const char *name; // component name of the edit
    int offset;
    bool sixteenBit;
    bool selectOnFocus;       // the whole text is selected when the edit gets the focus
    bool selectOnDoubleClick; // and on a double-click (timeoutBC only)

    qint64 bound() const { return sixteenBit ? 65535 : 255; }
    int chars() const { return sixteenBit ? 5 : 3; } // MaxLength and display width
};

inline constexpr std::array<NumericField, 12> numericFields{{
    {"Adr_self", offset::OwnAddress, false, true, false},
    {"AdrRx", offset::SourceAddress, false, true, false},
    {"Adr_fremd1", offset::TargetAddress, false, true, false},
    {"burst", offset::Mode, false, true, false},
    {"timeoutprot", offset::HfTimeout, false, false, false},
    {"repeattime", offset::RepeatTime, false, false, false},
    {"repeatcnt", offset::RepeatCount, false, false, false},
    {"Testzyklus", offset::ReportInterval, true, true, false},
    {"TimerR1", offset::TimerRelay1, true, true, false},
    {"timerR2", offset::TimerRelay2, true, true, false},
    {"timeoutBC", offset::TimeoutBC, true, true, true},
    {"timeoutAB", offset::TimeoutAB, true, true, false},
}};

const NumericField *findNumericField(QStringView name);

// Commits an edit's text into the image (with the repeat-count rule for the
// report interval). Returns true when the value was corrected (one beep).
bool commitField(ConfigImage &image, const NumericField &field, QStringView text);

// Byte 62 follows the report interval at offset 63: 0 keeps it,
// 1..49 give 5w + 10, 50 and more give 255.
void applyRepeatCountRule(ConfigImage &image);

// Relay behaviour combo (bits 0-1 of byte 90 or 91); itemIndex -1 is "none".
void setRelayBehaviour(ConfigImage &image, int relayOffset, int itemIndex);
// The combo item that displays a relay byte: 0, 1, or 2 for bits 2 and 3.
int relayBehaviourItem(quint8 relayByte);

// The eight switching-function and timer-unit radio buttons of the relays.
struct RelayButton
{
    const char *name;
    int offset; // 90 or 91
    quint8 bit; // TimerFunction or UnitSeconds
    bool set;   // the button sets the bit (else clears it)
};

inline constexpr std::array<RelayButton, 8> relayButtons{{
    {"RBF11", offset::Relay1, relaybit::TimerFunction, false},
    {"RBF12", offset::Relay1, relaybit::TimerFunction, true},
    {"RBF21", offset::Relay2, relaybit::TimerFunction, false},
    {"RBF22", offset::Relay2, relaybit::TimerFunction, true},
    {"RBT11", offset::Relay1, relaybit::UnitSeconds, false},
    {"RBT12", offset::Relay1, relaybit::UnitSeconds, true},
    {"RBT21", offset::Relay2, relaybit::UnitSeconds, false},
    {"RBT22", offset::Relay2, relaybit::UnitSeconds, true},
}};

// The switching-function buttons always store their bit; the timer-unit
// buttons only when their button is checked at that moment.
void applyRelayButton(ConfigImage &image, const RelayButton &button, bool checked);

// The three link-option check boxes of byte 9.
struct LinkCheckBox
{
    const char *name;
    quint8 bit;
};

inline constexpr std::array<LinkCheckBox, 3> linkCheckBoxes{{
    {"CBtransmit", linkbit::TransmitSelf},
    {"CB_BC", linkbit::AckRequired},
    {"CB_AB", linkbit::CyclicReport},
}};

void setLinkOption(ConfigImage &image, quint8 bit, bool checked);

// What the window shows of the operating mode: which mode button is checked,
// and whether the relay combos are enabled. Only the mode operations below
// change the latter, whether a user's click or a redisplay runs them.
struct ModeShown
{
    bool broadcast = false;
    bool relayCombosEnabled = true;

    friend bool operator==(const ModeShown &, const ModeShown &) = default;
};

// The two operating modes, as checking their button runs them; each returns
// the mode shown afterwards. Broadcast clears the relay bytes 90 and 91.
[[nodiscard]] ModeShown modeNormal(ConfigImage &image);
[[nodiscard]] ModeShown modeBroadcast(ConfigImage &image);

// A whole image (a completed read, a load, the device's image taken over)
// is shown in its own mode and keeps every byte: clearing the relays belongs
// to the user's choice of broadcast mode, not to an image that holds it.
ModeShown modeOfImage(const ConfigImage &image);

// Before a redisplay: when byte 92 no longer matches the mode shown, the
// other mode button gets checked, which runs its mode operation.
[[nodiscard]] ModeShown followModeOfImage(ConfigImage &image, ModeShown shown);

} // namespace vesk
