#include "manualcontroller.h"

#include "manualwindow.h"

#include <QAction>

namespace vesk {

ManualController::ManualController(QWidget *window, QAction *item)
    : QObject(window), m_window(window)
{
    connect(item, &QAction::triggered, this, &ManualController::open);
}

// Made when first asked for: most starts never need it.
void ManualController::open()
{
    if (!m_manual)
        m_manual = new ManualWindow(m_window);
    m_manual->present();
}

} // namespace vesk
