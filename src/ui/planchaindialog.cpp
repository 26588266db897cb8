/*
 * Asks for the size, first address and folder of a planned chain and hands the answers over
 * through getters. The fields hold the state: a changed number runs boundsChanged(), which renews
 * the limits and the address text, and a changed folder switches the write button. Accepting looks
 * for files in the way first and may ask before it closes. The list behind stale() is set only by
 * an accept that goes through; the other getters read the fields at each call.
 */
#include "planchaindialog.h"

#include "files/shownpath.h"
#include "plan/chain.h"
#include "plantexts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace vesk {
namespace {

constexpr int TopAddress = 255;
constexpr int FewestDevices = 2;

} // namespace

PlanChainDialog::PlanChainDialog(QWidget *parent, const QString &templateNote,
                                 const QString &folder)
    : QDialog(parent), m_count(new QSpinBox(this)), m_first(new QSpinBox(this)),
      m_scheme(new QLabel(this)), m_folder(new QLineEdit(shownPath(folder), this))
{
    setObjectName(QStringLiteral("PlanChainDialog"));
    setWindowTitle(tr("Funkstrecke planen"));
    auto *layout = new QVBoxLayout(this);

    auto *note = new QLabel(templateNote, this);
    note->setObjectName(QStringLiteral("PlanTemplate"));
    note->setWordWrap(true);
    layout->addWidget(note);

    m_count->setObjectName(QStringLiteral("PlanCount"));
    m_first->setObjectName(QStringLiteral("PlanFirst"));
    m_count->setRange(FewestDevices, TopAddress);
    m_first->setRange(0, TopAddress);
    // Set after the ranges, because a spin box forces a value into its current range. Nothing is
    // connected yet, so boundsChanged() does not run here and the constructor calls it once at the
    // end.
    m_count->setValue(3);
    m_first->setValue(1);
    m_scheme->setObjectName(QStringLiteral("PlanScheme"));
    m_folder->setObjectName(QStringLiteral("PlanFolder"));
    auto *choose = new QPushButton(tr("Ordner &wählen…"), this);
    choose->setObjectName(QStringLiteral("PlanFolderChoose"));
    // Wide enough for the proposed path, within the main window's width.
    m_folder->setMinimumWidth(
        std::clamp(m_folder->fontMetrics().horizontalAdvance(m_folder->text()) + 16, 320, 560));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(choose);

    auto *form = new QFormLayout;
    form->addRow(tr("&Anzahl Geräte:"), m_count);
    form->addRow(tr("&Erste Adresse:"), m_first);
    form->addRow(tr("Adressen:"), m_scheme);
    form->addRow(tr("&Ordner:"), folderRow);
    // The folder row's label points at the name field.
    if (auto *label = qobject_cast<QLabel *>(form->labelForField(folderRow)))
        label->setBuddy(m_folder);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(this);
    m_write = buttons->addButton(tr("&Schreiben"), QDialogButtonBox::AcceptRole);
    m_write->setObjectName(QStringLiteral("PlanWrite"));
    buttons->addButton(tr("Abbrechen"), QDialogButtonBox::RejectRole);
    // QDialog::accept is virtual, so the button runs this class's override with its question.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    connect(m_count, &QSpinBox::valueChanged, this, &PlanChainDialog::boundsChanged);
    connect(m_first, &QSpinBox::valueChanged, this, &PlanChainDialog::boundsChanged);
    connect(m_folder, &QLineEdit::textChanged, this,
            [this] { m_write->setEnabled(!this->folder().isEmpty()); });
    connect(choose, &QPushButton::clicked, this, &PlanChainDialog::chooseFolder);
    boundsChanged();
    // The field got its text before the slot above was connected, so the button's first state is
    // set by hand. The parameter `folder` hides the method, hence this->.
    m_write->setEnabled(!this->folder().isEmpty());
}

int PlanChainDialog::count() const
{
    return m_count->value();
}

int PlanChainDialog::first() const
{
    return m_first->value();
}

QString PlanChainDialog::folder() const
{
    // Blanks around the path are dropped, so a field of blanks counts as empty and disables
    // writing. On Windows "C:\Plan " becomes "C:/Plan".
    return QDir::fromNativeSeparators(m_folder->text().trimmed());
}

QStringList PlanChainDialog::paths() const
{
    return plan::chainPaths(folder(), count());
}

void PlanChainDialog::accept()
{
    const QStringList taken = plan::takenPaths(paths());
    const QStringList stale = plan::staleSites(folder(), count());
    if (!taken.isEmpty() || !stale.isEmpty()) {
        const auto names = [](const QStringList &paths) {
            QStringList shown;
            for (const QString &path : paths)
                shown.append(QFileInfo(path).fileName());
            return shown;
        };
        QMessageBox question(
            QMessageBox::Question, windowTitle(),
            plantext::replaceQuestion(folder(), names(taken), names(stale), count()),
            QMessageBox::NoButton, this);
        question.setObjectName(QStringLiteral("PlanReplaceQuestion"));
        QPushButton *replace = question.addButton(tr("&Ersetzen"), QMessageBox::AcceptRole);
        // Enter falls on Abbrechen, so replacing files takes a deliberate choice.
        question.setDefaultButton(question.addButton(tr("Abbrechen"), QMessageBox::RejectRole));
        question.exec();
        // Escape and closing the box do not report `replace` either, so they return here too, with
        // the dialog still open and m_stale unchanged.
        if (question.clickedButton() != replace)
            return;
    }
    // Kept from before the question, so the caller gets exactly the list the user was shown, or an
    // empty one when there was nothing to ask about.
    m_stale = stale;
    QDialog::accept();
}

// Each number leaves the other the room that keeps the chain's top address
// within 255.
void PlanChainDialog::boundsChanged()
{
    // Each limit is 255 less the top address reached with the other number at its value and this
    // one at 0. If chainTop(3, 0) were 4, for instance, the first address could go up to 251. This
    // relies on chainTop() adding up the shares of both numbers.
    m_first->setMaximum(TopAddress - plan::chainTop(m_count->value(), 0));
    m_count->setMaximum(TopAddress - plan::chainTop(0, m_first->value()));
    m_scheme->setText(plantext::chainSchemeText(m_count->value(), m_first->value()));
}

void PlanChainDialog::chooseFolder()
{
    QFileDialog dialog(this, tr("Ordner wählen"), folder());
    dialog.setObjectName(QStringLiteral("PlanFolderDialog"));
    // Qt's own dialog, as the window's file dialogs, so that it looks the
    // same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling leaves the field as it was. A new text emits textChanged, which also updates the
    // write button.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_folder->setText(shownPath(dialog.selectedFiles().front()));
}

} // namespace vesk
