/*
 * Sizes a table in one pass: column widths first, then row heights, then the minimum and maximum
 * size that follow from both.
 */
#include "fittable.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace vesk {

void fitTable(QTableWidget *table, int maxWidth, int visibleRows)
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
    // Only the widest column gives way, by the whole excess: at width 700, maxWidth 600 and a
    // widest column of 300, it shrinks to 200.
    if (width > maxWidth) {
        table->setColumnWidth(widest, table->columnWidth(widest) - (width - maxWidth));
        width = maxWidth;
    }
    table->setWordWrap(true);
    // Must follow the final column widths and the word wrap, because wrapped text makes rows
    // taller.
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

} // namespace vesk
