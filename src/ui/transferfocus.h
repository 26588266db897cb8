#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace vesk {

// The keyboard focus while the transfer buttons are off. Qt hands the focus
// of a button that is disabled to the next control in the focus chain,
// where keys typed during the transfer would change the image, and Ctrl+Z
// with it. So the focus rests on the window alone while the buttons are off,
// where only the window's shortcuts take keys, and returns to the button
// when they are on again, unless the user has put it elsewhere meanwhile.
class TransferFocus
{
public:
    void setButtonsEnabled(const QList<QWidget *> &buttons, bool enabled);

private:
    QPointer<QWidget> m_button; // had the focus when the buttons went off
};

} // namespace vesk
