#include "comparedialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vesk {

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
        // Room beside the longest text of each column; the device's column takes the rest.
        table->resizeColumnsToContents();
        for (int column = 0; column < 2; ++column)
            table->setColumnWidth(column, table->columnWidth(column) + 24);
        table->horizontalHeader()->setStretchLastSection(true);
        table->setMinimumWidth(
            std::min(960, table->columnWidth(0) + 2 * table->columnWidth(1) + 40));
        layout->addWidget(table);
    }

    // Return closes: one key must not replace the window's image. Taking the
    // device's data over is a click or the button's access key.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Schließen"));
    close->setObjectName(QStringLiteral("Schliessen"));
    close->setDefault(true);
    if (target == CompareTarget::Device) {
        QPushButton *take = buttons->addButton(QStringLiteral("&Gerätedaten übernehmen"),
                                               QDialogButtonBox::AcceptRole);
        take->setObjectName(QStringLiteral("Geraetedatenuebernehmen"));
        take->setAutoDefault(false);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace vesk
