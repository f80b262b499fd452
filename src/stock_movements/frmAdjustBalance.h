#pragma once

#include "stock_movements/BalanceUpdateWindow.h"

namespace stock_movements {

// "Update Stock Card Transaction Balances" for every item at every location: starts by itself
// once shown, closes itself at the end. The caller asks first and, after it has closed, reports
// the finished run's duration from StartTime and EndTime.
class frmAdjustBalance : public BalanceUpdateWindow {
    Q_OBJECT
public:
    explicit frmAdjustBalance(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace stock_movements
