#pragma once

#include "stock_movements/BalanceUpdateWindow.h"

namespace shell {
class DataCombo;
}

namespace stock_movements {

// "Update Stock Card Transaction Balances" for the items of one location, chosen among the
// signed-on user's locations: Proceed runs the update, Cancel closes the window (or, during the
// run, stops it). The caller asks first and reports the finished run's duration afterwards.
class frmAdjustBalanceLocation : public BalanceUpdateWindow {
    Q_OBJECT
public:
    explicit frmAdjustBalanceLocation(QWidget* parent = nullptr);

    shell::DataCombo* cboLocation = nullptr;
    QPushButton* cmdProceed = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void cancelWhenIdle() override { close(); }

private:
    void proceed();
};

}  // namespace stock_movements
