/*
 * Builds the whole result dialog in its constructor, top to bottom: what was compared, the
 * differences, the fingerprints, the buttons. It keeps no members and changes no image; its one
 * answer is the accepted signal, on which the caller acts. The wording comes from the compare
 * texts, so that the target only has to be passed on.
 */
#include "comparedialog.h"

#include "files/shownpath.h"
#include "resulttable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vesk {
namespace {

// Rows the table shows at least before it scrolls.
constexpr int VisibleRows = 15;

} // namespace

CompareDialog::CompareDialog(QWidget *parent, CompareTarget target, const QString &otherName,
                             const QList<Difference> &differences, const ConfigImage &window,
                             const ConfigImage &other)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(compareTitle(target));
    auto *layout = new QVBoxLayout(this);
    auto *compared = new QLabel(compareWith(target, otherName), this);
    compared->setObjectName(QStringLiteral("Verglichen"));
    compared->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label shows a file without its folder, since compareWith cuts it off. A device's port is
    // shown whole there and needs no tooltip.
    if (target == CompareTarget::File)
        compared->setToolTip(shownPath(otherName)); // the folder too
    layout->addWidget(compared);

    if (differences.isEmpty()) {
        auto *none = new QLabel(tr("Keine Unterschiede"), this);
        none->setObjectName(QStringLiteral("KeineUnterschiede"));
        layout->addWidget(none);
    } else {
        QList<QStringList> rows;
        // The cells must keep the order of the column headings below: setting, window, other side.
        // So `left` has to be the window's value and `right` the other one's, and `field` must not
        // be null.
        for (const Difference &d : differences)
            rows.append({shownText(d.field->name), d.left, d.right});
        QTableWidget *table =
            newResultTable(this, tr("Unterschiede"),
                           {tr("Einstellung"), tr("Fenster"), compareColumn(target)}, rows);
        addFittedTable(layout, table, VisibleRows);
    }
    auto *fingerprints = new QLabel(compareFingerprints(target, window, other), this);
    fingerprints->setObjectName(QStringLiteral("Fingerabdruecke"));
    fingerprints->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(fingerprints);

    // Return closes: one key must not replace the window's image. Taking the
    // device's data over is a click or the button's access key.
    QDialogButtonBox *buttons = newCloseButtons(this);
    QPushButton *take = buttons->addButton(compareTakeOver(target), QDialogButtonBox::AcceptRole);
    take->setObjectName(target == CompareTarget::Device ? QStringLiteral("Geraetedatenuebernehmen")
                                                        : QStringLiteral("Dateidatenuebernehmen"));
    // Push buttons in a QDialog are auto-default from the start, and one with the focus would then
    // be pressed by Return.
    take->setAutoDefault(false);
    take->setEnabled(!differences.isEmpty());
    // A click on a button with AcceptRole makes the box emit accepted, which this passes on as the
    // dialog's own.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

} // namespace vesk
