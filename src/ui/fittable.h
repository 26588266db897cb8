#pragma once

class QTableWidget;

namespace vesk {

// Sizes a table of a dialog to its content: each column as wide as its
// longest text with some room beside it, and the table wide enough for all
// of them and the vertical scroll bar, so that a row is read across, never
// scrolled sideways. Where that is wider than maxWidth, the widest column
// wraps its words. The table shows visibleRows rows at least before it
// scrolls.
void fitTable(QTableWidget *table, int maxWidth, int visibleRows);

} // namespace vesk
