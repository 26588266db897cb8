#pragma once

#include "files/jobchoices.h"

#include <QString>

class QWidget;

namespace vesk {

class StatusLine;

// What the main window lends the controllers of its features: the status
// label, the entry being typed, the redisplay, the transfer buttons, and the
// parent of their dialogs. The image and the port they reach through the
// document and the device link.
class WindowFace
{
public:
    virtual QWidget *dialogParent() = 0;
    virtual const StatusLine &infoLabel() const = 0;
    // Results and notes in black; failures in red with a beep.
    virtual void showInfo(const QString &text, const QString &detail = {}) = 0;
    virtual void showFailure(const QString &text, const QString &detail = {}) = 0;
    // The entry typed into the focused edit, as leaving the field would.
    virtual void commitFocusedEntry() = 0;
    virtual void showdata() = 0;
    virtual void buttonsEnabled(bool enabled) = 0;
    // Why no transfer, check or search may start now, or empty.
    virtual QString lineTaken() const = 0;
    // A device search holds every port, the window's among them, while it runs.
    virtual bool searching() const = 0;
    // Says that a remembered choice could not be stored.
    virtual void choiceNotStoredSaid(ChoiceStored why) = 0;

protected:
    ~WindowFace() = default;
};

} // namespace vesk
