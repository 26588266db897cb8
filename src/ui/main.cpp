#include "URxTx01.h"
#include "Uhelp.h"
#include "look.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    vesk::installClassicLook();
    app.setWindowIcon(QIcon(QStringLiteral(":/vesk01.png")));

    TForm1 Form1;
    Thelpform helpform(&Form1);
    Form1.setHelpWindow(&helpform);
    Form1.show();
    return app.exec();
}
