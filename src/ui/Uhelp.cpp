/*
 * Runs the help dialog: the constructor fixes its size, place and buttons, and showContact fills
 * the labels from a contact record. The url label is display and data at once, because a
 * double-click on the homepage panel opens whatever text stands in it. So showContact has to run
 * before that link leads to the contact's web site.
 */
#include "Uhelp.h"
#include "ui_Uhelp.h"

#include "contact.h"
#include "look.h"
#include "weblink.h"

#include <QApplication>

Thelpform::Thelpform(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::Thelpform>())
{
    ui->setupUi(this);
    vesk::settleLayout(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // After setupUi and settleLayout, because it freezes whatever size they have left.
    setFixedSize(size());
    move(105, 105);

    ui->closebutton->setFocus(); // for the first showing
    connect(ui->closebutton, &QPushButton::clicked, this, &Thelpform::closebuttonClick);
    // The labels on the panel leave their double-clicks to it.
    connect(ui->homepage, &vesk::CaptionPanel::doubleClicked, this, &Thelpform::homepageDblClick);
}

// Defined here, where Ui::Thelpform is complete; the unique_ptr cannot delete the forward-declared
// type of the header.
Thelpform::~Thelpform() = default;

void Thelpform::showContact(const vesk::Contact &contact)
{
    vesk::setLabelText(ui->Firma, contact.company.toString());
    vesk::setLabelText(ui->strasse, contact.street.toString());
    vesk::setLabelText(ui->ort, contact.town.toString());
    vesk::setLabelText(ui->tel, tr("Tel. ") + contact.phone.toString());
    vesk::setLabelText(ui->fax, tr("Fax. ") + contact.fax.toString());
    vesk::setLabelText(ui->email, contact.email.toString());
    vesk::setLabelText(ui->url, contact.web.toString());
}

void Thelpform::closebuttonClick()
{
    close();
}

void Thelpform::homepageDblClick()
{
    QApplication::beep();
    emit beeped();
    vesk::openWebLink(ui->url->text());
}
