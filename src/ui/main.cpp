#include "URxTx01.h"
#include "Uhelp.h"
#include "files/jobchoices.h"
#include "language.h"
#include "look.h"
#include "starttrace.h"
#include "startup.h"
#include "windowending.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>

int main(int argc, char *argv[])
{
    qCDebug(vesk::startTrace, "main");
    QApplication app(argc, argv);
    qCDebug(vesk::startTrace, "application");
    // Before the windows are made: their texts are translated as they are made.
    vesk::installLanguage(app,
                          vesk::chooseLanguage(vesk::loadStoredText(vesk::StoredText::Language),
                                               QLocale::system().uiLanguages()));
    qCDebug(vesk::startTrace, "language");
    // The window's layout is fixed: Qt's -reverse and a right-to-left
    // language would mirror it, the dialogs and the arrows of the link diagram.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    vesk::installClassicLook();
    app.setWindowIcon(QIcon(QStringLiteral(":/vesk01.png")));
    qCDebug(vesk::startTrace, "look");

    TForm1 Form1;
    qCDebug(vesk::startTrace, "main window");
    Thelpform helpform(&Form1);
    Form1.setHelpWindow(&helpform);
    qCDebug(vesk::startTrace, "help window");
    const vesk::WindowEnding ending(Form1);
    Form1.show();
    vesk::traceWhenShown(&Form1);
    // A file opened from the desktop loads once the window is up.
    if (const QString file = vesk::fileArgument(app.arguments()); !file.isEmpty())
        QTimer::singleShot(0, &Form1, [&Form1, file] { Form1.loadFile(file); });
    return app.exec();
}
