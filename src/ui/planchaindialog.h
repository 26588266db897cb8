#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vesk {

// "Funkstrecke planen": how many devices, the first address and the folder
// of a chain whose files are made from the window's image. The two numbers
// bound each other so that no address of the chain passes 255.
class PlanChainDialog : public QDialog
{
    Q_OBJECT

public:
    PlanChainDialog(QWidget *parent, const QString &templateNote, const QString &folder);

    int count() const;
    int first() const;
    QString folder() const;
    // The files the chain is written to.
    QStringList paths() const;
    // The sites of an earlier plan in the folder, beyond the chain, that the
    // user agreed to remove.
    QStringList stale() const { return m_stale; }

    // Files that are there already are replaced, and sites beyond the chain
    // removed, only when the user says so; otherwise the dialog stays open
    // for another folder.
    void accept() override;

private:
    void boundsChanged();
    void chooseFolder();

    QSpinBox *m_count = nullptr;
    QSpinBox *m_first = nullptr;
    QLabel *m_scheme = nullptr;
    QLineEdit *m_folder = nullptr;
    QPushButton *m_write = nullptr;
    QStringList m_stale;
};

} // namespace vesk
