// The main window's "&Hilfe" menu: the help window on the settings, and the
// manual on everything else the window does.
#include "URxTx01.h"
#include "ui_URxTx01.h"

#include "languagemenu.h"
#include "manualwindow.h"

using namespace vesk;

void TForm1::setupHelpMenu()
{
    // "&Hilfe" becomes a menu in its place; its first item is the help
    // window as before, which F1 still opens.
    auto *menu = new QMenu(tr("&Hilfe"), ui->MainMenu1);
    menu->setObjectName(QStringLiteral("MHilfe"));
    ui->MainMenu1->insertMenu(ui->MMorvel, menu);
    ui->MainMenu1->removeAction(ui->MMorvel);
    menu->addAction(ui->MMorvel);

    // "H" is the help window's.
    Handbuch1 = menu->addAction(tr("Hand&buch"));
    Handbuch1->setObjectName(QStringLiteral("Handbuch1"));
    connect(Handbuch1, &QAction::triggered, this, &TForm1::Handbuch1Click);

    menu->addMenu(languageMenu(
        menu, [this](const QString &note) { showInfo(note); },
        [this](ChoiceStored why) { choiceNotStoredSaid(why); }));
}

// Made when first asked for: most starts never need it.
void TForm1::Handbuch1Click()
{
    if (!m_manual)
        m_manual = new ManualWindow(this);
    m_manual->present();
}
