#include "comparedialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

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
        table->resizeColumnsToContents();
        table->horizontalHeader()->setStretchLastSection(true);
        table->setMinimumWidth(640);
        layout->addWidget(table);
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    if (target == CompareTarget::Device) {
        QPushButton *take = buttons->addButton(QStringLiteral("Gerätedaten übernehmen"),
                                               QDialogButtonBox::AcceptRole);
        take->setObjectName(QStringLiteral("Geraetedatenuebernehmen"));
    }
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace vesk
