/*
 * Helpers shared by the grid windows: a highlight palette that depends on the focus, a
 * duplicate-key search over a view's model that skips the current line, and a filter for typed
 * character codes. Each works on its arguments alone and keeps no state.
 */
#include "shell/grid/GridHelpers.h"

#include <QAbstractItemView>
#include <QPalette>

namespace shell {

void SetGridFocusColors(QAbstractItemView& grid, bool hasFocus) {
    if (!grid.model() || grid.model()->rowCount() <= 0)
        return;
    QPalette palette = grid.palette();
    // With the focus, the highlight takes the tooltip base colour; without it, the plain base
    // colour, so the selected row then looks like any other row.
    const QColor back = palette.color(hasFocus ? QPalette::ToolTipBase : QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, back);
        palette.setColor(group, QPalette::HighlightedText, text);
    }
    grid.setPalette(palette);
}

bool FindGridRow(const QAbstractItemView& grid, const QString& key, int startRow, int keyColumn,
                 const QVariant& secondKey, int secondKeyColumn) {
    const QAbstractItemModel* model = grid.model();
    if (!model)
        return false;
    const auto cell = [model](int line, int column) {
        return model->index(line, column).data().toString().trimmed();
    };
    const QString first = key.trimmed();
    const QString second = secondKey.toString().trimmed();
    // The current line is skipped so that the line being edited never finds its own key; this is
    // -1 when no index is current.
    const int current = grid.currentIndex().isValid() ? grid.currentIndex().row() : -1;
    // Grid row n (the header being row 0) is the model's line n - 1.
    for (int line = qMax(startRow, 1) - 1; line < model->rowCount(); ++line) {
        if (line == current)
            continue;
        // The second key narrows the search only when it has text: key "A1" with secondKey 3
        // matches only lines holding "A1" in keyColumn and "3" in secondKeyColumn.
        if (!secondKey.toString().isEmpty() && cell(line, secondKeyColumn) != second)
            continue;
        if (cell(line, keyColumn) == first)
            return true;
    }
    return false;
}

int NumericKeyOnly(int keyAscii) {
    switch (keyAscii) {
    case 8:
    case 33:
    case 34:
    case 37:
    case 38:
    case 39:
    case 40:
    case 46:
        return keyAscii;
    default:
        // Listed codes pass unchanged; of the rest only 48 through 57 pass, so 65 returns 0 and
        // the caller drops the key.
        return keyAscii >= 48 && keyAscii <= 57 ? keyAscii : 0;
    }
}

}  // namespace shell
