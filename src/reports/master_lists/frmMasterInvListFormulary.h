#pragma once

#include "reports/master_lists/FormularyListWindow.h"

namespace reports {

// "Master Inventory List Formulary" for a month.
class frmMasterInvListFormulary : public FormularyListWindow {
    Q_OBJECT
public:
    explicit frmMasterInvListFormulary(QWidget* parent = nullptr);

    QDateEdit* dtpReportDate;

protected:
    void load() override;
    ReportPeriod period() const override;
};

}  // namespace reports
