#pragma once

#include "configimage.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace vesk {

// What one step of a setting's number stands for.
enum class Unit {
    None,             // addresses, counts, flags and choices
    Seconds,          // 1 s
    CentiSeconds,     // 0.01 s
    HalfMilliseconds, // 0.5 ms
    RelayTimer,       // 0.01 s or 1 s, as the timer-unit bit of the relay's byte says
};

// The unit as written after a number ("s", "0,01 s", "0,5 ms"); empty for None.
QString unitText(Unit unit);

// How the window edits a setting, and so how the command-line tool sets it.
enum class Editor {
    None,           // nothing edits it: versions, spare bits, bytes without a meaning
    Number,         // an edit, through checkin with the bound of the field's width
    LinkBit,        // a check box of byte 9
    RelayBehaviour, // a relay's combo (bits 0-1 of byte 90 or 91)
    RelayBit,       // a radio pair of byte 90 or 91: switching function or timer unit
    Mode,           // the radio pair "Normalbetrieb" / "Broadcastbetrieb"
};

// When a number edit selects its whole text, so that typing replaces it.
enum class Selects {
    OnClick,
    OnClickAndFocus,
    OnClickFocusAndDoubleClick,
};

// A control of the window by its component name, with the name a screen
// reader says for it; empty when its own caption says it.
struct Control
{
    QString name;
    QString accessibleName = {};
};

// One setting of the configuration image: the single description of the
// image that the window's controls and compare, the command-line tool and
// any report read. Bytes without a meaning are settings too, named by their
// offset.
struct Field
{
    QString key;  // stable English key for scripts: "own_address", "relay1_timer", "byte17"
    QString name; // German, as the window labels it: "Eigene Adresse B"; "Byte 17"; see shownText()
    int offset;
    int width;   // bytes: 1, or 2 (a 16-bit value low byte first; for a version major, minor)
    quint8 mask; // the bits of a one-byte field; 0xFF for whole bytes
    Unit unit;
    // False for the version bytes 124 to 127 (stamped by the tool or fixed by
    // the device), and for a second view of bits an earlier field compares.
    bool compared;
    QString (*wordsOf)(const Field &, const ConfigImage &);
    Editor editor = Editor::None;
    // The control that edits it; of a radio pair the button that sets the
    // bit (or chooses broadcast), whose partner clears it.
    Control control = {};
    Control partner = {};
    Selects selects = Selects::OnClickAndFocus; // number edits only

    // The stored number: the masked bits moved down to bit 0, or the 16-bit value.
    int value(const ConfigImage &image) const;
    // A number edit's bound, and the characters it takes and shows.
    qint64 bound() const { return width == 2 ? 65535 : 255; }
    int digits() const { return width == 2 ? 5 : 3; }
    // The value as the window would say it: "Timer-Funktion", "12,00 s",
    // "Broadcastbetrieb, 5 Wiederholungen".
    QString words(const ConfigImage &image) const { return wordsOf(*this, image); }
    // Back from words to the stored number, for a number with a unit: the
    // amount as words() writes it ("0,12 s", "12,5 ms"), the blank before
    // the unit optional, a decimal point taken like the comma. Nothing when
    // the text is no such amount or no whole number of the field's steps.
    std::optional<qint64> countOfAmount(const ConfigImage &image, QStringView text) const;
    // Whether any of the field's bits differ between the two images.
    bool differs(const ConfigImage &a, const ConfigImage &b) const;
    // A byte that only the table's completion names ("byte17", "Byte 17"):
    // no setting gives it a meaning.
    bool carriesNoMeaning() const
    {
        return editor == Editor::None && compared && mask == 0xFF && width == 1;
    }
};

// Every setting, ordered by offset and, within one byte, by its lowest bit.
// Together the compared fields cover every bit of bytes 0 to 123 exactly once.
// The table lives as long as the program, so pointers into it stay valid.
const QList<Field> &fieldTable();

// The field with this key, or nullptr.
const Field *findField(QStringView key);

// The field that the control of this component name edits (either button of
// a radio pair), or nullptr.
const Field *fieldOfControl(QStringView name);

// The twelve number edits of the window, in the order of the table.
const QList<const Field *> &numericFields();

// The items of the relay behaviour combos, by the value of bits 0 and 1
// (2, which no editor produces, shows as the last item like 3).
// German, UTF-8; shownText() gives them in the window's language.
inline constexpr std::array<const char *, 3> relayBehaviourItems{
    QT_TRANSLATE_NOOP("vesk::Field", "keine Änderung bei Fehler (Schaltbetrieb)"),
    QT_TRANSLATE_NOOP("vesk::Field", "Fehler -> abgefallen  ;  Empfang o.k. -> Schaltbetrieb"),
    QT_TRANSLATE_NOOP("vesk::Field", "Fehler -> abgefallen  ;  Empfang o.k. -> angezogen"),
};

// The combo item that displays a relay byte: 0, 1, or 2 for bits 2 and 3.
int relayBehaviourItem(quint8 relayByte);

// A German text of the table (a setting's name, a control's name for screen
// readers, a relay behaviour) in the language the program has installed; as
// it is when none is, as for vesk01-cli.
QString shownText(QStringView german);

} // namespace vesk
