#pragma once

#include "stock_movements/AdjustmentWindow.h"

namespace stock_movements {

// "Adjust Credit Memo": goods that come back under a credit memo are added to the item's stock
// at the memo's moment (AdjustmentSave.h). Any warehouse or dispensing area; the memo number is
// required; the computer count and the last adjustment date are kept out of sight. No audit
// rows. The memo's row on the stock card is priced at the item master's average cost as the
// save finds it.
class frmAdjustCreditMemo : public AdjustmentWindow {
    Q_OBJECT
public:
    explicit frmAdjustCreditMemo(QWidget* parent = nullptr);

protected:
    void loadLocations() override;
    bool checkBeforeSave() override;
};

}  // namespace stock_movements
