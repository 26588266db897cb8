#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace vesk {

class ManualWindow;

// "Hand&buch": the manual on everything the window does beyond the help
// window's settings, in a window of its own.
class ManualController final : public QObject
{
    Q_OBJECT

public:
    ManualController(QWidget *window, QAction *item);

    void open();

private:
    QWidget *m_window;
    QPointer<ManualWindow> m_manual; // made when first asked for
};

} // namespace vesk
