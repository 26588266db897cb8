// The yardsticks of the window's start: a bare Qt window of the main window's
// size that logs its start as the window does; with nothing in it, or with
// "--text" one line of text, the least a window with a font pays.
#include "ui/starttrace.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    qCDebug(vesk::startTrace, "main");
    QApplication app(argc, argv);
    qCDebug(vesk::startTrace, "application");
    QWidget window;
    window.setFixedSize(938, 597); // the main window's client area and its menu bar
    if (app.arguments().contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("Funksystem - Konfiguration"), &window);
    window.show();
    vesk::traceWhenShown(&window);
    return app.exec();
}
