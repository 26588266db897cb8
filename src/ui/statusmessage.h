#pragma once

#include <QString>

namespace vesk {

// A message for the status label.
struct StatusMessage
{
    QString text;
    bool failure = false; // red with a beep; black otherwise
    QString detail = {};  // what the text leaves out, in the label's tooltip
};

} // namespace vesk
