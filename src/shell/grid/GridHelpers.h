#pragma once

#include <QString>
#include <QVariant>

class QAbstractItemView;

namespace shell {

// The grids of the pickers and entry windows are item views whose header is the fixed row:
// rows are counted as on those grids, row 0 being the header and row 1 the first line.

// The current cell stands out (tooltip background) only while the grid is in use; an empty
// grid is left as it is.
void SetGridFocusColors(QAbstractItemView& grid, bool hasFocus);

// True when a line from startRow on, other than the grid's current line, holds the key in
// keyColumn and, when secondKey's text is not empty, the second key in secondKeyColumn. Cells
// and keys are compared trimmed and exactly (case counts).
bool FindGridRow(const QAbstractItemView& grid, const QString& key, int startRow, int keyColumn,
                 const QVariant& secondKey = QVariant(), int secondKeyColumn = 0);

// Typed character codes allowed in a numeric box: the code itself, or 0 to swallow the key.
int NumericKeyOnly(int keyAscii);

}  // namespace shell
