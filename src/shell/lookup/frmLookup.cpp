/*
 * Builds the code lookup on LookupWindow. The caption and statement come from the lookup type set
 * before Load, picks take column 1, and the Down arrow leads from the search box to the grid.
 */
#include "shell/lookup/frmLookup.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace shell {

frmLookup::frmLookup(QWidget* parent)
    : LookupWindow(QStringLiteral("Search"), QStringLiteral("&Cancel"), parent) {
    setObjectName(QStringLiteral("frmLookup"));
    downArrowToGrid_ = true;
    resize(ui::twipsToPixels(5340), ui::twipsToPixels(5580));
}

void frmLookup::prepareLoad() { setWindowTitle(LookupCaption(lookupType_)); }

LookupStatement frmLookup::statement(const QString& searchText) const {
    return CodeLookupStatement(lookupType_, searchText);
}

void frmLookup::setColumnWidths() {
    // The codes as wide as they need, the name the room they leave: every column in view.
    QHeaderView* header = grdLookup->horizontalHeader();
    // Column 0 is stretched instead of sized, so the loop starts at 1.
    for (int column = 1; column < header->count(); ++column)
        grdLookup->resizeColumnToContents(column);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

bool frmLookup::event(QEvent* event) {
    // Every activation puts the focus back in the search box, so typing can start at once.
    if (event->type() == QEvent::WindowActivate)
        txtSearch->setFocus();
    return LookupWindow::event(event);
}

}  // namespace shell
