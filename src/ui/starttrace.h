#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace vesk {

// The steps of the start, each logged as it ends: with
// QT_LOGGING_RULES="vesk.startup.debug=true" the log shows where the start's
// time goes, and the start-up benchmark times the lines as they come.
inline const QLoggingCategory &startTrace()
{
    static const QLoggingCategory category("vesk.startup", QtWarningMsg);
    return category;
}

// Logs "shown" once the window is first on the screen: after the event that
// exposed it, and with it the first painting of its controls, has been
// handled. Called right after the window's show(). Header only, so that a
// bare window to compare with logs alike.
inline void traceWhenShown(QWidget *window)
{
    class Shown final : public QObject
    {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Expose) {
                watched->removeEventFilter(this);
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        qCDebug(startTrace, "shown");
                        deleteLater();
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
    };
    if (!startTrace().isDebugEnabled())
        return;
    window->windowHandle()->installEventFilter(new Shown(window));
}

} // namespace vesk
