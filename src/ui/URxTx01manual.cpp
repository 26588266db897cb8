// The main window's "&Hilfe" menu: the help window on the settings, and the
// manual on everything else the window does.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "manualwindow.h"

using namespace vesk;

void TForm1::setupHelpMenu()
{
    connect(ui->Handbuch1, &QAction::triggered, this, &TForm1::Handbuch1Click);
}

// Made when first asked for: most starts never need it.
void TForm1::Handbuch1Click()
{
    if (!m_manual)
        m_manual = new ManualWindow(this);
    m_manual->present();
}
