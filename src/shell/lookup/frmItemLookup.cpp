/*
 * Builds the product lookup on LookupWindow. It adds a read-only location line above the search
 * line and supplies the item statement for the chosen location code, the location caption and six
 * fixed column widths.
 */
#include "shell/lookup/frmItemLookup.h"

#include "platform/ui/Twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

frmItemLookup::frmItemLookup(QWidget* parent)
    : LookupWindow(QStringLiteral("&Search"), QStringLiteral("&Close"), parent) {
    setObjectName(QStringLiteral("frmItemLookup"));
    setWindowTitle(QStringLiteral("Product Search"));
    auto* line = new QHBoxLayout;
    Label3 = new QLabel(QStringLiteral("Location"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    txtLocation = new QLineEdit(this);
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    // The box only shows the name given by setLocationName, and with NoFocus it is left out of the
    // tab order.
    txtLocation->setReadOnly(true);
    txtLocation->setFocusPolicy(Qt::NoFocus);
    line->addWidget(Label3);
    line->addWidget(txtLocation, 1);
    topArea()->addLayout(line);
    resize(ui::twipsToPixels(10155), ui::twipsToPixels(5910));
}

// Runs at each Load, so setLocationName must be called before Load for the name to show.
void frmItemLookup::prepareLoad() { txtLocation->setText(locationName_); }

LookupStatement frmItemLookup::statement(const QString& searchText) const {
    return ItemLookupStatement(searchText, locationCode_);
}

void frmItemLookup::setColumnWidths() {
    // Twips for the six columns, starting with code column 0, each converted to pixels.
    const int widths[] = {1000, 3000, 2000, 3000, 2000, 2000};
    for (int column = 0; column < 6; ++column)
        grdLookup->setColumnWidth(column, ui::twipsToPixels(widths[column]));
}

}  // namespace shell
