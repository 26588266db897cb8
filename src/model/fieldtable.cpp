/*
 * Describes the image as one sorted table of fields, so that showing, editing and comparing work
 * from the same rows. namedFields() lists the bytes and bits with a meaning, and buildTable() adds
 * a plain row for each byte left over. fieldTable() builds this once and keeps it, and the lookup
 * functions hand out pointers into it. A field turns its bytes into a number with value() and into
 * words with its row's function; countOfAmount() goes the other way, from an amount with a unit to
 * the stored count.
 */
#include "fieldtable.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>

namespace vesk {
namespace {

// German decimal comma: 1200 hundredths are "12,00".
QString decimal(int value, int divisor, int decimals)
{
    // The remainder is padded with zeros to the given number of decimals, so 1205 hundredths
    // become "12,05" and not "12,5".
    int fraction = value % divisor;
    // A remainder of 1 is half a unit and has to read as 5 tenths: 5 half milliseconds give "2,5".
    if (divisor == 2)
        fraction *= 5; // halves written as scaled
    return QStringLiteral("%1,%2")
        .arg(value / divisor)
        .arg(fraction, decimals, 10, QLatin1Char('0'));
}

// Writes a stored count as an amount in whole units, such as 200 half milliseconds as "100,0 ms".
// A RelayTimer has to be resolved by shownUnit() first; here it would come out as a bare number.
QString amount(int value, Unit unit)
{
    switch (unit) {
    case Unit::Seconds:
        return QStringLiteral("%1 s").arg(value);
    case Unit::CentiSeconds:
        return decimal(value, 100, 2) + QStringLiteral(" s");
    case Unit::HalfMilliseconds:
        return decimal(value, 2, 1) + QStringLiteral(" ms");
    case Unit::None:
    case Unit::RelayTimer:
        break;
    }
    return QString::number(value);
}

// The unit a number's words are written in; RelayTimer as the relay's
// timer-unit bit says.
Unit shownUnit(const Field &f, const ConfigImage &image)
{
    if (f.unit != Unit::RelayTimer)
        return f.unit;
    // Only the two relay timer rows carry this unit, so an offset other than relay 1's timer means
    // relay 2. A further row with RelayTimer would need its own case.
    const int relay = f.offset == offset::TimerRelay1 ? offset::Relay1 : offset::Relay2;
    // The same count reads differently by this bit: 150 is "150 s" with it set and "1,50 s" with
    // it clear. Changing the unit therefore changes the words of the timer field although its own
    // bytes stay.
    return image.at(relay) & relaybit::UnitSeconds ? Unit::Seconds : Unit::CentiSeconds;
}

QString numberWords(const Field &f, const ConfigImage &image)
{
    return amount(f.value(image), shownUnit(f, image));
}

QString flagWords(const Field &f, const ConfigImage &image)
{
    return f.value(image) ? QCoreApplication::translate("vesk::Field", "ja")
                          : QCoreApplication::translate("vesk::Field", "nein");
}

QString relayFunctionWords(const Field &f, const ConfigImage &image)
{
    return f.value(image) ? QCoreApplication::translate("vesk::Field", "Timer-Funktion")
                          : QCoreApplication::translate("vesk::Field", "Tast-Funktion");
}

QString timerUnitWords(const Field &f, const ConfigImage &image)
{
    return f.value(image) ? QStringLiteral("1 s") : QStringLiteral("0,01 s");
}

QString relayBehaviourWords(const Field &f, const ConfigImage &image)
{
    const int bits = f.value(image);
    // The mask leaves 0 to 3 and relayBehaviourItem() maps these to items 0, 1, 2 and 2, so the
    // index stays within three items.
    QString text =
        shownText(QString::fromUtf8(relayBehaviourItems[relayBehaviourItem(quint8(bits))]));
    // 2 looks like 3 in the window; say so, or a compare would show two equal texts.
    if (bits == 2)
        text += QCoreApplication::translate("vesk::Field", " (Bitwert 2)");
    return text;
}

QString modeWords(const Field &f, const ConfigImage &image)
{
    const int repetitions = f.value(image);
    if (repetitions == 0)
        return QCoreApplication::translate("vesk::Field", "Normalbetrieb");
    // Singular and plural are separate texts, each translated as a whole; the number goes in after
    // the translation.
    return repetitions == 1
               ? QCoreApplication::translate("vesk::Field", "Broadcastbetrieb, 1 Wiederholung")
               : QCoreApplication::translate("vesk::Field", "Broadcastbetrieb, %1 Wiederholungen")
                     .arg(repetitions);
}

QString versionWords(const Field &f, const ConfigImage &image)
{
    // Reads the two bytes one by one, because value() would join them low byte first: bytes 3 and
    // 1 would give 259 instead of "3.1".
    return QStringLiteral("%1.%2").arg(image.at(f.offset)).arg(image.at(f.offset + 1));
}

QString spareBitsWords(const Field &f, const ConfigImage &image)
{
    // The bits stay in their places and are not shifted down as value() does. With the mask 0xF8 a
    // byte 0xAD shows as "0xA8".
    const QString hex =
        QStringLiteral("%1").arg(image.at(f.offset) & f.mask, 2, 16, QLatin1Char('0'));
    // Upper case is applied before the prefix is added, so the "x" stays small.
    return QStringLiteral("0x") + hex.toUpper();
}

// Also the mask of the two-byte rows, where differs() applies it to each byte in turn.
constexpr quint8 Whole = 0xFF;
// The complement is computed as an int, so the cast cuts it back to a byte: the three link bits
// make 0x07 and leave 0xF8.
constexpr quint8 SpareLinkBits =
    quint8(~(linkbit::TransmitSelf | linkbit::AckRequired | linkbit::CyclicReport));
// The four named relay bits make 0x0F and leave 0xF0. A bit that gets a meaning has to join this
// list, or two rows would cover it.
constexpr quint8 SpareRelayBits =
    quint8(~(relaybit::BehaviourMask | relaybit::TimerFunction | relaybit::UnitSeconds));

// The rows of one byte split it by mask without gaps: byte 9 into 0x01, 0x02, 0x04 and 0xF8, bytes
// 90 and 91 into 0x03, 0x04, 0x08 and 0xF0. Byte 92 is the exception, with two rows over the whole
// byte. The texts are only marked for translation here and stay German in the table; shownText()
// translates them when they are shown.
QList<Field> namedFields()
{
    using enum Unit; // Editor's None would clash with Unit's
    constexpr Editor Number = Editor::Number, LinkBit = Editor::LinkBit,
                     RelayBehaviour = Editor::RelayBehaviour, RelayBit = Editor::RelayBit,
                     Mode = Editor::Mode;
    // The rows keep their own layout: clang-format puts every member of a row
    // that ends in a control on a line of its own.
    // clang-format off
    return {
        {"transmit_self", QT_TRANSLATE_NOOP("vesk::Field", "selbst senden"), offset::LinkOptions, 1, linkbit::TransmitSelf, None,
         true, flagWords, LinkBit, {"CBtransmit"}},
        {"ack_required", QT_TRANSLATE_NOOP("vesk::Field", "Rückmeldung erforderlich"), offset::LinkOptions, 1, linkbit::AckRequired,
         None, true, flagWords, LinkBit, {"CB_BC", QT_TRANSLATE_NOOP("vesk::Field", "Rückmeldung erforderlich")}},
        {"cyclic_report", QT_TRANSLATE_NOOP("vesk::Field", "zykl. Meldung erforderlich"), offset::LinkOptions, 1,
         linkbit::CyclicReport, None, true, flagWords, LinkBit,
         {"CB_AB", QT_TRANSLATE_NOOP("vesk::Field", "Zyklische Meldung erforderlich")}},
        {"byte9_bits3_7", QT_TRANSLATE_NOOP("vesk::Field", "Byte 9, Bits 3–7"), offset::LinkOptions, 1, SpareLinkBits, None, true,
         spareBitsWords},
        {"own_address", QT_TRANSLATE_NOOP("vesk::Field", "Eigene Adresse B"), offset::OwnAddress, 1, Whole, None, true, numberWords,
         Number, {"Adr_self", QT_TRANSLATE_NOOP("vesk::Field", "Eigene Adresse B")}},
        {"target_address", QT_TRANSLATE_NOOP("vesk::Field", "Zieladresse C"), offset::TargetAddress, 1, Whole, None, true,
         numberWords, Number, {"Adr_fremd1", QT_TRANSLATE_NOOP("vesk::Field", "Zieladresse C")}},
        {"source_address", QT_TRANSLATE_NOOP("vesk::Field", "Empfang von Adresse A"), offset::SourceAddress, 1, Whole, None, true,
         numberWords, Number, {"AdrRx", QT_TRANSLATE_NOOP("vesk::Field", "Empfang von Adresse A")}},
        // The system parameters sit on a panel that stays hidden; their edits
        // select their text on a click only.
        {"hf_timeout", QT_TRANSLATE_NOOP("vesk::Field", "Systemparameter: HF-Timeout"), offset::HfTimeout, 1, Whole, HalfMilliseconds,
         true, numberWords, Number, {"timeoutprot", QT_TRANSLATE_NOOP("vesk::Field", "HF-Timeout")}, {}, Selects::OnClick},
        {"repeat_time", QT_TRANSLATE_NOOP("vesk::Field", "Systemparameter: nächster Versuch"), offset::RepeatTime, 1, Whole,
         HalfMilliseconds, true, numberWords, Number, {"repeattime", QT_TRANSLATE_NOOP("vesk::Field", "Nächster Versuch")}, {},
         Selects::OnClick},
        {"repeat_count", QT_TRANSLATE_NOOP("vesk::Field", "Systemparameter: Anzahl Versuche"), offset::RepeatCount, 1, Whole, None,
         true, numberWords, Number, {"repeatcnt", QT_TRANSLATE_NOOP("vesk::Field", "Anzahl Versuche")}, {}, Selects::OnClick},
        {"report_interval", QT_TRANSLATE_NOOP("vesk::Field", "autom. Meldeintervall B"), offset::ReportInterval, 2, Whole, Seconds,
         true, numberWords, Number, {"Testzyklus", QT_TRANSLATE_NOOP("vesk::Field", "Autom. Meldeintervall B in Sekunden")}},
        {"relay1_timer", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Timer"), offset::TimerRelay1, 2, Whole, RelayTimer, true,
         numberWords, Number, {"TimerR1", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Timer")}},
        {"relay2_timer", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Timer"), offset::TimerRelay2, 2, Whole, RelayTimer, true,
         numberWords, Number, {"timerR2", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Timer")}},
        {"timeout_bc", QT_TRANSLATE_NOOP("vesk::Field", "Fehlerzustand nach (B→C)"), offset::TimeoutBC, 2, Whole, CentiSeconds, true,
         numberWords, Number,
         {"timeoutBC", QT_TRANSLATE_NOOP("vesk::Field", "Fehlerzustand nach x 0.01 Sekunden ohne Antwort von C")}, {},
         Selects::OnClickFocusAndDoubleClick},
        {"timeout_ab", QT_TRANSLATE_NOOP("vesk::Field", "Fehler A→B nach"), offset::TimeoutAB, 2, Whole, Seconds, true, numberWords,
         Number, {"timeoutAB", QT_TRANSLATE_NOOP("vesk::Field", "Fehlerzustand nach Sekunden ohne Nachricht von A")}},
        {"relay1_behaviour", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Betriebsart mit überwachter Funkstrecke"), offset::Relay1, 1,
         relaybit::BehaviourMask, None, true, relayBehaviourWords, RelayBehaviour,
         {"VRelais1", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Betriebsart")}},
        {"relay1_function", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Funktion"), offset::Relay1, 1, relaybit::TimerFunction, None,
         true, relayFunctionWords, RelayBit, {"RBF12", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Timer-Funktion")},
         {"RBF11", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Tast-Funktion")}},
        {"relay1_timer_unit", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Timer-Einheit"), offset::Relay1, 1, relaybit::UnitSeconds,
         None, true, timerUnitWords, RelayBit, {"RBT12", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Timer in Sekunden")},
         {"RBT11", QT_TRANSLATE_NOOP("vesk::Field", "Relais 1: Timer in 0.01 s")}},
        {"byte90_bits4_7", QT_TRANSLATE_NOOP("vesk::Field", "Byte 90, Bits 4–7"), offset::Relay1, 1, SpareRelayBits, None, true,
         spareBitsWords},
        {"relay2_behaviour", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Betriebsart mit überwachter Funkstrecke"), offset::Relay2, 1,
         relaybit::BehaviourMask, None, true, relayBehaviourWords, RelayBehaviour,
         {"VRelais2", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Betriebsart")}},
        {"relay2_function", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Funktion"), offset::Relay2, 1, relaybit::TimerFunction, None,
         true, relayFunctionWords, RelayBit, {"RBF22", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Timer-Funktion")},
         {"RBF21", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Tast-Funktion")}},
        {"relay2_timer_unit", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Timer-Einheit"), offset::Relay2, 1, relaybit::UnitSeconds,
         None, true, timerUnitWords, RelayBit, {"RBT22", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Timer in Sekunden")},
         {"RBT21", QT_TRANSLATE_NOOP("vesk::Field", "Relais 2: Timer in 0.01 s")}},
        {"byte91_bits4_7", QT_TRANSLATE_NOOP("vesk::Field", "Byte 91, Bits 4–7"), offset::Relay2, 1, SpareRelayBits, None, true,
         spareBitsWords},
        {"mode", QT_TRANSLATE_NOOP("vesk::Field", "Betriebsart"), offset::Mode, 1, Whole, None, true, modeWords, Mode,
         {"RBbroadcast"}, {"RBnormal"}},
        // The same byte as the number the window edits; "Betriebsart" compares it.
        {"repetitions", QT_TRANSLATE_NOOP("vesk::Field", "Wiederholungen"), offset::Mode, 1, Whole, None, false, numberWords, Number,
         {"burst", QT_TRANSLATE_NOOP("vesk::Field", "Wiederholungen")}},
        {"software_version", QT_TRANSLATE_NOOP("vesk::Field", "Software-Version"), offset::SoftwareMajor, 2, Whole, None, false,
         versionWords},
        {"firmware", QT_TRANSLATE_NOOP("vesk::Field", "Firmware"), offset::FirmwareMajor, 2, Whole, None, false, versionWords},
    };
    // clang-format on
}

QList<Field> buildTable()
{
    QList<Field> table = namedFields();
    std::array<bool, ConfigImage::Size> named{};
    // Marks whole bytes, whatever the mask. A named byte gets no plain row later, so its rows must
    // cover all its bits themselves, which is what the spare-bit rows are for.
    for (const Field &f : table)
        std::fill_n(named.begin() + f.offset, f.width, true);
    for (int n = 0; n < ConfigImage::Size; ++n) {
        // A plain row takes its key and text from the byte's number, such as "byte12", and names
        // no editor or control.
        if (!named[n])
            table.append({QStringLiteral("byte%1").arg(n), QStringLiteral("Byte %1").arg(n), n, 1,
                          Whole, Unit::None, true, numberWords});
    }
    // Orders by offset and, within a byte, by the lowest bit of the mask, so byte 90 lists
    // behaviour (0), function (2), timer unit (3) and spare bits (4). The sort has to be stable:
    // "mode" and "repetitions" tie on both and keep the order they have in namedFields().
    std::stable_sort(table.begin(), table.end(), [](const Field &a, const Field &b) {
        if (a.offset != b.offset)
            return a.offset < b.offset;
        return std::countr_zero(a.mask) < std::countr_zero(b.mask);
    });
    return table;
}

} // namespace

QString shownText(QStringView german)
{
    // The context has to be the one the rows are marked with, or no translation is found and the
    // German text comes back.
    return QCoreApplication::translate("vesk::Field", german.toUtf8().constData());
}

// Names the size of one step of the stored count, not the unit that amount() writes. Without an
// image the relay's unit bit is unknown, so RelayTimer names both steps.
QString unitText(Unit unit)
{
    switch (unit) {
    case Unit::None:
        break;
    case Unit::Seconds:
        return QStringLiteral("s");
    case Unit::CentiSeconds:
        return QStringLiteral("0,01 s");
    case Unit::HalfMilliseconds:
        return QStringLiteral("0,5 ms");
    case Unit::RelayTimer:
        return QStringLiteral("0,01 s oder 1 s");
    }
    return QString();
}

int Field::value(const ConfigImage &image) const
{
    // The mask is left out here, which is right only while every two-byte row uses the whole of
    // both bytes.
    if (width == 2)
        return image.u16(offset);
    // Shifts the field down to bit 0, so a flag gives 0 or 1 whatever its place: mask 0x08 on byte
    // 0x0C gives 8, shifted by 3 gives 1. The mask must not be 0.
    return (image.at(offset) & mask) >> std::countr_zero(mask);
}

// The reverse of amount(): "12,00 s" gives 1200 for a field in hundredths. The result is empty
// when the field has no unit, the unit does not match or the amount falls between two steps. The
// range is not checked here, so a count may be negative or above the field's bound.
std::optional<qint64> Field::countOfAmount(const ConfigImage &image, QStringView text) const
{
    struct Step
    {
        QLatin1StringView unit;
        int perUnit; // steps in one unit
    };
    Step step{QLatin1StringView(), 1};
    // Uses the unit of the moment, so for a relay timer "2 s" gives 2 or 200, depending on the
    // unit bit in the image.
    switch (shownUnit(*this, image)) {
    case Unit::Seconds:
        step = {QLatin1StringView("s"), 1};
        break;
    case Unit::CentiSeconds:
        step = {QLatin1StringView("s"), 100};
        break;
    case Unit::HalfMilliseconds:
        step = {QLatin1StringView("ms"), 2};
        break;
    case Unit::None:
    case Unit::RelayTimer:
        return std::nullopt;
    }
    text = text.trimmed();
    // "ms" also ends in "s"; without the second test "5 ms" would get past the unit check of a
    // field in seconds.
    if (!text.endsWith(step.unit) || (step.unit == u"s" && text.endsWith(u"ms")))
        return std::nullopt;
    text = text.chopped(step.unit.size()).trimmed();
    // Whole and fraction digits; a sign only in front.
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.mid(1);
    // Comma and point both count as the decimal sign. A text with more than one of them leaves one
    // in a digit part, where the digit check below refuses it.
    const qsizetype point = std::max(text.indexOf(u','), text.indexOf(u'.'));
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView fraction = point < 0 ? QStringView() : text.mid(point + 1);
    // The digits 0 to 9 only: toLongLong() reads no other script's digits, and
    // they would count as 0.
    const auto digits = [](QStringView part) {
        return std::all_of(part.begin(), part.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    // Digits are needed in front of the sign and behind it: ",5" and "5," are both refused, as is
    // a second plus or minus.
    if (whole.isEmpty() || whole.size() > 9 || fraction.size() > 9 || !digits(whole) ||
        !digits(fraction) || (point >= 0 && fraction.isEmpty()))
        return std::nullopt;
    // count = (whole + fraction) * perUnit, exactly: the fraction must make
    // whole steps. Nine digits each way keep every product within 64 bits.
    qint64 scale = 1;
    // Counts the digits as typed, leading zeros included, so "05" is 5 over 100 and not 5 over 10.
    for (qsizetype i = 0; i < fraction.size(); ++i)
        scale *= 10;
    // Multiplied before dividing to stay in whole numbers. For "0,5 s" in hundredths this is 5 *
    // 100 = 500, and over the scale 10 it gives 50 steps.
    const qint64 fractionSteps = (fraction.isEmpty() ? 0 : fraction.toLongLong()) * step.perUnit;
    // "1,005 s" in hundredths gives 500 over 1000, half a step, and is refused instead of rounded.
    if (fractionSteps % scale != 0)
        return std::nullopt;
    const qint64 count = whole.toLongLong() * step.perUnit + fractionSteps / scale;
    return negative ? -count : count;
}

bool Field::differs(const ConfigImage &a, const ConfigImage &b) const
{
    // Compares the stored bits and not the words, so a relay timer whose unit bit alone changed
    // does not differ; the timer-unit row does.
    for (int n = offset; n < offset + width; ++n) {
        if ((a.at(n) ^ b.at(n)) & mask)
            return true;
    }
    return false;
}

const QList<Field> &fieldTable()
{
    // Built at the first call and const from then on, so pointers to its rows stay valid until the
    // program ends.
    static const QList<Field> table = buildTable();
    return table;
}

const Field *findField(QStringView key)
{
    const QList<Field> &table = fieldTable();
    // Keys are compared exactly, including upper and lower case; an unknown key gives null, which
    // the caller has to check.
    const auto it =
        std::find_if(table.begin(), table.end(), [key](const Field &f) { return f.key == key; });
    return it == table.end() ? nullptr : &*it;
}

const Field *fieldOfControl(QStringView name)
{
    // Rows without a control or a partner have no name there, so an empty name would match one of
    // them.
    if (name.isEmpty())
        return nullptr;
    const QList<Field> &table = fieldTable();
    // Both buttons of a radio pair lead to the same row: "RBF12" and "RBF11" each find the
    // function of relay 1.
    const auto it = std::find_if(table.begin(), table.end(), [name](const Field &f) {
        return f.control.name == name || f.partner.name == name;
    });
    return it == table.end() ? nullptr : &*it;
}

const QList<const Field *> &numericFields()
{
    // Collected once, in table order. The pointers refer to the static list of fieldTable() and
    // stay valid with it.
    static const QList<const Field *> edits = [] {
        QList<const Field *> fields;
        for (const Field &f : fieldTable()) {
            if (f.editor == Editor::Number)
                fields.append(&f);
        }
        return fields;
    }();
    return edits;
}

int relayBehaviourItem(quint8 relayByte)
{
    // This bit decides alone, so 2 and 3 both give item 2. setRelayBehaviour() writes 3 for that
    // item, so choosing it again turns a stored 2 into 3.
    if (relayByte & relaybit::HoldOnReception)
        return 2;
    return (relayByte & relaybit::DropOnFailure) ? 1 : 0;
}

} // namespace vesk
