#pragma once

#include "stock_movements/AdjustmentWindow.h"

namespace stock_movements {

// "Adjust Physical Count": the counted quantity of one item at a location becomes its stock at
// the count's moment (AdjustmentSave.h). The signed-on user's locations; audit rows when it
// opens, closes and saves.
class frmAdjustCount : public AdjustmentWindow {
    Q_OBJECT
public:
    explicit frmAdjustCount(QWidget* parent = nullptr);

protected:
    void loadLocations() override;
    void opened() override;
    void closed() override;
    QString auditTextOfSave() const override;
};

}  // namespace stock_movements
