#pragma once

#include "reports/master_lists/FormularyListWindow.h"

namespace reports {

// "Master Inventory List Formulary" for a range of days, both ends included.
class frmMasterInvListForDate : public FormularyListWindow {
    Q_OBJECT
public:
    explicit frmMasterInvListForDate(QWidget* parent = nullptr);

    QDateEdit* dtpReportDate;  // the first day
    QDateEdit* dtpEndDate;     // the last day

protected:
    void load() override;
    ReportPeriod period() const override;
};

}  // namespace reports
