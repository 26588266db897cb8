#include "comparedialog.h"

#include "fittable.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vesk {
namespace {

// Rows the table shows at least before it scrolls.
constexpr int VisibleRows = 15;

} // namespace

CompareDialog::CompareDialog(QWidget *parent, CompareTarget target,
                             const QList<Difference> &differences)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(compareTitle(target));
    auto *layout = new QVBoxLayout(this);

    if (differences.isEmpty()) {
        auto *none = new QLabel(QStringLiteral("Keine Unterschiede"), this);
        none->setObjectName(QStringLiteral("KeineUnterschiede"));
        layout->addWidget(none);
    } else {
        auto *table = new QTableWidget(int(differences.size()), 3, this);
        table->setObjectName(QStringLiteral("Unterschiede"));
        table->setHorizontalHeaderLabels(
            {QStringLiteral("Einstellung"), QStringLiteral("Fenster"), compareColumn(target)});
        table->verticalHeader()->hide();
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        for (int row = 0; row < differences.size(); ++row) {
            const Difference &d = differences[row];
            table->setItem(row, 0, new QTableWidgetItem(d.field->name));
            table->setItem(row, 1, new QTableWidgetItem(d.left));
            table->setItem(row, 2, new QTableWidgetItem(d.right));
        }
        // Within the window it belongs to.
        const QMargins margins = layout->contentsMargins();
        const int maxWidth =
            parent ? parent->window()->width() - margins.left() - margins.right() : QWIDGETSIZE_MAX;
        fitTable(table, maxWidth, VisibleRows);
        layout->addWidget(table);
    }

    // Return closes: one key must not replace the window's image. Taking the
    // device's data over is a click or the button's access key.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Schließen"));
    close->setObjectName(QStringLiteral("Schliessen"));
    close->setDefault(true);
    QPushButton *take = buttons->addButton(compareTakeOver(target), QDialogButtonBox::AcceptRole);
    take->setObjectName(target == CompareTarget::Device ? QStringLiteral("Geraetedatenuebernehmen")
                                                        : QStringLiteral("Dateidatenuebernehmen"));
    take->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace vesk
