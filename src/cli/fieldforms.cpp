/*
 * Lists the values a setting accepts by placing sample values in a scratch ConfigImage and letting
 * the field itself put them into words. A number is shown by its two ends, 0 and field.bound(), a
 * choice by each of its values in turn, and both get the same values again as raw counts. The
 * words of a relay timer also depend on a unit bit elsewhere in the image, so that bit is set
 * together with the value.
 */
#include "fieldforms.h"

#include "model/entry.h"

#include <algorithm>
#include <bit>

namespace vesk::cli {

namespace {

// An image in which the field holds value, and relay timers count in the
// unit given.
ConfigImage holding(const Field &field, int value, bool secondsUnit = false)
{
    ConfigImage image;
    // Any other width shifts the value up to the lowest bit of the mask: value 1 under mask 0x04
    // is stored as 0x04.
    if (field.width == 2)
        image.setU16(field.offset, value);
    else
        image.set(field.offset, value << std::countr_zero(field.mask));
    // Both relays get the bit, so a caller need not know which relay its timer belongs to.
    if (secondsUnit) {
        image.set(offset::Relay1, relaybit::UnitSeconds);
        image.set(offset::Relay2, relaybit::UnitSeconds);
    }
    return image;
}

QString range(const Field &field, bool secondsUnit = false)
{
    return QStringLiteral("%1 to %2")
        .arg(field.words(holding(field, 0, secondsUnit)),
             field.words(holding(field, int(field.bound()), secondsUnit)));
}

// The setting that says in which unit a relay timer counts.
const Field &unitOf(const Field &timer)
{
    // Every offset but TimerRelay1 counts as relay 2, so pass relay timers only. The table must
    // hold the unit field of both relays, as the search result is dereferenced directly.
    const int relay = timer.offset == offset::TimerRelay1 ? offset::Relay1 : offset::Relay2;
    return *std::find_if(fieldTable().begin(), fieldTable().end(), [relay](const Field &field) {
        return field.offset == relay && field.mask == relaybit::UnitSeconds;
    });
}

QString rawRange(int max)
{
    // The first arg() fills both %1, so a max of 3 gives "raw:0 to raw:3".
    return QStringLiteral("%1%2 to %1%3").arg(rawPrefix).arg(0).arg(max);
}

} // namespace

QString folded(QStringView text)
{
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace())
            out += c == u',' ? u'.' : c.toLower();
    }
    return out;
}

int choiceCount(const Field &field)
{
    switch (field.editor) {
    case Editor::LinkBit:
    case Editor::RelayBit:
        return 2;
    case Editor::RelayBehaviour:
        return 4;
    case Editor::None:
    case Editor::Number:
    case Editor::Mode:
        break;
    }
    return 0;
}

QString choiceWords(const Field &field, int value)
{
    return field.words(holding(field, value));
}

QStringList acceptedForms(const Field &field)
{
    const int bound = int(field.bound());
    switch (field.editor) {
    case Editor::Number:
        if (field.unit == Unit::RelayTimer) {
            const QString &unitKey = unitOf(field).key;
            return {QStringLiteral("%1 with %2 0,01 s").arg(range(field), unitKey),
                    QStringLiteral("%1 with %2 1 s").arg(range(field, true), unitKey),
                    rawRange(bound)};
        }
        return {range(field), rawRange(bound)};
    case Editor::LinkBit:
    case Editor::RelayBit:
    case Editor::RelayBehaviour: {
        QStringList forms;
        for (int value = 0; value < choiceCount(field); ++value)
            forms.append(choiceWords(field, value));
        forms.append(rawRange(choiceCount(field) - 1));
        return forms;
    }
    case Editor::Mode:
        return {QStringLiteral("Normalbetrieb"),
                QStringLiteral("Broadcastbetrieb, N Wiederholungen (N from 1 to %1)").arg(bound),
                QStringLiteral("%1 (the repetitions; 0 is Normalbetrieb)").arg(rawRange(bound))};
    case Editor::None:
        break;
    }
    return {QStringLiteral("not set here: the window has no entry for it")};
}

} // namespace vesk::cli
