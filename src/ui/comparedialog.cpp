#include "comparedialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vesk {
namespace {

// Rows the table shows at least before it scrolls.
constexpr int VisibleRows = 15;

// Each column as wide as its longest text with some room beside it, and the
// table wide enough for all of them and the vertical scroll bar: a
// difference is read across its row, never scrolled sideways. Where that is
// wider than `maxWidth`, the widest column wraps its words.
void fitTable(QTableWidget *table, int maxWidth)
{
    table->resizeColumnsToContents();
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    int widest = 0;
    for (int column = 0; column < table->columnCount(); ++column) {
        table->setColumnWidth(column, table->columnWidth(column) + 24);
        width += table->columnWidth(column);
        if (table->columnWidth(column) > table->columnWidth(widest))
            widest = column;
    }
    if (width > maxWidth) {
        table->setColumnWidth(widest, table->columnWidth(widest) - (width - maxWidth));
        width = maxWidth;
    }
    table->setWordWrap(true);
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    const int rows = std::min(table->rowCount(), VisibleRows);
    int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < rows; ++row)
        height += table->rowHeight(row);
    table->setMinimumSize(width, height);
}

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
        fitTable(table, maxWidth);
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
