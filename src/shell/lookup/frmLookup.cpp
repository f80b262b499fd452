#include "shell/lookup/frmLookup.h"

#include "platform/ui/Twips.h"

#include <QEvent>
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

void frmLookup::setColumnWidths() { grdLookup->setColumnWidth(0, ui::twipsToPixels(4200)); }

bool frmLookup::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        txtSearch->setFocus();
    return LookupWindow::event(event);
}

}  // namespace shell
