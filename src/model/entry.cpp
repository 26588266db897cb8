/*
 * Turns typed text into image bytes and keeps the rules that tie bytes together. commitField()
 * parses and clamps through checkin(), stores one or two bytes and then lets a new report interval
 * set byte 62. The mode functions write byte 92 and, for broadcast, the relay bytes, and return
 * what the window is to show; modeOfImage() only derives that and changes nothing.
 */
#include "entry.h"

#include "fieldtable.h"

#include <limits>
#include <optional>

namespace vesk {
namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= '0' && u <= '9')
        d = u - '0';
    else if (u >= 'a' && u <= 'f')
        d = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        d = u - 'A' + 10;
    // A digit too high for the base fails here: "a" gives 10, valid in base 16 but -1 in base 10.
    return d < base ? d : -1;
}

// Blanks (character 32 only), an optional sign, then decimal digits or
// hexadecimal digits after "$", "x", "X", "0x" or "0X"; nothing after them.
// Walked with pointers: every file line and entry comes through here.
std::optional<qint64> toInt64(QStringView text)
{
    const QChar *p = text.begin();
    const QChar *const end = text.end();
    while (p != end && *p == u' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == u'-' || *p == u'+'))
        negative = *p++ == u'-';

    int base = 10;
    // Reads a zero character past the end, so a short text such as "0" needs no length check of
    // its own.
    const auto at = [&](std::ptrdiff_t n) { return end - p > n ? p[n].unicode() : u'\0'; };
    if (at(0) == u'0' && (at(1) == u'x' || at(1) == u'X'))
        base = 16, p += 2;
    else if (at(0) == u'$' || at(0) == u'x' || at(0) == u'X')
        base = 16, p += 1;

    if (p == end)
        return std::nullopt;
    // Accumulate as a negative number so that the lowest value still fits.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (; p != end; ++p) {
        const int d = digitValue(*p, base);
        if (d < 0)
            return std::nullopt;
        // Division truncates towards zero, so this refuses exactly the digits that would pass the
        // lowest value. In base 10 at -922337203685477580, a digit 8 still fits and gives the
        // lowest value, while 9 is refused.
        if (value < (lowest + d) / base)
            return std::nullopt;
        value = value * base - d;
    }
    if (!negative) {
        // The positive counterpart of the lowest value does not fit in 64 bits, so only a text
        // with "-" may reach it.
        if (value == lowest)
            return std::nullopt;
        value = -value;
    }
    return value;
}

} // namespace

Checked checkin(qint64 max, QStringView text)
{
    const std::optional<qint64> converted = toInt64(text);
    if (!converted)
        return {0, true, false};
    if (*converted > max)
        return {max, true};
    if (*converted < 0)
        return {0, true};
    return {*converted, false};
}

QString setString(int digits, int data)
{
    QString text = QString::number(data);
    if (text.size() < digits)
        text.prepend(QString(digits - text.size(), u' '));
    return text;
}

Checked commitField(ConfigImage &image, const Field &field, QStringView text)
{
    const Checked checked = checkin(field.bound(), text);
    const int value = int(checked.value);
    if (field.width == 2)
        image.setU16(field.offset, value);
    else
        image.set(field.offset, value);
    if (field.offset == offset::ReportInterval)
        applyRepeatCountRule(image);
    return checked;
}

void applyRepeatCountRule(ConfigImage &image)
{
    const int w = image.u16(offset::ReportInterval);
    if (w == 0)
        return;
    // 49 gives 255, the highest a byte holds; 50 would give 260, which set() would cut to 4.
    image.set(offset::RepeatCount, w < 50 ? 5 * w + 10 : 255);
}

void setRelayBehaviour(ConfigImage &image, int relayOffset, int itemIndex)
{
    // Items 0 and -1 leave both behaviour bits clear, 1 gives 1 and 2 gives 3; bits 2 to 7 stay.
    int byte = image.at(relayOffset) & ~relaybit::BehaviourMask;
    if (itemIndex >= 1)
        byte += relaybit::DropOnFailure;
    if (itemIndex == 2)
        byte += relaybit::HoldOnReception;
    image.set(relayOffset, byte);
}

void applyRelayButton(ConfigImage &image, const Field &field, bool sets, bool checked)
{
    if (field.mask == relaybit::UnitSeconds && !checked)
        return;
    const quint8 byte = image.at(field.offset);
    image.set(field.offset, sets ? (byte | field.mask) : (byte & ~field.mask));
}

void setLinkOption(ConfigImage &image, quint8 bit, bool checked)
{
    const quint8 byte = image.at(offset::LinkOptions);
    image.set(offset::LinkOptions, checked ? (byte | bit) : (byte & ~bit));
}

ModeShown modeNormal(ConfigImage &image)
{
    image.set(offset::Mode, 0);
    return {.broadcast = false, .relayCombosEnabled = true};
}

ModeShown modeBroadcast(ConfigImage &image)
{
    // A count already there stays, so a typed 5 that switches the mode through followModeOfImage()
    // is not replaced by 10.
    if (image.at(offset::Mode) == 0)
        image.set(offset::Mode, 10);
    image.set(offset::Relay1, 0);
    image.set(offset::Relay2, 0);
    return {.broadcast = true, .relayCombosEnabled = false};
}

ModeShown modeOfImage(const ConfigImage &image)
{
    const bool broadcast = image.isBroadcast();
    return {.broadcast = broadcast, .relayCombosEnabled = !broadcast};
}

ModeShown followModeOfImage(ConfigImage &image, ModeShown shown)
{
    const bool broadcast = image.isBroadcast();
    // Without this return, each operation in broadcast mode would clear the relay bytes again.
    if (broadcast == shown.broadcast)
        return shown;
    return broadcast ? modeBroadcast(image) : modeNormal(image);
}

} // namespace vesk
