#include "URxTx01.h"
#include "Uhelp.h"
#include "files/jobchoices.h"
#include "language.h"
#include "look.h"
#include "startup.h"
#include "windowending.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Before the windows are made: their texts are translated as they are made.
    vesk::installLanguage(app,
                          vesk::chooseLanguage(vesk::loadStoredText(vesk::StoredText::Language),
                                               QLocale::system().uiLanguages()));
    // The window's layout is fixed: Qt's -reverse and a right-to-left
    // language would mirror it, the dialogs and the arrows of the link diagram.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    vesk::installClassicLook();
    app.setWindowIcon(QIcon(QStringLiteral(":/vesk01.png")));

    TForm1 Form1;
    Thelpform helpform(&Form1);
    Form1.setHelpWindow(&helpform);
    const vesk::WindowEnding ending(Form1);
    Form1.show();
    // A file opened from the desktop loads once the window is up.
    if (const QString file = vesk::fileArgument(app.arguments()); !file.isEmpty())
        QTimer::singleShot(0, &Form1, [&Form1, file] { Form1.loadFile(file); });
    return app.exec();
}
