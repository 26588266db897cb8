/*
 * Watches for modal dialogs being hidden and then activates the owner's window, provided that is
 * still visible. Events are observed, not consumed.
 */
#include "dialogfocus.h"

#include <QEvent>
#include <QWidget>

namespace vesk {

bool DialogFocusReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType()) {
        auto *dialog = static_cast<QWidget *>(watched);
        QWidget *owner = dialog->parentWidget();
        if (dialog->isWindow() && dialog->isModal() && owner && owner->window()->isVisible())
            owner->window()->activateWindow();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vesk
