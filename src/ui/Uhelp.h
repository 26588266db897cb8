#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class Thelpform;
}
namespace vesk {
struct Contact;
}

// The help window: a short help text, the maker's contact block and a link
// to the maker's web site. Created once and shown modally, it keeps its
// scroll position between showings.
class Thelpform : public QDialog
{
    Q_OBJECT

public:
    explicit Thelpform(QWidget *parent = nullptr);
    ~Thelpform() override;

    void showContact(const vesk::Contact &contact);

signals:
    void beeped();

private:
    void closebuttonClick();
    void homepageDblClick();

    std::unique_ptr<Ui::Thelpform> ui;
};
