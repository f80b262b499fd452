/*
 * Turns the shared adjustment window into credit-memo entry. The document and quantity captions
 * are renamed, and the on-hand and last-count fields are hidden along with their captions. A save
 * is refused until the quantity is numeric and a memo number is given.
 */
#include "stock_movements/frmAdjustCreditMemo.h"

#include "platform/ui/MessageBox.h"
#include "shell/entry/NumberText.h"
#include "shell/picklists/PickLists.h"

#include <QLabel>
#include <QLineEdit>

namespace stock_movements {

frmAdjustCreditMemo::frmAdjustCreditMemo(QWidget* parent)
    : AdjustmentWindow(AdjustmentKind::CreditMemo, QStringLiteral("Adjust Credit Memo"), parent) {
    setObjectName(QStringLiteral("frmAdjustCreditMemo"));
    captionOf(txtDocNum)->setText(QStringLiteral("Credit Memo No."));
    captionOf(txtManualCount)->setText(QStringLiteral("Quantity Returned"));
    // Each field is hidden together with its caption, so no caption is left beside an empty gap.
    for (QWidget* hidden : {static_cast<QWidget*>(txtOnHand), static_cast<QWidget*>(txtLastInventoryCount)}) {
        hidden->setVisible(false);
        captionOf(hidden)->setVisible(false);
    }
}

void frmAdjustCreditMemo::loadLocations() { shell::LoadLocation(*cboLocation, true, true, true); }

// The quantity is checked first, then the memo number; the first failure takes the focus and stops
// the save.
bool frmAdjustCreditMemo::checkBeforeSave() {
    if (!shell::isNumeric(txtManualCount->text())) {
        ui::showMessage(QStringLiteral("Invalid Quantity..."), ui::Icon::Critical);
        txtManualCount->setFocus();
        return false;
    }
    if (txtDocNum->text().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("Pls supply Credit Memo #..."), ui::Icon::Critical);
        txtDocNum->setFocus();
        return false;
    }
    return true;
}

}  // namespace stock_movements
