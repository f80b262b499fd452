/*
 * Sets up the read-only list grids and makes line edits turn typed text into capitals; neither
 * function keeps state beyond the connection it makes.
 */
#include "shell/grid/ListControls.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace shell {

void SetUpListGrid(QTableView& grid, QAbstractItemModel* model) {
    grid.setModel(model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.verticalHeader()->hide();
}

void TypeInCapitals(QLineEdit& box) {
    // textEdited fires only for edits by the user, so the setText below does not call this handler
    // again.
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box](const QString& text) {
        if (text == text.toUpper())
            return;
        const int cursor = box.cursorPosition();
        box.setText(text.toUpper());
        box.setCursorPosition(cursor);
    });
}

}  // namespace shell
