#pragma once

#include "configimage.h"

#include <QString>
#include <QStringView>

namespace vesk {

struct Field;

// Result of a number entry: the value to store and whether it was corrected,
// in which case the caller sounds one beep. A text that did not convert at
// all is corrected too; the command-line tool refuses it instead.
struct Checked
{
    qint64 value = 0;
    bool beep = false;
    bool converted = true;
};

// Converts an edit's text to a number between 0 and max. A text that does not
// convert gives 0, a value out of range its nearer bound; both with a beep.
Checked checkin(qint64 max, QStringView text);

// The decimal text of data, padded with leading blanks to at least `digits`.
QString setString(int digits, int data);

// Commits a number edit's text into its field (with the repeat-count rule
// for the report interval); the result says whether the value was corrected.
Checked commitField(ConfigImage &image, const Field &field, QStringView text);

// Byte 62 follows the report interval at offset 63: 0 keeps it,
// 1..49 give 5w + 10, 50 and more give 255.
void applyRepeatCountRule(ConfigImage &image);

// Relay behaviour combo (bits 0-1 of byte 90 or 91); itemIndex -1 is "none".
void setRelayBehaviour(ConfigImage &image, int relayOffset, int itemIndex);

// A button of a relay's radio pair (a RelayBit field): the switching-function
// buttons always store their bit, set or cleared as `sets` says; the
// timer-unit buttons only when their button is checked at that moment.
void applyRelayButton(ConfigImage &image, const Field &field, bool sets, bool checked);

// A link-option check box of byte 9.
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
