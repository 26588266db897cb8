/*
 * Takes the keyboard focus off the transfer buttons before they are disabled and gives it back
 * once they are enabled.
 */
#include "transferfocus.h"

namespace vesk {

void TransferFocus::setButtonsEnabled(const QList<QWidget *> &buttons, bool enabled)
{
    if (buttons.isEmpty())
        return;
    QWidget *window = buttons.first()->window();
    // The focus has to go before setEnabled(false), or Qt would pass it on itself. A second call
    // to disable finds no button focused and keeps the one remembered.
    if (!enabled && buttons.contains(window->focusWidget())) {
        m_button = window->focusWidget();
        m_button->clearFocus();
    }
    for (QWidget *button : buttons)
        button->setEnabled(enabled);
    if (enabled) {
        // Comes after the buttons are enabled, since a disabled widget takes no focus. The
        // QPointer is null if the button was deleted meanwhile.
        if (m_button && !window->focusWidget())
            m_button->setFocus(Qt::OtherFocusReason);
        m_button = nullptr;
    }
}

} // namespace vesk
