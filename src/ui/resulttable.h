#pragma once

#include <QList>
#include <QStringList>

class QDialog;
class QDialogButtonBox;
class QTableWidget;
class QVBoxLayout;
class QWidget;

// The parts the result dialogs (the compares, the plan check) share.
namespace vesk {

// A table of texts to read, not edit: a row is selected as a whole, and
// rows have no numbers.
QTableWidget *newResultTable(QWidget *parent, const QString &name, const QStringList &headers,
                             const QList<QStringList> &rows);

// Sizes a table of a dialog to its content: each column as wide as its
// longest text with some room beside it, and the table wide enough for all
// of them and the vertical scroll bar, so that a row is read across, never
// scrolled sideways. Where that is wider than maxWidth, the widest column
// wraps its words. The table shows visibleRows rows at least before it
// scrolls.
void fitTable(QTableWidget *table, int maxWidth, int visibleRows);

// Adds table to the dialog's layout, fitted within the window the dialog
// belongs to.
void addFittedTable(QVBoxLayout *layout, QTableWidget *table, int visibleRows);

// The button row with "Schließen", the default button, which rejects the
// dialog.
QDialogButtonBox *newCloseButtons(QDialog *dialog);

} // namespace vesk
