/*
 * Builds the read-only tables of the result dialogs and sizes them to their content and to the
 * window behind the dialog. addFittedTable works out the width available, has fitTable size the
 * table and then puts it in the layout. A table must hold its rows before it is fitted, since
 * widths and heights are measured from the items present at that moment.
 */
#include "resulttable.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vesk {

QTableWidget *newResultTable(QWidget *parent, const QString &name, const QStringList &headers,
                             const QList<QStringList> &rows)
{
    auto *table = new QTableWidget(int(rows.size()), int(headers.size()), parent);
    table->setObjectName(name);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < rows[row].size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    return table;
}

void fitTable(QTableWidget *table, int maxWidth, int visibleRows)
{
    table->resizeColumnsToContents();
    // The scroll bar counts even while hidden, so that it has room once it shows.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    int widest = 0;
    for (int column = 0; column < table->columnCount(); ++column) {
        table->setColumnWidth(column, table->columnWidth(column) + 24);
        width += table->columnWidth(column);
        if (table->columnWidth(column) > table->columnWidth(widest))
            widest = column;
    }
    // With frame and scroll bar taking 18 and columns of 100, 300 and 80, width is 498; for a
    // maxWidth of 400 the second column gives up 98 and keeps 202.
    if (width > maxWidth) {
        table->setColumnWidth(widest, table->columnWidth(widest) - (width - maxWidth));
        width = maxWidth;
    }
    table->setWordWrap(true);
    // Row heights follow from the final column widths, as a narrowed column wraps onto more lines,
    // so this comes after the widths and before the heights are summed.
    table->resizeRowsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    const int rows = std::min(table->rowCount(), visibleRows);
    int height = 2 * table->frameWidth() + table->horizontalHeader()->sizeHint().height();
    for (int row = 0; row < rows; ++row)
        height += table->rowHeight(row);
    table->setMinimumSize(width, height);
    // A table shown whole takes no more room than its rows.
    if (table->rowCount() <= visibleRows)
        table->setMaximumHeight(height);
}

void addFittedTable(QVBoxLayout *layout, QTableWidget *table, int visibleRows)
{
    // The layout must already be set on the dialog, or no owner is found and the width goes
    // unlimited.
    const QWidget *owner =
        layout->parentWidget() ? layout->parentWidget()->parentWidget() : nullptr;
    const QMargins margins = layout->contentsMargins();
    const int maxWidth =
        owner ? owner->window()->width() - margins.left() - margins.right() : QWIDGETSIZE_MAX;
    fitTable(table, maxWidth, visibleRows);
    layout->addWidget(table);
}

QDialogButtonBox *newCloseButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QPushButton *close = buttons->button(QDialogButtonBox::Close);
    close->setText(QCoreApplication::translate("vesk::resulttable", "Schließen"));
    close->setObjectName(QStringLiteral("Schliessen"));
    close->setDefault(true);
    // Close has the reject role, so a click on it arrives as rejected().
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace vesk
