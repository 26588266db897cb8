#pragma once

#include "model/fieldtable.h"

#include <QString>
#include <QStringList>

namespace vesk {
class ConfigDocument;
}

namespace vesk::cli {

// The forms in which set takes a setting's value: as show prints it, or as
// the raw count after this prefix. keys lists them, and a refusal names them.
inline constexpr QLatin1StringView rawPrefix("raw:");

// Words compared as a user may type them: without blanks and case, a
// decimal point for the comma ("0,01 s" is "0.01s").
QString folded(QStringView text);

// How many values a choice (a check box, a radio pair, a combo) has; 0 for
// a number or a setting the window does not edit.
int choiceCount(const Field &field);
// The words show prints for a choice's value.
QString choiceWords(const Field &field, int value);

// Each accepted form of the field's value as a line of its own ("0,00 s to
// 655,35 s", "Timer-Funktion", "raw:0 to raw:65535"); for a setting the
// window does not edit, why it cannot be set.
QStringList acceptedForms(const Field &field);

// How set took one KEY=VALUE.
enum class Taken {
    Refused,   // not a form of the field's value; the document may hold part of it
    AsWritten, // stored as the text says
    Corrected, // stored otherwise (a count brought to its bound), with a warning
};

// The value's text through the operation of the field's control on the
// document, as set runs it for each assignment.
Taken takeValue(ConfigDocument &document, const Field &field, const QString &text);

} // namespace vesk::cli
